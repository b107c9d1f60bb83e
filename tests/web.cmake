if(EMSCRIPTEN)
  # The same suite as WebAssembly under Node, on the real file system.
  # Linked at -O1: the objects keep the build's optimisation; optimising the
  # whole linked suite again took over a minute and saved none of its time.
  target_link_options(chaos_tests PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -O1)
  # Under Node's file system the descriptors are Node's own, so the two tests
  # that count and close descriptors, and the one that captures standard
  # error, run natively only.
  add_test(NAME wasm.chaos_tests COMMAND node --no-experimental-fetch $<TARGET_FILE:chaos_tests>
           --gtest_filter=-InputFile.ReopeningStartsTheNewFileAndKeepsNoDescriptor:InputFile.WorksWithTheStandardInputClosedAndLeavesItAlone:DataFiles.AMissingUnreadableOrDamagedFileIsSaidInOneLine
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
else()
  # The page's server against malformed and hostile requests.
  find_program(NODE node)
  if(NODE)
    add_test(NAME web.server COMMAND ${NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/serve_test.mjs)
    # The page's scripts where they need no page: the link and the keys.
    add_test(NAME web.page_scripts COMMAND ${NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/page_scripts_test.mjs)
  endif()
  # The desktop's pages for the browser test to compare with.
  add_executable(reference_pages web/reference_pages.cpp)
  target_link_libraries(reference_pages PRIVATE chaos scripted_backend)
endif()
