# The web page: chaos-game.js and chaos-game.wasm with the two data files
# bundled in chaos-game.data, put together in page/ of the build folder with
# index.html, the service worker, the manifest, the icons and compressed
# copies of each file for servers that serve them.
target_sources(chaos-game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_explore.cpp)
target_link_options(chaos-game PRIVATE
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString" -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/illuminatti.in@/illuminatti.in"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/nebunie.in@/nebunie.in")
set(page_sources index.html sw.js manifest.webmanifest)
list(TRANSFORM page_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set_property(TARGET chaos-game APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/illuminatti.in ${PROJECT_SOURCE_DIR}/data/nebunie.in ${page_sources}
  ${PROJECT_SOURCE_DIR}/packaging/icons/chaos-game.svg ${PROJECT_SOURCE_DIR}/packaging/icons/chaos-game-192.png
  ${PROJECT_SOURCE_DIR}/packaging/icons/chaos-game-512.png)
find_program(CHAOS_GZIP gzip REQUIRED)
find_program(CHAOS_BROTLI brotli)
add_custom_command(TARGET chaos-game POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DBUILT=${PROJECT_BINARY_DIR} -DSOURCES=${CMAKE_CURRENT_LIST_DIR}
          -DICONS=${PROJECT_SOURCE_DIR}/packaging/icons -DPAGE=${PROJECT_BINARY_DIR}/page
          -DGZIP=${CHAOS_GZIP} -DBROTLI=${CHAOS_BROTLI} -P ${CMAKE_CURRENT_LIST_DIR}/assemble_page.cmake
  VERBATIM)
