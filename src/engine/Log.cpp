/*
 * Keeps one bounded log for the whole process. Info and Error both go through Write, which
 * filters, echoes to stderr and appends to the ring; the other calls read or change the same state
 * under the same mutex.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;  // SDL audio callbacks may log from their own thread
    std::deque<Log::Line> ring;
    bool echo = true;
    bool verbose = false;
};

LogState& State() {
    // Built on the first call, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

void Write(Log::Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Dropped before both the echo and the ring, so turning verbose on later doesn't bring the
    // line back.
    if (level == Log::Level::Info && !s.verbose) return;
    if (s.echo) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s %.*s\n", level == Log::Level::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
    s.ring.push_back({level, std::string(text)});
    if (s.ring.size() > Log::RING_SIZE) s.ring.pop_front();
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

std::vector<Log::Line> Log::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A copy made under the lock, so the caller can read it while other threads log.
    return {s.ring.begin(), s.ring.end()};
}

bool Log::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const Line& line : s.ring) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::ClearRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

void Log::SetEcho(bool echoToStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echoToStderr;
}

void Log::SetVerbose(bool keepInfo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = keepInfo;
}

bool Log::Verbose() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.verbose;
}

}  // namespace eng
