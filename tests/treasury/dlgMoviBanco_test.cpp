// Bank deposits against the database: a plain deposit by instrument with its entry, the movement and the
// checkbook's balance; the refusals before the question; an unbalanced entry refused and saved once
// corrected; a stored deposit reopened and saved unchanged; deposits that cannot be opened; the lines area
// with its bank line; and a deposit to a contract that funds the investment waiting for it, cancelled only
// while the investment runs and no loan still owed holds it as a pledge.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <thread>
#include <wx/testing.h>
#include "accounting/PolizaTestSupport.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "model/cChequera.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/GridCursor.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgMoviBanco.h"

namespace {

const int kGuardar = 10005, kBuscar = 10012, kInsertar = 10011, kEditar = 10006, kEliminar = 10008;
const int kDeposito = 0, kDepositoContrato = 1;               // entries of "Mov:"
const int kEfectivo = 0, kTransferencia = 1, kCheque = 2;      // entries of "Instrumento:"
const char* const kBanorte = "0123456789";                     // the demo checkbook, ledger account 110201
const char* const kAviso =
    "EL SOCIO DEPOSITARÁ SU INVERSIÓN EN EL BANCO; PEDIRLE LA FICHA DE DEPÓSITO ANTES DE REGISTRARLA.";
const char* const kVencido = "AVISO VENCIDO QUE YA NO SE MUESTRA.";

using Window = WindowPtr<dlgMoviBanco>;

class DepositoTest : public TesoreriaTest
{
protected:
    void SetUp() override
    {
        TesoreriaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The investor whose investment waits for its funding: a notice in force until next month, one
        // expired, and one in force without a validity date (not shown by these windows).
        // The connection speaks Latin-1.
        AdminExec(std::string("INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia) "
                              "VALUES (1, 'ADM', 3, current_date - 10, '") + kVencido + "', 1, current_date - 1), "
                  "(1, 'ADM', 3, current_date - 5, 'SIN FECHA DE VIGENCIA', 1, NULL), "
                  "(1, 'ADM', 3, current_date - 2, '" + ToLatin1CString(wxString::FromUTF8(kAviso)) +
                  "', 1, current_date + 30)");
    }
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectContractBalancesConsistent(m_dbName);
            ExpectInvestmentsConsistent(m_dbName);
        }
        TesoreriaTest::TearDown();
    }

    std::string Saldo() const { return Q("SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'"); }
    // The ledger balance of the checkbook's account: its lines, debit-positive.
    std::string Contable() const
    {
        return Q("SELECT coalesce(sum(cargo - abono), 0) FROM movipoliza WHERE cuenta = '110201'");
    }

    // A new deposit on the demo checkbook, dated in November 2026: type, instrument and amount chosen, the
    // concept typed.
    static Window Nuevo(int mov, int instrumento, const char* cantidad, const char* concepto = "deposito de prueba")
    {
        Window d(new dlgMoviBanco(nullptr, kBanorte, 0));
        EXPECT_TRUE(d->Refusal().empty());
        ChooseDate(d->Fecha(), 2026, 11, 16);
        d->Concepto()->SetValue(concepto);
        PickEntry(d->Mov(), mov);
        if (instrumento >= 0) PickEntry(d->Instrumento(), instrumento);
        if (cantidad) d->Cantidad()->SetValue(cantidad);
        return d;
    }
    // A line added through the Insert command and saved in the line editor.
    static void AddLine(dlgMoviBanco* d, const LineInput& in)
    {
        wxTEST_DIALOG(SendCommand(d, kInsertar), DriveDialog<dlgMoviPoliza>([in](dlgMoviPoliza* m) {
                          TypeLine(m, in);
                          SendCommand(m, 10006);
                          return m->GetReturnCode();
                      }),
                      ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    }
    static void Save(dlgMoviBanco* d)
    {
        wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
    }
    static void Click(dlgMoviBanco* d, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        ClickCell(d->Lines().Grid(), row, type, 1);
    }
    // A key pressed in the lines' grid, and one the dialog sees first (Insert, Delete).
    static void PressInGrid(dlgMoviBanco* d, int keyCode) { PressKeyInGrid(d->Lines().Grid(), keyCode); }
    static void PressKey(dlgMoviBanco* d, int keyCode)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.SetEventObject(d);
        d->ProcessWindowEvent(key);
    }
    // "cuenta:debe:haber:referencia" of each line shown.
    static std::string Shown(dlgMoviBanco* d)
    {
        wxGrid* grid = d->Lines().Grid();
        std::string out;
        for (int r = 0; r < grid->GetNumberRows() && !grid->GetCellValue(r, 0).empty(); ++r)
            out += (out.empty() ? "" : ",") + Utf8(grid->GetCellValue(r, 1)) + ":" + Utf8(grid->GetCellValue(r, 3)) +
                   ":" + Utf8(grid->GetCellValue(r, 4)) + ":" + Utf8(grid->GetCellValue(r, 5));
        return out;
    }
    // The lines shown on the account.
    static int LinesOn(dlgMoviBanco* d, const std::string& cuenta)
    {
        wxGrid* grid = d->Lines().Grid();
        int n = 0;
        for (int r = 0; r < grid->GetNumberRows() && !grid->GetCellValue(r, 0).empty(); ++r)
            if (Utf8(grid->GetCellValue(r, 1)) == cuenta) ++n;
        return n;
    }
    // A stored deposit of 2,000.00 by the given instrument; returns its id.
    long Stored(int instrumento)
    {
        Window d = Nuevo(kDeposito, instrumento, "2,000.00");
        AddLine(d.get(), {"210101", nullptr, "2000"});
        Save(d.get());
        return d->Movement().MoviBancoID;
    }

    struct Fondeo
    {
        std::string contrato; // the investment's id
        long movimiento;      // the bank deposit that funded it
    };
    // An investment of client 3 of 10,000.00 opened 30 days ago for plazo days and funded that day by a transfer
    // deposited to it on the demo checkbook, as the deposit window writes one.
    Fondeo FondeadaPorBanco(int plazo)
    {
        const std::string dia = Q("SELECT to_char(current_date - 30, 'YYYY-MM-DD')");
        const int y = std::stoi(dia.substr(0, 4)), m = std::stoi(dia.substr(5, 2)), dd = std::stoi(dia.substr(8, 2));
        const std::string cuenta = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
        const cChequera& banorte = ChequeraOf(kBanorte);
        const std::string contrato =
            Q("SELECT icontrato(1, 'ADM', 'PF', 0, 3, 'ADM', 0, 0, '" + dia + "', to_char(date '" + dia + "' + " +
              std::to_string(plazo) + ", 'YYYY-MM-DD'), 10000, 6.50, 1, '', 0, 0, 0, 4)");
        const cMoviBanco b = ContractDeposit(banorte, y, m, dd, 10000, cuenta.c_str(), 3, std::stoi(contrato));
        return {contrato, b.MoviBancoID};
    }
    // The investment pledged, for 4,000.00, to a loan of its client.
    std::string Pignora(const std::string& prestamo, const std::string& contrato) const
    {
        return "SELECT igarantia(" + prestamo + ", 5, " + contrato +
               ", 0, '', '', '', '', 4000, 0, '', 0, 0, 0, '', '', '', '', '')";
    }
    // Why the deposit's cancellation is refused while that pledge holds the investment.
    std::string Comprometida(const Fondeo& f) const
    {
        return "El movimiento " + std::to_string(f.movimiento) + " no puede cancelarse: el contrato PF " +
               Q("SELECT nocontrato FROM contrato WHERE contratoid = " + f.contrato) +
               " quedaría con 0.00, menos de los 4000.00 comprometidos en garantías de préstamos sin liquidar";
    }
};

} // namespace

