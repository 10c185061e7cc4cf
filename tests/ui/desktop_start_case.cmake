# Starts the desktop program in a given environment and checks that it refuses to start: its
# exit status and the line on standard error.
# -DPROGRAM=binary -DENV=list of NAME=value (or --unset=NAME) -DARGS=list -DEXPECT_EXIT=n
# -DSTDERR=text expected within standard error
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} ${PROGRAM} ${ARGS}
                RESULT_VARIABLE exit_status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT exit_status STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${exit_status}, expected ${EXPECT_EXIT}\nstderr:\n${err}")
endif()
string(FIND "${err}" "${STDERR}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "standard error lacks \"${STDERR}\":\n${err}")
endif()
