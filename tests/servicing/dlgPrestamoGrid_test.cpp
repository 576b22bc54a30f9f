// The loan list under the virtual display on the demo data: opening from the menu, the columns, the filters,
// the search, the refills, the windows of the selected loan, and renewal and restructuring end to end.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "common/cImporte.h"
#include "loans/dlgDocumentosP.h"
#include "model/Catalogs.h"
#include "servicing/LoanListTestSupport.h"
#include "servicing/dlgPrestamoGrid.h"
#include "support/SecondBranch.h"
#include "support/FilterRow.h"

namespace {

void Command(wxDialog& dlg, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(event);
}

void Click(dlgPrestamoGrid& dlg, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGridEvent click(dlg.Grid()->GetId(), type, dlg.Grid(), row, 2);
    dlg.Grid()->ProcessWindowEvent(click);
}

std::vector<std::string> Column(const dlgPrestamoGrid& dlg, int col)
{
    std::vector<std::string> cells;
    for (int r = 0; r < dlg.Grid()->GetNumberRows(); ++r) cells.push_back(Utf8(dlg.Grid()->GetCellValue(r, col)));
    return cells;
}

int RowOf(const dlgPrestamoGrid& dlg, int32_t loan)
{
    const std::vector<std::string> ids = Column(dlg, 0);
    auto it = std::find(ids.begin(), ids.end(), std::to_string(loan));
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::string Pad15(const wxString& amount)
{
    std::string s = Utf8(amount);
    return std::string(s.size() < 15 ? 15 - s.size() : 0, ' ') + s;
}

// The renewal or restructuring question: title, text, and a Yes/No box with No the default and a question icon.
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog>
{
public:
    ExpectQuestion(std::string caption, std::string text, int answer)
        : m_caption(std::move(caption)), m_text(std::move(text)), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetTitle()), m_caption);
        EXPECT_EQ(Utf8(dlg->GetMessage()), m_text);
        const long style = dlg->GetMessageDialogStyle();
        EXPECT_TRUE(style & wxYES_NO);
        EXPECT_TRUE(style & wxNO_DEFAULT);
        EXPECT_TRUE(style & wxICON_QUESTION);
        return m_answer;
    }

private:
    std::string m_caption, m_text;
    int m_answer;
};

// An error box whose text starts as given (the server's message ends with figures of its own).
class ExpectErrorStartingWith : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit ExpectErrorStartingWith(std::string start) : m_start(std::move(start)) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetTitle()), "Error");
        EXPECT_EQ(Utf8(dlg->GetMessage()).rfind(m_start, 0), 0u) << Utf8(dlg->GetMessage());
        return wxID_OK;
    }

private:
    std::string m_start;
};

const char* const kSeleccione = "Seleccione el registro a Editar";
const char* const kSinAcceso = u8"No tiene acceso a la opción !!!";

class PrestamoGridTest : public LoanListTest
{
protected:
    std::string MonthCall(int32_t branch, int32_t year, int32_t month) const
    {
        return "select * from sprestamogrid(" + Id(branch) + ", " + Id(year) + ", " + Id(month) + ");";
    }
    int MonthRows(int32_t branch, int32_t year, int32_t month) const
    {
        return static_cast<int>(Number("SELECT count(*) FROM sprestamogrid(" + Id(branch) + ", " + Id(year) + ", " +
                                       Id(month) + ")"));
    }

    // The question the list asks before it renews or restructures the loan of the selected row.
    std::string Question(bool renewal, int32_t loan) const
    {
        const std::string today = Today().TextoSQL;
        auto amount = [&](const char* column) {
            return CentsOfAmount(AdminScalar(std::string("SELECT ") + column + " FROM scalculoabono(" + Id(loan) +
                                             ", '" + today + "')"));
        };
        const int64_t saldo = amount("saldoinsoluto"), interes = amount("interesnormal"),
                      moratorio = amount("interesmoratorio"), iva = amount("iva"), otros = amount("otros");
        // The settlement taxes the other charges at the loan's rate: none for a group member's loan.
        const int64_t ivaOtros = Number(
            "SELECT round(" + std::to_string(otros) + " * CASE WHEN p.grupoid = 1 AND a.aplicaiva THEN s.tasaiva "
            "ELSE 0 END / 100) FROM prestamo p JOIN productoa a USING (producto) JOIN sucursal s USING (sucursalid) "
            "WHERE p.prestamoid = " + Id(loan));
        auto text = [](int64_t cents) { return Pad15(AmountToText(cents / 100.0)); };
        return std::string(renewal ? "Renovar" : "Reestructurar") + " Prestamo " + LoanField(loan, "noprestamo") +
               "\n\nSaldo Insoluto: " + text(saldo) + "\nInteres Normal: " + text(interes) +
               "\nInteres Morat.:    " + text(moratorio) + "\nIva:                     " + text(iva) +
               "\n                          ---------------\nTotal:              " +
               text(saldo + interes + moratorio + iva + otros + ivaOtros);
    }
    static int64_t CentsOfAmount(const std::string& v) { return static_cast<int64_t>(std::llround(std::stod(v) * 100)); }

