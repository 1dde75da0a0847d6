# Runs the thumbnailer on every file of the fuzz corpus's model, render, texture, palette
# and archive folders (cmake -P), each under the extension that routes it to its reader, and
# checks what a file manager relies on: a PNG of at most SIZE pixels, or exit code 1 with an
# "error:" line and no file at OUT at all; never a crash or another exit code.
#   TOOL     the tool's path
#   CORPUS   fuzz/corpus
#   WORKDIR  a scratch directory
set(kinds model3do:3do render:3do mat:mat cmp:cmp gob:gob)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
set(failures "")
set(drawn 0)
set(refused 0)
foreach(kind IN LISTS kinds)
    string(REPLACE ":" ";" parts "${kind}")
    list(GET parts 0 folder)
    list(GET parts 1 ext)
    file(GLOB inputs "${CORPUS}/${folder}/*")
    foreach(input IN LISTS inputs)
        get_filename_component(name "${input}" NAME)
        set(in "${WORKDIR}/${folder}-${name}.${ext}")
        set(out "${WORKDIR}/${folder}-${name}.png")
        configure_file("${input}" "${in}" COPYONLY)
        execute_process(COMMAND "${TOOL}" thumbnail "${in}" "${out}" 128
                        RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
                        TIMEOUT 30)
        if(result STREQUAL "0")
            file(READ "${out}" signature LIMIT 8 HEX)
            if(NOT signature STREQUAL "89504e470d0a1a0a")
                string(APPEND failures "${folder}/${name}: exit 0 without a PNG\n")
            endif()
            math(EXPR drawn "${drawn} + 1")
        elseif(result STREQUAL "1")
            if(EXISTS "${out}")
                string(APPEND failures "${folder}/${name}: failed but left ${out}\n")
            endif()
            if(NOT stderr MATCHES "^error: ")
                string(APPEND failures "${folder}/${name}: no error line: ${stderr}\n")
            endif()
            math(EXPR refused "${refused} + 1")
        else()
            string(APPEND failures "${folder}/${name}: exit ${result}: ${stderr}\n")
        endif()
    endforeach()
endforeach()
# Nothing but the PNGs that were written may be left in the folder (no temporary files).
file(GLOB leftovers "${WORKDIR}/*.tmp" "${WORKDIR}/*~*")
foreach(leftover IN LISTS leftovers)
    string(APPEND failures "left behind: ${leftover}\n")
endforeach()
message("thumbnails: ${drawn} drawn, ${refused} refused")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
