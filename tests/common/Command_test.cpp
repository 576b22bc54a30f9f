// The command formatter: conversions by real type, escaping after width and precision.
#include <gtest/gtest.h>
#include <cstdint>
#include <stdexcept>
#include "common/Command.h"

// Compares the exact text FormatCommand returns for a format and its arguments, with no database
// involved. The cases go from number and width conversions to quoted texts, then to calls whose
// arguments don't fit the format and must throw std::logic_error.
TEST(FormatCommand, ConversionsFollowTheArgumentType)
{
    int32_t id = 42;
    int64_t big = 9000000000LL;
    short small = -3;
    EXPECT_EQ(FormatCommand("SELECT * FROM scliente(%li);", id), "SELECT * FROM scliente(42);");
    // The letters don't set the size read: %i prints a 64-bit value whole and %li takes a short.
    EXPECT_EQ(FormatCommand("select f(%i, %li, %d);", big, small, 7u), "select f(9000000000, -3, 7);");
    EXPECT_EQ(FormatCommand("select f(%f);", 1234.5), "select f(1234.500000);");
    EXPECT_EQ(FormatCommand("select f(%f);", 3), "select f(3.000000);");
    EXPECT_EQ(FormatCommand("select f('%-3.3s','%-3.3s');", "AB", "ABCD"), "select f('AB ','ABC');");
    EXPECT_EQ(FormatCommand("select f('%04d-%02d-%02d');", 2016, 5, 3), "select f('2016-05-03');");
    EXPECT_EQ(FormatCommand("100%% %s", "x"), "100% x");
}

TEST(FormatCommand, TextsAreEscaped)
{
    EXPECT_EQ(FormatCommand("select f('%s');", "O'Brien"), "select f('O''Brien');");
    EXPECT_EQ(FormatCommand("select f('%s');", "'; drop table x; --"), "select f('''; drop table x; --');");
    EXPECT_EQ(FormatCommand("select f('%s');", std::string("a\\b")), "select f('a\\b');");
    // Precision cuts the typed text before escaping, so a quote is never split from its double.
    EXPECT_EQ(FormatCommand("select f('%-3.3s');", "AB'C"), "select f('AB''');");
    wxString wide = wxString::FromUTF8("PEÑA ☃");
    // Ñ becomes the single Latin-1 byte D1 and the snowman, which has none, becomes '?'. The
    // literal is split because \xD1A would be read as one hex escape.
    EXPECT_EQ(FormatCommand("'%s'", wide), std::string("'PE\xD1" "A ?'"));
}

TEST(FormatCommand, MismatchesAreProgrammingErrors)
{
    EXPECT_THROW(FormatCommand("select f(%i);", "text"), std::logic_error);
    EXPECT_THROW(FormatCommand("select f('%s');", 3), std::logic_error);
    // One argument too few throws, and so does one too many.
    EXPECT_THROW(FormatCommand("select f(%i, %i);", 3), std::logic_error);
    EXPECT_THROW(FormatCommand("select f(%i);", 3, 4), std::logic_error);
}
