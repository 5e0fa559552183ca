// Scenes and templates from JSON: field types, references, bindings, and errors that name the
// file, the object path and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Loader.h"
#include "engine/core/Debug.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::AllFields;
using coretest::Recorder;

namespace {

// json::parse throws on malformed text, so a typing slip in an inline scene ends the test with an
// exception instead of turning up in the errors list.
json Parse(const char* s) { return json::parse(s); }

// The component's fields name Holder/Kid although the text puts that child after them, so
// references have to resolve whatever the order of writing.
TEST(Content, EveryFieldKindReads) {
  Engine e;
  std::vector<std::string> errors;
  BuildSceneFromJson(e, e.activeScene(), Parse(R"({"objects": [
    {"name": "Holder", "components": [{"type": "Test.AllFields",
      "b": true, "i": 7, "f": 1.5, "s": "关卡", "mood": "Angry", "v2": [1, 2], "v3": {"x": 3, "z": 4},
      "q": [0, 0, 90], "c": "#FF800080", "list": [1, 2, 3], "arr": [0.5], "rec": {"id": 3, "name": "x"},
      "recs": [{"id": 1}, {"id": 2, "name": "b"}],
      "other": {"ref": "Holder/Kid"}, "recorder": {"ref": "Holder/Kid"},
      "onClick": [{"target": "Holder/Kid", "component": "Test.Recorder", "method": "Add", "arg": 5}]}],
     "children": [{"name": "Kid", "components": [{"type": "Test.Recorder", "label": "kid"}]}]}
  ]})"),
                     "inline.json", errors);
  // The streamed part runs only when the assertion fails, that is when errors has an entry, so
  // front() is not called on an empty vector.
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameObject* holder = e.activeScene().rootObjects().at(0);
  auto* f = holder->GetComponent<AllFields>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->b);
  EXPECT_EQ(f->i, 7);
  EXPECT_FLOAT_EQ(f->f, 1.5f);
  EXPECT_EQ(f->s, "关卡");
  EXPECT_EQ(f->mood, coretest::Mood::Angry);
  EXPECT_EQ(f->v2, (Vector2{1, 2}));
  // The JSON gives v3 as an object with x and z only; the axis left out reads as 0. v2 above uses
  // the array form instead.
  EXPECT_EQ(f->v3, (Vector3{3, 0, 4}));
  // Three numbers for a rotation are Euler angles in degrees. The value is read back through the
  // rotation, hence a tolerance instead of equality.
  EXPECT_NEAR(f->q.eulerAngles().z, 90, 1e-3);
  // "#FF800080" is read two hex digits at a time as red, green, blue, alpha: FF gives 255/255 = 1,
  // and 80 is 128, so green and alpha are both 128/255, about 0.502.
  EXPECT_NEAR(f->c.r, 1, 1e-6);
  EXPECT_NEAR(f->c.g, 128 / 255.f, 1e-6);
  EXPECT_NEAR(f->c.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(f->list, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(f->arr[0], 0.5f);
  EXPECT_EQ(f->rec.id, 3);
  // An assertion that stops the test, because recs[1] below would read past the end of a shorter
  // list.
  ASSERT_EQ(f->recs.size(), 2u);
  EXPECT_EQ(f->recs[1].name, "b");
  // Both fields hold the same path, Holder/Kid. The type of the field decides what comes back:
  // other gets the object itself, recorder gets the Recorder component on it.
  ASSERT_TRUE(f->other);
  EXPECT_EQ(f->other->name, "Kid");
  ASSERT_TRUE(f->recorder);
  EXPECT_EQ(f->recorder->label, "kid");
  // The binding was written with arg 5 and no argument is passed here, so a sum of 5 shows that
  // target, method and stored argument all came through the JSON.
  f->onClick.Invoke();
  EXPECT_EQ(f->recorder->sum, 5);
}

// One row of the error table: a scene with a single fault and the text its first error has to
// contain. The name also becomes the end of the test's name, so it must be unique and use only
// letters, digits and underscores.
struct BadCase {
  const char* name;
  const char* scene;
  const char* expect;  // part of the error text
};

class ContentErrors : public ::testing::TestWithParam<BadCase> {};

// Only errors[0] is examined, so a new row must make its expected text appear in the first error
// reported, not in a later one.
TEST_P(ContentErrors, NameFileObjectPathAndField) {
  Engine e;
  std::vector<std::string> errors;
  BuildSceneFromJson(e, e.activeScene(), json::parse(GetParam().scene), "scenes/Bad.json", errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(GetParam().expect), std::string::npos) << errors[0];
  // rfind with position 0 can match only at the start, so this is a test for a prefix: the message
  // has to open with the file name.
  EXPECT_EQ(errors[0].rfind("scenes/Bad.json", 0), 0u) << errors[0];
}

// The lambda at the end turns a row's name into the test name, for example
// Table/ContentErrors.NameFileObjectPathAndField/unknown_type. The numeric rows sit just outside
// or far outside what the field can hold: 4e38 is above the largest float, about 3.4e38, though a
// double holds it, and 4294967296 is 2 to the power 32, one more than 32 bits can express. When
// adding a row, quote the object path in the expected text where it matters, since the match is a
// plain substring search.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BadCase{"unknown_type", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"No.Such"}]}]}]})",
                "A/B: components[0]: unknown component type \"No.Such\""},
        BadCase{"unknown_field", R"({"objects":[{"name":"A","components":[{"type":"Test.Recorder","lable":"x"}]}]})",
                "A: Test.Recorder.lable: unknown field"},
        BadCase{"bad_value", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","i":"seven"}]}]})",
                "A: Test.AllFields.i: expected an integer"},
        BadCase{"bad_enum", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","mood":"Sleepy"}]}]})",
                "unknown enum value \"Sleepy\""},
        BadCase{"bad_colour", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","c":"#GG0000"}]}]})",
                "bad colour"},
        BadCase{"dangling_ref", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","other":{"ref":"A/Nope"}}]}]})",
                "A: Test.AllFields.other: dangling reference \"A/Nope\""},
        BadCase{"bad_binding", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","onClick":[{"target":"A","method":"Nope"}]}]}]})",
                "has no component with method \"Nope\""},
        BadCase{"object_binding", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","onClick":[{"target":"A","component":"GameObject","method":"Destroy"}]}]}]})",
                "an object binds only \"SetActive\""},
        BadCase{"list_item", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","list":[1,"x"]}]}]})",
                "Test.AllFields.list[1]: expected an integer"},
        BadCase{"missing_template", R"({"objects":[{"prefab":"Nope/Missing","name":"T"}]})", "T: prefab: no template"},
        BadCase{"not_a_scene", R"([1,2])", "a scene is"},
        // Read before they were checked, these aborted the program; 1e308 became an infinite float.
        BadCase{"name_an_object", R"({"objects":[{"name":{"first":"A"},"components":[]}]})", "(root): name: expected a string, got an object of 1 member"},
        BadCase{"child_name_a_number", R"({"objects":[{"name":"A","children":[{"name":7}]}]})", "A: name: expected a string"},
        BadCase{"position_1e308", R"({"objects":[{"name":"A","transform":{"position":[1e308,0,0]}}]})", "A: transform.position: expected"},
        BadCase{"scale_beyond_float", R"({"objects":[{"name":"A","transform":{"scale":{"x":4e38}}}]})", "A: transform.scale: expected"},
        BadCase{"rotation_1e308", R"({"objects":[{"name":"A","transform":{"rotation":1e308}}]})", "A: transform.rotation: expected"},
        BadCase{"float_field_1e308", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","f":1e308}]}]})",
                "A: Test.AllFields.f: expected a finite number"},
        BadCase{"int_field_too_big", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","i":4294967296}]}]})",
                "A: Test.AllFields.i: expected an integer that fits"},
        BadCase{"int_field_1e300", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","i":1e300}]}]})",
                "A: Test.AllFields.i: expected an integer that fits"},
        BadCase{"colour_1e308", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","c":[1e308,0,0]}]}]})",
                "A: Test.AllFields.c: expected colour components"},
        BadCase{"layer_out_of_range", R"({"objects":[{"name":"A","layer":4294967296}]})", "A: layer: expected an integer from 0 to 31"},
        BadCase{"binding_arg_1e308", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","onClick":[{"target":"A","method":"SetActive","arg":1e308}]}]}]})",
                "arg must be a boolean, a finite number or a text"},
        BadCase{"binding_dynamic_a_text", R"({"objects":[{"name":"A","components":[{"type":"Test.AllFields","onClick":[{"target":"A","method":"SetActive","dynamic":"yes"}]}]}]})",
                "dynamic: expected a boolean"}),
    [](const auto& info) { return std::string(info.param.name); });

