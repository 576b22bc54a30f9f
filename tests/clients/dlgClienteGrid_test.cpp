// The client list: opening on the demo data, the columns, the reload and its edge cases, the search, and
// the windows handed the remembered row.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include "clients/ClientesTestSupport.h"
#include "clients/dlgClienteGrid.h"
#include "clients/dlgDocumentos.h"
#include "common/cFecha.h"
#include "shell/FrameFixture.h"
#include "support/FilterRow.h"

namespace {

// The command of a tool, an accelerator or a menu entry.
void Command(wxDialog& dlg, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(event);
}

void Click(dlgClienteGrid& dlg, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGridEvent click(dlg.Grid()->GetId(), type, dlg.Grid(), row, 2);
    dlg.Grid()->ProcessWindowEvent(click);
}

void PressKey(wxWindow* window, int key)
{
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetEventObject(window);
    window->ProcessWindowEvent(press);
}

std::vector<std::string> Column(const dlgClienteGrid& dlg, int col)
{
    std::vector<std::string> cells;
    for (int r = 0; r < dlg.Grid()->GetNumberRows(); ++r) cells.push_back(Utf8(dlg.Grid()->GetCellValue(r, col)));
    return cells;
}

const char* const kSeleccione = "Seleccione el registro a Editar";

class ClienteGridTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddClientsOfMay2031();
        SetTestClock(2031, 5, 20);
    }
};

} // namespace

// As a new user meets it: the month of the clock, on the demo's clients of the install month.
TEST_F(ClientesTest, OpensOnTheDemoClientsOfTheCurrentMonth)
{
    cFecha today;
    today.Today();
    EchoCapture echo;
    dlgClienteGrid dlg(&owner);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 2u);
    const std::string select =
        "select * from scliente(" + std::to_string(today.Anio) + "," + std::to_string(today.Mes) + ");";
    EXPECT_EQ(lines[0], select);
    EXPECT_EQ(lines[1], "termina de leer Clientes");
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Expedientes");
    EXPECT_EQ(Utf8(dlg.Ejercicio()->GetValue()), std::to_string(today.Anio));
    EXPECT_EQ(Utf8(dlg.Periodo()->GetValue()), std::to_string(today.Mes));
    EXPECT_EQ(Utf8(dlg.Sucursal()->GetValue()), "MATRIZ");
    EXPECT_EQ(dlg.Sucursal()->GetString(0), "<CONSOLIDADO>");
    EXPECT_EQ(FilterRow(dlg.Ejercicio()->GetParent()),
              (std::vector<std::string>{"6 '   Sucursal:'", "7 list", "6 '  Ejercicio:'", "6 [5]", "6 '  Periodo:'",
                                        "6 [3]"}));
    EXPECT_EQ(dlg.RememberedRow(), -1);

    // Every file of the month, the highest id first; the demo adds four to whatever month it is installed in.
    const int rows = std::stoi(AdminScalar("SELECT count(*) FROM scliente(" + std::to_string(today.Anio) + ", " +
                                           std::to_string(today.Mes) + ")"));
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), rows);
    ASSERT_GE(rows, 4);
    const std::vector<std::string> ids = Column(dlg, 0);
    for (size_t r = 1; r < ids.size(); ++r) EXPECT_GT(std::stoi(ids[r - 1]), std::stoi(ids[r]));
    auto row = [&](const char* id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    const int dangelo = static_cast<int>(row("10")), espiga = static_cast<int>(row("11"));
    const int solicitud = static_cast<int>(row("13"));
    ASSERT_LT(solicitud, rows);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(dangelo, 5)), "D'ANGELO RUIZ FRANCESCA");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(dangelo, 3)), "SOCIO");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(dangelo, 4)),
              AdminScalar("SELECT clave FROM cliente WHERE clienteid = 10"));
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(espiga, 5)), "PANIFICADORA LA ESPIGA, S.A. DE C.V.");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(espiga, 7)), "MORAL");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(solicitud, 3)), "SOLICITUD");
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(solicitud, 6)), "MENOR AHORRADOR");
    cFecha fecha;
    fecha.Parse(dlg.Grid()->GetCellValue(solicitud, 2).utf8_str());
    EXPECT_EQ(fecha.Anio, today.Anio);
    EXPECT_EQ(fecha.Mes, today.Mes);
    EXPECT_LE(fecha.Dia, today.Dia);
}

