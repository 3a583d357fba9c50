# The snippets of docs/using-the-library.md compile against the library's headers.
add_test(NAME docs_snippets_compile
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/compile_snippets.sh ${CMAKE_CXX_COMPILER}
    ${CMAKE_SOURCE_DIR}/docs/using-the-library.md ${CMAKE_BINARY_DIR}/docs-snippets
    ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/zan/platform/include)
