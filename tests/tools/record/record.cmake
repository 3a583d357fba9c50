# End-to-end test of the headless recorder: repeatable bytes, frames chosen by time, output
# forms and exit statuses.
if(TARGET frost-record)
  add_test(NAME record_tool
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/record/run_record_test.sh
      $<TARGET_FILE:frost-record> ${CMAKE_BINARY_DIR}/run)
  set_tests_properties(record_tool PROPERTIES TIMEOUT 300)
endif()
