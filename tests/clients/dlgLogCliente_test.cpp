// The client change log window: the demo's application that became a member, each change in red, a row
// that holds no client, a failed read, and "logexpediente.csv" byte for byte.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "clients/ClientesTestSupport.h"
#include "clients/dlgLogCliente.h"
#include "common/Command.h"
#include "common/report/ChangeLogTestSupport.h"
#include "common/report/ReportTestSupport.h"
#include "model/ClienteSupport.h"
#include "model/cCliente.h"

namespace {

void Csv(dlgLogCliente& dlg)
{
    wxCommandEvent csv(wxEVT_MENU, 2);
    dlg.ProcessWindowEvent(csv);
}

class LogClienteTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        ClientesTest::TearDown();
    }
    // The client list holding one client: row 0.
    void ListOnly(const cCliente& c)
    {
        CatalogoClientes.clear();
        CatalogoClientes.emplace(c.ClienteID, c);
    }
    std::unique_ptr<PrivateDirectory> m_dir;
};

} // namespace

// The demo's application of the install month became a member through four changes: five rows, oldest
// first, each change and its time in red, the first row never; opened through its row of the month's list.
TEST_F(LogClienteTest, TheDemoApplicationShowsItsFourChangesInRed)
{
    const int32_t id = std::stoi(AdminScalar("SELECT clienteid FROM cliente WHERE curp = 'CAVD930415MPLSLN07'"));
    const std::string month = AdminScalar("SELECT to_char(fechasolicitud, 'YYYY MM') FROM cliente WHERE clienteid = " +
                                          std::to_string(id));
    LoadCatalogClientes(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5, 2)));
    int row = 0;
    for (auto it = CatalogoClientes.rbegin(); it != CatalogoClientes.rend() && it->first != id; ++it) ++row;
    ASSERT_LT(row, static_cast<int>(CatalogoClientes.size()));

    EchoCapture echo;
    dlgLogCliente dlg(&owner, row);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ClienteID " + std::to_string(row), "Cliente DANIELA", "Llena Grid",
                                                      "select * from slogcliente(" + std::to_string(id) + ");"}));
    EXPECT_EQ(dlg.ClienteID(), id);
    EXPECT_EQ(Utf8(dlg.GetTitle()), "Log expediente");
    EXPECT_EQ(dlg.ToolBar()->GetToolsCount(), 2u); // " CSV" and its separator
    EXPECT_EQ(Utf8(dlg.ToolBar()->FindById(2)->GetLabel()), " CSV");
    wxGrid* grid = dlg.Grid();
    ASSERT_EQ(grid->GetNumberCols(), 66);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(0)), "Fecha Hora");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(21)), "Calle");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(47)), "Puesto trabajo");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(65)), "Observaciones");
    for (int c = 0; c < 66; ++c) EXPECT_EQ(grid->GetColSize(c), 100) << c;
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_FALSE(grid->IsEditable());
    ASSERT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(dlg.Rows().size(), 5u);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 9)), "SOLICITUD");
    EXPECT_EQ(Utf8(grid->GetCellValue(4, 9)), "SOCIO");
    EXPECT_EQ(Utf8(grid->GetCellValue(4, 10)), "CASTAÑEDA");
    EXPECT_EQ(Utf8(grid->GetCellValue(4, 8)), AdminScalar("SELECT clave FROM cliente WHERE clienteid = " + std::to_string(id)));
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 30)), "PORTÓN GRIS JUNTO A LA TORTILLERÍA");
    EXPECT_EQ(RedCells(dlg), (std::vector<std::set<int>>{{}, {0, 32}, {0, 21, 22, 29, 30}, {0, 8, 9}, {0, 65}}));
}

// Two saves of a client that change only "Calle": the newest row marks "Calle" and "Fecha Hora" and nothing
// else; after the first save alone the log has one row and no red cell. The serie is the saving user's.
TEST_F(LogClienteTest, TwoSavesChangingOnlyTheStreet)
{
    cCliente c;
    FillPersona(c, "VARGAS", "LUCIA");
    c.Insert();
    ListOnly(c);
    {
        dlgLogCliente dlg(&owner, 0);
        ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
        EXPECT_EQ(RedCells(dlg), (std::vector<std::set<int>>{{}}));
        EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(0, 1)), "ADM");
    }
    c.SetCalle("CALLE 9 NORTE");
    c.Update();
    dlgLogCliente dlg(&owner, 0);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(dlg.Grid()->GetCellValue(1, 21)), "CALLE 9 NORTE");
    // Saved within one second, the two times may read alike: then only "Calle" is red.
    std::set<int> newest = RedCells(dlg)[1];
    if (dlg.Grid()->GetCellValue(0, 0) != dlg.Grid()->GetCellValue(1, 0)) {
        EXPECT_EQ(newest, (std::set<int>{0, 21}));
    } else {
        EXPECT_EQ(newest, (std::set<int>{21}));
    }
}

