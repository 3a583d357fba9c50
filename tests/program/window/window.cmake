# The real-window test: the SDL2 program under a virtual X server, driven by key presses and
# checked through screenshots (skipped where Xvfb, xdotool or ImageMagick is missing).
if(TARGET frost-demo)
  add_test(NAME window_demo
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/program/window/run_window_test.sh
      $<TARGET_FILE:frost-demo> ${CMAKE_BINARY_DIR}/run ${CMAKE_BINARY_DIR}/window-shots)
  set_tests_properties(window_demo PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endif()

# Ctrl+C and SIGTERM end the windowed program also when it was started with SIGINT ignored.
if(TARGET frost-demo)
  add_test(NAME window_demo_signals
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/program/window/run_window_signal_test.sh
      $<TARGET_FILE:frost-demo> ${CMAKE_BINARY_DIR}/run)
  set_tests_properties(window_demo_signals PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
    RUN_SERIAL TRUE)
endif()
