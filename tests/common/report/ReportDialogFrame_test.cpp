// A report window built on the shared frame, against the database: the fill from its function, the branch
// choice, the sums row, the PDF and CSV exports and their failures, and the standard commands.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/pdf/ReportPages.h"
#include "common/report/ReportDialogFrame.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"

namespace {

// Gives the UTF-8 bytes of a wxString, the form in which the accented literals of this file are
// compared.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The client search closed without a choice.
class CloseSearch : public wxExpectModalBase<dlgBusqueda, CloseSearch>
{
protected:
    // Cancels without touching the window, so the lookup that opened it gets no client.
    int OnInvoked(dlgBusqueda*) const override { return wxID_CANCEL; }
};

class ReportFrameTest : public ReportTest
{
protected:
    // The period spans all of 2031 and so takes in the four added clients. If the base SetUp skips
    // or fails, dlg stays null, which TearDown allows for.
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddClientsOf2031();
        dlg = new dlgRSolicitudesPrueba(nullptr);
        dlg->SetPeriod(2031, 1, 1, 2031, 12, 31);
    }
    void TearDown() override
    {
        // The window is made with new and given up through Destroy, the way wxWidgets expects of
        // top-level windows; a plain delete could leave events pending for it.
        if (dlg) dlg->Destroy();
        ReportTest::TearDown();
    }
    ReportDialogFrame& Frame() { return dlg->m_report; }
    wxGrid* Grid() { return dlg->m_report.Grid(); }
    // Reads a whole row as UTF-8 texts, so one comparison covers the contents and the number of
    // columns. The row must exist, hence the row count asserted before most calls.
    std::vector<std::string> GridRow(int row)
    {
        std::vector<std::string> out;
        for (int c = 0; c < Grid()->GetNumberCols(); ++c) out.push_back(Utf8(Grid()->GetCellValue(row, c)));
        return out;
    }

    dlgRSolicitudesPrueba* dlg = nullptr;
};

} // namespace

TEST_F(ReportFrameTest, LayoutToolsBranchChoiceAndNoQueryAtConstruction)
{
    EchoCapture echo;
    // The fixture's own window was built before the echo was captured, so a second one is built
    // here under the capture.
    auto* other = new dlgRSolicitudesPrueba(nullptr);
    EXPECT_EQ(echo.Text(), "") << "the constructor runs no report query and echoes nothing";
    other->Destroy();

    wxToolBar* tools = Frame().ToolBar();
    ASSERT_NE(tools->FindById(10007), nullptr);
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetShortHelp()), "Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(10005)->GetLabel()), " PDF");
    EXPECT_EQ(Utf8(tools->FindById(10006)->GetLabel()), " CSV");
    // Refresh is at position 0, the separator at 1 and PDF at 2, because separators count as
    // positions.
    EXPECT_EQ(tools->GetToolPos(10005), 2) << "a separator between the tools";

    wxOwnerDrawnComboBox* branch = dlg->m_sucursal;
    EXPECT_EQ(branch->GetId(), 10008);
    ASSERT_EQ(branch->GetCount(), 4u);
    EXPECT_EQ(Utf8(branch->GetString(0)), "<CONSOLIDADO>");
    EXPECT_EQ(Utf8(branch->GetString(1)), "MATRIZ") << "ascending id whatever order the rows come in";
    EXPECT_EQ(Utf8(branch->GetString(2)), "TEHUACÁN");
    // The branch preselected is that of the login, not the consolidated entry at the top of the
    // list. Tests that need all the branches therefore have to choose <CONSOLIDADO> first.
    EXPECT_EQ(Utf8(branch->GetValue()), "MATRIZ") << "the login branch in capitals";

    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    ASSERT_EQ(Grid()->GetNumberCols(), 7);
    EXPECT_EQ(Utf8(Grid()->GetColLabelValue(4)), "Ingreso");
    EXPECT_EQ(Grid()->GetColSize(1), 250);
    EXPECT_EQ(Grid()->GetRowLabelSize(), 0);
    EXPECT_FALSE(Grid()->IsEditable());
    // Minus one stands for no row clicked yet, since 0 is a real row.
    EXPECT_EQ(Frame().ClickedRow(), -1);
}