    // The list showing the month of the loan, with the loan's row clicked.
    void ShowAndClick(dlgPrestamoGrid& dlg, int32_t loan)
    {
        dlg.Ejercicio()->ChangeValue(LoanField(loan, "extract(year FROM fecha)::integer"));
        dlg.Periodo()->ChangeValue(LoanField(loan, "extract(month FROM fecha)::integer"));
        Command(dlg, 2);
        const int row = RowOf(dlg, loan);
        ASSERT_GE(row, 0);
        Click(dlg, row);
        ASSERT_EQ(dlg.List().SelectedPrestamoID, loan);
    }

    int64_t Replacements(int32_t loan) const { return Number("SELECT count(*) FROM prestamo WHERE prestamoorigenid = " + Id(loan)); }
};

} // namespace

// As a loan officer meets it: the menu command opens the list on the login branch, year and month.
TEST_F(PrestamoGridTest, TheMenuOpensTheListOnTheLoginBranchYearAndMonth)
{
    const cFecha today = Today();
    EchoCapture echo;
    wxTEST_DIALOG(Choose(32), ExpectDialogClass("dlgPrestamoGrid", [&](wxDialog* d) {
                      auto* list = dynamic_cast<dlgPrestamoGrid*>(d);
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(Utf8(list->GetTitle()), "Prestamos");
                      EXPECT_EQ(Utf8(list->Sucursal()->GetValue()), "MATRIZ");
                      EXPECT_EQ(list->Sucursal()->GetString(0), "<CONSOLIDADO>");
                      EXPECT_EQ(Utf8(list->Ejercicio()->GetValue()), std::to_string(today.Anio));
                      EXPECT_EQ(Utf8(list->Periodo()->GetValue()), std::to_string(today.Mes));
                      EXPECT_EQ(FilterRow(list->Ejercicio()->GetParent()),
                                (std::vector<std::string>{"6000 'Sucursal:'", "6001 list", "6000 'Ejercicio:'",
                                                          "6000 [5]", "6000 'Periodo:'", "6000 [3]"}));
                      EXPECT_EQ(list->Grid()->GetNumberRows(), MonthRows(1, today.Anio, today.Mes));
                      EXPECT_EQ(list->List().SelectedRow, -1);
                      EXPECT_EQ(list->ToolBar()->GetToolsCount(), 18u);
                      EXPECT_EQ(list->FormsToolBar()->GetToolsCount(), 24u);
                      EXPECT_TRUE(list->ToolBar()->GetWindowStyleFlag() & wxTB_TEXT);
                      EXPECT_FALSE(list->ToolBar()->GetWindowStyleFlag() & wxTB_HORZ_LAYOUT);
                  }));
    const std::vector<std::string> lines = echo.Lines();
    const std::vector<std::string> expected = {
        "select * from sprestamo(" + Id(today.Anio) + "," + Id(today.Mes) + ");", "termina de leer Prestamos",
        "Llena Grid de prestamos", MonthCall(1, today.Anio, today.Mes)};
    auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << echo.Text();
}

// The demo's loans of the month: an individual loan in force, a group loan of two members and an
// application; the columns as the list shows them.
TEST_F(PrestamoGridTest, TheColumnsShowTheMonthsLoans)
{
    dlgPrestamoGrid dlg(m_frame);
    wxGrid* grid = dlg.Grid();
    ASSERT_EQ(grid->GetNumberCols(), 9);
    const std::vector<std::pair<std::string, int>> columns = {
        {"ID", 0},         {"Solicitud", 100}, {"Referencia", 150}, {"Fecha", 125},         {"Estatus", 200},
        {"Clave", 125},    {"Nombre", 250},    {"Monto", 125},      {u8"Clasificación", 125}};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(Utf8(grid->GetColLabelValue(c)), columns[c].first);
        EXPECT_EQ(grid->GetColSize(c), columns[c].second) << c;
    }
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetGridLineColour(), *wxWHITE);

    const int32_t vigente = LoanOf(10), solicitud = LoanOf(12);
    const int rv = RowOf(dlg, vigente), rs = RowOf(dlg, solicitud);
    ASSERT_GE(rv, 0);
    ASSERT_GE(rs, 0);
    cFecha fecha;
    fecha.Parse(LoanField(vigente, "fecha").c_str());
    const std::vector<std::string> row = {Id(vigente),
                                          LoanField(vigente, "nosolicitud"),
                                          LoanField(vigente, "noprestamo"),
                                          fecha.Texto,
                                          "VIGENTE",
                                          AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 10"),
                                          "D'ANGELO RUIZ FRANCESCA",
                                          "9,000.00",
                                          "INDIVIDUAL"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(Utf8(grid->GetCellValue(rv, c)), row[c]) << c;
    EXPECT_EQ(Utf8(grid->GetCellValue(rs, 2)), "") << "an application has no loan number yet";
    EXPECT_EQ(Utf8(grid->GetCellValue(rs, 4)), "SOLICITUD");
    EXPECT_EQ(Utf8(grid->GetCellValue(rs, 7)), "10,000.00");
    int groups = 0;
    for (const std::string& c : Column(dlg, 8)) groups += c == "GRUPAL";
    // The demo's group application, and the group loan the collection alert counts on when it was applied
    // for in this month.
    EXPECT_EQ(std::to_string(groups),
              AdminScalar("SELECT count(*) FROM prestamo WHERE grupoid > 1 AND date_trunc('month', fecha) = "
                          "date_trunc('month', current_date)"));
    EXPECT_GE(groups, 2);

    const int horizontal[9] = {wxALIGN_RIGHT, wxALIGN_CENTRE, wxALIGN_LEFT, -1, wxALIGN_CENTRE, -1, -1,
                               wxALIGN_RIGHT, wxALIGN_CENTRE};
    for (int c = 0; c < 9; ++c) {
        int h = 0, v = 0;
        grid->GetCellAlignment(rv, c, &h, &v);
        if (horizontal[c] >= 0) {
            EXPECT_EQ(h, horizontal[c]) << c;
            EXPECT_EQ(v, wxALIGN_CENTRE) << c;
        }
        EXPECT_TRUE(grid->IsReadOnly(rv, c)) << c;
    }
}

