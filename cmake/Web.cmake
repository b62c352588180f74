# The browser build (Emscripten): the same libraries as on the desktop, as static archives
# that scripts/web-deps.sh built for WebAssembly into MIRTHBAY_WEB_PREFIX, and the page
# around the game (web/). scripts/web.sh configures a build folder of its own with it.
if(NOT MIRTHBAY_WEB_PREFIX OR NOT EXISTS "${MIRTHBAY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "MIRTHBAY_WEB_PREFIX must name the libraries scripts/web-deps.sh built")
endif()
set(MIRTHBAY_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)

# One imported target per library, under the desktop's names, so that the game's own targets
# link the same way in both builds.
function(mirthbay_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${MIRTHBAY_WEB_PREFIX}/lib/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${MIRTHBAY_WEB_PREFIX}/include;${MIRTHBAY_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
mirthbay_web_library(SDL2::SDL2 libSDL2.a)
mirthbay_web_library(Freetype::Freetype libfreetype.a)
mirthbay_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 Freetype::Freetype)
mirthbay_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
mirthbay_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
mirthbay_web_library(box2d::box2d libbox2d.a)
mirthbay_web_library(SQLite::SQLite3 libsqlite3.a)
foreach(headers nlohmann_json::nlohmann_json CLI11::CLI11 Threads::Threads)
  add_library(${headers} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${headers} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${MIRTHBAY_WEB_PREFIX}/include")
endforeach()

# The game reports failures with exceptions: the browser build catches them as the desktop does.
add_compile_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)

# The page: web/index.html beside the game's .js, .wasm and .data, with the icon and the
# manifest, in the build folder's www/. (The page is copied as it stands: Emscripten's own
# HTML output runs a minifier that fails in this version.)
function(mirthbay_web_page target data_dir)
  set(www ${CMAKE_CURRENT_BINARY_DIR}/www)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${www})
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    # SDL's renderer needs no WebGL extension; turning each one on took a tenth of a second of
    # the start on a return visit.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # What SDL's audio calls from JavaScript, as Emscripten's own SDL port would add it (from a
    # file: the names begin with a dollar sign, which the build tools would read as a variable).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MIRTHBAY_WEB_DIR}/audio-library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency,ccall]"
    # Where an interface element is on the page (src/app/PageElements.cpp), for the browser test.
    "-sEXPORTED_FUNCTIONS=[_main,_mirthbay_element_point,_mirthbay_screen_point]"
    "SHELL:--pre-js ${MIRTHBAY_WEB_DIR}/pre.js"
    # The game finds data/ beside it (the page's working folder is /), the fonts where Debian has them.
    "SHELL:--preload-file ${data_dir}@/data"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${MIRTHBAY_WEB_DIR}/pre.js ${MIRTHBAY_WEB_DIR}/audio-library-funcs.json)
  # The fallback font for Chinese, Japanese and Korean letters (4 MB) is fetched by the page
  # itself: before the game only for a reader of those languages, else after the first frame,
  # so that it does not hold up everyone's start.
  set(cjk_font /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
  file(GLOB page_files ${MIRTHBAY_WEB_DIR}/icon-*.png ${MIRTHBAY_WEB_DIR}/manifest.webmanifest)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${cjk_font} ${www}
    VERBATIM)
  # The page is written at every build (a digest of 7 MB): an edit of it needs no new link.
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -DPAGE=${MIRTHBAY_WEB_DIR}/index.html -DWWW=${www}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebPageMark.cmake
    DEPENDS ${target} VERBATIM)
endfunction()
