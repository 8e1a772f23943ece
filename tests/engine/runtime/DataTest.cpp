// Scenes, templates, tuning assets and record JSON from data, and their errors.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Assets.h"
#include "engine/runtime/JsonUtility.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/World.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The sample tuning asset. REFLECT_TYPE below lets a JSON file select it with "type": "Speed".
struct Speed : ScriptableObject {
    float value = 1;
    std::vector<int> steps;
    static void Reflect(TypeBuilder<Speed>& t) {
        t.Base<ScriptableObject>().Field("value", &Speed::value).Field("steps", &Speed::steps);
    }
};
REFLECT_TYPE(Speed);

// Has one field for each kind of value a scene can fill in: a number, a vector, a reference to an
// object in the scene, a tuning asset and a template. The tests rely on the default speed of 2 to
// tell a field that was left alone from one that was read.
struct Mover : Behaviour {
    float speed = 2;
    Vector3 direction = Vector3::up();
    Ref<Transform> target;
    Ref<Speed> tuning;
    Ref<GameObject> spawn;
    // Left out of Reflect, so scene data cannot set it and a true value proves that Awake ran.
    bool awoken = false;
    void Awake() override { awoken = true; }
    static void Reflect(TypeBuilder<Mover>& t) {
        t.Base<Behaviour>()
            .Field("speed", &Mover::speed)
            .Field("direction", &Mover::direction)
            .Field("target", &Mover::target)
            .Field("tuning", &Mover::tuning)
            .Field("spawn", &Mover::spawn);
    }
};
REFLECT_TYPE(Mover);

class DataTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Paths such as "tuning/Fast" are looked up under this root, so the tests see only the
        // files they write themselves.
        Assets::SetRoot(temp.path());
        Project::Get().ResetToDefaults();
    }
    void TearDown() override {
        // The asset root and the project outlive the fixture, while the folder the root points at
        // belongs to it. Without this, later tests would inherit that root and the scene "S".
        Assets::SetRoot(Assets::DefaultRoot());
        Project::Get().ResetToDefaults();
        TestWorld::TearDown();
    }
    // Writes the text as a scene file, lists it in the project as "S" and loads it on top of what
    // is open. The listing is needed because a name that is not listed fails to load. BadDataTest
    // searches messages for this file name, so the two must change together.
    Scene* LoadScene(const std::string& text) {
        temp.Write("scenes/S.scene.json", text);
        Project::Get().AddScene("S", "scenes/S.scene.json");
        return SceneManager::LoadScene("S", LoadSceneMode::Additive);
    }
    testing_support::TempFolder temp{"knife-data"};
};

