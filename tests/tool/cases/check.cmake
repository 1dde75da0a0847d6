# check and fit on the good and broken files of make_check_fixtures (check_fixtures.h),
# written into check/ of the fixture directory (the cases run in TOOL_FIXTURE_DIR). Which
# file gives which code is the unit tests' table (tests/tool/unit); here: the command line,
# the output's shape and the exit codes.

add_test(NAME tool.check.fixtures COMMAND make_check_fixtures ${TOOL_FIXTURE_DIR}/check)
set_tests_properties(tool.check.fixtures PROPERTIES FIXTURES_SETUP check_fixtures
                                                    FIXTURES_REQUIRED ${TOOL_FIXTURE})

# Clean files: only the summary, exit 0; nothing on standard error (no progress on a pipe).
spindrel_tool_case(check.clean FIXTURES check_fixtures STDERR "^$"
                   STDOUT "^checked 6 files: 0 errors, 0 warnings, 0 notes\n$" ARGS check check/good)
spindrel_tool_case(check.clean.one.worker FIXTURES check_fixtures
                   STDOUT "^checked 6 files: 0 errors, 0 warnings, 0 notes\n$" ARGS check --jobs 1 check/good)

# One line per finding, "path: severity code: message", then the summary; an error: exit 1.
spindrel_tool_case(check.error.line FIXTURES check_fixtures EXIT 1 STDERR "^$"
                   STDOUT "^check/broken/3do/loop.3do: error node-parent-loop: node 1 \\(ARM\\), node 2 \\(TIP\\) hang from each other in a loop\nchecked 1 file: 1 error, 0 warnings, 0 notes\n$"
                   ARGS check check/broken/3do/loop.3do)
# Warnings and notes alone: exit 0.
spindrel_tool_case(check.warning.exit.zero FIXTURES check_fixtures
                   STDOUT "^check/broken/3do/unused.3do: warning mesh-unused: mesh 1 \\(DOT\\) is carried by no node, so it is never placed\ncheck/broken/3do/key/fpsfrac.key: note fps-fraction: FPS 12.500 plays at 12 frames per second\nchecked 2 files: 0 errors, 1 warning, 1 note\n$"
                   ARGS check check/broken/3do/unused.3do check/broken/3do/key/fpsfrac.key)
# A folder and an archive: every file, findings in path order, the stored path with "\".
spindrel_tool_case(check.folder FIXTURES check_fixtures EXIT 1
                   STDOUT "check/broken/3do/corners.3do: error face-corners: .*check/broken/misc/cmp/short.cmp: error cmp-size: .*\nchecked 31 files: "
                   ARGS check check/broken)
spindrel_tool_case(check.archive FIXTURES check_fixtures EXIT 1
                   STDOUT "check/broken.gob>3do\\\\vxrange.3do: error corner-vertex-range: .*check/broken.gob>3DO\\\\TWIN.3DO: warning name-case-clash: differs only in letter case from 3do\\\\twin.3do.*check/broken.gob>3do\\\\outside.3do: error entry-outside: .*\nchecked 33 files: "
                   ARGS check check/broken.gob)
spindrel_tool_case(check.stored.file FIXTURES check_fixtures STDOUT "^checked 1 file: 0 errors"
                   ARGS check check/broken.gob>3do/twin.3do)
spindrel_tool_case(check.archive.unreadable FIXTURES check_fixtures EXIT 1
                   STDOUT "^check/notgob.gob: error archive-unreadable: .*check/notgob.gob is not a GOB file\nchecked 0 files: 1 error"
                   ARGS check check/notgob.gob)
spindrel_tool_case(check.missing FIXTURES check_fixtures EXIT 1
                   STDOUT "^check/nothere.3do: error missing: there is no such file or folder\n"
                   ARGS check check/nothere.3do)
spindrel_tool_case(check.kind.unknown FIXTURES check_fixtures
                   STDOUT "^check/readme.txt: warning kind-unknown: " ARGS check check/readme.txt)
