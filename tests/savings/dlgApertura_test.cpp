// The account opening window from the menu and the client accounts window from a row of the client list, on
// the demo data: the search with the client's notices, the contract list, the refusals of "Nuevo" and
// "Editar", a contract added through the editor, and the benchmark's list fill.
#include <gtest/gtest.h>
#include "clients/dlgClienteGrid.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "savings/ContratoTestSupport.h"
#include "savings/dlgApertura.h"
#include "savings/dlgCuentasContratos.h"
#include "shell/FrameFixture.h"
#include "support/DialogInput.h"
#include "support/GridCursor.h"

namespace {

const int kBuscar = 10005;
const int kNuevo = 10006;
const int kEditar = 10007;
const int kContrato = 10008;
const char* const kSinCliente = "Debe seleccionar primeramente al cliente !!!";
const char* const kSeleccione = "Seleccione el registro a Editar";

// The grid's rows as "Tipo|Contrato|Inicio|Vencimiento|Saldo|Estatus" (the hidden id left out).
std::vector<std::string> Rows(wxGrid* grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        std::string row;
        for (int c = 1; c < 7; ++c) row += (c > 1 ? "|" : "") + Utf8(grid->GetCellValue(r, c));
        rows.push_back(row);
    }
    return rows;
}

// The contract editor as the account windows show it: a new account of the ordinary savings product saved.
DriveDialog<dlgContrato> SaveNewAccount()
{
    return DriveDialog<dlgContrato>([](dlgContrato* d) {
        PickEntry(d->Producto(), EntryStartingWith(d->Producto(), "AA "));
        wxTEST_DIALOG(SendCommand(d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        return wxID_OK;
    });
}

} // namespace

class AperturaMenuTest : public FrameTest
{
};

// From the menu: "F4" before any client, then F3 on the member with two notices in force: both notices in
// order, then his two accounts with their status names and empty rows up to ten; "F5" on an empty row.
TEST_F(AperturaMenuTest, F3ShowsTheNoticesThenTheContractsInTenRows)
{
    Grant({204});
    MakeFrame();
    const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 12");
    const std::string aa = AdminScalar("SELECT nocontrato FROM contrato WHERE clienteid = 12 AND productopid = 'AA'");
    const std::string ps = AdminScalar("SELECT nocontrato FROM contrato WHERE clienteid = 12 AND productopid = 'PS'");
    // His savings hold the demo's deposits.
    const std::string saldo = AdminScalar("SELECT saldo FROM contrato WHERE clienteid = 12 AND productopid = 'AA'");
    wxTEST_DIALOG(Choose(14), ExpectDialogClass("dlgApertura", [&](wxDialog* opened) {
                      auto* d = static_cast<dlgApertura*>(opened);
                      EXPECT_EQ(Utf8(d->GetTitle()), "Apertura de contratos");
                      EXPECT_EQ(d->Clave()->GetValue(), gHomoclave);
                      EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
                      wxTEST_DIALOG(SendCommand(d, kNuevo), ExpectMessage("Error", kSinCliente));

                      d->Clave()->ChangeValue(wxString::FromUTF8(clave.c_str()));
                      EchoCapture echo;
                      wxTEST_DIALOG(SendCommand(d, kBuscar),
                                    ExpectMessage("AVISO", "PRESENTAR COMPROBANTE DE DOMICILIO ACTUALIZADO ANTES DE "
                                                           "SU SIGUIENTE RETIRO."),
                                    ExpectMessage("AVISO", "EL SOCIO SOLICITA QUE SE LE LLAME AL CELULAR Y NO AL "
                                                           "TELÉFONO DE CASA."));
                      EXPECT_EQ(d->ClienteId(), 12);
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()),
                                AdminScalar("SELECT nombre FROM fclientexclave('" + clave + "')"));
                      std::vector<std::string> expected = {"AA|" + aa + "|05/01/2026|05/01/2026|" + saldo + "|ACTIVO",
                                                           "PS|" + ps + "|05/01/2026|05/01/2026|0.00|ACTIVO"};
                      expected.resize(10, "|||||");
                      EXPECT_EQ(Rows(d->Grid()), expected);
                      const std::vector<std::string> lines = echo.Lines();
                      EXPECT_TRUE(Contains(lines, "Encontro cliente"));
                      EXPECT_TRUE(Contains(lines, "select texto from ftablon(12) where vigente='VIGENTE';"));
                      EXPECT_TRUE(Contains(lines, "SELECT * from scontratoxcliente(12);"));

                      // F5 before a row is picked, and on an empty row.
                      wxTEST_DIALOG(SendCommand(d, kEditar), ExpectMessage("Error", kSeleccione));
                      ClickCell(d->Grid(), 5);
                      EXPECT_EQ(d->Lista().PickedContrato(), 0);
                      wxTEST_DIALOG(ClickCell(d->Grid(), 5, wxEVT_GRID_CELL_LEFT_DCLICK),
                                    ExpectMessage("Error", kSeleccione));
                      ClickCell(d->Grid(), 1);
                      EXPECT_EQ(d->Lista().PickedRow(), 1);
                      EXPECT_EQ(std::to_string(d->Lista().PickedContrato()),
                                AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 12 AND productopid = 'PS'"));
                  }));
}

