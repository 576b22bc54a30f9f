// The Latin-1 grid table under a real grid: rows and columns added and removed, values in both encodings,
// labels, and cells outside the table.
#include <gtest/gtest.h>
#include <memory>
#include <wx/frame.h>
#include "common/Latin1GridTable.h"
#include "common/Text.h"

namespace {
// Takes one table through a single run of edits, made partly through the wxGrid and partly on the
// table itself, and reads the cells back from both sides. Each step starts from the rows and
// columns the previous one left, so adding or moving an edit shifts the indices expected after it.
// Grid texts are turned into UTF-8 to be compared with the literals.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }
} // namespace

TEST(Latin1GridTable, KeepsBytesConvertsOnReadAndTellsTheGrid)
{
    wxFrame owner(nullptr, wxID_ANY, "prueba");
    auto* grid = new wxGrid(&owner, wxID_ANY);
    auto* table = new Latin1GridTable(2);
    // Passing true gives the grid ownership of the table, so the raw pointer is good only while
    // the grid lives and must not be deleted here.
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "B") << "the default label until one is set";
    grid->SetColLabelValue(1, wxString::FromUTF8("Descripción"));
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Descripción");

    grid->AppendRows(3);
    ASSERT_EQ(grid->GetNumberRows(), 3);
    table->SetLatin1Value(0, 0, Latin1(u8"PEÑA"));
    table->SetLatin1Value(2, 1, "O'BRIEN");
    grid->SetCellValue(1, 0, wxString::FromUTF8("MÜLLER €"));
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), "PEÑA");
    EXPECT_EQ(table->Latin1Value(0, 0), Latin1(u8"PEÑA"));
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 0)), "MÜLLER ?") << "a character outside Latin-1 becomes '?'";
    EXPECT_TRUE(table->IsEmptyCell(0, 1));
    EXPECT_FALSE(table->IsEmptyCell(2, 1));

    // Outside the table: nothing read, nothing written.
    table->SetLatin1Value(3, 0, "X");
    // Column 2 is the first one past a table of two columns.
    table->SetLatin1Value(0, 2, "X");
    EXPECT_EQ(table->Latin1Value(3, 0), "");
    EXPECT_EQ(table->Latin1Value(-1, 0), "");
    EXPECT_EQ(grid->GetNumberRows(), 3);

    grid->InsertRows(1, 1);
    EXPECT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 0)), "");
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 0)), "MÜLLER ?");
    // O'BRIEN began in row 2, moved to 3 with the insertion, and drops to 1 once rows 0 and 1 go.
    grid->DeleteRows(0, 2);
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), "MÜLLER ?");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 1)), "O'BRIEN");

    // Columns: appended at the end, inserted and deleted in the middle, every row following.
    grid->AppendCols(1);
    // Inserting at the front moves the old column 1 to 2, its label with it.
    grid->InsertCols(0, 1);
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 2)), "O'BRIEN");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(2)), "Descripción");
    grid->SetCellValue(1, 3, "Z");
    grid->DeleteCols(1, 1);
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 1)), "O'BRIEN");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 2)), "Z");

    // Clear empties the cells but keeps the rows; removing those takes DeleteRows.
    table->Clear();
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 1)), "");
    grid->DeleteRows(0, grid->GetNumberRows());
    EXPECT_EQ(grid->GetNumberRows(), 0);
}
