// Date value: parsing, the two-digit-year rule, validity and day arithmetic.
#include <gtest/gtest.h>
#include <string>
#include "common/cFecha.h"
#include "support/Capture.h"

namespace {
// Checks the date value through its numbers (Anio, Mes, Dia) and its two texts. Dates enter by two
// routes: D goes through Set, which widens years below 100, while Parse keeps the year it reads,
// so a stored year of 16 or 0 has to come from Parse. NextDay and PreviousDay are pinned against
// fixed dates first, then serve as the reference for AddDays and SubtractDays.
cFecha D(int y, int m, int d) { cFecha f; f.Set(y, m, d); return f; }
// Copying into a std::string makes EXPECT_EQ compare characters instead of array addresses, and
// the copy outlives temporaries such as the result of NextDay().
std::string Sql(const cFecha& f) { return f.TextoSQL; }
} // namespace

TEST(cFecha, SetAppliesTheTwoDigitYearRule)
{
    // Years below 25 gain 2000 and 25 to 99 gain 1900: 24 gives 2024, 25 gives 1925, -5 gives
    // 1995, and 100 stays as it is. An impossible day such as 30 February is kept in both texts;
    // only IsValid reports it.
    struct { int y, m, d; const char *sql, *text; bool valid; } cases[] = {
        {16, 5, 3, "2016-05-03", "03/05/2016", true},   {24, 1, 1, "2024-01-01", "01/01/2024", true},
        {25, 1, 1, "1925-01-01", "01/01/1925", true},   {99, 12, 31, "1999-12-31", "31/12/1999", true},
        {0, 6, 1, "2000-06-01", "01/06/2000", true},    {100, 1, 1, "0100-01-01", "01/01/0100", true},
        {2016, 2, 30, "2016-02-30", "30/02/2016", false}, {-5, 1, 1, "1995-01-01", "01/01/1995", true},
    };
    for (const auto& c : cases) {
        cFecha f = D(c.y, c.m, c.d);
        EXPECT_EQ(Sql(f), c.sql) << c.y;
        EXPECT_STREQ(f.Texto, c.text) << c.y;
        EXPECT_EQ(f.IsValid(), c.valid) << c.y;
    }
}

TEST(cFecha, ParseReadsByPosition)
{
    // A day-first text keeps its short year, so "05/03/16" gives 16, not 2016. A part that is
    // missing or not numeric reads 0, as the day does in "2016-5".
    struct { const char* in; int y, m, d; } cases[] = {
        {"2016-05-03", 2016, 5, 3}, {"03/05/2016", 2016, 5, 3}, {"03-05-2016", 2016, 5, 3},
        {"2016/05/03", 2016, 5, 3}, {"05/03/16", 16, 3, 5},     {"", 0, 0, 0},
        {"2016-05-03 10:22:01", 2016, 5, 3}, {"2016-5", 2016, 5, 0}, {"ab/cd/efgh", 0, 0, 0},
        // The database's own form, read straight from its digits, whatever they make.
        {"0000-00-00", 0, 0, 0}, {"2030-02-30", 2030, 2, 30}, {"9999-99-99", 9999, 99, 99}, {"0099-01-31", 99, 1, 31},
        {"2016-05-0x", 2016, 5, 0}, {"2016-05+03", 2016, 5, 3},
    };
    for (const auto& c : cases) {
        cFecha f;
        f.Parse(c.in);
        EXPECT_EQ(f.Anio, c.y) << c.in;
        EXPECT_EQ(f.Mes, c.m) << c.in;
        EXPECT_EQ(f.Dia, c.d) << c.in;
    }
    cFecha odd;
    odd.Parse("2030-02-30");
    EXPECT_STREQ(odd.Texto, "30/02/2030");
    EXPECT_STREQ(odd.TextoSQL, "2030-02-30");
    cFecha empty;
    empty.Parse("");
    EXPECT_STREQ(empty.Texto, "00/00/0000");
    // An empty date keeps zeros in Texto, but DisplayDate turns it into a single blank for the
    // screen.
    EXPECT_STREQ(DisplayDate(empty), " ");
    EXPECT_STREQ(DisplayDate(D(2016, 5, 3)), "03/05/2016");
}

TEST(cFecha, Validity)
{
    EXPECT_FALSE(D(1900, 2, 29).IsValid());
    EXPECT_TRUE(D(2000, 2, 29).IsValid());
    EXPECT_TRUE(D(2016, 2, 29).IsValid());
    EXPECT_FALSE(D(2015, 2, 29).IsValid());
    cFecha zero;
    // Parse is needed here: Set would turn year 0 into 2000, itself a leap year, and the check
    // would pass without touching year 0.
    zero.Parse("0000-02-29");
    EXPECT_TRUE(zero.IsValid()); // year 0 counts as a leap year
    EXPECT_FALSE(D(2016, 13, 1).IsValid());
    EXPECT_FALSE(D(2016, 4, 31).IsValid());
}