TEST_F(DepositoTest, PlainDepositBooksItsEntryAndRaisesTheCheckbookByInstrument)
{
    struct Case
    {
        int instrumento;
        const char* importe;
        const char* referencia;
    } cases[] = {{kEfectivo, "2000.00", "EFECTIVO"},
                 {kTransferencia, "-1.00", "TRANSFERENCIA"},
                 {kCheque, "-2.00", "CHEQUE O DOCUMENTOS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.referencia);
        const double saldo = std::stod(Saldo()), contable = std::stod(Contable());
        const std::string numero = Q("SELECT fnopolizasiguiente(1, 'I', 2026, 11)");
        Window d = Nuevo(kDeposito, c.instrumento, "2,000.00");
        EXPECT_EQ(Shown(d.get()), std::string("110201:2,000.00:0.00:") + c.referencia);
        AddLine(d.get(), {"210101", nullptr, "2000"});
        Save(d.get());
        const long id = d->Movement().MoviBancoID;
        ASSERT_GT(id, 0);
        const std::string poliza = Q("SELECT polizaid FROM movibanco WHERE movibancoid = " + std::to_string(id));
        EXPECT_EQ(Q("SELECT tipo || ' ' || tipointerno || ' ' || numero || ' ' || numerointerno || ' ' || concepto "
                    "FROM poliza WHERE polizaid = " + poliza),
                  "I P " + numero + " " + numero + " DEPOSITO DE PRUEBA");
        EXPECT_EQ(Q("SELECT tipomovimiento || ' ' || importe || ' ' || fecha FROM movibanco WHERE movibancoid = " +
                    std::to_string(id)),
                  std::string("DE ") + c.importe + " 2026-11-16");
        EXPECT_EQ(Q("SELECT b.movipolizacargoid = m.movipolizaid AND b.movipolizaabonoid = 0 AND m.referencia = '" +
                    std::string(c.referencia) + "' FROM movibanco b JOIN movipoliza m ON m.polizaid = b.polizaid "
                    "AND m.cuenta = '110201' WHERE b.movibancoid = " + std::to_string(id)),
                  "t");
        EXPECT_DOUBLE_EQ(std::stod(Saldo()), saldo + 2000);
        EXPECT_DOUBLE_EQ(std::stod(Contable()), contable + 2000);
        EXPECT_DOUBLE_EQ(CatalogoChequeras.begin()->second.SaldoActual, saldo + 2000)
            << "the catalogue follows the database";
        EXPECT_EQ(TransactionDepth, 0);
    }
}

TEST_F(DepositoTest, TypeAndInstrumentAreRequiredBeforeTheQuestion)
{
    struct Case
    {
        int mov, instrumento;
        const char* message;
    } cases[] = {{-1, kEfectivo, "No ha especificado el tipo de movimiento"},
                 {kDeposito, -1, "No ha especificado el instrumento"}};
    const std::string movimientos = Q("SELECT count(*) FROM movibanco");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Window d(new dlgMoviBanco(nullptr, kBanorte, 0));
        if (c.mov >= 0) PickEntry(d->Mov(), c.mov);
        if (c.instrumento >= 0) PickEntry(d->Instrumento(), c.instrumento);
        d->Cantidad()->SetValue("100");
        AddLine(d.get(), {"210101", nullptr, "100"});
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", c.message));
    }
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
}

