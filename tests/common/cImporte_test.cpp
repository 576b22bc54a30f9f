// Money amounts: rounding, parsing and the display text.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "common/cImporte.h"

namespace {
// Pins how amounts are read, rounded and written. Text goes through ParseAmount, which drops
// commas and rounds to cents, or ParseDecimal, which keeps all decimals; AmountToText and
// AmountToString turn values back into grouped text. The two bulk tests compare against strtod and
// snprintf over 20,000 generated inputs, from fixed seeds so that a failure repeats on every run.
std::string Fmt(double v) { return std::string(AmountToText(RoundAmount(v)).utf8_str()); }
}

TEST(cImporte, ParseAmount)
{
    // Commas are dropped wherever they stand, so "12,34.5" reads 1234.5, and reading stops at the
    // first character that does not fit. 1e307 is a finite double but still gives 0, like the
    // infinities. 1.005 gives 1.00 because the nearest double lies just under the half cent.
    struct { const char* in; double out; } cases[] = {
        {"1,234.567", 1234.57}, {"-1,234.565", -1234.56}, {"1.005", 1.00},  {"", 0},
        {"abc", 0},             {" 12.5xyz", 12.5},      {"12,34.5", 1234.5}, {"0x1A", 0},
        {"inf", 0},             {"-infinity", 0},        {"nan", 0},        {"1e3", 1000},
        {"1e400", 0},           {"+7.", 7},              {".5", 0.5},       {"-", 0},
        {"1,234,567.891", 1234567.89}, {"1e307", 0},  {"-1.7e308", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseAmount(c.in).Valor, c.out) << c.in;
    cImporte a;
    a.ParseAmount(wxString("2,500.50"));
    EXPECT_DOUBLE_EQ(a.Valor, 2500.5);
}

// Short decimals are read without strtod; every one must read as strtod reads it.
TEST(cImporte, ShortDecimalsReadAsStrtodReadsThem)
{
    std::vector<std::string> texts = {"0", "-0", "0.005", "1.005", "2.675", "-2.675", "0.125", "999999999999.995",
                                      "123456789012345", "12345678901234.5", "1234567890123456", "0.1", "36.0000",
                                      "150000.00", "00012.50", "-.5", "7.", "+3.14159"};
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // One to 15 digits, few enough for a double to hold them exactly as an integer. The point
        // may fall before the first digit (".5"); when point equals digits the loop never reaches
        // it and the text has none.
        const unsigned digits = 1 + (seed >> 8) % 15, point = (seed >> 16) % (digits + 1);
        std::string t = (seed >> 4) % 2 ? "-" : "";
        for (unsigned d = 0; d < digits; ++d) {
            seed = seed * 1103515245u + 12345u;
            if (d == point) t += '.';
            t += static_cast<char>('0' + (seed >> 16) % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const double expected = std::strtod(t.c_str(), nullptr);
        // Compared with EXPECT_EQ, not within a tolerance: the result must be the very double
        // strtod gives.
        EXPECT_EQ(ParseAmount(t.c_str()).Valor, RoundAmount(expected).Valor) << t;
        // Unrounded, as the rates are read.
        EXPECT_EQ(ParseDecimal(t.c_str()), expected) << t;
    }
    // What is not a plain decimal reads 0, where strtod would read a hexadecimal or an infinity.
    for (const char* t : {"", "abc", "0x1A", "inf", "nan", "1e400"}) EXPECT_EQ(ParseDecimal(t), 0) << t;
    EXPECT_EQ(ParseDecimal(nullptr), 0);
    // Three decimals survive here, where RoundAmount would make it 16.13.
    EXPECT_EQ(ParseDecimal("16.125"), 16.125);
    // Unlike ParseAmount, a comma ends the number, so this is 1 and not 15.
    EXPECT_EQ(ParseDecimal("1,5"), 1);
}

TEST(cImporte, RoundAmountHalfUp)
{
    // Halves go towards positive infinity, not away from zero: -12.5 cents becomes -12, while 12.5
    // becomes 13.
    EXPECT_DOUBLE_EQ(RoundAmount(-0.125).Valor, -0.12);
    EXPECT_DOUBLE_EQ(RoundAmount(0.125).Valor, 0.13);
    EXPECT_DOUBLE_EQ(RoundAmount(-2.5).Valor, -2.5);
    EXPECT_DOUBLE_EQ(RoundAmount(1.0 / 0.0).Valor, 0);
}

TEST(cImporte, FormatAmount)
{
    struct { double in; const char* out; } cases[] = {
        {0, "0.00"},          {999.5, "999.50"},       {1234.5, "1,234.50"},   {1234567.891, "1,234,567.89"},
        {-1234.5, "-1,234.50"}, {-0.001, "0.00"},     {100, "100.00"},        {1000, "1,000.00"},
        {-100, "-100.00"},    {-1000, "-1,000.00"},    {123456789012.34, "123,456,789,012.34"},
        {-999999.99, "-999,999.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fmt(c.in), c.out) << c.in;
    // Unrounded values format as the platform rounds them.
    cImporte tiny{-0.001};
    // Without rounding first the minus sign survives; the same value through Fmt gives "0.00".
    EXPECT_EQ(std::string(tiny.FormatAmount().utf8_str()), "-0.00");
}

TEST(cImporte, FormattedAmountsParseBack)
{
    for (double v : {0.0, 0.01, -0.01, 999.99, 1000.0, -1234567.89, 98765432.1})
        EXPECT_DOUBLE_EQ(ParseAmount(AmountToText(v)).Valor, RoundAmount(v).Valor) << v;
}

// Amounts of whole cents are written without the format; every one must read as the format writes it.
TEST(cImporte, CentAmountsFormatAsTheFormatWritesThem)
{
    // Builds the expected text independently of the code under test: snprintf rounds and pads to
    // 15 columns, the padding is stripped, then commas go in from the right.
    auto reference = [](double amount) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%-15.2f", amount);
        std::string s(buf);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        const size_t point = s.find('.');
        const size_t first = s[0] == '-' ? 1 : 0;
        // Working leftwards keeps the remaining positions valid after each insert: for 1234567.89
        // the point is at 7, so commas go in at 4 and 1. Starting at first keeps "-100.00" from
        // becoming "-,100.00", and the signed index can pass below zero and end the loop.
        for (long at = static_cast<long>(point) - 3; at > static_cast<long>(first); at -= 3) s.insert(at, 1, ',');
        return s;
    };
    // Mixes whole cents with values that are not, such as 0.125 and -0.004, plus negative zero,
    // which the format writes as "-0.00".
    std::vector<double> values = {0, -0.0, 0.01, -0.01, 0.1, 0.5, 1, 999.99, 1000, -1000, 99999.99, 123456.78,
                                  -123456789012.34, 9999999999999.99, -9999999999999.99, 12345678901234.56, 0.125,
                                  1.005, 2.675, 1e15, -0.004};
    unsigned seed = 777;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The product stays under 7e13 cents, which a double holds exactly; the cast comes first
        // so that the multiplication is done in long long.
        const long long cents = static_cast<long long>((seed >> 3) % 100000000) * ((seed >> 1) % 7 + 1) *
                                ((seed >> 11) % 3 == 0 ? 100000 : 1);
        values.push_back(RoundAmount((seed & 1 ? -1.0 : 1.0) * static_cast<double>(cents) / 100.0).Valor);
    }
    for (double v : values) EXPECT_EQ(AmountToString(v), reference(v)) << v;
}
