# Script tests of the font-picture generator: its help, its refusal of colours that would vanish
# or turn into the colour key, that a failed write keeps the old picture, that
# scripts/make-fonts.sh remakes the committed pictures, and its check of sound and broken font
# pictures.
if(TARGET fontgen)
  set(FONTGEN_FACE /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)

  add_test(NAME fontgen_help COMMAND fontgen --help)
  set_tests_properties(fontgen_help PROPERTIES
    PASS_REGULAR_EXPRESSION "--charset.*--fit-ink.*--spacing.*--bold.*--width.*--notdef.*--check")

  # An option it does not know is named as unknown, not as one that needs a value.
  add_test(NAME fontgen_unknown_option COMMAND fontgen --bogus)
  set_tests_properties(fontgen_unknown_option PROPERTIES
    PASS_REGULAR_EXPRESSION "unknown option --bogus" FAIL_REGULAR_EXPRESSION "needs a value")

  # Each entry: test name | the colour options (comma-separated) that must be refused.
  set(FONTGEN_BAD_COLOURS
    "fontgen_refuses_magenta_ink|--top,ff00ff"
    "fontgen_refuses_ink_black_in_555|--bottom,070707"
    "fontgen_refuses_ink_black_in_565_green|--top,000300"
    "fontgen_refuses_marker_like_ink|--marker,ffffff,--top,ffffff"
    "fontgen_refuses_black_marker|--marker,000000")
  foreach(entry ${FONTGEN_BAD_COLOURS})
    string(REPLACE "|" ";" parts "${entry}")
    string(REPLACE "," ";" parts "${parts}")
    list(GET parts 0 name)
    list(REMOVE_AT parts 0)
    add_test(NAME ${name} COMMAND fontgen --font ${FONTGEN_FACE} --height 17 ${parts}
      --output ${CMAKE_BINARY_DIR}/${name}.bmp)
    # Refused for the colour, not for some other reason (a missing face would fail too).
    set_tests_properties(${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "(ink|marker) colour [0-9a-f]+ .*packs (to black or magenta|like the marker)")
  endforeach()

  # The same face with acceptable colours is rendered, so the refusals above are the colours'.
  add_test(NAME fontgen_accepts_visible_colours COMMAND fontgen --font ${FONTGEN_FACE} --height 17
    --top 080808 --bottom f8f8f0 --marker 00ff00 --output ${CMAKE_BINARY_DIR}/fontgen_visible.bmp)

  # A failed write (a full disk) keeps the old picture whole.
  add_test(NAME fontgen_full_disk_keeps_the_old_picture
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/fontgen/fontgen_full_disk.sh $<TARGET_FILE:fontgen>
            ${FONTGEN_FACE} ${CMAKE_BINARY_DIR}/fontgen_full_disk)

  add_test(NAME fontgen_limits
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/fontgen/fontgen_limits.sh $<TARGET_FILE:fontgen>
            ${FONTGEN_FACE} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fontgen_limits)
  # AddressSanitizer's shadow memory needs terabytes of address space: no limit can be set.
  set_tests_properties(fontgen_limits PROPERTIES ENVIRONMENT "ZAN_SANITIZED=$<BOOL:${ZAN_SANITIZE}>")

  add_test(NAME fontgen_check_names_problem_cells
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/fontgen/fontgen_check.sh $<TARGET_FILE:fontgen>
            ${CMAKE_BINARY_DIR}/fontgen_check)
  set_tests_properties(fontgen_check_names_problem_cells PROPERTIES SKIP_RETURN_CODE 77)

  add_test(NAME fontgen_remakes_assets
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/fontgen/fontgen_remake.sh $<TARGET_FILE:fontgen>
            ${CMAKE_BINARY_DIR}/fontgen_remake)
endif()
