# One place for the flags every target gets.

option(MIRTHBAY_PRECOMPILED_HEADERS "Precompile the common library headers (one set for the code, one for tests)" OFF)

# With precompiled headers on, the first library and the first test program each compile the
# set once and every later target of their kind reuses it.
function(mirthbay_precompiled_headers target)
  get_target_property(type ${target} TYPE)
  if(target MATCHES "_tests$")
    set(kind Test)
  else()
    set(kind Library)
  endif()
  get_property(owner GLOBAL PROPERTY MIRTHBAY_PCH_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  elseif(type STREQUAL "STATIC_LIBRARY" OR kind STREQUAL "Test")
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
    set_property(GLOBAL PROPERTY MIRTHBAY_PCH_${kind} ${target})
  endif()
endfunction()
function(mirthbay_setup_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wsuggest-override)
  # No fused multiply-adds: GCC fuses them by default on ARM, which changes the last bit of
  # the rules' arithmetic and so scores and bot figures; with this every CPU gives the same.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  if(MIRTHBAY_PRECOMPILED_HEADERS)
    mirthbay_precompiled_headers(${target})
  endif()
  if(MIRTHBAY_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(MIRTHBAY_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(MIRTHBAY_SANITIZE_THREAD)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()