// A binding to an object itself: a button that shows (or hides) another object; a copy of the
// button keeps the binding to the object outside it.
TEST(Content, BindingsSetAnObjectActive) {
  Engine e;
  std::vector<std::string> errors;
  BuildSceneFromJson(e, e.activeScene(), Parse(R"({"objects":[
    {"name":"Lamp","active":false},
    {"name":"Switch","components":[{"type":"Test.AllFields","onClick":[{"target":"Lamp","component":"GameObject","method":"SetActive","arg":true}]}]},
    {"name":"Off","components":[{"type":"Test.AllFields","onClick":[{"target":"Lamp","component":"GameObject","method":"SetActive","arg":false}]}]}]})"),
                     "x.json", errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  // The order follows the JSON: 0 is Lamp, 1 is Switch, 2 is Off. The indexes below depend on it.
  auto roots = e.activeScene().rootObjects();
  // The scene is built directly, without Boot, so the test activates the trees itself. Lamp must
  // still be inactive afterwards, or the first Invoke would prove nothing; the assertion below
  // checks that.
  for (auto* r : roots) e.ActivateTree(r);
  GameObject* lamp = roots[0];
  auto* on = roots[1]->GetComponent<AllFields>();
  ASSERT_FALSE(lamp->activeSelf());
  on->onClick.Invoke();
  EXPECT_TRUE(lamp->activeSelf());
  roots[2]->GetComponent<AllFields>()->onClick.Invoke();
  EXPECT_FALSE(lamp->activeSelf());
  // Off has just hidden the lamp, so if it is active again after the next Invoke, only the copy's
  // binding can have done it.
  GameObject* copy = Instantiate(roots[1]);
  copy->GetComponent<AllFields>()->onClick.Invoke();
  EXPECT_TRUE(lamp->activeSelf()) << "the copy's binding still reaches the lamp";
}