# Materials the model names are looked for in --jkgob too.
spindrel_tool_case(check.material.in.jkgob FIXTURES check_fixtures
                   STDOUT "^checked 1 file: 0 errors, 0 warnings" ARGS --jkgob check/broken.gob check check/broken.gob>3do/twin.3do)

# JSON: the counts, then the findings with path, severity, code and message.
spindrel_tool_case(check.json FIXTURES check_fixtures EXIT 1 STDERR "^$"
                   STDOUT "^{\n  \"files\": 1,\n  \"errors\": 1,\n  \"warnings\": 0,\n  \"notes\": 0,\n  \"findings\": \\[\n    {\n      \"path\": \"check/broken/3do/parrng.3do\",\n      \"severity\": \"error\",\n      \"code\": \"node-parent-range\",\n      \"message\": \"node 2 \\(TIP\\) hangs from node 9, but the model has 3 nodes\"\n    }\n  \\]\n}\n$"
                   ARGS check --json check/broken/3do/parrng.3do)
spindrel_tool_case(check.json.clean FIXTURES check_fixtures
                   STDOUT "^{\n  \"files\": 6,\n  \"errors\": 0,\n  \"warnings\": 0,\n  \"notes\": 0,\n  \"findings\": \\[\\]\n}\n$"
                   ARGS check check/good --json)
spindrel_tool_case(check.no.path EXIT 2 ARGS check)

# fit: the model's animation fits fully; the one made for another skeleton names what is
# missing on either side; best fit first.
spindrel_tool_case(fit.full FIXTURES check_fixtures STDERR "^$"
                   STDOUT "^check/good/3do/good.3do: 3 nodes\\; 1 animation tried, 1 fit fully\ncheck/good/3do/key/good.key: full fit: 2 of 2 tracks find a node\\; 10 frames at 15 fps\n  nodes no track drives: TRI\n$"
                   ARGS fit check/good/3do/good.3do check/good/3do/key/good.key)
spindrel_tool_case(fit.other.skeleton FIXTURES check_fixtures
                   STDOUT "check/good/3do/key/good.key: full fit: .*check/good/3do/key/other.key: 0 of 2 tracks find a node\\; 10 frames at 15 fps\n  tracks without a node: WING, TAIL\n  nodes no track drives: TRI, ARM, TIP\n$"
                   ARGS fit check/good/3do/good.3do check/good/3do/key/other.key check/good/3do/key/good.key)
spindrel_tool_case(fit.all.keys FIXTURES check_fixtures
                   STDOUT "^check/good/3do/good.3do: 3 nodes\\; 2 animations tried, 1 fit fully\ncheck/good/3do/key/good.key: full fit: .*check/good/3do/key/other.key: 0 of 2"
                   ARGS fit check/good/3do/good.3do --all-keys)
# Exit 1: notkey.key is no animation.
spindrel_tool_case(fit.all.keys.archives FIXTURES check_fixtures EXIT 1
                   STDOUT "12 animations tried, 4 fit fully\n.*check/broken.gob>3do\\\\key\\\\fps.key: 2 of 2 tracks find a node\\; 10 frames at 0 fps\n  nodes no track drives: TRI\n  FPS is 0: it cannot be played at that rate\n"
                   ARGS --jkgob check/broken.gob fit check/good/3do/good.3do --all-keys)
spindrel_tool_case(fit.json FIXTURES check_fixtures
                   STDOUT "^{\n  \"model\": \"check/good/3do/good.3do\",\n  \"nodes\": 3,\n  \"animations\": \\[\n    {\n      \"path\": \"check/good/3do/key/other.key\",\n      \"read\": true,\n      \"stopped\": false,\n      \"full\": false,\n      \"tracks\": 2,\n      \"matched\": 0,\n      \"tracks_without_node\": \\[\n        \"WING\",\n        \"TAIL\"\n      \\],\n      \"nodes_not_driven\": \\[\n        \"TRI\",\n        \"ARM\",\n        \"TIP\"\n      \\],\n      \"frames\": 10,\n      \"fps\": 15,\n      \"usable\": true,\n      \"problems\": \\[\\]\n    }\n  \\]\n}\n$"
                   ARGS fit --json check/good/3do/good.3do check/good/3do/key/other.key)