TEST_F(ClienteGridTest, ColumnsOfEachKindOfClient)
{
    const int unit = gAnchoCaracter;
    gAnchoCaracter = owner.GetTextExtent("0").GetWidth();
    dlgClienteGrid dlg(&owner);
    // Fixed widths that show five and three digits of text, the entry's frame on top.
    for (auto [field, digits] : {std::make_pair(dlg.Ejercicio(), 6), std::make_pair(dlg.Periodo(), 4)}) {
        EXPECT_EQ(field->GetMinSize().x, field->GetMaxSize().x);
        EXPECT_GE(field->GetMinSize().x, field->GetSizeFromTextSize(digits * gAnchoCaracter).x);
    }
    gAnchoCaracter = unit;
    wxGrid* grid = dlg.Grid();
    ASSERT_EQ(grid->GetNumberCols(), 8);
    const std::vector<std::pair<std::string, int>> columns = {{"ID", 0},         {"Solicitud", 100}, {"Fecha", 150},
                                                              {"Estatus", 150},  {"Clave", 150},     {"Nombre", 300},
                                                              {"Tipo", 150},     {"Persona", 200}};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(Utf8(grid->GetColLabelValue(c)), columns[c].first);
        EXPECT_EQ(grid->GetColSize(c), columns[c].second) << c;
    }
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"955", "954", "953", "952", "951"}));
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"955", "954", "953", "952", "951"}));
    EXPECT_EQ(Column(dlg, 2),
              (std::vector<std::string>{"31/05/2031", "31/05/2031", "20/05/2031", "14/05/2031", "02/05/2031"}));
    EXPECT_EQ(Column(dlg, 3), (std::vector<std::string>{"SOLICITUD", "SOCIO", "SOCIO", "SOCIO", "SOCIO"}));
    EXPECT_EQ(Column(dlg, 4), (std::vector<std::string>{" ", "P31-000004", "P31-000003", "P31-000002", "P31-000001"}));
    // The razón social of the legal person; the surnames and name with both blanks even when one is empty.
    EXPECT_EQ(Column(dlg, 5), (std::vector<std::string>{"CLAVE AÚN SIN", "RUIZ  ANA", "PAPELERÍA LA ÑANDÚ, S.A.",
                                                        "D'ANGELO MÜLLER LUCA", "PEÑA ÁLVAREZ JOSÉ ÁNGEL"}));
    EXPECT_EQ(Column(dlg, 6), (std::vector<std::string>{"SOCIO", "MENOR AHORRADOR", "USUARIO", "SOCIO", "SOCIO"}));
    EXPECT_EQ(Column(dlg, 7), (std::vector<std::string>{"FISICA", "FISICA", "MORAL", "FISICA", "FISICA"}));

    // Alignment by column; no cell can be edited.
    const int expected[8] = {wxALIGN_RIGHT, wxALIGN_RIGHT, wxALIGN_LEFT, wxALIGN_CENTRE,
                             wxALIGN_LEFT,  wxALIGN_LEFT,  wxALIGN_CENTRE, wxALIGN_CENTRE};
    for (int c = 0; c < 8; ++c) {
        int h = 0, v = 0;
        grid->GetCellAlignment(1, c, &h, &v);
        EXPECT_EQ(h, expected[c]) << c;
        if (c != 2 && c != 4 && c != 5) {
            EXPECT_EQ(v, wxALIGN_CENTRE) << c;
        }
        EXPECT_TRUE(grid->IsReadOnly(1, c)) << c;
    }

    // A file without an application date shows a blank; a status, type or person the catalogues lack an
    // empty cell; the rest of the list as usual.
    CatalogoClientes.at(952).FechaSolicitud.Parse("");
    CatalogoTipoCliente.erase(3);
    CatalogoEstatusCliente.erase(1);
    grid->DeleteRows(0, grid->GetNumberRows());
    dlg.FillGrid();
    EXPECT_EQ(Utf8(grid->GetCellValue(3, 2)), " ");
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 6)), "");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 3)), "");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 3)), "SOCIO");
    EXPECT_EQ(grid->GetNumberRows(), 5);
}

