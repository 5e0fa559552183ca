#pragma once
// The host activity reached through JNI: the Android activity on a phone, any Java object with the
// same methods in the desktop tests.
//
// Each call looks the activity's method up by name and exact Java signature (the shapes of
// HostActivity) once, then reuses the method id. Text crosses as UTF-16, so any Unicode text,
// emoji included, arrives intact; malformed UTF-8 becomes U+FFFD. Local references are released
// after every call, which matters on the main thread because it never returns to Java. A Java
// exception thrown by a call is described, cleared and logged with the method's name; a method
// that does not exist is logged; neither stops the game.
//
// Answers come through the Java class gamebox.NativeBridge (android/java/gamebox/NativeBridge.java)
// and its one native method sendMessage(String object, String method, String payload), which any
// Java thread may call. The host registers that native method when it is created and from then on
// the bridge's messages go to its messages() queue. Messages sent while no JNI host exists are
// kept (up to kMaxEarlyMessages) and handed to the next host, so answers sent before the game's
// main starts are not lost.
//
// On Android, create it on the main thread with the activity, e.g. from SDL:
//   JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
//   jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
//   JavaVM* vm = nullptr; env->GetJavaVM(&vm);
//   auto host = std::make_unique<engine::JniHost>(vm, activity);
//   env->DeleteLocalRef(activity);
#include <jni.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/host/HostActivity.h"

namespace engine {

class JniHost final : public HostActivity {
 public:
  // Java name of the bridge class that carries the native sendMessage.
  static constexpr const char* kBridgeClass = "gamebox/NativeBridge";
  // Messages kept while no JNI host exists; later ones are dropped (and counted).
  static constexpr std::size_t kMaxEarlyMessages = 1024;

  // vm: the running Java VM. activity: any reference to the activity (local or global); the host
  // keeps a global reference of its own. Must be called on a thread attached to the VM (the main
  // thread); a thread that is not attached is attached as a daemon.
  JniHost(JavaVM* vm, jobject activity);
  ~JniHost() override;

  std::string name() const override { return "jni"; }
  bool available() const override { return activity_ != nullptr; }

  void Call(const std::string& method) override;
  void CallInt(const std::string& method, int value) override;
  void CallString(const std::string& method, const std::string& text) override;
  void CallInit(const std::string& method, const std::string& adId, const std::string& openId,
                int param, int limit) override;
  void CallInitArray(const std::string& method, const std::vector<std::string>& adIds,
                     const std::string& openId, int param, int limit) override;
  void CallEvent(const std::string& method, const std::string& eventId,
                 const std::string& desc) override;
  std::string CallStringResult(const std::string& method) override;
  std::string CallIntIntString(const std::string& method, int a, int b) override;
  void CallActivityInit(const std::string& method, const std::string& adId,
                        const std::string& openId, int gravity, int limit) override;
  void CallActivityInitArray(const std::string& method, const std::vector<std::string>& adIds,
                             const std::string& openId, int gravity, int limit) override;
  bool CallActivityBool(const std::string& method) override;
  void CallActivity(const std::string& method) override;

  // Logs, on the main thread, the bridge messages rejected since the last tick (a null object or
  // method name, or the early-message limit reached); the bridge itself runs on Java threads and
  // does not log.
  void Tick(double unscaledDt) override;

  // True when the bridge's native method was registered, i.e. the host can receive answers.
  bool bridgeRegistered() const { return bridgeRegistered_; }

  // Registers NativeBridge.sendMessage on the given class. The host does this itself; this is for
  // a library that prefers to do it from its JNI_OnLoad.
  static bool RegisterBridge(JNIEnv* env, jclass bridgeClass);

  // The UTF-8 text of a Java string ("" for null). The calling thread must own env.
  static std::string ToUtf8(JNIEnv* env, jstring text);
  // A new local Java string from UTF-8 text, or null with a pending exception when out of memory.
  static jstring ToJava(JNIEnv* env, const std::string& utf8);

 private:
  JNIEnv* Env();
  jmethodID Method(JNIEnv* env, const std::string& method, const char* signature);
  bool Failed(JNIEnv* env, const std::string& method);
  void FindAndRegisterBridge(JNIEnv* env);
  jobjectArray ToJavaArray(JNIEnv* env, const std::vector<std::string>& items);
  template <class Body>
  void Invoke(const std::string& method, const char* signature, Body&& body);

  JavaVM* vm_ = nullptr;
  jobject activity_ = nullptr;  // global
  jclass activityClass_ = nullptr;  // global
  jclass stringClass_ = nullptr;  // global
  // Method name -> (signature, id) for each signature used with it; a null id marks a method
  // known to be missing.
  using MethodIds = std::vector<std::pair<std::string, jmethodID>>;
  std::map<std::string, MethodIds, std::less<>> methods_;
  bool bridgeRegistered_ = false;
};

}  // namespace engine
