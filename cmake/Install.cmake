# What `cmake --install` puts where: the binary in bin/, the content in share/mirthbay/ (the
# game finds it from its own location), and what a desktop needs to list and start the game:
# the .desktop entry, hicolor icons, AppStream metadata and the manual page.
include(GNUInstallDirs)

set(MIRTHBAY_APP_ID io.github.korrinmirthbay.Mirthbay)

install(TARGETS mirthbay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mirthbay
  PATTERN "*.po~" EXCLUDE)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/${MIRTHBAY_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/${MIRTHBAY_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages are installed compressed, as Debian wants them.
set(MIRTHBAY_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/man/mirthbay.6.gz)
add_custom_command(OUTPUT ${MIRTHBAY_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/dist/mirthbay.6 > ${MIRTHBAY_MAN_PAGE}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dist/mirthbay.6
  COMMENT "Compressing the manual page")
add_custom_target(man_page ALL DEPENDS ${MIRTHBAY_MAN_PAGE})
install(FILES ${MIRTHBAY_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icons are painted by the game's own art code at every size the hicolor theme lists.
add_executable(mirthbay-icon ${CMAKE_CURRENT_SOURCE_DIR}/tools/IconTool.cpp)
target_link_libraries(mirthbay-icon PRIVATE content)
mirthbay_setup_target(mirthbay-icon)
set(MIRTHBAY_ICONS "")
foreach(size 48 64 128 256 512)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${MIRTHBAY_APP_ID}.png)
  # A cross build paints through the emulator, which CMake puts before the tool by itself.
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
    COMMAND mirthbay-icon ${size} ${icon}
    DEPENDS mirthbay-icon
    COMMENT "Painting the ${size} px icon" VERBATIM)
  list(APPEND MIRTHBAY_ICONS ${icon})
endforeach()
add_custom_target(icons ALL DEPENDS ${MIRTHBAY_ICONS})
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
