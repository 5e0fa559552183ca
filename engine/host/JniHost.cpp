/*
 * Carries the game's calls to a Java activity and brings messages from Java back to the game.
 * Outgoing calls go through Invoke, which gets the thread's JNIEnv, resolves the method id, opens
 * a local frame, runs the caller's lambda and logs a Java exception. Incoming messages reach
 * NativeSendMessage and pass through the process-wide Bridge, either into the live host's queue or
 * into a waiting list that the next constructor empties. The Bridge mutex guards that handover. A
 * non-null activity_ means that all three global references exist, and outgoing calls depend on
 * it.
 */
#include "engine/host/JniHost.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/host/Utf16.h"

namespace engine {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Where NativeBridge.sendMessage puts what the Java side sends. Reached from Java threads, so
// everything here is under the mutex, and nothing here logs (the log belongs to the main thread).
struct Bridge {
  std::mutex mutex;
  std::shared_ptr<HostMessageQueue> queue;  // the live host's queue; null while there is none
  // Only compared with this in the destructor, never dereferenced.
  const JniHost* owner = nullptr;
  std::deque<HostMessage> early;            // sent while no host existed
  // Both counters are atomic because NativeSendMessage raises them, and Tick reads and zeroes
  // them, without holding the mutex.
  std::atomic<unsigned> rejected{0};        // null object or method name
  std::atomic<unsigned> dropped{0};         // early queue full, or out of memory
};

Bridge& TheBridge() {
  // Never destroyed: a Java thread may still send while the process exits.
  static Bridge* bridge = new Bridge;
  return *bridge;
}

// Runs on the calling Java thread. A null object or method name rejects the message, while a null
// payload is accepted and becomes empty text in ToUtf8.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method,
                               jstring payload) {
  Bridge& bridge = TheBridge();
  if (!object || !method) {
    ++bridge.rejected;
    return;
  }
  // No C++ exception may cross back into Java.
  try {
    // The text is converted before the lock is taken, so copying a long payload does not hold up
    // other senders.
    HostMessage message{JniHost::ToUtf8(env, object), JniHost::ToUtf8(env, method),
                        JniHost::ToUtf8(env, payload)};
    // The test of the queue and the push share one lock. The constructor moves the early messages
    // and publishes its queue under the same lock, so a new message cannot get ahead of older
    // waiting ones.
    std::lock_guard lock(bridge.mutex);
    if (bridge.queue) {
      bridge.queue->Push(std::move(message));
    } else if (bridge.early.size() < JniHost::kMaxEarlyMessages) {
      // The oldest messages win: with 1024 waiting, the next one is counted as dropped.
      bridge.early.push_back(std::move(message));
    } else {
      ++bridge.dropped;
    }
  } catch (...) {
    ++bridge.dropped;
  }
}

// Pops a local frame on every way out of a call.
class LocalFrame {
 public:
  // A failed push leaves an OutOfMemoryError pending, so callers test ok() and pass the exception
  // to Failed.
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == JNI_OK) {}
  ~LocalFrame() {
    // Popping a frame that was not pushed would release the references of the enclosing one. The
    // null argument means that no local reference outlives the frame.
    if (ok_) env_->PopLocalFrame(nullptr);
  }
  bool ok() const { return ok_; }

 private:
  JNIEnv* env_;
  bool ok_;
};

}  // namespace

// --- text --------------------------------------------------------------------------------------

std::string JniHost::ToUtf8(JNIEnv* env, jstring text) {
  if (!text) return "";
  // Counts UTF-16 units, not characters, which is also what the buffer needs: one emoji outside
  // the basic plane counts as 2.
  const jsize length = env->GetStringLength(text);
  std::u16string utf16(static_cast<std::size_t>(length), u'\0');
  // GetStringRegion copies without pinning the string, so there is nothing to release.
  if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
  return Utf16ToUtf8(utf16);
}

