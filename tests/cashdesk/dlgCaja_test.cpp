// The teller window under the virtual display, as the demo teller: how it opens, the client search with its
// monthly figures and notices, the chooser's keys, the enquiry rights, the photo of another client, and the
// list of pending items.
#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include "CajaTestSupport.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "cashdesk/dlgReimprimir.h"
#include "cashdesk/dlgRetiroi.h"
#include "common/cImporte.h"
#include "common/dlgBusqueda.h"
#include "reports/portfolio/dlgConsultaFoto.h"
#include "reports/portfolio/dlgConsultaH.h"
#include "reports/portfolio/dlgConsultaPR.h"
#include "savings/dlgInversion.h"
#include "servicing/dlgAbonoGrupal.h"
#include "servicing/dlgAbonoI.h"
#include "servicing/dlgAbonosAut.h"
#include "support/DemoLogin.h"
#include "support/DialogInput.h"

namespace {

// The tests pass these two texts to ExpectMessage as the full wording of a refusal: the first when
// no client is chosen, the second when the user lacks the module.
const char* const kSinCliente = "Debe seleccionar primeramente al cliente !!!";
const char* const kSinAcceso = "No tiene acceso a la opción !!!";

// Returns one grid row as UTF-8 strings, one for each column, so a single EXPECT_EQ compares the
// whole row. A column added to or removed from the grid also fails the comparison, because the
// lengths differ.
std::vector<std::string> Row(wxGrid* g, int r)
{
    std::vector<std::string> cells;
    for (int c = 0; c < g->GetNumberCols(); ++c) cells.push_back(Utf8(g->GetCellValue(r, c)));
    return cells;
}

} // namespace

// Adds nothing to CajaTest; it gives these tests a suite name of their own.
class CajaWindowTest : public CajaTest
{
};

TEST_F(CajaWindowTest, OpensEmptyForTheTeller)
{
    // Read before the window opens, so the expected number is one past the stored counter as it
    // stood before Open() ran.
    const std::string folio = Scalar("SELECT folio + 1 FROM usuario WHERE serie = 'CAJ'");
    dlgCaja& c = Open();
    EXPECT_EQ(Utf8(c.GetTitle()), "Registro de movimientos");
    // With no client, the key field holds just this prefix and the client id is 0; a cancelled
    // search returns to the same state.
    EXPECT_EQ(Utf8(c.Clave()->GetValue()), "MTZ");
    EXPECT_EQ(c.ClienteID(), 0);
    EXPECT_EQ(Utf8(c.Folio()->GetValue()), folio);
    EXPECT_FALSE(c.Fecha()->IsEnabled()); // the teller lacks the module that moves the date
    EXPECT_FALSE(c.Nombre()->IsEditable());
    EXPECT_EQ(c.Nombre()->GetBackgroundColour(), wxColour(237, 236, 235));
    EXPECT_EQ(c.CambioTotal()->GetForegroundColour(), wxColour(255, 255, 255));

    // Sixteen rows fit the two money grids exactly: cheque, transfer and fourteen denominations.
    // The movement grid starts at the same height but can grow.
    for (wxGrid* g : {c.Movimientos(), c.Recibido(), c.Cambio()}) {
        EXPECT_EQ(g->GetNumberRows(), 16);
        EXPECT_EQ(g->GetRowLabelSize(), 0);
    }
    EXPECT_EQ(Utf8(c.Movimientos()->GetColLabelValue(3)), "Deposito  ");
    EXPECT_EQ(c.Movimientos()->GetColSize(2), 200);
    // Cheque and transfer first, then the denominations from the coins up; the hidden column holds the id.
    for (wxGrid* g : {c.Recibido(), c.Cambio()}) {
        EXPECT_EQ(g->GetColSize(dlgCaja::ColInstrumento), 0);
        // In the rows checked here the hidden id is 16 minus the row index: row 0 has 16, row 2
        // has 14 and row 15 has 1.
        EXPECT_EQ(Row(g, 0), (std::vector<std::string>{"1", "CHEQUE", "", "16"}));
        EXPECT_EQ(Row(g, 1), (std::vector<std::string>{"1", "TRANSF.", "", "15"}));
        EXPECT_EQ(Row(g, 2), (std::vector<std::string>{"", "0.10", "", "14"}));
        EXPECT_EQ(Row(g, 15), (std::vector<std::string>{"", "1,000.00", "", "1"}));
        // What can be edited depends on the kind of row. A cheque row takes an amount directly,
        // while a denomination row takes a number of pieces and its amount cell stays locked.
        EXPECT_TRUE(g->IsReadOnly(0, dlgCaja::ColValor));
        EXPECT_FALSE(g->IsReadOnly(0, dlgCaja::ColCantidad));
        EXPECT_FALSE(g->IsReadOnly(2, dlgCaja::ColPiezas));
        EXPECT_TRUE(g->IsReadOnly(2, dlgCaja::ColCantidad));
        EXPECT_EQ(g->GetCellBackgroundColour(2, dlgCaja::ColPiezas), wxColour(255, 255, 200));
    }
    // The cash box, then the bank accounts; nothing chosen.
    ASSERT_GE(c.Cuenta()->GetCount(), 1u);
    EXPECT_EQ(Utf8(c.Cuenta()->GetString(0)), "<CAJA>");
    EXPECT_EQ(c.Cuenta()->GetCount(), CatalogoChequeras.size() + 1);
    EXPECT_EQ(c.Cuenta()->GetValue(), "");
    // The ASSERT guards the next line, which dereferences the tool it finds.
    ASSERT_NE(c.ToolBar()->FindById(dlgCaja::kDeposito), nullptr);
    EXPECT_EQ(Utf8(c.ToolBar()->FindById(dlgCaja::kDeposito)->GetLabel()), "F4-Depósito");
}