TEST_F(ReportFrameTest, FillsFromItsFunctionWithDatesAmountsAndTheSumsRow)
{
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    EchoCapture echo;
    dlg->Command(10007);
    // The consolidated choice goes out as branch 0 and the dates in ISO form. The refresh line
    // comes last here; the layout can move it or leave it out.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{
                                "Llena Grid", "select * from rsolicitudesclientes(0, '2031-01-01', '2031-12-31');",
                                "Actualizando datos"}));
    // Four clients and the sums row that the grid adds after them.
    ASSERT_EQ(Grid()->GetNumberRows(), 5);
    EXPECT_EQ(GridRow(0), (std::vector<std::string>{"T31-000001", "PEÑA ÁLVAREZ JOSÉ ÁNGEL", "14/02/2031", "17/05/1980",
                                                    "18,250.50", "9,000.00", "9,250.50"}));
    EXPECT_EQ(GridRow(1)[3], " ") << "a missing date is one blank";
    EXPECT_EQ(GridRow(1)[6], "-1,234.50");
    // The red belongs to the single cell and not to its row: column 5 of the same row must keep
    // its colour.
    EXPECT_EQ(Grid()->GetCellTextColour(1, 6), wxColour(255, 0, 0)) << "below zero in red";
    EXPECT_NE(Grid()->GetCellTextColour(1, 5), wxColour(255, 0, 0));
    int h = 0, v = 0;
    Grid()->GetCellAlignment(1, 6, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    Grid()->GetCellAlignment(1, 1, &h, &v);
    EXPECT_NE(h, wxALIGN_RIGHT);
    // The label stands in the column just left of the first summed one, and the columns before it
    // stay blank.
    EXPECT_EQ(GridRow(4), (std::vector<std::string>{"", "", "", "SUMAS .....", "1,253,818.39", "15,555.59",
                                                    "1,238,362.80"}));

    // The row store holds exactly the texts of the grid.
    const ReportRowStore& rows = Frame().Rows();
    // The sums row is kept in the store as well, which is how it gets into the exported files.
    ASSERT_EQ(rows.size(), 5u);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(Utf8(rows[r][c]), GridRow(r)[c]) << r << "," << c;
}

