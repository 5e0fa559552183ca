// The store under a power cut, tested the way SQLite tests itself: a VFS over the default one
// remembers, for every file, what it held at its last sync; at a chosen write or sync, the
// "power goes": the files as a disk would hold them after the cut (every write since the last
// sync thrown away) are copied aside, and the store is opened again from that copy.
//
// The play: frames that each change a few keys and commit, a pause (or a Save) now and then, and
// quit at the end. After a cut at any of those operations the store must open without damage and
// hold exactly the values of one commit at or after the last pause, Save or quit that finished
// before the cut: per-frame commits since then may be lost, nothing before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::TempDir;
using State = std::map<std::string, int>;

// ---- the VFS ---------------------------------------------------------------------------------

struct CutVfs {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  // What each file held at its last sync (a file first seen holds its content at that moment).
  std::map<std::string, std::string> synced;
  long ops = 0;      // writes, truncations and syncs so far
  long cutAt = -1;   // the operation before which the power goes; -1: never
  bool cut = false;
  std::string cutDir;
  std::function<void()> onCut;  // notes what the play had finished at the cut
};

CutVfs* g_vfs = nullptr;

struct CutFile {
  sqlite3_file base;
  sqlite3_file* real;
  std::string path;  // empty for files SQLite keeps without a name
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f)->real; }

std::string Content(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0) real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0);
  return bytes;
}

// The disk after the cut: every tracked file as of its last sync.
void PowerCut() {
  g_vfs->cut = true;
  for (const auto& [path, bytes] : g_vfs->synced) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    prefs_test::WriteFile(g_vfs->cutDir + "/" + name, bytes);
  }
  if (g_vfs->onCut) g_vfs->onCut();
}

// Counts an operation that changes the disk and cuts the power before it when its turn comes.
void Tick() {
  if (!g_vfs->cut && g_vfs->ops++ == g_vfs->cutAt) PowerCut();
}