TEST_F(DepositoTest, UnbalancedDepositIsRefusedWholeAndStoredOnceWhenCorrected)
{
    const std::string movimientos = Q("SELECT count(*) FROM movibanco"), polizas = Q("SELECT count(*) FROM poliza"),
                      lineas = Q("SELECT count(*) FROM movipoliza"), saldo = Saldo();
    Window d = Nuevo(kDeposito, kEfectivo, "2,000.00");
    AddLine(d.get(), {"210101", nullptr, "1500"});
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No puede registrarse una poliza descuadrada, Verifique !!!"));
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
    EXPECT_EQ(Q("SELECT count(*) FROM poliza"), polizas);
    EXPECT_EQ(Q("SELECT count(*) FROM movipoliza"), lineas);
    EXPECT_EQ(Saldo(), saldo);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(d->Movement().MoviBancoID, 0);
    EXPECT_TRUE(d->Entry().NotFound) << "the retry takes the new-entry path";
    EXPECT_EQ(Shown(d.get()), "110201:2,000.00:0.00:EFECTIVO,210101:0.00:1,500.00:");

    // Corrected in the same window.
    Click(d.get(), 1);
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza* m) {
                      TypeLine(m, {nullptr, nullptr, "2000"});
                      SendCommand(m, 10006);
                      return m->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    Save(d.get());
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), std::to_string(std::stoi(movimientos) + 1));
    EXPECT_EQ(Q("SELECT count(*) FROM poliza"), std::to_string(std::stoi(polizas) + 1));
    EXPECT_EQ(Q("SELECT count(*) FROM movipoliza"), std::to_string(std::stoi(lineas) + 2));
    EXPECT_DOUBLE_EQ(std::stod(Saldo()), std::stod(saldo) + 2000);
}

TEST_F(DepositoTest, StoredDepositReopensAsStoredAndKeepsCostAndReference)
{
    const long id = Stored(kTransferencia);
    AdminExec("UPDATE movibanco SET costo = 15.50 WHERE movibancoid = " + std::to_string(id));
    const std::string before =
        Q("SELECT b.costo || ' ' || b.importe || ' ' || m.referencia || ' ' || m.cargo FROM movibanco b JOIN movipoliza m "
          "ON m.movipolizaid = b.movipolizacargoid WHERE b.movibancoid = " + std::to_string(id));
    EXPECT_EQ(before, "15.50 -1.00 TRANSFERENCIA 2000.00");

    // Opened from the list of another checkbook: it still shows its own.
    Window d(new dlgMoviBanco(nullptr, "0198765432", id));
    ASSERT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
    EXPECT_EQ(Utf8(d->Cuenta()->GetValue()), kBanorte);
    EXPECT_EQ(Utf8(d->Mov()->GetValue()), "DE Deposito");
    EXPECT_EQ(Utf8(d->Instrumento()->GetValue()), "TRANSFERENCIA");
    EXPECT_EQ(Utf8(d->Cantidad()->GetValue()), "2,000.00");
    EXPECT_EQ(Utf8(d->Costo()->GetValue()), "15.50");
    EXPECT_EQ(Shown(d.get()), "110201:2,000.00:0.00:TRANSFERENCIA,210101:0.00:2,000.00:");
    Save(d.get());
    EXPECT_EQ(Q("SELECT b.costo || ' ' || b.importe || ' ' || m.referencia || ' ' || m.cargo FROM movibanco b JOIN "
                "movipoliza m ON m.movipolizaid = b.movipolizacargoid WHERE b.movibancoid = " + std::to_string(id)),
              before);
    EXPECT_EQ(Q("SELECT chequeraid FROM movibanco WHERE movibancoid = " + std::to_string(id)),
              Q("SELECT chequeraid FROM chequera WHERE nocuenta = '0123456789'"));
}

