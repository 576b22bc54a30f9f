// The report grid against the database: the dates and amounts of a cell; the table of long lists, which keeps
// its refresh's result, shows every cell exactly as the grid fill does, and a refill with fewer or more rows
// keeps no row of the one before.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include "common/Result.h"
#include "common/Session.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ReportGrid.h"
#include "common/report/ResultGridTable.h"
#include "support/DbFixture.h"

namespace {

std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

std::vector<std::vector<std::string>> Cells(wxGrid* g)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < g->GetNumberRows(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < g->GetNumberCols(); ++c) rows.back().push_back(Utf8(g->GetCellValue(r, c)));
    }
    return rows;
}

class ReportGridTest : public DbTest
{
protected:
    // Runs a query on the session and keeps its result.
    PGresult* Query(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        return OwnedResult::TakeSessionResult();
    }
    wxFrame owner{nullptr, wxID_ANY, "rejilla"};
};

} // namespace

TEST(ReportGrid, DatesAndAmountsAsTheRecordsWriteThem)
{
    for (const char* raw : {"2026-03-05", "1900-01-01", "0000-00-00", "", "05/03/2026", "2026-3-5", "2026-03-05x",
                            "9999-12-31", "2026/03/05"}) {
        cFecha date;
        date.Parse(raw);
        EXPECT_EQ(FormatReportBytes(ReportCell::Date, raw), DisplayDate(date)) << raw;
    }
    for (const char* raw : {"1250.50", "-3.1", "0", "", "1e3", "12345678901234.56", "abc"})
        EXPECT_EQ(FormatReportBytes(ReportCell::Amount, raw), AmountToString(ParseAmount(raw).Valor)) << raw;
    EXPECT_EQ(FormatReportBytes(ReportCell::Text, "CAF\xC9"), "CAF\xC9");
}

TEST_F(ReportGridTest, TheResultTableShowsWhatTheGridFillShowsAndKeepsNoOldRow)
{
    const std::vector<ReportColumn> columns = {{"ID", 0},
                                               {"Fecha", 90, ReportCell::Date},
                                               {"Nombre", 120},
                                               {"Importe", 90, ReportCell::Amount},
                                               {"Oculto", 10, ReportCell::Text, -1, false},
                                               {"Otra", 90, ReportCell::Amount, 3}};
    auto* plain = new wxGrid(&owner, wxID_ANY);
    plain->CreateGrid(0, 0);
    SetUpReportGrid(plain, columns);
    auto* fast = new wxGrid(&owner, wxID_ANY);
    auto* table = new ResultGridTable(columns);
    fast->SetTable(table, true, wxGrid::wxGridSelectRows);
    SetUpReportGrid(fast, columns);

    const char* const rows3 = "SELECT * FROM (VALUES (1, date '2026-03-05', 'PE\xD1"
                              "A', 1250.5, 'x'), "
                              "(2, NULL, '', -3.1, 'y'), (3, date '2031-12-31', 'ZOILA', 0, 'z')) v";
    ReportRowStore store;
    {
        OwnedResult r(Query(rows3));
        FillReportRows(plain, store, columns, r.get());
    }
    table->SetResult(Query(rows3));
    ASSERT_EQ(fast->GetNumberRows(), 3);
    EXPECT_EQ(Cells(fast), Cells(plain));
    EXPECT_EQ(Utf8(fast->GetCellValue(0, 3)), "1,250.50");
    EXPECT_EQ(Utf8(fast->GetCellValue(1, 1)), " ");
    int h = 0, v = 0;
    fast->GetCellAlignment(0, 3, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);

    // Fewer rows, then more: every cell is the new result's.
    table->SetResult(Query("SELECT 9, date '2027-01-02', 'UNO', 1.0, ''"));
    EXPECT_EQ(fast->GetNumberRows(), 1);
    EXPECT_STREQ(table->RawValue(0, 1), "2027-01-02");
    EXPECT_EQ(Cells(fast), (std::vector<std::vector<std::string>>{{"9", "02/01/2027", "UNO", "1.00", "1.00"}}));
    table->SetResult(Query(rows3));
    EXPECT_EQ(Cells(fast), Cells(plain));
    table->SetResult(Query("SELECT 1 WHERE false"));
    EXPECT_EQ(fast->GetNumberRows(), 0);
    table->SetResult(nullptr);
    EXPECT_EQ(fast->GetNumberRows(), 0);
    EXPECT_STREQ(table->RawValue(0, 0), "");
}
