/*
 * Keeps a host's incoming calls as text instead of acting on them. Every Call method appends one
 * entry to the same list, so the list also holds their order; name and available leave no entry. A
 * test gives the object away, keeps a plain pointer to it and asks Count how often an entry
 * occurred.
 */
#pragma once
// A host activity that is present but never answers: it writes down each call as
// "method(args)", so a test sees what the hub asked of the host.
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace hubtest {

class RecordingHost final : public engine::HostActivity {
 public:
  std::string name() const override { return "recording"; }
  bool available() const override { return true; }
  void Call(const std::string& m) override { calls.push_back(m + "()"); }
  void CallInt(const std::string& m, int v) override { calls.push_back(m + "(" + std::to_string(v) + ")"); }
  void CallString(const std::string& m, const std::string& t) override { calls.push_back(m + "(" + t + ")"); }
  // Of the arguments only p is kept, so two calls that differ in the texts or the last number look
  // the same.
  void CallInit(const std::string& m, const std::string&, const std::string&, int p, int) override {
    calls.push_back(m + "(" + std::to_string(p) + ")");
  }
  void CallInitArray(const std::string& m, const std::vector<std::string>&, const std::string&, int p, int) override {
    calls.push_back(m + "(" + std::to_string(p) + ")");
  }
  void CallEvent(const std::string& m, const std::string& id, const std::string&) override { calls.push_back(m + "(" + id + ")"); }
  std::string CallStringResult(const std::string& m) override {
    calls.push_back(m + "()");
    return "";
  }
  std::string CallIntIntString(const std::string& m, int, int) override {
    calls.push_back(m + "()");
    return "";
  }
  // The activity calls are stored as the bare name, without brackets, so Count must be given the
  // name alone.
  void CallActivityInit(const std::string& m, const std::string&, const std::string&, int, int) override { calls.push_back(m); }
  void CallActivityInitArray(const std::string& m, const std::vector<std::string>&, const std::string&, int, int) override {
    calls.push_back(m);
  }
  bool CallActivityBool(const std::string& m) override {
    calls.push_back(m);
    return false;
  }
  void CallActivity(const std::string& m) override { calls.push_back(m); }

  int Count(const std::string& call) const {
    int n = 0;
    // The whole entry has to match: "jump" does not count "jump(3)".
    for (auto& c : calls) n += c == call;
    return n;
  }
  std::vector<std::string> calls;
};

}  // namespace hubtest
