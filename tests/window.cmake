# Tests of the real window in a virtual X server.
find_package(X11 REQUIRED)
foreach(helper close_window send_drop send_clicks)
  add_executable(${helper} window/${helper}.cpp)
  target_link_libraries(${helper} PRIVATE X11::X11)
endforeach()
# Each script with about the seconds it takes, so that the longest start
# first (ctest's COST, until a run has measured them).
foreach(pair drawings:39 wayland:33 buildup:23 stepping:15 dense:14 flood:11 fullscreen:10 depths:9 exit:8 look:7
             close:6 display:6 framed:5 typed:5 menu:5 zoom:3 explorer:3 scaled:2 keyboard:2)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 script)
  list(GET pair 1 seconds)
  add_test(NAME window.${script}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/window/${script}_test.sh $<TARGET_FILE:chaos-game> ${PROJECT_SOURCE_DIR}/data
            $<TARGET_FILE:close_window> $<TARGET_FILE:send_drop> $<TARGET_FILE:send_clicks>)
  # Each on a display of its own, side by side.
  set_tests_properties(window.${script} PROPERTIES LABELS window TIMEOUT 180 COST ${seconds})
  if(CHAOS_SANITIZE)
    # Sanitized builds spend a while checking for leaks on the way out.
    set_tests_properties(window.${script} PROPERTIES ENVIRONMENT CLOSE_LIMIT_MS=5000)
  endif()
endforeach()

