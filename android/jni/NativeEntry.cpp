#include "android/jni/NativeEntry.h"

#include <cstdio>
#include <memory>

#include "ads/HostService.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/host/JniHost.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>
#endif

namespace gamebox_android {
namespace {

JavaVM* g_vm = nullptr;

std::vector<std::string> ToStrings(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  if (!array) return out;
  const jsize n = env->GetArrayLength(array);
  for (jsize i = 0; i < n; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    out.push_back(engine::JniHost::ToUtf8(env, item));
    if (item) env->DeleteLocalRef(item);
  }
  return out;
}

// gamebox.NativeEntry.nativeMain(Object activity, String[] args): int.
jint JNICALL NativeMain(JNIEnv* env, jclass, jobject activity, jobjectArray args) {
  return Main(env, activity, ToStrings(env, args));
}

}  // namespace

jint OnLoad(JavaVM* vm) {
  g_vm = vm;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK || !env) return JNI_ERR;
  // SDL's own activity starts the game through its main function and may not carry the class.
  if (jclass entry = env->FindClass(kEntryClass)) {
    static const JNINativeMethod method{const_cast<char*>("nativeMain"),
                                        const_cast<char*>("(Ljava/lang/Object;[Ljava/lang/String;)I"),
                                        reinterpret_cast<void*>(&NativeMain)};
    if (env->RegisterNatives(entry, &method, 1) != JNI_OK) env->ExceptionClear();
    env->DeleteLocalRef(entry);
  } else {
    env->ExceptionClear();
  }
  return kJniVersion;
}

JavaVM* LoadedVm() { return g_vm; }

int Main(JNIEnv* env, jobject activity, const std::vector<std::string>& args) {
  if (!g_vm && env) env->GetJavaVM(&g_vm);
  if (!g_vm || !activity) {
    std::fprintf(stderr, "gamebox: the native entry has no Java VM or no activity\n");
    return 2;
  }
  std::vector<std::string> argv{"gamebox"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  app::Options o;
  std::string error;
  if (!app::ParseOptions(static_cast<int>(raw.size()), raw.data(), o, error)) {
    std::fprintf(stderr, "gamebox: %s\n", error.c_str());
    return 2;
  }
  // The JNI host is the app's own; the arguments may still choose another (a test build).
  bool hostChosen = false;
  for (const auto& kv : o.sets) hostChosen |= kv.rfind("host=", 0) == 0;
  if (!hostChosen) o.sets.push_back("host=jni");
  return app::Run(o, [activity](engine::Engine& e) {
    if (e.settings.GetString("host") != "jni") return;
    auto host = std::make_unique<engine::JniHost>(g_vm, activity);
    engine::Debug::Log(std::string("native entry: JNI host installed") +
                       (host->bridgeRegistered() ? "" : " (its answers cannot be received: no NativeBridge)"));
    ads::InstallHost(e, std::move(host));
  });
}

}  // namespace gamebox_android

// The library's load by the VM (System.loadLibrary on Android).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return gamebox_android::OnLoad(vm); }

#ifdef __ANDROID__
// SDL's activity runs the game through its main function on the game's thread.
extern "C" int SDL_main(int argc, char** argv) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int code = gamebox_android::Main(env, activity, args);
  if (activity) env->DeleteLocalRef(activity);
  return code;
}
#endif

// The same load when the library is linked into the program itself rather than loaded from a file
// (a JNI library "gamebox" linked statically): System.loadLibrary("gamebox") looks for this name in
// the program first. Such a library must answer version 1.8 or later.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_gamebox(JavaVM* vm, void*) {
  return gamebox_android::OnLoad(vm) == JNI_ERR ? JNI_ERR : JNI_VERSION_1_8;
}
