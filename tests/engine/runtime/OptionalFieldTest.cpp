// Optional record members: a missing key and null read as none, anything else as present; none
// is written as the default value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/JsonUtility.h"

namespace engine {
namespace {

struct Part {
    int count = 0;
    std::string label;
    static void Reflect(TypeBuilder<Part>& t) { t.Field("count", &Part::count).Field("label", &Part::label); }
};

struct Holder {
    std::optional<Part> part;
    std::optional<int> level;
    std::string after;
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("part", &Holder::part).Field("level", &Holder::level).Field("after", &Holder::after);
    }
};

// `count` stands for the whole part: 0 means a part that is present with its default count, which
// differs from none.
struct ReadCase {
    const char* text;
    bool ok;
    std::optional<int> count;  // none: the part reads as none
    std::optional<int> level;
    const char* error;  // a part of the first error, when not ok
};

// An empty object and a level of 0 count as present. A value of the wrong type is reported but
// also leaves its member present at the default, so "high" gives a level of 0 and not none.
TEST(OptionalField, ReadsAbsentNullPresentAndWrongTypes) {
    const ReadCase cases[] = {
        {R"({"after":"x"})", true, std::nullopt, std::nullopt, ""},
        {R"({"part":null,"level":null,"after":"x"})", true, std::nullopt, std::nullopt, ""},
        {R"({"part":{"count":3},"level":7,"after":"x"})", true, 3, 7, ""},
        {R"({"part":{},"level":0,"after":"x"})", true, 0, 0, ""},
        // Read as far as it goes: the part is present, with what fitted.
        {R"({"part":5,"after":"x"})", false, 0, std::nullopt, "part: expected an object, got 5"},
        {R"({"part":{"count":"many","label":"l"},"after":"x"})", false, 0, std::nullopt,
         "part.count: expected an integer, got \"many\""},
        {R"({"level":"high","after":"x"})", false, std::nullopt, 0,
         "level: expected an integer, got \"high\""},
    };
    for (const ReadCase& c : cases) {
        Json in = Json::parse(c.text);
        Holder h;
        ReadContext ctx("save.json");
        FieldCodec<Holder>::Read(in, h, ctx);
        EXPECT_EQ(ctx.ok(), c.ok) << c.text;
        if (!c.ok) {
            // Stops before front() is called on an empty list, which would be undefined.
            ASSERT_FALSE(ctx.errors().empty()) << c.text;
            // The message joins the context's name, the path of the member and the problem, as in
            // "save.json: part.count: expected an integer".
            EXPECT_EQ(ctx.errors().front(), std::string("save.json: ") + c.error) << c.text;
        }
        EXPECT_EQ(h.part.has_value(), c.count.has_value()) << c.text;
        // The check above does not end the test when it fails, so both sides are tested again
        // before they are dereferenced.
        if (h.part && c.count) {
            EXPECT_EQ(h.part->count, *c.count) << c.text;
        }
        EXPECT_EQ(h.level, c.level) << c.text;
        EXPECT_EQ(h.after, "x") << c.text << ": the members after a damaged one still read";
    }
}

TEST(OptionalField, ALaterReadOfNullClearsAPresentValue) {
    Holder h;
    h.part = Part{4, "kept"};
    ReadContext ctx;
    FieldCodec<Holder>::Read(Json::parse(R"({"part":null})"), h, ctx);
    EXPECT_TRUE(ctx.ok());
    EXPECT_FALSE(h.part.has_value());
    // The part is already none at this point, so this shows that a missing key does not create
    // one.
    FieldCodec<Holder>::Read(Json::parse(R"({"level":1})"), h, ctx);
    EXPECT_FALSE(h.part.has_value()) << "a missing key leaves the member as it is";
}

// Writing none as the default keeps every key in the text, but the difference is lost: the level
// written here as 0 would read back as present.
TEST(OptionalField, NoneIsWrittenAsTheDefaultAndAValueAsItself) {
    Holder none;
    EXPECT_EQ(JsonUtility::ToJson(none), R"({"part":{"count":0,"label":""},"level":0,"after":""})");
    Holder some;
    some.part = Part{2, "b"};
    some.level = -3;
    const std::string text = JsonUtility::ToJson(some);
    EXPECT_EQ(text, R"({"part":{"count":2,"label":"b"},"level":-3,"after":""})");
    std::optional<Holder> back = JsonUtility::FromJson<Holder>(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_TRUE(back->part.has_value());
    EXPECT_EQ(back->part->label, "b");
    EXPECT_EQ(back->level, -3);
}

TEST(OptionalField, CopiesNoneAndValues) {
    Holder from;
    from.part = Part{5, "c"};
    Holder to;
    // Preset so that copying none has something to clear, while `part` shows the opposite, a value
    // copied into an empty member.
    to.level = 9;
    CopyContext ctx;
    TypeOf<Holder>().CopyFields(&to, &from, ctx);
    ASSERT_TRUE(to.part.has_value());
    EXPECT_EQ(to.part->label, "c");
    EXPECT_FALSE(to.level.has_value());
}

}  // namespace
}  // namespace engine
