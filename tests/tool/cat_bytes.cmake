# spindrel-tool cat writes a stored file's bytes unchanged: the output, caught in a file
# (CMake's output variables would hide a "\r"), equals the bytes stored.
#   TOOL      the tool's path
#   EMULATOR  what runs it in a cross build (optional)
#   WORKDIR   the fixture directory
set(out "${WORKDIR}/cat-bytes.out")
set(expected "${WORKDIR}/cat-bytes.expected")
file(WRITE "${expected}" "# a cube\nSECTION: HEADER\n")
execute_process(COMMAND ${EMULATOR} "${TOOL}" cat "gob2.gob>3do\\cube.3do"
                WORKING_DIRECTORY "${WORKDIR}" OUTPUT_FILE "${out}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cat exited ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${out}" "${expected}"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    file(READ "${out}" bytes HEX)
    message(FATAL_ERROR "cat changed the bytes: ${bytes}")
endif()
