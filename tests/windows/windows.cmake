# The platform checks (font search, the program's own memory) on the software DirectDraw; the
# same program runs under Wine in scripts/test-windows.sh.
add_executable(frost-platform-checks ${CMAKE_SOURCE_DIR}/tests/windows/platform_checks.cpp)
target_link_libraries(frost-platform-checks PRIVATE zan::headless)
add_test(NAME platform_checks
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/run_platform_checks.sh
    $<TARGET_FILE:frost-platform-checks> ${CMAKE_SOURCE_DIR}/assets
    ${CMAKE_BINARY_DIR}/platform-checks)
