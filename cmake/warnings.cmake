# Our own targets build with strict warnings; third-party code is never compiled here.
# The warnings are errors only where asked for (scripts/test turns them on, so every CI
# build has them): a distribution's newer compiler must not break a user's build over a
# warning it has learnt since.
option(MINUTKA_WERROR "Treat the compiler's warnings as errors" OFF)

function(minutka_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${MINUTKA_WERROR}>:-Werror>)
endfunction()
