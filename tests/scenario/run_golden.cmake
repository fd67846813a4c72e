# Runs one scenario through minutka-trace in the C locale and compares its standard output
# and exit status with the expected ones.
#   -DTRACE=<minutka-trace> -DSCENARIO=<file.scn> -DEXPECTED=<file.trace> [-DSTATUS=<n>]
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
set(ENV{LC_ALL} C)
execute_process(COMMAND ${TRACE} ${SCENARIO}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  get_filename_component(name ${SCENARIO} NAME_WE)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
  message(FATAL_ERROR "trace of ${SCENARIO} differs from ${EXPECTED}")
endif()