TEST_F(DataTest, SceneBuildsObjectsWithFieldsReferencesAssetsAndTemplates) {
    // The files the scene refers to have to exist before LoadScene runs, because the load resolves
    // them.
    temp.Write("tuning/Fast.json", R"({"type": "Speed", "value": 9.5, "steps": [1, 2]})");
    temp.Write("templates/Knife.json", R"({"name": "Knife", "components": [{"type": "Mover", "speed": 4}]})");
    Scene* scene = LoadScene(R"({"roots": [
        {"name": "A", "layer": 5, "tag": "Player", "transform": {"position": [1, 2, 0], "rotation": [0, 0, 90]},
         "components": [{"type": "Mover", "speed": 3, "direction": {"x": 1, "y": 0, "z": 0},
                         "target": {"ref": "b"}, "tuning": {"asset": "tuning/Fast"},
                         "spawn": {"asset": "templates/Knife"}}],
         "children": [{"name": "B", "id": "b"}]},
        {"template": "templates/Knife", "name": "K", "transform": {"position": [0, 5, 0]},
         "components": [{"type": "Mover", "speed": 8}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.entries().front().message;
    ASSERT_EQ(scene->rootCount(), 2);
    GameObject* a = scene->GetRootGameObjects()[0];
    auto* m = a->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->awoken);
    EXPECT_EQ(a->layer(), 5);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_TRUE(a->transform()->position() == Vector3(1, 2, 0));
    // A turn of 90 degrees about z takes up, (0, 1, 0), to (-1, 0, 0), which is left.
    EXPECT_TRUE(a->transform()->up() == Vector3::left());
    EXPECT_EQ(m->speed, 3);
    // The direction was written as an object with x, y and z; the array form is covered by
    // BadFieldKeepsDefaultAndTheRestLoads.
    EXPECT_TRUE(m->direction == Vector3::right());
    // "b" is the id of the child, not its name "B". The reference stands earlier in the text than
    // the object it names, so it can only be resolved once that object is known. As the field is a
    // Ref<Transform>, it receives B's transform.
    EXPECT_EQ(m->target.get(), a->transform()->Find("B"));
    ASSERT_TRUE(m->tuning);
    EXPECT_EQ(m->tuning->value, 9.5f);
    // The asset's JSON gives no name, so the name comes from the file, Fast.json.
    EXPECT_EQ(m->tuning->name(), "Fast");
    EXPECT_EQ(m->tuning->steps, (std::vector<int>{1, 2}));
    ASSERT_TRUE(m->spawn);
    EXPECT_FALSE(m->spawn->activeInHierarchy()) << "templates never run";
    GameObject* k = scene->GetRootGameObjects()[1];
    EXPECT_EQ(k->name(), "K");
    // K lists a Mover and so does its template. Had the scene's entry been added as a second
    // component, the first Mover found would still have speed 4; 8 shows that the entry changed
    // the template's one in place.
    EXPECT_EQ(k->GetComponent<Mover>()->speed, 8);
    EXPECT_EQ(m->spawn->GetComponent<Mover>()->speed, 4) << "overrides leave the template alone";
}

// One broken scene with the text its error must contain. The name becomes part of the test's name.
struct BadCase {
    const char* name;
    const char* scene;
    const char* error;
};

class BadDataTest : public DataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDataTest, GivesOneClearErrorNamingFileAndPath) {
    LoadScene(GetParam().scene);
    auto errors = log.entries();
    // An assertion rather than an expectation, since front() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().message.find("S.scene.json"), std::string::npos) << errors.front().message;
    // Both searches look at the same message, so a missing asset or template has to name the scene
    // that asked for it as well as the file that was not found.
    EXPECT_NE(errors.front().message.find(GetParam().error), std::string::npos) << errors.front().message;
}

// Indexes in the expected paths count from zero, so roots[0].children[0] is the first child of the
// first root. The lambda turns each row's name into a test name, which gtest requires to be unique
// and free of spaces and punctuation; a new row has to respect that.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"roots": [{"components": [{"type": "Nope"}]}]})",
                "roots[0].components[0]: unknown component type 'Nope'"},
        BadCase{"WrongFieldType", R"({"roots": [{"components": [{"type": "Mover", "speed": "fast"}]}]})",
                "roots[0].components[0].speed: expected a number, got \"fast\""},
        BadCase{"UnknownField", R"({"roots": [{"components": [{"type": "Mover", "sped": 1}]}]})",
                "'Mover' has no field 'sped'"},
        BadCase{"DanglingReference",
                R"({"roots": [{"children": [{"components": [{"type": "Mover", "target": {"ref": "x"}}]}]}]})",
                "roots[0].children[0].components[0].target: reference 'x' does not name any object"},
        BadCase{"MissingAsset", R"({"roots": [{"components": [{"type": "Mover", "tuning": {"asset": "tuning/None"}}]}]})",
                "None.json: file not found"},
        BadCase{"MissingTemplate", R"({"roots": [{"template": "templates/None"}]})", "None.json: file not found"},
        BadCase{"NotJson", R"({"roots": [)", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bad speed stands before direction in the text, so reading has to carry on past the error.
// speed stays at its default of 2, and direction, given here as an array, becomes (0, 0, 1), which
// is forward.
TEST_F(DataTest, BadFieldKeepsDefaultAndTheRestLoads) {
    Scene* s = LoadScene(R"({"roots": [{"components": [{"type": "Mover", "speed": "x", "direction": [0, 0, 1]}]}]})");
    auto* m = s->GetRootGameObjects()[0]->GetComponent<Mover>();
    EXPECT_EQ(m->speed, 2);
    EXPECT_TRUE(m->direction == Vector3::forward());
}

TEST_F(DataTest, AssetsLoadByFolderInNameOrderAndAreCached) {
    // b is written before a, so a result in order of creation would fail the checks below.
    temp.Write("tuning/set/b.json", R"({"type": "Speed", "value": 2})");
    temp.Write("tuning/set/a.json", R"({"type": "Speed", "value": 1})");
    auto all = Assets::LoadAll<Speed>("tuning/set");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "a");
    EXPECT_EQ(all[1]->value, 2);
    // Compares the references, not the contents: a single load after LoadAll must hand back the
    // same object, so both share one cache.
    EXPECT_EQ(Assets::Load<Speed>("tuning/set/a"), all[0]);
    // The path comes back without its extension, in the form that Load accepts.
    EXPECT_EQ(Assets::PathOf(all[1]), "tuning/set/b");
}

