#pragma once
// The one interface through which the game calls the host activity (the Android activity that
// carries the channel's ad SDK) and through which the host's answers come back.
//
// Calls go by method name with one of a fixed set of argument shapes; each shape is one Java
// signature, so the JNI implementation can look the method up exactly. The host answers later
// with messages addressed to a scene object by name (method plus one string, normally a JSON
// payload, see AdPayload.h); they collect in messages() and the frame loop delivers them on the
// main thread at the start of the next frame.
//
// All calls are made from the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostMessageQueue.h"

namespace engine {

// Java signatures of the call shapes.
namespace host_signature {
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kInt = "(I)V";
inline constexpr const char* kString = "(Ljava/lang/String;)V";
inline constexpr const char* kInit = "(Ljava/lang/String;Ljava/lang/String;II)V";
inline constexpr const char* kInitArray = "([Ljava/lang/String;Ljava/lang/String;II)V";
inline constexpr const char* kEvent = "(Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kStringResult = "()Ljava/lang/String;";
inline constexpr const char* kIntIntString = "(II)Ljava/lang/String;";
inline constexpr const char* kActivityInit =
    "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;II)V";
inline constexpr const char* kActivityInitArray =
    "(Landroid/app/Activity;[Ljava/lang/String;Ljava/lang/String;II)V";
inline constexpr const char* kActivityBool = "(Landroid/app/Activity;)Z";
inline constexpr const char* kActivity = "(Landroid/app/Activity;)V";
}  // namespace host_signature

class HostActivity {
 public:
  HostActivity();
  virtual ~HostActivity();
  HostActivity(const HostActivity&) = delete;
  HostActivity& operator=(const HostActivity&) = delete;

  // "none", "desktop" or "jni".
  virtual std::string name() const = 0;
  // False when there is no host to call: callers then complete their requests locally.
  virtual bool available() const = 0;

  // ()V: "showSplashAd", "onQuitGame", "verified", "UShowBanner", "UCloseBanner", ...
  virtual void Call(const std::string& method) = 0;
  // (I)V: the show/close calls with a placement number, "jump", "showPrivacyDialog", and the
  // "UShow..." calls with an id.
  virtual void CallInt(const std::string& method, int value) = 0;
  // (Ljava/lang/String;)V: "showToast".
  virtual void CallString(const std::string& method, const std::string& text) = 0;
  // (Ljava/lang/String;Ljava/lang/String;II)V: the "init..." calls.
  virtual void CallInit(const std::string& method, const std::string& adId,
                        const std::string& openId, int param, int limit) = 0;
  // ([Ljava/lang/String;Ljava/lang/String;II)V: the "init..." calls with several ad ids.
  virtual void CallInitArray(const std::string& method, const std::vector<std::string>& adIds,
                             const std::string& openId, int param, int limit) = 0;
  // (Ljava/lang/String;Ljava/lang/String;)V: "tdEvent".
  virtual void CallEvent(const std::string& method, const std::string& eventId,
                         const std::string& desc) = 0;
  // ()Ljava/lang/String;: "getChannel". Returns "" when the host has no answer.
  virtual std::string CallStringResult(const std::string& method) = 0;
  // (II)Ljava/lang/String;: "getWaterFallSetting". Returns "" when the host has no answer.
  virtual std::string CallIntIntString(const std::string& method, int a, int b) = 0;

  // The calls that take the activity itself as their first argument ("UInitInterstitialAd",
  // "UInitReward", "UBackPressed", "UQuitGame").
  // (Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;II)V
  virtual void CallActivityInit(const std::string& method, const std::string& adId,
                                const std::string& openId, int gravity, int limit) = 0;
  // (Landroid/app/Activity;[Ljava/lang/String;Ljava/lang/String;II)V
  virtual void CallActivityInitArray(const std::string& method,
                                     const std::vector<std::string>& adIds,
                                     const std::string& openId, int gravity, int limit) = 0;
  // (Landroid/app/Activity;)Z. Returns false when the host has no answer.
  virtual bool CallActivityBool(const std::string& method) = 0;
  // (Landroid/app/Activity;)V
  virtual void CallActivity(const std::string& method) = 0;

  // The host's answers, waiting for the main thread.
  HostMessageQueue& messages() { return *messages_; }

  // Called by the frame loop once per frame with the unscaled frame time, before the queue is
  // drained. The desktop host runs its simulated SDK here; the JNI host reports messages it had to
  // reject on other threads.
  virtual void Tick(double unscaledDt) {}

 protected:
  // Shared so that a producer on another thread (the JNI bridge) can keep the queue alive while it
  // pushes, even if the host is being destroyed at that moment.
  const std::shared_ptr<HostMessageQueue>& sharedMessages() const { return messages_; }

 private:
  std::shared_ptr<HostMessageQueue> messages_;
};

}  // namespace engine