TEST_F(ReportFrameTest, ATableInsteadOfAGridShowsTheSameTextsAndHidesAColumn)
{
    // The last argument asks for a table in place of the grid. Exactly one of Grid() and Table()
    // is then set, so the null one must not be used.
    auto* other = new dlgRSolicitudesPrueba(nullptr, "solicitudes.csv", true);
    ReportDialogFrame& frame = other->m_report;
    EXPECT_EQ(frame.Grid(), nullptr);
    ASSERT_NE(frame.Table(), nullptr);
    EXPECT_EQ(frame.Table()->GetRowCount(), 0) << "nothing listed before the first refresh";
    ASSERT_EQ(frame.Table()->GetColCount(), 7);
    EXPECT_EQ(Utf8(frame.Table()->m_colLeaves[4]->m_label), "Ingreso");
    other->m_sucursal->SetValue("<CONSOLIDADO>");
    other->SetPeriod(2031, 1, 1, 2031, 12, 31);
    other->Command(10007);
    // The grid's texts, cell for cell, and no sums row.
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    // The fixture's grid window runs the same query to serve as the reference for the cell by cell
    // comparison.
    dlg->Command(10007);
    wxAdvTable* table = frame.Table();
    // One row fewer than on the grid, which ends with the sums. The loop below therefore stops at
    // row 3 and leaves that last grid row out.
    ASSERT_EQ(table->GetRowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(Utf8(table->GetCellValue(r, c)), GridRow(r)[c]) << r << "," << c;
    ASSERT_EQ(frame.Rows().size(), 4u);
    EXPECT_EQ(Utf8(frame.Rows()[1][6]), "-1,234.50");
    // The table takes its alignment from the cell type of its model, so amounts are checked
    // through the type and not through a cell attribute as on the grid.
    EXPECT_EQ(table->m_model->GetCellType(1, 6), wxADV_TYPE_RIGHT);
    EXPECT_EQ(table->m_model->GetCellType(1, 2), wxADV_TYPE_LEFT);
    EXPECT_EQ(table->GetCellEditor(1, 1), nullptr) << "read-only";
    // A second refresh replaces the rows; a failed one leaves none.
    other->SetPeriod(2031, 4, 1, 2031, 4, 30);
    other->Command(10007);
    EXPECT_EQ(table->GetRowCount(), 1);
    // The model's count is checked besides the table's own, as both have to shrink from four rows
    // to one.
    EXPECT_EQ(static_cast<ReportTableModel*>(table->m_model)->GetRowCount(), 1);
    // A period that ends before it starts makes the report function raise an error, a simple way
    // to get a failed refresh from the real server.
    other->SetPeriod(2031, 12, 31, 2031, 1, 1);
    wxTEST_DIALOG(other->Command(10007), ExpectMessage("Error", "La fecha inicial no puede ser mayor que la final"));
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_TRUE(frame.Rows().empty());
    other->Destroy();
}

// A window that keeps the refresh's result shows, colours and exports the same texts as one that keeps the
// row store, on a grid and on a table; a failed refresh leaves nothing to show or export.
TEST_F(ReportFrameTest, RowsKeptInTheResultShowAndExportTheSameTexts)
{
    // The fixture's window, which keeps the row store, is filled first and supplies the expected
    // texts for both rounds of the loop.
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    dlg->Command(10007);
    ASSERT_EQ(Grid()->GetNumberRows(), 5);
    for (const bool advTable : {false, true}) {
        SCOPED_TRACE(advTable ? "table" : "grid");
        // The fourth argument makes the window keep the query's result in place of the row store;
        // the third switches between table and grid.
        auto* kept = new dlgRSolicitudesPrueba(nullptr, "kept.csv", advTable, true);
        ReportDialogFrame& frame = kept->m_report;
        kept->m_sucursal->SetValue("<CONSOLIDADO>");
        kept->SetPeriod(2031, 1, 1, 2031, 12, 31);
        kept->Command(10007);
        // Reads a cell from whichever control this round uses, so that the same comparison serves
        // both. The other control is null and must not be touched.
        auto cell = [&](int r, int c) {
            return Utf8(advTable ? frame.Table()->GetCellValue(r, c) : frame.Grid()->GetCellValue(r, c));
        };
        ASSERT_EQ(advTable ? frame.Table()->GetRowCount() : frame.Grid()->GetNumberRows(), 4) << "no sums row";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 7; ++c) EXPECT_EQ(cell(r, c), GridRow(r)[c]) << r << "," << c;
        if (!advTable) {
            EXPECT_EQ(frame.Grid()->GetCellTextColour(1, 6), wxColour(255, 0, 0)) << "below zero in red";
            EXPECT_NE(frame.Grid()->GetCellTextColour(1, 5), wxColour(255, 0, 0));
            int h = 0, v = 0;
            frame.Grid()->GetCellAlignment(1, 6, &h, &v);
            EXPECT_EQ(h, wxALIGN_RIGHT);
        }
        ASSERT_TRUE(frame.ExportCsv());
        const std::string csv = FileBytes("kept.csv");
        // Rows() has to give the same texts although this window keeps the result, so code that
        // reads the store needs no second path.
        ASSERT_EQ(frame.Rows().size(), 4u);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 7; ++c) EXPECT_EQ(Utf8(frame.Rows()[r][c]), GridRow(r)[c]) << r << "," << c;
        // The accented letters are written as Latin-1 bytes. The literal is split after \xD1
        // because a hex escape takes in all the hex digits that follow, and the A of PEÑA is one.
        // The line breaks at both ends make the whole line match, not a part of it.
        EXPECT_NE(csv.find("\r\nT31-000001|PE\xD1" "A \xC1LVAREZ JOS\xC9 \xC1NGEL|14/02/2031|17/05/1980|18,250.50|"
                           "9,000.00|9,250.50\r\n"),
                  std::string::npos)
            << csv;

        kept->SetPeriod(2031, 12, 31, 2031, 1, 1);
        wxTEST_DIALOG(kept->Command(10007), ExpectMessage("Error", "La fecha inicial no puede ser mayor que la final"));
        EXPECT_EQ(advTable ? frame.Table()->GetRowCount() : frame.Grid()->GetNumberRows(), 0);
        EXPECT_TRUE(frame.Rows().empty());
        // Exporting after a failed refresh still succeeds and writes the header alone, so no row
        // of the earlier refresh can reach the file.
        ASSERT_TRUE(frame.ExportCsv());
        EXPECT_EQ(FileBytes("kept.csv"), "CLAVE|NOMBRE|SOLICITUD|NACIMIENTO|INGRESO|GASTO|DISPONIBLE\r\n");
        kept->Destroy();
    }
}