// A stored deposit whose amount alone changes moves its bank line alone: the entry no longer balances and the
// save is refused whole, the movement, its entry and the checkbook as they were.
TEST_F(DepositoTest, AStoredDepositWhoseAmountAloneChangesIsRefusedUnbalanced)
{
    const long id = Stored(kEfectivo);
    const std::string movimiento = "SELECT importe FROM movibanco WHERE movibancoid = " + std::to_string(id);
    const std::string saldo = Saldo(), contable = Contable();
    ASSERT_EQ(Q(movimiento), "2000.00");
    Window d(new dlgMoviBanco(nullptr, kBanorte, id));
    ASSERT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
    d->Cantidad()->SetValue("2,500.00");
    EXPECT_EQ(Shown(d.get()), "110201:2,500.00:0.00:EFECTIVO,210101:0.00:2,000.00:");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No puede registrarse una poliza descuadrada, Verifique !!!"));
    EXPECT_EQ(Q(movimiento), "2000.00");
    EXPECT_EQ(Saldo(), saldo);
    EXPECT_EQ(Contable(), contable);
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(DepositoTest, DepositsThatCannotBeOpenedAreRefused)
{
    const long id = Stored(kEfectivo);
    const std::string poliza = Q("SELECT polizaid FROM movibanco WHERE movibancoid = " + std::to_string(id));
    {
        SCOPED_TRACE("another branch's");
        gSucursalID = 2;
        Window d(new dlgMoviBanco(nullptr, kBanorte, id));
        gSucursalID = 1;
        EXPECT_EQ(Utf8(d->Refusal()), "El movimiento pertenece a otra sucursal, no puede modificarse");
        wxTEST_DIALOG(EXPECT_EQ(d->ShowModal(), wxID_CANCEL),
                      ExpectMessage("Error", "El movimiento pertenece a otra sucursal, no puede modificarse"));
    }
    {
        SCOPED_TRACE("an unknown one");
        Window d(new dlgMoviBanco(nullptr, kBanorte, id + 1000));
        EXPECT_EQ(Utf8(d->Refusal()), "No se encontro el movimiento, Verifique !!!");
    }
    {
        SCOPED_TRACE("without its entry's lines");
        AdminExec("SET session_replication_role = replica; CREATE TABLE guardadas AS SELECT * FROM movipoliza WHERE "
                  "polizaid = " + poliza + "; DELETE FROM movipoliza WHERE polizaid = " + poliza);
        Window d(new dlgMoviBanco(nullptr, kBanorte, id));
        EXPECT_EQ(Utf8(d->Refusal()), "Movimiento sin poliza, Verifique !!!");
        AdminExec("SET session_replication_role = replica; INSERT INTO movipoliza SELECT * FROM guardadas; "
                  "DROP TABLE guardadas");
    }
    {
        SCOPED_TRACE("a new one on an unknown account");
        Window d(new dlgMoviBanco(nullptr, "NO EXISTE", 0));
        EXPECT_EQ(Utf8(d->Refusal()), "No se encontro la chequera, Verifique !!!");
    }
}

TEST_F(DepositoTest, BankLineKeepsItsPlaceAndAccountWhileOtherLinesComeAndGo)
{
    Window d = Nuevo(kDeposito, kEfectivo, "1,500.50");
    EXPECT_EQ(Utf8(d->Lines().TotalCargos()->GetValue()), "1,500.50");
    d->Cantidad()->SetValue("");
    EXPECT_EQ(Shown(d.get()), "110201:1,500.50:0.00:EFECTIVO") << "an emptied amount leaves the bank line";
    AddLine(d.get(), {"210101", nullptr, "500"});
    AddLine(d.get(), {"210102", nullptr, "1000.50"});

    // The bank line: not deleted, and its editor keeps the account.
    Click(d.get(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminar), ExpectMessage("Error", "La partida del banco no puede eliminarse"));
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza* m) {
                      EXPECT_TRUE(m->CuentaFija());
                      TypeLine(m, {"210101", "1500.50", nullptr, "FICHA 7"});
                      SendCommand(m, 10006);
                      return m->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(Shown(d.get()), "110201:1,500.50:0.00:FICHA 7,210101:0.00:500.00:,210102:0.00:1,000.50:");

    // Row 1 deleted: row 1 is now the line that stood on row 2.
    Click(d.get(), 1);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminar), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    EXPECT_EQ(Shown(d.get()), "110201:1,500.50:0.00:FICHA 7,210102:0.00:1,000.50:");
    EXPECT_EQ(Utf8(d->Lines().TotalAbonos()->GetValue()), "1,000.50");
    Click(d.get(), 1);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminar), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_NO));
    EXPECT_EQ(Shown(d.get()), "110201:1,500.50:0.00:FICHA 7,210102:0.00:1,000.50:");

    // A double click on an empty row adds a line under the next free key: nothing is overwritten.
    const int keys = static_cast<int>(MovimientosPoliza.size());
    wxTEST_DIALOG(Click(d.get(), 5, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza* m) {
                      TypeLine(m, {"210101", nullptr, "500"});
                      SendCommand(m, 10006);
                      return m->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(static_cast<int>(MovimientosPoliza.size()), keys + 1);
    EXPECT_EQ(Utf8(MovimientosPoliza.rbegin()->second.Cuenta).substr(0, 6), "210101");
    EXPECT_EQ(Shown(d.get()), "110201:1,500.50:0.00:FICHA 7,210102:0.00:1,000.50:,210101:0.00:500.00:");
    Save(d.get());
    EXPECT_EQ(Q("SELECT count(*) || ' ' || sum(cargo) || ' ' || sum(abono) FROM movipoliza WHERE polizaid = "
                "(SELECT polizaid FROM movibanco WHERE movibancoid = " + std::to_string(d->Movement().MoviBancoID) + ")"),
              "3 1500.50 1500.50");
}

// A row clicked and then left with the arrow keys or by a row label: Supr, Enter and " Editar" act on the row the
// grid highlights, and the bank line reached that way stays protected.
TEST_F(DepositoTest, LineCommandsActOnTheRowTheCursorMovedToAfterAClick)
{
    enum Command { kSupr, kEnter, kEditarTool };
    const auto arrows = [](int key, int row) {
        return [key, row](dlgMoviBanco* d) {
            PressInGrid(d, key);
            PressInGrid(d, key);
            ASSERT_EQ(d->Lines().Grid()->GetGridCursorRow(), row);
        };
    };
    // A row label highlights its row and leaves the cursor where it was.
    const std::function<void(dlgMoviBanco*)> label = [](dlgMoviBanco* d) {
        ClickCell(d->Lines().Grid(), 2, wxEVT_GRID_LABEL_LEFT_CLICK, -1);
    };
    const struct
    {
        const char* what;
        int clicked;
        std::function<void(dlgMoviBanco*)> move;
        Command command;
        int row; // highlighted when the command is given
    } cases[] = {
        {"down to a line, Supr", 0, arrows(WXK_DOWN, 2), kSupr, 2},
        {"down to a line, Enter", 0, arrows(WXK_DOWN, 2), kEnter, 2},
        {"down to a line, Editar", 0, arrows(WXK_DOWN, 2), kEditarTool, 2},
        {"a row label, Supr", 1, label, kSupr, 2},
        {"a row label, Editar", 1, label, kEditarTool, 2},
        {"up to the bank line, Supr", 2, arrows(WXK_UP, 0), kSupr, 0},
        {"up to the bank line, Enter", 2, arrows(WXK_UP, 0), kEnter, 0},
    };
    const std::string lineas = "110201:1,500.00:0.00:EFECTIVO,210101:0.00:500.00:,210102:0.00:1,000.00:";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window d = Nuevo(kDeposito, kEfectivo, "1,500.00");
        AddLine(d.get(), {"210101", nullptr, "500"});
        AddLine(d.get(), {"210102", nullptr, "1000"});
        ASSERT_EQ(Shown(d.get()), lineas);
        wxGrid* grid = d->Lines().Grid();
        grid->SetGridCursor(c.clicked, 1); // a click puts the cursor on the row it lands on
        Click(d.get(), c.clicked);
        c.move(d.get());
        if (HasFatalFailure()) return;
        const auto editor = [&](const std::function<void()>& command) {
            wxTEST_DIALOG(command(), DriveDialog<dlgMoviPoliza>([&](dlgMoviPoliza* m) {
                              EXPECT_TRUE(m->Edicion());
                              EXPECT_EQ(m->ClavePartida(), c.row); // each line stands on the row of its key
                              EXPECT_EQ(m->CuentaFija(), c.row == 0);
                              return wxID_CANCEL;
                          }));
        };
        switch (c.command) {
        case kSupr:
            grid->SetFocus();
            if (c.row == 0) {
                wxTEST_DIALOG(PressKey(d.get(), WXK_DELETE),
                              ExpectMessage("Error", "La partida del banco no puede eliminarse"));
                EXPECT_EQ(Shown(d.get()), lineas);
            } else {
                wxTEST_DIALOG(PressKey(d.get(), WXK_DELETE), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
                EXPECT_EQ(Shown(d.get()), "110201:1,500.00:0.00:EFECTIVO,210101:0.00:500.00:");
            }
            break;
        case kEnter: editor([&] { PressInGrid(d.get(), WXK_RETURN); }); break;
        case kEditarTool: editor([&] { SendCommand(d.get(), kEditar); }); break;
        }
    }
}

TEST_F(DepositoTest, ContractDepositFundsTheInvestmentWaitingForIt)
{
    const std::string contrato = Q("SELECT contratoid FROM contrato WHERE clienteid = 3 AND estatuscontratoid = 4");
    ASSERT_FALSE(contrato.empty());
    const std::string numero = Q("SELECT nocontrato FROM contrato WHERE contratoid = " + contrato);
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientededeposito(3)"), "1");
    Window d = Nuevo(kDepositoContrato, kTransferencia, "25,000.00", "");
    // Dated today: the investment still runs whatever the day, so its deposit may be cancelled below.
    const std::string hoy = Q("SELECT current_date");
    ChooseDate(d->Fecha(), std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2)));
    EXPECT_TRUE(d->Clave()->IsEnabled());

    // F3 on an empty key: the client search, then the notice in force and his pending contracts.
    const wxString paterno = FromLatin1(Q("SELECT paterno FROM cliente WHERE clienteid = 3"));
    const wxString materno = FromLatin1(Q("SELECT materno FROM cliente WHERE clienteid = 3"));
    const wxString clave = wxString::FromUTF8(Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3"));
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), DriveDialog<dlgBusqueda>([&](dlgBusqueda* b) {
                      b->Paterno()->SetValue(paterno);
                      b->Materno()->SetValue(materno);
                      SendCommand(b, 0);
                      int row = 0;
                      while (row + 1 < b->Grid()->GetNumberRows() && b->Grid()->GetCellValue(row, 0).Trim() != clave)
                          ++row;
                      ClickCell(b->Grid(), row, wxEVT_GRID_CELL_LEFT_DCLICK);
                      return b->GetReturnCode();
                  }),
                  ExpectMessage("AVISO", kAviso));
    ASSERT_EQ(d->ClienteID(), 3);
    ASSERT_EQ(d->Contrato()->GetCount(), 1u);
    EXPECT_EQ(Utf8(d->Contrato()->GetString(0)), "-PF " + numero + " 25,000.00");
    PickEntry(d->Contrato(), 0);
    EXPECT_EQ(d->ContratoID(), std::stol(contrato));
    const std::string cuenta = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    EXPECT_EQ(Shown(d.get()), "110201:25,000.00:0.00:TRANSFERENCIA," + cuenta + ":0.00:25,000.00:TRANSFERENCIA");
    EXPECT_EQ(Utf8(d->Concepto()->GetValue()).rfind("DEPOSITO: " + Utf8(clave) + "   ", 0), 0u) << Utf8(d->Concepto()->GetValue());
    Save(d.get());

    const std::string id = std::to_string(d->Movement().MoviBancoID);
    EXPECT_EQ(Q("SELECT tipomovimiento || ' ' || clienteid || ' ' || contratoid FROM movibanco WHERE movibancoid = " + id),
              "01 3 " + contrato);
    EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid || ' ' || fechacontrato FROM contrato WHERE contratoid = " +
                contrato),
              "25000.00 1 " + hoy);
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientededeposito(3)"), "0");
    EXPECT_EQ(Q("SELECT count(*) FROM movipoliza WHERE polizaid = (SELECT polizaid FROM movibanco WHERE movibancoid = " +
                id + ")"),
              "2")
        << "the contract's line is the window's, never a second one";

    // Cancelled, the investment waits again.
    RunCommand("select pcancelamovibanco(" + id + ");", Echo::None);
    SetSessionResult(nullptr);
    EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid FROM contrato WHERE contratoid = " + contrato), "0.00 4");
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientededeposito(3)"), "1");
}

