# Build-time checks of the source tree's shape.

# Every source and header, re-globbed when files come and go.
file(GLOB_RECURSE MIRTHBAY_TREE_FILES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)

# A wrong-way include (the engine including the game, a lower game folder including a higher
# one) fails the build before anything compiles.
set(MIRTHBAY_LAYER_STAMP ${CMAKE_CURRENT_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${MIRTHBAY_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/src -DSTAMP=${MIRTHBAY_LAYER_STAMP}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${MIRTHBAY_TREE_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking that includes follow the layers"
  VERBATIM)
add_custom_target(layer_check DEPENDS ${MIRTHBAY_LAYER_STAMP})

# Compiles every header of src alone, each in a file of its own that includes only it, with the
# usage requirements of `target` (the top layer, which sees every header).
function(mirthbay_header_check target)
  set(sources "")
  foreach(header IN LISTS MIRTHBAY_TREE_FILES)
    if(NOT header MATCHES "\\.h$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR}/src ${header})
    string(REPLACE "/" "_" name "${relative}")
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${name}.cpp)
    # Written only when the text changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(header_check OBJECT ${sources})
  target_link_libraries(header_check PRIVATE ${target})
  mirthbay_setup_target(header_check)
endfunction()