TEST_F(ReportFrameTest, BranchChoiceSendsTheBranchIdByExactName)
{
    struct Case
    {
        const char* text;
        int id;
    } cases[] = {{"<CONSOLIDADO>", 0}, {"MATRIZ", 1}, {"TEHUACÁN", 2}};
    for (const Case& c : cases) {
        dlg->m_sucursal->SetValue(wxString::FromUTF8(c.text));
        EchoCapture echo;
        // Fill is called directly, without the refresh command, and reads the branch choice at
        // that moment. BranchId afterwards gives the id that was sent.
        Frame().Fill();
        EXPECT_EQ(Frame().BranchId(), c.id) << c.text;
        EXPECT_NE(echo.Text().find(FormatCommand("rsolicitudesclientes(%i, ", c.id)), std::string::npos) << c.text;
    }
    // The comparison is exact, and two branches of one name give the lower id.
    EXPECT_EQ(SucursalIDFromName("Matriz"), 0);
    // A missing accent counts as another name. A name that is not found gives 0, the same id as
    // the consolidated choice, so callers cannot tell the two apart by the id.
    EXPECT_EQ(SucursalIDFromName("TEHUACAN"), 0);
    EXPECT_EQ(SucursalIDFromName("NO EXISTE"), 0);
    EXPECT_EQ(SucursalIDFromName(""), 0);
    EXPECT_EQ(SucursalIDFromName("MATRIZ"), 1);
    // Branch 2 holds one of the four clients, branch 1 three of them (plus the sums row each).
    dlg->m_sucursal->SetValue(wxString::FromUTF8("TEHUACÁN"));
    Frame().Fill();
    // One client of branch 2 and the sums row.
    ASSERT_EQ(Grid()->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(0)[0], "T31-000004");
    dlg->m_sucursal->SetValue("MATRIZ");
    Frame().Fill();
    EXPECT_EQ(Grid()->GetNumberRows(), 4);
}

TEST_F(ReportFrameTest, CsvIsByteExactLatin1WithCrLf)
{
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    dlg->Command(10007);
    // Captured only after the refresh, so the lines checked below are those of the export alone.
    EchoCapture echo;
    dlg->Command(10006);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Generar Archivo CSV"});
    const std::string golden = Golden("solicitudes.csv");
    // Without this check an empty reference could match an empty export and the comparison would
    // prove nothing.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FileBytes("solicitudes.csv"), golden);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "solicitudes.csv");

    // Written again, the old file is replaced, never appended to.
    dlg->Command(10006);
    EXPECT_EQ(FileBytes("solicitudes.csv"), golden);
}

TEST_F(ReportFrameTest, CsvOfTheNamedReportsIsUtf8)
{
    // The file name is the only thing that differs from the fixture's window, so it is what
    // selects UTF-8 over Latin-1.
    auto* utf8 = new dlgRSolicitudesPrueba(nullptr, "logexpediente.csv");
    utf8->SetPeriod(2031, 1, 1, 2031, 12, 31);
    utf8->m_sucursal->SetValue("<CONSOLIDADO>");
    utf8->Command(10007);
    utf8->Command(10006);
    const std::string bytes = FileBytes("logexpediente.csv");
    utf8->Destroy();
    const std::string golden = Golden("solicitudes.csv");
    // The expected bytes are the Latin-1 reference decoded and encoded again as UTF-8, so one
    // reference file serves both encodings.
    EXPECT_EQ(bytes, std::string(FromLatin1(golden).utf8_str())) << "the same lines in UTF-8, no byte-order mark";
    // A byte-order mark would take the first three bytes and push CLAVE out of this position.
    EXPECT_EQ(bytes.compare(0, 5, "CLAVE"), 0);
}

