# The browser build of monster-race (included from app/ when the compiler is emscripten): the
# program as monster-race.js + .wasm, the content packed beside it as monster-race.data (the
# font included), and the page, its glue, manifest, service worker and icons copied next to it.
# Everything the browser loads ends up in ${MR_WEB_OUT}, each text, wasm and data file with its
# brotli and gzip copies beside it (web/compress.py) for a server to send precompressed.
set(MR_WEB_OUT ${CMAKE_BINARY_DIR}/site)
add_executable(monster-race ${CMAKE_SOURCE_DIR}/app/WebMain.cpp)
target_link_libraries(monster-race PRIVATE mr_app)
mr_apply_options(monster-race)
set_target_properties(monster-race PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MR_WEB_OUT} SUFFIX ".js")
file(GLOB_RECURSE mr_web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET monster-race APPEND PROPERTY LINK_DEPENDS ${mr_web_content})
target_link_options(monster-race PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_mr_start','_mr_flush','_mr_open_audio','_mr_state','_mr_daily']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString']"
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content)
set(mr_web_compress /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/compress.py)
add_custom_command(TARGET monster-race POST_BUILD
  COMMAND ${mr_web_compress} ${MR_WEB_OUT}/monster-race.js ${MR_WEB_OUT}/monster-race.wasm ${MR_WEB_OUT}/monster-race.data
  VERBATIM)

# The page and its files: copied at every build, so an edit in web/ shows after a rebuild.
set(mr_web_files index.html main.js style.css manifest.webmanifest)
set(mr_web_copies "")
foreach(f IN LISTS mr_web_files)
  add_custom_command(OUTPUT ${MR_WEB_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${MR_WEB_OUT}/${f}
    COMMAND ${mr_web_compress} ${MR_WEB_OUT}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f} ${CMAKE_SOURCE_DIR}/web/compress.py)
  list(APPEND mr_web_copies ${MR_WEB_OUT}/${f})
endforeach()
# The service worker carries the digest of the files it keeps offline.
set(mr_web_kept ${mr_web_copies} ${MR_WEB_OUT}/monster-race.js ${MR_WEB_OUT}/monster-race.wasm ${MR_WEB_OUT}/monster-race.data)
add_custom_command(OUTPUT ${MR_WEB_OUT}/sw.js
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/stamp_sw.py ${CMAKE_SOURCE_DIR}/web/sw.js ${MR_WEB_OUT}/sw.js ${mr_web_kept}
  COMMAND ${mr_web_compress} ${MR_WEB_OUT}/sw.js
  DEPENDS ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/stamp_sw.py ${mr_web_copies} monster-race)
add_custom_target(mr_web_page ALL DEPENDS ${mr_web_copies} ${MR_WEB_OUT}/sw.js)

# The app icons, plain and maskable, drawn by the content tools.
set(mr_web_icons ${MR_WEB_OUT}/icon-192.png ${MR_WEB_OUT}/icon-512.png ${MR_WEB_OUT}/maskable-192.png
  ${MR_WEB_OUT}/maskable-512.png)
add_custom_command(OUTPUT ${mr_web_icons}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/make_web_icons.py ${MR_WEB_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_web_icons.py ${CMAKE_SOURCE_DIR}/tools/content_png.py
          ${CMAKE_SOURCE_DIR}/tools/content_monsters.py)
add_custom_target(mr_web_icons ALL DEPENDS ${mr_web_icons})
