/*
 * Creates a uniquely named scratch directory under the system temporary directory and removes it,
 * with its contents, on destruction. Alongside it are whole-file binary write and read helpers.
 * The constructor tries up to 100 random names and throws std::runtime_error if none can be
 * created or a filesystem error occurs; the destructor ignores removal errors.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace spindrel::test {

namespace fs = std::filesystem;

TTempDir::TTempDir() {
    // mkdtemp's way, on every system: a random name, taken only if create_directory made it.
    const fs::path base = fs::temp_directory_path();
    std::random_device seed;
    // Seeding from std::random_device gives each process a different name sequence, so test runs
    // in parallel rarely try the same name.
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "spindrel-test-%012llx",
                      static_cast<unsigned long long>(random() & 0xffffffffffffULL));
        const fs::path candidate = base / name;
        std::error_code ec;
        // create_directory returns false without an error when the name already exists, so the
        // loop tries another name; any error set in ec throws at once.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
        if (ec) {
            throw std::runtime_error("cannot create a temporary directory in " + base.string() +
                                     ": " + ec.message());
        }
    }
    throw std::runtime_error("cannot create a temporary directory in " + base.string());
}

TTempDir::~TTempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; if removal fails, the files stay
    // behind.
    fs::remove_all(path_, ec);
}

void WriteBinaryFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) {
        // Parent directories are created first, so names holding `/` (as File() allows) can be
        // written straight away.
        fs::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked only after the write, so a failed open and a failed write both reach
    // this throw.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string ReadBinaryFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // Binary mode with istreambuf_iterator returns every byte unchanged, including NULs and CRs.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace spindrel::test
