/*
 * Feeds short texts to the CSV reader and compares the records it returns, each a list of fields.
 * The first table covers the parsing rules, and the second covers quotes left open, where the
 * caller also gets an error text.
 */
#include "game/core/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Records = std::vector<CsvReader::Record>;

struct CsvCase {
    const char* name;
    const char* text;
    Records records;
};

class CsvReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, Parses) {
    // Called without an error target, which is optional.
    EXPECT_EQ(CsvReader::Parse(GetParam().text), GetParam().records);
}

// Carriage returns go before quotes are read, so the two quotes around one become a doubled quote
// and give a"b. A line break ends a record even with empty fields, but at the end of the text an
// empty last field drops its whole record: "b," is lost.
INSTANTIATE_TEST_SUITE_P(
    Rules, CsvReaderTest,
    ::testing::Values(CsvCase{"Plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
                      CsvCase{"FinalLineBreakAddsNoRecord", "a,b\n", {{"a", "b"}}},
                      CsvCase{"CarriageReturnsAreDropped", "a,b\r\nc\r,d\r\n", {{"a", "b"}, {"c", "d"}}},
                      CsvCase{"QuotedComma", "k1,\"x, y\",c", {{"k1", "x, y", "c"}}},
                      CsvCase{"QuotedLineBreak", "k,\"one\ntwo\"\nk2,v", {{"k", "one\ntwo"}, {"k2", "v"}}},
                      CsvCase{"DoubledQuote", "k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}},
                      CsvCase{"QuoteMidField", "k,ab\"c,d\"e", {{"k", "abc,de"}}},
                      CsvCase{"TextAfterClosingQuote", "k,\"ab\"cd,e", {{"k", "abcd", "e"}}},
                      CsvCase{"EmptyLineIsOneEmptyField", "a\n\nb", {{"a"}, {""}, {"b"}}},
                      CsvCase{"EmptyFields", "a,,b\n,\n", {{"a", "", "b"}, {"", ""}}},
                      CsvCase{"LastRecordWithEmptyLastFieldIsDropped", "a\nb,", {{"a"}}},
                      CsvCase{"CarriageReturnInsideQuotes", "k,\"a\r\nb\"", {{"k", "a\nb"}}},
                      CsvCase{"DoubledQuoteSplitByCarriageReturn", "k,\"a\"\r\"b\"", {{"k", "a\"b"}}},
                      CsvCase{"EmptyText", "", {}},
                      CsvCase{"Utf8", "Play,Играть,开始", {{"Play", "Играть", "开始"}}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

struct UnclosedCase {
    const char* name;
    const char* text;
    // The complete records ahead of the one with the open quote.
    Records kept;
    const char* error;
};

class CsvUnclosedQuoteTest : public ::testing::TestWithParam<UnclosedCase> {};

TEST_P(CsvUnclosedQuoteTest, KeepsTheRecordsBeforeAndNamesTheLine) {
    std::string error;
    EXPECT_EQ(CsvReader::Parse(GetParam().text, &error), GetParam().kept);
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CsvUnclosedQuoteTest,
    ::testing::Values(
        UnclosedCase{"SixRowsWithAnOpenQuoteInTheThird",
                     "Key,English\na,1\nb,\"2\nc,3\nd,4\ne,5\n",
                     {{"Key", "English"}, {"a", "1"}},
                     "line 3: a quoted field is never closed; the table ends before it"},
        UnclosedCase{"OpenQuoteAfterAQuotedLineBreak", "k,\"x\r\ny\"\nm,\"z",
                     {{"k", "x\ny"}}, "line 3: a quoted field is never closed; the table ends before it"},
        UnclosedCase{"OpenQuoteOnTheFirstLine", "\"Key,English\na,1", {},
                     "line 1: a quoted field is never closed; the table ends before it"},
        UnclosedCase{"ClosedQuotesAreNoError", "k,\"a\"\n", {{"k", "a"}}, ""}),
    [](const ::testing::TestParamInfo<UnclosedCase>& info) { return std::string(info.param.name); });

}  // namespace
