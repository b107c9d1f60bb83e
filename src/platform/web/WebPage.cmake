# The web page: chaos-game.js and chaos-game.wasm with the two data files
# bundled in chaos-game.data, put together in page/ of the build folder with
# index.html, its scripts, the service worker, the manifest, the icons and
# compressed copies of each file for servers that serve them. The window's
# JavaScript (library.js) is linked into the program; its two functions that
# wait for the browser are Asyncify imports.
target_sources(chaos-game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_explore.cpp)
target_link_options(chaos-game PRIVATE
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString" -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  "-sASYNCIFY_IMPORTS=js_wait,js_stop"
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/library.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/illuminatti.in@/illuminatti.in"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/nebunie.in@/nebunie.in")
set(page_scripts library.js link.js page.js sw.js)
set(page_sources index.html link.js page.js sw.js manifest.webmanifest)
list(TRANSFORM page_scripts PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM page_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set_property(TARGET chaos-game APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/illuminatti.in ${PROJECT_SOURCE_DIR}/data/nebunie.in ${page_sources}
  ${CMAKE_CURRENT_LIST_DIR}/library.js
  ${PROJECT_SOURCE_DIR}/packaging/icons/chaos-game.svg ${PROJECT_SOURCE_DIR}/packaging/icons/chaos-game-192.png
  ${PROJECT_SOURCE_DIR}/packaging/icons/chaos-game-512.png)
# The scripts' syntax is checked before the link, so that a slip in one
# fails the build instead of the page.
find_program(CHAOS_NODE node REQUIRED)
set(checks "")
foreach(script ${page_scripts})
  list(APPEND checks COMMAND ${CHAOS_NODE} --check ${script})
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/page_scripts.checked ${checks}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/page_scripts.checked
  DEPENDS ${page_scripts} VERBATIM)
add_custom_target(page_scripts DEPENDS ${PROJECT_BINARY_DIR}/page_scripts.checked)
add_dependencies(chaos-game page_scripts)
find_program(CHAOS_GZIP gzip REQUIRED)
find_program(CHAOS_BROTLI brotli)
add_custom_command(TARGET chaos-game POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DBUILT=${PROJECT_BINARY_DIR} -DSOURCES=${CMAKE_CURRENT_LIST_DIR}
          -DICONS=${PROJECT_SOURCE_DIR}/packaging/icons -DPAGE=${PROJECT_BINARY_DIR}/page
          -DGZIP=${CHAOS_GZIP} -DBROTLI=${CHAOS_BROTLI} -P ${CMAKE_CURRENT_LIST_DIR}/assemble_page.cmake
  VERBATIM)
