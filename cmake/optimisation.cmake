# MINUTKA_OPTIMISED: whether this build's compiler runs its optimiser, read from the flags
# CMake passes for the build type: those from CXXFLAGS (CMAKE_CXX_FLAGS) and then those of
# CMAKE_BUILD_TYPE. The last -O option counts, as it does for the compiler; none, or -O0,
# is an unoptimised build (Debug, or build type None without an -O in CXXFLAGS).
string(TOUPPER "${CMAKE_BUILD_TYPE}" _minutka_build_type)
string(REGEX MATCHALL "(^| )-O[^ ]*" _minutka_levels
       "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_minutka_build_type}}")
list(POP_BACK _minutka_levels _minutka_level)
string(STRIP "${_minutka_level}" _minutka_level)
if(_minutka_level STREQUAL "" OR _minutka_level STREQUAL "-O0")
  set(MINUTKA_OPTIMISED OFF)
else()
  set(MINUTKA_OPTIMISED ON)
endif()
unset(_minutka_build_type)
unset(_minutka_levels)
unset(_minutka_level)