jstring JniHost::ToJava(JNIEnv* env, const std::string& utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  // jsize is a signed 32-bit type, so a larger size would not survive the cast. Throwing here
  // gives callers the same null with a pending exception that a failed NewString gives.
  if (utf16.size() > static_cast<std::size_t>(INT_MAX)) {
    jclass oom = env->FindClass("java/lang/OutOfMemoryError");
    if (oom) env->ThrowNew(oom, "text too long for a Java string");
    return nullptr;
  }
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                        static_cast<jsize>(utf16.size()));
}

// Needs stringClass_, so it may run only after the constructor has succeeded. When it gives up
// halfway, the partly filled array is a local reference that goes away with Invoke's frame.
jobjectArray JniHost::ToJavaArray(JNIEnv* env, const std::vector<std::string>& items) {
  if (items.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), stringClass_, nullptr);
  if (!array) return nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    jstring item = ToJava(env, items[i]);
    if (!item) return nullptr;
    env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
    // Released inside the loop because Invoke's frame reserves room for only 8 references, while
    // the list may hold hundreds of items.
    env->DeleteLocalRef(item);
    if (env->ExceptionCheck()) return nullptr;
  }
  return array;
}

// --- life --------------------------------------------------------------------------------------

JniHost::JniHost(JavaVM* vm, jobject activity) : vm_(vm) {
  // Each early return in this constructor leaves activity_ null, so available() is false and
  // Invoke does nothing. The bridge is not touched either, and early messages go on waiting for a
  // later host.
  if (!vm_ || !activity) {
    Debug::LogError("JniHost: no Java VM or no activity; host calls will do nothing");
    return;
  }
  JNIEnv* env = Env();
  if (!env) return;
  LocalFrame frame(env, 16);
  if (!frame.ok()) {
    Failed(env, "(creating the host)");
    return;
  }
  jclass activityClass = env->GetObjectClass(activity);
  jclass stringClass = env->FindClass("java/lang/String");
  // Failed comes first in the condition so that a pending exception is cleared whatever the two
  // references are.
  if (Failed(env, "(creating the host)") || !activityClass || !stringClass) return;
  // The local references end with the frame and belong to this thread only; later calls need
  // global ones.
  activity_ = env->NewGlobalRef(activity);
  activityClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
  stringClass_ = static_cast<jclass>(env->NewGlobalRef(stringClass));
  // All or nothing: if one reference is missing, the others are given back. The destructor relies
  // on this when it tests activity_ alone.
  if (!activity_ || !activityClass_ || !stringClass_) {
    Failed(env, "(creating the host)");
    Debug::LogError("JniHost: out of global references; host calls will do nothing");
    if (activity_) env->DeleteGlobalRef(activity_);
    if (activityClass_) env->DeleteGlobalRef(activityClass_);
    if (stringClass_) env->DeleteGlobalRef(stringClass_);
    activity_ = activityClass_ = stringClass_ = nullptr;
    return;
  }
  // Runs before the bridge mutex is taken, because loading a class runs Java code, and a
  // sendMessage from there on this thread would wait for a lock the thread already holds. A
  // failure here does not stop outgoing calls.
  FindAndRegisterBridge(env);

  // From now on the bridge's messages are this host's; those sent earlier come first.
  Bridge& bridge = TheBridge();
  std::lock_guard lock(bridge.mutex);
  for (auto& message : bridge.early) messages().Push(std::move(message));
  bridge.early.clear();
  bridge.queue = sharedMessages();
  // The newest host takes the bridge over, even while an older one still exists.
  bridge.owner = this;
}

JniHost::~JniHost() {
  {
    Bridge& bridge = TheBridge();
    std::lock_guard lock(bridge.mutex);
    // If host A and then host B were created, the owner is B: destroying A changes nothing, and
    // destroying B leaves the queue null, so messages gather in early again.
    if (bridge.owner == this) {
      bridge.queue.reset();
      bridge.owner = nullptr;
    }
  }
  if (!activity_) return;
  if (JNIEnv* env = Env()) {
    env->DeleteGlobalRef(activity_);
    env->DeleteGlobalRef(activityClass_);
    env->DeleteGlobalRef(stringClass_);
  }
}