TEST_F(CajaWindowTest, ALowerCaseKeyFindsTheClientWithMonthlyCashAndNotices)
{
    // The monthly figure is read before and after the two postings, so the test does not depend on
    // what the client had already deposited. The difference must be 1500 + 250.75 = 1750.75; the
    // sum is rounded because it is added in floating point.
    const std::string before = Scalar("SELECT depositos FROM fdepositomensualefectivo(12)");
    PostDeposit(12, 1500);
    PostDeposit(12, 250.75);
    const std::string after = Scalar("SELECT depositos FROM fdepositomensualefectivo(12)");
    const std::string ide = Scalar("SELECT ide FROM fdepositomensualefectivo(12)");
    EXPECT_EQ(ParseAmount(after.c_str()).Valor, RoundAmount(ParseAmount(before.c_str()).Valor + 1750.75).Valor);

    dlgCaja& c = Open();
    const std::string key = Key(12);
    wxString lower = wxString::FromUTF8(key.c_str()).Lower();
    const std::vector<std::string> notices = NoticesOf(12);
    // Must be exactly two: the dialog expectations below index notices[0] and notices[1], and the
    // echo count relies on it too.
    ASSERT_EQ(notices.size(), 2u);
    EchoCapture echo;
    // ChangeValue sets the text without sending a text event, so the search starts from the
    // command alone.
    c.Clave()->ChangeValue(lower);
    // wxTEST_DIALOG takes its expectations in order and fails if a dialog is missing or an extra
    // one appears, so this also checks the sequence of the notices.
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kBuscar), ExpectMessage("AVISO", notices[0].c_str()),
                  ExpectMessage("AVISO", notices[1].c_str()));
    const std::vector<std::string> lines = echo.Lines();
    // The query must carry the key as stored although lower case was typed, which shows that the
    // window converts it before looking it up.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SELECT * from fclientexclave('" + key + "');"), lines.end())
        << echo.Text();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Encontro aviso Mostrarlo"), 2);
    EXPECT_EQ(c.ClienteID(), 12);
    EXPECT_EQ(Utf8(c.ClaveCliente()), key);
    EXPECT_EQ(Utf8(c.Nombre()->GetValue()), "SALGADO ORTIZ ERNESTO");
    EXPECT_EQ(Utf8(c.Segundo()->GetValue()), Scalar("SELECT btrim(rfc) FROM cliente WHERE clienteid = 12"));
    EXPECT_EQ(c.DepositosMes()->GetValue(), AmountToText(ParseAmount(after.c_str())));
    EXPECT_EQ(c.Ide()->GetValue(), AmountToText(ParseAmount(ide.c_str())));
}