// Cancelling a deposit that funded an investment takes the funding back only while the investment runs:
// matured (by today) and not yet processed, it is refused, and the maturity process pays it with its interest.
// Deposited 30 days ago, as the deposit window writes one, for terms that end yesterday, today and tomorrow.
TEST_F(DepositoTest, AContractDepositIsCancelledOnlyWhileItsInvestmentRuns)
{
    struct Case
    {
        int plazo;
        bool vencida;
    };
    for (const Case& k : {Case{29, true}, Case{30, true}, Case{31, false}}) {
        SCOPED_TRACE(k.plazo);
        const std::string antes = Saldo() + "/" + Contable();
        const Fondeo f = FondeadaPorBanco(k.plazo);
        const std::string where = " FROM contrato WHERE contratoid = " + f.contrato;
        ASSERT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid || ' ' || (fechavencimiento - current_date)" + where),
                  "10000.00 1 " + std::to_string(k.plazo - 30));
        const std::string fondeada = Saldo() + "/" + Contable();
        const std::string cancela = "select pcancelamovibanco(" + std::to_string(f.movimiento) + ");";
        if (k.vencida) {
            ExpectRaises([&] { RunCommand(cancela, Echo::None); }, "La inversión " + Q("SELECT nocontrato" + where) +
                                                                       " ya venció, no puede cancelarse su depósito");
            EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid" + where), "10000.00 1");
            EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(f.movimiento)), "f");
            EXPECT_EQ(Saldo() + "/" + Contable(), fondeada);
        } else {
            RunCommand(cancela, Echo::None);
            SetSessionResult(nullptr);
            EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid" + where), "0.00 4");
            EXPECT_EQ(Saldo() + "/" + Contable(), antes);
        }
    }
}