spindrel_tool_case(fit.key.missing FIXTURES check_fixtures EXIT 1
                   STDOUT "check/nothere.key: not read\n  cannot be read: " ARGS fit check/good/3do/good.3do check/nothere.key)
spindrel_tool_case(fit.model.missing FIXTURES check_fixtures EXIT 1 STDERR "^error: "
                   ARGS fit check/nothere.3do check/good/3do/key/good.key)
spindrel_tool_case(fit.nothing.to.try FIXTURES check_fixtures EXIT 2 ARGS fit check/good/3do/good.3do)

# The demo content (samples/) is clean, loose and in both archive layouts; the robot plays
# all its animations fully, and an animation made for another skeleton names what misses.
set(CHECK_SAMPLES ${PROJECT_SOURCE_DIR}/samples)
spindrel_tool_case(check.demo STDERR "^$" STDOUT "^checked [0-9]+ files: 0 errors, 0 warnings, 0 notes\n$"
                   ARGS check ${CHECK_SAMPLES}/demo ${CHECK_SAMPLES}/demo.gob ${CHECK_SAMPLES}/demo_old.gob)
spindrel_tool_case(fit.demo STDERR "^$"
                   STDOUT "^[^\n]*robot.3do: 16 nodes\\; 2 animations tried, 2 fit fully\nwalk.key: full fit: 14 of 14 tracks find a node\\; 25 frames at 20 fps\n  nodes no track drives: L_HAND, R_HAND\njump.key: full fit: 14 of 14 tracks find a node\\; 31 frames at 20 fps\n"
                   ARGS fit ${CHECK_SAMPLES}/demo/3do/robot.3do walk.key jump.key)
spindrel_tool_case(fit.demo.archive STDERR "^$"
                   STDOUT "animations tried, [0-9]+ fit fully\n[^\n]*demo.gob>3do\\\\key\\\\walk.key: full fit: 14 of 14 .*demo.gob>3do\\\\key\\\\jump.key: full fit: 14 of 14"
                   ARGS fit "${CHECK_SAMPLES}/demo.gob>3do/robot.3do" --all-keys)
spindrel_tool_case(fit.demo.other.skeleton FIXTURES check_fixtures
                   STDOUT "check/good/3do/key/good.key: 0 of 2 tracks find a node\\; 10 frames at 15 fps\n  tracks without a node: ARM, TIP\n  nodes no track drives: PELVIS, TORSO, HEAD, ANTENNA, L_ARM, L_FOREARM, L_HAND, R_ARM, R_FOREARM, R_HAND, L_THIGH, L_SHIN, L_FOOT, R_THIGH, R_SHIN, R_FOOT\n$"
                   ARGS fit ${CHECK_SAMPLES}/demo/3do/robot.3do walk.key check/good/3do/key/good.key)
# A model named bare is found by the resource lookup; --all-keys looks where it was found.
spindrel_tool_case(fit.demo.bare.all.keys STDERR "^$"
                   STDOUT "^robot.3do: 16 nodes\\; [0-9]+ animations tried, [0-9]+ fit fully\n[^\n]*demo.gob>3do\\\\key\\\\walk.key: full fit: 14 of 14"
                   ARGS --jkgob ${CHECK_SAMPLES}/demo.gob fit robot.3do --all-keys)
# A cut animation leaves tracks without a MESH NAME: they are listed as such, not as blanks.
add_test(NAME tool.fit.unnamed.tracks
         COMMAND sh -c "head -c 2000 '${PROJECT_SOURCE_DIR}/samples/demo/3do/key/walk.key' > cut-walk.key && ${SPINDREL_EMULATOR} '$<TARGET_FILE:spindrel-tool>' fit '${PROJECT_SOURCE_DIR}/samples/demo/3do/robot.3do' cut-walk.key | grep -q 'tracks without a node: (no name), (no name)'"
         WORKING_DIRECTORY ${TOOL_FIXTURE_DIR})
set_tests_properties(tool.fit.unnamed.tracks PROPERTIES FIXTURES_REQUIRED ${TOOL_FIXTURE})
