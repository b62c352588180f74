# `cpack -G DEB` makes a Debian package of what cmake/Install.cmake installs, for the
# architecture of the build (a cross toolchain names its own); the dependencies come from the
# shared libraries the binary links, through dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME mirthbay)
set(CPACK_PACKAGE_VENDOR "Korrin Mirthbay")
set(CPACK_PACKAGE_CONTACT "Korrin Mirthbay <games@korrinmirthbay.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait bubble-shooter puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Aim from the bottom of the bay, bounce the bubble off the walls and pop
groups of three or more of one colour. Levels with goals, stars, boosters,
bombs and covers, played with a mouse or one finger on a touch screen.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/korrinmirthbay/mirthbay")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read at run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  find_program(MIRTHBAY_DPKG dpkg)
  if(MIRTHBAY_DPKG)
    execute_process(COMMAND ${MIRTHBAY_DPKG} --print-architecture
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
endif()

# Debian wants a copyright file and a compressed changelog in the package's doc folder.
set(MIRTHBAY_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/mirthbay)
set(MIRTHBAY_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${MIRTHBAY_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog > ${MIRTHBAY_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${MIRTHBAY_CHANGELOG})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/copyright ${MIRTHBAY_CHANGELOG} DESTINATION ${MIRTHBAY_DOC_DIR})

include(CPack)
