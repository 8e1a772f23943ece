/*
 * Sends messages to stderr and to the registered sinks. The level helpers all meet in Log::Write,
 * which copies the sink list and the console decision under one mutex and then does the output
 * unlocked. The capture sink registers itself for its lifetime and guards its entries with a mutex
 * of its own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<ILogSink*> sinks;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }
void Log::Exception(const std::exception& error) { Write(LogLevel::Exception, error.what()); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    // Sinks run from this copy after the lock is released: one that logs or adds a sink itself
    // would otherwise block on a mutex its own thread holds.
    std::vector<ILogSink*> sinks;
    bool console;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        // Relies on the enumerators rising in severity; with a minimum of Warning, Info stays off
        // the console but still reaches the sinks.
        console = state.console && level >= state.consoleMinimum;
    }
    if (console) {
        // The explicit length matters because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    }
    for (auto* sink : sinks) sink->Write(level, message);
}

void Log::AddSink(ILogSink* sink) {
    std::lock_guard lock(State().mutex);
    // The pointer is not owned; a sink added twice gets each message twice until RemoveSink drops
    // both entries.
    State().sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleMinimum = level;
}

CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
}

std::vector<CaptureLogSink::Entry> CaptureLogSink::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// An empty text matches as soon as one entry exists.
bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

size_t CaptureLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
