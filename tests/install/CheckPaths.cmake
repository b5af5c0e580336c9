cmake_minimum_required(VERSION 3.25)
# The installed game must take its assets from the tree it was installed into,
# never from the source tree it was built from, and make the data folder it
# is given.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --print-paths --data-dir ${DATA}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--print-paths failed (${rc}): ${err}")
endif()
set(want "assets: ${EXPECTED}\ndata: ${DATA}\n")
if(NOT out STREQUAL want)
  message(FATAL_ERROR "the installed game printed\n${out}instead of\n${want}")
endif()
if(NOT IS_DIRECTORY ${DATA})
  message(FATAL_ERROR "the data folder ${DATA} was not made")
endif()
