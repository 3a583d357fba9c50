# The differential scene on the software DirectDraw (headless backend) and its comparison tool.
# Here the scene is checked on its own (its stretches against the software rule, its run
# complete); scripts/test-windows.sh compares it with the Windows build's run under Wine.
# The scene has no main of its own: zan::headless gives it the headless entry.
add_executable(frost-scene ${CMAKE_SOURCE_DIR}/tests/differential/scene.cpp)
target_include_directories(frost-scene PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(frost-scene PRIVATE zan::headless)
add_dependencies(frost-scene frost-assets)
add_executable(scene_compare ${CMAKE_SOURCE_DIR}/tests/differential/compare/scene_compare.cpp)
target_include_directories(scene_compare PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
# Once on a 16-bit display and once on a 32-bit one.
foreach(depth 16 32)
  set(name differential_scene)
  if(depth EQUAL 32)
    set(name differential_scene_32)
  endif()
  add_test(NAME ${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/differential/run_scene.sh
      $<TARGET_FILE:frost-scene> $<TARGET_FILE:scene_compare> ${CMAKE_BINARY_DIR}/run
      ${CMAKE_BINARY_DIR}/scene-linux-${depth} ${depth})
endforeach()
