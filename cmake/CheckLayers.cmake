# Fails when an include of src names its file by a path that climbs ("..") or starts at the
# root ("/"): such a path reaches past the include roots that hold the layers.
# Run as: cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(problems "")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
    if(header MATCHES "(^|/)\\.\\.(/|$)" OR header MATCHES "^/")
      string(APPEND problems "  src/${file} includes \"${header}\"\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that climb out of their folder (name the header from its own "
                      "folder, e.g. \"core/EventManager.h\"):\n${problems}")
endif()
file(TOUCH ${STAMP})
