# Tests of the real window in a virtual X server.
find_package(X11 REQUIRED)
foreach(helper close_window send_drop send_clicks)
  add_executable(${helper} window/${helper}.cpp)
  target_link_libraries(${helper} PRIVATE X11::X11)
endforeach()
foreach(script menu drawings close exit scaled framed wayland look display fullscreen dense flood depths buildup keyboard stepping zoom explorer typed)
  add_test(NAME window.${script}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/window/${script}_test.sh $<TARGET_FILE:chaos-game> ${PROJECT_SOURCE_DIR}/data
            $<TARGET_FILE:close_window> $<TARGET_FILE:send_drop> $<TARGET_FILE:send_clicks>)
  # Each on a display of its own, side by side.
  set_tests_properties(window.${script} PROPERTIES LABELS window TIMEOUT 180)
  if(CHAOS_SANITIZE)
    # Sanitized builds spend a while checking for leaks on the way out.
    set_tests_properties(window.${script} PROPERTIES ENVIRONMENT CLOSE_LIMIT_MS=5000)
  endif()
endforeach()