// A JNIEnv is valid only on its own thread, so it is asked for on each use and not stored. The
// error number logged below is the one from GetEnv, even when it was the attaching that failed.
JNIEnv* JniHost::Env() {
  JNIEnv* env = nullptr;
  const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (got == JNI_OK) return env;
  if (got == JNI_EDETACHED) {
    // As a daemon, so that this thread never holds up the VM's shutdown.
#ifdef __ANDROID__
    if (vm_->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) return env;
#else
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
      return env;
#endif
  }
  Debug::LogError("JniHost: this thread cannot use the Java VM (error " + std::to_string(got) +
                  "); call skipped");
  return nullptr;
}

// Tries the class loader, then FindClass. Each step that can throw is followed by a check that
// clears the exception, since the next lookup must not run with one pending.
void JniHost::FindAndRegisterBridge(JNIEnv* env) {
  // Through the activity's class loader first: on Android, FindClass on a thread that was
  // attached from native code only sees the system's classes.
  jclass bridge = nullptr;
  // activityClass_ is itself an object of type java.lang.Class, and getClassLoader is looked up on
  // that type.
  jclass classClass = env->GetObjectClass(activityClass_);
  jmethodID getLoader =
      env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = getLoader ? env->CallObjectMethod(activityClass_, getLoader) : nullptr;
  if (env->ExceptionCheck()) env->ExceptionClear();
  // getClassLoader may return null, as Java does for classes of the bootstrap loader; the search
  // then goes on with FindClass.
  if (loader) {
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // ClassLoader.loadClass wants dots in the name and FindClass wants slashes, so this literal
    // and kBridgeClass must be changed together.
    jstring name = loadClass ? env->NewStringUTF("gamebox.NativeBridge") : nullptr;
    if (name) bridge = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      // The value returned by a call that threw must not be used, so it is reset and FindClass
      // gets its turn.
      bridge = nullptr;
    }
  }
  if (!bridge) {
    bridge = env->FindClass(kBridgeClass);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      bridge = nullptr;
    }
  }
  if (!bridge) {
    Debug::LogError("JniHost: class gamebox.NativeBridge not found; the host's answers cannot "
                    "arrive");
    return;
  }
  bridgeRegistered_ = RegisterBridge(env, bridge);
}

bool JniHost::RegisterBridge(JNIEnv* env, jclass bridgeClass) {
  // The descriptor, three Strings and a void result, has to agree with both the Java declaration
  // and the parameters of NativeSendMessage; the compiler cannot check this through the cast.
  JNINativeMethod method{const_cast<char*>("sendMessage"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&NativeSendMessage)};
  if (env->RegisterNatives(bridgeClass, &method, 1) == JNI_OK) return true;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
  Debug::LogError("JniHost: cannot register NativeBridge.sendMessage; the host's answers cannot "
                  "arrive");
  return false;
}

// --- calls -------------------------------------------------------------------------------------

jmethodID JniHost::Method(JNIEnv* env, const std::string& method, const char* signature) {
  // Looked up without building a key, since this runs on every call.
  auto byName = methods_.find(std::string_view(method));
  if (byName == methods_.end()) byName = methods_.emplace(method, MethodIds{}).first;
  MethodIds& ids = byName->second;
  // Java methods can be overloaded, so the name alone does not settle the id. A linear search does
  // for the signatures used with one name.
  auto it = std::find_if(ids.begin(), ids.end(),
                         [&](const auto& entry) { return entry.first == signature; });
  if (it == ids.end()) {
    jmethodID id = env->GetMethodID(activityClass_, method.c_str(), signature);
    if (!id) env->ExceptionClear();  // NoSuchMethodError
    // A null id is stored as well, so a missing method costs one lookup, though the error below is
    // logged on each call.
    ids.emplace_back(signature, id);
    // emplace_back may move the vector's storage, so the iterator is taken afresh.
    it = ids.end() - 1;
  }
  if (!it->second)
    Debug::LogError("JniHost: the activity has no method " + method + signature + "; call skipped");
  return it->second;
}

