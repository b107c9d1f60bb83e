# The web page: chaos-game.js and chaos-game.wasm with the two data files
# bundled in chaos-game.data, and index.html, in the build folder.
target_link_options(chaos-game PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/illuminatti.in@/illuminatti.in"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/nebunie.in@/nebunie.in")
set_property(TARGET chaos-game APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/illuminatti.in ${PROJECT_SOURCE_DIR}/data/nebunie.in)
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)
