// libFuzzer target: any messages from the host activity, routed the way the host's answers are:
// queued for an object by name, a method by name and a text payload, and delivered in the next
// frame to the components of that object (the ad manager "SDKManager" above all, but a message
// may name any object and any method). The input is text, three lines a message: the object,
// the method and the payload (the payload's "\n" written as the two characters \ and n).
//
// The program runs booted into the hub. Nothing may crash, and no message may raise an
// unhandled error: one for no object, or no such method, is logged and dropped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

struct Program {
  engine::Engine engine;
  Program() {
    engine::Debug::SetConsole(false);
    engine.settings.Set("host", "none");
    if (!engine.Boot()) std::abort();
    for (int i = 0; i < 5; ++i) engine.Frame(1.f);  // into the hub
  }
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Program* program = new Program();
  engine::Engine& e = program->engine;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string object, method, payload;
  int messages = 0;
  while (messages < 16 && std::getline(in, object) && std::getline(in, method)) {
    std::getline(in, payload);
    e.PostMessage(object, method, Unescape(payload));
    payload.clear();
    ++messages;
  }
  for (int i = 0; i < 2; ++i) e.Frame(1.f / 30);
  if (e.unhandledErrors != 0) std::abort();
  e.SetPaused(false);
  return 0;
}
