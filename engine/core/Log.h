#pragma once
// Logging: the game's messages pass through unchanged to every sink.
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Exception(const std::exception& error);
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    // The console sink writes to stderr; tests and the headless runner may turn it off.
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleMinimumLevel(LogLevel level);
};

// Records every message while it lives; for tests.
class CaptureLogSink : public ILogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    CaptureLogSink();
    ~CaptureLogSink() override;
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    std::vector<Entry> entries() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine
