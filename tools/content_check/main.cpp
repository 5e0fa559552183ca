// The content checker.
//
//   content_check [--content DIR] [--seconds S] [--jobs N] [--scene NAME]... [DIR [S]]
//     loads the build list (a number or name claimed twice fails it), holds every JSON file of
//     the content folder to the canonical form, loads and runs every scene of the build list (or
//     the ones named) headless for S seconds (3 by default; N processes at once) and instantiates
//     every template; fails on any content error, unhandled error, file not in the canonical
//     form, or character that no font of the text font chain has (it would show as a box).
//
//   content_check --format [--content DIR] [FILES...]
//     rewrites the files (by default every JSON file of the content folder) in the canonical form;
//     a file that cannot be read is reported and left as it is.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentFormat.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

struct Args {
  bool format = false;
  std::string content = engine::DefaultContentDir();
  double seconds = 3.0;
  int jobs = 1;
  std::vector<std::string> files;
  std::vector<std::string> scenes;  // only these scenes run
};

const char* kUsage =
    "usage: content_check [--content DIR] [--seconds S] [--jobs N] [--scene NAME]... [DIR [S]]\n"
    "       content_check --format [--content DIR] [FILES...]\n";

bool ParseArgs(int argc, char** argv, Args& a, std::string& error) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) { error = s + " needs a value"; return false; }
      out = argv[++i];
      return true;
    };
    std::string v;
    try {
      if (s == "--format") a.format = true;
      else if (s == "--content") { if (!value(a.content)) return false; }
      else if (s == "--seconds") { if (!value(v)) return false; a.seconds = std::stod(v); }
      else if (s == "--jobs") { if (!value(v)) return false; a.jobs = std::max(1, std::stoi(v)); }
      else if (s == "--scene") { if (!value(v)) return false; a.scenes.push_back(v); }
      else if (s.rfind("--", 0) == 0) { error = "unknown argument " + s; return false; }
      else positional.push_back(s);
    } catch (...) {
      error = s + " needs a number, got \"" + v + "\"";
      return false;
    }
  }
  if (a.format) a.files = positional;
  else {
    if (positional.size() > 2) { error = "too many arguments"; return false; }
    if (!positional.empty()) a.content = positional[0];
    if (positional.size() > 1) {
      try { a.seconds = std::stod(positional[1]); } catch (...) { error = "seconds must be a number"; return false; }
    }
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every JSON file of the content folder, in name order.
std::vector<fs::path> ContentFiles(const fs::path& dir) {
  std::vector<fs::path> v;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") v.push_back(it->path());
  std::sort(v.begin(), v.end());
  return v;
}

// A file's path inside the content folder ("scenes/GameBox.json"), or empty when it is outside.
std::string InContent(const fs::path& file, const fs::path& content) {
  std::error_code ec;
  fs::path f = fs::weakly_canonical(file, ec), c = fs::weakly_canonical(content, ec);
  auto rel = f.lexically_relative(c);
  if (rel.empty() || *rel.begin() == "..") return "";
  return rel.generic_string();
}

engine::EngineConfig Config(const Args& a) {
  engine::EngineConfig cfg;
  cfg.contentDir = a.content;
  return cfg;
}

int Format(const Args& a) {
  engine::Debug::SetConsole(false);
  std::vector<fs::path> files;
  for (auto& f : a.files) files.emplace_back(f);
  if (files.empty()) files = ContentFiles(a.content);
  int failed = 0, changed = 0;
  for (auto& f : files) {
    std::string rel = InContent(f, a.content);
    if (rel.empty()) {
      std::printf("FAIL %s: not inside the content folder %s (give it with --content DIR)\n", f.c_str(), a.content.c_str());
      ++failed;
      continue;
    }
    auto text = ReadFile(f);
    if (!text) {
      std::printf("FAIL %s: cannot read the file\n", f.c_str());
      ++failed;
      continue;
    }
    engine::Engine e(Config(a));
    e.settings.Set("host", "none");
    engine::FormatResult r = engine::FormatContent(*text, rel, f.string());
    if (!r.ok) {
      std::printf("FAIL %s (left as it is)\n", f.c_str());
      for (auto& err : r.errors) std::printf("  %s\n", err.c_str());
      ++failed;
      continue;
    }
    if (r.text != *text) {
      std::ofstream out(f, std::ios::binary | std::ios::trunc);
      out << r.text;
      if (!out) {
        std::printf("FAIL %s: cannot write the file\n", f.c_str());
        ++failed;
        continue;
      }
      ++changed;
    }
  }
  std::printf("content format: %zu files, %d rewritten, %d failures\n", files.size(), changed, failed);
  return failed ? 1 : 0;
}

// Collects what the check fails on from the log.
struct Problems {
  std::vector<std::string> lines;
  int sink;
  Problems() {
    sink = engine::Debug::AddSink([this](const engine::LogEntry& e) {
      if (e.level == engine::LogLevel::Error &&
          (e.message.rfind("content error:", 0) == 0 || e.message.rfind("unhandled error", 0) == 0 ||
           e.message.rfind("fonts: no glyph", 0) == 0))
        lines.push_back(e.message);
    });
  }
  ~Problems() { engine::Debug::RemoveSink(sink); }
};

// Measures every text of the scene, shown or not, so a character that no font has is reported.
void MeasureTexts() {
  for (engine::Text* t : engine::FindObjectsOfType<engine::Text>(true)) (void)t->preferredWidth();
}

// Runs one scene; its report ("ok   scene ..." or "FAIL scene ..." and the problems).
std::string RunScene(const Args& a, const engine::BuildEntry& s, bool& failed) {
  Problems problems;
  {
    engine::Engine e(Config(a));
    e.settings.Set("host", "none");
    e.Boot(s.name);
    e.RunSeconds(a.seconds);
    MeasureTexts();
  }
  failed = !problems.lines.empty();
  std::string out = std::string(failed ? "FAIL" : "ok  ") + " scene " + s.name + " #" + std::to_string(s.number) + "\n";
  for (auto& p : problems.lines) out += "  " + p + "\n";
  return out;
}

// Runs the scenes in `jobs` processes at once (each takes every jobs-th scene) and prints the
// reports in build-list order. Returns the number of failed scenes.
int RunScenes(const Args& a, const std::vector<engine::BuildEntry>& scenes) {
  int jobs = std::min<int>(a.jobs, (int)std::max<size_t>(1, scenes.size()));
  std::vector<std::string> reports(scenes.size());
  std::vector<char> failed(scenes.size(), 0);
  if (jobs <= 1) {
    for (size_t i = 0; i < scenes.size(); ++i) {
      bool f = false;
      reports[i] = RunScene(a, scenes[i], f);
      failed[i] = f;
    }
  } else {
    std::fflush(stdout);
    struct Worker { pid_t pid; int fd; };
    std::vector<Worker> workers;
    for (int k = 0; k < jobs; ++k) {
      int fds[2];
      if (pipe(fds) != 0) { std::perror("content check: pipe"); return (int)scenes.size(); }
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // One record a scene: index, failed flag, report length, report.
        for (size_t i = k; i < scenes.size(); i += jobs) {
          bool f = false;
          std::string r = RunScene(a, scenes[i], f);
          std::string rec = std::to_string(i) + " " + (f ? "1" : "0") + " " + std::to_string(r.size()) + "\n" + r;
          for (size_t off = 0; off < rec.size();) {
            ssize_t n = write(fds[1], rec.data() + off, rec.size() - off);
            if (n <= 0) _exit(3);
            off += (size_t)n;
          }
        }
        close(fds[1]);
        _exit(0);
      }
      close(fds[1]);
      workers.push_back({pid, fds[0]});
    }
    for (auto& w : workers) {
      std::string data;
      char buf[65536];
      ssize_t n;
      while ((n = read(w.fd, buf, sizeof buf)) > 0) data.append(buf, (size_t)n);
      close(w.fd);
      int status = 0;
      waitpid(w.pid, &status, 0);
      size_t pos = 0;
      while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        if (nl == std::string::npos) break;
        size_t idx = 0, len = 0;
        int f = 0;
        if (std::sscanf(data.c_str() + pos, "%zu %d %zu", &idx, &f, &len) != 3 || idx >= scenes.size()) break;
        reports[idx] = data.substr(nl + 1, len);
        failed[idx] = (char)f;
        pos = nl + 1 + len;
      }
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("FAIL a worker of the scene runs ended abnormally\n");
    }
    // A scene whose worker died before reporting it counts as failed.
    for (size_t i = 0; i < scenes.size(); ++i)
      if (reports[i].empty()) {
        reports[i] = "FAIL scene " + scenes[i].name + " #" + std::to_string(scenes[i].number) + ": no report (its run crashed)\n";
        failed[i] = 1;
      }
  }
  int n = 0;
  for (size_t i = 0; i < scenes.size(); ++i) {
    std::fputs(reports[i].c_str(), stdout);
    n += failed[i];
  }
  return n;
}

