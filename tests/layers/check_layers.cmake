# Shows that the layers keep apart: run by the test layers.upward_includes as
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -DROOTS=<the layer roots>
#         -DLAYERS=<every layer> -DINCLUDES_<layer>=<its include directories>... -P this
#
# A layer sees another when the other's root (<ROOTS>/<other>) is among its include
# directories, that is when it links it, directly or through a layer it links. Each layer's
# first header compiles against the layer's own include directories; included from any layer
# that does not see it, it is "not found". Fails with the first pair that does otherwise.

cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)

file(MAKE_DIRECTORY ${WORK_DIR})

function(compile_probe name layer header out_result out_output)
    set(probe ${WORK_DIR}/${name}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    set(flags)
    foreach(dir IN LISTS INCLUDES_${layer})
        list(APPEND flags -I${dir})
    endforeach()
    # -fPIC: Qt's headers refuse code that is not position independent.
    execute_process(COMMAND ${CXX} -std=c++20 -fPIC -fsyntax-only ${flags} ${probe}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS LAYERS)
    file(GLOB headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${layer}/*.h)
    list(SORT headers)
    list(GET headers 0 header)

    compile_probe(${layer}_own ${layer} ${header} result output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${header} does not compile in its own layer ${layer}:\n${output}")
    endif()

    foreach(other IN LISTS LAYERS)
        if(other STREQUAL layer OR "${ROOTS}/${layer}" IN_LIST INCLUDES_${other})
            continue()
        endif()
        compile_probe(${other}_includes_${layer} ${other} ${header} result output)
        string(REGEX MATCH "${header}'?:? *(No such file|file not found)" not_found "${output}")
        if(result EQUAL 0 OR NOT not_found)
            message(FATAL_ERROR "Layer ${other} can include ${header} of the layer ${layer}, "
                                "which it does not link:\n${output}")
        endif()
        message(STATUS "${other} cannot include ${header}")
    endforeach()
endforeach()
