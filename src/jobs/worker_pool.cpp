#include "jobs/worker_pool.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#define SPINDREL_WORKERS_FORK 1
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace spindrel {

int WorkerCount(int requested) {
    if (requested > 0) {
        return requested;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

namespace {

using TWork = std::function<std::string(std::size_t)>;
using TProgressCall = std::function<void(std::size_t)>;

TJobOutcome RunOne(std::size_t job, const TWork& work) {
    try {
        return {true, work(job)};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

// Jobs `from` to count - 1 in this process, one after the other.
void RunHere(std::size_t from, std::vector<TJobOutcome>& outcomes, std::size_t& done,
             const TWork& work, const TProgressCall& progress) {
    for (std::size_t job = from; job < outcomes.size(); ++job) {
        outcomes[job] = RunOne(job, work);
        progress(++done);
    }
}

#ifdef SPINDREL_WORKERS_FORK

// Messages. To a worker: the job number, 4 bytes. From a worker: the job number (4 bytes),
// finished (1 byte), the length of the result (4 bytes), the result. Numbers little-endian.
constexpr std::size_t kJobBytes = 4;
constexpr std::size_t kResultHeaderBytes = 9;
// No result of one file comes near this; a longer one means the stream is broken.
constexpr std::uint32_t kLongestResult = 1U << 30;

void PutU32(char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

std::uint32_t GetU32(const char* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    return value;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Exactly `size` bytes; false at the end of the stream or on an error.
bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The worker's whole life: take a job number, run it, send the outcome back; end when the
// tool closes the request pipe. Leaves with _exit, so nothing of the tool's (buffers,
// destructors of globals, leak checks) runs twice.
[[noreturn]] void WorkerMain(int requests, int results, const TWork& work) {
    for (;;) {
        char job[kJobBytes];
        if (!ReadAll(requests, job, kJobBytes)) {
            ::_exit(0);
        }
        const TJobOutcome outcome = RunOne(GetU32(job), work);
        std::string message(kResultHeaderBytes, '\0');
        PutU32(message.data(), GetU32(job));
        message[4] = outcome.finished ? 1 : 0;
        PutU32(message.data() + 5, static_cast<std::uint32_t>(outcome.result.size()));
        message += outcome.result;
        if (!WriteAll(results, message.data(), message.size())) {
            ::_exit(1);
        }
    }
}

std::string WhyStopped(int status) {
    if (WIFSIGNALED(status)) {
        return "the worker checking it stopped on signal " + std::to_string(WTERMSIG(status));
    }
    return "the worker checking it stopped";
}

class TPool {
public:
    TPool(std::size_t count, const TWork& work, const TProgressCall& progress)
        : outcomes_(count), work_(work), progress_(progress) {}
    TPool(const TPool&) = delete;
    TPool& operator=(const TPool&) = delete;

    ~TPool() {
        // Workers end when their request pipe closes; collect every one.
        for (TWorker& worker : workers_) {
            CloseFd(worker.requests);
            CloseFd(worker.results);
            if (worker.pid > 0) {
                int status = 0;
                ::waitpid(worker.pid, &status, 0);
            }
        }
    }

    std::vector<TJobOutcome> Run(int workerCount) {
        for (int i = 0; i < workerCount && next_ < outcomes_.size(); ++i) {
            if (!StartWorker()) {
                break;
            }
        }
        while (done_ < outcomes_.size()) {
            if (!WaitForWorkers()) {
                // No worker left that could be started: the rest runs here.
                RunHere(next_, outcomes_, done_, work_, progress_);
                break;
            }
        }
        return std::move(outcomes_);
    }

private:
    struct TWorker {
        pid_t pid = -1;
        int requests = -1; // the tool writes job numbers here
        int results = -1;  // and reads outcomes here
        bool busy = false;
        std::size_t job = 0;
        std::string pending; // bytes of an outcome not yet complete
    };

    static void CloseFd(int& fd) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    bool StartWorker() {
        // Each start stands for a job or a death: a worker that keeps dying before taking a
        // job cannot make the tool fork for ever.
        if (starts_ > outcomes_.size() + 64) {
            return false;
        }
        ++starts_;
        int requests[2];
        int results[2];
        if (::pipe(requests) != 0) {
            return false;
        }
        if (::pipe(results) != 0) {
            ::close(requests[0]);
            ::close(requests[1]);
            return false;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            for (int fd : {requests[0], requests[1], results[0], results[1]}) {
                ::close(fd);
            }
            return false;
        }
        if (pid == 0) {
            ::close(requests[1]);
            ::close(results[0]);
            // Another worker's pipes held open here would keep it from ever seeing the end
            // of its requests.
            for (TWorker& other : workers_) {
                CloseFd(other.requests);
                CloseFd(other.results);
            }
            WorkerMain(requests[0], results[1], work_);
        }
        ::close(requests[0]);
        ::close(results[1]);
        TWorker worker;
        worker.pid = pid;
        worker.requests = requests[1];
        worker.results = results[0];
        workers_.push_back(std::move(worker));
        Dispatch(workers_.back());
        return true;
    }

    // Gives the worker the next job, or closes its requests when none is left.
    void Dispatch(TWorker& worker) {
        if (next_ >= outcomes_.size()) {
            CloseFd(worker.requests);
            return;
        }
        char job[kJobBytes];
        PutU32(job, static_cast<std::uint32_t>(next_));
        if (WriteAll(worker.requests, job, kJobBytes)) {
            worker.busy = true;
            worker.job = next_++;
        } else {
            // It has died; its end of stream follows and a new worker takes the job.
            CloseFd(worker.requests);
        }
    }

    void Finish(std::size_t job, TJobOutcome outcome) {
        outcomes_[job] = std::move(outcome);
        progress_(++done_);
    }

    // Takes every complete outcome out of the worker's pending bytes. False when the bytes
    // make no sense (the worker is then stopped).
    bool TakeOutcomes(TWorker& worker) {
        while (worker.pending.size() >= kResultHeaderBytes) {
            const std::uint32_t job = GetU32(worker.pending.data());
            const bool finished = worker.pending[4] != 0;
            const std::uint32_t length = GetU32(worker.pending.data() + 5);
            if (!worker.busy || job != worker.job || length > kLongestResult) {
                return false;
            }
            if (worker.pending.size() - kResultHeaderBytes < length) {
                return true;
            }
            Finish(job, {finished, worker.pending.substr(kResultHeaderBytes, length)});
            worker.pending.erase(0, kResultHeaderBytes + length);
            worker.busy = false;
            Dispatch(worker);
        }
        return true;
    }

    // The worker's stream has ended: collect it; its job, if it had one, did not finish.
    void Bury(TWorker& worker) {
        CloseFd(worker.requests);
        CloseFd(worker.results);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        worker.pid = -1;
        if (worker.busy) {
            worker.busy = false;
            Finish(worker.job, {false, WhyStopped(status)});
        }
    }

    // Waits until some worker has something to say and handles it. False when no worker is
    // left and none can be started.
    bool WaitForWorkers() {
        std::vector<pollfd> polled;
        std::vector<std::size_t> owner;
        for (std::size_t i = 0; i < workers_.size(); ++i) {
            if (workers_[i].results >= 0) {
                polled.push_back({workers_[i].results, POLLIN, 0});
                owner.push_back(i);
            }
        }
        if (polled.empty()) {
            return next_ < outcomes_.size() && StartWorker();
        }
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            return errno == EINTR;
        }
        std::size_t lost = 0;
        for (std::size_t p = 0; p < polled.size(); ++p) {
            if (polled[p].revents == 0) {
                continue;
            }
            TWorker& worker = workers_[owner[p]];
            char buffer[65536];
            const ssize_t got = ::read(worker.results, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got > 0) {
                worker.pending.append(buffer, static_cast<std::size_t>(got));
                if (TakeOutcomes(worker)) {
                    continue;
                }
                ::kill(worker.pid, SIGKILL);
            }
            Bury(worker);
            ++lost;
        }
        // New workers only after the walk: starting one changes the list.
        for (; lost > 0 && next_ < outcomes_.size(); --lost) {
            if (!StartWorker()) {
                break;
            }
        }
        return true;
    }

    std::vector<TJobOutcome> outcomes_;
    const TWork& work_;
    const TProgressCall& progress_;
    std::vector<TWorker> workers_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
    std::size_t starts_ = 0;
};

// A closed pipe must not kill the tool: a dead worker shows as a failed write instead.
class TIgnoreBrokenPipes {
public:
    TIgnoreBrokenPipes() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~TIgnoreBrokenPipes() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    TIgnoreBrokenPipes(const TIgnoreBrokenPipes&) = delete;
    TIgnoreBrokenPipes& operator=(const TIgnoreBrokenPipes&) = delete;

private:
    struct sigaction previous_ = {};
};

#endif

} // namespace

std::vector<TJobOutcome> RunJobs(std::size_t count, [[maybe_unused]] int workers, const TWork& work,
                                 const TProgressCall& progress) {
#ifdef SPINDREL_WORKERS_FORK
    if (count > 1 && workers > 1) {
        const TIgnoreBrokenPipes ignore;
        TPool pool(count, work, progress);
        return pool.Run(workers);
    }
#endif
    std::vector<TJobOutcome> outcomes(count);
    std::size_t done = 0;
    RunHere(0, outcomes, done, work, progress);
    return outcomes;
}

} // namespace spindrel
