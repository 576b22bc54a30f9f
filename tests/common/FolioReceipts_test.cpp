// The grouping of a folio's movement list into receipts: only consecutive repeats of a key collapse, and the
// page number of a receipt is the movement row that starts it.
#include <gtest/gtest.h>
#include "common/FolioReceipts.h"

namespace {

struct GroupingCase
{
    std::vector<int32_t> keys;
    std::vector<std::pair<int32_t, int>> receipts; // key, starting row
};

TEST(FolioReceipts, ConsecutiveKeysMakeOneReceiptNumberedByItsFirstRow)
{
    const GroupingCase cases[] = {
        {{7, 7, 9, 7}, {{7, 0}, {9, 2}, {7, 3}}},      // only consecutive repeats collapse
        {{0, 5, 5}, {{5, 1}}},                         // a first key of 0 gives no receipt for its row
        {{5, 5, 8}, {{5, 0}, {8, 2}}},                 // pages 00 and 02
        {{}, {}},                                      // no movement, no receipt
        {{4201, 4202, 4203}, {{4201, 0}, {4202, 1}, {4203, 2}}},
        {{3, 0, 3}, {{3, 0}, {0, 1}, {3, 2}}},         // any change of key starts a receipt
    };
    for (const GroupingCase& c : cases) {
        std::vector<std::pair<int32_t, int>> got;
        for (const ReceiptStart& r : GroupReceiptKeys(c.keys)) got.emplace_back(r.Key, r.Row);
        EXPECT_EQ(got, c.receipts) << ::testing::PrintToString(c.keys);
    }
}

TEST(FolioReceipts, EachFolioTypeHasItsReceiptCommandsAndOtherTypesNone)
{
    for (int32_t tipo : {0, 4, -1, 5}) {
        EXPECT_EQ(kFolioTextReceipts.For(tipo), nullptr) << tipo;
        EXPECT_EQ(kFolioFdfReceipts.For(tipo), nullptr) << tipo;
        EXPECT_FALSE((FolioType{tipo, 10}).HasReceipts());
    }
    EXPECT_STREQ(kFolioTextReceipts.For(1), "select * from rfichadisperciont(%li, '%s', %li);");
    EXPECT_STREQ(kFolioTextReceipts.For(2), "select * from rfoliot(%li,'%s', %li);");
    EXPECT_STREQ(kFolioTextReceipts.For(3), "select * from rfichaprestamot(%li, '%s', %li);");
    EXPECT_STREQ(kFolioFdfReceipts.For(1), "select * from rfichadispercion(%li,'%s', %li);");
    EXPECT_STREQ(kFolioFdfReceipts.For(2), "select * from rfolio(%li,'%s', %li);");
    EXPECT_STREQ(kFolioFdfReceipts.For(3), "select * from rfichaprestamo(%li,'%s', %li);");
}

} // namespace
