/*
 * Stamps messages with a level and time, prints them to stderr while the console is on, and passes
 * them to the sinks. The log calls meet in Write, which reads the one LogState that the setters
 * change. LogCapture is itself a sink, registered for its lifetime.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
  std::map<int, Debug::Sink> sinks;
  int nextId = 1;
  bool console = true;
  std::function<double()> clock;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Debug::Log(const std::string& m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(const std::string& m) { Write(LogLevel::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogLevel::Error, m); }

void Debug::Write(LogLevel level, const std::string& message) {
  auto& s = State();
  LogEntry e{level, s.clock ? s.clock() : 0.0, message};
  if (s.console) std::fprintf(stderr, "%s\n", Format(e).c_str());
  // Copy so a sink may add or remove sinks while being called.
  auto sinks = s.sinks;
  // Ids ascend, so sinks run in the order they were added; one removed during this loop still gets
  // this entry.
  for (auto& [id, sink] : sinks) sink(e);
}

std::string Debug::Format(const LogEntry& e) {
  char head[32];
  const char lv = e.level == LogLevel::Info ? 'I' : e.level == LogLevel::Warning ? 'W' : 'E';
  // Time 12.345 at Info gives "  12.345 I "; the message is appended outside the buffer, so its
  // length is not bound by it.
  std::snprintf(head, sizeof head, "%8.3f %c ", e.time, lv);
  return head + e.message;
}

int Debug::AddSink(Sink sink) {
  auto& s = State();
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}
void Debug::RemoveSink(int id) { State().sinks.erase(id); }
void Debug::SetConsole(bool on) { State().console = on; }
void Debug::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

LogCapture::LogCapture() {
  id_ = Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() { Debug::RemoveSink(id_); }
bool LogCapture::Contains(const std::string& needle) const { return Count(needle) > 0; }
// Counts entries, not occurrences: a message holding needle twice adds one.
int LogCapture::Count(const std::string& needle) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.message.find(needle) != std::string::npos) ++n;
  return n;
}
std::string LogCapture::Text() const {
  std::string out;
  for (auto& e : entries_) out += Debug::Format(e) + "\n";
  return out;
}

}  // namespace engine
