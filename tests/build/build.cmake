# Configuring the tree for the demo and the library alone (tests, benchmarks and tools off)
# needs neither GoogleTest, Google Benchmark nor FreeType: the check configures a fresh build
# with those packages made unfindable.
add_test(NAME configure_without_test_packages
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_BINARY_DIR}/configure-minimal
    -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=OFF -DZAN_BUILD_TOOLS=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Freetype=ON -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON)
set_tests_properties(configure_without_test_packages PROPERTIES TIMEOUT 120)
