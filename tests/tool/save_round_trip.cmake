# spindrel-tool save writes a model back whole: `info` of the written file (with the placed
# vertices) equals that of the model for every geoset, and so does `info` posed by each
# animation at several frames; saving the written file again gives the same text (below the
# first line, which names the file written). `save --fixed-layout` keeps the materials and
# meshes, and reproduces itself too.
#   TOOL     the tool's path
#   EMULATOR what runs it in a cross build (optional)
#   MODEL    the model to start from
#   OUTDIR   a directory for the files written
#   GEOSETS  how many geosets the model has (default 1)
#   KEYS     animations to pose the model with, separated by commas (optional)
#   FRAMES   the frames to pose it at, separated by commas
file(MAKE_DIRECTORY "${OUTDIR}")
if(NOT DEFINED GEOSETS)
    set(GEOSETS 1)
endif()
string(REPLACE "," ";" KEYS "${KEYS}")
string(REPLACE "," ";" FRAMES "${FRAMES}")

function(run)
    execute_process(COMMAND ${EMULATOR} "${TOOL}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "${TOOL} ${ARGN}: exit ${result}\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

# `info` of the model and of the saved file, with the same further arguments, must agree.
function(same_info saved)
    run(info "${MODEL}" ${ARGN})
    set(original "${out}")
    run(info "${saved}" ${ARGN})
    if(NOT original STREQUAL out)
        message(FATAL_ERROR "info ${ARGN} reads back differently:\n${original}\n---\n${out}")
    endif()
endfunction()

# The part of `info` that the fixed layout keeps: materials and meshes (names, counts, radii).
function(materials_and_meshes model var)
    run(info "${model}")
    string(FIND "${out}" "\"nodes\"" nodes)
    string(SUBSTRING "${out}" 0 ${nodes} kept)
    set(${var} "${kept}" PARENT_SCOPE)
endfunction()

function(same_text_below_first_line a b)
    foreach(file IN ITEMS "${a}" "${b}")
        file(READ "${file}" text)
        string(FIND "${text}" "\n" first)
        math(EXPR rest "${first} + 1")
        string(SUBSTRING "${text}" ${rest} -1 text)
        list(APPEND texts "${text}")
    endforeach()
    list(GET texts 0 first)
    list(GET texts 1 second)
    if(NOT first STREQUAL second)
        message(FATAL_ERROR "saving ${a} again gives other text")
    endif()
endfunction()

run(save "${MODEL}" "${OUTDIR}/whole.3do")
math(EXPR last_geoset "${GEOSETS} - 1")
foreach(geoset RANGE ${last_geoset})
    same_info("${OUTDIR}/whole.3do" --geoset ${geoset} --vertices --faces)
endforeach()
foreach(key IN LISTS KEYS)
    foreach(frame IN LISTS FRAMES)
        same_info("${OUTDIR}/whole.3do" --key "${key}" --frame ${frame} --vertices)
    endforeach()
endforeach()
run(save "${OUTDIR}/whole.3do" "${OUTDIR}/whole-again.3do")
same_text_below_first_line("${OUTDIR}/whole.3do" "${OUTDIR}/whole-again.3do")

run(save --fixed-layout "${MODEL}" "${OUTDIR}/fixed.3do")
run(save --fixed-layout "${OUTDIR}/fixed.3do" "${OUTDIR}/fixed-again.3do")
materials_and_meshes("${MODEL}" original)
materials_and_meshes("${OUTDIR}/fixed.3do" saved)
if(NOT original STREQUAL saved)
    message(FATAL_ERROR "the fixed layout reads back differently:\n${original}\n---\n${saved}")
endif()
same_text_below_first_line("${OUTDIR}/fixed.3do" "${OUTDIR}/fixed-again.3do")
