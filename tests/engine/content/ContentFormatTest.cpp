// The canonical form of content files: only what differs from the defaults, enums by name, keys
// in a fixed order, one indent; written content builds the same objects, and a file that cannot
// be read is refused with an error naming the file, the object path and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/CanonicalJson.h"
#include "engine/content/ContentFormat.h"
#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::AllFields;
using coretest::Mood;
using coretest::Record;

namespace formattest {

// A component whose defaults are not zero: what is left out is what equals them.
class Defaults : public Component {
 public:
  // The row "non-zero defaults left out when equal" repeats these initial values as JSON literals,
  // so changing one here means changing that row too.
  int lives = 3;
  float speed = 2.5f;
  Mood mood = Mood::Angry;
  Color tint = Color::white();
  // A new Record has id 0 and an empty name, so this default tells two possible baselines apart.
  // The table's best with id 0 and name "seven" must be written as {"id": 0}: 0 differs from the 7
  // here, though it equals a new Record's id.
  Record best{7, "seven"};
  std::vector<int> steps{1, 2};
  // Elements of the fixed array are compared by position with these two. A pair of [{"id": 1},
  // {"id": 2, "name": "b"}] counts as equal because a member left out keeps the default's value,
  // here "a". When only the second element differs, the first is still written, as {}, to hold its
  // place.
  std::array<Record, 2> pair{Record{1, "a"}, Record{2, "b"}};
  // The strings are the keys used in the JSON rows. Both statements register on the same
  // reflector, so the fields form one list in this order.
  static void Reflect(Reflector<Defaults>& r) {
    r.Field("lives", &Defaults::lives).Field("speed", &Defaults::speed).Field("mood", &Defaults::mood);
    r.Field("tint", &Defaults::tint).Field("best", &Defaults::best).Field("steps", &Defaults::steps).Field("pair", &Defaults::pair);
  }
};

}  // namespace formattest

// The string is what the table's rows give as "type" for this component, so the two must stay the
// same.
GB_REGISTER(formattest::Defaults, "Test.Defaults");

