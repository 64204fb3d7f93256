// The log keeps a normal run quiet: errors always reach stderr and the ring, info lines only when
// the run is verbose.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

struct Levels : testing::Test {
    void SetUp() override { eng::Log::ClearRecent(); }
    void TearDown() override {
        eng::Log::SetVerbose(false);
        eng::Log::SetEcho(false);
    }
    // What one info line and one error line print, with stderr echo on.
    std::string Printed(bool verbose) {
        eng::Log::SetVerbose(verbose);
        eng::Log::SetEcho(true);
        testing::internal::CaptureStderr();
        eng::Log::Info("glove polished");
        eng::Log::Error("ice cracked");
        const std::string out = testing::internal::GetCapturedStderr();
        eng::Log::SetEcho(false);
        return out;
    }
};

TEST_F(Levels, ErrorsAlwaysPrintInfoOnlyWhenVerbose) {
    EXPECT_EQ(Printed(false), "[error] ice cracked\n");
    EXPECT_FALSE(eng::Log::Contains("glove polished")) << "a quiet run keeps no info lines";
    EXPECT_TRUE(eng::Log::Contains("ice cracked"));

    EXPECT_EQ(Printed(true), "[info] glove polished\n[error] ice cracked\n");
    EXPECT_TRUE(eng::Log::Contains("glove polished"));
}

}  // namespace
