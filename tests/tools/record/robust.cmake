# frost-record always ends and reports: runs with no end, a still clock, unwritable outputs,
# long GIF frames, signals and --faults.
if(TARGET frost-record)
  add_test(NAME record_tool_robust
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/record/run_record_robust_test.sh
      $<TARGET_FILE:frost-record> ${CMAKE_BINARY_DIR}/run)
  set_tests_properties(record_tool_robust PROPERTIES TIMEOUT 300)
endif()