// What the filters send: the branch by its name (0 for "<CONSOLIDADO>"), the year and month up to the first
// character that is not a digit. A second branch with a loan of its own in the month.
TEST_F(PrestamoGridTest, TheFiltersSendWhatTheFieldsRead)
{
    AddSecondBranch(m_dbName);
    const cFecha today = Today();
    AdminExec(Latin1(u8R"SQL(
        INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, tipoclienteid, nosolicitud, clave,
                             nombre, paterno, materno, razonsocial, fechasolicitud)
        VALUES (960, 2, 1, 2, 1, 960, 'TH-000001', 'ROSA', 'MÉNDEZ', 'LUNA', '', current_date);
    )SQL"));
    AdminScalar("SELECT iprestamo('PI', 'TH1', 'TH1', 1, 0, 960, 1, 1, 4, 1, '', 6, 36, 72, '', '', '', 0, 30, 6, 0, "
                "0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'TH1', 5000, '" +
                std::string(today.TextoSQL) + "', 0, 4, '', '', '', '', 'TELAS', '', 1)");
    LoadCatalogSucursales();
    const int matriz = MonthRows(1, today.Anio, today.Mes);
    ASSERT_GE(matriz, 4);

    struct Case
    {
        const char* sucursal;
        std::string ejercicio, periodo;
        std::string call;
        int rows;
    };
    const std::string y = Id(today.Anio), m = Id(today.Mes);
    const Case cases[] = {
        {"MATRIZ", y, m, MonthCall(1, today.Anio, today.Mes), matriz},
        {"<CONSOLIDADO>", y, m, MonthCall(0, today.Anio, today.Mes), matriz + 1},
        {u8"TEHUACÁN", y, m, MonthCall(2, today.Anio, today.Mes), 1},
        {"MATRIZ", "2O15", m, MonthCall(1, 2, today.Mes), 0},
        {"MATRIZ", y, "", MonthCall(1, today.Anio, 0), 0},
        {"MATRIZ", y, "abc", MonthCall(1, today.Anio, 0), 0},
        {"MATRIZ", y + "x", m + "o", MonthCall(1, today.Anio, today.Mes), matriz},
    };
    dlgPrestamoGrid dlg(m_frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sucursal) + " " + c.ejercicio + " " + c.periodo);
        ASSERT_TRUE(dlg.Sucursal()->SetStringSelection(wxString::FromUTF8(c.sucursal)));
        dlg.Ejercicio()->ChangeValue(wxString::FromUTF8(c.ejercicio.c_str()));
        dlg.Periodo()->ChangeValue(wxString::FromUTF8(c.periodo.c_str()));
        EchoCapture echo;
        Command(dlg, 2);
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid de prestamos", c.call}));
        EXPECT_EQ(dlg.Grid()->GetNumberRows(), c.rows);
        EXPECT_EQ(Utf8(dlg.Ejercicio()->GetValue()), c.ejercicio);
    }
}

// Every fill holds exactly its rows: a refresh to fewer rows leaves no old row and forgets the clicked one;
// a fill that fails says why and leaves nothing to click.
TEST_F(PrestamoGridTest, ARefreshToFewerRowsLeavesNoOldRow)
{
    dlgPrestamoGrid dlg(m_frame);
    const int rows = dlg.Grid()->GetNumberRows();
    ASSERT_GE(rows, 4);
    EXPECT_EQ(CatalogRowCounts[38], rows);
    // As many rows as before: the changed ones show their new texts.
    const int32_t application = LoanOf(12);
    AdminExec("UPDATE prestamo SET monto = 11000, estatusprestamoid = 7 WHERE prestamoid = " + Id(application));
    Click(dlg, rows - 1);
    EXPECT_EQ(dlg.List().SelectedRow, rows - 1);
    Command(dlg, 2);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), rows);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(RowOf(dlg, application), 7)), "11,000.00");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(RowOf(dlg, application), 4)), "RECHAZADO");
    EXPECT_EQ(dlg.List().SelectedRow, -1);
    Click(dlg, rows - 1);

    // A loan alone in its month: moved to a month before the demo's first loan (how many loans the demo dates
    // in each month of 2026 depends on the day it was installed).
    const int32_t loan = LoanOf(9);
    AdminExec("UPDATE prestamo SET fecha = '2025-06-10' WHERE prestamoid = " + Id(loan));
    dlg.Ejercicio()->ChangeValue("2025");
    dlg.Periodo()->ChangeValue("6");
    Command(dlg, 2);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{Id(loan)}));
    EXPECT_EQ(dlg.List().SelectedRow, -1);
    EXPECT_EQ(dlg.List().SelectedPrestamoID, 0);
    EXPECT_EQ(dlg.List().Cell(rows - 1, 0), "");
    for (int id : {4, 21, 23}) {
        SCOPED_TRACE(id);
        wxTEST_DIALOG(Command(dlg, id), ExpectMessage("Error", kSeleccione));
    }

    AdminExec("CREATE FUNCTION zt_stub.sprestamogrid(integer, integer, integer) RETURNS TABLE (prestamoid integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'listado no disponible'; END $$;");
    Click(dlg, 0);
    wxTEST_DIALOG(Command(dlg, 2), ExpectMessage("Error", "listado no disponible"));
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
    EXPECT_EQ(dlg.List().SelectedRow, -1);
}

