# The snippets of docs/using-the-library.md compile against the library's headers.
add_test(NAME docs_snippets_compile
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/compile_snippets.sh ${CMAKE_CXX_COMPILER}
    ${CMAKE_SOURCE_DIR}/docs/using-the-library.md ${CMAKE_BINARY_DIR}/docs-snippets
    ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/zan/platform/include)
# The API reference (docs/Doxyfile) builds into the build folder without a single warning, so an
# undocumented public name fails the suite; and that check fails when it should. Only where
# doxygen is installed (scripts/setup.sh installs it).
find_program(DOXYGEN doxygen)
if(DOXYGEN)
  add_test(NAME api_reference_builds
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/api_reference.sh ${CMAKE_SOURCE_DIR}
      ${CMAKE_BINARY_DIR}/docs-api)
  add_test(NAME api_reference_check_catches
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/api_reference_test.sh ${CMAKE_SOURCE_DIR}
      ${CMAKE_BINARY_DIR}/docs-api-check)
endif()
