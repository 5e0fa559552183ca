#pragma once
// The log: one line per entry, stamped with game time. Sinks receive every entry; the default
// sink prints to stderr. Tests attach a LogCapture to read what was logged.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  double time;        // game time (Time::time) when logged
  std::string message;
};

class Debug {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void Write(LogLevel level, const std::string& message);

  // Formats an entry as the runner prints it: "  12.345 I message".
  static std::string Format(const LogEntry& e);

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Turns the stderr printer on or off (headless runs print to stdout through their own sink).
  static void SetConsole(bool on);
  // The clock used to stamp entries; the engine installs its game clock.
  static void SetClock(std::function<double()> clock);
};

// Collects entries while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(const std::string& needle) const;
  int Count(const std::string& needle) const;
  std::string Text() const;  // every entry formatted, one per line
  void Clear() { entries_.clear(); }

 private:
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