// The search: the chosen client's loans of any date; closed without a choice nothing changes; a client
// without loans empties the list. A loan without an application date shows a blank date.
TEST_F(PrestamoGridTest, TheSearchListsTheChosenClientsLoans)
{
    const int32_t undated = static_cast<int32_t>(std::stol(AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 9, 1, 1, 4, 1, '', 6, 36, 72, '', '', '', 0, 30, 6, 0, 0, 0, 0, "
        "0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '', 0, 4, '', '', '', '', 'SIN FECHA', '', 1)")));
    dlgPrestamoGrid dlg(m_frame);
    const int rows = dlg.Grid()->GetNumberRows();
    {
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose(nullptr));
        EXPECT_EQ(echo.Lines().front(), "Busca cliente");
        EXPECT_EQ(echo.Text().find("sprestamogrid"), std::string::npos);
        EXPECT_EQ(dlg.Grid()->GetNumberRows(), rows);
    }
    const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 9");
    {
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose(u8"rodríguez"));
        const std::vector<std::string> lines = echo.Lines();
        EXPECT_TRUE(Contains(lines, "Llena Grid de prestamos por cliente")) << echo.Text();
        EXPECT_TRUE(Contains(lines, "select * from sprestamogridcliente(1, '" + clave + "');")) << echo.Text();
    }
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{Id(LoanOf(9)), Id(undated)}));
    EXPECT_EQ(Column(dlg, 5), (std::vector<std::string>{clave, clave}));
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(1, 3)), " ");
    EXPECT_EQ(Utf8(dlg.Ejercicio()->GetValue()), std::to_string(Today().Anio)) << "the filters stay";

    // Panificadora La Espiga has no loan.
    wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose("castillo"));
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
    Command(dlg, 2);
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), rows);
}

// The click and the windows of the selected loan: the group loan window for a group member's loan, the
// individual one otherwise; the list refilled after them but not after the documents and the log.
TEST_F(PrestamoGridTest, RowCommandsOpenTheWindowsOfTheSelectedLoan)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t member = static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 2"));
    const int32_t individual = LoanOf(10);
    {
        EchoCapture echo;
        Click(dlg, RowOf(dlg, member));
        const std::string numero = LoanField(member, "left(noprestamo, 10)");
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"PrestamoID " + Id(member), "No Prestamo " + numero,
                                                          "SELECT * FROM sprestamo(" + Id(member) + ");",
                                                          "SELECT * FROM savales(" + Id(member) + ");",
                                                          "SELECT * FROM sgarantias(" + Id(member) + ");",
                                                          "SELECT * FROM sministraciones(" + Id(member) +
                                                              ") order by noministracion;",
                                                          "GrupoID 2", "No Prestamo Grupal " + numero}));
        EXPECT_EQ(dlg.List().SelectedNoSolicitud, std::stoi(LoanField(member, "nosolicitud")));
        EXPECT_EQ(dlg.List().SelectedGrupoID, 2);
    }
    {
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, 4), ExpectDialogClass("dlgPrestamoGrupal"));
        const std::vector<std::string> lines = echo.Lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], Id(member));
        EXPECT_EQ(lines[1], "GRUPAL");
        // The group window opens on the member's loan; the list refills once it is closed.
        EXPECT_EQ(lines[2], "SELECT * FROM sprestamo(" + Id(member) + ");");
        const auto refill = std::find(lines.begin(), lines.end(), "Llena Grid de prestamos");
        ASSERT_NE(refill, lines.end());
        EXPECT_GT(refill - lines.begin(), std::find(lines.begin(), lines.end(), "EstatusPrestamoID 2") - lines.begin());
        EXPECT_EQ(dlg.List().SelectedRow, -1) << "a refill forgets the row";
    }
    Click(dlg, RowOf(dlg, individual));
    wxTEST_DIALOG(Click(dlg, RowOf(dlg, individual), wxEVT_GRID_CELL_LEFT_DCLICK), ExpectDialogClass("dlgPrestamo"));
    for (auto [id, window, echo] : {std::make_tuple(21, "dlgDocumentosP", "Documentos"),
                                    std::make_tuple(23, "dlgLogPrestamo", "Log Prestamo")}) {
        Click(dlg, RowOf(dlg, individual));
        EchoCapture capture;
        wxTEST_DIALOG(Command(dlg, id), ExpectDialogClass(window));
        EXPECT_EQ(capture.Lines().front(), echo);
        EXPECT_EQ(capture.Lines()[1], Id(individual));
        EXPECT_EQ(CountStarting(capture.Lines(), "select * from sprestamogrid("), 0u) << window;
        EXPECT_EQ(dlg.List().SelectedRow, RowOf(dlg, individual));
    }
    for (auto [id, window] : {std::make_pair(1, "dlgPrestamo"), std::make_pair(3, "dlgPrestamoGrupal")}) {
        EchoCapture capture;
        wxTEST_DIALOG(Command(dlg, id), ExpectDialogClass(window));
        EXPECT_EQ(CountStarting(capture.Lines(), "select * from sprestamogrid("), 1u) << window;
    }
    EchoCapture keys;
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = WXK_RETURN;
    press.SetEventObject(dlg.Grid()->GetGridWindow());
    dlg.Grid()->GetGridWindow()->ProcessWindowEvent(press);
    ASSERT_FALSE(keys.Lines().empty());
    EXPECT_EQ(keys.Lines().front(), "return presionado");
    // Enter moves the cursor down a row, and the list follows it.
    EXPECT_EQ(dlg.List().SelectedRow, dlg.Grid()->GetGridCursorRow());
}