int Close(sqlite3_file* f) {
  auto* cf = reinterpret_cast<CutFile*>(f);
  const int rc = cf->real->pMethods ? cf->real->pMethods->xClose(cf->real) : SQLITE_OK;
  sqlite3_free(cf->real);
  cf->path.~basic_string();
  return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (!reinterpret_cast<CutFile*>(f)->path.empty()) Tick();
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!reinterpret_cast<CutFile*>(f)->path.empty()) Tick();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int) {
  auto* cf = reinterpret_cast<CutFile*>(f);
  if (cf->path.empty()) return SQLITE_OK;
  Tick();
  // The real sync is left out: the test keeps its own idea of the disk, and stays fast.
  g_vfs->synced[cf->path] = Content(cf->real);
  return SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1: no shared memory, which the store does not need (it locks exclusively, so SQLite
// keeps the log's index in process memory) and no memory mapping.
sqlite3_io_methods MakeMethods() {
  sqlite3_io_methods m{};
  m.iVersion = 1;
  m.xClose = Close;
  m.xRead = Read;
  m.xWrite = Write;
  m.xTruncate = Truncate;
  m.xSync = Sync;
  m.xFileSize = FileSize;
  m.xLock = Lock;
  m.xUnlock = Unlock;
  m.xCheckReservedLock = CheckReservedLock;
  m.xFileControl = FileControl;
  m.xSectorSize = SectorSize;
  m.xDeviceCharacteristics = DeviceCharacteristics;
  return m;
}
const sqlite3_io_methods kMethods = MakeMethods();

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* cf = reinterpret_cast<CutFile*>(f);
  cf->base.pMethods = nullptr;
  cf->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_vfs->real->szOsFile));
  std::memset(cf->real, 0, g_vfs->real->szOsFile);
  const int rc = g_vfs->real->xOpen(g_vfs->real, name, cf->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    if (cf->real->pMethods) cf->real->pMethods->xClose(cf->real);
    sqlite3_free(cf->real);
    return rc;
  }
  new (&cf->path) std::string(name ? name : "");
  // A file seen for the first time is on the disk as it is now (an empty one when just created).
  if (name && !g_vfs->synced.count(cf->path)) g_vfs->synced[cf->path] = Content(cf->real);
  cf->base.pMethods = &kMethods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Tick();
  g_vfs->synced.erase(name);  // taken as done at once: the log goes only once it was folded in
  return g_vfs->real->xDelete(g_vfs->real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_vfs->real->xAccess(g_vfs->real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_vfs->real->xFullPathname(g_vfs->real, name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_vfs->real->xRandomness(g_vfs->real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_vfs->real->xSleep(g_vfs->real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_vfs->real->xCurrentTime(g_vfs->real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_vfs->real->xGetLastError(g_vfs->real, n, out); }

// Installs the VFS as the default for as long as it lives.
class ScopedCutVfs {
 public:
  explicit ScopedCutVfs(CutVfs& v) : v_(v) {
    v.real = sqlite3_vfs_find(nullptr);
    v.vfs.iVersion = 1;
    v.vfs.szOsFile = sizeof(CutFile);
    v.vfs.mxPathname = v.real->mxPathname;
    v.vfs.zName = "powercut";
    v.vfs.xOpen = Open;
    v.vfs.xDelete = Delete;
    v.vfs.xAccess = Access;
    v.vfs.xFullPathname = FullPathname;
    v.vfs.xRandomness = Randomness;
    v.vfs.xSleep = Sleep;
    v.vfs.xCurrentTime = CurrentTime;
    v.vfs.xGetLastError = GetLastError;
    g_vfs = &v;
    sqlite3_vfs_register(&v.vfs, 1);
  }
  ~ScopedCutVfs() {
    sqlite3_vfs_unregister(&v_.vfs);
    g_vfs = nullptr;
  }

 private:
  CutVfs& v_;
};

// ---- the play --------------------------------------------------------------------------------

// What the play had committed by the moment of the cut.
struct Progress {
  std::vector<State> commits{State{}};  // the state after each finished commit; first: empty
  size_t kept = 0;                      // index of the last commit that had been made durable
};

// Frames of the play, from `seed`: each frame changes one to three of twelve keys and commits;
// every few frames the game pauses (or saves), which commits durably; the store closes (quit) at
// the end.
void Play(const std::string& path, unsigned seed, Progress& p, Progress* atCut, CutVfs& vfs) {
  std::mt19937 rng(seed);
  vfs.onCut = [&] { if (atCut) *atCut = p; };
  engine::PrefsStore store;
  store.Open(path);
  State now;
  int counter = 0;
  for (int frame = 0; frame < 24; ++frame) {
    const int changes = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < changes; ++i) {
      const std::string key = "level" + std::to_string(rng() % 12);
      now[key] = ++counter;
      store.SetInt(key, counter);
    }
    const bool pause = rng() % 6 == 0;
    if (pause ? store.CommitDurable() : store.Commit()) {
      p.commits.push_back(now);
      if (pause) p.kept = p.commits.size() - 1;
    }
  }
  store.Close();  // quit: durable
  p.kept = p.commits.size() - 1;
  vfs.onCut = nullptr;
}

State ReadBack(const std::string& path, bool& opened) {
  engine::PrefsStore store;
  opened = store.Open(path);
  State s;
  for (int k = 0; k < 12; ++k) {
    const std::string key = "level" + std::to_string(k);
    if (store.HasKey(key)) s[key] = store.GetInt(key);
  }
  return s;
}

TEST(PrefsPowerCut, AfterPauseSaveOrQuitEveryValueIsThereAndTheStoreIsNeverDamaged) {
  constexpr int kRounds = 240;
  int cuts = 0, newestLost = 0, keptLost = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const unsigned seed = 1000u + static_cast<unsigned>(round) / 4;
    TempDir live, disk;

    // A rehearsal counts the operations of this play, so that the cut lands anywhere in it.
    long total = 0;
    {
      TempDir rehearsal;
      CutVfs vfs;
      ScopedCutVfs scope(vfs);
      Progress p;
      Play(rehearsal.File("prefs.db"), seed, p, nullptr, vfs);
      total = vfs.ops;
    }
    ASSERT_GT(total, 20);

    CutVfs vfs;
    vfs.cutDir = disk.dir().string();
    std::mt19937 pick(static_cast<unsigned>(round));
    vfs.cutAt = std::uniform_int_distribution<long>(0, total)(pick);
    Progress played, atCut;
    {
      ScopedCutVfs scope(vfs);
      Play(live.File("prefs.db"), seed, played, &atCut, vfs);
    }
    if (!vfs.cut) atCut = played;  // the cut came after quit: the disk is the file as it is
    else ++cuts;
    const std::string reopened = vfs.cut ? disk.File("prefs.db") : live.File("prefs.db");

    engine::LogCapture log;
    bool opened = false;
    const State found = ReadBack(reopened, opened);
    EXPECT_TRUE(opened) << log.Text();
    EXPECT_FALSE(log.Contains("damaged")) << log.Text();
    EXPECT_TRUE(disk.Matching("prefs.db.corrupt").empty());

    // The commit in progress at the cut may have reached the disk too.
    const size_t finished = atCut.commits.size() - 1;
    const size_t last = std::min(finished + 1, played.commits.size() - 1);
    long match = -1;
    for (size_t i = atCut.kept; i <= last; ++i)
      if (played.commits[i] == found) match = static_cast<long>(i);
    EXPECT_GE(match, 0) << "cut at operation " << vfs.cutAt << " of " << total << "; the last pause was commit "
                        << atCut.kept << " of " << finished;
    if (match < 0) ++keptLost;
    else if (static_cast<size_t>(match) < finished) ++newestLost;
  }
  // Most cuts land mid-play, and some of them take per-frame commits with them: the test would
  // not see a lost pause if no cut ever lost anything.
  EXPECT_GT(cuts, kRounds * 3 / 4);
  EXPECT_GT(newestLost, 0);
  std::printf("power cuts: %d rounds, %d cuts mid-play, %d lost per-frame commits after the last pause, %d lost "
              "what a pause, Save or quit had kept\n",
              kRounds, cuts, newestLost, keptLost);
}

// ---- the quit path ---------------------------------------------------------------------------

// A game as the engine runs it: it sets values in its frames, may pause and resume, sets more in
// the frame that asks to quit, and one more as its scene is unloaded at shutdown.
class QuittingGame : public engine::Component {
 public:
  int quitFrame = 6;
  int pauseFrame = -1;  // the frame after which the game pauses and resumes; -1: never
  bool setOnDestroy = false;
  State* set = nullptr;      // what the game set, key by key
  State* atPause = nullptr;  // what it had set when its pause returned
  void Update() override {
    ++frame_;
    Put("frame" + std::to_string(frame_ % 4), frame_);
    if (frame_ == pauseFrame) {
      engine::Engine::Current().SetPaused(true);
      if (atPause) *atPause = *set;
      engine::Engine::Current().SetPaused(false);
    }
    if (frame_ == quitFrame) {
      Put("atQuit", frame_);
      engine::Application::Quit();
    }
  }
  void OnDestroy() override {
    if (setOnDestroy) Put("onDestroy", 1);
  }

 private:
  void Put(const std::string& key, int v) {
    engine::PlayerPrefs::SetInt(key, v);
    (*set)[key] = v;
  }
  int frame_ = 0;
};

// Runs the game on the engine's frame loop until it quits, then shuts the engine down (the quit
// sequence: the services' quit hooks, the scenes unloaded, the services gone).
void PlayToQuit(const std::string& dataDir, const QuittingGame& shape, State& set, State* atPause = nullptr) {
  engine::EngineConfig cfg;
  cfg.dataDir = dataDir;
  engine::Engine e(cfg);
  auto* game = engine::GameObject::Create("Game")->AddComponent<QuittingGame>();
  game->quitFrame = shape.quitFrame;
  game->pauseFrame = shape.pauseFrame;
  game->setOnDestroy = shape.setOnDestroy;
  game->set = &set;
  game->atPause = atPause;
  for (int i = 0; i < 100 && !e.quitRequested(); ++i) e.Frame(1.f / 60);
  ASSERT_TRUE(e.quitRequested());
}

State ReadAll(const std::string& path, const State& keys, bool& opened) {
  engine::PrefsStore store;
  opened = store.Open(path);
  State s;
  for (const auto& [key, v] : keys)
    if (store.HasKey(key)) s[key] = store.GetInt(key);
  return s;
}

TEST(PrefsPowerCut, EveryValueSetBeforeQuitSurvivesACutRightAfterTheEngineShutsDown) {
  struct Case {
    const char* name;
    int quitFrame;
    int pauseFrame;
    bool setOnDestroy;
  };
  const Case cases[] = {
      {"values of earlier frames and of the frame that quits", 6, -1, false},
      {"quit in the first frame", 1, -1, false},
      {"a pause before, more frames after it", 9, 3, false},
      {"a value set as the scene is unloaded at shutdown", 5, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuittingGame shape;
    shape.quitFrame = c.quitFrame;
    shape.pauseFrame = c.pauseFrame;
    shape.setOnDestroy = c.setOnDestroy;
    TempDir live, disk;
    CutVfs vfs;
    vfs.cutDir = disk.dir().string();
    State set;
    {
      ScopedCutVfs scope(vfs);
      PlayToQuit(live.dir().string(), shape, set);
      // The power goes the moment the shutdown returns: only what was synced is on the disk.
      ASSERT_FALSE(vfs.cut);
      PowerCut();
    }
    engine::LogCapture log;
    bool opened = false;
    const State found = ReadAll(disk.File("prefs.db"), set, opened);
    EXPECT_TRUE(opened) << log.Text();
    EXPECT_FALSE(log.Contains("damaged")) << log.Text();
    EXPECT_EQ(found, set);
    EXPECT_TRUE(set.count("atQuit"));
    EXPECT_EQ(set.count("onDestroy"), c.setOnDestroy ? 1u : 0u);
  }
}

// A cut at any write, truncation or sync of the play and of its quit sequence leaves a store that
// opens undamaged, holding at least what a pause that returned before the cut kept.
TEST(PrefsPowerCut, ACutDuringTheQuitSequenceLeavesTheStoreWhole) {
  QuittingGame shape;
  shape.quitFrame = 8;
  shape.pauseFrame = 4;
  shape.setOnDestroy = true;
  long total = 0;
  {
    TempDir rehearsal;
    CutVfs vfs;
    ScopedCutVfs scope(vfs);
    State set;
    PlayToQuit(rehearsal.dir().string(), shape, set);
    total = vfs.ops;
  }
  ASSERT_GT(total, 4);
  int cuts = 0, afterPause = 0;
  for (long at = 0; at < total; ++at) {
    SCOPED_TRACE("cut at operation " + std::to_string(at) + " of " + std::to_string(total));
    TempDir live, disk;
    CutVfs vfs;
    vfs.cutDir = disk.dir().string();
    vfs.cutAt = at;
    State set, atPause, keptAtCut;
    vfs.onCut = [&] { keptAtCut = atPause; };
    {
      ScopedCutVfs scope(vfs);
      PlayToQuit(live.dir().string(), shape, set, &atPause);
    }
    ASSERT_TRUE(vfs.cut);
    ++cuts;
    engine::LogCapture log;
    bool opened = false;
    const State found = ReadAll(disk.File("prefs.db"), set, opened);
    EXPECT_TRUE(opened) << log.Text();
    EXPECT_FALSE(log.Contains("damaged")) << log.Text();
    EXPECT_TRUE(disk.Matching("prefs.db.corrupt").empty());
    // Frame keys count up: what the pause kept is there or newer, and nothing is newer than set.
    for (const auto& [key, v] : keptAtCut) {
      ASSERT_TRUE(found.count(key)) << key;
      EXPECT_GE(found.at(key), v) << key;
    }
    for (const auto& [key, v] : found) EXPECT_LE(v, set.at(key)) << key;
    if (!keptAtCut.empty()) ++afterPause;
  }
  EXPECT_EQ(cuts, total);
  EXPECT_GT(afterPause, 0);
}

}  // namespace
