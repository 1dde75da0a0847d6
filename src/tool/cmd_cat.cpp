// spindrel-tool cat: writes the bytes of a file, on disk or inside an archive, to standard
// output.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "base/exceptions.h"
#include "base/log.h"
#include "files/open_file.h"
#include "files/sub_file.h"
#include "tool/command.h"
#include "files/command_line_path.h"

namespace spindrel::tool {

namespace {

// The bytes as they are stored: Windows would otherwise write every "\n" as "\r\n".
void MakeStandardOutputBinary() {
#if defined(_WIN32)
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

void CopyToStandardOutput(TFile& file) {
    MakeStandardOutputBinary();
    std::vector<char> buffer(std::size_t{64} * 1024);
    for (;;) {
        const std::int32_t got =
            file.Fread(buffer.data(), static_cast<std::int32_t>(buffer.size()));
        if (got <= 0) {
            break;
        }
        if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), stdout) !=
            static_cast<std::size_t>(got)) {
            throw Exception("Cannot write to standard output");
        }
    }
    if (std::fflush(stdout) != 0) {
        throw Exception("Cannot write to standard output");
    }
}

const bool registered = RegisterCommand(
    "cat", "Write the bytes of a file on disk or inside an archive to standard output",
    [](CLI::App& cmd) -> CommandRun {
        auto path = std::make_shared<std::string>();
        cmd.add_option("PATH", *path,
                       "A disk path, or a container path: archive>inner\\name "
                       "(quote it: > redirects in the shell)")
            ->required();
        return [path]() {
            std::unique_ptr<TFile> file;
            try {
                file = OpenFileRead(CommandLinePath(*path));
            } catch (const Exception&) {
                RethrowNamingArchive(*path);
            }
            CopyToStandardOutput(*file);
            // The bytes that are there still go out, but a short copy must not pass for
            // the whole stored file.
            if (const auto* stored = dynamic_cast<const TSubFile*>(file.get());
                stored != nullptr && stored->GetStoredSize() != stored->Fsize()) {
                LogMessage(mkWarning, "Damaged archive: " + stored->GetFullName() +
                                          " is stored as " +
                                          std::to_string(stored->GetStoredSize()) +
                                          " bytes, but the archive holds " +
                                          std::to_string(stored->Fsize()) + " of them");
            }
            return 0;
        };
    });

} // namespace

} // namespace spindrel::tool