// Two roots are expected with one error: Bad stays in the scene although its component could not
// be made, and Good is built in full after it.
TEST(Content, ABrokenObjectDoesNotStopTheRestOfTheScene) {
  Engine e;
  std::vector<std::string> errors;
  BuildSceneFromJson(e, e.activeScene(), Parse(R"({"objects":[
    {"name":"Bad","components":[{"type":"No.Such"}]},
    {"name":"Good","components":[{"type":"Test.Recorder","label":"good"}]}]})"),
                     "x.json", errors);
  EXPECT_EQ(errors.size(), 1u);
  ASSERT_EQ(e.activeScene().rootObjects().size(), 2u);
  EXPECT_NE(e.activeScene().rootObjects()[1]->GetComponent<Recorder>(), nullptr);
}

// A content folder of its own, for the build list, scene loading and templates.
struct TempContent : ::testing::Test {
  // Process id and test name together keep test programs running side by side out of each other's
  // folders. The member is initialised when gtest constructs the fixture for a running test, so
  // current_test_info() is already set.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gb-content-" + std::to_string(::getpid()) + "-" +
                                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Replaces a file that exists and creates the folders above it. The stream is a temporary,
  // closed at the end of its statement, so the text is on disk before the next call reads it.
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Lays down a complete working content folder; a test then overwrites just the file it wants
  // different, before the engine reads it. The cache is cleared first because it outlives a single
  // test, and the same names, such as Item, recur with other contents. Scene numbers 0 and 7 leave
  // a gap on purpose of lookup by number rather than by position.
  void SetUp() override {
    Resources::ClearCache();
    Write("build.json", R"({"scenes":[{"number":0,"name":"Start"},{"number":7,"name":"Seven"}]})");
    Write("scenes/Start.json", R"({"objects":[{"name":"Keeper","components":[{"type":"Test.Recorder","label":"keeper"}]}]})");
    Write("scenes/Seven.json", R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"seven"}]},
                                              {"prefab":"Item","name":"FromTemplate","transform":{"position":[1,2,0]}}]})");
    Write("prefabs/Item.json", R"({"name":"Item","components":[{"type":"Test.AllFields","recorder":{"ref":"Inner"}}],
                                   "children":[{"name":"Inner","components":[{"type":"Test.Recorder","label":"inner"}]}]})");
  }
  // The error_code form of remove_all reports failure through ec instead of throwing, so a file
  // that cannot be deleted does not turn a passing test into a failing one.
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Resources::ClearCache();
  }
  EngineConfig Cfg() {
    EngineConfig c;
    c.contentDir = dir.string();
    return c;
  }
};