TEST_F(ReportFrameTest, PdfShowsTheRowsUnderTheTitleOfTheRefresh)
{
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    dlg->Command(10007);
    // A filter changed after the refresh does not relabel the rows already fetched.
    dlg->m_sucursal->SetValue("MATRIZ");
    dlg->Command(10005);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "solicitudes.pdf");
    const std::string text = PdfText("solicitudes.pdf");
    // The title still names the consolidated choice, though the combo box says MATRIZ by now: it
    // was fixed together with the rows at the refresh.
    EXPECT_NE(text.find("SOLICITUDES DEL 01/01/2031 AL 31/12/2031 - <CONSOLIDADO>"), std::string::npos) << text;
    EXPECT_NE(text.find("CAJA POPULAR DE PRUEBA"), std::string::npos);
    for (const char* expected : {"PEÑA ÁLVAREZ JOSÉ ÁNGEL", "O'BRIEN MÜLLER SEÁN", "PAPELERÍA LA ÑANDÚ, S.A.",
                                 "-1,234.50", "SUMAS .....", "1,238,362.80", "DISPONIBLE"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(PdfPages("solicitudes.pdf"), 1);
}

TEST_F(ReportFrameTest, ExportsBeforeAnyRefreshHoldNoRows)
{
    dlg->Command(10006);
    EXPECT_EQ(FileBytes("solicitudes.csv"), "CLAVE|NOMBRE|SOLICITUD|NACIMIENTO|INGRESO|GASTO|DISPONIBLE\r\n");
    dlg->Command(10005);
    EXPECT_EQ(PdfPages("solicitudes.pdf"), 1);
    const std::string text = PdfText("solicitudes.pdf");
    // With no refresh to take the title from, it is built from the filters as they stand: the
    // fixture's period and the preselected login branch.
    EXPECT_NE(text.find("SOLICITUDES DEL 01/01/2031 AL 31/12/2031 - MATRIZ"), std::string::npos) << text;
    EXPECT_EQ(text.find("CLAVE"), std::string::npos) << "no table before the first refresh";
}

TEST_F(ReportFrameTest, FailedQueryShowsTheServerMessageAndLeavesNothingToExport)
{
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    dlg->Command(10007);
    ASSERT_EQ(Grid()->GetNumberRows(), 5);
    dlg->SetPeriod(2031, 12, 31, 2031, 1, 1);
    // The refresh command shows the server's own text in an error box. wxTEST_DIALOG fails the
    // test if the box does not appear or says something else.
    wxTEST_DIALOG(dlg->Command(10007), ExpectMessage("Error", "La fecha inicial no puede ser mayor que la final"));
    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(Frame().Rows().empty());
    dlg->Command(10006);
    EXPECT_EQ(FileBytes("solicitudes.csv"), "CLAVE|NOMBRE|SOLICITUD|NACIMIENTO|INGRESO|GASTO|DISPONIBLE\r\n")
        << "rows of the earlier refresh are not exported after a failed one";
    // The transaction state is clean: the next refresh works.
    dlg->SetPeriod(2031, 4, 1, 2031, 4, 30);
    dlg->Command(10007);
    // April has one client, so two rows with the sums. A transaction left aborted by the error
    // would have made this query fail too.
    EXPECT_EQ(Grid()->GetNumberRows(), 2);
}

TEST_F(ReportFrameTest, TwoRefreshesKeepOnlyTheSecondAndAnEmptyResultKeepsZeroSums)
{
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    dlg->Command(10007);
    dlg->SetPeriod(2031, 3, 1, 2031, 3, 1);
    dlg->Command(10007);
    // Two clients fall on the first of March, followed by the sums. Rows left over from the first
    // refresh would raise the count.
    ASSERT_EQ(Grid()->GetNumberRows(), 3);
    EXPECT_EQ(GridRow(2)[4], "1,235,567.89");
    dlg->Command(10006);
    std::string csv = FileBytes("solicitudes.csv");
    // Each line ends in a break, the last one too, so the number of breaks equals the number of
    // lines: 1 + 2 + 1 = 4.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << "header, two rows, sums";

    dlg->SetPeriod(2032, 1, 1, 2032, 1, 31);
    dlg->Command(10007);
    // A query that succeeds with no rows still shows the sums row, whereas a failed one leaves the
    // grid with none. The two outcomes can thus be told apart by the row count.
    ASSERT_EQ(Grid()->GetNumberRows(), 1);
    EXPECT_EQ(GridRow(0), (std::vector<std::string>{"", "", "", "SUMAS .....", "0.00", "0.00", "0.00"}));
}

TEST_F(ReportFrameTest, ChoicesClicksAndEnterRefreshNothing)
{
    EchoCapture echo;
    wxCommandEvent pick(wxEVT_COMBOBOX, 10008);
    // An event made by hand has no source control, so the combo box is set as one, as it would be
    // for a real choice.
    pick.SetEventObject(dlg->m_sucursal);
    dlg->m_sucursal->ProcessWindowEvent(pick);
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    // The same event object is sent twice with another key code, since the main Enter and the
    // keypad one have different codes.
    enter.m_keyCode = WXK_RETURN;
    dlg->ProcessWindowEvent(enter);
    enter.m_keyCode = WXK_NUMPAD_ENTER;
    dlg->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "return presionado", "return presionado"}));
    EXPECT_EQ(Grid()->GetNumberRows(), 0);

    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    Frame().Fill();
    wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, Grid(), 2, 1);
    Grid()->ProcessWindowEvent(click);
    EXPECT_EQ(Frame().ClickedRow(), 2);
    Frame().Fill();
    // The row number belonged to the old rows. Kept over a refill, it could point to another
    // client or past the end.
    EXPECT_EQ(Frame().ClickedRow(), -1) << "a refill resets the selection";
}

