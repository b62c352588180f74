# Fails when a source includes a header of a layer above its own. The layers point one way:
# app -> content -> the game -> engine, and inside the game level and core sit below the pieces
# and the match engine, which sit below the play screen.
# Run as: cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

# folder: the folders it may not include from
set(forbidden_engine core level bubbles logic play economy ui content app)
set(forbidden_core bubbles logic play economy ui content app)
set(forbidden_level bubbles logic play economy ui content app)
set(forbidden_bubbles logic play economy content app)
set(forbidden_logic play economy ui content app)
set(forbidden_play content app)
set(forbidden_economy play content app)
set(forbidden_ui content app)
set(forbidden_content app)



file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(problems "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(NOT DEFINED forbidden_${folder})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(target IN_LIST forbidden_${folder})
      string(APPEND problems "  src/${file} includes \"${header}\": ${folder}/ may not depend on ${target}/\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the layers (app -> content -> game -> engine):\n${problems}")
endif()
file(TOUCH ${STAMP})