// A click whose loan cannot be read shows the server's message and selects nothing: the group commands would
// otherwise act on the group of the row picked before.
TEST_F(PrestamoGridTest, AClickWhoseLoanCannotBeReadSelectsNothing)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t member = static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 2"));
    Click(dlg, RowOf(dlg, member));
    ASSERT_EQ(dlg.List().SelectedGrupoID, 2);
    AdminExec("CREATE FUNCTION zt_stub.sprestamo(integer) RETURNS TABLE (prestamoid integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'prestamo no disponible'; END $$;");
    wxTEST_DIALOG(Click(dlg, RowOf(dlg, LoanOf(10))), ExpectMessage("Error", "prestamo no disponible"));
    EXPECT_EQ(dlg.List().SelectedRow, -1);
    EXPECT_EQ(dlg.List().SelectedPrestamoID, 0);
    EXPECT_EQ(dlg.List().SelectedGrupoID, 0);
}

// After a click on a loan the user moves to the next one with the arrow key, Enter, the grid's cursor or its row
// label: the list keeps that row's loan and application, and "Documentación" opens the checklist of the loan the
// list shows as current, not the clicked one's.
TEST_F(PrestamoGridTest, DocumentacionTakesTheLoanTheCursorMovedTo)
{
    struct Case
    {
        const char* what;
        int key; // 0: the grid's cursor set; -1: the row label clicked
    } cases[] = {{"arrow key", WXK_DOWN}, {"Enter", WXK_RETURN}, {"grid cursor", 0}, {"row label", -1}};
    dlgPrestamoGrid dlg(m_frame);
    wxGrid* grid = dlg.Grid();
    ASSERT_GE(grid->GetNumberRows(), 2);
    const int32_t moved = std::stoi(Utf8(grid->GetCellValue(1, 0)));
    ASSERT_NE(Utf8(grid->GetCellValue(0, 0)), std::to_string(moved));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A click puts the cursor on the row it lands on.
        grid->SetGridCursor(0, 2);
        Click(dlg, 0);
        if (c.key > 0) {
            wxKeyEvent press(wxEVT_KEY_DOWN);
            press.m_keyCode = c.key;
            press.SetEventObject(grid);
            grid->ProcessWindowEvent(press);
        } else if (c.key == 0) {
            grid->SetGridCursor(1, 2);
        } else {
            wxGridEvent label(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, 1, -1);
            grid->ProcessWindowEvent(label);
        }
        EXPECT_EQ(dlg.List().SelectedNoSolicitud, std::stoi(LoanField(moved, "nosolicitud")));
        wxTEST_DIALOG(Command(dlg, 21), DriveDialog<dlgDocumentosP>([&](dlgDocumentosP* d) {
                          EXPECT_EQ(d->PrestamoID(), moved);
                          return wxID_CANCEL;
                      }));
    }
}

// The permission of each command comes before the selection test.
TEST_F(PrestamoGridTest, RenewalAndRestructuringAskForTheirModuleFirst)
{
    dlgPrestamoGrid dlg(m_frame);
    struct Case
    {
        std::set<int> modules;
        const char* renovacion;
        const char* reestructura;
    } cases[] = {{{501}, kSinAcceso, kSinAcceso},
                 {{501, 511}, kSeleccione, kSinAcceso},
                 {{501, 512}, kSinAcceso, kSeleccione}};
    for (const Case& c : cases) {
        Grant(c.modules);
        wxTEST_DIALOG(Command(dlg, 17), ExpectMessage("Error", c.renovacion));
        wxTEST_DIALOG(Command(dlg, 18), ExpectMessage("Error", c.reestructura));
    }
    EXPECT_EQ(dlg.List().SelectedRow, -1);
}

