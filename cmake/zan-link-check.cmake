# Check of a project that uses zan: once the project's CMakeLists have all been read, every
# program (executable target) that links zan::zan must also link a backend, zan::headless or
# zan::sdl, and a backend it links must have been asked for as a find_package component.
# Without this the mistake would show only as undefined symbols when linking.

# `visible` holds the imported targets of the folders above `dir`: imported targets are seen
# only in the folder that made them and the folders below it.
function(_zan_check_directory dir visible)
  get_property(imported DIRECTORY ${dir} PROPERTY IMPORTED_TARGETS)
  list(APPEND visible ${imported})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT libraries)
      continue()
    endif()
    set(engine 0)
    set(backend 0)
    foreach(library IN LISTS libraries)
      if(library MATCHES "^zan::(headless|sdl)$")
        if(NOT TARGET ${library} AND NOT library IN_LIST visible)
          message(FATAL_ERROR "${target} links ${library}, which find_package(zan) did not "
            "make: ask for it, find_package(zan CONFIG REQUIRED COMPONENTS ${CMAKE_MATCH_1}).")
        endif()
        set(backend 1)
      elseif(library STREQUAL "zan::zan")
        set(engine 1)
      endif()
    endforeach()
    if(engine AND NOT backend)
      message(FATAL_ERROR "${target} links zan::zan but no backend: link zan::sdl (a window) or "
        "zan::headless (no window) as well, and ask for it with "
        "find_package(zan CONFIG REQUIRED COMPONENTS sdl) or COMPONENTS headless.")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _zan_check_directory(${subdirectory} "${visible}")
  endforeach()
endfunction()

function(_zan_check_links)
  _zan_check_directory(${CMAKE_SOURCE_DIR} "")
endfunction()

# Runs the check once, at the end of the top directory.
macro(zan_check_links_later)
  get_property(_zan_check_deferred GLOBAL PROPERTY ZAN_LINK_CHECK_DEFERRED)
  if(NOT _zan_check_deferred)
    set_property(GLOBAL PROPERTY ZAN_LINK_CHECK_DEFERRED 1)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zan_check_links)
  endif()
endmacro()
