// The result readers on results built in memory: integers read as strtol reads them, whatever the text.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <libpq-fe.h>
#include "common/Result.h"

namespace {

// A one-column result of the given texts, owned by the caller.
PGresult* ResultOf(const std::vector<const char*>& texts)
{
    PGresult* r = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    PGresAttDesc column{};
    column.name = const_cast<char*>("v");
    column.format = 0;
    column.typid = 25;
    column.typlen = -1;
    column.atttypmod = -1;
    PQsetResultAttrs(r, 1, &column);
    for (size_t i = 0; i < texts.size(); ++i)
        PQsetvalue(r, static_cast<int>(i), 0, const_cast<char*>(texts[i]), static_cast<int>(std::strlen(texts[i])));
    return r;
}

} // namespace

TEST(Result, IntegersReadAsStrtolReadsThem)
{
    const std::vector<const char*> texts = {"0",          "7",          "-7",          "123456789",  "-123456789",
                                            "1234567890", "2147483647", "-2147483648", "2147483648", "99999999999",
                                            "",           "-",          " 12",         "12a",        "+7",
                                            "007",        "-0",         "1.5",         "abc",        "\t-3"};
    PGresult* r = ResultOf(texts);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ResultInt(static_cast<int>(i), 0, r), static_cast<int32_t>(std::strtol(texts[i], nullptr, 10)))
            << '"' << texts[i] << '"';
    // Outside the result: "" and 0.
    EXPECT_STREQ(ResultValue(static_cast<int>(texts.size()), 0, r), "");
    EXPECT_EQ(ResultInt(0, 1, r), 0);
    PQclear(r);
}

TEST(Result, KnownShapeReadsTheCellsAndNothingPastThem)
{
    PGresult* r = ResultOf({"a", "b", "c"});
    const KnownResultShape shape(r);
    EXPECT_STREQ(ResultValue(0, 0, r), "a");
    EXPECT_STREQ(ResultValue(2, 0, r), "c");
    for (const auto& cell : std::vector<std::pair<int, int>>{{3, 0}, {0, 1}, {-1, 0}, {0, -1}, {-2147483647 - 1, 0}})
        EXPECT_STREQ(ResultValue(cell.first, cell.second, r), "") << cell.first << ", " << cell.second;
    // Another result beside it is read the ordinary way.
    PGresult* other = ResultOf({"x", "y", "z", "w"});
    EXPECT_STREQ(ResultValue(3, 0, other), "w");
    PQclear(other);
    PQclear(r);
}

// A result freed while its shape is known, and the next one (made, as a rule, at the same address) longer: the
// next one's rows past the first one's count must read as they are.
TEST(Result, KnownShapeIsForgottenWhenItsResultIsFreed)
{
    const std::vector<const char*> longer = {"p", "q", "r"};
    {
        SetSessionResult(ResultOf({"a"}));
        const KnownResultShape shape(SessionResult);
        SetSessionResult(nullptr);
        SetSessionResult(ResultOf(longer));
        EXPECT_STREQ(ResultValue(2, 0), "r");
        SetSessionResult(nullptr);
    }
    {
        OwnedResult held(ResultOf({"a"}));
        const KnownResultShape shape(held.get());
        held.reset();
        held.reset(ResultOf(longer));
        EXPECT_STREQ(ResultValue(2, 0, held.get()), "r");
    }
    PGresult* next = nullptr;
    {
        auto* owned = new OwnedResult(ResultOf({"a"}));
        const KnownResultShape shape(owned->get());
        delete owned;
        next = ResultOf(longer);
        EXPECT_STREQ(ResultValue(2, 0, next), "r");
    }
    PQclear(next);
}
