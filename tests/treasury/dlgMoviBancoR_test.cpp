// Bank withdrawals against the database: the cheque number peeked at the type choice and drawn at the save (two
// windows from one peek store consecutive numbers, and the entry names the number drawn), a checkbook that
// cannot give one; the client fields by type and a commission that forgets an earlier payout choice; the
// payout of an authorised savings withdrawal and of an approved loan, each with its entry, the contract or the
// loan, and the checkbook; a refused save retried in the same window; a stored cheque reopened as stored.
#include <gtest/gtest.h>
#include <string>
#include "support/Capture.h"
#include "treasury/RetiroBancoTestSupport.h"

using namespace retiro;

TEST_F(RetiroBancoTest, ChequeShowsTheNextNumberAndOtherTypesEmptyIt)
{
    AdminExec("UPDATE chequera SET nocheque = 123 WHERE nocuenta = '0123456789'");
    Window d = Nuevo(-1);
    EXPECT_FALSE(d->Clave()->IsEnabled());
    EXPECT_FALSE(d->Retirar()->IsEnabled());
    EchoCapture echo;
    PickEntry(d->Mov(), kCheque);
    EXPECT_EQ(Utf8(d->NoDocumento()->GetValue()), "CH-000124");
    EXPECT_NE(echo.Text().find("select * from fchequesiguiente("), std::string::npos);
    EXPECT_TRUE(d->Clave()->IsEnabled());
    EXPECT_TRUE(d->Retirar()->IsEnabled());
    PickEntry(d->Mov(), kTransferencia);
    EXPECT_EQ(Utf8(d->NoDocumento()->GetValue()), "");
    EXPECT_TRUE(d->Clave()->IsEnabled());
    PickEntry(d->Mov(), kCheque);
    EXPECT_EQ(Utf8(d->NoDocumento()->GetValue()), "CH-000124");
    PickEntry(d->Mov(), kComision);
    EXPECT_EQ(Utf8(d->NoDocumento()->GetValue()), "");
    EXPECT_FALSE(d->Clave()->IsEnabled());
    EXPECT_FALSE(d->Retirar()->IsEnabled());

    // A checkbook that cannot give a number: the server's text, and "No.:" stays empty.
    AdminExec("CREATE FUNCTION zt_stub.fchequesiguiente(integer) RETURNS integer LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'La chequera no tiene cheques'; END $$");
    wxTEST_DIALOG(PickEntry(d->Mov(), kCheque), ExpectMessage("Error", "La chequera no tiene cheques"));
    EXPECT_EQ(Utf8(d->NoDocumento()->GetValue()), "");
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(RetiroBancoTest, TwoChequesSavedFromOnePeekStoreConsecutiveNumbers)
{
    AdminExec("UPDATE chequera SET nocheque = 123 WHERE nocuenta = '0123456789'");
    const double saldo = std::stod(Saldo());
    Window a = Nuevo(kCheque, "primer cheque");
    Window b = Nuevo(kCheque, "segundo cheque");
    EXPECT_EQ(Utf8(a->NoDocumento()->GetValue()), "CH-000124");
    EXPECT_EQ(Utf8(b->NoDocumento()->GetValue()), "CH-000124");
    // Each saved as from a workstation of its own: the lines of one window at a time.
    for (Window* d : {&a, &b}) {
        (*d)->Lines().StartBankLine("110201", "", "");
        (*d)->Cantidad()->SetValue("150.25");
        AddLine(d->get(), {"540103", "150.25", nullptr});
        EXPECT_EQ(Shown(d->get()), "110201:0.00:150.25,540103:150.25:0.00");
        Save(d->get());
    }
    EXPECT_EQ(Utf8(a->NoDocumento()->GetValue()), "CH-000124");
    EXPECT_EQ(Utf8(b->NoDocumento()->GetValue()), "CH-000125");
    EXPECT_EQ(Q("SELECT string_agg(nodocumento || '/' || nocheque || '/' || tipomovimiento || '/' || importe, ' ' "
                "ORDER BY movibancoid) FROM movibanco WHERE movibancoid IN (" +
                std::to_string(a->Movement().MoviBancoID) + "," + std::to_string(b->Movement().MoviBancoID) + ")"),
              "CH-000124/124/CH/0.00 CH-000125/125/CH/0.00");
    EXPECT_EQ(Q("SELECT z.tipo || ' ' || z.concepto FROM movibanco b JOIN poliza z USING (polizaid) WHERE movibancoid = " +
                std::to_string(a->Movement().MoviBancoID)),
              "E PRIMER CHEQUE");
    EXPECT_DOUBLE_EQ(std::stod(Saldo()), saldo - 300.50);
    EXPECT_EQ(Q("SELECT nocheque FROM chequera WHERE nocuenta = '0123456789'"), "125");
}

// The window writes the number it showed into the lines; when another save took that number first, the
// lines name the number this cheque was given, for a new cheque and for a stored movement made one.
TEST_F(RetiroBancoTest, TheEntryOfAChequeNamesTheNumberItWasGiven)
{
    struct Case
    {
        const char* name;
        bool stored;          // a commission stored before, turned into a cheque
        const char* last;     // the checkbook's last cheque when the window shows the next
        const char* shown;
        const char* given;    // after another workstation's cheque took the one shown
    };
    const Case cases[] = {{"a new cheque", false, "123", "CH-000124", "CH-000125"},
                          {"a stored commission made a cheque", true, "223", "CH-000224", "CH-000225"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdminExec(std::string("UPDATE chequera SET nocheque = ") + c.last + " WHERE nocuenta = '0123456789'");
        Window d;
        if (c.stored) {
            d.reset(new dlgMoviBancoR(nullptr, kBanorte, Commission("80")));
            ASSERT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
            PickEntry(d->Mov(), kCheque);
            d->Cantidad()->SetValue("100");
            AddLine(d.get(), {"540103", "20", nullptr, c.shown});
        } else {
            d = Nuevo(kCheque, "cheque");
            ChooseClient2(d.get());
            ChoosePending(d.get(), "-AA");
        }
        ASSERT_EQ(Utf8(d->NoDocumento()->GetValue()), c.shown);
        AdminExec("UPDATE chequera SET nocheque = nocheque + 1 WHERE nocuenta = '0123456789'");
        Save(d.get());
        EXPECT_EQ(Utf8(d->NoDocumento()->GetValue()), c.given);
        const std::string poliza =
            Q("SELECT polizaid FROM movibanco WHERE movibancoid = " + std::to_string(d->Movement().MoviBancoID));
        EXPECT_EQ(Q("SELECT string_agg(DISTINCT referencia, ',') FROM movipoliza WHERE referencia <> '' "
                    "AND polizaid = " + poliza),
                  c.given);
    }
}

TEST_F(RetiroBancoTest, CommissionAfterAPayoutChoiceStoresNoClientContractOrLoan)
{
    Window d = Nuevo(kCheque);
    ChooseClient2(d.get());
    ASSERT_EQ(d->Retirar()->GetCount(), 4u);
    EXPECT_EQ(Utf8(d->Retirar()->GetString(0)), "-AA " + Q("SELECT nocontrato FROM contrato WHERE contratoid = 2") +
                                                     " 2,000.00");
    EXPECT_EQ(Utf8(d->Retirar()->GetString(1)), "*PI PI00001 15,000.00");
    ChoosePending(d.get(), "-AA");
    EXPECT_EQ(d->Movement().ContratoID, 2);
    EXPECT_EQ(d->Movement().ClienteID, 2);
    PickEntry(d->Mov(), kComision);
    EXPECT_EQ(d->ClienteID(), 0);
    EXPECT_TRUE(d->Clave()->GetValue().empty());
    EXPECT_TRUE(d->Beneficiario()->GetValue().empty());
    EXPECT_EQ(Shown(d.get()), "110201:0.00:2,000.00,210101:2,000.00:0.00") << "the lines stay";
    Save(d.get());
    const std::string id = std::to_string(d->Movement().MoviBancoID);
    EXPECT_EQ(Q("SELECT tipomovimiento || ' ' || clienteid || ' ' || contratoid || ' ' || prestamoid FROM movibanco "
                "WHERE movibancoid = " + id),
              "CO 0 0 0");
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientedepago(2)"), "4") << "nothing was paid out";

    // A new client search forgets the ids of the one before.
    Window e = Nuevo(kTransferencia);
    ChooseClient2(e.get());
    ChoosePending(e.get(), "*PG PG00004");
    EXPECT_EQ(e->Movement().Dato3, 5);
    e->Clave()->ChangeValue("NOEXISTE99");
    SendCommand(e.get(), kBuscar);
    EXPECT_EQ(Utf8(e->Clave()->GetValue()), "NO ENCONTRADO");
    EXPECT_EQ(e->Movement().Dato3 + e->Movement().ClienteID + e->Movement().ContratoID, 0);
    EXPECT_EQ(e->Retirar()->GetCount(), 0u);
}

TEST_F(RetiroBancoTest, SavingsPayoutBooksTheWithdrawalOnTheContractAndLeavesThePendingList)
{
    const double saldo = std::stod(Saldo());
    const double contrato = std::stod(Q("SELECT saldo FROM contrato WHERE contratoid = 2"));
    Window d = Nuevo(kCheque, "");
    ChooseClient2(d.get());
    ChoosePending(d.get(), "-AA");
    EXPECT_EQ(Utf8(d->Cantidad()->GetValue()), "2,000.00");
    EXPECT_EQ(Shown(d.get()), "110201:0.00:2,000.00,210101:2,000.00:0.00");
    EXPECT_EQ(Utf8(d->Concepto()->GetValue()),
              "RETIRO: " + Clave2() + "   " + Utf8(d->Beneficiario()->GetValue()) + "   2 MUJERES EMPRENDEDORAS DEL CENTRO");
    Save(d.get());

    const std::string id = std::to_string(d->Movement().MoviBancoID);
    const std::string poliza = Q("SELECT polizaid FROM movibanco WHERE movibancoid = " + id);
    EXPECT_EQ(Q("SELECT tipo FROM poliza WHERE polizaid = " + poliza), "E");
    EXPECT_EQ(Q("SELECT string_agg(rtrim(cuenta) || ':' || cargo || ':' || abono, ',' ORDER BY movipolizaid) "
                "FROM movipoliza WHERE polizaid = " + poliza),
              "110201:0.00:2000.00,210101:2000.00:0.00")
        << "the window's entry only: nothing credited to savings";
    EXPECT_EQ(Q("SELECT clienteid || ' ' || contratoid || ' ' || prestamoid FROM movibanco WHERE movibancoid = " + id),
              "2 2 0");
    EXPECT_DOUBLE_EQ(std::stod(Q("SELECT saldo FROM contrato WHERE contratoid = 2")), contrato - 2000);
    EXPECT_EQ(Q("SELECT tipo || ' ' || importe || ' ' || polizaid FROM movimientocontrato WHERE movibancoid = " + id),
              "RTB -2000.00 " + poliza);
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientedepago(2) WHERE prestamo = 0"), "0");
    EXPECT_DOUBLE_EQ(std::stod(Saldo()), saldo - 2000);
    EXPECT_DOUBLE_EQ(CatalogoChequeras.begin()->second.SaldoActual, saldo - 2000);

    // A corrected payout keeps what paid it; an entry that no longer pays the whole withdrawal is refused.
    {
        Window e(new dlgMoviBancoR(nullptr, kBanorte, d->Movement().MoviBancoID));
        ASSERT_TRUE(e->Refusal().empty()) << Utf8(e->Refusal());
        e->Beneficiario()->ChangeValue("OTRO BENEFICIARIO");
        Save(e.get());
        EXPECT_EQ(Q("SELECT beneficiario || ' ' || clienteid || ' ' || contratoid FROM movibanco WHERE movibancoid = " + id),
                  "OTRO BENEFICIARIO 2 2");
    }
    {
        Window e(new dlgMoviBancoR(nullptr, kBanorte, d->Movement().MoviBancoID));
        e->Cantidad()->SetValue("1500");
        ClickCell(e->Lines().Grid(), 1, wxEVT_GRID_CELL_LEFT_CLICK, 1);
        wxTEST_DIALOG(SendCommand(e.get(), BankEntryLines::kEditar), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza* m) {
                          TypeLine(m, {nullptr, "1500", nullptr});
                          SendCommand(m, 10006);
                          return m->GetReturnCode();
                      }),
                      ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        const std::string refusal = "El pago del retiro del contrato " + Q("SELECT nocontrato FROM contrato WHERE contratoid = 2") +
                                    " debe ser de 2000.00";
        wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", refusal.c_str()));
        EXPECT_EQ(Q("SELECT string_agg(cargo || ':' || abono, ',' ORDER BY movipolizaid) FROM movipoliza WHERE polizaid = " +
                    poliza),
                  "0.00:2000.00,2000.00:0.00");
    }

    // Cancelled, the contract has its money back and the withdrawal waits again.
    RunCommand("select pcancelamovibanco(" + id + ");", Echo::None);
    SetSessionResult(nullptr);
    EXPECT_DOUBLE_EQ(std::stod(Q("SELECT saldo FROM contrato WHERE contratoid = 2")), contrato);
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientedepago(2) WHERE prestamo = 0"), "1");
    EXPECT_DOUBLE_EQ(std::stod(Saldo()), saldo);
}

// A payout dated back takes the money out of every day since its date, as a withdrawal at the till does. With
// 50,000.00 deposited today and a withdrawal of that amount authorised, the payout dated yesterday is refused
// with what yesterday held, and writes nothing; dated today it is paid.
TEST_F(RetiroBancoTest, ABackdatedSavingsPayoutMustBeCoveredOnEveryDaySince)
{
    const std::string ayer = Q("SELECT sum(importe) FROM movimientocontrato WHERE contratoid = 2 AND fecha < current_date");
    AdminExec("SELECT * FROM fdeposito(utransaccionid(1), 2, 0, 2, 'ADM', to_char(current_date, 'YYYY-MM-DD'), 'AA', "
              "50000, 0, 'DEPOSITO', 0)");
    AdminExec("UPDATE retirobanco SET importe = 50000 WHERE contratoid = 2 AND movibancoid IS NULL");
    auto dia = [this](int atras) {
        return cFecha().Parse(Q("SELECT to_char(current_date - " + std::to_string(atras) + ", 'YYYY-MM-DD')").c_str());
    };
    struct Case
    {
        const char* name;
        int atras; // days back from today
        std::string refusal; // empty: paid
    };
    const Case cases[] = {
        {"dated yesterday", 1,
         "Saldo insuficiente al " + std::string(dia(1).Texto) + " en el contrato " +
             Q("SELECT nocontrato FROM contrato WHERE contratoid = 2") + ": disponible " + ayer},
        {"dated today", 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string antes = Q("SELECT (SELECT count(*) FROM movibanco) || ' ' || saldo FROM contrato WHERE contratoid = 2");
        Window d = Nuevo(kCheque, "");
        const cFecha fecha = dia(k.atras);
        ChooseDate(d->Fecha(), fecha.Anio, fecha.Mes, fecha.Dia);
        ChooseClient2(d.get());
        ChoosePending(d.get(), "-AA");
        if (!k.refusal.empty()) {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", k.refusal.c_str()));
            EXPECT_EQ(Q("SELECT (SELECT count(*) FROM movibanco) || ' ' || saldo FROM contrato WHERE contratoid = 2"),
                      antes);
            continue;
        }
        Save(d.get());
        EXPECT_EQ(Q("SELECT tipo || ' ' || importe || ' ' || (fecha = current_date) FROM movimientocontrato "
                    "WHERE movibancoid = " + std::to_string(d->Movement().MoviBancoID)),
                  "RTB -50000.00 true");
    }
}

TEST_F(RetiroBancoTest, LoanPayoutDisbursesTheLoanWithTheEngine)
{
    const double saldo = std::stod(Saldo());
    const std::string ahorro = Q("SELECT saldo FROM contrato WHERE contratoid = 2");
    const std::string movimientos = Q("SELECT count(*) FROM movimientocontrato");
    Window d = Nuevo(kTransferencia, "");
    ChooseClient2(d.get());
    ChoosePending(d.get(), "*PG PG00004");
    EXPECT_EQ(Shown(d.get()), "110201:0.00:5,000.00,130202:5,000.00:0.00");
    EXPECT_EQ(Utf8(d->Concepto()->GetValue()), "RETIRO: " + Clave2() + "   " + Utf8(d->Beneficiario()->GetValue()) +
                                                   "   PRESTAMO: PG000042 MUJERES EMPRENDEDORAS DEL CENTRO");
    Save(d.get());

    const std::string id = std::to_string(d->Movement().MoviBancoID);
    EXPECT_EQ(Q("SELECT tipomovimiento || ' ' || clienteid || ' ' || contratoid || ' ' || prestamoid FROM movibanco "
                "WHERE movibancoid = " + id),
              "TR 2 0 5");
    EXPECT_EQ(Q("SELECT estatusprestamoid || ' ' || saldoinsoluto || ' ' || fechaentrega FROM prestamo WHERE prestamoid = 5"),
              "3 5000.00 2026-11-16");
    EXPECT_EQ(Q("SELECT sum(capital) || ' ' || (min(fechavencimiento) > '2026-11-16') FROM amortizacion WHERE prestamoid = 5"),
              "5000.00 true");
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientedepago(2) WHERE prestamo = 1"), "2");
    EXPECT_EQ(Q("SELECT saldo FROM contrato WHERE contratoid = 2"), ahorro) << "never a credit to savings";
    EXPECT_EQ(Q("SELECT count(*) FROM movimientocontrato"), movimientos);
    EXPECT_DOUBLE_EQ(std::stod(Saldo()), saldo - 5000);
    ExpectLoanPaymentsConsistent(m_dbName, 5);
}

TEST_F(RetiroBancoTest, RefusedSaveIsRetriedWholeInTheSameWindow)
{
    const std::string movimientos = Q("SELECT count(*) FROM movibanco"), polizas = Q("SELECT count(*) FROM poliza");
    Window d = Nuevo(kTransferencia);
    d->Cantidad()->SetValue("1,500.00");
    AddLine(d.get(), {"540103", "1000", nullptr});
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No puede registrarse una poliza descuadrada, Verifique !!!"));
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), movimientos);
    EXPECT_EQ(Q("SELECT count(*) FROM poliza"), polizas);
    EXPECT_TRUE(d->Entry().NotFound) << "the retry takes the new-entry path";
    EXPECT_EQ(d->Movement().MoviBancoID, 0);
    AddLine(d.get(), {"540103", "500", nullptr});
    Save(d.get());
    EXPECT_EQ(Q("SELECT count(*) FROM movibanco"), std::to_string(std::stoi(movimientos) + 1));
    EXPECT_EQ(Q("SELECT count(*) FROM poliza"), std::to_string(std::stoi(polizas) + 1));

    // No amount and no payout: no entry type.
    Window e = Nuevo(kTransferencia);
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el tipo de poliza"));
}