TEST_F(CajaWindowTest, AnUnknownKeyOpensTheSearchAndACancelLeavesNoClient)
{
    dlgCaja& c = Open();
    // A client is loaded first so that the failed search has something to clear; on a fresh window
    // the checks below would pass without any clearing.
    Search(c, wxString::FromUTF8(Key(12).c_str()), 12);
    ASSERT_EQ(c.ClienteID(), 12);
    // Default-constructed items are enough here, since only the emptiness of the two containers is
    // checked afterwards.
    cDeposito pendiente;
    PendingDeposits[1] = pendiente;
    PendingWithdrawals[1] = cRetiro();
    c.Clave()->ChangeValue("MTZ-999999");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kBuscar),
                  DriveDialog<dlgBusqueda>([](dlgBusqueda*) { return wxID_CANCEL; }));
    EXPECT_NE(echo.Text().find("Presentar dialogo y seleccionar "), std::string::npos);
    EXPECT_EQ(c.ClienteID(), 0);
    // The unknown key is not left in the field; it goes back to the bare prefix.
    EXPECT_EQ(Utf8(c.Clave()->GetValue()), "MTZ");
    EXPECT_EQ(c.Nombre()->GetValue(), "");
    EXPECT_EQ(c.Segundo()->GetValue(), "");
    EXPECT_EQ(c.DepositosMes()->GetValue(), "0.00");
    EXPECT_EQ(c.Ide()->GetValue(), "0.00");
    // The search discarded the earlier client's pending items even though it found nobody.
    EXPECT_TRUE(PendingDeposits.empty());
    EXPECT_TRUE(PendingWithdrawals.empty());
    // With no client the deposit and withdrawal windows do not open; the (empty) list is refreshed.
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kDeposito), ExpectMessage("Error", kSinCliente));
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRetiro), ExpectMessage("Error", kSinCliente));
    EXPECT_EQ(c.Depositos()->GetValue(), "0.00");
    EXPECT_EQ(c.Total()->GetValue(), "0.00");
}

TEST_F(CajaWindowTest, APickInTheSearchBecomesTheClient)
{
    dlgCaja& c = Open();
    const std::string key = Key(2);
    // An empty key leads to the search dialog just as an unknown one does.
    c.Clave()->ChangeValue("");
    const std::vector<std::string> notices = NoticesOf(2);
    // The branches below cover none, one or two notices; with more, the last branch would leave
    // dialogs without an expectation.
    ASSERT_LE(notices.size(), 2u);
    // Stands in for the user's choice: the picked key travels back through the global
    // gClaveCliente, and the return value 1 tells the window that a client was chosen.
    auto pick = [&key](dlgBusqueda*) {
        gClaveCliente = wxString::FromUTF8(key.c_str());
        return 1;
    };
    // The expectations are a fixed argument list of the macro, so each number of notices needs its
    // own call. The search dialog comes first and the notices of the picked client follow.
    if (notices.empty()) {
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kBuscar), DriveDialog<dlgBusqueda>(pick));
    } else if (notices.size() == 1) {
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kBuscar), DriveDialog<dlgBusqueda>(pick),
                      ExpectMessage("AVISO", notices[0].c_str()));
    } else {
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kBuscar), DriveDialog<dlgBusqueda>(pick),
                      ExpectMessage("AVISO", notices[0].c_str()), ExpectMessage("AVISO", notices[1].c_str()));
    }
    EXPECT_EQ(c.ClienteID(), 2);
    EXPECT_EQ(Utf8(c.Clave()->GetValue()), key);
    EXPECT_FALSE(c.Nombre()->GetValue().empty());
}

TEST_F(CajaWindowTest, EnquiriesAndCancellationNeedTheirModules)
{
    // The rights are removed before the window opens, so the refusals hold whether they are read
    // on opening or at each command.
    AdminExec("DELETE FROM permisomodulo WHERE serie = 'CAJ' AND moduloid IN (309, 310, 311)");
    dlgCaja& c = Open();
    // With a client chosen, a refusal can come only from the missing rights and not from the check
    // for a client.
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    ASSERT_EQ(c.ClienteID(), 2);
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kCancelar), ExpectMessage("Error", kSinAcceso));
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kVerPrestamos), ExpectMessage("Error", kSinAcceso));
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kVerHaberes), ExpectMessage("Error", kSinAcceso));
    // The reprint needs no module.
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kReimprimir),
                  DriveDialog<dlgReimprimir>([](dlgReimprimir*) { return wxID_OK; }));
}