// Renewal of the loan in force: the question shows the amounts due, Yes settles and closes the old loan and
// creates the new one with its entries in one transaction; the list shows the new loan and nothing is
// selected, so a second renewal needs a new click.
TEST_F(PrestamoGridTest, RenewalReplacesTheLoanAndTheListShowsTheNewOne)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = LoanOf(10);
    const int rows = dlg.Grid()->GetNumberRows();
    Click(dlg, RowOf(dlg, loan));
    const std::string question = Question(true, loan);
    const int64_t entries = Number("SELECT count(*) FROM poliza");
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, 17), ExpectQuestion(u8"Renovación", question, wxID_YES),
                  ExpectMessage(u8"Información", "Registro Exitoso"));
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, "INDIVIDUAL"));
    EXPECT_TRUE(Contains(lines, "select * from scalculoabono(" + Id(loan) + ",'" + Today().TextoSQL + "');"));
    EXPECT_TRUE(Contains(lines, "9,000.00")) << "the loan's amount is echoed";
    EXPECT_TRUE(Contains(lines, "select renovar(" + Id(loan) + ", 'ADM');")) << echo.Text();
    EXPECT_EQ(lines.back(), MonthCall(1, Today().Anio, Today().Mes));

    ASSERT_EQ(Replacements(loan), 1);
    const int32_t nuevo = static_cast<int32_t>(Number("SELECT prestamoid FROM prestamo WHERE prestamoorigenid = " + Id(loan)));
    EXPECT_EQ(LoanField(loan, "estatusprestamoid || ' ' || saldoinsoluto"), "6 0.00");
    EXPECT_EQ(LoanField(nuevo, "estatusprestamoid || ' ' || monto || ' ' || norenovaciones || ' ' || clienteid"),
              "3 9000.00 1 10");
    EXPECT_GT(Number("SELECT count(*) FROM poliza"), entries);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE tipo = 'R' AND prestamoid = " + Id(loan) +
                          " AND polizaid IS NOT NULL"),
              "1");

    ASSERT_EQ(dlg.Grid()->GetNumberRows(), rows + 1);
    const int rn = RowOf(dlg, nuevo);
    ASSERT_GE(rn, 0);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(rn, 4)), "VIGENTE");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(RowOf(dlg, loan), 4)), "LIQUIDADO");
    EXPECT_EQ(dlg.List().SelectedRow, -1);
    EXPECT_EQ(TransactionDepth, 0);
    wxTEST_DIALOG(Command(dlg, 17), ExpectMessage("Error", kSeleccione));
}

// A renewal's remainder goes through a cash transaction of the renewing user's branch. A loan of another
// branch, shown through the branch filter, is refused: renewed here, its transaction would take a number of
// the loan's branch and be stored under the user's, where the cash desk later meets that number again, and
// both loans' entries would be booked here. Renewed by a user of its own branch it goes through there.
TEST_F(PrestamoGridTest, ALoanOfAnotherBranchIsRenewedOnlyThere)
{
    AddSecondBranch(m_dbName);
    AdminExec(Latin1(u8R"SQL(
        INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, tipoclienteid, nosolicitud, clave,
                             nombre, paterno, materno, razonsocial, fechasolicitud)
        VALUES (960, 2, 1, 2, 1, 960, 'TH-000001', 'ROSA', 'MÉNDEZ', 'LUNA', '', current_date);
    )SQL"));
    const std::string today = Today().TextoSQL;
    AdminScalar("SELECT icontrato(2, 'TH1', 'AA', 0, 960, 'TH1', 0, 0, '" + today + "', '" + today +
                "', 0, 0, 0, '', 0, 0, 0, 1)");
    // Paid out today at the other branch's till, its first instalment paid in advance: it owes less than its
    // amount, so a renewal leaves a remainder.
    const int32_t loan = static_cast<int32_t>(Number(
        "SELECT iprestamo('PI', 'TH1', 'TH1', 1, 0, 960, 2, 1, 4, 1, '', 6, 36, 72, '" + today + "', '', '', 1, 30, "
        "6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'TH1', 5000, '" + today + "', 0, 4, '', '', '', '', 'TELAS', '', 1)"));
    AdminScalar("SELECT fdispersacredito(0, 960, 0, 0, 'TH1', '" + today + "', 'AA', 0, 0, " + Id(loan) + ", 5000)");
    AdminScalar("SELECT fabonoprestamo(0, 960, 0, 0, " + Id(loan) + ", 'TH1', '" + today + "', capital, interes, 0, "
                "iva, capital + interes + iva, capital + interes + iva, 0, 0, 0, 0, 0, 'ABONO', 1) FROM amortizacion "
                "WHERE noamortizacion = 1 AND prestamoid = " + Id(loan));
    ASSERT_EQ(LoanField(loan, "sucursalid || ' ' || estatusprestamoid || ' ' || (saldoinsoluto < monto)"), "2 3 true");
    LoadCatalogSucursales();
    dlgPrestamoGrid dlg(m_frame);
    ASSERT_TRUE(dlg.Sucursal()->SetStringSelection(wxString::FromUTF8(u8"TEHUACÁN")));
    ShowAndClick(dlg, loan);

    const std::string written = "SELECT (SELECT count(*) FROM transaccion) || '/' || (SELECT count(*) FROM poliza) || "
                                "'/' || (SELECT count(*) FROM movimientocontrato) || '/' || (SELECT count(*) FROM prestamo)";
    const std::string before = AdminScalar(written);
    wxTEST_DIALOG(Command(dlg, 17), ExpectQuestion(u8"Renovación", Question(true, loan), wxID_YES),
                  ExpectMessage("Error", (u8"El préstamo " + LoanField(loan, "noprestamo") +
                                          " pertenece a otra sucursal, no puede renovarse").c_str()));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(AdminScalar(written), before);
    EXPECT_EQ(Replacements(loan), 0);
    EXPECT_EQ(LoanField(loan, "estatusprestamoid"), "3");

    // Its own branch's user renews it: the remainder's transaction is that branch's.
    const int32_t nuevo = static_cast<int32_t>(Number("SELECT renovar(" + Id(loan) + ", 'TH1')"));
    EXPECT_EQ(AdminScalar("SELECT p.sucursalid || ' ' || t.sucursalid || ' ' || t.serie || ' ' || z.sucursalid "
                          "FROM movimientocontrato y JOIN folio f USING (folioid) JOIN transaccion t ON "
                          "t.sucursalid = f.sucursalid AND t.transaccionid = f.transaccionid JOIN poliza z ON "
                          "z.polizaid = t.polizaid JOIN prestamo p ON p.prestamoid = y.referenciaid "
                          "WHERE y.tipo = 'DIS' AND y.referenciaid = " + Id(nuevo)),
              "2 2 TH1 2");
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// Answered No, nothing is sent but the list is filled again.
TEST_F(PrestamoGridTest, ARenewalAnsweredNoStillRefills)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = LoanOf(9);
    ShowAndClick(dlg, loan);
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, 17), ExpectQuestion(u8"Renovación", Question(true, loan), wxID_NO));
    EXPECT_EQ(echo.Text().find("renovar"), std::string::npos);
    EXPECT_EQ(CountStarting(echo.Lines(), "select * from sprestamogrid("), 1u);
    EXPECT_EQ(dlg.List().SelectedRow, -1);
    EXPECT_EQ(Replacements(loan), 0);
    EXPECT_EQ(LoanField(loan, "estatusprestamoid"), "3");
}

