# As mingw-w64-x86_64.cmake, with the compilers of the posix thread model (packages
# g++-mingw-w64-x86-64-posix, which g++-mingw-w64-x86-64 brings): what googletest needs for the
# unit tests run under Wine (std::mutex). The programs themselves are built with the default.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_C_COMPILER ${ZAN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAN_MINGW_PREFIX}-g++-posix)