namespace formattest {
namespace {

// A content folder of its own, with a template to make instances of.
struct Format : ::testing::Test {
  // Set while the fixture is constructed. GoogleTest makes a new fixture for each test and has
  // already set the current test by then, so every row of a parameterised table gets its own
  // folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / FolderName();
  // A parameterised test's name holds a '/' ("Case/3"): kept as is it would make a nested folder
  // and TearDown would remove only the inner one, leaving one folder behind per run.
  static std::string FolderName() {
    // name() leaves out the suite, so a second suite in this program with a test of the same name
    // would get the same folder name.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps runs that go on at the same time apart. Row 3 of the omission table in
    // process 4242 gives "gb-format-4242-KeepsOnlyWhatDiffersFromANewInstance_3".
    return "gb-format-" + std::to_string(::getpid()) + "-" + name;
  }
  // Held by pointer so that a test can end this engine early and start another on changed content,
  // and so that TearDown can end it before the folder goes.
  std::unique_ptr<Engine> e;
  // The tag, position and scale given to Item are the baseline for the two template instance rows.
  // Changing them changes what those rows must leave out.
  void SetUp() override {
    Write("prefabs/Item.json", R"({"name": "Item", "tag": "Pickup", "transform": {"position": [1, 2, 0], "scale": [2, 2, 2]},
                                   "components": [{"type": "Test.Recorder", "label": "item"}]})");
    EngineConfig cfg;
    cfg.contentDir = dir.string();
    e = std::make_unique<Engine>(cfg);
  }
  // The engine ends first, while its content folder still exists. The cache is cleared by a static
  // call, not through the engine, so that nothing loaded from this folder is left for the next
  // test.
  void TearDown() override {
    e.reset();
    Resources::ClearCache();
    std::filesystem::remove_all(dir);
  }
  // An ofstream does not create folders, hence the create_directories. The stream is a temporary
  // that closes at the end of its statement, so the text is in the file before a later engine
  // reads it. Writing the same path again replaces the file.
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The canonical text of a scene holding `objects`, parsed back.
  json Canonical(const std::string& objects) {
    FormatResult r = FormatContent(R"({"objects": [)" + objects + "]}", "scenes/T.json", "scenes/T.json");
    EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    // A refused text gives a null value, whose size is 0, so the caller's check for exactly one
    // object stops that test. The failure itself is recorded with EXPECT because ASSERT can only
    // be used in a function returning void.
    return r.ok ? json::parse(r.text)["objects"] : json();
  }
};

// Both texts are parsed before they are compared, so spacing in a row does not matter. A row with
// the same object in both places checks that nothing is dropped from it.
struct Omission {
  const char* what;
  const char* object;  // one object of a scene
  const char* written; // what the canonical form keeps of it
};

// Format already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DefaultOmission : public Format, public ::testing::WithParamInterface<Omission> {};

// The comparison is with the whole object, so a default that is wrongly kept fails a row just as a
// lost value does. The size check has to be fatal because got[0] is read after it.
TEST_P(DefaultOmission, KeepsOnlyWhatDiffersFromANewInstance) {
  const Omission& c = GetParam();
  json got = Canonical(c.object);
  ASSERT_EQ(got.size(), 1u) << c.what;
  EXPECT_EQ(got[0], json::parse(c.written)) << c.what << "\n got: " << got[0].dump();
}

// Short spellings are written out in full: rotation 30 becomes [0, 0, 30], scale 2 becomes [2, 2,
// 2], and {"y": 2.5} becomes [0, 2.5, 0]. Mood 0 is left out for Test.AllFields but kept as "Calm"
// for Test.Defaults, whose default is Angry. An instance is compared with its template, not with a
// new object: "Second" keeps position [0, 0, 0] because Item has [1, 2, 0], and drops scale [2, 2,
// 2] because Item has the same.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultOmission,
    ::testing::Values(
        Omission{"object members at their defaults", R"({"name": "A", "tag": "Untagged", "layer": 0, "active": true})", R"({"name": "A"})"},
        Omission{"object members set", R"({"name": "A", "tag": "Player", "layer": 8, "active": false})",
                 R"({"name": "A", "tag": "Player", "layer": 8, "active": false})"},
        Omission{"an unnamed object", R"({"components": [{"type": "Test.Recorder"}]})", R"({"components": [{"type": "Test.Recorder"}]})"},
        Omission{"transform at its defaults", R"({"name": "A", "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}})",
                 R"({"name": "A"})"},
        Omission{"transform set, as Euler degrees", R"({"name": "A", "transform": {"position": {"y": 2.5}, "rotation": 30, "scale": 2}})",
                 R"({"name": "A", "transform": {"position": [0, 2.5, 0], "rotation": [0, 0, 30], "scale": [2, 2, 2]}})"},
        Omission{"floats keep their shortest spelling", R"({"name": "A", "transform": {"position": [0.1, -0.3, 1e-3]}})",
                 R"({"name": "A", "transform": {"position": [0.1, -0.3, 0.001]}})"},
        Omission{"a component at zero defaults",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "b": false, "i": 0, "s": "", "mood": "Calm",
                     "v3": [0, 0, 0], "q": [0, 0, 0], "list": [], "rec": {"id": 0}, "recs": [], "other": null, "enabled": true}]})",
                 R"({"name": "A", "components": [{"type": "Test.AllFields"}]})"},
        Omission{"enums by name, whatever the file said",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "mood": 1}, {"type": "Test.Defaults", "mood": 0}]})",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "mood": "Angry"}, {"type": "Test.Defaults", "mood": "Calm"}]})"},
        Omission{"non-zero defaults left out when equal",
                 R"({"name": "A", "components": [{"type": "Test.Defaults", "lives": 3, "speed": 2.5, "mood": "Angry", "tint": "#FFFFFF",
                     "best": {"id": 7, "name": "seven"}, "steps": [1, 2], "pair": [{"id": 1}, {"id": 2, "name": "b"}]}]})",
                 R"({"name": "A", "components": [{"type": "Test.Defaults"}]})"},
        Omission{"a record keeps the members that differ from the component's default",
                 R"({"name": "A", "components": [{"type": "Test.Defaults", "best": {"id": 0, "name": "seven"}, "pair": [{}, {"name": "c"}]}]})",
                 R"({"name": "A", "components": [{"type": "Test.Defaults", "best": {"id": 0}, "pair": [{}, {"name": "c"}]}]})"},
        Omission{"list elements differ from a new record",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "recs": [{"id": 0}, {"id": 2, "name": ""}]}]})",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "recs": [{}, {"id": 2}]}]})"},
        Omission{"a disabled component and a reference",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "enabled": false, "other": {"ref": "A/B"}}],
                     "children": [{"name": "B"}]})",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "enabled": false, "other": {"ref": "A/B"}}],
                     "children": [{"name": "B"}]})"},
        Omission{"a binding names its target's type",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "onClick": {"target": "A", "method": "Add", "arg": 2.0}},
                                                  {"type": "Test.Recorder"}]})",
                 R"({"name": "A", "components": [{"type": "Test.AllFields", "onClick": [{"target": "A", "component": "Test.Recorder",
                     "method": "Add", "arg": 2.0}]}, {"type": "Test.Recorder"}]})"},
        Omission{"a template instance at the template's values",
                 R"({"prefab": "Item", "name": "Item", "tag": "Pickup", "transform": {"position": [1, 2, 0], "scale": [2, 2, 2]}})",
                 R"({"prefab": "Item"})"},
        Omission{"a template instance keeps what it overrides",
                 R"({"prefab": "Item", "name": "Second", "transform": {"position": [0, 0, 0], "scale": [2, 2, 2]}, "active": false})",
                 R"({"prefab": "Item", "name": "Second", "active": false, "transform": {"position": [0, 0, 0]}})"}));

