# The programs' options and their search for font pictures (run_options_test.sh says what).
if(TARGET frost-record)
  set(OPTIONS_DEMO "")
  if(TARGET frost-demo)
    set(OPTIONS_DEMO $<TARGET_FILE:frost-demo>)
  endif()
  add_test(NAME program_options_and_fonts
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/program/options/run_options_test.sh
      $<TARGET_FILE:frost-record> ${CMAKE_BINARY_DIR}/run ${CMAKE_BINARY_DIR}/options-work ${OPTIONS_DEMO})
  set_tests_properties(program_options_and_fonts PROPERTIES TIMEOUT 120)
endif()