// The comparison is exact (a letter's case, a trailing blank); a row equal to the one above has no red;
// a log without rows is an empty grid whose file holds the header alone.
TEST_F(LogClienteTest, TextsDifferingInCaseOrBlanksAreChanges)
{
    std::string names, columns, values[4];
    for (int c = 0; c < 66; ++c) {
        const std::string name = "c" + std::to_string(c);
        names += std::string(c ? ", " : "") + name;
        columns += std::string(c ? ", " : "") + name + " text";
        for (int r = 0; r < 4; ++r) {
            std::string v = "VALOR";
            if (c == 10 && (r == 1 || r == 2)) v = "valor";
            if (c == 65 && r >= 1) v = "VALOR ";
            if (c == 13 && r == 0) v = "";
            values[r] += ", '" + v + "'";
        }
    }
    AdminExec("CREATE FUNCTION zt_stub.slogcliente(integer) RETURNS TABLE (" + columns + ") LANGUAGE sql AS $$ "
              "SELECT " + names + " FROM (VALUES (1" + values[0] + "), (2" + values[1] + "), (3" + values[2] +
              "), (4" + values[3] + ")) v(n, " + names + ") WHERE n <= $1 - 900 ORDER BY n $$;");
    struct Case
    {
        int32_t id;
        std::vector<std::set<int>> red;
    } cases[] = {{900, {}}, {901, {{}}}, {904, {{}, {10, 13, 65}, {}, {10}}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        cCliente c;
        c.Clear();
        c.ClienteID = k.id;
        ListOnly(c);
        dlgLogCliente dlg(&owner, 0);
        ASSERT_EQ(dlg.Grid()->GetNumberRows(), static_cast<int>(k.red.size()));
        EXPECT_EQ(RedCells(dlg), k.red);
        if (k.id == 900) {
            Csv(dlg);
            EXPECT_EQ(FileBytes("logexpediente.csv"), Golden("logexpediente-vacio.csv", "clients"));
        }
    }
}

// A row past the end of the list (the list changed since it was shown) shows an empty log: never the log of
// the client whose id equals the row number.
TEST_F(LogClienteTest, ARowPastTheEndShowsAnEmptyLog)
{
    cCliente c;
    FillPersona(c);
    c.Insert();
    ListOnly(c);
    for (int row : {2, 3, 5}) {
        SCOPED_TRACE(row);
        ASSERT_NE(AdminScalar("SELECT count(*) FROM logcliente WHERE clienteid = " + std::to_string(row)), "0");
        EchoCapture echo;
        dlgLogCliente dlg(&owner, row);
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ClienteID " + std::to_string(row), "Llena Grid"}));
        EXPECT_EQ(dlg.ClienteID(), 0);
        EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
        EXPECT_TRUE(dlg.Rows().empty());
    }
}

// A log that cannot be read says why; the window stays empty and its file holds the header alone.
TEST_F(LogClienteTest, AFailedReadShowsTheServersMessage)
{
    AdminExec("CREATE FUNCTION zt_stub.slogcliente(integer) RETURNS TABLE (c0 text) LANGUAGE plpgsql AS $$ "
              "BEGIN RAISE EXCEPTION 'bitacora no disponible'; END $$;");
    cCliente c;
    c.Clear();
    c.ClienteID = 5;
    ListOnly(c);
    std::unique_ptr<dlgLogCliente> dlg;
    wxTEST_DIALOG(dlg = std::make_unique<dlgLogCliente>(&owner, 0), ExpectMessage("Error", "bitacora no disponible"));
    EXPECT_EQ(dlg->Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(dlg->Rows().empty());
    Csv(*dlg);
    EXPECT_EQ(FileBytes("logexpediente.csv"), Golden("logexpediente-vacio.csv", "clients"));
}

// "logexpediente.csv": the 66 captions, '|', CR LF, UTF-8 without a byte-order mark, the cells as the server
// returns them (an accented name as two bytes; a '|' typed in a remark never reaches the file as one). The
// file is opened.
TEST_F(LogClienteTest, TheCsvFileIsByteExact)
{
    cCliente c;
    const std::string paterno = Latin1(u8"NÚÑEZ"), nombre = Latin1(u8"JOSÉ");
    FillPersona(c, paterno.c_str(), nombre.c_str());
    c.SetObservaciones("PAGA LOS LUNES | SIN AVAL");
    c.Insert();
    c.SetTelefonoCasa("2221234567");
    c.Update();
    // Fixed times and application number, so the file is the same on any day and beside any demo data.
    AdminExec("UPDATE logcliente SET datos = jsonb_set(datos, '{nosolicitud}', '901'), "
              "fechahora = timestamp '2026-12-14 10:15:00' + (logclienteid - (SELECT "
              "min(logclienteid) FROM logcliente WHERE clienteid = " + std::to_string(c.ClienteID) +
              ")) * interval '90 seconds' WHERE clienteid = " + std::to_string(c.ClienteID));
    ListOnly(c);
    dlgLogCliente dlg(&owner, 0);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 2);
    EchoCapture echo;
    Csv(dlg);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Generar Archivo CSV"}));
    const std::string bytes = FileBytes("logexpediente.csv");
    EXPECT_EQ(bytes, Golden("logexpediente.csv", "clients"));
    EXPECT_NE(bytes.find("N\xC3\x9A\xC3\x91" "EZ"), std::string::npos);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_TRUE(OpenedDocuments()[0].EndsWith("logexpediente.csv"));
}