TEST_F(CajaWindowTest, WithTheModulesTheEnquiriesOpenForTheClient)
{
    dlgCaja& c = Open();
    // Without a client the enquiries ask for one.
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kVerPrestamos), ExpectMessage("Error", kSinCliente));
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kVerHaberes), ExpectMessage("Error", kSinCliente));
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kVerPrestamos),
                  DriveDialog<dlgConsultaPR>([](dlgConsultaPR*) { return wxID_OK; }));
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kVerHaberes),
                  DriveDialog<dlgConsultaH>([](dlgConsultaH*) { return wxID_OK; }));
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRetiro), DriveDialog<dlgRetiroi>([](dlgRetiroi*) { return wxID_OK; }));
}

// With module 311 catalogued, the administrator (every module) reaches the cancellation.
TEST_F(CajaWindowTest, TheAdministratorReachesTheCancellation)
{
    // Checks the premise in the data first, so that a missing right shows up here and not as a
    // dialog that fails to open.
    EXPECT_EQ(Scalar("SELECT count(*) FROM permisomodulo WHERE serie = 'ADM' AND moduloid = 311 AND permiso = 1"), "1");
    // A fatal failure inside a helper ends only the helper; the wrapper stops the test as well,
    // before a window is opened on the wrong session.
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(DemoLogin("LOGIN_USER")));
    // Set before Open(), so the window is built for the same user as the new session.
    gSerie = "ADM";
    dlgCaja& c = Open();
    EXPECT_TRUE(c.Fecha()->IsEnabled());
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kCancelar),
                  DriveDialog<dlgCancelarFolio>([](dlgCancelarFolio*) { return wxID_OK; }));
}

TEST_F(CajaWindowTest, ThePhotoOfAnotherKeyLeavesTheWindowsClient)
{
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(12).c_str()), 12);
    ASSERT_EQ(c.ClienteID(), 12);
    const wxString nombre = c.Nombre()->GetValue(), segundo = c.Segundo()->GetValue();
    // This pending deposit is the witness: a client search empties the pending items, so its
    // survival shows that the photo does not go through that path.
    cDeposito pendiente;
    CopyBounded(pendiente.Clave, Key(12));
    PendingDeposits[1] = pendiente;

    // The field now names client 2 while the window still works for client 12, and the photo must
    // follow the field.
    c.Clave()->ChangeValue(wxString::FromUTF8(Key(2).c_str()).Lower());
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kFoto),
                  DriveDialog<dlgConsultaFoto>([](dlgConsultaFoto*) { return wxID_OK; }));
    // Proves that client 2 was looked up; without it the test would also pass if the photo were
    // that of client 12.
    EXPECT_NE(echo.Text().find("SELECT * from fclientexclave('" + Key(2) + "');"), std::string::npos);
    EXPECT_EQ(c.ClienteID(), 12);
    EXPECT_EQ(Utf8(c.ClaveCliente()), Key(12));
    EXPECT_EQ(c.Nombre()->GetValue(), nombre);
    EXPECT_EQ(c.Segundo()->GetValue(), segundo);
    // The size is checked before the element is read, because operator[] would insert an empty
    // deposit under a missing key.
    ASSERT_EQ(PendingDeposits.size(), 1u);
    EXPECT_EQ(std::string(PendingDeposits[1].Clave), Key(12));

    // A key of nobody, or none, opens nothing.
    c.Clave()->ChangeValue("MTZ-999999");
    SendCommand(&c, dlgCaja::kFoto);
    c.Clave()->ChangeValue("");
    SendCommand(&c, dlgCaja::kFoto);
    EXPECT_EQ(c.ClienteID(), 12);
}