TEST_F(ReportFrameTest, FileThatCannotBeReplacedIsNamedAndNothingOpens)
{
    dlg->m_sucursal->SetValue("<CONSOLIDADO>");
    dlg->Command(10007);
    // A folder in the way of each file cannot be removed.
    wxMkdir("solicitudes.csv");
    // The subfolder makes the folder non-empty, so that removing it fails as well and the export
    // cannot clear the way for its file.
    wxMkdir("solicitudes.csv/x");
    wxMkdir("solicitudes.pdf");
    wxMkdir("solicitudes.pdf/x");
    wxTEST_DIALOG(dlg->Command(10006), ExpectMessage("Error", "No se pudo borrar el archivo solicitudes.csv"));
    wxTEST_DIALOG(dlg->Command(10005), ExpectMessage("Error", "No se pudo borrar el archivo solicitudes.pdf"));
    // The document is opened only after it has been written, so a failed export must not bring up
    // anything under that name.
    EXPECT_TRUE(OpenedDocuments().empty());
}

TEST_F(ReportFrameTest, ClientKeyFieldShowsTheClientAndClearsItWhenTheKeyIsUnknown)
{
    const wxToolBarToolBase* tool = nullptr;
    // The F3 tool is looked for on the toolbars among the filter controls, not on the frame's main
    // toolbar.
    for (wxWindow* child : Frame().FilterParent()->GetChildren())
        if (auto* bar = dynamic_cast<wxToolBar*>(child)) tool = bar->FindById(10012);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Utf8(tool->GetLabel()), " F3 Buscar");
    EXPECT_EQ(Utf8(tool->GetShortHelp()), " F3 Buscar");
    dlg->m_clave->SetValue("t31-000001");
    dlg->Command(10012);
    EXPECT_EQ(dlg->m_clienteId, 901);
    // The label joins paterno and nombre and leaves out the materno: PEÑA ÁLVAREZ JOSÉ ÁNGEL is
    // shown as PEÑA JOSÉ ÁNGEL.
    EXPECT_EQ(Utf8(dlg->m_nombre->GetLabel()), "PEÑA JOSÉ ÁNGEL");

    dlg->m_clave->SetValue("T31-999999");
    dlg->Command(10012);
    EXPECT_EQ(dlg->m_clienteId, 0) << "an unknown key leaves no client";
    EXPECT_EQ(dlg->m_nombre->GetLabel(), "") << "nor the name of the previous one";

    dlg->m_clave->SetValue("T31-000002");
    dlg->Command(10012);
    ASSERT_EQ(dlg->m_clienteId, 902);
    // An empty key opens the search; closing it without a choice changes nothing.
    dlg->m_clave->SetValue("");
    wxTEST_DIALOG(dlg->Command(10012), CloseSearch());
    // A cancelled search keeps the client although the key field is now empty, unlike an unknown
    // key, which clears both the id and the name.
    EXPECT_EQ(dlg->m_clienteId, 902);
    EXPECT_EQ(Utf8(dlg->m_nombre->GetLabel()), "O'BRIEN SEÁN");
    EXPECT_EQ(Grid()->GetNumberRows(), 0) << "a lookup refreshes nothing";
}