TEST_F(Format, KeysComeInAFixedOrderWithOneIndent) {
  // The input has children before components, layer before name, s before i and scale before
  // position, so a formatter that kept the order it read would fail here.
  FormatResult r = FormatContent(
      R"({"objects": [{"children": [{"name": "Kid"}], "components": [{"s": "关卡", "i": 2, "type": "Test.AllFields"}], "layer": 3, "name": "A",
                       "transform": {"scale": [1, 2, 1], "position": [5, 0, 0]}}]})",
      "scenes/T.json", "T.json");
  // A streamed message is evaluated only when the check fails, so front() is not called after a
  // successful format.
  ASSERT_TRUE(r.ok) << r.errors.front();
  // Object members in schema order, a component's fields in their declared order (i before s).
  EXPECT_EQ(r.text,
            "{\n"
            "  \"objects\": [\n"
            "    {\n"
            "      \"name\": \"A\",\n"
            "      \"layer\": 3,\n"
            "      \"transform\": {\"position\": [5, 0, 0], \"scale\": [1, 2, 1]},\n"
            "      \"components\": [\n"
            "        {\"type\": \"Test.AllFields\", \"i\": 2, \"s\": \"关卡\"}\n"
            "      ],\n"
            "      \"children\": [\n"
            "        {\"name\": \"Kid\"}\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

TEST_F(Format, FormattingTwiceChangesNothingAndTheFormStillLoads) {
  // The recorder reference points forward to Kid, which the text lists after it, and the second
  // child depends on the Item template that SetUp writes. Both must still work in the original and
  // in the canonical text.
  const std::string scene = R"({"objects": [{"name": "Holder", "transform": {"rotation": [10, 20, 30]},
      "components": [{"type": "Test.AllFields", "f": 0.1, "q": [0, 0, -20], "v2": [1.25, 3], "c": [1, 0.5, 0, 1], "arr": [0.5],
                      "recorder": {"ref": "Holder/Kid"}}],
      "children": [{"name": "Kid", "components": [{"type": "Test.Recorder", "label": "kid"}]}, {"prefab": "Item", "name": "Two"}]}]})";
  FormatResult once = FormatContent(scene, "scenes/T.json", "T.json");
  ASSERT_TRUE(once.ok) << once.errors.front();
  FormatResult twice = FormatContent(once.text, "scenes/T.json", "T.json");
  ASSERT_TRUE(twice.ok) << twice.errors.front();
  EXPECT_EQ(once.text, twice.text);

  // The original (not canonical) and the canonical text build the same objects.
  auto dump = [&](const std::string& text) {
    // Each call builds into a Scene and an error list of its own, so the second text cannot pick
    // up objects or errors from the first.
    Scene s;
    std::vector<std::string> errors;
    BuildSceneFromJson(*e, s, json::parse(text), "T.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Holder is the only root, so serializing the first one covers the whole tree.
    json d = SerializeObject(s.rootObjects().at(0));
    // The loop walks a copy of the list, since destroying a root can change the scene's own list
    // under the iterator.
    for (GameObject* r : std::vector<GameObject*>(s.rootObjects())) e->DestroyNow(r);
    return d;
  };
  // Comparing with the source text matters: if formatting dropped a field, the first and second
  // passes would still agree with each other, and only this check would notice.
  EXPECT_EQ(dump(scene), dump(once.text));
}

