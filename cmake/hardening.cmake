# minutka_hardening: the hardening Debian builds its own packages with (dpkg-buildflags
# with hardening=+all on amd64), as an interface library that each of our targets links
# (minutka_settings), so that the shipped program and the code it links from window/,
# desktop/, core/ and model/ get the same: a position-independent executable, relocations
# made read-only and bound at start (-z relro, -z now), checked string and memory calls
# (_FORTIFY_SOURCE=2) and stack canaries.
#
# A packager's flags come first: each setting is added only where CXXFLAGS (CMAKE_CXX_FLAGS)
# or LDFLAGS (CMAKE_EXE_LINKER_FLAGS) say nothing of it, so that a distribution's build
# carries each flag once and keeps its own choice, a _FORTIFY_SOURCE level or no canaries.
# The C of the generated Wayland protocol tables is judged by the same flags.
#
# Empty in the sanitizer builds: fortified calls go to glibc's checking variants instead
# of the functions AddressSanitizer intercepts, so they would hide the very overflows those
# builds are there to find.
add_library(minutka_hardening INTERFACE)
if(MINUTKA_SANITIZER OR MINUTKA_FUZZ)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set_property(TARGET minutka_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)

# Whether the given flags already decide what `pattern` matches, with a space at either end
# so that a pattern can match whole options.
function(_minutka_flags_decide flags pattern result)
  if(" ${flags} " MATCHES "${pattern}")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

_minutka_flags_decide("${CMAKE_CXX_FLAGS}" " -f(no-)?stack-protector" _minutka_decided)
if(NOT _minutka_decided)
  target_compile_options(minutka_hardening INTERFACE -fstack-protector-strong)
endif()
_minutka_flags_decide("${CMAKE_CXX_FLAGS}" " -W(no-)?format[ =]" _minutka_decided)
if(NOT _minutka_decided)
  target_compile_options(minutka_hardening INTERFACE -Wformat)
endif()
_minutka_flags_decide("${CMAKE_CXX_FLAGS}" " -W(no-)?(error=)?format-security " _minutka_decided)
if(NOT _minutka_decided)
  target_compile_options(minutka_hardening INTERFACE -Werror=format-security)
endif()
# glibc's checks need the optimiser, and warn without it (cmake/optimisation.cmake says
# whether it runs). Some compilers define the macro themselves; where the flags do not
# name a level, ours decides it.
_minutka_flags_decide("${CMAKE_CXX_FLAGS}" " -[DU] ?_FORTIFY_SOURCE[ =]" _minutka_decided)
if(MINUTKA_OPTIMISED AND NOT _minutka_decided)
  target_compile_options(minutka_hardening INTERFACE -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
_minutka_flags_decide("${CMAKE_EXE_LINKER_FLAGS}" "-z[, ]?(no)?relro[ ,]" _minutka_decided)
if(NOT _minutka_decided)
  target_link_options(minutka_hardening INTERFACE LINKER:-z,relro)
endif()
_minutka_flags_decide("${CMAKE_EXE_LINKER_FLAGS}" "-z[, ]?(now|lazy)[ ,]" _minutka_decided)
if(NOT _minutka_decided)
  target_link_options(minutka_hardening INTERFACE LINKER:-z,now)
endif()
unset(_minutka_decided)