TEST_F(RetiroBancoTest, StoredChequeReopensOnItsCheckbookWithoutANewNumber)
{
    AdminExec("UPDATE chequera SET nocheque = 41 WHERE nocuenta = '0123456789'");
    Window d = Nuevo(kCheque, "pago a proveedor");
    d->Beneficiario()->SetValue("PAPELERIA O'BRIEN");
    d->Cantidad()->SetValue("80");
    AddLine(d.get(), {"540103", "80", nullptr});
    Save(d.get());
    const long id = d->Movement().MoviBancoID;

    EchoCapture echo;
    Window e(new dlgMoviBancoR(nullptr, "0198765432", id));
    ASSERT_TRUE(e->Refusal().empty()) << Utf8(e->Refusal());
    EXPECT_EQ(echo.Text().find("fchequesiguiente"), std::string::npos);
    EXPECT_EQ(Utf8(e->Cuenta()->GetValue()), kBanorte);
    EXPECT_EQ(Utf8(e->Mov()->GetValue()), "CH Cheque");
    EXPECT_EQ(Utf8(e->NoDocumento()->GetValue()), "CH-000042");
    EXPECT_EQ(Utf8(e->Beneficiario()->GetValue()), "PAPELERIA O'BRIEN");
    EXPECT_EQ(Utf8(e->Cantidad()->GetValue()), "80.00");
    EXPECT_EQ(Shown(e.get()), "110201:0.00:80.00,540103:80.00:0.00");
    Save(e.get());
    EXPECT_EQ(Q("SELECT nodocumento || ' ' || beneficiario || ' ' || nocheque FROM movibanco WHERE movibancoid = " +
                std::to_string(id)),
              "CH-000042 PAPELERIA O'BRIEN 42");
    EXPECT_EQ(Q("SELECT nocheque FROM chequera WHERE nocuenta = '0123456789'"), "42");

    gSucursalID = 2;
    Window f(new dlgMoviBancoR(nullptr, kBanorte, id));
    gSucursalID = 1;
    EXPECT_EQ(Utf8(f->Refusal()), "El movimiento pertenece a otra sucursal, no puede modificarse");
}

