# One static library per source folder, linked one way. A library's include root is a folder
# of its own that holds only a link to its sources, so a file sees the headers of the libraries
# it links and no others: an include of a folder above its own does not compile.
set(MIRTHBAY_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

# mirthbay_module(NAME [DEPENDS target...] [EXCLUDE file...]): the library NAME built from every
# .cpp under src/NAME (less the EXCLUDE files, relative to src/NAME), linked to DEPENDS; users of
# NAME see what NAME builds on.
function(mirthbay_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;EXCLUDE")
  set(dir ${PROJECT_SOURCE_DIR}/src/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${dir}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  set(root ${MIRTHBAY_INCLUDE_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
  # Nothing compiles before the include paths are known to stay inside their roots.
  add_dependencies(${name} layer_check)
  mirthbay_setup_target(${name})
  if(MIRTHBAY_CHECK_HEADERS)
    mirthbay_header_check(${name})
  endif()
endfunction()

# Compiles every header of src/NAME alone, each in a file of its own that includes only it, with
# the include roots of NAME: a header that includes from a folder above its own fails here even
# when no source of its folder includes it.
function(mirthbay_header_check name)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.h)
  set(sources "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${header})
    string(REPLACE "/" "_" source_name "${relative}")
    set(source ${PROJECT_BINARY_DIR}/header_check/${source_name}.cpp)
    # Written only when the text changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n")
    list(APPEND sources ${source})
  endforeach()
  if(sources)
    add_library(header_check_${name} OBJECT ${sources})
    target_link_libraries(header_check_${name} PRIVATE ${name})
    mirthbay_setup_target(header_check_${name})
  endif()
endfunction()
