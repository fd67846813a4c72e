# minutka_settings(target): what each of our own targets builds with: strict warnings, and
# the hardening of a normal build (minutka_hardening, cmake/hardening.cmake). Third-party
# code is never compiled here.
# The warnings are errors only where asked for (scripts/test turns them on, so every CI
# build has them): a distribution's newer compiler must not break a user's build over a
# warning it has learnt since.
option(MINUTKA_WERROR "Treat the compiler's warnings as errors" OFF)

function(minutka_settings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${MINUTKA_WERROR}>:-Werror>)
  target_link_libraries(${target} PRIVATE minutka_hardening)
endfunction()
