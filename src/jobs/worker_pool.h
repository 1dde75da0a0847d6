#pragma once
// Running many independent jobs (one file each) on every core.
//
// Why processes and not threads: the core keeps program-wide state that its readers use
// without locks: the message log's sink, the cache of open archives, ProjectDir and the
// archive settings, the current palette. Rather than make each of them per-thread (and
// audit every later addition), the jobs run in worker processes forked from the tool once
// everything the jobs share is in memory: the job list, the archives' directories opened
// and held in the cache, a model to compare against. Each worker has its own copy of every
// global, so a job may set ProjectDir, install a log sink or open archives freely; nothing a
// job does is seen by another job or by the tool. A job's result travels back as bytes over
// a pipe. The tool hands out one job at a time to whichever worker is free, so one slow file
// does not hold up a queue; results are returned in job order whatever order they finished
// in, so the output never depends on timing. A worker that dies on a file (it should not,
// but a crash must not lose the run) costs only that file: its job is reported as not
// finished and a new worker takes over the rest.
//
// Where fork is not available, and for a single job or worker, the jobs run one after the
// other in the tool's own process, with the same results (each job then sets what it
// depends on, as it does in a worker).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace spindrel {

struct TJobOutcome {
    bool finished = false; // false: the job threw or its worker died
    std::string result;    // the job's result bytes when finished, else why it did not
};

// How many workers to use: `requested` when above 0, else one per core (at least 1).
int WorkerCount(int requested);

// Runs work(i) once for every i below `count`, in up to `workers` worker processes (see
// above), and returns the outcomes indexed by job. `work` runs in a worker: it must not
// write to standard output or standard error, and a std::exception it throws becomes an
// unfinished outcome carrying the exception's message. `progress(done)` is called in the
// calling process after each job, with the number of jobs done so far. Standard output and
// standard error are flushed before any worker starts. Throws only when no worker can be
// started and running in-process fails too (it does not: in-process is the fallback).
std::vector<TJobOutcome> RunJobs(std::size_t count, int workers,
                                 const std::function<std::string(std::size_t)>& work,
                                 const std::function<void(std::size_t)>& progress);

} // namespace spindrel