// Returns whether an exception was pending and leaves none pending. It can run outside any
// LocalFrame, as in Invoke's first check, so it deletes its local references by hand.
bool JniHost::Failed(JNIEnv* env, const std::string& method) {
  if (!env->ExceptionCheck()) return false;
  // The reference is taken before the exception is cleared, and the exception is cleared before
  // toString is looked up, because most JNI calls are not allowed while one is pending.
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionDescribe();  // the stack trace, to stderr (logcat on a phone)
  env->ExceptionClear();
  std::string text = "an exception";
  if (thrown) {
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    jstring description =
        toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // toString is Java code and may throw too; the text then stays "an exception".
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (description) {
      text = ToUtf8(env, description);
      env->DeleteLocalRef(description);
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
  }
  Debug::LogError("JniHost: " + method + " threw " + text);
  return true;
}

// The body makes the actual Java call and may return with an exception pending, which the last
// line reports. When the call is skipped the body never runs, so a result the caller captured by
// reference keeps its initial value.
template <class Body>
void JniHost::Invoke(const std::string& method, const char* signature, Body&& body) {
  if (!activity_) return;
  JNIEnv* env = Env();
  if (!env) return;
  // An exception left pending by someone else would make every JNI call below illegal.
  if (env->ExceptionCheck()) Failed(env, "(a call before " + method + ")");
  jmethodID id = Method(env, method, signature);
  if (!id) return;
  LocalFrame frame(env, 8);
  if (!frame.ok()) {
    Failed(env, method);
    return;
  }
  body(env, id);
  Failed(env, method);
}

void JniHost::Call(const std::string& method) {
  Invoke(method, host_signature::kVoid,
         [&](JNIEnv* env, jmethodID id) { env->CallVoidMethod(activity_, id); });
}

void JniHost::CallInt(const std::string& method, int value) {
  Invoke(method, host_signature::kInt, [&](JNIEnv* env, jmethodID id) {
    // CallVoidMethod is variadic and converts nothing to the Java signature, so the argument is
    // cast to the exact JNI type.
    env->CallVoidMethod(activity_, id, static_cast<jint>(value));
  });
}

void JniHost::CallString(const std::string& method, const std::string& text) {
  Invoke(method, host_signature::kString, [&](JNIEnv* env, jmethodID id) {
    jstring a = ToJava(env, text);
    // A null here means that ToJava left an exception pending. The Java call is skipped, and
    // Invoke logs the exception under this method's name.
    if (a) env->CallVoidMethod(activity_, id, a);
  });
}

void JniHost::CallInit(const std::string& method, const std::string& adId,
                       const std::string& openId, int param, int limit) {
  Invoke(method, host_signature::kInit, [&](JNIEnv* env, jmethodID id) {
    jstring a = ToJava(env, adId);
    // The second text is converted only if the first succeeded, so testing b alone covers both.
    // The other calls with two texts use the same chain.
    jstring b = a ? ToJava(env, openId) : nullptr;
    if (b) env->CallVoidMethod(activity_, id, a, b, static_cast<jint>(param), static_cast<jint>(limit));
  });
}

void JniHost::CallInitArray(const std::string& method, const std::vector<std::string>& adIds,
                            const std::string& openId, int param, int limit) {
  Invoke(method, host_signature::kInitArray, [&](JNIEnv* env, jmethodID id) {
    jobjectArray a = ToJavaArray(env, adIds);
    jstring b = a ? ToJava(env, openId) : nullptr;
    if (b) env->CallVoidMethod(activity_, id, a, b, static_cast<jint>(param), static_cast<jint>(limit));
  });
}

void JniHost::CallEvent(const std::string& method, const std::string& eventId,
                        const std::string& desc) {
  Invoke(method, host_signature::kEvent, [&](JNIEnv* env, jmethodID id) {
    jstring a = ToJava(env, eventId);
    jstring b = a ? ToJava(env, desc) : nullptr;
    if (b) env->CallVoidMethod(activity_, id, a, b);
  });
}

// Empty text may mean a Java null, an empty Java string, or a call that was skipped or threw; the
// caller cannot tell these apart.
std::string JniHost::CallStringResult(const std::string& method) {
  std::string result;
  Invoke(method, host_signature::kStringResult, [&](JNIEnv* env, jmethodID id) {
    auto r = static_cast<jstring>(env->CallObjectMethod(activity_, id));
    if (!env->ExceptionCheck()) result = ToUtf8(env, r);
  });
  return result;
}

std::string JniHost::CallIntIntString(const std::string& method, int a, int b) {
  std::string result;
  Invoke(method, host_signature::kIntIntString, [&](JNIEnv* env, jmethodID id) {
    auto r = static_cast<jstring>(
        env->CallObjectMethod(activity_, id, static_cast<jint>(a), static_cast<jint>(b)));
    if (!env->ExceptionCheck()) result = ToUtf8(env, r);
  });
  return result;
}

void JniHost::CallActivityInit(const std::string& method, const std::string& adId,
                               const std::string& openId, int gravity, int limit) {
  // The activity is both the object called and the first argument, as the Java signature takes an
  // activity parameter.
  Invoke(method, host_signature::kActivityInit, [&](JNIEnv* env, jmethodID id) {
    jstring a = ToJava(env, adId);
    jstring b = a ? ToJava(env, openId) : nullptr;
    if (b)
      env->CallVoidMethod(activity_, id, activity_, a, b, static_cast<jint>(gravity),
                          static_cast<jint>(limit));
  });
}

void JniHost::CallActivityInitArray(const std::string& method,
                                    const std::vector<std::string>& adIds,
                                    const std::string& openId, int gravity, int limit) {
  Invoke(method, host_signature::kActivityInitArray, [&](JNIEnv* env, jmethodID id) {
    jobjectArray a = ToJavaArray(env, adIds);
    jstring b = a ? ToJava(env, openId) : nullptr;
    if (b)
      env->CallVoidMethod(activity_, id, activity_, a, b, static_cast<jint>(gravity),
                          static_cast<jint>(limit));
  });
}

bool JniHost::CallActivityBool(const std::string& method) {
  bool result = false;
  Invoke(method, host_signature::kActivityBool, [&](JNIEnv* env, jmethodID id) {
    const jboolean r = env->CallBooleanMethod(activity_, id, activity_);
    // The returned value counts only if nothing was thrown; a skipped or failed call gives false.
    result = !env->ExceptionCheck() && r == JNI_TRUE;
  });
  return result;
}

void JniHost::CallActivity(const std::string& method) {
  Invoke(method, host_signature::kActivity,
         [&](JNIEnv* env, jmethodID id) { env->CallVoidMethod(activity_, id, activity_); });
}

void JniHost::Tick(double) {
  Bridge& bridge = TheBridge();
  // exchange reads and zeroes in one step, so a rejection counted by a Java thread at the same
  // moment shows up in this tick or the next and is not lost.
  if (const unsigned n = bridge.rejected.exchange(0))
    Debug::LogError("JniHost: " + std::to_string(n) +
                    " message(s) from NativeBridge.sendMessage had no object or method name and "
                    "were dropped");
  if (const unsigned n = bridge.dropped.exchange(0))
    Debug::LogError("JniHost: " + std::to_string(n) +
                    " message(s) from NativeBridge.sendMessage were dropped (no host to take them, "
                    "or out of memory)");
}

}  // namespace engine
