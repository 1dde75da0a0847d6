// bench_measure [--stdout FILE] -- COMMAND [ARGUMENTS...]
//
// Runs one command and prints one line: its wall time in seconds, its peak resident memory
// in MiB (the largest of the command and the children it waited for, from wait4), its exit
// code and the processor time it used (user and system, seconds; on a busy machine the
// steadier figure). The command's standard output goes to FILE (or is discarded), its standard
// error is discarded, so printing large results costs the same for every tool compared.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string output = "/dev/null";
    int first = 1;
    while (first < argc && std::strcmp(argv[first], "--") != 0) {
        if (std::strcmp(argv[first], "--stdout") == 0 && first + 1 < argc) {
            output = argv[first + 1];
            first += 2;
        } else {
            std::fprintf(stderr, "bench_measure: unknown option %s\n", argv[first]);
            return 2;
        }
    }
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: bench_measure [--stdout FILE] -- COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    char** const command = argv + first + 1;

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_measure: fork");
        return 1;
    }
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        if (out < 0 || null < 0) {
            _exit(126);
        }
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("bench_measure: wait4");
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // ru_maxrss is in KiB on Linux.
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    std::printf("%.4f %.1f %d %.4f\n", wall.count(), static_cast<double>(usage.ru_maxrss) / 1024.0,
                code, seconds(usage.ru_utime) + seconds(usage.ru_stime));
    return 0;
}