// Cancelling the deposit takes the investment's money back, a withdrawal of it: refused while a loan still owed
// holds it as its pledge (client 3's group loan in force), and then nothing moves; taken back when its pledge is
// of an application, which holds nothing yet, or when nothing is pledged.
TEST_F(DepositoTest, AContractDepositIsNotCancelledWhileALoanStillOwedHoldsItsPledge)
{
    const struct
    {
        const char* what;
        const char* prestamo; // the loan it is pledged to; nullptr: none
        bool refused;
    } cases[] = {
        {"pledged to a loan in force", "noprestamo = 'PG00018'", true},
        {"pledged to an application", "clienteid = 3 AND estatusprestamoid = 1", false},
        {"nothing pledged", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string antes = Saldo() + "/" + Contable();
        const Fondeo f = FondeadaPorBanco(90);
        if (c.prestamo)
            Q(Pignora(Q(std::string("SELECT min(prestamoid) FROM prestamo WHERE ") + c.prestamo), f.contrato));
        const std::string where = " FROM contrato WHERE contratoid = " + f.contrato;
        const std::string fondeada = Saldo() + "/" + Contable();
        const std::string cancela = "select pcancelamovibanco(" + std::to_string(f.movimiento) + ");";
        if (c.refused) {
            ExpectRaises([&] { RunCommand(cancela, Echo::None); }, Comprometida(f));
            EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid" + where), "10000.00 1");
            EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(f.movimiento)), "f");
            EXPECT_EQ(Saldo() + "/" + Contable(), fondeada);
        } else {
            RunCommand(cancela, Echo::None);
            SetSessionResult(nullptr);
            EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid" + where), "0.00 4");
            EXPECT_EQ(Saldo() + "/" + Contable(), antes);
        }
    }
}

// The pledge and the cancellation of the deposit sent at once from two workstations: the second waits for the
// first and then sees it. Pledged first to the loan in force, the cancellation is refused; cancelled first, the
// investment waits for its funding again and the pledge is refused.
TEST_F(DepositoTest, APledgeAndTheCancellationOfTheDepositAtOnceSeeEachOther)
{
    const std::string prestamo = Q("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PG00018'");
    for (const bool pignoradaPrimero : {true, false}) {
        SCOPED_TRACE(pignoradaPrimero ? "pledged first" : "cancelled first");
        const Fondeo f = FondeadaPorBanco(90);
        const std::string where = " FROM contrato WHERE contratoid = " + f.contrato;
        const std::string pignora = Pignora(prestamo, f.contrato);
        const std::string cancela = "SELECT pcancelamovibanco(" + std::to_string(f.movimiento) + ")";
        PGconn* primera = OpenConnection();
        PGconn* segunda = OpenConnection();
        EXPECT_TRUE(RunOn(primera, "BEGIN").ok);
        const SqlOutcome hecha = RunOn(primera, pignoradaPrimero ? pignora : cancela);
        EXPECT_TRUE(hecha.ok) << hecha.text;
        SqlOutcome o;
        std::thread t([&] { o = RunOn(segunda, pignoradaPrimero ? cancela : pignora); });
        const bool espero = WaitsOnLock(segunda);
        RunOn(primera, "COMMIT");
        t.join();
        PQfinish(primera);
        PQfinish(segunda);
        EXPECT_TRUE(espero);
        EXPECT_FALSE(o.ok);
        if (pignoradaPrimero) {
            EXPECT_EQ(o.text, Latin1(Comprometida(f).c_str()));
            EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid" + where), "10000.00 1");
            EXPECT_EQ(Q("SELECT count(*) FROM garantia WHERE contratoid = " + f.contrato), "1");
        } else {
            EXPECT_EQ(o.text, Latin1(("El contrato " + f.contrato +
                                      " está por depositar: solo un contrato activo puede darse en garantía")
                                         .c_str()));
            EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid" + where), "0.00 4");
            EXPECT_EQ(Q("SELECT count(*) FROM garantia WHERE contratoid = " + f.contrato), "0");
        }
    }
}

// A contract picked for one client is not the deposit's once another key is looked up, found or not: the save
// is refused for want of a contract and the investment still waits.
TEST_F(DepositoTest, AContractPickedBeforeAnotherLookupIsNeverFunded)
{
    const std::string clave3 = Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3");
    const std::string clave5 = Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 5");
    for (const std::string& otra : {std::string("NOEXISTE99"), clave5}) {
        SCOPED_TRACE(otra);
        Window d = Nuevo(kDepositoContrato, kTransferencia, "25,000.00", "");
        d->Clave()->ChangeValue(wxString::FromUTF8(clave3));
        wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
        ASSERT_EQ(d->Contrato()->GetCount(), 1u);
        PickEntry(d->Contrato(), 0);
        ASSERT_GT(d->ContratoID(), 0);
        d->Clave()->ChangeValue(wxString::FromUTF8(otra));
        SendCommand(d.get(), kBuscar);
        ASSERT_EQ(d->ContratoID(), 0);
        const std::string movimientos = Q("SELECT count(*) FROM movibanco");
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", "No ha especificado el contrato"));
        EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
        EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientededeposito(3)"), "1");
    }
}