// Euler angles near straight up lose precision in the decomposition; the canonical form never
// changes a rotation: it writes the quaternion where degrees would not give it back.
TEST_F(Format, RotationsSurviveTheCanonicalForm) {
  // At 90 and -90 the first angle makes the other two turn about the same axis, so different
  // angles can describe one rotation. The other cases are an ordinary turn, one close to that
  // pole, one with an angle past 180, and one just short of a full turn.
  for (const char* rot : {"[0, 0, 30]", "[89.5, 0, 0]", "[90, 45, 0]", "[-90, 10, 0]", "[12.34567, 200, -45]", "[0, 0, 359.99999]"}) {
    std::string scene = std::string(R"({"objects": [{"name": "R", "transform": {"rotation": )") + rot + "}}]}";
    FormatResult r = FormatContent(scene, "scenes/T.json", "T.json");
    ASSERT_TRUE(r.ok) << rot << ": " << r.errors.front();
    auto rotationOf = [&](const std::string& text) {
      Scene s;
      std::vector<std::string> errors;
      BuildSceneFromJson(*e, s, json::parse(text), "T.json", errors);
      // The quaternion is copied out before the object is destroyed, because the transform goes
      // with it.
      Quaternion q = s.rootObjects().at(0)->transform()->localRotation;
      e->DestroyNow(s.rootObjects().at(0));
      return q;
    };
    Quaternion a = rotationOf(scene), b = rotationOf(r.text);
    // The angle between the two, from their dot product in double precision: under 0.005 degrees.
    double dot = (double)a.x * b.x + (double)a.y * b.y + (double)a.z * b.z + (double)a.w * b.w;
    // Dividing by both lengths makes the result a true cosine even when a quaternion is not
    // exactly of length 1.
    double na = (double)a.x * a.x + (double)a.y * a.y + (double)a.z * a.z + (double)a.w * a.w;
    double nb = (double)b.x * b.x + (double)b.y * b.y + (double)b.z * b.z + (double)b.w * b.w;
    // The absolute value is taken because q and -q are the same rotation. The quotient is the
    // cosine of half the angle: above 1 - 1e-9, the half angle is below about 4.5e-5 radians, so
    // the whole is below about 0.005 degrees. Floats just under 1 are about 6e-8 apart, too coarse
    // for this limit, hence the doubles.
    EXPECT_GT(std::fabs(dot) / std::sqrt(na * nb), 1 - 1e-9) << rot << " became " << r.text;
  }
}

TEST_F(Format, ACopyOfALiveObjectKeepsItsExactRotation) {
  GameObject* go = GameObject::Create("Spin");
  // The first angle is close to 90, where a trip through degrees would be likely to alter the last
  // bits. The checks below are therefore exact, with no tolerance.
  go->transform()->localRotation = Quaternion::Euler(89.7f, 12.345678f, 0.001f);
  GameObject* copy = Instantiate(go);
  Quaternion a = go->transform()->localRotation, b = copy->transform()->localRotation;
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.w, b.w);
}

struct Refusal {
  const char* what;
  // Passed for both name arguments of FormatContent. The text is handed over directly, so no such
  // file has to exist in the test's folder.
  const char* rel;
  const char* text;
  // Matched as substrings, so a row may leave out the start of the message, such as the file name.
  std::vector<std::string> words;  // all in one error
};