// A key of nobody clears the client and the list; the search closed without a choice keeps the client and
// puts the branch's prefix back; a new account through F4 shows in the list afterwards.
TEST_F(ContratoTest, TheKeyDecidesTheClientAndANewAccountJoinsTheList)
{
    gHomoclave = "MTZ";
    std::unique_ptr<dlgApertura, DestroyWindow> d(new dlgApertura(&owner));
    d->Clave()->ChangeValue(wxString::FromUTF8(Scalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 5").c_str()));
    SendCommand(d.get(), kBuscar); // a member without notices
    ASSERT_EQ(d->ClienteId(), 5);
    EXPECT_EQ(Rows(d->Grid()).size(), 10u);

    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), SaveNewAccount());
    EXPECT_EQ(d->ClienteId(), 5);
    const std::vector<std::string> rows = Rows(d->Grid());
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[2].substr(0, 3), "AA|") << "the new account, its number drawn at the save";
    EXPECT_EQ(rows[2].substr(rows[2].size() - 7), "|ACTIVO");
    EXPECT_EQ(rows[3], "|||||");

    d->Clave()->ChangeValue("");
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), SearchAndChoose(nullptr));
    EXPECT_EQ(d->Clave()->GetValue(), "MTZ");
    EXPECT_EQ(d->ClienteId(), 5) << "nothing chosen changes nothing";

    // A client chosen in the search: his key into the field, his name beside it.
    d->Clave()->ChangeValue("");
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), SearchAndChoose("torres"));
    EXPECT_EQ(d->ClienteId(), 7);
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), Scalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 7"));
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "TORRES VÁZQUEZ MIGUEL ÁNGEL");

    d->Clave()->ChangeValue("MTZ999999");
    SendCommand(d.get(), kBuscar);
    EXPECT_EQ(d->ClienteId(), 0);
    EXPECT_EQ(d->Nombre()->GetValue(), "");
    EXPECT_EQ(Rows(d->Grid()), std::vector<std::string>(10, "|||||")) << "the list showed the previous client";
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), ExpectMessage("Error", kSinCliente));
    wxTEST_DIALOG(SendCommand(d.get(), kContrato), ExpectMessage("Error", "Seleccione el registro"));
}

