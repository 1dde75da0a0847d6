// Writes the good and broken files that the check and fit cases of spindrel-tool read, into
// the directory given as the only argument (see check_fixtures.h).

#include "check_fixtures.h"
#include "support/fixture_writer.h"

int main(int argc, char** argv) {
    return spindrel::test::RunFixtureWriter(argc, argv, "make_check_fixtures",
                                            spindrel::test::WriteCheckFixtures);
}
