// The two layouts of the report windows, one window a row of the regulatory and ledger reports' table of
// ids, each built from its ReportFrameLayout on a stand-in function: tool ids, keys, help topic, grid size
// and the order of filters, tools and grid; and the text fill of a result narrower and wider than the
// report's columns.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "common/Help.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "support/DialogInput.h"

namespace {

const int kNone = -1;

// One row of the table: the layout (small or numbered ids), the standard ids, help, branch, grid size, keys.
struct LayoutRow
{
    const char* name;
    bool smallIds;
    int refresh, pdf, csv, help, branch;
    wxSize grid;
    bool keys;
    int helpTopic;
};

const LayoutRow kRows[] = {
    {"dlgR01A0111", true, 0, 1, 2, kNone, 4, wxSize(800, 600), true, kNone},
    {"dlgEdoResultadosEj", true, 0, 1, 2, 7, 4, wxSize(900, 500), true, 263},
    {"dlgEdoResultadosSuc", true, 0, 1, 2, 6, kNone, wxSize(750, 500), true, 263},
    {"dlgR04C0451", false, 10007, kNone, 10006, 10009, 10008, wxSize(1130, 400), true, 263},
    {"dlgR08B0821", false, 10007, kNone, 10006, 10009, 10008, wxSize(1030, 400), true, 263},
    {"dlgRAnaliticoCaptacion", false, 10007, kNone, 10006, 10009, 10008, wxSize(930, 400), true, 263},
    {"dlgRAnaliticoCreditos", false, 10007, kNone, 10006, 10009, 10008, wxSize(1130, 400), true, 263},
    {"dlgRProductosColocacion", false, 10007, kNone, 10006, 10009, 10008, wxSize(1200, 400), true, 263},
    {"dlgRCaptacionComite", false, 10006, kNone, 10005, 10008, 10007, wxSize(930, 400), true, 263},
    {"dlgRCaptacionSocial", false, 10006, kNone, 10005, 10008, 10007, wxSize(830, 400), true, 263},
    {"dlgRCarteraComite", false, 10006, kNone, 10005, 10008, 10007, wxSize(1130, 400), true, 263},
    {"dlgRInteresDev", false, 10006, kNone, 10005, 10009, kNone, wxSize(880, 400), true, 263},
    {"dlgReporteDiario", false, 10009, 10007, 10008, 10012, 10005, wxSize(1140, 500), true, 263},
    {"dlgREstadoEntidad", false, 10008, 10006, 10007, kNone, 10005, wxSize(1230, 500), false, kNone},
    {"dlgRLibrodeMayor", false, 10010, 10008, 10009, kNone, 10005, wxSize(1120, 500), false, kNone},
    {"dlgReporteCatalogo", false, 10007, 10005, 10006, kNone, kNone, wxSize(810, 500), false, kNone},
};

ReportFrameLayout LayoutOf(const LayoutRow& row)
{
    ReportFrameLayout layout = row.smallIds ? SmallIdReportLayout() : ReportFrameLayout();
    layout.refreshId = row.refresh;
    layout.pdfId = row.pdf;
    layout.csvId = row.csv;
    layout.helpId = row.help;
    layout.helpTopic = row.helpTopic;
    if (row.branch != kNone) layout.branchId = row.branch;
    layout.gridSize = row.grid;
    layout.accelerators = row.keys;
    return layout;
}

// A report window of the row: branch (where it has one), year and period, on a stand-in function of four
// texts whose last column reaches the row store only.
struct StandIn : wxDialog
{
    ReportDialogFrame report;
    wxTextCtrl* year = nullptr;
    wxTextCtrl* period = nullptr;
    std::string query; // the stand-in function with the filters when empty

    explicit StandIn(const LayoutRow& row)
        : wxDialog(nullptr, wxID_ANY, row.name, wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
          report(this, LayoutOf(row))
    {
        if (row.branch != kNone) {
            report.AddLabel("Sucursal:");
            report.AddBranchChoice(-1);
        }
        report.AddLabel("Ejercicio:");
        year = report.AddYearField();
        report.AddLabel("Periodo:");
        period = report.AddPeriodField();
        ReportColumn storeOnly{"D", 0};
        storeOnly.inGrid = false;
        report.SetColumns({{"A", 80}, {"B", 80}, {"C", 80}, storeOnly});
        report.SetQuery([this] {
            if (!query.empty()) return query;
            return FormatCommand("select * from zt_stub.rprueba(%i, %i, %i);", report.BranchId(),
                                 ReportNumber(year->GetValue()), ReportNumber(period->GetValue()));
        });
        CsvLayout csv;
        csv.header = "A|B|C|D";
        csv.columns = 4;
        report.SetCsv("prueba.csv", csv);
        report.Finish();
    }
};

std::vector<int> ToolIds(wxToolBar* bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (!tool->IsSeparator()) ids.push_back(tool->GetId());
    }
    return ids;
}

class ReportLayoutTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec("CREATE FUNCTION zt_stub.rprueba(b integer, y integer, p integer) RETURNS TABLE (a text, b2 text, "
                  "c text, d text) LANGUAGE sql AS $$ SELECT 'R' || b, y::text, p::text, 'oculta' $$;");
    }
};

} // namespace

