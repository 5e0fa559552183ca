/*
 * Lets the store tests inspect files without going through the store: a scratch folder, whole-file
 * reads and writes, direct SQL, and a commit count taken from the bytes of the write-ahead log.
 * ReadFile gives an empty string for a file it cannot open, so CountWalCommits reports 0 for a log
 * that does not exist. RawQuery opens its own connection on each call and reports SQL errors as
 * test failures, not through its result.
 */
#include "PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace prefs_test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gb-prefs-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports failures there instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> TempDir::Matching(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {
// Reads a big-endian number. Without the uint8_t cast, a byte such as 0x80 could sign-extend and
// overwrite the higher bits.
std::uint32_t Be32(const std::string& b, size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) |
         (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
}  // namespace

int CountWalCommits(const std::string& walPath) {
  const std::string wal = ReadFile(walPath);
  if (wal.size() < 32) return 0;
  const std::uint32_t pageSize = Be32(wal, 8);
  const std::uint32_t salt1 = Be32(wal, 16), salt2 = Be32(wal, 20);
  int commits = 0;
  // A 32-byte file header is followed by frames, each a 24-byte header and one page. With
  // 4096-byte pages they start at 32, 4152 and so on; an incomplete last frame is not counted.
  for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
    if (Be32(wal, at + 8) != salt1 || Be32(wal, at + 12) != salt2) break;  // stale frames
    // This field holds the database size in pages on a commit frame and 0 on other frames.
    if (Be32(wal, at + 4) != 0) ++commits;
  }
  return commits;
}

std::vector<std::string> RawQuery(const std::string& dbPath, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const char* tail = sql.c_str();
    // Runs each statement of SQL in turn, keeping the rows of all of them.
    while (rc == SQLITE_OK && *tail) {
      // Moves tail past the statement just compiled. st stays null when only blanks or comments
      // are left, which ends the loop without an error.
      rc = sqlite3_prepare_v2(db, tail, -1, &st, &tail);
      if (rc != SQLITE_OK || !st) break;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
      sqlite3_finalize(st);
      st = nullptr;
    }
  }
  if (rc != SQLITE_OK)
    ADD_FAILURE() << "SQL on " << dbPath << " failed: " << sqlite3_errmsg(db) << "\n" << sql;
  sqlite3_close(db);
  return rows;
}

}  // namespace prefs_test