// The loan in arrears owes more than its amount: renovar refuses, the message is the server's, the
// transaction is rolled back and both loans stay as they were; the list is filled again.
TEST_F(PrestamoGridTest, ARefusedRenewalChangesNothing)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = LoanOf(9);
    const std::string before = LoanField(loan, "estatusprestamoid || ' ' || saldoinsoluto || ' ' || "
                                               "(SELECT sum(capitalpagado + interespagado + moratorio) FROM amortizacion a "
                                               "WHERE a.prestamoid = prestamo.prestamoid)");
    const int64_t loans = Number("SELECT count(*) FROM prestamo"), entries = Number("SELECT count(*) FROM poliza");
    ShowAndClick(dlg, loan);
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, 17), ExpectQuestion(u8"Renovación", Question(true, loan), wxID_YES),
                  ExpectErrorStartingWith(u8"El monto del préstamo (6000.00) no cubre el adeudo ("));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(LoanField(loan, "estatusprestamoid || ' ' || saldoinsoluto || ' ' || "
                              "(SELECT sum(capitalpagado + interespagado + moratorio) FROM amortizacion a "
                              "WHERE a.prestamoid = prestamo.prestamoid)"),
              before);
    EXPECT_EQ(Number("SELECT count(*) FROM prestamo"), loans);
    EXPECT_EQ(Number("SELECT count(*) FROM poliza"), entries);
    EXPECT_EQ(CountStarting(echo.Lines(), "select * from sprestamogrid("), 1u);
    EXPECT_EQ(dlg.List().SelectedRow, -1);
}

// Restructuring the loan in arrears lends its whole debt; it asks with its own text and title and echoes no
// total.
TEST_F(PrestamoGridTest, RestructuringLendsTheWholeDebt)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = LoanOf(9);
    ShowAndClick(dlg, loan);
    const std::string question = Question(false, loan);
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, 18), ExpectQuestion("Reestructura", question, wxID_YES),
                  ExpectMessage(u8"Información", "Registro Exitoso"));
    const std::vector<std::string> lines = echo.Lines();
    const auto at = std::find(lines.begin(), lines.end(), "select reestructurar(" + Id(loan) + ", 'ADM');");
    ASSERT_NE(at, lines.end()) << echo.Text();
    EXPECT_EQ((at - 1)->rfind("Interes -> ", 0), 0u) << "nothing echoed between the amounts due and the command";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "select * from sprestamo(" + Id(loan) + ");"), 0)
        << "the loan is not loaded";
    ASSERT_EQ(Replacements(loan), 1);
    const int32_t nuevo = static_cast<int32_t>(Number("SELECT prestamoid FROM prestamo WHERE prestamoorigenid = " + Id(loan)));
    EXPECT_EQ(LoanField(loan, "estatusprestamoid"), "6");
    EXPECT_EQ(LoanField(nuevo, "noreestructuras || ' ' || norenovaciones"), "1 0");
    // The total of the question is what the new loan lends (no other charges are due on this loan).
    const std::string total = question.substr(question.rfind(' ') + 1);
    EXPECT_EQ(Utf8(AmountToText(std::stod(LoanField(nuevo, "monto")))), total);
    EXPECT_EQ(RowOf(dlg, nuevo), -1) << "the list keeps showing the month of the old loan";
    EXPECT_EQ(dlg.List().SelectedRow, -1);
}

