// Makes a test program fail loudly when its process ends in the middle of
// the run.
//
// The game ends the program through bbExit, and a quit (the menu's back,
// the close key) ends it with status 0. Without a guard a test that set one
// off would stop the program there with status 0: the test itself would
// count as passed and every test after it would silently never run. While
// the tests run, the guard turns any end of the process (bbExit, exit,
// quick_exit) into a line naming the running test on standard error and
// status kEndedMidRunStatus.
//
// Death tests end a child process on purpose. The guard watches only the
// process that runs the tests: a forked child ends as its statement asks,
// and a child started afresh to run one death test reports no test events,
// so the guard there never arms.
#pragma once

constexpr int kEndedMidRunStatus = 1;

// Call from main, once, before RUN_ALL_TESTS.
void GuardAgainstEndsMidRun();