class BadContent : public Format, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BadContent, IsRefusedNamingTheFileTheObjectAndTheField) {
  const Refusal& c = GetParam();
  FormatResult r = FormatContent(c.text, c.rel, c.rel);
  EXPECT_FALSE(r.ok) << c.what;
  // A refusal gives no text at all, not even the part before the error.
  EXPECT_TRUE(r.text.empty());
  bool found = false;
  for (auto& err : r.errors) {
    // Starts afresh for each error, while found stays set once one error holds every word. If "A"
    // #3 stood in one message and "B" #3 in another, the duplicate number row would fail.
    bool all = true;
    for (auto& w : c.words) all = all && err.find(w) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << c.what << ": " << (r.errors.empty() ? "no error" : r.errors.front());
}

// The wrong spellings, such as "lable", are the input under test, and correcting one would break
// its row. A nested object is named by its path, as in Box/Lid, and a refused second Transform by
// its index, components[0]. The unknown enum message lists the names of Mood, so adding a value
// there means changing that row.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContent,
    ::testing::Values(
        Refusal{"unknown enum name", "scenes/Bad.json",
                R"({"objects": [{"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Test.AllFields", "mood": "Happy"}]}]}]})",
                {"scenes/Bad.json: Box/Lid: Test.AllFields.mood: unknown enum value \"Happy\" (one of Calm, Angry)"}},
        Refusal{"field of the wrong type", "scenes/Bad.json",
                R"({"objects": [{"name": "Box", "components": [{"type": "Test.AllFields", "i": "seven"}]}]})",
                {"scenes/Bad.json: Box: Test.AllFields.i: expected an integer"}},
        Refusal{"transform member of the wrong type", "scenes/Bad.json", R"({"objects": [{"name": "Box", "transform": {"scale": "big"}}]})",
                {"scenes/Bad.json: Box: transform.scale: expected [x, y, z]"}},
        Refusal{"unknown transform member", "scenes/Bad.json", R"({"objects": [{"name": "Box", "transform": {"size": 2}}]})",
                {"Box: transform.size: unknown field of Transform (position, rotation, scale)"}},
        Refusal{"a second transform as a component", "scenes/Bad.json",
                R"({"objects": [{"name": "Box", "components": [{"type": "Transform"}]}]})", {"Box: components[0]", "one Transform"}},
        Refusal{"unknown field in a template", "prefabs/Bad.json", R"({"name": "T", "components": [{"type": "Test.Recorder", "lable": "x"}]})",
                {"prefabs/Bad.json: T: Test.Recorder.lable: unknown field of Test.Recorder"}},
        Refusal{"dangling reference", "scenes/Bad.json",
                R"({"objects": [{"name": "Box", "components": [{"type": "Test.AllFields", "other": {"ref": "Nowhere"}}]}]})",
                {"Box: Test.AllFields.other: dangling reference \"Nowhere\""}},
        Refusal{"not JSON", "scenes/Bad.json", R"({"objects": [)", {"scenes/Bad.json: not valid JSON"}},
        Refusal{"duplicate scene number in the build list", "build.json",
                R"({"scenes": [{"number": 3, "name": "A"}, {"number": 3, "name": "B"}]})",
                {"scene number 3 is claimed twice", "\"A\" #3", "\"B\" #3"}},
        Refusal{"unknown build list member", "build.json", R"({"scenes": [{"number": 3, "name": "A", "level": 2}]})",
                {"scene \"A\": level: unknown member"}}));

TEST_F(Format, ANonCanonicalSceneStillLoadsAndPlays) {
  Write("build.json", R"({"scenes": [{"name": "Start", "number": 0}]})");
  Write("scenes/Start.json", R"({"objects":[{"components":[{"label":"loose","type":"Test.Recorder"}],"name":"Keeper","tag":"Untagged"}]})");
  // Ends the engine from SetUp before the next is made. Assigning the new one directly would
  // construct it while the old one was still alive.
  e.reset();
  EngineConfig cfg;
  cfg.contentDir = dir.string();
  e = std::make_unique<Engine>(cfg);
  // Fatal, since the frames and the lookup below mean nothing unless the build list and its scene
  // were loaded.
  ASSERT_TRUE(e->Boot());
  e->RunFrames(2);
  EXPECT_EQ(e->contentErrors, 0);
  GameObject* keeper = GameObject::Find("Keeper");
  // Must stop the test when the object is not found, because the next line goes through the
  // pointer.
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->GetComponent<coretest::Recorder>()->label, "loose");
}

TEST(CanonicalJson, PrintsShortListsOnOneLineAndLongOnesOnePerLine) {
  json j = json::parse(R"({"zeta": 1, "name": "N", "children": [], "points": [[1, 2], [3, 4]], "text": "关卡 🎮", "neg": -0.0,
                            "long": [1000000001, 1000000002, 1000000003, 1000000004, 1000000005, 1000000006, 1000000007, 1000000008, 1000000009],
                            "obj": {"b": {"c": 1}, "a": [true, null]}})");
  // The name comes first and children last, with the other keys in alphabetical order between
  // them. On one line the long list would take 108 characters: 90 digits, 16 for separators and 2
  // brackets. Negative zero loses its sign but keeps its decimal point, and text outside ASCII is
  // written as it is, not as escapes.
  EXPECT_EQ(PrintCanonicalJson(j),
            "{\n"
            "  \"name\": \"N\",\n"
            "  \"long\": [\n"
            "    1000000001,\n"
            "    1000000002,\n"
            "    1000000003,\n"
            "    1000000004,\n"
            "    1000000005,\n"
            "    1000000006,\n"
            "    1000000007,\n"
            "    1000000008,\n"
            "    1000000009\n"
            "  ],\n"
            "  \"neg\": 0.0,\n"
            "  \"obj\": {\n"
            "    \"a\": [true, null],\n"
            "    \"b\": {\"c\": 1}\n"
            "  },\n"
            "  \"points\": [[1, 2], [3, 4]],\n"
            "  \"text\": \"关卡 🎮\",\n"
            "  \"zeta\": 1,\n"
            "  \"children\": []\n"
            "}\n");
}

}  // namespace
}  // namespace formattest
