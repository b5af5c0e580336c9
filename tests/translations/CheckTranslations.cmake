# Runs lupdate over today's sources into a copy of the committed translation
# file, exactly as the update_translations target would, and has ts_check
# compare the two. The committed file is never touched.
#
# Expects: LUPDATE, LINGUIST_DIR (Qt's LinguistTools folder), PROJECT_CMAKE
# (the lupdate project description qt_add_translations wrote), TS_FILE,
# WORK_DIR, TS_CHECK, OPTIONS (;-separated lupdate options).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(IN_FILE "${PROJECT_CMAKE}")
set(OUT_FILE "${WORK_DIR}/project.json")
include("${LINGUIST_DIR}/GenerateLUpdateProject.cmake")

get_filename_component(ts_name "${TS_FILE}" NAME)
set(copy "${WORK_DIR}/${ts_name}")
file(COPY_FILE "${TS_FILE}" "${copy}")
execute_process(COMMAND "${LUPDATE}" -project "${OUT_FILE}" ${OPTIONS} -ts "${copy}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND "${TS_CHECK}" "${TS_FILE}" "${copy}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "translations/${ts_name} is not complete and up to date with the sources")
endif()
