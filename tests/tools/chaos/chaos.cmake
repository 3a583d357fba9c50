# Chaos runs of the whole program through frost-record (seeded, so every run repeats): four
# tests of five seeds each, so that they share the machine's cores.
if(TARGET frost-record)
  foreach(first 1 6 11 16)
    add_test(NAME chaos_runs_${first}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/chaos/run_chaos_test.sh
        $<TARGET_FILE:frost-record> ${CMAKE_BINARY_DIR}/run ${first} 5)
    set_tests_properties(chaos_runs_${first} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