TEST_F(RetiroBancoTest, AStoredChequeCannotTurnIntoAnotherType)
{
    AdminExec("UPDATE chequera SET nocheque = 41 WHERE nocuenta = '0123456789'");
    Window d = Nuevo(kCheque, "pago a proveedor");
    d->Cantidad()->SetValue("80");
    AddLine(d.get(), {"540103", "80", nullptr});
    Save(d.get());
    const std::string id = std::to_string(d->Movement().MoviBancoID);
    const std::string stored = "SELECT tipomovimiento || ' ' || nodocumento || ' ' || b.nocheque || ' ' || q.nocheque "
                               "FROM movibanco b JOIN chequera q USING (chequeraid) WHERE movibancoid = " + id;
    ASSERT_EQ(Q(stored), "CH CH-000042 42 42");

    // Voided by cancelling the movement instead, which keeps the number on it.
    for (int type : {kTransferencia, kComision}) {
        SCOPED_TRACE(type);
        Window e(new dlgMoviBancoR(nullptr, kBanorte, std::stol(id)));
        ASSERT_TRUE(e->Refusal().empty()) << Utf8(e->Refusal());
        PickEntry(e->Mov(), type);
        const std::string refusal =
            "El movimiento " + id + " es el cheque CH-000042: no puede cambiar de tipo, cancele el movimiento";
        wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", refusal.c_str()));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Q(stored), "CH CH-000042 42 42");
    }
}

