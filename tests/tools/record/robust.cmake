# frost-record always ends and reports: runs with no end, a still clock, unwritable outputs,
# long GIF frames, signals and --faults.
if(TARGET frost-record)
  add_test(NAME record_tool_robust
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/record/run_record_robust_test.sh
      $<TARGET_FILE:frost-record> ${CMAKE_BINARY_DIR}/run)
  set_tests_properties(record_tool_robust PROPERTIES TIMEOUT 300)
endif()

# frost-record against the machine's limits: a FIFO as its log, a file-size limit, decompression
# bombs as font pictures under a limited address space.
if(TARGET frost-record)
  add_test(NAME record_tool_limits
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/record/run_record_limits_test.sh
      $<TARGET_FILE:frost-record> ${CMAKE_BINARY_DIR}/run ${CMAKE_SOURCE_DIR})
  # AddressSanitizer's shadow memory needs terabytes of address space: no limit can be set.
  set_tests_properties(record_tool_limits PROPERTIES TIMEOUT 300
    ENVIRONMENT "ZAN_SANITIZED=$<BOOL:${ZAN_SANITIZE}>")
endif()
