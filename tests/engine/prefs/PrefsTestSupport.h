#pragma once
// Helpers shared by the store tests: a scratch folder per test and raw looks into store files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace prefs_test {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  const std::filesystem::path& dir() const { return dir_; }
  // Files in the folder whose name starts with PREFIX, sorted.
  std::vector<std::string> Matching(const std::string& prefix) const;

 private:
  std::filesystem::path dir_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// Number of committed transactions in the live part of a write-ahead log file: frames whose
// "database size after commit" field is set and whose salts match the log header.
int CountWalCommits(const std::string& walPath);

// Runs SQL on the file with a plain SQLite connection; returns the first column of every row.
// Fails the current test on an SQLite error.
std::vector<std::string> RawQuery(const std::string& dbPath, const std::string& sql);

}  // namespace prefs_test

// For code running in a forked child, where a failed gtest assertion would not reach the parent:
// names the failed condition on stderr and leaves the enclosing int function with a non-zero code.
#define PREFS_CHILD_CHECK(cond)                                                     \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #cond); \
      return 1;                                                                     \
    }                                                                               \
  } while (0)
