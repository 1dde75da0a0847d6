# ls and cat on the archives and files of make_fixtures.cpp (run in TOOL_FIXTURE_DIR).

# ls: a directory of an archive, subdirectories first, then files in the archive's order.
spindrel_tool_case(ls.gob2.root STDOUT "<dir>  3do\\\\\n +22  readme.txt\n1 directory, 1 file" ARGS ls gob2.gob)
spindrel_tool_case(ls.gob2.subdir STDOUT "<dir>  mat\\\\\n +<dir>  key\\\\\n +25  cube.3do\n2 directories, 1 file" ARGS ls gob2.gob 3do)
spindrel_tool_case(ls.gob2.subdir.any.case STDOUT " 7  red.mat\n" ARGS ls gob2.gob 3DO/MAT)
spindrel_tool_case(ls.gob2.json STDOUT "\"dirs\": \\[\\],\n.*\"name\": \"walk.key\",\n +\"size\": 7,\n +\"offset\": [0-9]+\n" ARGS ls gob2.gob 3do\\key --json)
spindrel_tool_case(ls.gob2.json.dirs STDOUT "\"dirs\": \\[\n +\"mat\",\n +\"key\"\n +\\]" ARGS ls --json gob2.gob 3do)
spindrel_tool_case(ls.all STDOUT "3do\\\\cube.3do\n.*3do\\\\mat\\\\red.mat\n.*3do\\\\key\\\\walk.key\n.*readme.txt\n4 files" ARGS ls gob2.gob --all)
spindrel_tool_case(ls.all.json STDOUT "\"name\": \"3do\\\\\\\\mat\\\\\\\\red.mat\"" ARGS ls gob2.gob --all --json)
spindrel_tool_case(ls.older.layout STDOUT "13  a.txt\n +3  red.mat\n0 directories, 2 files" ARGS ls old.gob)
spindrel_tool_case(ls.goo STDOUT "<dir>  mat\\\\" ARGS ls exp.goo)
spindrel_tool_case(ls.archive.any.case STDOUT "readme.txt" ARGS ls GOB2.GOB)
spindrel_tool_case(ls.help STDOUT "Usage: .*ls.*ARCHIVE.*--json.*--all" ARGS ls --help)

# ls failures: 1 with a message, 2 for a wrong command line.
spindrel_tool_case(ls.no.such.dir EXIT 1 STDERR "^error: nope is not a directory of gob2.gob\n$" ARGS ls gob2.gob nope)
spindrel_tool_case(ls.missing.archive EXIT 1 STDERR "^error: missing.gob not found\n$" ARGS ls missing.gob)
spindrel_tool_case(ls.not.a.gob EXIT 1 STDERR "^error: notgob.gob is not a GOB file\n$" ARGS ls notgob.gob)
spindrel_tool_case(ls.empty.file EXIT 1 STDERR "^error: empty.gob is not a GOB file\n$" ARGS ls empty.gob)
spindrel_tool_case(ls.not.a.container EXIT 1 STDERR "^error: plain.txt is not a container\n$" ARGS ls plain.txt)
spindrel_tool_case(ls.no.archive EXIT 2 ARGS ls)
spindrel_tool_case(ls.all.with.dir EXIT 2 ARGS ls gob2.gob 3do --all)
spindrel_tool_case(ls.unknown.option EXIT 2 ARGS ls gob2.gob --bogus)