// The client's movement history shows a withdrawal paid by the bank, and its cancellation, as withdrawals: each
// row's columns add up to its total, as at the till.
TEST_F(RetiroBancoTest, TheMovementHistoryShowsABankPaidWithdrawalAndItsCancellationAsWithdrawals)
{
    Window d = Nuevo(kCheque, "");
    ChooseClient2(d.get());
    ChoosePending(d.get(), "-AA");
    Save(d.get());
    const std::string id = std::to_string(d->Movement().MoviBancoID);
    RunCommand("select pcancelamovibanco(" + id + ");", Echo::None);
    SetSessionResult(nullptr);
    const std::vector<std::string> rows =
        AdminLines("SELECT h.retiro || ' ' || h.deposito || ' ' || h.total || ' ' || (h.deposito - h.retiro + h.interes + "
                   "h.moratorio + h.iva - h.isr - h.ide = h.total) FROM shistoricocliente(2) h JOIN movimientocontrato m "
                   "ON m.clienteid = 2 AND m.movibancoid = " + id + " AND m.fecha = h.fecha AND m.importe = h.total "
                   "ORDER BY m.movimientocontratoid");
    EXPECT_EQ(rows, (std::vector<std::string>{"2000.00 0 -2000.00 true", "-2000.00 0 2000.00 true"}));
}

