# The libraries of the Windows cross build. Debian ships MinGW builds of none of them, so:
# the header-only ones (CLI11, nlohmann-json, stb) are used from the host's headers, through
# a folder that shows only them (the host's /usr/include must never be on a Windows include
# path: its C library headers would shadow MinGW's); tinygltf is compiled here from its
# header, with stb's image reader and writer in the same object; GoogleTest is compiled from
# Debian's sources. Defines the same imported names as the host's packages, so the rest of
# the build links them the same way.

set(host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(entry CLI nlohmann tiny_gltf.h stb)
    if(NOT EXISTS /usr/include/${entry})
        message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps --windows")
    endif()
    file(CREATE_LINK /usr/include/${entry} ${host_headers}/${entry} SYMBOLIC)
endforeach()
if(NOT EXISTS /usr/include/stb/stb_image_write.h)
    message(FATAL_ERROR "stb is missing: run scripts/install-deps --windows")
endif()

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})

# stb's headers are all that /usr/include/stb holds.
add_library(spindrel_stb INTERFACE)
target_include_directories(spindrel_stb SYSTEM INTERFACE /usr/include/stb)

add_library(spindrel_tinygltf STATIC ${CMAKE_CURRENT_LIST_DIR}/tinygltf_implementation.cpp)
target_include_directories(spindrel_tinygltf SYSTEM PUBLIC ${host_headers})
target_link_libraries(spindrel_tinygltf PUBLIC spindrel_stb)
add_library(TinyGLTF::TinyGLTF ALIAS spindrel_tinygltf)

if(SPINDREL_BUILD_TESTS)
    if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest's sources are missing: run scripts/install-deps --windows")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # GoogleTest's own build names them so from 1.11 on.
    foreach(library gtest gtest_main gmock gmock_main)
        if(NOT TARGET GTest::${library})
            add_library(GTest::${library} ALIAS ${library})
        endif()
    endforeach()
endif()

# The test programs list their cases when CTest starts rather than after each link, so the
# build itself never runs Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