// An insured loan with its second instalment overdue owes that insurance and its tax too: the question's total
// is what the restructuring lends and what the renewal settles before the rest goes to savings.
TEST_F(PrestamoGridTest, TheQuestionsTotalIsWhatTheSettlementTakesWithInsurance)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 2 WHERE producto = 'PI'");
    ASSERT_EQ(AdminScalar("SELECT aplicaiva FROM productoa WHERE producto = 'PI'"), "t");
    const cFecha today = Today();
    const std::string entrega = AdminScalar("SELECT current_date - 70"),
                      primero = AdminScalar("SELECT current_date - 40");
    auto insuredLoan = [&] {
        const int32_t loan = static_cast<int32_t>(Number(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 5, 2, 1, 1, 1, '', 10, 36, 72, '" + entrega + "', '', '" +
            primero + "', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 10000, '" + entrega +
            "', 0, 4, '', '', '', '', 'CAPITAL', '', 1)"));
        AdminScalar("SELECT fdispersacredito(0, 5, 0, 0, 'ADM', '" + entrega + "', 'AA', 0, 0, " + Id(loan) +
                    ", 10000)");
        // The first instalment paid on its day, so that a renewal's amount covers what is left.
        AdminScalar("SELECT fabonoprestamo(0, 5, 0, 0, " + Id(loan) + ", 'ADM', fechavencimiento::text, capital, "
                    "interes, 0, iva, capital + interes + iva + seguro, capital + interes + iva + seguro, 0, 0, 0, 0, "
                    "seguro, '', 1) FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + Id(loan));
        return loan;
    };
    const struct
    {
        bool renewal;
        int command;
        const char* title;
    } cases[] = {{true, 17, u8"Renovación"}, {false, 18, "Reestructura"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const int32_t loan = insuredLoan();
        const std::string due = "FROM scalculoabono(" + Id(loan) + ", '" + today.TextoSQL + "')";
        ASSERT_EQ(AdminScalar("SELECT otros || ' ' || (diasatraso BETWEEN 1 AND 20) " + due), "20.00 true")
            << "the second instalment overdue";
        dlgPrestamoGrid dlg(m_frame);
        ShowAndClick(dlg, loan);
        const std::string question = Question(c.renewal, loan);
        wxTEST_DIALOG(Command(dlg, c.command), ExpectQuestion(c.title, question, wxID_YES),
                      ExpectMessage(u8"Información", "Registro Exitoso"));
        ASSERT_EQ(Replacements(loan), 1);
        const int32_t nuevo =
            static_cast<int32_t>(Number("SELECT prestamoid FROM prestamo WHERE prestamoorigenid = " + Id(loan)));
        // What the old loan was settled with: the new loan's amount, less what a renewal put into savings.
        const std::string settled =
            LoanField(nuevo, "monto - coalesce((SELECT sum(importe) FROM movimientocontrato WHERE tipo = 'DIS' "
                             "AND referenciaid = prestamo.prestamoid), 0)");
        const std::string total = question.substr(question.rfind(' ') + 1);
        EXPECT_EQ(Utf8(AmountToText(std::stod(settled))), total);
        EXPECT_EQ(AdminScalar("SELECT otros || ' ' || ivaotros FROM abonoprestamo WHERE tipo = '" +
                              std::string(c.renewal ? "R" : "E") + "' AND prestamoid = " + Id(loan)),
                  "20.00 3.20");
        EXPECT_EQ(Number("SELECT count(*) FROM movimientocontrato WHERE tipo = 'DIS' AND referenciaid = " + Id(nuevo)),
                  c.renewal ? 1 : 0);
    }
}

// An application is not in force: reestructurar refuses it, nothing changes.
TEST_F(PrestamoGridTest, ARefusedRestructuringChangesNothing)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = LoanOf(12);
    Click(dlg, RowOf(dlg, loan));
    wxTEST_DIALOG(Command(dlg, 18), ExpectQuestion("Reestructura", Question(false, loan), wxID_YES),
                  ExpectMessage("Error", u8"Solo se renueva o reestructura un préstamo vigente o vencido"));
    EXPECT_EQ(Replacements(loan), 0);
    EXPECT_EQ(LoanField(loan, "estatusprestamoid"), "1");
    EXPECT_EQ(TransactionDepth, 0);
}

// When the amounts due cannot be read, the server's message ends the command: no question, no refill.
TEST_F(PrestamoGridTest, AFailingAmountsDueQueryEndsTheCommand)
{
    dlgPrestamoGrid dlg(m_frame);
    const int32_t loan = LoanOf(10);
    Click(dlg, RowOf(dlg, loan));
    AdminExec("CREATE FUNCTION zt_stub.scalculoabono(integer, text) RETURNS TABLE (prestamoid integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'adeudo no disponible'; END $$;");
    for (int id : {17, 18}) {
        SCOPED_TRACE(id);
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, id), ExpectMessage("Error", "adeudo no disponible"));
        EXPECT_EQ(CountStarting(echo.Lines(), "select * from sprestamogrid("), 0u);
        EXPECT_EQ(dlg.List().SelectedPrestamoID, loan);
    }
    EXPECT_EQ(Replacements(loan), 0);
}
