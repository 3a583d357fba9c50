# Tests of the scripts in scripts/ that a user runs first, with stand-ins for what they install
# and build.
add_test(NAME run_demo_script
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/run_demo_test.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/run_demo_script)
