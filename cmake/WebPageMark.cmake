# Writes the browser build's page (cmake -P, after each link): web/index.html with the build's
# mark, a digest of the game's .js, .wasm and .data, in the addresses of those files.
#   cmake -DPAGE=web/index.html -DWWW=build-web/www -P cmake/WebPageMark.cmake
set(digests "")
foreach(name index.js index.wasm index.data)
  file(SHA256 "${WWW}/${name}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 mark "${digests}")
string(SUBSTRING "${mark}" 0 16 MIRTHBAY_BUILD_MARK)
configure_file("${PAGE}" "${WWW}/index.html" @ONLY)
