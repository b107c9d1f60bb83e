# The unit and screen tests (GoogleTest): the layer, the readers, every screen
# and drawing on the scripted backend. Natively they also run whole sessions
# in processes of their own; the data files, icons and glyph table are
# checked against what their tools write.
if(EMSCRIPTEN)
  # GoogleTest built from the sources Debian ships in libgtest-dev.
  set(CHAOS_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for the WebAssembly tests")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${CHAOS_GTEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "-fexceptions")
else()
  find_package(GTest REQUIRED)
endif()

add_executable(chaos_tests
  harness.cpp
  layer_test.cpp
  menus_test.cpp
  readers_test.cpp
  fixed_games_test.cpp
  sierpinski_test.cpp
  nebunie_test.cpp
  pages_test.cpp
  prompts_test.cpp
  picture_test.cpp
  equality_test.cpp
  descriptions_test.cpp
  window_picture_test.cpp
  pixel_window_test.cpp
  keyboard_test.cpp
  rect_test.cpp
  run_test.cpp
  explore_test.cpp
  maps_test.cpp
  explorer_screen_test.cpp
  stepping_test.cpp
  zoom_test.cpp)
target_compile_definitions(chaos_tests PRIVATE CHAOS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_include_directories(chaos_tests PRIVATE .)
# The test files are compiled with little optimisation (under the sanitizers
# none): they build in about half the time, and the code they test keeps the
# build's own.
if(CHAOS_SANITIZE)
  target_compile_definitions(chaos_tests PRIVATE CHAOS_SANITIZED)
  target_compile_options(chaos_tests PRIVATE -Og)
else()
  target_compile_options(chaos_tests PRIVATE $<$<CONFIG:Release>:-O1>)
endif()
target_link_libraries(chaos_tests PRIVATE chaos draw_recorder GTest::gtest GTest::gtest_main)
# Every test file includes GoogleTest: it is compiled once for them all.
target_precompile_headers(chaos_tests PRIVATE <gtest/gtest.h>)

if(NOT EMSCRIPTEN)
  # Whole sessions in their own processes; the desktop backend's own rules.
  target_sources(chaos_tests PRIVATE robustness_test.cpp desktop_rules_test.cpp render_test.cpp
                                     ${PROJECT_SOURCE_DIR}/src/platform/sdl/desktop_rules.cpp)
  target_link_libraries(chaos_tests PRIVATE chaos_png)
  include(GoogleTest)
  gtest_discover_tests(chaos_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)

  add_executable(scripted_session scripted_session.cpp)
  target_link_libraries(scripted_session PRIVATE chaos scripted_backend)
  add_dependencies(chaos_tests scripted_session)
  add_dependencies(chaos_tests chaos-game)
  target_compile_definitions(chaos_tests PRIVATE SCRIPTED_SESSION="$<TARGET_FILE:scripted_session>"
                                                CHAOS_GAME="$<TARGET_FILE:chaos-game>")
endif()

# The mutation tool's own counting (scripts/mutate.py), on a tree of its own.
if(NOT EMSCRIPTEN)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME tools.mutate COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/mutate_test.py)
endif()
