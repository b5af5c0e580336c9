cmake_minimum_required(VERSION 3.25)
# Runs the installed game with ARGS and checks its exit code and the line it
# writes to standard error.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${GAME} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc STREQUAL "${RC}")
  message(FATAL_ERROR "ostrevane ${ARGS} exited with ${rc}, not ${RC}\n${out}${err}")
endif()
string(FIND "${err}" "${ERR}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "ostrevane ${ARGS} did not say \"${ERR}\" but:\n${err}")
endif()