TEST_F(ReportFrameTest, ToolOfTheWindowsOwnAndTheOutcomeOfTheLastRefresh)
{
    // A window with nothing but the frame in it, to show what the frame does by itself. The tool,
    // columns, query and hook are given from outside, before Finish.
    struct OwnTool : wxDialog
    {
        ReportDialogFrame report;
        OwnTool() : wxDialog(nullptr, wxID_ANY, "Propio"), report(this) {}
    };
    auto* own = new OwnTool;
    ReportDialogFrame* frame = &own->report;
    int runs = 0, afterFills = 0;
    // The query function captures this text by reference, so assigning a new one below changes
    // what the next Fill sends.
    std::string query = "select 'A' union all select 'B';";
    frame->AddTool(10020, " PROPIO", "PROPIO", "layout", [&] { ++runs; });
    frame->SetColumns({{"Uno", 50}});
    frame->SetQuery([&] { return query; });
    // Adds the number of rows instead of 1, so a single total checks two things: 2 means one call
    // with both rows already stored. A second call would give 4, and a call before the store was
    // filled 0.
    frame->SetAfterFill([&] { afterFills += static_cast<int>(frame->Rows().size()); });
    frame->Finish();

    // Three standard tools take positions 0, 2 and 4 with separators at 1 and 3; another separator
    // at 5 puts the window's own tool at 6.
    EXPECT_EQ(frame->ToolBar()->GetToolPos(10020), 6) << "after the standard tools, a separator before it";
    EXPECT_EQ(Utf8(frame->ToolBar()->FindById(10020)->GetLabel()), " PROPIO");
    wxCommandEvent command(wxEVT_MENU, 10020);
    own->ProcessWindowEvent(command);
    EXPECT_EQ(runs, 1);

    // Before the first refresh neither flag is set, so "not filled" must not be read as "failed".
    EXPECT_FALSE(frame->Filled());
    EXPECT_FALSE(frame->FillFailed());
    frame->Fill();
    EXPECT_TRUE(frame->Filled());
    EXPECT_FALSE(frame->FillFailed());
    EXPECT_EQ(afterFills, 2) << "run once, with the rows in the store";

    query = "select * from zt_no_existe;";
    wxTEST_DIALOG(frame->Fill(), ExpectMessage("Error", "relation \"zt_no_existe\" does not exist"));
    // The flags describe the latest refresh only: the success before it no longer counts.
    EXPECT_FALSE(frame->Filled());
    EXPECT_TRUE(frame->FillFailed());
    EXPECT_EQ(afterFills, 2) << "not after a failed refresh";
    own->Destroy();
}

namespace {

// A window on the frame with the layout given, a one-column query and a hook before each refresh.
struct OptionsWindow : wxDialog
{
    ReportDialogFrame report;
    // Read again at each refresh through the query function, so a test can make the next one fail
    // by assigning another text.
    std::string query = "select 'A' union all select 'B';";
    int beforeFills = 0;
    // Finish is left to the test, which may first add tools of its own; the toolbar is put
    // together from what is known by then.
    explicit OptionsWindow(const ReportFrameLayout& layout) : wxDialog(nullptr, wxID_ANY, "Opciones"), report(this, layout)
    {
        report.SetColumns({{"Uno", 50}});
        report.SetQuery([this] { return query; });
        report.SetBeforeFill([this] { ++beforeFills; });
        report.SetCsv("opciones.csv", "UNO");
    }
    // Sends the menu event a tool click would send. An id that nothing is bound to simply goes
    // unhandled, which the test of the left-out tools relies on.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        ProcessWindowEvent(event);
    }
};

std::vector<int> ToolIds(wxToolBar* bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        // Separators are passed over, so the list shows the order of the real tools whatever
        // stands between them.
        if (!tool->IsSeparator()) ids.push_back(tool->GetId());
    }
    return ids;
}

} // namespace

