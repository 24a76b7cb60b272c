/*
 * Checks by tables the two rules for the text of an integer field: which texts are a finished
 * 16-bit value, and which may stand while the user is still typing.
 */
#include "platform/integer_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using integer_entry::completeEntryValue;
using integer_entry::isAcceptableIntermediate;

TEST(IntegerEntry, CompleteEntriesAreExactlyTheWrittenFormOfA16BitValue)
{
    struct Case {
        const char* text;
        // Empty when the text is refused, which keeps a refusal apart from the valid value 0.
        std::optional<int> value;
    };
    const Case cases[] = {
        {"0", 0},          {"7", 7},          {"100", 100},     {"-1", -1},       {"32767", 32767},
        {"-32768", -32768}, {"32768", {}},    {"-32769", {}},   {"99999", {}},    {"100000", {}},
        {"0000000001", {}}, {"", {}},         {"-", {}},        {"-0", {}},       {"00", {}},
        {"05", {}},        {"-05", {}},       {"+5", {}},       {" 5", {}},       {"5 ", {}},
        {"1 2", {}},       {"5-", {}},        {"--5", {}},      {"1a", {}},       {"0x10", {}},
        {"1e3", {}},       {"1.0", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(completeEntryValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntegerEntry, IntermediatesAreCompleteEntriesTheEmptyTextAndALoneMinus)
{
    for (const char* ok : {"", "-", "0", "-3", "32767", "-32768"})
        EXPECT_TRUE(isAcceptableIntermediate(ok)) << '"' << ok << '"';
    // None of these can grow into a complete entry by typing on: no written value starts with
    // "-0", and "32768" is already past the range.
    for (const char* bad : {"-0", "00", "--", "+", " ", "a", "32768", "-32769", "01", "- 1"})
        EXPECT_FALSE(isAcceptableIntermediate(bad)) << '"' << bad << '"';
}

}  // namespace
