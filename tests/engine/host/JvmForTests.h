#pragma once
// One JVM for a test program, created once before its first test on the classes it names. It runs
// with -Xcheck:jni and everything it prints is captured, so JNI misuse (a call made with an
// exception pending, say) can fail a test rather than leave a warning nobody reads.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace jvmtest {

inline JavaVM* vm = nullptr;
inline JNIEnv* env = nullptr;

inline std::mutex& OutputMutex() {
  static std::mutex m;
  return m;
}
inline std::string& Output() {
  static std::string s;
  return s;
}

// The JVM's own printing (warnings of -Xcheck:jni among it) comes through here.
inline jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
  char buffer[4096];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  {
    std::lock_guard lock(OutputMutex());
    Output().append(buffer, n < 0 ? 0 : std::min<std::size_t>(n, sizeof buffer - 1));
  }
  return std::vfprintf(stream, format, args);
}

// What the JVM printed since the last look.
inline std::string TakeOutput() {
  std::lock_guard lock(OutputMutex());
  std::string out;
  out.swap(Output());
  return out;
}

// Creates the JVM on `classPath` with -Xcheck:jni and the `extra` options.
class Environment : public ::testing::Environment {
 public:
  Environment(std::string classPath, std::vector<std::string> extra = {}) : classPath_(std::move(classPath)), extra_(std::move(extra)) {}
  void SetUp() override {
    std::vector<std::string> texts{"-Djava.class.path=" + classPath_, "-Xcheck:jni"};
    texts.insert(texts.end(), extra_.begin(), extra_.end());
    std::vector<JavaVMOption> options;
    for (auto& t : texts) options.push_back({t.data(), nullptr});
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = (jint)options.size();
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }

 private:
  std::string classPath_;
  std::vector<std::string> extra_;
};

}  // namespace jvmtest
