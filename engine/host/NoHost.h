/*
 * Stands in for a real host with a stateless object whose calls return at once, so callers need no
 * null checks.
 */
#pragma once
// No host at all: every call does nothing and no message ever arrives. Callers see
// available() == false and complete their requests locally.
#include "engine/host/HostActivity.h"

namespace engine {

// Keeps no record of calls: method names and arguments are ignored, and a misspelt name goes
// unnoticed here, whereas JniHost logs it.
class NoHost final : public HostActivity {
 public:
  std::string name() const override { return "none"; }
  bool available() const override { return false; }

  void Call(const std::string&) override {}
  void CallInt(const std::string&, int) override {}
  void CallString(const std::string&, const std::string&) override {}
  void CallInit(const std::string&, const std::string&, const std::string&, int, int) override {}
  void CallInitArray(const std::string&, const std::vector<std::string>&, const std::string&, int,
                     int) override {}
  void CallEvent(const std::string&, const std::string&, const std::string&) override {}
  // Empty text is also what JniHost returns for a call it skipped, so callers handle both cases
  // alike.
  std::string CallStringResult(const std::string&) override { return ""; }
  std::string CallIntIntString(const std::string&, int, int) override { return ""; }
  void CallActivityInit(const std::string&, const std::string&, const std::string&, int,
                        int) override {}
  void CallActivityInitArray(const std::string&, const std::vector<std::string>&,
                             const std::string&, int, int) override {}
  // False likewise matches a skipped call in JniHost.
  bool CallActivityBool(const std::string&) override { return false; }
  void CallActivity(const std::string&) override {}
};

}  // namespace engine
