# What ships: the data files, icons and glyph table as their tools write
# them, the gallery's pictures, and the program installed from the build tree
# into a prefix of odd characters.
if(CHAOS_TOOLS)
  # The shipped data files are what their generators write.
  foreach(pair "make_art;illuminatti.in" "make_region;nebunie.in")
    list(GET pair 0 tool)
    list(GET pair 1 file)
    add_test(NAME data.${file}_reproduces
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:${tool}> -DEXPECTED=${PROJECT_SOURCE_DIR}/data/${file}
              -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${file}.generated -P ${CMAKE_CURRENT_SOURCE_DIR}/compare_generated.cmake)
  endforeach()
  # The icons are what their tool draws.
  foreach(pair "chaos-game-48.png;48" "chaos-game-192.png;192" "chaos-game-256.png;256" "chaos-game-512.png;512"
               "chaos-game.svg;0")
    list(GET pair 0 file)
    list(GET pair 1 size)
    add_test(NAME data.${file}_reproduces
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:make_icon> -DEXPECTED=${PROJECT_SOURCE_DIR}/packaging/icons/${file}
              -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${file}.generated -DARGS=${size}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/compare_generated.cmake)
  endforeach()
  # The linked glyph table is what the fonts give.
  add_test(NAME data.glyph_table_reproduces
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:make_glyphs> -DEXPECTED=${PROJECT_SOURCE_DIR}/src/gfx/glyph_table.cpp
            -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/glyph_table.cpp.generated
            "-DARGS=${CHAOS_FONT_SANS}|${CHAOS_FONT_SCRIPT}|${CHAOS_FONT_MONO}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/compare_generated.cmake)
  # Finer text against the fonts themselves.
  add_executable(fine_text_test fine_text_test.cpp)
  target_compile_definitions(fine_text_test PRIVATE CHAOS_FONT_SANS="${CHAOS_FONT_SANS}")
  target_link_libraries(fine_text_test PRIVATE chaos scripted_backend glyph_render GTest::gtest GTest::gtest_main)
  gtest_discover_tests(fine_text_test DISCOVERY_TIMEOUT 60)

  # The gallery draws every picture of the documentation again, exactly.
  add_test(NAME gallery.draws_the_documentation_pictures
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gallery_test.sh $<TARGET_FILE:gallery> ${PROJECT_SOURCE_DIR}/data
            ${PROJECT_SOURCE_DIR}/docs/images)
endif()

add_test(NAME window.install
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/window/install_test.sh ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/data)
# It builds the program itself, beneath the other tests: minutes on two busy
# cores; started among the first (COST, as in tests/window.cmake).
set_tests_properties(window.install PROPERTIES LABELS window TIMEOUT 600 COST 40)