// A select that returns fewer columns than the record reads: the cells it lacks are empty, nothing breaks.
TEST_F(ClienteGridTest, AResultWithoutTheColumnsReadsAsEmpty)
{
    AdminExec("CREATE FUNCTION zt_stub.scliente(integer, integer) "
              "RETURNS TABLE (clienteid integer, sucursalid integer) "
              "LANGUAGE sql AS $$ SELECT 77, 1 UNION ALL SELECT 78, 1 $$;");
    dlgClienteGrid dlg(&owner);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"78", "77"}));
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>{" ", " "}));
    EXPECT_EQ(Column(dlg, 5), (std::vector<std::string>{"  ", "  "}));
}

// A select that fails leaves the list empty and says why.
TEST_F(ClienteGridTest, AFailedLoadShowsTheServerMessage)
{
    dlgClienteGrid dlg(&owner);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 5);
    AdminExec("CREATE FUNCTION zt_stub.scliente(integer, integer) RETURNS TABLE (clienteid integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'listado no disponible'; END $$;");
    wxTEST_DIALOG(Command(dlg, 1), ExpectMessage("Advertencia", u8"No se pudieron leer los catálogos: Clientes\n"
                                                                "listado no disponible"));
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(CatalogoClientes.empty());
}

// The edge cases of the list, each from a fresh window: what the fields say, what a command then sends,
// what opens, and what the list holds after.
TEST_F(ClienteGridTest, EdgeCasesOfTheList)
{
    struct Case
    {
        const char* name;
        const char* ejercicio;
        const char* periodo;
        std::function<void(dlgClienteGrid&)> act;
        const char* opens;   // dialog class expected modally, or nullptr
        const char* message; // message box expected, or nullptr
        const char* load;    // the reload's select, or nullptr when nothing is loaded
        int rows;            // rows after
        const char* said = nullptr; // a line the echo must hold
    };
    auto command = [](int id) { return [id](dlgClienteGrid& d) { Command(d, id); }; };
    auto editWithPersona = [](const char* persona) {
        return [persona](dlgClienteGrid& d) {
            Click(d, 2);
            d.Grid()->SetCellValue(2, 7, wxString::FromUTF8(persona));
            Command(d, 4);
        };
    };
    const Case cases[] = {
        {"year followed by a letter", "2015x", "5", command(1), nullptr, nullptr, "select * from scliente(2015,5);",
         0},
        {"empty month: the whole year", "2031", "", command(1), nullptr, nullptr, "select * from scliente(2031,0);",
         5},
        {"leading blanks and a sign", " +203", " +5", command(1), nullptr, nullptr, "select * from scliente(203,5);",
         0},
        {"no digits", "abc", "mayo", command(1), nullptr, nullptr, "select * from scliente(0,0);", 0},
        {"F2 in a window of another month", "2031", "6", command(1), nullptr, nullptr,
         "select * from scliente(2031,6);", 0},
        {"double click acts on the remembered row", "2031", "5",
         [](dlgClienteGrid& d) { Click(d, 2, wxEVT_GRID_CELL_LEFT_DCLICK); }, nullptr, kSeleccione,
         "select * from scliente(2031,5);", 5},
        {"MORAL opens the legal-person file", "2031", "5", editWithPersona("MORAL"), "dlgClienteMoral", nullptr,
         "select * from scliente(2031,5);", 5},
        {"MORAL with a trailing blank", "2031", "5", editWithPersona("MORAL "), "dlgCliente", nullptr,
         "select * from scliente(2031,5);", 5},
        {"moral in lower case", "2031", "5", editWithPersona("moral"), "dlgCliente", nullptr,
         "select * from scliente(2031,5);", 5},
        {"new natural person, closed without saving", "2031", "5", command(2), "dlgCliente", nullptr,
         "select * from scliente(2031,5);", 5},
        {"new legal person, closed without saving", "2031", "5", command(3), "dlgClienteMoral", nullptr,
         "select * from scliente(2031,5);", 5},
        {"Return in the grid", "2015", "1", [](dlgClienteGrid& d) { PressKey(d.Grid()->GetGridWindow(), WXK_RETURN); },
         nullptr, nullptr, nullptr, 5, "return presionado"},
        {"keypad Enter in the grid", "2015", "1",
         [](dlgClienteGrid& d) { PressKey(d.Grid()->GetGridWindow(), WXK_NUMPAD_ENTER); }, nullptr, nullptr, nullptr, 5,
         "return presionado"},
        {"Return in the year field", "2015", "1", [](dlgClienteGrid& d) { PressKey(d.Ejercicio(), WXK_RETURN); },
         nullptr, nullptr, nullptr, 5},
        {"Cuentas without a remembered row", "2015", "1", command(5), nullptr, kSeleccione, nullptr, 5, "-1"},
        {"Editar echoes the row", "2031", "5", command(4), nullptr, kSeleccione, "select * from scliente(2031,5);", 5,
         "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlgClienteGrid dlg(&owner);
        ASSERT_EQ(dlg.Grid()->GetNumberRows(), 5);
        dlg.Ejercicio()->ChangeValue(c.ejercicio);
        dlg.Periodo()->ChangeValue(c.periodo);
        EchoCapture echo;
        if (c.opens) {
            wxTEST_DIALOG(c.act(dlg), ExpectDialogClass(c.opens));
        } else if (c.message) {
            wxTEST_DIALOG(c.act(dlg), ExpectMessage("Error", c.message));
        } else {
            c.act(dlg);
        }
        const std::vector<std::string> lines = echo.Lines();
        size_t loads = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("select * from scliente(", 0) == 0;
        });
        if (c.load) {
            EXPECT_EQ(loads, 1u) << echo.Text();
            EXPECT_TRUE(Contains(lines, c.load)) << echo.Text();
            EXPECT_EQ(lines.back(), "termina de leer Clientes");
        } else {
            EXPECT_EQ(loads, 0u) << echo.Text();
        }
        if (c.said) {
            EXPECT_TRUE(Contains(lines, c.said)) << echo.Text();
        }
        EXPECT_EQ(dlg.Grid()->GetNumberRows(), c.rows);
        EXPECT_EQ(static_cast<int>(CatalogoClientes.size()), c.rows);
        EXPECT_EQ(CatalogRowCounts[34], c.rows);
        // The fields keep what was typed.
        EXPECT_EQ(Utf8(dlg.Ejercicio()->GetValue()), c.ejercicio);
    }
}

