/*
 * Reads server messages from JSON text, checks what becomes of good and bad input, and writes a
 * message back to text. The table test compares the force flag, the grant and the error log for
 * one text at a time, while the single tests cover the rejected mark, the round trip and the
 * escaping of logged words. A grant travels as JSON inside a JSON string, so its quotes are
 * escaped in the inputs and it is parsed in a second step. A failure in either step is expected to
 * leave a usable message without a grant, not to throw.
 */
#include "game/save/CloudMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace {

class CloudMessageTest : public testing_support::TestWorld {};

struct MessageCase {
    const char* name;
    const char* text;
    bool forceLoad;
    // An absent value and an empty list are different expectations, since the test first compares
    // whether a grant exists and looks at entries after that.
    std::optional<std::vector<ResourceMap::Entry>> grant;  // none: no map
    bool logsError;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure output instead of the raw bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudMessageReadTest : public CloudMessageTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(CloudMessageReadTest, ReadsTheWireFormOrFallsBackToNothing) {
    const MessageCase& c = GetParam();
    CloudMessage message = CloudMessage::Deserialize(c.text);
    EXPECT_EQ(message.ForceLoad(), c.forceLoad);
    // This must be an ASSERT: the block below dereferences the grant, which would be undefined
    // behaviour if the message had none.
    ASSERT_EQ(message.GiveResources().has_value(), c.grant.has_value());
    if (c.grant) {
        // The comparison depends on order. The text with Gem, "1" and "132" must give Gem, Coin,
        // Axe, so entries keep the order in which they were added, whether a key is a name or a
        // number.
        std::vector<ResourceMap::Entry> entries(message.GiveResources()->begin(),
                                                message.GiveResources()->end());
        EXPECT_EQ(entries, *c.grant);
    }
    // Comparing with the expected flag works both ways: bad input must log this error, and good
    // input must not.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[CloudMessage] cannot read the server's message"),
              c.logsError);
}

using Grant = std::vector<ResourceMap::Entry>;

// Two kinds of failure differ in what survives. Unreadable input drops the whole message, so
// GrantAsAnObject expects false although its text says forceLoad is true. A readable grant with a
// negative amount loses just the grant, so GrantOfANegativeAmount still expects true. Both log an
// error. A null grant, as a JSON null or as the text "null", counts as no grant and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, CloudMessageReadTest,
    ::testing::Values(
        MessageCase{"ForceWithAGrant", R"({"forceLoad":true,"giveResources":"{\"Coin\":100}"})", true,
                    Grant{{ResourceType::Coin, 100}}, false},
        MessageCase{"GrantByNameAndByNumber", R"({"giveResources":"{\"Gem\":2,\"1\":5,\"132\":1}"})", false,
                    Grant{{ResourceType::Gem, 2}, {ResourceType::Coin, 5}, {ResourceType::Axe, 1}}, false},
        MessageCase{"OnlyForce", R"({"forceLoad":true})", true, std::nullopt, false},
        MessageCase{"EmptyObject", "{}", false, std::nullopt, false},
        MessageCase{"GrantOfNull", R"({"forceLoad":true,"giveResources":"null"})", true, std::nullopt, false},
        MessageCase{"GrantAsNull", R"({"giveResources":null})", false, std::nullopt, false},
        MessageCase{"OtherMembersAreIgnored", R"({"note":[1,2],"forceLoad":false})", false, std::nullopt,
                    false},
        MessageCase{"NotJson", "forceLoad=true", false, std::nullopt, true},
        MessageCase{"AnArray", "[true]", false, std::nullopt, true},
        MessageCase{"GrantAsAnObject", R"({"forceLoad":true,"giveResources":{"Coin":100}})", false,
                    std::nullopt, true},
        MessageCase{"ForceAsText", R"({"forceLoad":"true"})", false, std::nullopt, true},
        MessageCase{"GrantNotJson", R"({"forceLoad":true,"giveResources":"Coin:100"})", false, std::nullopt,
                    true},
        MessageCase{"GrantOfAnUnknownResource", R"({"giveResources":"{\"Gold\":1}"})", false, std::nullopt,
                    true},
        MessageCase{"GrantOfANumberThatIsNoResource", R"({"giveResources":"{\"77\":1}"})", false,
                    std::nullopt, true},
        MessageCase{"GrantWithAFraction", R"({"giveResources":"{\"Coin\":1.5}"})", false, std::nullopt, true},
        MessageCase{"GrantBeyond32Bits", R"({"giveResources":"{\"Coin\":4294967296}"})", false, std::nullopt,
                    true},
        MessageCase{"GrantOfTheLargestCount", R"({"giveResources":"{\"Coin\":2147483647}"})", false,
                    Grant{{ResourceType::Coin, 2147483647}}, false},
        MessageCase{"GrantOfANegativeAmount", R"({"forceLoad":true,"giveResources":"{\"Coin\":-5}"})", true,
                    std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The mark separates whole numbers outside 0 to 2147483647 from other faults. -1 and 2147483648