TEST_F(DataTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    temp.Write("scenes/S.scene.json", R"({"roots": [{"name": "A", "components": [{"type": "Mover"}]}]})");
    Project::Get().AddScene("S", "scenes/S.scene.json");
    auto op = SceneManager::LoadSceneAsync("S", LoadSceneMode::Additive);
    // Has to be cleared before the first frame runs, or the scene could activate before the checks
    // below.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed.Subscribe([&](AsyncOperation*) { completed = true; });
    Frames(5);
    // Progress stops at 0.9 while activation is held back, however many frames pass, so waiting
    // for 1.0 at this point would not end.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(FindObjectOfType<Mover>(), nullptr) << "nothing wakes before activation";
    op->allowSceneActivation = true;
    // One frame is enough to activate the scene, wake its objects and report completion.
    Frame();
    EXPECT_TRUE(completed);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_TRUE(FindObjectOfType<Mover>()->awoken);

    auto unload = SceneManager::UnloadSceneAsync(op->scene());
    Frame();
    EXPECT_TRUE(unload->isDone());
    // The unload has to take the scene's objects with it, not just mark the operation as done.
    EXPECT_EQ(FindObjectOfType<Mover>(), nullptr);
}

TEST_F(DataTest, LoadingAnUnknownSceneFailsTheOperation) {
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frame();
    // A failed operation also counts as done, so code that waits on isDone() has to ask failed()
    // before it uses the scene.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' is not in the project's scene list"));
}

// Inner and Record have no REFLECT_TYPE. The JSON calls are given the C++ type directly and look
// nothing up by a name in the text, so the static Reflect is enough.
struct Inner {
    int count = 0;
    std::string label;
    static void Reflect(TypeBuilder<Inner>& t) { t.Field("count", &Inner::count).Field("label", &Inner::label); }
};

struct Record {
    int level = 1;
    double money = 0;
    float ratio = 0;
    bool flag = false;
    std::string nested;  // a JSON text inside
    std::vector<Inner> items;
    static void Reflect(TypeBuilder<Record>& t) {
        // The order of these calls is the order of the members in the output, so moving one
        // changes the text that RecordJson compares.
        t.Field("level", &Record::level)
            .Field("money", &Record::money)
            .Field("ratio", &Record::ratio)
            .Field("flag", &Record::flag)
            .Field("nested", &Record::nested)
            .Field("items", &Record::items);
    }
};

TEST(RecordJson, RoundTripsInDeclarationOrderWithExactNumbers) {
    Record r;
    r.level = 7;
    // As a double this sum is not 0.3 but 0.30000000000000004, and all 17 digits are needed to
    // read the same value back.
    r.money = 0.1 + 0.2;
    // Has to be written as 0.1. Widened to double first, it would come out as 0.10000000149011612.
    r.ratio = 0.1f;
    r.flag = true;
    // Stored as a string, so its quotes are escaped in the outer text and it is not parsed along
    // with the record.
    r.nested = JsonUtility::ToJson(Inner{3, "x"});
    r.items = {{1, "a"}, {2, "b"}};
    std::string text = JsonUtility::ToJson(r);
    EXPECT_EQ(text,
              R"({"level":7,"money":0.30000000000000004,"ratio":0.1,"flag":true,)"
              R"("nested":"{\"count\":3,\"label\":\"x\"}","items":[{"count":1,"label":"a"},{"count":2,"label":"b"}]})");
    auto back = JsonUtility::FromJson<Record>(text);
    ASSERT_TRUE(back);
    // Exact equality is intended for both numbers: the written digits must restore the same bits.
    EXPECT_EQ(back->money, r.money);
    EXPECT_EQ(back->ratio, r.ratio);
    EXPECT_EQ(back->items.size(), 2u);
    EXPECT_EQ(back->items[1].label, "b");
    EXPECT_EQ(back->nested, r.nested);
}