// Standard tools left out (the refresh one too), the window's own tools among them in its order.
TEST_F(ReportFrameTest, ToolsLeftOutAndTheWindowsOwnInTheirOrder)
{
    struct Case
    {
        const char* name;
        // Minus one leaves that standard tool out of the toolbar.
        int refreshId, pdfId, csvId;
        // An empty order means the standard tools first and then the window's own as they were
        // added. An order that is given is followed as written, and ids without a tool are passed
        // over: {10021, 10005, 10020, 10007} without a PDF tool gives 10021, 10020, 10007.
        std::vector<int> order;
        std::vector<int> expected;
    } cases[] = {
        {"standard order", 10007, 10005, 10006, {}, {10007, 10005, 10006, 10020, 10021}},
        {"no PDF, own tools before the CSV", 10007, -1, 10006, {10007, 10020, 10021, 10006}, {10007, 10020, 10021, 10006}},
        {"no refresh tool", -1, -1, 10006, {}, {10006, 10020, 10021}},
        {"an id the window lacks is passed over", 10007, -1, -1, {10021, 10005, 10020, 10007}, {10021, 10020, 10007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFrameLayout layout;
        layout.refreshId = c.refreshId;
        layout.pdfId = c.pdfId;
        layout.csvId = c.csvId;
        layout.toolOrder = c.order;
        auto* w = new OptionsWindow(layout);
        // One tool adds 1 and the other 10, so the expected 11 shows that each command reached its
        // own action once.
        int own = 0;
        w->report.AddTool(10020, " CSV Excel", "CSV Excel", "csv", [&] { own += 1; });
        w->report.AddTool(10021, " Cinta", "Cinta", "layout", [&] { own += 10; });
        w->report.Finish();
        wxToolBar* bar = w->report.ToolBar();
        EXPECT_EQ(ToolIds(bar), c.expected);
        // With n tools there are n - 1 separators, so 2n - 1 entries: five tools give nine. None
        // may stand at either end or be doubled where a tool was left out.
        EXPECT_EQ(bar->GetToolsCount(), 2 * c.expected.size() - 1) << "one separator between two tools";
        w->Command(10020);
        w->Command(10021);
        EXPECT_EQ(own, 11);
        EchoCapture echo;
        w->Command(10007);
        // In the case without a refresh tool the same command finds no handler, so the report
        // stays unfilled. Fill can still be called directly.
        EXPECT_EQ(w->report.Filled(), c.refreshId >= 0) << "the refresh command is bound only with its tool";
        w->Destroy();
    }
}

// "Actualizando datos" after the fill, before it or not at all; Fill tells the outcome, and the hook before
// it runs whether the refresh succeeds or not.
TEST_F(ReportFrameTest, RefreshLineWhereTheWindowWantsItAndTheOutcomeOfTheFill)
{
    // The statement is echoed exactly as sent, so one text serves for both the query and the
    // expected lines.
    const std::string call = "select 'A' union all select 'B';";
    struct Case
    {
        RefreshLog log;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {RefreshLog::After, "Actualizando datos", {"Llena Grid", call, "Actualizando datos"}},
        {RefreshLog::Before, "Actualizando datos", {"Actualizando datos", "Llena Grid", call}},
        {RefreshLog::Before, "Actualizando Datos", {"Actualizando Datos", "Llena Grid", call}},
        {RefreshLog::None, "Actualizando datos", {"Llena Grid", call}},
    };
    for (const Case& c : cases) {
        ReportFrameLayout layout;
        layout.refreshLog = c.log;
        layout.refreshLogText = c.text;
        auto* w = new OptionsWindow(layout);
        w->report.Finish();
        // A capture for each case begins after Finish and so holds the lines of a single refresh.
        EchoCapture echo;
        w->Command(10007);
        EXPECT_EQ(echo.Lines(), c.lines);
        w->Destroy();
    }

    auto* w = new OptionsWindow(ReportFrameLayout());
    w->report.Finish();
    EXPECT_TRUE(w->report.Fill());
    EXPECT_EQ(w->report.Rows().size(), 2u);
    EXPECT_EQ(w->beforeFills, 1);
    w->query = "select * from zt_no_existe;";
    // Starts as true, so the check below cannot pass unless Fill returned false.
    bool ok = true;
    wxTEST_DIALOG(ok = w->report.Fill(), ExpectMessage("Error", "relation \"zt_no_existe\" does not exist"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(w->beforeFills, 2) << "run before the failed refresh too";
    // The two rows of the earlier success are gone, so the hook before a refresh may not count on
    // them surviving a failure.
    EXPECT_TRUE(w->report.Rows().empty());
    w->Destroy();
}

// An editable grid shows what the user types, but the row store and so every file keep the refresh's texts;
// the next refresh shows the new rows, not the old edits.
TEST_F(ReportFrameTest, EditableGridKeepsEditsOutOfTheStoreAndTheFiles)
{
    ReportFrameLayout layout;
    layout.editableGrid = true;
    auto* w = new OptionsWindow(layout);
    w->report.Finish();
    wxGrid* grid = w->report.Grid();
    EXPECT_TRUE(grid->IsEditable());
    ASSERT_TRUE(w->report.Fill());
    // Sets the cell's text in the grid alone, where an edit by the user would end up, without
    // passing through the report frame.
    grid->SetCellValue(1, 0, "EDITADO");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 0)), "EDITADO");
    EXPECT_EQ(Utf8(w->report.Rows()[1][0]), "B");
    ASSERT_TRUE(w->report.ExportCsv());
    // The export takes its rows from the store, so the second line is the B of the query and not
    // the edited text. UNO is the header given with SetCsv.
    EXPECT_EQ(FileBytes("opciones.csv"), "UNO\r\nA\r\nB\r\n");
    ASSERT_TRUE(w->report.Fill());
    // The refill writes the cells again from the new result, so an edit lasts only until the next
    // refresh.
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 0)), "B");
    w->Destroy();
}
