#pragma once
// The game's native entry point on Android: what runs when the app's library is loaded and when
// its main function starts.
//
// Library load (JNI_OnLoad, NativeEntry.cpp): the VM is remembered and, when the Java class
// gamebox.NativeEntry (android/java/gamebox/NativeEntry.java) is at hand, its native method
// nativeMain is registered, so the app needs no mangled JNI symbols.
//
// Main (SDL's main on Android, or NativeEntry.nativeMain from Java): the program's options are read
// from the arguments as on the desktop, the engine is built, and the JNI host on the activity is
// installed before the first frame, so the ad manager's very first host calls ("getChannel" and the
// placement set-up) reach the channel SDK. The host setting is "jni" unless the arguments choose
// another.
#include <jni.h>

#include <string>
#include <vector>

namespace gamebox_android {

// The JNI version the entry asks for.
inline constexpr jint kJniVersion = JNI_VERSION_1_6;
// Java name of the class that carries nativeMain.
inline constexpr const char* kEntryClass = "gamebox/NativeEntry";

// Library load: remembers `vm` and registers nativeMain when gamebox.NativeEntry can be found.
// Returns the JNI version, or JNI_ERR when the VM gives no environment.
jint OnLoad(JavaVM* vm);
// The VM remembered at library load, or null.
JavaVM* LoadedVm();

// Runs the program with `args` (the options of the gamebox program, without the program name) and
// the JNI host on `activity` (any reference; the host keeps its own). On the thread attached as
// `env`, which becomes the game's main thread until the program ends. Returns its exit code; 2 for
// bad options or when no VM was remembered.
int Main(JNIEnv* env, jobject activity, const std::vector<std::string>& args);

}  // namespace gamebox_android