// A withdrawal records one loan and one savings withdrawal: a second pick of the same kind is refused, the
// lines and the choice stay those of the first, and the saved payout records the item whose money it moves.
// The other item stays pending, to be paid by a movement of its own.
TEST_F(RetiroBancoTest, ASecondPickOfTheSameKindIsRefusedAndThePayoutRecordsTheFirst)
{
    // A second authorised withdrawal of the same savings contract, listed after the demo's 2,000.00.
    AdminExec("SELECT zautorizaretirobanco(2, 300, 'ADM', DATE '2026-11-02')");
    const std::string contrato = Q("SELECT nocontrato FROM contrato WHERE contratoid = 2");
    struct Case
    {
        const char* name;
        std::string first, second; // entries of "Retirar de:"
        std::string refusal;
        const char* lines;
        const char* stored;   // type, client, contract and loan of the movement
        const char* pending;  // what scontratopendientedepago(2) still lists of the second pick
        double amount;
    };
    const Case cases[] = {
        {"two loans", "*PG PG00004", "*PI PI00001",
         u8"Ya eligió el préstamo PG00004: un retiro entrega un solo préstamo, registre el otro en otro movimiento",
         "110201:0.00:5,000.00,130202:5,000.00:0.00", "TR 2 0 5",
         "SELECT count(*) FROM scontratopendientedepago(2) WHERE numero = 'PI00001'", 5000},
        {"two savings withdrawals", "-AA " + contrato + " 2,000.00", "-AA " + contrato + " 300.00",
         "Ya eligió el retiro del contrato " + contrato +
             u8": un retiro paga un solo retiro de ahorro, registre el otro en otro movimiento",
         "110201:0.00:2,000.00,210101:2,000.00:0.00", "TR 2 2 0",
         "SELECT count(*) FROM scontratopendientedepago(2) WHERE prestamo = 0 AND pendiente = 300", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double saldo = std::stod(Saldo());
        Window d = Nuevo(kTransferencia, "");
        ChooseClient2(d.get());
        ChoosePending(d.get(), c.first.c_str());
        const int32_t prestamo = d->Movement().Dato3, cuenta = d->Movement().ContratoID;
        const int second = EntryStartingWith(d->Retirar(), c.second.c_str());
        ASSERT_GE(second, 0);
        wxTEST_DIALOG(PickEntry(d->Retirar(), second), ExpectMessage("Error", c.refusal.c_str()));
        EXPECT_EQ(Shown(d.get()), c.lines);
        EXPECT_EQ(Utf8(d->Retirar()->GetValue()).rfind(c.first, 0), 0u) << Utf8(d->Retirar()->GetValue());
        EXPECT_EQ(d->Movement().Dato3, prestamo);
        EXPECT_EQ(d->Movement().ContratoID, cuenta);
        Save(d.get());

        const std::string id = std::to_string(d->Movement().MoviBancoID);
        EXPECT_EQ(Q("SELECT tipomovimiento || ' ' || clienteid || ' ' || contratoid || ' ' || prestamoid FROM movibanco "
                    "WHERE movibancoid = " + id),
                  c.stored);
        EXPECT_EQ(Q(c.pending), "1") << "the second pick is still to be paid";
        EXPECT_DOUBLE_EQ(std::stod(Saldo()), saldo - c.amount) << "only the first pick's money left the bank";
    }
    EXPECT_EQ(Q("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = 5"), "3");
    ExpectLoanPaymentsConsistent(m_dbName, 5);
}

// Whatever the window lets through, a payout's entry moves no loan portfolio or savings account beyond those of
// the loan and the withdrawal it records: that money would leave with no record, its item still pending. Refused
// at the save, and nothing is written.
TEST_F(RetiroBancoTest, APayoutWhoseEntryMovesAnotherItemsAccountIsRefused)
{
    struct Case
    {
        const char* name;
        const char* pick;
        LineInput extra;
        const char* cantidad;
        const char* cuenta;
    };
    const Case cases[] = {
        {"another loan's portfolio", "*PG PG00004", {"130201", "15000", nullptr}, "20,000.00", "130201"},
        {"another savings product's account", "-AA", {"210102", "100", nullptr}, "2,100.00", "210102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string antes = Q("SELECT (SELECT count(*) FROM movibanco) || ' ' || (SELECT count(*) FROM poliza) || "
                                    "' ' || (SELECT count(*) FROM scontratopendientedepago(2))");
        Window d = Nuevo(kTransferencia, "");
        ChooseClient2(d.get());
        ChoosePending(d.get(), c.pick);
        AddLine(d.get(), c.extra);
        d->Cantidad()->SetValue(c.cantidad);
        const std::string refusal = std::string("El retiro mueve la cuenta ") + c.cuenta +
                                    u8" sin un préstamo ni un retiro registrado que la cubra: un retiro paga un solo "
                                    u8"préstamo y un solo retiro de ahorro, registre cada uno en su propio movimiento";
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", refusal.c_str()));
        EXPECT_EQ(Q("SELECT (SELECT count(*) FROM movibanco) || ' ' || (SELECT count(*) FROM poliza) || ' ' || "
                    "(SELECT count(*) FROM scontratopendientedepago(2))"),
                  antes);
    }
}

// Cancelled by another user than the one who saved it, the reversing entry, the cancelled entry's stamp and the
// contract's cancellation row name who cancelled.
TEST_F(RetiroBancoTest, ACancellationIsSignedByTheUserWhoCancels)
{
    const std::string id = std::to_string(Payout("-AA"));
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 401, 1)");
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));
    RunCommand("select pcancelamovibanco(" + id + ");", Echo::None);
    SetSessionResult(nullptr);
    EXPECT_EQ(Q("SELECT rtrim(r.serie) || ' ' || rtrim(r.seriealta) || ' ' || rtrim(z.seriecancelo) FROM movibanco b "
                "JOIN poliza z ON z.polizaid = b.polizaid JOIN poliza r ON r.polizaid = b.polizacancelacionid "
                "WHERE b.movibancoid = " + id),
              "CAJ CAJ CAJ");
    EXPECT_EQ(Q("SELECT string_agg(tipo || ' ' || rtrim(serie), ',' ORDER BY movimientocontratoid) FROM movimientocontrato "
                "WHERE movibancoid = " + id),
              "RTB ADM,CRB CAJ");
}
