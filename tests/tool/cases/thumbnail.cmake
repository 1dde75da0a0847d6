# thumbnail: the file managers' command line (IN OUT SIZE) on the demo content, its refusals,
# its limits, and the fuzz corpus's hostile files. Pictures go to thumbnail/ of the fixture
# directory.

set(TH thumbnail)
set(DEMO ${PROJECT_SOURCE_DIR}/samples/demo)
add_test(NAME tool.thumbnail.dir COMMAND ${CMAKE_COMMAND} -E make_directory ${TOOL_FIXTURE_DIR}/${TH})
set_tests_properties(tool.thumbnail.dir PROPERTIES FIXTURES_SETUP thumbnail_dir
                                                   FIXTURES_REQUIRED ${TOOL_FIXTURE})

# Each kind of file it draws, at the size asked (with time to spare: a test machine may be
# busy far beyond what the 2 s a file manager waits allow for): the model on a transparent background (the
# corners are clear), the 64 x 64 texture grown to 128, the palette's 256 swatches, the
# archive's one model.
spindrel_tool_case(thumbnail.model FIXTURES thumbnail_dir STDOUT "^$" STDERR "^$" ARGS thumbnail ${DEMO}/3do/robot.3do ${TH}/robot.png 256 --time-limit 60)
png_probe_case(thumbnail.model ${TH}/robot.png 256x256 0,0=000000 255,255=000000 distinct>=20)
spindrel_tool_case(thumbnail.mat FIXTURES thumbnail_dir ARGS thumbnail ${DEMO}/3do/mat/rbface.mat ${TH}/rbface.png 128 --time-limit 60)
png_probe_case(thumbnail.mat ${TH}/rbface.png 128x128 distinct>=2)
spindrel_tool_case(thumbnail.cmp FIXTURES thumbnail_dir ARGS thumbnail ${DEMO}/misc/cmp/demo.cmp ${TH}/demo-cmp.png 64 --time-limit 60)
png_probe_case(thumbnail.cmp ${TH}/demo-cmp.png 64x64 distinct>=64)
spindrel_tool_case(thumbnail.gob FIXTURES thumbnail_dir ARGS thumbnail ${PROJECT_SOURCE_DIR}/samples/demo.gob ${TH}/demo-gob.png 128 --time-limit 60)
png_probe_case(thumbnail.gob ${TH}/demo-gob.png 128x128 distinct>=20)
spindrel_tool_case(thumbnail.gob.old FIXTURES thumbnail_dir ARGS thumbnail ${PROJECT_SOURCE_DIR}/samples/demo_old.gob ${TH}/demo-old-gob.png 128 --time-limit 60)
# The older layout has no folders: the robot finds its textures at the archive's root.
png_probe_case(thumbnail.gob.old ${TH}/demo-old-gob.png 128x128 0,0=000000 distinct>=20)

# Refusals: exit 1, a message naming the file, and no file at OUT (tool.thumbnail.nothing.left
# looks after them all).
function(thumbnail_refusal case stderr)
    spindrel_tool_case(thumbnail.${case} FIXTURES thumbnail_dir EXIT 1 STDERR "${stderr}" ARGS thumbnail ${ARGN})
    set_property(TEST tool.thumbnail.${case} APPEND PROPERTY FIXTURES_SETUP thumbnail_refusals)
endfunction()
thumbnail_refusal(key "^error: No thumbnail for .*walk.key" ${DEMO}/3do/key/walk.key ${TH}/refused-key.png 128)
thumbnail_refusal(missing "^error: Cannot open .*nothere.3do" ${TH}/nothere.3do ${TH}/refused-missing.png 128)
thumbnail_refusal(directory "^error: .*3do is not a regular file" ${DEMO}/3do ${TH}/refused-dir.png 128)
# Limits it sets on itself: too little time, too little memory (the drawing cannot even
# start its OpenGL driver in 16 MB). Not on Windows: with no fork there, it draws in its own
# process without the limits.
if(NOT WIN32)
    thumbnail_refusal(time.limit "^error: Drawing .*robot.3do took longer than 0.01 s" ${DEMO}/3do/robot.3do ${TH}/refused-time.png 256 --time-limit 0.01)
endif()
# A sanitized build draws without the memory limit (AddressSanitizer's own mappings need more).
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize=address")
    thumbnail_refusal(memory.limit "^error: (Couldn't initialize OpenGL|Drawing .*robot.3do (ran out of memory|stopped by signal))" ${DEMO}/3do/robot.3do ${TH}/refused-memory.png 256 --memory-limit 16 --time-limit 60)
endif()
spindrel_tool_case(thumbnail.size.zero FIXTURES thumbnail_dir EXIT 2 ARGS thumbnail ${DEMO}/3do/robot.3do ${TH}/refused-size.png 0)

add_test(NAME tool.thumbnail.nothing.left
         COMMAND sh -c "! ls ${TOOL_FIXTURE_DIR}/${TH}/refused-* 2>/dev/null")
set_tests_properties(tool.thumbnail.nothing.left PROPERTIES FIXTURES_REQUIRED thumbnail_refusals)

add_test(NAME tool.thumbnail.hostile
         COMMAND ${CMAKE_COMMAND} -DTOOL=${SPINDREL_TOOL} "-DEMULATOR=${SPINDREL_EMULATOR}"
                 -DCORPUS=${PROJECT_SOURCE_DIR}/fuzz/corpus
                 -DWORKDIR=${TOOL_FIXTURE_DIR}/thumbnail-hostile
                 -P ${CMAKE_CURRENT_LIST_DIR}/../thumbnail_hostile.cmake)

# OUT naming IN itself: refused, and the model is still there.
add_test(NAME tool.thumbnail.own.file
         COMMAND sh -c "cp '${DEMO}/3do/robot.3do' own.3do && ! ${SPINDREL_EMULATOR} '$<TARGET_FILE:spindrel-tool>' thumbnail own.3do ./own.3do 2>err.txt && grep -q '^error: ./own.3do is the file to show' err.txt && cmp own.3do '${DEMO}/3do/robot.3do'"
         WORKING_DIRECTORY ${TOOL_FIXTURE_DIR}/${TH})
set_tests_properties(tool.thumbnail.own.file PROPERTIES FIXTURES_REQUIRED thumbnail_dir)