// lie just past the two ends and are marked; 1.5 is unreadable rather than out of range, so it is
// not. In the text with Gem 1 and an oversized Coin, the good Gem entry is dropped along with the
// bad one.
TEST_F(CloudMessageTest, OnlyAGrantOfAnAmountOutOfRangeIsMarkedRejected) {
    const std::vector<std::pair<const char*, bool>> cases{
        {R"({"giveResources":"{\"Coin\":-1}"})", true},
        {R"({"giveResources":"{\"Coin\":-2147483648}"})", true},
        {R"({"giveResources":"{\"Coin\":2147483648}"})", true},
        {R"({"giveResources":"{\"Gem\":1,\"Coin\":18446744073709551615}"})", true},
        {R"({"giveResources":"{\"Coin\":2147483647}"})", false},
        {R"({"giveResources":"{\"Coin\":0}"})", false},
        {R"({"giveResources":"{\"Coin\":1.5}"})", false},
        {R"({"forceLoad":true})", false},
    };
    for (const auto& [text, rejected] : cases) {
        CloudMessage message = CloudMessage::Deserialize(text);
        EXPECT_EQ(message.grantRejected, rejected) << text;
        // The grant is checked for marked texts alone, because an unmarked one may or may not have
        // a grant: the text with 1.5 has none, the one with 0 is not tested for it.
        if (rejected) {
            EXPECT_FALSE(message.GiveResources().has_value()) << text;
        }
    }
}

TEST_F(CloudMessageTest, TheTextFormIsCompactWithTheGrantAsText) {
    // A missing grant is written as an explicit null, so both members are present even in the
    // empty message.
    EXPECT_EQ(CloudMessage::Empty.ToString(), R"({"forceLoad":false,"giveResources":null})");
    CloudMessage message;
    message.forceLoad = true;
    // The optional starts without a map, and calling Set through it before this line would be
    // undefined behaviour.
    message.giveResources.emplace();
    message.giveResources->Set(ResourceType::Coin, 100);
    message.giveResources->Set(ResourceType::Gem, 3);
    const std::string text = message.ToString();
    EXPECT_EQ(text, R"({"forceLoad":true,"giveResources":"{\"Coin\":100,\"Gem\":3}"})");
    // Reading the written text back shows that the nested escaping made by ToString is what
    // Deserialize undoes.
    CloudMessage back = CloudMessage::Deserialize(text);
    EXPECT_TRUE(back.ForceLoad());
    EXPECT_EQ(back.GiveResources(), message.GiveResources());
}

TEST_F(CloudMessageTest, AnUnreadableMessageIsLoggedWithTheServersControlCharactersEscaped) {
    // The doubled backslashes survive the outer parse as JSON escapes, and the inner parse turns
    // them into a real line break and a real escape character inside the resource name. Logged
    // raw, the name could start a false log line.
    CloudMessage::Deserialize(R"({"giveResources":"{\"Gold\\n[CloudMessage] forged\\u001b[2J\":1}"})");
    ASSERT_TRUE(log.Contains(engine::LogLevel::Error, "unknown resource type 'Gold\\n[CloudMessage] forged\\x1B[2J'"));
    // The first check finds the escaped form in one entry; this loop makes sure that no other
    // entry carries the raw characters.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find_first_of("\n\x1b"), std::string::npos) << entry.message;
    }
}

}  // namespace