// The echo of the row commands and the windows they open with the remembered row.
TEST_F(ClienteGridTest, RowCommandsEchoAndOpenTheirWindow)
{
    dlgClienteGrid dlg(&owner);
    Click(dlg, 1);
    EXPECT_EQ(dlg.RememberedRow(), 1);
    struct Case
    {
        int id;
        const char* echo;
        const char* window;
    } cases[] = {{5, "Cuentas y contratos", "dlgCuentasContratos"},
                 {15, "Documentos", "dlgDocumentos"},
                 {18, "Log", "dlgLogCliente"}};
    for (const Case& c : cases) {
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, c.id), ExpectDialogClass(c.window));
        // Then what the window itself echoes while it is built.
        const std::vector<std::string> lines = echo.Lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), (std::vector<std::string>{c.echo, "1"}));
        EXPECT_FALSE(Contains(lines, "termina de leer Clientes")) << "no reload after " << c.window;
    }
    // Editar: the row, the Tipo cell, the file window (echoing its own lines), the reload.
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, 4), ExpectDialogClass("dlgCliente"));
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "MENOR AHORRADOR");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"select * from scliente(2031,5);", "termina de leer Clientes"}));
    EXPECT_EQ(dlg.RememberedRow(), -1) << "the reload forgets the picked row";
    Click(dlg, 2);
    wxTEST_DIALOG(Click(dlg, 2, wxEVT_GRID_CELL_LEFT_DCLICK), ExpectDialogClass("dlgClienteMoral"));
}