TEST_F(CajaWindowTest, AResetAfterMidnightDatesTheTransactionToday)
{
    // The clock is set before the window opens, since the first operation date is taken from it.
    SetTestClock(2026, 12, 14, 23, 59);
    dlgCaja& c = Open();
    EXPECT_EQ(c.FechaOperacion().TextoSQL, std::string("2026-12-14"));
    SetTestClock(2026, 12, 15, 0, 1);
    // The window stays open across midnight, two minutes on the test clock. The reset has to read
    // the clock again, or the next transaction would keep the previous day's date.
    c.ResetTransaction();
    EXPECT_EQ(c.FechaOperacion().TextoSQL, std::string("2026-12-15"));
}

TEST_F(CajaWindowTest, TheMovementGridFollowsThePendingItems)
{
    dlgCaja& c = Open();
    cDeposito d;
    CopyBounded(d.Clave, "MTZ-000002");
    CopyBounded(d.Producto, "AA");
    d.Importe = 1250.5;
    PendingDeposits[1] = d;
    CopyBounded(d.Producto, "ZZ"); // not catalogued: its description cell is left as it was
    d.Importe = 100;
    PendingDeposits[2] = d;
    cRetiro r;
    CopyBounded(r.Clave, "MTZ-000002");
    CopyBounded(r.Producto, "AA");
    r.Importe = 20.25;
    PendingWithdrawals[1] = r;
    // Text planted in the row that the uncatalogued product will take, to show that the refresh
    // does not touch that cell.
    c.Movimientos()->SetCellValue(1, 2, "ANTES");
    // Seventeen loan payments, with two deposits and one withdrawal, make 20 rows, four more than
    // the grid starts with.
    for (int i = 1; i <= 17; ++i) {
        cAbonoPrestamo a;
        CopyBounded(a.Clave, "PI-000001");
        a.SubTotal = 10;
        PendingLoanPayments[i] = a;
    }
    c.RefreshMovements();
    wxGrid* g = c.Movimientos();
    EXPECT_EQ(g->GetNumberRows(), 20); // grown one row at a time past the 16
    const std::string ahorro = Utf8(FromLatin1(Scalar("SELECT descripcion FROM productop WHERE productopid = 'AA'")));
    // Rows come in the order deposits, withdrawals, loan payments. Deposits fill the fourth column
    // and withdrawals the fifth, with the other left empty.
    EXPECT_EQ(Row(g, 0), (std::vector<std::string>{"MTZ-000002", "AA", ahorro, "1,250.50", ""}));
    EXPECT_EQ(Row(g, 1), (std::vector<std::string>{"MTZ-000002", "ZZ", "ANTES", "100.00", ""}));
    EXPECT_EQ(Row(g, 2), (std::vector<std::string>{"MTZ-000002", "AA", ahorro, "", "20.25"}));
    // A loan payment has a fixed product code and description, and its SubTotal counts as money
    // coming in.
    EXPECT_EQ(Row(g, 19), (std::vector<std::string>{"PI-000001", "00", "Abono a Prestamo", "10.00", ""}));
    EXPECT_TRUE(g->IsReadOnly(0, 3));
    int h = 0, v = 0;
    g->GetCellAlignment(0, 3, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    // Deposits are 1,250.50 + 100.00 + 17 x 10.00 = 1,520.50, loan payments included; less the
    // 20.25 withdrawn, the total is 1,500.25.
    EXPECT_EQ(Utf8(c.Depositos()->GetValue()), "1,520.50");
    EXPECT_EQ(Utf8(c.Retiros()->GetValue()), "20.25");
    EXPECT_EQ(Utf8(c.Total()->GetValue()), "1,500.25");
    // A reset empties the grid back to 16 rows.
    c.ResetTransaction();
    EXPECT_EQ(g->GetNumberRows(), 16);
    EXPECT_EQ(g->GetCellValue(0, 0), "");
}

// Each key of the chooser reaches its window; the chooser closes after it.
TEST_F(CajaWindowTest, EachChooserKeyReachesItsWindow)
{
    const std::string key = Key(2);
    // Declared before the chooser, which is given its address, so that it is destroyed after it.
    cTransaccion t;
    dlgDepositoi chooser(&owner, 2, &t, wxString::FromUTF8(key.c_str()), 2026, 12, 14);
    EXPECT_EQ(Utf8(chooser.GetTitle()), "Deposito");
    // The month passed to the constructor counts from 1: 12 gives December.
    EXPECT_EQ(chooser.Fecha().TextoSQL, std::string("2026-12-14"));
    ASSERT_NE(chooser.ToolBarOf(0)->FindById(dlgDepositoi::kNormal), nullptr);
    EXPECT_EQ(Utf8(chooser.ToolBarOf(0)->FindById(dlgDepositoi::kNormal)->GetLabel()),
              " F2-Normal" + std::string(22, ' '));
    EXPECT_EQ(chooser.ToolBarOf(1)->FindById(dlgDepositoi::kInversion)->GetLabel().length(), 27u);
    EXPECT_EQ(chooser.ToolBarOf(6)->FindById(dlgDepositoi::kCargaDepositos)->GetLabel().length(), 23u);
    EXPECT_EQ(chooser.ToolBarOf(7)->FindById(dlgDepositoi::kAbonosAutomaticos)->GetLabel().length(), 29u);

    // Translates a key into the command it triggers. The mapping is checked on its own first, then
    // the same translation drives the windows below.
    auto command = [&](int code) { return KeyCommand(&chooser, code); };
    EXPECT_EQ(command(WXK_F2), dlgDepositoi::kNormal);
    EXPECT_EQ(command(WXK_F3), dlgDepositoi::kInversion);
    EXPECT_EQ(command(WXK_F6), dlgDepositoi::kDispersionIndividual);
    EXPECT_EQ(command(WXK_F7), dlgDepositoi::kDispersionGrupal);
    EXPECT_EQ(command(WXK_F11), dlgDepositoi::kAbonoIndividual);
    EXPECT_EQ(command(WXK_F12), dlgDepositoi::kAbonoGrupal);

    // The generic parameter lets one answer serve all eight dialog types.
    auto answer = [](auto*) { return wxID_CANCEL; };
    EchoCapture echo;
    // Shown explicitly so that the check after the command means something; a chooser never shown
    // would also report that it is hidden.
    chooser.Show();
    wxTEST_DIALOG(SendCommand(&chooser, command(WXK_F2)), DriveDialog<dlgDepositoNormal>(answer));
    EXPECT_FALSE(chooser.IsShown());
    chooser.Show();
    wxTEST_DIALOG(SendCommand(&chooser, command(WXK_F3)), DriveDialog<dlgInversion>(answer));
    EXPECT_FALSE(chooser.IsShown());
    wxTEST_DIALOG(SendCommand(&chooser, command(WXK_F6)), DriveDialog<dlgDispercionIndividual>(answer));
    wxTEST_DIALOG(SendCommand(&chooser, command(WXK_F7)), DriveDialog<dlgDispercionGrupal>(answer));
    wxTEST_DIALOG(SendCommand(&chooser, command(WXK_F11)), DriveDialog<dlgAbonoI>(answer));
    wxTEST_DIALOG(SendCommand(&chooser, command(WXK_F12)), DriveDialog<dlgAbonoGrupal>(answer));
    // This window and the next are reached by command id, not through a key.
    wxTEST_DIALOG(SendCommand(&chooser, dlgDepositoi::kCargaDepositos), DriveDialog<dlgCargaDepositos>(answer));
    wxTEST_DIALOG(SendCommand(&chooser, dlgDepositoi::kAbonosAutomaticos), DriveDialog<dlgAbonosAut>(answer));
    const std::vector<std::string> lines = echo.Lines();
    // Each choice writes its own line to the output, so the eight texts confirm which branch ran
    // as well as which dialog opened.
    for (const char* text : {"Dep. Normal", "Dep. Inversion", "Dispercion individual", "Dispercion Grupal",
                             "Abono Individual", "Abono Grupal", "Carga de depositos masivos", "Abonos Automaticos"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << text;
    auto abono = std::find(lines.begin(), lines.end(), "Abono Individual");
    ASSERT_NE(abono, lines.end());
    // The line after the name is the client's key, which shows that the chooser passes on the
    // client it was built with.
    EXPECT_EQ(*(abono + 1), key);
    // Every window was cancelled, so none may leave a pending deposit behind.
    EXPECT_TRUE(PendingDeposits.empty());
}
