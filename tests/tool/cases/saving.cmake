# save, add, rm and mv. The archives they change are written by make_saving_fixtures.cpp
# into saving/ of the fixture directory, one archive per changing case; a case that looks
# at the result afterwards requires the changing case as its fixture.

add_executable(make_saving_fixtures ${CMAKE_CURRENT_LIST_DIR}/../make_saving_fixtures.cpp)
target_link_libraries(make_saving_fixtures PRIVATE spindrel_test_support spindrel_warnings)
add_test(NAME tool.saving.fixtures COMMAND make_saving_fixtures ${TOOL_FIXTURE_DIR}/saving)
set_tests_properties(tool.saving.fixtures PROPERTIES FIXTURES_SETUP saving_fixtures
                                                     FIXTURES_REQUIRED ${TOOL_FIXTURE})

# A case that changes an archive, and becomes the fixture `name` of the cases that look at it.
function(saving_change_case name)
    spindrel_tool_case(${name} FIXTURES saving_fixtures ${ARGN})
    set_tests_properties(tool.${name} PROPERTIES FIXTURES_SETUP ${name})
endfunction()

# save: round trips of fixture models and of the demo robot with its animations.
add_test(NAME tool.save.round.trip
         COMMAND ${CMAKE_COMMAND} -DTOOL=${SPINDREL_TOOL} "-DEMULATOR=${SPINDREL_EMULATOR}"
                 -DMODEL=anim/3do/tri.3do
                 -DOUTDIR=${TOOL_FIXTURE_DIR}/saving/tri -P ${CMAKE_CURRENT_LIST_DIR}/../save_round_trip.cmake
         WORKING_DIRECTORY ${TOOL_FIXTURE_DIR})
set_tests_properties(tool.save.round.trip PROPERTIES FIXTURES_REQUIRED "anim_fixtures;saving_fixtures")
add_test(NAME tool.save.round.trip.geosets
         COMMAND ${CMAKE_COMMAND} -DTOOL=${SPINDREL_TOOL} "-DEMULATOR=${SPINDREL_EMULATOR}"
                 -DMODEL=saving/own/arm.3do -DGEOSETS=3
                 -DOUTDIR=${TOOL_FIXTURE_DIR}/saving/arm -P ${CMAKE_CURRENT_LIST_DIR}/../save_round_trip.cmake
         WORKING_DIRECTORY ${TOOL_FIXTURE_DIR})
set_tests_properties(tool.save.round.trip.geosets PROPERTIES FIXTURES_REQUIRED saving_fixtures)
if(EXISTS ${PROJECT_SOURCE_DIR}/samples/demo/3do/robot.3do)
    set(demo ${PROJECT_SOURCE_DIR}/samples/demo/3do)
    add_test(NAME tool.save.demo.round.trip
             COMMAND ${CMAKE_COMMAND} -DTOOL=${SPINDREL_TOOL} "-DEMULATOR=${SPINDREL_EMULATOR}"
                     -DMODEL=${demo}/robot.3do -DGEOSETS=2
                     -DKEYS=${demo}/key/walk.key,${demo}/key/wave.key,${demo}/key/jump.key
                     -DFRAMES=0,7,13,20 -DOUTDIR=${TOOL_FIXTURE_DIR}/saving/robot
                     -P ${CMAKE_CURRENT_LIST_DIR}/../save_round_trip.cmake)
    set_tests_properties(tool.save.demo.round.trip PROPERTIES FIXTURES_REQUIRED saving_fixtures)
endif()
saving_change_case(save.report STDOUT "^saving/tri.3do: 2 materials, 2 meshes, 2 nodes, 1 geoset\n$" FIXTURES anim_fixtures ARGS save anim/3do/tri.3do saving/tri.3do)
spindrel_tool_case(save.read.back FIXTURES save.report STDOUT "\"name\": \"TRI\",\n +\"vertices\": 3,\n +\"faces\": 1," ARGS info saving/tri.3do)
saving_change_case(save.fixed.report STDOUT "^saving/tri-fixed.3do: 2 materials, 2 meshes\n$" FIXTURES anim_fixtures ARGS save anim/3do/tri.3do saving/tri-fixed.3do --fixed-layout)
spindrel_tool_case(save.fixed.read.back FIXTURES save.fixed.report STDOUT "\"name\": \"\\$\\$DUMMY\"" ARGS info saving/tri-fixed.3do)
spindrel_tool_case(save.missing.model EXIT 1 STDERR "^error: File not found: saving/nope.3do\n$" FIXTURES saving_fixtures ARGS save saving/nope.3do saving/out.3do)
spindrel_tool_case(save.no.directory EXIT 1 STDERR "^error: Cannot create file: saving/no/such/out.3do \\(No such file or directory\\)\n$" FIXTURES anim_fixtures saving_fixtures ARGS save anim/3do/tri.3do saving/no/such/out.3do)
spindrel_tool_case(save.no.out EXIT 2 ARGS save anim/3do/tri.3do)
# save never writes over the model it reads, by any name (another spelling, a link, the
# archive holding it, a bare name found in an archive) unless given --force.
# Not the link on Windows: the tool follows no symbolic links there (they need a privilege
# to make, and the Wine prefix's link is the host's), so it writes a file in the link's place.
set(own_rows "file|saving/own/arm.3do|saving/own/arm.3do"
             "spelling|saving/own/arm.3do|saving/own/../own/ARM.3DO"
             "archive|saving/own/models.gob>3do/arm.3do|saving/own/models.gob"
             "bare|arm.3do|saving/own/models.gob")