// Picked again once another deposit funded it meanwhile, the contract is no longer pending: the pick names no
// contract, and the one picked before is not kept.
TEST_F(DepositoTest, AContractNoLongerPendingWhenPickedAgainIsNoContract)
{
    Window d = Nuevo(kDepositoContrato, kTransferencia, "25,000.00", "");
    d->Clave()->ChangeValue(wxString::FromUTF8(Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3")));
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
    ASSERT_EQ(d->Contrato()->GetCount(), 1u);
    PickEntry(d->Contrato(), 0);
    const long contrato = d->ContratoID();
    ASSERT_GT(contrato, 0);
    // Out of the pending list for the pick (the status alone: put back after, the ledger never saw it).
    AdminExec("UPDATE contrato SET estatuscontratoid = 1 WHERE contratoid = " + std::to_string(contrato));
    PickEntry(d->Contrato(), 0);
    AdminExec("UPDATE contrato SET estatuscontratoid = 4 WHERE contratoid = " + std::to_string(contrato));
    ASSERT_EQ(d->ContratoID(), 0);
    const std::string movimientos = Q("SELECT count(*) FROM movibanco");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el contrato"));
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
}

// The deposit starts the investment: once its product is withdrawn, the offer still listed is not funded and
// nothing is written.
TEST_F(DepositoTest, AContractDepositOfAWithdrawnProductIsRefused)
{
    Window d = Nuevo(kDepositoContrato, kTransferencia, "25,000.00", "");
    d->Clave()->ChangeValue(wxString::FromUTF8(Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3")));
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
    ASSERT_EQ(d->Contrato()->GetCount(), 1u);
    PickEntry(d->Contrato(), 0);
    ASSERT_GT(d->ContratoID(), 0);
    AdminExec("UPDATE productop SET activo = false WHERE productopid = 'PF'");
    const std::string movimientos = Q("SELECT count(*) FROM movibanco");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", u8"El producto PF no está activo"));
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
    EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid FROM contrato WHERE contratoid = " +
                std::to_string(d->ContratoID())),
              "0.00 4");
}

TEST_F(DepositoTest, ContractDepositClientLookupAndTypeSwitch)
{
    Window d = Nuevo(kDepositoContrato, kEfectivo, "100");
    {
        SCOPED_TRACE("a key of no client");
        d->Clave()->ChangeValue("NOEXISTE99");
        SendCommand(d.get(), kBuscar);
        EXPECT_EQ(Utf8(d->Clave()->GetValue()), "NO ENCONTRADO");
        EXPECT_EQ(d->ClienteID(), 0);
        EXPECT_EQ(d->Contrato()->GetCount(), 0u);
    }
    {
        SCOPED_TRACE("a typed key");
        d->Clave()->ChangeValue(wxString::FromUTF8(Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3")));
        wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
        EXPECT_EQ(d->ClienteID(), 3);
        EXPECT_EQ(d->Contrato()->GetCount(), 1u);
        EXPECT_FALSE(d->Beneficiario()->GetValue().empty());
    }
    {
        SCOPED_TRACE("back to a plain deposit");
        PickEntry(d->Mov(), kDeposito);
        EXPECT_FALSE(d->Clave()->IsEnabled());
        EXPECT_TRUE(d->Clave()->GetValue().empty());
        EXPECT_TRUE(d->Beneficiario()->GetValue().empty());
        EXPECT_EQ(d->ClienteID(), 0);
    }
    {
        SCOPED_TRACE("a contract deposit of another amount");
        PickEntry(d->Mov(), kDepositoContrato);
        d->Clave()->ChangeValue(wxString::FromUTF8(Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3")));
        wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
        PickEntry(d->Contrato(), 0);
        const std::string movimientos = Q("SELECT count(*) FROM movibanco");
        const std::string refusal = "El depósito de la inversión " +
                                    Q("SELECT nocontrato FROM contrato WHERE clienteid = 3 AND estatuscontratoid = 4") +
                                    " debe ser de 25000.00";
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", refusal.c_str()));
        EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
    }
}

// A deposit to a contract funds one investment: with two of the client's investments waiting, a second pick is
// refused, the lines and the choice stay those of the first, and the saved deposit funds the first while the
// second still waits. An entry that also credits another savings product's account is refused at the save.
TEST_F(DepositoTest, ASecondContractPickIsRefusedAndTheDepositFundsTheFirst)
{
    const std::string hoy = Q("SELECT current_date");
    const std::string primero = Q("SELECT contratoid FROM contrato WHERE clienteid = 3 AND estatuscontratoid = 4");
    const std::string segundo = Q("SELECT icontrato(1, 'ADM', 'PF', 0, 3, 'ADM', 0, 0, '" + hoy + "', to_char(date '" +
                                  hoy + "' + 90, 'YYYY-MM-DD'), 10000, 6.50, 1, '', 0, 0, 0, 4)");
    ASSERT_EQ(Q("SELECT count(*) FROM scontratopendientededeposito(3)"), "2");
    const std::string numero = Q("SELECT nocontrato FROM contrato WHERE contratoid = " + primero);
    const std::string cuenta = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    const std::string clave3 = Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3");
    auto nuevo = [&] {
        Window d = Nuevo(kDepositoContrato, kTransferencia, "25,000.00", "");
        ChooseDate(d->Fecha(), std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2)));
        d->Clave()->ChangeValue(wxString::FromUTF8(clave3));
        wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
        EXPECT_EQ(d->Contrato()->GetCount(), 2u);
        PickEntry(d->Contrato(), 0);
        EXPECT_EQ(d->ContratoID(), std::stol(primero));
        return d;
    };

    // The entry also credits the ordinary savings account: money of no recorded contract.
    {
        Window d = nuevo();
        d->Cantidad()->SetValue("25,100.00");
        AddLine(d.get(), {"210101", nullptr, "100"});
        const std::string movimientos = Q("SELECT count(*) FROM movibanco");
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", u8"El depósito mueve la cuenta 210101 sin un contrato registrado que la "
                                             u8"cubra: un depósito abona un solo contrato, registre cada uno en su propio "
                                             u8"movimiento"));
        EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
        EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientededeposito(3)"), "2");
    }

    Window d = nuevo();
    const std::string lineas = "110201:25,000.00:0.00:TRANSFERENCIA," + cuenta + ":0.00:25,000.00:TRANSFERENCIA";
    ASSERT_EQ(Shown(d.get()), lineas);
    const wxString elegido = d->Contrato()->GetValue();
    wxTEST_DIALOG(PickEntry(d->Contrato(), 1),
                  ExpectMessage("Error", (u8"Ya eligió el contrato " + numero +
                                          u8": un depósito abona un solo contrato, registre el otro en otro movimiento")
                                             .c_str()));
    EXPECT_EQ(d->ContratoID(), std::stol(primero));
    EXPECT_EQ(d->Movement().ContratoID, std::stol(primero));
    EXPECT_EQ(d->Contrato()->GetValue(), elegido);
    EXPECT_EQ(Shown(d.get()), lineas);
    Save(d.get());

    EXPECT_EQ(Q("SELECT tipomovimiento || ' ' || clienteid || ' ' || contratoid FROM movibanco WHERE movibancoid = " +
                std::to_string(d->Movement().MoviBancoID)),
              "01 3 " + primero);
    EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid FROM contrato WHERE contratoid = " + primero), "25000.00 1");
    EXPECT_EQ(Q("SELECT string_agg(contratoid::text, ',') FROM scontratopendientededeposito(3)"), segundo);
}

// The same contract picked again is no second pick: the entry keeps one line of the contract's account, with the
// amount typed at the last pick, whether it was typed before the first pick, after it or changed between the two;
// deleted in between, the line is added again. Saved, the deposit funds the contract.
TEST_F(DepositoTest, TheSameContractPickedAgainIsNoSecondPick)
{
    const std::string hoy = Q("SELECT current_date");
    const std::string primero = Q("SELECT contratoid FROM contrato WHERE clienteid = 3 AND estatuscontratoid = 4");
    const std::string cuenta = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    const std::string clave3 = Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3");
    const struct
    {
        const char* what;
        const char* antes;   // the amount typed before the first pick; nullptr: none
        const char* despues; // the amount typed between the picks; nullptr: none
        bool borrada;        // the first pick's line deleted between the picks
        bool guardar;
    } cases[] = {
        {"the amount typed after the first pick", nullptr, "25,000.00", false, false},
        {"the amount typed before the first pick", "25,000.00", nullptr, false, false},
        {"the line deleted between the picks", "25,000.00", nullptr, true, false},
        {"the amount changed between the picks", "20,000.00", "25,000.00", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window d = Nuevo(kDepositoContrato, kTransferencia, c.antes);
        ChooseDate(d->Fecha(), std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2)));
        d->Clave()->ChangeValue(wxString::FromUTF8(clave3));
        wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
        PickEntry(d->Contrato(), 0);
        ASSERT_EQ(d->ContratoID(), std::stol(primero));
        if (c.despues) d->Cantidad()->SetValue(c.despues);
        if (c.borrada) {
            Click(d.get(), 1);
            wxTEST_DIALOG(SendCommand(d.get(), kEliminar), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
            ASSERT_EQ(LinesOn(d.get(), cuenta), 0);
        }
        NO_DIALOG(PickEntry(d->Contrato(), 0));
        EXPECT_EQ(d->ContratoID(), std::stol(primero));
        EXPECT_EQ(d->Movement().ContratoID, std::stol(primero));
        EXPECT_EQ(LinesOn(d.get(), cuenta), 1);
        EXPECT_EQ(Shown(d.get()), "110201:25,000.00:0.00:TRANSFERENCIA," + cuenta + ":0.00:25,000.00:TRANSFERENCIA");
        EXPECT_EQ(Utf8(d->Lines().TotalCargos()->GetValue()) + " " + Utf8(d->Lines().TotalAbonos()->GetValue()),
                  "25,000.00 25,000.00");
        if (!c.guardar) continue;
        Save(d.get());
        const std::string id = std::to_string(d->Movement().MoviBancoID);
        EXPECT_EQ(Q("SELECT saldo || ' ' || estatuscontratoid FROM contrato WHERE contratoid = " + primero),
                  "25000.00 1");
        EXPECT_EQ(Q("SELECT count(*) || ' ' || sum(cargo) || ' ' || sum(abono) FROM movipoliza WHERE polizaid = "
                    "(SELECT polizaid FROM movibanco WHERE movibancoid = " + id + ")"),
                  "2 25000.00 25000.00");
    }
}

// A stored deposit to a contract already holds the contract's line: reopened once its cancellation left the
// investment waiting again, the contract picked again updates that line and adds none.
TEST_F(DepositoTest, AStoredContractDepositPickedAgainKeepsItsOneContractLine)
{
    const Fondeo f = FondeadaPorBanco(90);
    RunCommand("select pcancelamovibanco(" + std::to_string(f.movimiento) + ");", Echo::None);
    SetSessionResult(nullptr);
    const std::string cuenta = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    const std::string lineas =
        "110201:10,000.00:0.00:TRANSFERENCIA," + cuenta + ":0.00:10,000.00:TRANSFERENCIA";
    Window d(new dlgMoviBanco(nullptr, kBanorte, f.movimiento));
    ASSERT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
    ASSERT_EQ(Shown(d.get()), lineas);
    // The client's fields open with the type chosen again.
    PickEntry(d->Mov(), kDepositoContrato);
    d->Clave()->ChangeValue(wxString::FromUTF8(Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 3")));
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), ExpectMessage("AVISO", kAviso));
    const std::string numero = Q("SELECT nocontrato FROM contrato WHERE contratoid = " + f.contrato);
    int entrada = -1;
    for (unsigned i = 0; i < d->Contrato()->GetCount(); ++i)
        if (Utf8(d->Contrato()->GetString(i)).rfind("-PF " + numero + " ", 0) == 0) entrada = static_cast<int>(i);
    ASSERT_GE(entrada, 0);
    NO_DIALOG(PickEntry(d->Contrato(), entrada));
    EXPECT_EQ(d->ContratoID(), std::stol(f.contrato));
    EXPECT_EQ(LinesOn(d.get(), cuenta), 1);
    EXPECT_EQ(Shown(d.get()), lineas);
    EXPECT_EQ(Utf8(d->Lines().TotalCargos()->GetValue()) + " " + Utf8(d->Lines().TotalAbonos()->GetValue()),
              "10,000.00 10,000.00");
}
