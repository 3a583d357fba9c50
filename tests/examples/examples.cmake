# The examples, run without a window for a fixed number of frames and compared with reference
# pictures: as built in this tree, and as built by an outside project against an installed
# copy of this build (which also checks the installed files, pkg-config and the configure-time
# checks of consumer projects).
if(ZAN_BUILD_EXAMPLES)
  set(EXAMPLE_RUN ${CMAKE_SOURCE_DIR}/tests/examples/run_example.sh)
  set(EXAMPLE_GOLDEN ${CMAKE_SOURCE_DIR}/tests/golden/examples)
  # Each entry: target | reference picture | frames | shell (zan's entry) or own (its own loop)
  # [| suffix of the test's name, for a program checked at several frames].
  set(EXAMPLE_RUNS "hello-headless|hello.png|45|shell" "effects-headless|effects.png|150|shell"
    "own_loop|own_loop.png|90|own" "letters-headless|letters-045.png|45|shell|-045"
    "letters-headless|letters-120.png|120|shell|-120"
    "letters-headless|letters-300.png|300|shell|-300" "overlay|overlay-045.png|45|own|-045"
    "overlay|overlay-150.png|150|own|-150" "overlay|overlay-240.png|240|own|-240")
  foreach(entry ${EXAMPLE_RUNS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 reference)
    list(GET parts 2 frames)
    list(GET parts 3 kind)
    set(suffix "")
    list(LENGTH parts fields)
    if(fields GREATER 4)
      list(GET parts 4 suffix)
    endif()
    if(TARGET ${target})
      add_test(NAME example_${target}${suffix}
        COMMAND bash ${EXAMPLE_RUN} $<TARGET_FILE:${target}> ${CMAKE_SOURCE_DIR}/assets
          ${CMAKE_BINARY_DIR}/example-runs/${target}${suffix} ${EXAMPLE_GOLDEN}/${reference}
          ${frames} ${kind})
    endif()
  endforeach()

  set(EXAMPLE_FLAGS "")
  if(ZAN_SANITIZE)
    set(EXAMPLE_FLAGS "-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all")
  endif()
  add_test(NAME examples_outside_build
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/examples/outside_build.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/examples-outside "${EXAMPLE_FLAGS}")
  set_tests_properties(examples_outside_build PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
