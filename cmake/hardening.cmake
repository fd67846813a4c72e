# The hardening Debian builds its own packages with (dpkg-buildflags with hardening=+all on
# amd64), for every target of a normal build, so that the shipped program and the code it
# links from window/, desktop/, core/ and model/ get the same: a position-independent executable,
# relocations made read-only and bound at start (-z relro, -z now), checked string and
# memory calls (_FORTIFY_SOURCE=2) and stack canaries.
#
# Included only outside the sanitizer builds: fortified calls go to glibc's checking
# variants instead of the functions AddressSanitizer intercepts, so they would hide the very
# overflows those builds are there to find.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# glibc's checks need the optimiser, and warn without it (cmake/optimisation.cmake says
# whether it runs). Some compilers define the macro themselves; ours decides the level.
if(MINUTKA_OPTIMISED)
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
