# The include-floor check: no source file includes a header of a floor above its own.
add_test(NAME include_floors COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layout/check_floors.sh ${CMAKE_SOURCE_DIR})
add_test(NAME include_floors_check_catches COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layout/check_floors_test.sh)