TEST(cFecha, NeighbouringDays)
{
    // The last row starts from an invalid date: both directions then answer 1900-01-01.
    struct { cFecha from; const char *next, *prev; } cases[] = {
        {D(2016, 2, 28), "2016-02-29", "2016-02-27"}, {D(2015, 2, 28), "2015-03-01", "2015-02-27"},
        {D(2016, 12, 31), "2017-01-01", "2016-12-30"}, {D(2016, 3, 1), "2016-03-02", "2016-02-29"},
        {D(2016, 1, 1), "2016-01-02", "2015-12-31"},   {D(2016, 2, 30), "1900-01-01", "1900-01-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sql(c.from.NextDay()), c.next) << c.from.TextoSQL;
        EXPECT_EQ(Sql(c.from.PreviousDay()), c.prev) << c.from.TextoSQL;
    }
}

// Day arithmetic gives the same dates as stepping one day at a time, including the two-digit-year
// widening on the first step and the wrap from 0100-01-01 to 1999-12-31.
TEST(cFecha, AddAndSubtractMatchStepping)
{
    cFecha starts[] = {D(2016, 2, 28), D(1999, 12, 31), D(2024, 1, 1), D(1900, 3, 1)};
    // y16 holds year 16 until its first step moves it to 2016. y100 reaches 0100-01-01 after two
    // steps back, so the third crosses the wrap.
    cFecha y16, y100;
    y16.Parse("05/03/16");
    y100.Parse("0100-01-03");
    std::vector<cFecha> all(std::begin(starts), std::end(starts));
    all.push_back(y16);
    all.push_back(y100);
    for (const cFecha& s : all) {
        cFecha fwd = s, back = s;
        for (int n = 1; n <= 800; ++n) {
            fwd = fwd.NextDay();
            back = back.PreviousDay();
            // ASSERT stops at the first wrong count, since one slip would usually repeat for the
            // rest of the 800 days.
            ASSERT_EQ(Sql(s.AddDays(n)), Sql(fwd)) << s.TextoSQL << " +" << n;
            ASSERT_EQ(Sql(s.SubtractDays(n)), Sql(back)) << s.TextoSQL << " -" << n;
        }
    }
    cFecha d = D(2016, 5, 3);
    EXPECT_EQ(Sql(d.AddDays(0)), "2016-05-03");
    EXPECT_EQ(Sql(d.AddDays(-3)), Sql(d.SubtractDays(3)));
    EXPECT_EQ(Sql(d.SubtractDays(-3)), "2016-05-06");
    // An invalid start gives 1900-01-01 whatever the count; stepping five times would instead go
    // on to 1900-01-05.
    EXPECT_EQ(Sql(D(2016, 2, 30).AddDays(5)), "1900-01-01");
    EXPECT_EQ(Sql(D(2016, 2, 30).SubtractDays(-5)), "1900-01-01");
}

TEST(cFecha, LargeCountsAreImmediateAndBounded)
{
    cFecha d = D(2016, 5, 3);
    // The largest int is over five million years of days, so the year outgrows four digits and the
    // way back must still land on the same day.
    cFecha far = d.AddDays(2147483647);
    EXPECT_TRUE(far.IsValid());
    EXPECT_EQ(far.SubtractDays(2147483647).TextoSQL, std::string("2016-05-03"));
    cFecha back = d.SubtractDays(2147483647); // wraps at year 100 every time, as stepping does
    EXPECT_TRUE(back.IsValid());
    EXPECT_GE(back.Anio, 100);
    cFecha huge;
    huge.Set(2147483647, 2147483647, -2147483647 - 1); // texts stay inside their fields
    // Strictly less than the array size means the terminating zero is inside the field too.
    EXPECT_LT(std::string(huge.Texto).size(), sizeof huge.Texto);
    EXPECT_LT(std::string(huge.TextoSQL).size(), sizeof huge.TextoSQL);
}

TEST(cFecha, IsBeforeAndCopy)
{
    EXPECT_TRUE(D(2016, 5, 3).IsBefore(D(2016, 5, 4)));
    EXPECT_FALSE(D(2016, 5, 3).IsBefore(D(2016, 5, 3)));
    // An invalid date on either side makes the answer false, even where the years alone would
    // decide it.
    EXPECT_FALSE(D(2016, 2, 30).IsBefore(D(2017, 1, 1)));
    EXPECT_FALSE(D(2016, 1, 1).IsBefore(D(2017, 2, 30)));
    cFecha c;
    c.CopyFrom(D(2016, 5, 3));
    EXPECT_STREQ(c.Texto, "03/05/2016");
}

TEST(cFecha, TodayReadsTheClockSeam)
{
    SetTestClock(2026, 12, 13);
    cFecha t;
    t.Today();
    ResetTestClock();
    EXPECT_STREQ(t.TextoSQL, "2026-12-13");
}