TEST(RecordJson, MissingMembersKeepDefaultsAndBadTextIsReported) {
    // Only flag is given, so level must still hold the 1 from its initialiser.
    auto r = JsonUtility::FromJson<Record>(R"({"flag": true})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 1);
    EXPECT_TRUE(r->flag);
    std::string error;
    EXPECT_FALSE(JsonUtility::FromJson<Record>("{\"level\": ", &error));
    EXPECT_NE(error.find("parse"), std::string::npos) << error;
    // A wrong type fails the whole record here, whereas a scene keeps the field's default and
    // loads the rest.
    EXPECT_FALSE(JsonUtility::FromJson<Record>(R"({"level": "high"})", &error));
    EXPECT_NE(error.find("level: expected an integer"), std::string::npos) << error;
}

// Integer fields of every width, for range checks.
struct Widths {
    // Each field starts at 5, which differs from each limit tested below, so a field that was
    // skipped cannot pass as one that was read.
    uint8_t byte = 5;
    int8_t small = 5;
    int16_t medium = 5;
    int32_t level = 5;
    uint32_t count = 5;
    int64_t ticks = 5;
    uint64_t big = 5;
    static void Reflect(TypeBuilder<Widths>& t) {
        t.Field("byte", &Widths::byte)
            .Field("small", &Widths::small)
            .Field("medium", &Widths::medium)
            .Field("level", &Widths::level)
            .Field("count", &Widths::count)
            .Field("ticks", &Widths::ticks)
            .Field("big", &Widths::big);
    }
};

TEST(RecordJson, AnIntegerOutOfItsFieldsRangeIsAnErrorAtItsPath) {
    // Most rows sit just past a limit. 9223372036854775808 is 2^63, one above the largest int64_t,
    // and 1.8446744073709552e19 is 2^64, one above the largest uint64_t. Those limits round up to
    // these same values as doubles, so a check of "value <= max" in floating point would let them
    // in. 1e300 fits no integer type, so the range has to be checked before any conversion.
    const std::vector<std::pair<std::string, std::string>> rejected{
        {R"({"byte": 300})", "byte: expected an integer from 0 to 255, got 300"},
        {R"({"byte": -1})", "byte: expected an integer from 0 to 255, got -1"},
        {R"({"byte": 1e10})", "byte: expected an integer from 0 to 255, got 10000000000.0"},
        {R"({"small": 128})", "small: expected an integer from -128 to 127, got 128"},
        {R"({"small": -129.0})", "small: expected an integer from -128 to 127"},
        {R"({"medium": 40000})", "medium: expected an integer from -32768 to 32767"},
        {R"({"level": 2147483648})", "level: expected an integer from -2147483648 to 2147483647"},
        {R"({"level": -2147483649})", "level: expected an integer from -2147483648 to 2147483647"},
        {R"({"level": 1e300})", "level: expected an integer from -2147483648 to 2147483647"},
        {R"({"count": -5})", "count: expected an integer from 0 to 4294967295"},
        {R"({"ticks": 9223372036854775808})", "ticks: expected an integer from -9223372036854775808"},
        {R"({"ticks": 9223372036854775808.0})", "ticks: expected an integer from -9223372036854775808"},
        {R"({"big": -1})", "big: expected an integer from 0 to 18446744073709551615"},
        {R"({"big": 1.8446744073709552e19})", "big: expected an integer from 0 to 18446744073709551615"},
    };
    for (const auto& [text, message] : rejected) {
        // Declared inside the loop so that a message from an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJson<Widths>(text, &error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
    // The limits themselves must be accepted. 32767.0 shows that a whole number written with a
    // decimal point still counts as an integer.
    auto edges = JsonUtility::FromJson<Widths>(
        R"({"byte": 255, "small": -128, "medium": 32767.0, "level": -2147483648, "count": 4294967295,)"
        R"( "ticks": -9223372036854775808, "big": 18446744073709551615})");
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->byte, 255);
    EXPECT_EQ(edges->small, -128);
    EXPECT_EQ(edges->medium, 32767);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
    // give an int literal.
    EXPECT_EQ(edges->level, -2147483647 - 1);
    EXPECT_EQ(edges->count, 4294967295u);
    EXPECT_EQ(edges->ticks, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(edges->big, std::numeric_limits<uint64_t>::max());
}

}  // namespace
}  // namespace engine
