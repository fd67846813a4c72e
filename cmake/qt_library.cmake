# A static library of our Qt code: our settings (cmake/settings.cmake), no Qt keywords
# (signals, slots, emit) and no silent conversion of char strings to QString.
function(minutka_qt_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)
  minutka_settings(${target})
endfunction()