TEST_F(ReportLayoutTest, EachReportOfTheTableGetsItsIdsKeysHelpAndGrid)
{
    for (const LayoutRow& row : kRows) {
        SCOPED_TRACE(row.name);
        WindowPtr<StandIn> w(new StandIn(row));
        ReportDialogFrame& report = w->report;

        std::vector<int> tools{row.refresh};
        if (row.pdf != kNone) tools.push_back(row.pdf);
        tools.push_back(row.csv);
        EXPECT_EQ(ToolIds(report.ToolBar()), tools);
        EXPECT_EQ(Utf8(report.ToolBar()->FindById(row.refresh)->GetLabel()), " F2-Actualizar");
        if (row.branch != kNone) {
            ASSERT_NE(report.BranchChoice(), nullptr);
            EXPECT_EQ(report.BranchChoice()->GetId(), row.branch);
        }
        EXPECT_EQ(w->year->GetId(), row.smallIds ? 3 : 10004);

        // The keys: F2 refreshes and F1 asks for help where the window has them.
        EXPECT_EQ(KeyCommand(w.get(), WXK_F2), row.keys ? row.refresh : -1);
        EXPECT_EQ(KeyCommand(w.get(), WXK_F1), row.keys && row.help != kNone ? row.help : -1);
        if (row.help != kNone) {
            SendCommand(w.get(), row.help);
            EXPECT_EQ(LastHelpTopic(), row.helpTopic);
        }

        // Filters, then tools, then the grid; the grid at least its size, the small-id one taking the growth.
        wxSizer* top = w->GetSizer();
        ASSERT_EQ(top->GetItemCount(), 3u);
        EXPECT_NE(dynamic_cast<wxStaticBoxSizer*>(top->GetItem(size_t{0})->GetSizer()), nullptr);
        EXPECT_EQ(top->GetItem(size_t{1})->GetWindow(), report.ToolBar());
        wxSizerItem* grid = top->GetItem(size_t{2});
        if (row.smallIds) {
            EXPECT_EQ(grid->GetWindow(), report.Grid());
            EXPECT_EQ(grid->GetProportion(), 1);
        } else {
            ASSERT_NE(grid->GetSizer(), nullptr);
            EXPECT_EQ(grid->GetSizer()->GetItem(size_t{0})->GetWindow(), report.Grid());
            EXPECT_EQ(grid->GetProportion(), 0);
        }
        const wxSize size = report.Grid()->GetMinSize();
        EXPECT_EQ(size, row.grid);
        auto* filters = dynamic_cast<wxFlexGridSizer*>(
            dynamic_cast<wxStaticBoxSizer*>(top->GetItem(size_t{0})->GetSizer())->GetItem(size_t{0})->GetSizer());
        ASSERT_NE(filters, nullptr);
        EXPECT_EQ(filters->GetCols(), row.smallIds ? 12 : 6);

        // Nothing is fetched until the refresh command; the call carries the branch, year and period.
        EXPECT_EQ(report.Grid()->GetNumberRows(), 0);
        w->year->ChangeValue("2016");
        w->period->ChangeValue("3");
        EchoCapture echo;
        NO_DIALOG(SendCommand(w.get(), row.refresh));
        EXPECT_EQ(echo.Lines()[1], row.branch != kNone ? "select * from zt_stub.rprueba(1, 2016, 3);"
                                                       : "select * from zt_stub.rprueba(0, 2016, 3);");
        EXPECT_EQ(GridRows(report.Grid(), 3), (std::vector<std::string>{"R" + std::string(row.branch != kNone ? "1" : "0") +
                                                                         "|2016|3"}));
    }
}

// The text fill takes exactly the report's columns: a narrower result reads empty where it ends, a wider one
// is cut; the store-only column reaches the file but not the grid.
TEST_F(ReportLayoutTest, TheTextFillTakesTheReportsColumnsWhateverTheResultHas)
{
    WindowPtr<StandIn> w(new StandIn(kRows[4]));
    wxGrid* grid = w->report.Grid();
    EXPECT_EQ(grid->GetNumberCols(), 3);
    struct Case
    {
        const char* query;
        std::vector<std::string> grid;
        const char* csv;
    } cases[] = {
        {"select 'uno', 'dos' union all select 'tres', null;", {"uno|dos|", "tres||"},
         "A|B|C|D\r\nuno|dos||\r\ntres|||\r\n"},
        {"select 'a', 'b', 'c', 'd', 'e', 'f';", {"a|b|c"}, "A|B|C|D\r\na|b|c|d\r\n"},
        {"select 'x' where false;", {}, "A|B|C|D\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        w->query = c.query;
        NO_DIALOG(SendCommand(w.get(), 10007));
        EXPECT_EQ(GridRows(grid, 3), c.grid);
        NO_DIALOG(SendCommand(w.get(), 10006));
        EXPECT_EQ(FileBytes("prueba.csv"), c.csv);
    }
}