if(NOT WIN32)
    list(APPEND own_rows "link|saving/own/arm.3do|saving/own/link.3do")
endif()
foreach(row IN LISTS own_rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 model)
    list(GET row 2 out)
    saving_change_case(save.own.${name} EXIT 1 STDERR "^error: ${out} is the (model's own file|archive holding the model \\(.*\\)). give --force to write over it\n$"
                       ARGS save ${model} ${out} --jkgob saving/own/models.gob)
endforeach()
foreach(path IN ITEMS "saving/own/arm.3do" "saving/own/models.gob>3do/arm.3do")
    string(MAKE_C_IDENTIFIER "${path}" name)
    spindrel_tool_case(save.own.unchanged.${name} FIXTURES save.own.file save.own.spelling save.own.link save.own.archive save.own.bare
                       STDOUT "^# The arm: three geosets" ARGS cat ${path})
endforeach()
saving_change_case(save.own.force STDOUT "^saving/own/force.3do: 2 materials, 2 meshes, 2 nodes, 3 geosets\n$" ARGS save saving/own/force.3do saving/own/force.3do --force)
spindrel_tool_case(save.own.force.result FIXTURES save.own.force STDOUT "\"name\": \"ELBOW\",\n +\"mesh\": 1,\n +\"parent\": 0," ARGS info saving/own/force.3do)

# add: GOB 2.0 under a directory, replacing in place and appending.
saving_change_case(add.gob2.dir STDOUT "^replaced 3do\\\\mat\\\\red.mat\nadded 3do\\\\mat\\\\x.txt\n$" STDERR "^$" ARGS add saving/add2.gob saving/new/red.mat saving/new/x.txt --dir 3do/mat)
spindrel_tool_case(add.gob2.dir.result FIXTURES add.gob2.dir STDOUT " 4 +[0-9]+  3do\\\\cube.3do\n +[0-9]+ +[0-9]+  3do\\\\mat\\\\red.mat\n +7 +[0-9]+  readme.txt\n +1 +[0-9]+  3do\\\\mat\\\\x.txt\n4 files" ARGS ls saving/add2.gob --all)
spindrel_tool_case(add.gob2.dir.content FIXTURES add.gob2.dir STDOUT "^MAT new red$" ARGS cat "saving/add2.gob>3do/mat/red.mat")
saving_change_case(add.json STDOUT "^{\n  \"archive\": \"saving/json.gob\",\n  \"created\": false,\n  \"added\": \\[\n    \"x.txt\"\n  \\],\n  \"replaced\": \\[\n    \"readme.txt\"\n  \\]\n}\n$" ARGS add saving/json.gob saving/new/x.txt saving/json.gob>readme.txt --json)
# The older layout: 8.3 names, no directories.
saving_change_case(add.older STDOUT "^added longfile.tex\nreplaced red.mat\n$" ARGS add saving/addold.gob saving/new/longfilename.text saving/new/red.mat)
spindrel_tool_case(add.older.result FIXTURES add.older STDOUT "12  a.txt\n +11  red.mat\n +4  longfile.tex\n0 directories, 3 files" ARGS ls saving/addold.gob)
spindrel_tool_case(add.older.dir EXIT 1 STDERR "^error: saving/failold.gob has the older GOB layout, which holds no directories\n$" FIXTURES saving_fixtures ARGS add saving/failold.gob saving/new/x.txt --dir 3do)
# A missing archive is created: GOB 2.0, or the older layout on request.
# Two files under one stored name: the later is kept, and the earlier is named as not added.
saving_change_case(add.same.name STDOUT "^created saving/same-name.gob\nadded red.mat\n$" STDERR "^Warning: saving/new/red.mat was not added: a later file takes the same stored name\n$" ARGS add saving/same-name.gob saving/new/red.mat old.gob>red.mat)
saving_change_case(add.creates STDOUT "^created saving/created.gob\nadded 3do\\\\x.txt\n$" ARGS add saving/created.gob saving/new/x.txt --dir 3do)
spindrel_tool_case(add.creates.result FIXTURES add.creates STDOUT "^saving/created.gob>3do\\\\\n +1  x.txt\n0 directories, 1 file\n$" ARGS ls saving/created.gob 3do)
saving_change_case(add.creates.older STDOUT "^created saving/created-old.gob\nadded x.txt\n$" ARGS add saving/created-old.gob saving/new/x.txt --old-layout)
spindrel_tool_case(add.creates.older.result FIXTURES add.creates.older STDOUT "^x$" ARGS cat "saving/created-old.gob>x.txt")
# Failures change nothing: a missing file, a name too long, an archive that is none.
saving_change_case(add.missing.file EXIT 1 STDERR "^error: File not found: saving/new/nope.txt\n$" ARGS add saving/fail2.gob saving/new/x.txt saving/new/nope.txt)
spindrel_tool_case(add.missing.file.result FIXTURES add.missing.file STDOUT "3 files\n$" ARGS ls saving/fail2.gob --all)
saving_change_case(add.missing.creates.nothing EXIT 1 STDERR "^error: File not found: saving/new/nope.txt\n$" ARGS add saving/never.gob saving/new/nope.txt)
spindrel_tool_case(add.missing.creates.nothing.result FIXTURES add.missing.creates.nothing EXIT 1 STDERR "^error: saving/never.gob not found\n$" ARGS ls saving/never.gob)
spindrel_tool_case(add.name.too.long EXIT 1 STDERR "^error: Name too long for a GOB 2.0 archive \\(more than 128 characters\\): d+\\\\x.txt\n$" FIXTURES saving_fixtures ARGS add saving/fail2.gob saving/new/x.txt --dir dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd)
spindrel_tool_case(add.not.a.container EXIT 1 STDERR "^error: plain.txt is not a container\n$" ARGS add plain.txt saving/new/x.txt)
spindrel_tool_case(add.no.files EXIT 2 ARGS add saving/fail2.gob)
# A folder where the archive should be is named as one, by each command that changes archives.
foreach(args IN ITEMS "add|saving/new/x.txt" "rm|x.txt" "mv|x.txt|y.txt")
    string(REPLACE "|" ";" args "${args}")
    list(GET args 0 command)
    list(REMOVE_AT args 0)
    spindrel_tool_case(${command}.folder EXIT 1 STDERR "^error: saving/new is a folder, not an archive\n$" FIXTURES saving_fixtures ARGS ${command} saving/new ${args})