# Damaged archives: what can be read is listed, with a warning; nothing crashes or hangs.
spindrel_tool_case(ls.count.huge STDOUT "1 directory, 1 file" STDERR "Warning: Damaged archive count-huge.gob: 4 of 2147483647" ARGS ls count-huge.gob)
spindrel_tool_case(ls.count.negative STDOUT "0 files" STDERR "Warning: Damaged archive" ARGS ls count-negative.gob --all)
spindrel_tool_case(ls.diroffset.past.end STDOUT "0 files" STDERR "directory lies outside the file" ARGS ls diroffset-past-end.gob --all)
spindrel_tool_case(ls.cut STDOUT "2 files" STDERR "2 of 4" ARGS ls cut.gob --all)
# The bytes that are there, and a warning that they are not the whole stored file.
spindrel_tool_case(cat.entry.past.end STDOUT "^Spindrel test archive\n$" STDERR "^Warning: Damaged archive: entry-outside.gob>readme.txt is stored as 2147483647 bytes, but the archive holds 22 of them\n$" ARGS cat "entry-outside.gob>readme.txt")
spindrel_tool_case(cat.entry.negative.offset STDOUT "^$" STDERR "^Warning: Damaged archive: .*cube.3do is stored as [0-9]+ bytes, but the archive holds 0 of them\n$" ARGS cat "entry-outside.gob>3do\\cube.3do")

# cat: disk paths and container paths.
spindrel_tool_case(cat.stored STDOUT "^# a cube\nSECTION: HEADER\n$" ARGS cat "gob2.gob>3do\\cube.3do")
spindrel_tool_case(cat.stored.any.case STDOUT "^MAT red$" ARGS cat "GOB2.gob>3DO\\MAT\\RED.MAT")
spindrel_tool_case(cat.slashes.inside STDOUT "^MAT red$" ARGS cat "gob2.gob>3do/mat/red.mat")
spindrel_tool_case(cat.older.layout STDOUT "^older layout\n$" ARGS cat "old.gob>A.TXT")
spindrel_tool_case(cat.disk STDOUT "^plain text on disk\n$" ARGS cat plain.txt)
spindrel_tool_case(cat.disk.windows.path STDOUT "^plain text on disk\n$" ARGS cat ".\\PLAIN.TXT")
# Byte for byte, line ends included (Windows must not turn "\n" into "\r\n").
add_test(NAME tool.cat.bytes
         COMMAND ${CMAKE_COMMAND} -DTOOL=${SPINDREL_TOOL} "-DEMULATOR=${SPINDREL_EMULATOR}"
                 -DWORKDIR=${TOOL_FIXTURE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/../cat_bytes.cmake)
set_tests_properties(tool.cat.bytes PROPERTIES FIXTURES_REQUIRED ${TOOL_FIXTURE})
spindrel_tool_case(cat.help STDOUT "Usage: .*cat.*PATH" ARGS cat --help)
spindrel_tool_case(cat.not.stored EXIT 1 STDERR "^error: File not found: 3do\\\\nope.3do in gob2.gob\n$" ARGS cat "gob2.gob>3do\\nope.3do")
spindrel_tool_case(cat.missing.disk EXIT 1 STDERR "^error: File not found: nothing.txt\n$" ARGS cat nothing.txt)
spindrel_tool_case(cat.missing.archive EXIT 1 STDERR "^error: nothing.gob not found\n$" ARGS cat "nothing.gob>a")
spindrel_tool_case(cat.no.path EXIT 2 ARGS cat)

# A regex with an unbalanced bracket next to a standard-error check.
spindrel_tool_case(ls.unbalanced.regex STDOUT "\\[?<dir>  3do" STDERR "^$" ARGS ls gob2.gob)

# Standard output that cannot be written (a full disk) fails the command, whichever writes it.
# /dev/full is a POSIX device: not for Windows.
if(EXISTS /dev/full AND NOT WIN32)
    foreach(command IN ITEMS "ls gob2.gob --all --json" "cat gob2.gob>readme.txt")
        string(MAKE_C_IDENTIFIER "${command}" name)
        add_test(NAME tool.stdout.full.${name}
                 COMMAND sh -c "! '$<TARGET_FILE:spindrel-tool>' ${command} > /dev/full 2> stdout-full-${name}.txt && grep -qx 'error: Cannot write to standard output' stdout-full-${name}.txt"
                 WORKING_DIRECTORY ${TOOL_FIXTURE_DIR})
        set_tests_properties(tool.stdout.full.${name} PROPERTIES FIXTURES_REQUIRED ${TOOL_FIXTURE})
    endforeach()
endif()
