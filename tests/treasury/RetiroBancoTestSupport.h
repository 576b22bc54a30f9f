// Shared set-up of the bank withdrawal tests: the treasury fixture with the loan products, client 2 (the demo's
// authorised withdrawal of 2,000.00 from his ordinary savings and his approved loans) with one notice in force,
// and new withdrawals on the BANORTE checkbook as the withdrawal window writes them. Every test ends with the
// ledger, contract balance and loan disbursement invariants.
#pragma once
#include <string>
#include <wx/testing.h>
#include "accounting/PolizaTestSupport.h"
#include "common/Text.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgMoviBancoR.h"

namespace retiro {

const int kGuardar = 10005, kBuscar = 10012, kInsertar = 10011;
const int kCheque = 0, kComision = 1, kTransferencia = 2; // entries of "Mov:"
const char* const kBanorte = "0123456789";                // ledger account 110201
const char* const kAviso = "COBRAR LA CUOTA DE AHORRO ANTES DE ENTREGAR EL CHEQUE.";

using Window = WindowPtr<dlgMoviBancoR>;

class RetiroBancoTest : public TesoreriaTest
{
protected:
    void SetUp() override
    {
        TesoreriaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogProductosA();
        // The demo's notices of client 2 expire by the calendar; the test's own is in force for a month.
        AdminExec(std::string("UPDATE tablon SET fechavigencia = current_date - 1 WHERE clienteid = 2; "
                              "INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia) "
                              "VALUES (1, 'ADM', 2, current_date - 2, '") + kAviso + "', 1, current_date + 30)");
        // The demo pays client 2's loan into his savings a number of days before the install day; from the spring
        // of 2027 that is after the day these withdrawals are dated, and a withdrawal must find its money there
        // on its day. The authorised 2,000.00 is then deposited beforehand.
        if (Q("SELECT coalesce(sum(importe), 0) < 2000 FROM movimientocontrato WHERE contratoid = 2 AND "
              "fecha <= date '2026-11-16'") == "t") {
            BeginTransaction();
            RunCommand("select fdeposito(utransaccionid(1), 2, 0, 2, 'ADM', '2026-11-01', 'AA', 2000, 0, "
                       "'DEPOSITO PREVIO', 0);",
                       Echo::None);
            CommitTransaction();
        }
    }
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectContractBalancesConsistent(m_dbName);
            ExpectLoanDisbursementsConsistent(m_dbName);
            ExpectLoanRowsConsistent(m_dbName);
        }
        CatalogoProductosA.clear();
        TesoreriaTest::TearDown();
    }

    std::string Saldo() const { return Q("SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'"); }
    std::string Clave2() const { return Q("SELECT rtrim(clave) FROM cliente WHERE clienteid = 2"); }

    // A new withdrawal on the BANORTE checkbook dated 16 November 2026, of a type (-1 none chosen).
    static Window Nuevo(int mov, const char* concepto = "retiro de prueba")
    {
        Window d(new dlgMoviBancoR(nullptr, kBanorte, 0));
        EXPECT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
        ChooseDate(d->Fecha(), 2026, 11, 16);
        d->Concepto()->SetValue(concepto);
        if (mov >= 0) PickEntry(d->Mov(), mov);
        return d;
    }
    // Client 2 by his typed key: his notice, then his pending items.
    void ChooseClient2(dlgMoviBancoR* d) const
    {
        d->Clave()->ChangeValue(wxString::FromUTF8(Clave2()));
        wxTEST_DIALOG(SendCommand(d, kBuscar), ExpectMessage("AVISO", kAviso));
    }
    // The entry of "Retirar de:" that starts with a text; fails the test when none does.
    static void ChoosePending(dlgMoviBancoR* d, const char* prefix)
    {
        const int index = EntryStartingWith(d->Retirar(), prefix);
        ASSERT_GE(index, 0) << prefix;
        PickEntry(d->Retirar(), index);
    }
    static void AddLine(dlgMoviBancoR* d, const LineInput& in)
    {
        wxTEST_DIALOG(SendCommand(d, kInsertar), DriveDialog<dlgMoviPoliza>([in](dlgMoviPoliza* m) {
                          TypeLine(m, in);
                          SendCommand(m, 10006);
                          return m->GetReturnCode();
                      }),
                      ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    }
    static void Save(dlgMoviBancoR* d)
    {
        wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
    }
    // "cuenta:debe:haber" of each line shown.
    static std::string Shown(dlgMoviBancoR* d)
    {
        wxGrid* grid = d->Lines().Grid();
        std::string out;
        for (int r = 0; r < grid->GetNumberRows() && !grid->GetCellValue(r, 0).empty(); ++r)
            out += (out.empty() ? "" : ",") + Utf8(grid->GetCellValue(r, 1)) + ":" + Utf8(grid->GetCellValue(r, 3)) +
                   ":" + Utf8(grid->GetCellValue(r, 4));
        return out;
    }
    // A cheque to client 2 paying the pending item whose entry starts with prefix, saved; returns its id.
    long Payout(const char* prefix)
    {
        Window d = Nuevo(kCheque);
        ChooseClient2(d.get());
        ChoosePending(d.get(), prefix);
        Save(d.get());
        return d->Movement().MoviBancoID;
    }
    // A bank commission of an amount against 540103, saved; returns its id.
    long Commission(const char* cantidad)
    {
        Window d = Nuevo(kComision);
        d->Cantidad()->SetValue(cantidad);
        AddLine(d.get(), {"540103", cantidad, nullptr});
        Save(d.get());
        return d->Movement().MoviBancoID;
    }
};

} // namespace retiro
