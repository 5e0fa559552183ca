/*
 * Writes a run's input to a file as one JSON object per line: a header, the events and a closing
 * line. The open stream is the only sign that a record is running, so adding, flushing and
 * finishing do nothing before a successful Open or after Finish.
 */
#include "engine/platform/SessionRecorder.h"

#include "engine/core/Debug.h"

namespace engine {

nlohmann::json SessionRecorder::HeaderLine(const RecordHeader& h) {
  nlohmann::json r = {{"version", h.version},
                      {"seed", h.seed},
                      {"fixedDt", h.fixedDt},
                      {"screen", {h.screenW, h.screenH}},
                      {"scene", h.scene},
                      {"settings", h.settings},
                      {"sets", h.sets},
                      {"window", {h.windowW, h.windowH}}};
  return {{"t", 0}, {"record", r}};
}

bool SessionRecorder::Open(const std::string& path, const RecordHeader& header, std::string& error) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot write the record " + path;
    return false;
  }
  path_ = path;
  Write(HeaderLine(header));
  // Flushed at once, so the header is on disk even if the run dies before its first frame ends.
  out_.flush();
  return true;
}

void SessionRecorder::Add(nlohmann::json event) {
  if (!out_.is_open()) return;
  event["t"] = e_.time.realtimeSinceStartup;
  Write(event);
  ++events_;
}

void SessionRecorder::Write(const nlohmann::json& line) {
  // The time first, as hand-written scripts have it; a text that is not UTF-8 (typed by an IME
  // gone wrong) is written with replacement characters rather than failing the whole line.
  nlohmann::json rest = line;
  // The library sorts keys by name, which would put "t" after "key", so it is taken out and
  // written by hand.
  rest.erase("t");
  const std::string body = rest.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // A body of two characters is the empty object and only needs closing. Otherwise its opening
  // brace is replaced by a comma: {"key":"A"} at 1.5 becomes {"t":1.5,"key":"A"}.
  out_ << "{\"t\":" << line.value("t", nlohmann::json(0)).dump() << (body.size() > 2 ? "," + body.substr(1) : "}") << '\n';
}

void SessionRecorder::EndFrame() {
  if (out_.is_open()) out_.flush();
}

bool SessionRecorder::Finish() {
  if (!out_.is_open()) return false;
  Write({{"t", e_.time.realtimeSinceStartup}, {"end", e_.time.frameCount}});
  out_.close();
  // Checked after close, which writes out what is still buffered; a failure of an earlier write
  // also shows here, as the stream keeps its error state.
  if (out_.fail()) {
    Debug::LogError("record: cannot finish the record " + path_);
    return false;
  }
  return true;
}

}  // namespace engine
