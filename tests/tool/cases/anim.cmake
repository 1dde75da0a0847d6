# info and key on the models and animations of make_anim_fixtures.cpp, written into
# anim/ of the fixture directory (the cases run in TOOL_FIXTURE_DIR).

add_executable(make_anim_fixtures ${CMAKE_CURRENT_LIST_DIR}/../make_anim_fixtures.cpp)
target_link_libraries(make_anim_fixtures PRIVATE spindrel_test_support spindrel_warnings)
add_test(NAME tool.anim.fixtures COMMAND make_anim_fixtures ${TOOL_FIXTURE_DIR}/anim)
set_tests_properties(tool.anim.fixtures PROPERTIES FIXTURES_SETUP anim_fixtures
                                                   FIXTURES_REQUIRED ${TOOL_FIXTURE})

# info: the model as read and placed, in the documented order.
spindrel_tool_case(info.model FIXTURES anim_fixtures STDERR "^$" STDOUT "^{\n  \"materials\": \\[\n +\"RED.MAT\",\n +\"BLUE.MAT\"\n +\\],\n  \"meshes\": \\[\n +{\n +\"name\": \"TRI\",\n +\"vertices\": 3,\n +\"faces\": 1,\n +\"radius\": 1\\.0\n +},\n +{\n +\"name\": \"DOT\",\n +\"vertices\": 1,\n +\"faces\": 0,\n +\"radius\": 2\\.0\n +}\n +\\],\n  \"nodes\": " ARGS info anim/3do/tri.3do)
spindrel_tool_case(info.nodes FIXTURES anim_fixtures STDOUT "\"name\": \"ARM\",\n +\"mesh\": 1,\n +\"parent\": 0,\n +\"position\": \\[\n +1\\.0,\n +0\\.0,\n +0\\.0\n +\\],\n +\"orientation\": \\[\n +0\\.0,\n +0\\.0,\n +0\\.0\n +\\],\n +\"pivot\": \\[" ARGS info anim/3do/tri.3do)
spindrel_tool_case(info.bbox.radius FIXTURES anim_fixtures STDOUT "\"bbox\": \\[\n +0\\.0,\n +3\\.0,\n +0\\.0,\n +1\\.0,\n +1\\.0,\n +1\\.0\n +\\],\n  \"radius\": 2\\.0\n}\n$" ARGS info anim/3do/tri.3do)
spindrel_tool_case(info.vertices FIXTURES anim_fixtures STDOUT "\"placed\": \\[\n +\\[\n +\\[\n +0\\.0,\n +0\\.0,\n +1\\.0\n +\\],.*\\[\n +3\\.0,\n +0\\.0,\n +1\\.0\n +\\]\n +\\]\n +\\]\n}" ARGS info anim/3do/tri.3do --vertices)
spindrel_tool_case(info.faces FIXTURES anim_fixtures STDOUT "\"faces\": \\[\n +\\[\n +{\n +\"material\": 1,\n +\"type\": 26,\n +\"geo\": 4,\n +\"light\": 4,\n +\"tex\": 2,\n +\"extralight\": 0\\.5,\n +\"corners\": \\[\n +\\[\n +0,\n +0\\.5,\n +1\\.5\n +\\],.*\\[\n +2,\n +4\\.25,\n +5\\.0\n +\\]" ARGS info anim/3do/tri.3do --faces)
spindrel_tool_case(info.geoset.beyond.last FIXTURES anim_fixtures EXIT 1 STDOUT "^$" STDERR "^error: anim/3do/tri.3do: --geoset 4 is out of range: the model has 1 geoset \\(0 to 0\\)\n$" ARGS info anim/3do/tri.3do --geoset 4)

# info --key: posed at the frame (0 by default); a bare animation name is found beside the
# model, whose directory 3do/ makes anim/ the project directory.
spindrel_tool_case(info.key.frame FIXTURES anim_fixtures STDOUT "\"name\": \"ARM\",.*\"orientation\": \\[\n +0\\.0,\n +92\\.0,\n +0\\.0\n +\\]" ARGS info anim/3do/tri.3do --key anim/3do/key/spin.key --frame 2)
spindrel_tool_case(info.key.bare.beside.model FIXTURES anim_fixtures STDOUT "\"orientation\": \\[\n +0\\.0,\n +90\\.0,\n +0\\.0\n +\\]" ARGS info anim/3do/tri.3do --key spin.key)

# Archives: a container path, and bare names through --jkgob.
spindrel_tool_case(info.container FIXTURES anim_fixtures STDOUT "\"GOLD.MAT\"" ARGS info "anim/res.gob>3do\\ship.3do")
spindrel_tool_case(info.bare.in.archive FIXTURES anim_fixtures STDOUT "\"GOLD.MAT\".*\"orientation\": \\[\n +0\\.0,\n +95\\.0," ARGS --jkgob anim/res.gob info ship.3do --key fly.key --frame 5)

