# The layers of the source tree, each a folder of src/ and a library target of its own (the
# graph is drawn in CONTRIBUTING.md).
#
# A layer's code may include its own headers and those of the layers it depends on, always
# as "folder/file.h", and nothing else: each layer target gets an include root of its own in
# the build tree that shows only its own folder (a link to src/<folder>), and a target sees
# the roots of the layers it links. An include of a higher layer's header is then "file not
# found" at compile time.
#
#   spindrel_layer(<folder> [DEPENDS <lower folders>...] [STRICT])
#
# builds src/<folder>/*.cpp into the library spindrel_<folder>, linking spindrel_<dep> for
# each lower folder named. A layer sees its own folder and every layer it links, directly or
# through another; naming them all keeps the allowed includes visible in one line. STRICT
# adds spindrel_strict_warnings (the stricter conversion warnings) to the layer's own code.
# The layers are recorded in the global property SPINDREL_LAYERS, and each one's target in
# SPINDREL_LAYER_TARGET_<folder>; the test layers.upward_includes walks them.
#
#   spindrel_top_layer(<folder> <target>)
#
# does the same for the library of a program on top (the viewer's, the tool's), whose target
# is built by its own folder's CMakeLists.txt.

# Where the per-layer include roots live.
set(SPINDREL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer_roots)

# Makes <roots>/<name>/<name> show src/<name>; returns <roots>/<name> in <out_var>.
function(spindrel_layer_root name out_var)
    set(root ${SPINDREL_LAYER_ROOTS}/${name})
    set(link ${root}/${name})
    set(target_dir ${PROJECT_SOURCE_DIR}/src/${name})
    if(NOT IS_SYMLINK ${link})
        file(MAKE_DIRECTORY ${root})
        # Where directory links cannot be made (Windows without the right to), the layer
        # falls back to the whole src/ tree: it builds, but only builds elsewhere keep the
        # layers apart.
        file(CREATE_LINK ${target_dir} ${link} RESULT link_result SYMBOLIC)
        if(NOT link_result EQUAL 0)
            message(WARNING "No directory link for layer ${name} (${link_result}); "
                            "upward includes are not caught in this build")
            set(root ${PROJECT_SOURCE_DIR}/src)
        endif()
    endif()
    set(${out_var} ${root} PARENT_SCOPE)
endfunction()

function(spindrel_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "STRICT" "" "DEPENDS")
    file(GLOB layer_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
    add_library(spindrel_${name} STATIC ${layer_sources})
    spindrel_layer_root(${name} root)
    target_include_directories(spindrel_${name} PUBLIC ${root})
    foreach(dep IN LISTS LAYER_DEPENDS)
        if(NOT TARGET spindrel_${dep})
            message(FATAL_ERROR "Layer ${name} depends on ${dep}, which is not defined before it")
        endif()
        target_link_libraries(spindrel_${name} PUBLIC spindrel_${dep})
    endforeach()
    target_link_libraries(spindrel_${name} PRIVATE spindrel_warnings)
    if(LAYER_STRICT)
        target_link_libraries(spindrel_${name} PRIVATE spindrel_strict_warnings)
    endif()
    set_property(GLOBAL APPEND PROPERTY SPINDREL_LAYERS ${name})
    set_property(GLOBAL PROPERTY SPINDREL_LAYER_TARGET_${name} spindrel_${name})
endfunction()

function(spindrel_top_layer name target)
    spindrel_layer_root(${name} root)
    target_include_directories(${target} PUBLIC ${root})
    set_property(GLOBAL APPEND PROPERTY SPINDREL_LAYERS ${name})
    set_property(GLOBAL PROPERTY SPINDREL_LAYER_TARGET_${name} ${target})
endfunction()
