cmake_minimum_required(VERSION 3.25)
# A fresh staging folder each run, so a file the install no longer makes
# cannot linger and pass the checks.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${STAGE} failed (${rc})")
endif()
