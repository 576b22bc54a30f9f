// The natural-person bureau tape built from rows: the framing byte for byte (header from the first row,
// tagged fields with two-digit lengths, fields left out when empty, column 40 last, trailer from the last
// row), and a value too long for its length refused with the row and column named.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "reports/loans/BuroFTape.h"

namespace {

using Row = std::vector<std::string>;

// A row of 60 columns, empty but for those given (Latin-1 bytes).
Row Cells(const std::map<int, std::string>& values)
{
    Row row(60);
    for (const auto& v : values) row[static_cast<size_t>(v.first)] = v.second;
    return row;
}

const std::string kBlanks98(98, ' ');
const std::string kEmptyHeader = "INTF12" + std::string("  ") + "0000000000" + kBlanks98;
const std::string kEmptyRecord = "PN00PA00TL02TL010010009903FIN";

} // namespace

TEST(BuroFTape, FramingByteForByte)
{
    const Row trailer = Cells({{50, "CAJA POPULAR    "}, {51, "AV REFORMA 1"}, {52, "00000000001500"},
                               {53, "00000000000500"}, {54, "001"}, {55, "000000002"}, {56, "000000002"},
                               {57, "000000000"}, {58, "000000002"}, {59, "000000"}});
    Row second = trailer;
    second[0] = "OTRO000000"; // a later row's header values change nothing
    second[3] = "PEREZ";
    struct Case
    {
        const char* what;
        std::vector<Row> rows;
        std::string tape;
    } cases[] = {
        {"no rows", {}, "TRLR"},
        {"an all-empty row", {Row(60)}, kEmptyHeader + kEmptyRecord + "TRLR"},
        {"a row of fewer columns reads the rest as empty", {Row(3)}, kEmptyHeader + kEmptyRecord + "TRLR"},
        {"the header from the first row",
         {Cells({{0, "KZ12340001"}, {1, "CAJA POPULAR    "}, {2, "30112026"}})},
         "INTF12KZ12340001CAJA POPULAR      301120260000000000" + kBlanks98 + kEmptyRecord + "TRLR"},
        {"\xD1 is one byte; lengths 9 and 10 are \"09\" and \"10\"",
         {Cells({{3, "MU\xD1OZ"}, {4, "ABCDEFGHI"}, {6, "ABCDEFGHIJ"}})},
         kEmptyHeader + "PN05MU\xD1OZ" "0009ABCDEFGHI" "0210ABCDEFGHIJ" "PA00TL02TL010010009903FIN" "TRLR"},
        {"every tag of the name and address segments",
         {Cells({{3, "A"}, {4, "B"}, {5, "C"}, {6, "D"}, {7, "E"}, {8, "F"}, {9, "G"}, {10, "H"}, {11, "I"},
                 {12, "J"}, {13, "K"}, {14, "L"}, {15, "M"}, {16, "N"}, {17, "O"}, {18, "P"}, {19, "Q"},
                 {20, "R"}, {21, "S"}, {22, "T"}})},
         kEmptyHeader +
             "PN01A0001B0101C0201D0301E0401F0501G0601H1101I1201J2001K2101L"
             "PA01M0001N0101O0201P0301Q0401R0501S0701T"
             "TL02TL010010009903FIN" "TRLR"},
        {"the account segment in tag order, column 40 last under \"44\"",
         {Cells({{23, "KZ"}, {24, "N"}, {25, "C"}, {26, "I"}, {27, "I"}, {28, "PP"}, {29, "MX"}, {30, "6"},
                 {31, "M"}, {32, "2052"}, {33, "14092026"}, {34, "13112026"}, {35, "14092026"}, {36, "X"},
                 {37, "30112026"}, {38, "10000"}, {39, "6745"}, {40, "6666"}, {41, "L"}, {42, "0"}, {43, "0"},
                 {44, "01"}, {45, "CC"}, {46, "MA"}, {47, "NA"}, {48, "CA"}, {49, "01012026"}})},
         kEmptyHeader + "PN00PA00TL02TL" +
             "0102KZ0201N0401C0501I0601I0702PP0802MX100161101M12042052130814092026140813112026150814092026"
             "1601X170830112026210510000220467452301L24010250102602013002CC3902MA4002NA4102CA43080101202644046666"
             "9903FIN" "TRLR"},
        {"two rows: one header, two records, the trailer of the last",
         {Cells({{0, "KZ12340001"}, {3, "LOPEZ"}}), second},
         "INTF12KZ12340001  " "0000000000" + kBlanks98 + "PN05LOPEZPA00TL02TL010010009903FIN" +
             "PN05PEREZPA00TL02TL010010009903FIN" +
             "TRLR" "00000000001500" "00000000000500" "001" "000000002" "000000002" "000000000" "000000002"
             "000000" "CAJA POPULAR    " "AV REFORMA 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BuroFTape tape = BuildBuroFTape(c.rows);
        EXPECT_TRUE(tape.Built()) << tape.error.utf8_str().data();
        EXPECT_EQ(tape.text, c.tape);
    }
}

// A value of 100 characters would need a three-digit length: the tape is refused, naming the row and the
// column; 99 characters still go in. A header or trailer value is checked where it is written.
TEST(BuroFTape, AValueOfAHundredCharactersRefusesTheTape)
{
    const std::string v99(99, 'A'), v100(100, 'A');
    const BuroFTape ok = BuildBuroFTape({Row(60), Cells({{17, v99}})});
    ASSERT_TRUE(ok.Built());
    EXPECT_NE(ok.text.find("0199" + v99), std::string::npos);

    struct Case
    {
        std::vector<Row> rows;
        const char* message;
    } cases[] = {
        {{Row(60), Cells({{17, v100}})},
         u8"No se generó la cinta: el valor de \"Colonia\" (columna 17) del renglón 2 tiene 100 caracteres; el buró "
         u8"admite hasta 99."},
        {{Cells({{1, v100}})},
         u8"No se generó la cinta: el valor de \"Nombre\" (columna 1) del renglón 1 tiene 100 caracteres; el buró "
         u8"admite hasta 99."},
        {{Cells({{51, v100 + "B"}})},
         u8"No se generó la cinta: el valor de columna 51 del renglón 1 tiene 101 caracteres; el buró admite hasta "
         u8"99."},
    };
    for (const Case& c : cases) {
        const BuroFTape tape = BuildBuroFTape(c.rows);
        EXPECT_FALSE(tape.Built());
        EXPECT_EQ(std::string(tape.error.utf8_str().data()), c.message);
        EXPECT_EQ(tape.text, "") << "nothing of a refused tape is kept";
    }
    // A long value in a header column of a later row is never written, so it refuses nothing.
    EXPECT_TRUE(BuildBuroFTape({Row(60), Cells({{0, v100}})}).Built());
}