// A contract clicked, then the cursor moved to the next one by the arrow key: F5 opens the highlighted contract
// and F6 prints its form, never the clicked one's.
TEST_F(ContratoTest, F5AndF6ActOnTheContractTheKeyboardMovedToAfterAClick)
{
    gHomoclave = "MTZ";
    TestDirectory directory; // the print's files
    for (const int tool : {kEditar, kContrato}) {
        SCOPED_TRACE(tool == kEditar ? "F5" : "F6");
        std::unique_ptr<dlgApertura, DestroyWindow> d(new dlgApertura(&owner));
        const std::string clave = Scalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 5");
        d->Clave()->ChangeValue(wxString::FromUTF8(clave.c_str()));
        SendCommand(d.get(), kBuscar); // a member without notices
        ASSERT_EQ(d->ClienteId(), 5);
        wxGrid* grid = d->Grid();
        const std::string clicked = Utf8(grid->GetCellValue(0, 0)), highlighted = Utf8(grid->GetCellValue(1, 0));
        ASSERT_NE(highlighted, "");
        ClickThenArrowDown(grid, 0, 1);
        ASSERT_EQ(grid->GetGridCursorRow(), 1);

        if (tool == kEditar) {
            long opened = 0;
            wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgContrato>([&](dlgContrato* c) {
                              opened = c->Contrato().ContratoID;
                              return wxID_CANCEL;
                          }));
            EXPECT_EQ(std::to_string(opened), highlighted);
            continue;
        }
        EchoCapture echo;
        {
            BoxRecorder boxes; // the form of a savings account comes to whatever it comes to
            SetRunExternalProgramHook([](const std::vector<wxString>&) { return 0; });
            SendCommand(d.get(), kContrato);
            SetRunExternalProgramHook(nullptr);
        }
        const auto printed = [&](const std::string& id) {
            for (const std::string& line : echo.Lines())
                if (line.rfind("SELECT * FROM fcontratoinversion", 0) == 0 &&
                    line.find("(" + id + ");") != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(printed(highlighted)) << echo.Text();
        EXPECT_FALSE(printed(clicked)) << echo.Text();
    }
}

// The client accounts window at row 0 of the client list lists the contracts of the highest client id of the
// list; a row past the end has no client, an empty list, and "Nuevo" refuses.
TEST_F(ContratoTest, TheClientAccountsWindowTakesItsClientByTheListsRow)
{
    LoadCatalogClientes(2026, 11);
    const cCliente& highest = CatalogoClientes.rbegin()->second;
    const long id = highest.ClienteID;
    const int contratos = Number("SELECT count(*) FROM contrato WHERE clienteid = " + std::to_string(id));
    ASSERT_GT(contratos, 0);
    EchoCapture echo;
    std::unique_ptr<dlgCuentasContratos, DestroyWindow> d(new dlgCuentasContratos(&owner, 0));
    EXPECT_EQ(Utf8(d->GetTitle()), "Apertura de cuentas y contratos");
    EXPECT_EQ(d->ClienteId(), id);
    EXPECT_EQ(d->Grid()->GetNumberRows(), contratos) << "exactly one row per contract";
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ClienteID 0");
    EXPECT_EQ(lines[1], std::string("Cliente ") + highest.Nombre);
    EXPECT_EQ(lines[2], "SELECT * from scontratoxcliente(" + std::to_string(id) + ");");
    EXPECT_EQ(d->ToolBar()->GetToolsCount(), 5u);
    EXPECT_EQ(Utf8(d->ToolBar()->GetToolShortHelp(kContrato)), "Contrato");

    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), SaveNewAccount());
    EXPECT_EQ(d->Grid()->GetNumberRows(), contratos + 1);

    std::unique_ptr<dlgCuentasContratos, DestroyWindow> past(
        new dlgCuentasContratos(&owner, static_cast<int>(CatalogoClientes.size())));
    EXPECT_EQ(past->ClienteId(), 0);
    EXPECT_EQ(past->Grid()->GetNumberRows(), 0);
    wxTEST_DIALOG(SendCommand(past.get(), kNuevo), ExpectMessage("Error", kSinCliente));
    wxTEST_DIALOG(SendCommand(past.get(), kEditar), ExpectMessage("Error", kSeleccione));
    // "Contrato" with nothing picked prints contract 0: there is none, and the form says so without pdftk.
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    wxTEST_DIALOG(SendCommand(past.get(), kContrato), ExpectMessage("Error", "Error al generar formato, Verifique !!!"));
    SetRunExternalProgramHook(nullptr);
    EXPECT_EQ(runs, 0);
}

// The client list's "Cuentas" tool opens this window on the remembered row.
TEST_F(ContratoTest, TheClientListOpensTheAccountsOfItsRow)
{
    SetTestClock(2026, 11, 20);
    dlgClienteGrid list(&owner);
    list.Ejercicio()->ChangeValue("2026");
    list.Periodo()->ChangeValue("11");
    SendCommand(&list, 1);
    int row = -1;
    for (int r = 0; r < list.Grid()->GetNumberRows(); ++r)
        if (list.Grid()->GetCellValue(r, 0) == "8") row = r;
    ASSERT_GE(row, 0);
    ClickCell(list.Grid(), row, wxEVT_GRID_CELL_LEFT_CLICK, 1);
    wxTEST_DIALOG(SendCommand(&list, 5), ExpectDialogClass("dlgCuentasContratos", [](wxDialog* opened) {
                      auto* d = static_cast<dlgCuentasContratos*>(opened);
                      EXPECT_EQ(d->ClienteId(), 8);
                      EXPECT_EQ(d->Grid()->GetNumberRows(), 2);
                  }));
}
