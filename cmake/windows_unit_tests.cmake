# The unit tests that need neither the software DirectDraw nor the headless clock, built for
# Windows and run under Wine by scripts/test-windows.sh: the text, colour, pixel-format, picture
# and error-code logic compiled where a long has 32 bits and the C library is the system's, and
# the picture reader on the system's file calls (_lopen, _lread; the PNG fixtures are left out:
# the Windows build refuses PNG files).
# googletest comes from its Debian source package (googletest, /usr/src/googletest), built here
# with the cross compiler, which must be of the posix thread model (the toolchain file
# cmake/mingw-w64-x86_64-posix.cmake): the program is made only with ZAN_WINDOWS_UNIT_TESTS on.
#   cmake -S . -B build-win-tests -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64-posix.cmake \
#     -DZAN_WINDOWS_UNIT_TESTS=ON && cmake --build build-win-tests --target zan-unit-tests
option(ZAN_WINDOWS_UNIT_TESTS "Build the unit tests that run under Wine (zan-unit-tests)" OFF)
set(ZAN_GTEST_SOURCE /usr/src/googletest CACHE PATH "googletest's sources, built for Windows")
if(ZAN_WINDOWS_UNIT_TESTS AND NOT EXISTS ${ZAN_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "ZAN_WINDOWS_UNIT_TESTS needs googletest's sources in ${ZAN_GTEST_SOURCE} "
    "(Debian package googletest)")
endif()
if(ZAN_WINDOWS_UNIT_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZAN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # googletest is not ours to hold to our warnings.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  set(ZAN_WINDOWS_UNIT_TEST_SOURCES
    tests/base/cp1252_test.cpp
    tests/base/float_trunc_test.cpp
    tests/base/list_links_test.cpp
    tests/base/pixel_format_test.cpp
    tests/base/text_test.cpp
    tests/color/colors_test.cpp
    tests/color/gradient_test.cpp
    tests/color/wide_gradient_test.cpp
    tests/display/dd_errors_test.cpp
    tests/display/bmp/bmp_bytes_test.cpp
    tests/display/bmp/bmp_fixture_test.cpp)
  add_executable(zan-unit-tests ${ZAN_WINDOWS_UNIT_TEST_SOURCES})
  target_include_directories(zan-unit-tests PRIVATE tests)
  # The Windows build refuses PNG files: the picture fixtures' tests leave those out.
  target_compile_definitions(zan-unit-tests PRIVATE ZAN_TESTS_WITHOUT_PNG
    ZAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZAN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(zan-unit-tests PRIVATE zan gtest gtest_main)
  set_target_properties(zan-unit-tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/run)
endif()