endforeach()

# rm and mv in both layouts; a name not stored changes nothing.
saving_change_case(rm.gob2 STDOUT "^removed 3do\\\\cube.3do\nremoved readme.txt\n$" ARGS rm saving/rm2.gob 3do/cube.3do README.TXT)
spindrel_tool_case(rm.gob2.result FIXTURES rm.gob2 STDOUT " 7 +[0-9]+  3do\\\\mat\\\\red.mat\n1 file\n$" ARGS ls saving/rm2.gob --all)
saving_change_case(rm.case.variants STDOUT "^removed a.txt\nremoved A.TXT\n$" ARGS rm saving/rmcase.gob a.txt)
saving_change_case(rm.older STDOUT "^removed a.txt\n$" ARGS rm saving/rmold.gob a.txt)
spindrel_tool_case(rm.older.result FIXTURES rm.older STDOUT "^MAT$" ARGS cat "saving/rmold.gob>red.mat")
spindrel_tool_case(rm.not.stored EXIT 1 STDERR "^error: File not found: nope\n$" FIXTURES saving_fixtures ARGS rm saving/fail2.gob readme.txt nope)
saving_change_case(mv.gob2 STDOUT "^renamed readme.txt to docs\\\\readme.txt\n$" ARGS mv saving/mv2.gob readme.txt docs/readme.txt)
spindrel_tool_case(mv.gob2.result FIXTURES mv.gob2 STDOUT "^read me$" ARGS cat "saving/mv2.gob>docs/readme.txt")
saving_change_case(mv.older STDOUT "^renamed a.txt to longfile.tex\n$" ARGS mv saving/mvold.gob a.txt longfilename.text)
spindrel_tool_case(mv.older.result FIXTURES mv.older STDOUT "^older layout$" ARGS cat "saving/mvold.gob>longfile.tex")
spindrel_tool_case(mv.exists EXIT 1 STDERR "^error: File exists: readme.txt\n$" FIXTURES saving_fixtures ARGS mv saving/fail2.gob 3do/cube.3do readme.txt)
spindrel_tool_case(mv.not.stored EXIT 1 STDERR "^error: File not found: nope\n$" FIXTURES saving_fixtures ARGS mv saving/fail2.gob nope x)
spindrel_tool_case(mv.help STDOUT "Usage: .*mv.*ARCHIVE.*OLD.*NEW" ARGS mv --help)

# Killed at many moments of a rebuild, add leaves the old archive or the new one whole. Not
# on Windows: the harness starts and kills the tool with fork, exec and SIGKILL.
if(NOT WIN32)
    add_executable(kill_rebuild ${CMAKE_CURRENT_LIST_DIR}/../kill_rebuild.cpp)
    target_link_libraries(kill_rebuild PRIVATE spindrel_test_support spindrel_warnings)
    add_test(NAME tool.add.killed COMMAND kill_rebuild ${SPINDREL_TOOL} ${TOOL_FIXTURE_DIR}/saving/killed)
    # Its folder lies inside saving/, which the saving fixtures' writer empties first: it runs
    # after that writer, never beside it.
    set_tests_properties(tool.add.killed PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED saving_fixtures)
endif()
