# Runs one spindrel-tool case (cmake -P) and checks its exit code and output.
#   TOOL     the tool's path
#   EMULATOR what runs it in a cross build (optional)
#   ARGS     its arguments, a list
#   EXIT     the expected exit code
#   STDOUT   a regular expression standard output must match (optional)
#   STDERR   a regular expression standard error must match (optional)
#   WORKDIR  the directory to run in
execute_process(
    COMMAND ${EMULATOR} "${TOOL}" ${ARGS}
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
set(failed FALSE)
if(NOT "${result}" STREQUAL "${EXIT}")
    message("exit code ${result}, expected ${EXIT}")
    set(failed TRUE)
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
    message("standard output does not match: ${STDOUT}")
    set(failed TRUE)
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message("standard error does not match: ${STDERR}")
    set(failed TRUE)
endif()
if(failed)
    message("--- standard output:\n${out}\n--- standard error:\n${err}")
    message(FATAL_ERROR "case failed")
endif()
