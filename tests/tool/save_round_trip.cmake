# spindrel-tool save reads a model and writes it; the written file reads back to the same
# materials and meshes (as `info` prints them), and saving what was written gives the same
# text again (below the first line, which names the file written).
#   TOOL    the tool's path
#   EMULATOR what runs it in a cross build (optional)
#   MODEL   the model to start from
#   OUTDIR  a directory for the files written
file(MAKE_DIRECTORY "${OUTDIR}")

function(run)
    execute_process(COMMAND ${EMULATOR} "${TOOL}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "${TOOL} ${ARGN}: exit ${result}\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

# The part of `info` that the writer keeps: materials and meshes (names, counts, radii).
function(materials_and_meshes model var)
    run(info "${model}")
    string(FIND "${out}" "\"nodes\"" nodes)
    string(SUBSTRING "${out}" 0 ${nodes} kept)
    set(${var} "${kept}" PARENT_SCOPE)
endfunction()

function(text_below_first_line file var)
    file(READ "${file}" text)
    string(FIND "${text}" "\n" first)
    math(EXPR rest "${first} + 1")
    string(SUBSTRING "${text}" ${rest} -1 text)
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

run(save "${MODEL}" "${OUTDIR}/first.3do")
run(save "${OUTDIR}/first.3do" "${OUTDIR}/second.3do")

materials_and_meshes("${MODEL}" original)
materials_and_meshes("${OUTDIR}/first.3do" saved)
if(NOT original STREQUAL saved)
    message(FATAL_ERROR "read back differently:\n${original}\n---\n${saved}")
endif()

text_below_first_line("${OUTDIR}/first.3do" first)
text_below_first_line("${OUTDIR}/second.3do" second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "saving the saved model gives other text")
endif()
