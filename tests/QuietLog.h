#pragma once
// Keeps a test's log lines off the terminal and starts it with an empty ring, so what a test reads
// back from the log is what it caused. A fixture derives from QuietLogTest (or holds a QuietLog as
// its first member); a plain test declares one first.
#include <gtest/gtest.h>

#include "engine/Log.h"

class QuietLog {
public:
    QuietLog() {
        eng::Log::SetEcho(false);
        eng::Log::SetVerbose(false);  // a test that reads info lines asks for them
        eng::Log::ClearRecent();
    }
};

class QuietLogTest : public ::testing::Test {
protected:
    QuietLog quiet;
};
