/*
 * Tests RunJobs and WorkerCount. RunJobs takes a job count, a worker count, a job function that
 * returns a string and a progress callback, and gives back one outcome per job with a finished
 * flag and a result string. The cases check that outcomes sit at their job's index whatever the
 * worker count, and that a job that throws or a worker that is killed spoils only that one job. On
 * Unix-like systems they also check that global state set inside a job does not reach the calling
 * process.
 */
#include <csignal>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "files/game_files.h"
#include "jobs/worker_pool.h"

namespace spindrel {
namespace {

TEST(WorkerPool, OutcomesComeInJobOrderWithAnyNumberOfWorkers) {
    for (const int workers : {1, 2, 5}) {
        std::size_t calls = 0;
        std::size_t last = 0;
        const auto outcomes = RunJobs(
            40, workers, [](std::size_t job) { return std::to_string(job * job); },
            [&](std::size_t done) {
                ++calls;
                last = done;
            });
        ASSERT_EQ(outcomes.size(), 40U);
        for (std::size_t job = 0; job < 40; ++job) {
            EXPECT_TRUE(outcomes[job].finished);
            EXPECT_EQ(outcomes[job].result, std::to_string(job * job)) << workers;
        }
        EXPECT_EQ(calls, 40U);
        EXPECT_EQ(last, 40U);
    }
    // Zero jobs give an empty outcome vector, even with workers to spare.
    EXPECT_TRUE(RunJobs(
                    0, 2, [](std::size_t) { return std::string(); }, [](std::size_t) {})
                    .empty());
}

TEST(WorkerPool, AJobThatThrowsCostsOnlyThatJob) {
    for (const int workers : {1, 2}) {
        const auto outcomes = RunJobs(
            6, workers,
            [](std::size_t job) -> std::string {
                if (job == 3) {
                    throw std::runtime_error("bad file");
                }
                return "ok";
            },
            [](std::size_t) {});
        for (std::size_t job = 0; job < 6; ++job) {
            EXPECT_EQ(outcomes[job].finished, job != 3);
            // A throwing job is not finished, and its result holds the exception's message in
            // place of a value.
            EXPECT_EQ(outcomes[job].result, job == 3 ? "bad file" : "ok");
        }
    }
}

#if defined(__unix__) || defined(__APPLE__)
TEST(WorkerPool, AWorkerThatDiesCostsOnlyItsJob) {
    const auto outcomes = RunJobs(
        20, 2,
        [](std::size_t job) -> std::string {
            if (job == 4 || job == 5) {
                std::raise(SIGKILL);
            }
            // The fill letter differs per job, so a result delivered into the wrong slot fails the
            // comparison below.
            return std::string(100000, static_cast<char>('a' + job)); // more than a pipe holds
        },
        [](std::size_t) {});
    for (std::size_t job = 0; job < 20; ++job) {
        if (job == 4 || job == 5) {
            // A killed worker's job is not finished, and its result names the signal in place of a
            // value.
            EXPECT_FALSE(outcomes[job].finished);
            EXPECT_EQ(outcomes[job].result, "the worker checking it stopped on signal 9");
        } else {
            EXPECT_TRUE(outcomes[job].finished) << job;
            EXPECT_EQ(outcomes[job].result, std::string(100000, static_cast<char>('a' + job)));
        }
    }
}

TEST(WorkerPool, WhatAJobChangesStaysInItsWorker) {
    ProjectDir = "tool/";
    const auto outcomes = RunJobs(
        8, 2,
        [](std::size_t job) {
            ProjectDir = "job" + std::to_string(job) + "/";
            return ProjectDir;
        },
        [](std::size_t) {});
    EXPECT_EQ(outcomes[7].result, "job7/");
    // The jobs' changes to ProjectDir never reach this process: the test's own value is still
    // there afterwards.
    EXPECT_EQ(ProjectDir, "tool/");
    ProjectDir.clear();
}
#endif

TEST(WorkerPool, WorkerCount) {
    EXPECT_EQ(WorkerCount(3), 3);
    // Asking for zero workers still yields at least one.
    EXPECT_GE(WorkerCount(0), 1);
}

} // namespace
} // namespace spindrel
