// The company bureau tape built from rows: the header from the first row with its two untagged values and
// its single closing blank, the five segments of every later row with their closing runs, and the totals
// from the last row alone.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "reports/loans/BuroMTape.h"

namespace {

using Row = std::vector<std::string>;

// A row of 102 columns, empty but for those given (Latin-1 bytes).
Row Cells(const std::map<int, std::string>& values)
{
    Row row(102);
    for (const auto& v : values) row[static_cast<size_t>(v.first)] = v.second;
    return row;
}

// The tags of a segment with nothing between them: the segment's own, then "00" up to count - 1, then the
// closing tag and its blanks.
std::string Skeleton(const char* tag, int count, int blanks)
{
    std::string out = tag;
    for (int n = 0; n < count; ++n) out += (n < 10 ? "0" : "") + std::to_string(n);
    return out + std::string(static_cast<size_t>(blanks), ' ');
}

const std::string kEmptyHeader = "HD00010203040506 ";
const std::string kEmptyRecord = Skeleton("EM", 27, 82) + Skeleton("AC", 23, 25) + Skeleton("CR", 22, 107) +
                                 Skeleton("DE", 5, 75) + Skeleton("AV", 22, 79);
const std::string kEmptyTotals = Skeleton("TS", 3, 53);

} // namespace

TEST(BuroMTape, FramingByteForByte)
{
    const Row header = Cells({{0, "BNCPM"}, {1, "KZ12340001"}, {2, "ANTERIOR01"}, {3, "001"}, {4, "1"},
                              {5, "30112026"}, {6, "112026"}, {7, "    "}, {8, "CAJA POPULAR"}, {9, "  "},
                              {10, "NO"}, {99, "NUNCA"}});
    Row totals = Cells({{99, "KZ12340001"}, {100, "0000002"}, {101, "0000035000"}});
    Row first = Cells({{4, "PANIFICADORA LA PE\xD1" "A"}, {99, "OTRO"}, {100, "0000009"}, {101, "9999"}});
    struct Case
    {
        const char* what;
        std::vector<Row> rows;
        std::string tape;
    } cases[] = {
        {"no rows: an empty tape", {}, ""},
        {"the header row alone: no \"TS\"", {Row(102)}, kEmptyHeader},
        {"values 9 and 10 of the header follow value 8 untagged; the header takes nothing else",
         {header},
         std::string("HD") + "BNCPM" + "00" + "KZ12340001" + "01" + "ANTERIOR01" + "02" + "001" + "03" + "1" + "04" +
             "30112026" + "05" + "112026" + "06" + "    " + "CAJA POPULAR" + "  " + " "},
        {"header plus an all-empty row: the tag skeleton, then \"TS\" with \"02\" and 53 blanks",
         {Row(102), Row(102)}, kEmptyHeader + kEmptyRecord + kEmptyTotals},
        {"a row of fewer columns reads the rest as empty", {Row(3), Row(50)}, kEmptyHeader + kEmptyRecord + kEmptyTotals},
        {"totals of a row but the last never reach the tape; \xD1 is one byte",
         {Row(102), first, totals},
         kEmptyHeader + std::string(kEmptyRecord).insert(10, "PANIFICADORA LA PE\xD1" "A") + kEmptyRecord + "TS" +
             "KZ12340001" + "00" + "0000002" + "01" + "0000035000" + "02" + std::string(53, ' ')},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildBuroMTape(c.rows), c.tape) << c.what;
}

// Every column lands under its own tag: a value naming its column shows where each one goes.
TEST(BuroMTape, EachColumnUnderItsTag)
{
    Row row(102);
    for (int c = 0; c < 102; ++c) row[static_cast<size_t>(c)] = "<" + std::to_string(c) + ">";
    const std::string tape = BuildBuroMTape({Row(102), row});
    struct Case
    {
        const char* tagged;
    } cases[] = {{"EM<0>00<1>01<2>"}, {"25<26>26" }, {"AC<27>00<28>"}, {"21<49>22"}, {"CR<50>00<51>"},
                 {"20<71>21"}, {"DE<72>00<73>01<74>02<75>03<76>04"}, {"AV<77>00<78>"}, {"20<98>21"},
                 {"TS<99>00<100>01<101>02"}};
    for (const Case& c : cases) EXPECT_NE(tape.find(c.tagged), std::string::npos) << c.tagged;
    EXPECT_EQ(tape.size(), kEmptyHeader.size() + kEmptyRecord.size() + kEmptyTotals.size() +
                               [] { size_t n = 0; for (int c = 0; c < 102; ++c) n += std::to_string(c).size() + 2; return n; }());
}