# Broken models: warnings and what was read; never a failure.
spindrel_tool_case(info.bad.vertex FIXTURES anim_fixtures STDERR "^Warning: Vertex Index is out of bounds: 9\n$" STDOUT "\"faces\": 1,.*\"nodes\": \\[\\]" ARGS info anim/bad-vertex.3do)
spindrel_tool_case(info.huge.count FIXTURES anim_fixtures STDERR "^Warning: VERTICES 2000000000 is more than the rest of the file can hold\n$" STDOUT "\"name\": \"TRI\",\n +\"vertices\": 0," ARGS info anim/huge-count.3do)
spindrel_tool_case(info.bad.node FIXTURES anim_fixtures STDERR "^Warning: 3DO Mesh Index is out of bounds: 7\n$" STDOUT "\"name\": \"ARM\",\n +\"mesh\": 7," ARGS info anim/bad-node.3do)
spindrel_tool_case(info.bad.node.posed FIXTURES anim_fixtures STDERR "^Warning: 3DO Mesh Index is out of bounds: 7\nWarning: 3DO Mesh Index is out of bounds: 7\n$" STDOUT "\"mesh\": 7," ARGS info anim/bad-node.3do --key anim/3do/key/spin.key)
spindrel_tool_case(info.garbage FIXTURES anim_fixtures EXIT 1 STDOUT "^$" STDERR "error: anim/garbage.3do: not a 3DO model \\(no 3DO sections\\)\n$" ARGS info anim/garbage.3do)

# Failures: exit 1 with the message; 2 for a wrong command line.
spindrel_tool_case(info.missing FIXTURES anim_fixtures EXIT 1 STDERR "^error: .*anim/nothere.3do" ARGS info anim/nothere.3do)
# The places tried are disk paths in the system's own separator ("." in the expressions).
spindrel_tool_case(info.missing.bare FIXTURES anim_fixtures EXIT 1 STDERR "^Warning: Can't find file anywhere: nothere.3do\n  tried nothere.3do\n  tried 3do.nothere.3do\nerror: Can't find file anywhere: nothere.3do\n$" ARGS info nothere.3do)
spindrel_tool_case(info.missing.key FIXTURES anim_fixtures EXIT 1 STDOUT "^$" STDERR "^error: .*nothere.key" ARGS info anim/3do/tri.3do --key anim/nothere.key)
spindrel_tool_case(info.frame.needs.key FIXTURES anim_fixtures EXIT 2 ARGS info anim/3do/tri.3do --frame 3)
spindrel_tool_case(info.no.model FIXTURES anim_fixtures EXIT 2 ARGS info)

# key: the header and every track's entries.
spindrel_tool_case(key.plain FIXTURES anim_fixtures STDERR "^$" STDOUT "^{\n  \"name\": \"spin.key\",\n  \"frames\": 10,\n  \"fps\": 15,\n  \"flags\": 20,\n  \"nodes\": \\[\n +{\n +\"mesh\": \"ARM\",\n +\"entries\": \\[\n +{\n +\"frame\": 0,\n +\"flags\": 2,\n +\"position\": \\[\n +0\\.0,\n +0\\.0,\n +0\\.0\n +\\],\n +\"orientation\": \\[\n +0\\.0,\n +90\\.0,\n +0\\.0\n +\\],\n +\"dposition\": \\[\n +0\\.0,\n +0\\.0,\n +0\\.0\n +\\],\n +\"dorientation\": \\[\n +0\\.0,\n +1\\.0,\n +0\\.0\n +\\]\n +}\n +\\]\n +}\n +\\]\n}\n$" ARGS key anim/3do/key/spin.key)
spindrel_tool_case(key.container FIXTURES anim_fixtures STDOUT "\"name\": \"fly.key\",\n  \"frames\": 40," ARGS key "anim/res.gob>3do\\key\\fly.key")
spindrel_tool_case(key.slashes.inside FIXTURES anim_fixtures STDOUT "\"name\": \"fly.key\",\n  \"frames\": 40," ARGS key "anim/res.gob>3do/key/fly.key")
spindrel_tool_case(info.slashes.inside FIXTURES anim_fixtures STDOUT "\"GOLD.MAT\"" ARGS info "anim/res.gob>3do/ship.3do")
spindrel_tool_case(key.bare.in.archive FIXTURES anim_fixtures STDOUT "\"name\": \"fly.key\",\n  \"frames\": 40," ARGS --jkgob anim/res.gob key fly.key)
spindrel_tool_case(key.huge.count FIXTURES anim_fixtures STDERR "^Warning: ENTRIES 99999999 is more than the rest of the file can hold\n$" STDOUT "\"mesh\": \"ARM\",\n +\"entries\": \\[\\]" ARGS key anim/huge-count.key)
spindrel_tool_case(key.cut FIXTURES anim_fixtures STDERR "^$" STDOUT "\"mesh\": \"ARM\",\n +\"entries\": .\n +{\n +\"frame\": 0,\n +\"flags\": 0," ARGS key anim/cut.key)
spindrel_tool_case(key.missing.bare FIXTURES anim_fixtures EXIT 1 STDERR "^Warning: Can't find file anywhere: nope.key\n  tried nope.key\n  tried 3do.key.nope.key\nerror: Can't find file anywhere: nope.key\n$" ARGS key nope.key)
spindrel_tool_case(key.no.path FIXTURES anim_fixtures EXIT 2 ARGS key)
