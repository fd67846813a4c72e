# Runs the picture generator into a scratch directory and fails unless it reproduces the
# committed pictures and icons exactly, file for file.
# Run with -DGENERATOR=<minutka-picgen> -DCOMMITTED=<assets dir> -DSCRATCH=<dir>.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()

file(GLOB generated RELATIVE "${SCRATCH}" "${SCRATCH}/*")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.bmp" "${COMMITTED}/*.png")
list(SORT generated)
list(SORT committed)
set(problems)
if(NOT generated STREQUAL committed)
  list(APPEND problems "generated files: ${generated}\n  committed files: ${committed}")
endif()
foreach(name IN LISTS generated)
  if(EXISTS "${COMMITTED}/${name}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            "${SCRATCH}/${name}" "${COMMITTED}/${name}"
                    RESULT_VARIABLE differs)
    if(differs)
      list(APPEND problems "${name} differs from the committed file")
    endif()
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The generator and assets/ disagree:\n  ${text}\n"
                      "Regenerate with: minutka-picgen ${COMMITTED}")
endif()
