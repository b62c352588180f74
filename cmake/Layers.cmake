# The include roots hold the layers (cmake/Modules.cmake). What they cannot see is a path that
# climbs out of a folder ("../app/X.h", "engine/../play/X.h"): the compiler follows it to any
# folder. So no include of src may climb, and that is checked before anything compiles.
file(GLOB_RECURSE MIRTHBAY_TREE_FILES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)

set(MIRTHBAY_LAYER_STAMP ${CMAKE_CURRENT_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${MIRTHBAY_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/src -DSTAMP=${MIRTHBAY_LAYER_STAMP}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${MIRTHBAY_TREE_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake
  COMMENT "Checking that no include climbs out of its folder"
  VERBATIM)
add_custom_target(layer_check DEPENDS ${MIRTHBAY_LAYER_STAMP})