// The search: the list becomes the chosen client; texts with a quote or a tilde are found; closed without a
// choice nothing changes; the row picked in the longer list is forgotten, so no row command acts on it.
TEST_F(ClienteGridTest, SearchReducesTheListToTheChosenClient)
{
    dlgClienteGrid dlg(&owner);
    Click(dlg, 3);
    {
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose(nullptr));
        EXPECT_EQ(echo.Lines().front(), "Busca cliente");
        EXPECT_EQ(echo.Text().find("scliente"), std::string::npos);
    }
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 5);
    EXPECT_EQ(CatalogoClientes.size(), 5u);

    struct Case
    {
        const char* paterno;
        const char* id;
        const char* nombre;
    } cases[] = {{"d'angelo", "952", "D'ANGELO MÜLLER LUCA"},
                 {u8"peña", "951", "PEÑA ÁLVAREZ JOSÉ ÁNGEL"},
                 {"gomora", "953", "PAPELERÍA LA ÑANDÚ, S.A."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paterno);
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose(c.paterno));
        ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
        EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 0)), c.id);
        EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 5)), c.nombre);
        EXPECT_EQ(CatalogRowCounts[34], 1);
        ASSERT_EQ(CatalogoClientes.size(), 1u);
        EXPECT_EQ(std::to_string(CatalogoClientes.begin()->first), c.id);
        const std::string key = Latin1(Utf8(dlg.Grid()->GetCellValue(0, 4)).c_str());
        EXPECT_TRUE(Contains(echo.Commands(), "SELECT * FROM scliente('" + key + "');")) << echo.Text();
        EXPECT_EQ(Utf8(dlg.Ejercicio()->GetValue()), "2031");
    }
    // Row 3 was picked before the searches: the refill forgot it.
    EXPECT_EQ(dlg.RememberedRow(), -1);
    wxTEST_DIALOG(Command(dlg, 5), ExpectMessage("Error", kSeleccione));

    // "Actualizar" brings the month back.
    Command(dlg, 1);
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 5);
    EXPECT_EQ(CatalogRowCounts[34], 5);
}

// A row picked past the end of the list the search leaves: every one of the five row commands refuses and
// opens nothing.
TEST_F(ClienteGridTest, ARowPastTheEndOpensNothing)
{
    dlgClienteGrid dlg(&owner);
    Click(dlg, 4);
    wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose("ruiz"));
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
    for (int id : {5, 15, 18}) {
        SCOPED_TRACE(id);
        EchoCapture echo;
        wxTEST_DIALOG(Command(dlg, id), ExpectMessage("Error", kSeleccione));
        EXPECT_EQ(echo.Lines().back(), "-1");
        EXPECT_EQ(dlg.Grid()->GetNumberRows(), 1) << "no reload";
    }
    // Editar and the double click reload after the message, which brings the month back.
    wxTEST_DIALOG(Command(dlg, 4), ExpectMessage("Error", kSeleccione));
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 5);
    wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose("ruiz"));
    wxTEST_DIALOG(Click(dlg, 4, wxEVT_GRID_CELL_LEFT_DCLICK), ExpectMessage("Error", kSeleccione));
    // Once the found client's row is clicked, the commands act on it.
    wxTEST_DIALOG(Command(dlg, 0), SearchAndChoose("ruiz"));
    Click(dlg, 0);
    wxTEST_DIALOG(Command(dlg, 5), ExpectDialogClass("dlgCuentasContratos"));
}