TEST_F(TempContent, LoadByNumberAndNameWithPersistentObjectsSurviving) {
  Engine e(Cfg());
  LogCapture log;
  // With no argument Boot starts scene number 0, as the log line below confirms.
  ASSERT_TRUE(e.Boot());
  EXPECT_TRUE(log.Contains("scene loaded: Start #0"));
  GameObject* keeper = e.activeScene().rootObjects().at(0);
  Object::DontDestroyOnLoad(keeper);
  // Taken before the load and tested after it, because a raw pointer cannot tell whether its
  // object is still there.
  Ref<GameObject> rk(keeper);
  SceneManager::LoadScene(7);
  // One frame runs between the request and the checks, so a load that waits for its turn in the
  // frame is finished by then.
  e.Frame(1.f / 60);
  EXPECT_TRUE(log.Contains("scene loaded: Seven #7"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Seven");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 7);
  EXPECT_TRUE(rk);
  SceneManager::LoadScene("Start");
  e.Frame(1.f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  // The complaint about an unknown name is expected at once, with no frame in between.
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains("no scene named \"Nowhere\""));
}

TEST_F(TempContent, TemplateInstancesResolveTheirOwnReferences) {
  Engine e(Cfg());
  ASSERT_TRUE(e.Boot("Seven"));
  // The scene's entry overrides the template: the object is found as FromTemplate, not Item, and
  // it stands at the entry's position.
  GameObject* t = GameObject::Find("FromTemplate");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->transform()->position(), (Vector3{1, 2, 0}));
  auto* f = t->GetComponent<AllFields>();
  // Inside a template the path starts below the template's own root: "Inner" is a child of Item.
  // Paths in a scene start at a root object's name, as in Holder/Kid.
  ASSERT_TRUE(f->recorder);
  EXPECT_EQ(f->recorder->label, "inner");
  // Two instances at run time each point at their own child.
  Prefab p = Resources::LoadPrefab("Item");
  GameObject* a = Instantiate(p);
  // The parent stands at (1, 2, 0), yet position() is expected to return the point passed in, (5,
  // 0, 0), not the sum (6, 2, 0).
  GameObject* b = Instantiate(p, Vector3{5, 0, 0}, Quaternion::identity(), t->transform());
  EXPECT_NE(a->GetComponent<AllFields>()->recorder.get(), b->GetComponent<AllFields>()->recorder.get());
  EXPECT_EQ(b->transform()->position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(b->transform()->parent(), t->transform());
}

TEST_F(TempContent, CopyOfALiveObjectKeepsInnerAndOuterReferences) {
  Engine e(Cfg());
  ASSERT_TRUE(e.Boot("Seven"));
  GameObject* t = GameObject::Find("FromTemplate");
  auto* f = t->GetComponent<AllFields>();
  f->other = GameObject::Find("S");
  // A value that is not in the template file, so a copy that reads 42 was taken from the live
  // object and not built again from Item.json.
  f->i = 42;
  GameObject* copy = Instantiate(t);
  auto* cf = copy->GetComponent<AllFields>();
  EXPECT_EQ(cf->i, 42);
  EXPECT_EQ(cf->other.get(), GameObject::Find("S"));                    // outside the copy: same object
  EXPECT_EQ(cf->recorder->gameObject()->transform()->parent(), copy->transform());  // inside: its own
}

TEST_F(TempContent, BrokenBuildListFailsBoot) {
  Write("build.json", R"({"scenes":[{"name":"NoNumber"}]})");
  Engine e(Cfg());
  // Capture starts before Boot, since the message about the build list is logged during it.
  LogCapture log;
  EXPECT_FALSE(e.Boot());
  EXPECT_TRUE(log.Contains("build.json: scenes[0]"));
}

// 20,000 nested children would exhaust the stack of the builder (and of everything that walks the
// tree later): past 100 levels the rest is a content error, and what is above it stays.
TEST(Content, ObjectsNestedTooDeepAreAContentError) {
  Engine e;
  std::vector<std::string> errors;
  json leaf = {{"name", "leaf"}};
  // The nest is built from the inside out: each pass wraps the previous value as the only child of
  // a new object. Moving it avoids copying the whole nest again on every pass. json::array is
  // spelt out because nlohmann otherwise decides from the contents of a brace list whether it
  // means an object or an array.
  for (int i = 0; i < 20000; ++i) leaf = json{{"name", "n"}, {"children", json::array({std::move(leaf)})}};
  BuildSceneFromJson(e, e.activeScene(), json{{"objects", json::array({std::move(leaf)})}}, "scenes/Deep.json", errors);
  // Exactly one error for the whole cut-off part, not one for each of the thousands of levels
  // below the limit.
  ASSERT_EQ(errors.size(), 1u);
  // The object path holds a segment for each level, so only the first 80 characters are printed on
  // failure.
  EXPECT_EQ(errors[0].rfind("scenes/Deep.json: n/n/n/", 0), 0u) << errors[0].substr(0, 80);
  EXPECT_NE(errors[0].find("objects nested deeper than 100 levels"), std::string::npos);
  EXPECT_EQ(e.activeScene().rootObjects().size(), 1u);
}

// Each Loop brings in another Loop, so the nest has no end of its own and the depth limit is what
// stops it. Boot still succeeds: an error inside a scene is logged, while a bad build list makes
// Boot fail.
TEST_F(TempContent, ATemplateThatHoldsItselfIsAContentErrorNotAnEndlessNest) {
  Write("prefabs/Loop.json", R"({"name":"Loop","children":[{"prefab":"Loop"}]})");
  Write("scenes/Seven.json", R"({"objects":[{"prefab":"Loop"}]})");
  Engine e(Cfg());
  LogCapture log;
  EXPECT_TRUE(e.Boot("Seven"));
  EXPECT_TRUE(log.Contains("objects nested deeper than 100 levels")) << log.Text().substr(0, 400);
}

// Damaged files other than scenes end as content errors naming the file, not as a silent run.
TEST_F(TempContent, DamagedFilesAreContentErrorsNamingTheFile) {
  // boots is the result expected from Boot: a damaged template leaves the program running with an
  // error counted, a damaged build list stops it.
  struct Case { const char* file; const char* text; const char* logged; bool boots; };
  // 4294967295 is 2 to the power 32 less 1, beyond the limit of 2147483647; forced into a 32-bit
  // int it would turn into -1, so the row expects the message about the upper limit and not the
  // one about negatives.
  const Case cases[] = {
      {"prefabs/Item.json", "{\"name\": ", "prefabs/Item.json: a template must be one JSON object", true},
      {"build.json", R"({"scenes":[{"number":0,"name":"Start"},{"number":4294967295,"name":"Seven"}]})",
       "scenes[1]: scene numbers are 0 to 2147483647", false},
      {"build.json", R"({"scenes":[{"number":0,"name":"Start"},{"number":-1,"name":"Seven"}]})", "scene numbers are 0 or more", false},
      {"build.json", R"({"scenes":[{"number":0,"name":"Start"},{"number":0,"name":"Seven"}]})", "is claimed twice", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Called again for each row to restore the whole folder and empty the cache; otherwise the
    // broken Item.json of the first row would still be there for the build list rows.
    SetUp();
    Write(c.file, c.text);
    // Start has to use Item, or the damaged template would not be read. It is written after SetUp,
    // which would overwrite it.
    Write("scenes/Start.json", R"({"objects":[{"prefab":"Item"},{"name":"S","components":[{"type":"Test.Recorder"}]}]})");
    Engine e(Cfg());
    LogCapture log;
    EXPECT_EQ(e.Boot(), c.boots);
    if (c.boots) {
      e.Frame(1.f / 60);
      EXPECT_GE(e.contentErrors, 1);
    }
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    Resources::ClearCache();
  }
}

// A scene loaded again is built from the file as it reads now: the parsed form of an earlier load
// serves only while the file's text is the same, even when a change keeps the file's size.
TEST_F(TempContent, ASceneLoadedAgainReadsItsFileAsItIsNow) {
  struct Step {
    const char* text;   // Seven.json before the load; null keeps it as it is
    const char* label;  // the label of the object "S" after the load; null: the load fails
  };
  // From aaaa to bbbb the size stays the same and only the text differs. The fourth row adds a
  // trailing space, a change of text with no change of meaning. The fifth drops the closing brace,
  // so the load fails, and the sixth checks that a good file loads again after that. The rows with
  // null reload an untouched file.
  const Step steps[] = {
      {R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"aaaa"}]}]})", "aaaa"},
      {nullptr, "aaaa"},
      {R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"bbbb"}]}]})", "bbbb"},
      {R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"bbbb"}]}]} )", "bbbb"},
      {R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"bbbb"}]}])", nullptr},
      {R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"cc"}]}]})", "cc"},
      {nullptr, "cc"},
  };
  // One engine serves all the steps, because what is being tested is whatever it keeps from one
  // load to the next.
  Engine e(Cfg());
  ASSERT_TRUE(e.Boot());
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    if (step.text) Write("scenes/Seven.json", step.text);
    // contentErrors goes on counting across the steps, so each step is judged by the difference.
    const int errorsBefore = e.contentErrors;
    // LoadSceneNow gives its result directly, so no frame is needed. ByName returns a pointer that
    // is null for an unknown name; Seven is in the build list written by SetUp.
    const bool loaded = e.LoadSceneNow(*e.buildList.ByName("Seven"));
    if (!step.label) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(e.contentErrors, errorsBefore + 1);
      continue;
    }
    ASSERT_TRUE(loaded);
    GameObject* s = GameObject::Find("S");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(s->GetComponent<Recorder>()->label, step.label);
    EXPECT_EQ(e.contentErrors, errorsBefore);
  }
}

TEST_F(TempContent, BrokenSceneIsLoggedAndWhatLoadedStays) {
  // The first component is good and the second has an unknown type, so the error must give index
  // 1, and S must survive with a single error counted.
  Write("scenes/Seven.json", R"({"objects":[{"name":"S","components":[{"type":"Test.Recorder","label":"s"},{"type":"Nope"}]}]})");
  Engine e(Cfg());
  LogCapture log;
  EXPECT_TRUE(e.Boot("Seven"));
  EXPECT_EQ(e.contentErrors, 1);
  EXPECT_TRUE(log.Contains("scenes/Seven.json: S: components[1]: unknown component type \"Nope\""));
  EXPECT_NE(GameObject::Find("S"), nullptr);
}

}  // namespace
