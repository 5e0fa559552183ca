// The JNI host's calls against raw JNI doing the same work (method id looked up once, strings
// made and released), in a JVM of this process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/host/JniHost.h"

namespace {

// Times calls from C++ into a Java object in pairs, once through engine::JniHost and once straight
// on the JNIEnv, for an int argument, a string argument and a string result. main starts the JVM
// and fills these globals before it runs the benchmarks, so their bodies use them unchecked. A
// JNIEnv belongs to one thread, so the raw halves must run on the thread that called main.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jobject g_activity = nullptr;  // global

void BM_JniHostCallInt(benchmark::State& state) {
  engine::JniHost host(g_vm, g_activity);
  for (auto _ : state) host.CallInt("showWaterFallBannerAd", 1200);
}
BENCHMARK(BM_JniHostCallInt);

void BM_RawCallInt(benchmark::State& state) {
  jclass c = g_env->GetObjectClass(g_activity);
  jmethodID id = g_env->GetMethodID(c, "showWaterFallBannerAd", "(I)V");
  for (auto _ : state) {
    g_env->CallVoidMethod(g_activity, id, 1200);
    // JNI forbids most calls while an exception is pending, so the check belongs to the cost of a
    // call.
    benchmark::DoNotOptimize(g_env->ExceptionCheck());
  }
  g_env->DeleteLocalRef(c);
}
BENCHMARK(BM_RawCallInt);

void BM_JniHostCallString(benchmark::State& state) {
  engine::JniHost host(g_vm, g_activity);
  for (auto _ : state) host.CallString("showToast", "暂无广告资源");
}
BENCHMARK(BM_JniHostCallString);

void BM_RawCallStringUtf(benchmark::State& state) {
  jclass c = g_env->GetObjectClass(g_activity);
  jmethodID id = g_env->GetMethodID(c, "showToast", "(Ljava/lang/String;)V");
  for (auto _ : state) {
    jstring s = g_env->NewStringUTF("暂无广告资源");
    g_env->CallVoidMethod(g_activity, id, s);
    benchmark::DoNotOptimize(g_env->ExceptionCheck());
    // The loop never returns to Java, which would free local references, so without this each
    // iteration would leave one more behind.
    g_env->DeleteLocalRef(s);
  }
  g_env->DeleteLocalRef(c);
}
BENCHMARK(BM_RawCallStringUtf);

void BM_JniHostStringResult(benchmark::State& state) {
  engine::JniHost host(g_vm, g_activity);
  for (auto _ : state) benchmark::DoNotOptimize(host.CallStringResult("getChannel"));
}
BENCHMARK(BM_JniHostStringResult);

void BM_RawStringResultUtf(benchmark::State& state) {
  jclass c = g_env->GetObjectClass(g_activity);
  jmethodID id = g_env->GetMethodID(c, "getChannel", "()Ljava/lang/String;");
  for (auto _ : state) {
    auto s = static_cast<jstring>(g_env->CallObjectMethod(g_activity, id));
    const char* chars = g_env->GetStringUTFChars(s, nullptr);
    // Copied before the release below, after which chars is no longer valid.
    std::string out(chars);
    g_env->ReleaseStringUTFChars(s, chars);
    g_env->DeleteLocalRef(s);
    benchmark::DoNotOptimize(out);
  }
  g_env->DeleteLocalRef(c);
}
BENCHMARK(BM_RawStringResultUtf);

}  // namespace

int main(int argc, char** argv) {
  std::string classPath = std::string("-Djava.class.path=") + GAMEBOX_BENCH_CLASS_PATH;
  JavaVMOption options[1];
  options[0].optionString = classPath.data();
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 1;
  args.options = options;
  // Success also attaches this thread to the JVM, which makes g_env usable here.
  if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args) != JNI_OK) {
    std::fprintf(stderr, "cannot start a JVM\n");
    return 1;
  }
  jclass c = g_env->FindClass("gamebox/bench/BenchActivity");
  if (!c) {
    std::fprintf(stderr, "gamebox.bench.BenchActivity not found under %s\n", GAMEBOX_BENCH_CLASS_PATH);
    return 1;
  }
  jobject local = g_env->NewObject(c, g_env->GetMethodID(c, "<init>", "()V"));
  // A local reference holds only on this thread; the global one keeps the object alive across the
  // benchmarks and works on any thread.
  g_activity = g_env->NewGlobalRef(local);
  g_env->DeleteLocalRef(local);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