// Rows count from the highest id down: a client filed meanwhile moves every row by one, so a refill forgets the
// picked row and "Editar" opens nobody's file rather than the next client's.
TEST_F(ClienteGridTest, ARefillForgetsThePickedRow)
{
    dlgClienteGrid dlg(&owner);
    Click(dlg, 0);
    ASSERT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 0)), "955");
    AdminExec("INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, tipoclienteid, nosolicitud, "
              "clave, nombre, paterno, materno, razonsocial, fechasolicitud) "
              "VALUES (956, 1, 1, 2, 1, 956, 'P31-000006', 'NUEVO', 'CLIENTE', '', '', '2031-05-31')");
    Command(dlg, 1);
    ASSERT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 0)), "956");
    ASSERT_EQ(dlg.RememberedRow(), -1); // else "Editar" would open client 956's file
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, 4), ExpectMessage("Error", kSeleccione));
    EXPECT_EQ(echo.Text().find("scliente(956)"), std::string::npos);
}

// After a click on a client the user moves to the next one with the arrow key, Enter, the grid's cursor or its
// row label: "Documentación" opens the checklist of the client the list shows as current, not the one clicked.
TEST_F(ClienteGridTest, DocumentacionTakesTheClientTheCursorMovedTo)
{
    struct Case
    {
        const char* what;
        int key; // 0: the grid's cursor set; -1: the row label clicked
    } cases[] = {{"arrow key", WXK_DOWN}, {"Enter", WXK_RETURN}, {"grid cursor", 0}, {"row label", -1}};
    dlgClienteGrid dlg(&owner);
    ASSERT_GE(dlg.Grid()->GetNumberRows(), 3);
    const long moved = std::stol(Utf8(dlg.Grid()->GetCellValue(2, 0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A click puts the cursor on the row it lands on.
        dlg.Grid()->SetGridCursor(1, 2);
        Click(dlg, 1);
        if (c.key > 0) {
            PressKey(dlg.Grid(), c.key);
        } else if (c.key == 0) {
            dlg.Grid()->SetGridCursor(2, 2);
        } else {
            wxGridEvent label(dlg.Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, dlg.Grid(), 2, -1);
            dlg.Grid()->ProcessWindowEvent(label);
        }
        wxTEST_DIALOG(Command(dlg, 15), DriveDialog<dlgDocumentos>([&](dlgDocumentos* d) {
                          EXPECT_EQ(d->ClienteID(), moved);
                          return wxID_CANCEL;
                      }));
    }
}

// The frame's "Expedientes" command opens the list on the month of the clock.
TEST_F(FrameTest, ExpedientesOpensTheClientList)
{
    MakeFrame();
    Grant({200});
    EchoCapture echo;
    wxTEST_DIALOG(Choose(10), ExpectDialogClass("dlgClienteGrid", [](wxDialog* d) {
                      auto* list = dynamic_cast<dlgClienteGrid*>(d);
                      ASSERT_NE(list, nullptr);
                      EXPECT_GE(list->Grid()->GetNumberRows(), 4);
                      EXPECT_EQ(list->ToolBar()->GetToolsCount(), 16u);
                  }));
    cFecha today;
    today.Today();
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, "select * from scliente(" + std::to_string(today.Anio) + "," +
                                    std::to_string(today.Mes) + ");"))
        << echo.Text();
    EXPECT_TRUE(Contains(lines, "termina de leer Clientes"));
}