int Check(const Args& a, const char* self) {
  engine::Debug::SetConsole(false);
  int failures = 0;

  std::vector<engine::BuildEntry> scenes;
  {
    engine::Engine e(Config(a));
    std::string err;
    if (!e.buildList.Load(a.content, err)) {
      std::printf("FAIL build list\n");
      std::istringstream lines(err);
      for (std::string l; std::getline(lines, l);) std::printf("  %s\n", l.c_str());
      std::printf("content check: the build list cannot be loaded\n");
      return 1;
    }
    if (a.scenes.empty()) scenes = e.buildList.entries();
    for (auto& name : a.scenes) {
      const engine::BuildEntry* s = e.buildList.ByName(name);
      if (!s) {
        std::printf("content check: no scene \"%s\" in the build list\n", name.c_str());
        return 1;
      }
      scenes.push_back(*s);
    }
  }

  // Every file in its canonical form.
  int notCanonical = 0;
  auto files = ContentFiles(a.content);
  for (auto& f : files) {
    std::string rel = InContent(f, a.content);
    auto text = ReadFile(f);
    engine::Engine e(Config(a));
    e.settings.Set("host", "none");
    engine::FormatResult r = text ? engine::FormatContent(*text, rel, f.string()) : engine::FormatResult{};
    if (!text) r.errors.push_back(f.string() + ": cannot read the file");
    if (!r.ok) {
      ++failures;
      std::printf("FAIL file %s\n", rel.c_str());
      for (auto& err : r.errors) std::printf("  %s\n", err.c_str());
    } else if (r.text != *text) {
      ++failures;
      ++notCanonical;
      std::printf("FAIL file %s: not in the canonical content form; fix it with: %s --format %s\n", rel.c_str(), self, f.c_str());
    }
  }
  if (notCanonical)
    std::printf("  (%d files not in the canonical form; fix them all with: %s --format --content %s)\n", notCanonical, self, a.content.c_str());

  failures += RunScenes(a, scenes);

  fs::path prefabs = fs::path(a.content) / "prefabs";
  for (auto& f : ContentFiles(prefabs)) {
    std::string rel = f.lexically_relative(prefabs).replace_extension().generic_string();
    Problems problems;
    {
      engine::Engine e(Config(a));
      e.settings.Set("host", "none");
      engine::Prefab p = engine::Resources::LoadPrefab(rel);
      if (p) engine::Instantiate(p);
      else problems.lines.push_back("cannot load the template");
      e.RunFrames(10);
      MeasureTexts();
    }
    if (!problems.lines.empty()) {
      ++failures;
      std::printf("FAIL template %s\n", rel.c_str());
      for (auto& pr : problems.lines) std::printf("  %s\n", pr.c_str());
    } else {
      std::printf("ok   template %s\n", rel.c_str());
    }
  }
  std::printf("content check: %zu scenes, %zu files, %d failures\n", scenes.size(), files.size(), failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  std::string error;
  if (!ParseArgs(argc, argv, a, error)) {
    std::fprintf(stderr, "content_check: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  return a.format ? Format(a) : Check(a, argv[0]);
}
