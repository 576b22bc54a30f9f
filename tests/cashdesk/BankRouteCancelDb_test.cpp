// A till transaction sent to a bank account and cancelled leaves everything as it was: registered through the
// teller window to the bank (a savings deposit by transfer or in notes, a loan payment, both at once), its folios
// cancelled through the cancel-folio window in the designed order (the loan-payment folios first, the ordinary
// folio with the bank deposit last), and the contracts, the loan, the bank, the ledger, the day's cash cut and
// count lines and the pending bank lists read before and after.
#include "CajaTestSupport.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgImprimirF.h"
#include "common/cImporte.h"
#include "support/DemoLogin.h"
#include "support/DialogInput.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/WholeState.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Keyed = std::map<std::string, std::vector<std::string>>;

const char* const kBanco = "0123456789"; // the demo's BANORTE account
const char* const kMes = "(SELECT extract(year FROM current_date)::int AS y, extract(month FROM current_date)::int AS mo) m";

// Each a named query, a row per thing with its key first. Journal lines, contract movements, loan payments and
// folios only grow, a cancellation being a reversing entry, contra movements and a folio marked cancelled that
// keeps its number: read are their nets and what stood before.
const std::vector<PastDateReport> kEstado = WithState(
    BankAndLedgerState(kMes),
    {
        {"contrato",
         "SELECT c.contratoid, j.key, j.value FROM contrato c, "
         "jsonb_each_text(to_jsonb(c) - 'fechamodifico' - 'usuariomodifico') j",
         {0, 1}, {}},
        {"neto por contrato",
         "SELECT m.contratoid, sum(m.importe) FROM movimientocontrato m GROUP BY 1 HAVING sum(m.importe) <> 0", {0},
         {}},
        // A cancelled payment keeps its receipt number, numbers per loan never given twice: the next is not read.
        LoanColumns(" - 'siguientefolio'"),
        {"cartera_al", "SELECT r.* FROM cartera_al(current_date, 0) r", {0}, {}},
        // The cut shows a folio and its cancellation each in a row of its own, netting out of the totals: read are
        // the nets of each kind with its contra, and the rows of the folios that stood before.
        {"corte de caja, neto",
         "SELECT CASE r.tp WHEN 'CDE' THEN 'DEP' WHEN 'CRE' THEN 'RET' WHEN 'CID' THEN 'IDE' WHEN 'CIN' THEN 'INV' "
         "WHEN 'CDI' THEN 'DIS' WHEN 'CAB' THEN 'ABO' ELSE r.tp END, sum(r.saldo) "
         "FROM rcortecajaresumen(1, current_date::text, '') r GROUP BY 1 HAVING sum(r.saldo) <> 0",
         {0}, {}},
        {"corte de caja, total",
         "SELECT r.clave, r.total FROM rcortecajadetalle(1, current_date::text, '') r WHERE r.clave = 'TOTAL'", {0}, {}},
        {"corte de caja, folios",
         "SELECT r.tp, r.serie, r.folio, r.* FROM rcortecajadetalle(1, current_date::text, '') r WHERE r.folio <> ''",
         {0, 1, 2}, {}, true},
        // Count lines are what the till counted in a transaction: a cancellation writes none.
        {"tabulacion", "SELECT r.transaccion, r.* FROM rtabulacion(1, current_date::text, '') r", {0}, {}, true},
        {"pendientes de pago",
         "SELECT k.clienteid, x.* FROM cliente k, scontratopendientedepago(k.clienteid) x", {0}, {}},
        {"pendientes de deposito",
         "SELECT k.clienteid, x.* FROM cliente k, scontratopendientededeposito(k.clienteid) x", {0}, {}},
    });

// A cell typed by the teller: the text, then the grid's changed-cell event.
void Type(wxGrid* g, int row, int col, const std::string& text)
{
    g->SetCellValue(row, col, wxString::FromUTF8(text.c_str()));
    wxGridEvent changed(g->GetId(), wxEVT_GRID_CELL_CHANGED, g, row, col);
    g->ProcessWindowEvent(changed);
}

} // namespace

class BankRouteCancelTest : public CajaTest
{
protected:
    void SetUp() override
    {
        CajaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo administrator at the window: the serie whose folios the cancel window takes by default.
        ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(DemoLogin("LOGIN_USER")));
        gSerie = "ADM";
    }

    std::vector<Keyed> Estado() const
    {
        std::vector<Keyed> out;
        for (const PastDateReport& r : kEstado) out.push_back(KeyedRows(AdminRows(r.sql), r.key));
        return out;
    }

    // F4, the chooser's F2 and a deposit typed into the client's savings account.
    void CaptureDeposit(dlgCaja& c, const char* amount)
    {
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([](dlgDepositoi* chooser) {
                          SendCommand(chooser, dlgDepositoi::kNormal);
                          return wxID_OK;
                      }),
                      DriveDialog<dlgDepositoNormal>([&](dlgDepositoNormal* d) {
                          const int entry = EntryStartingWith(d->Contratos(), "AA ");
                          EXPECT_GE(entry, 0);
                          PickEntry(d->Contratos(), entry);
                          d->Cantidad()->ChangeValue(amount);
                          SendCommand(d, 10009);
                          return wxID_OK;
                      }));
    }
    std::string NextFolio() const { return Scalar("SELECT folio + 1 FROM usuario WHERE serie = 'ADM'"); }
    // F10 answered Yes, the folio box (the transaction's folios) and the print window left.
    void Register(dlgCaja& c, int folios)
    {
        const std::string folio = NextFolio();
        std::string mensaje = "ADM-" + folio;
        for (int i = 1; i < folios; ++i) mensaje += "," + std::to_string(std::stoi(folio) + i);
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", mensaje.c_str()),
                      DriveDialog<dlgImprimirF>([](dlgImprimirF*) { return wxID_CANCEL; }));
    }

    // A demo loan authorised and not yet disbursed, disbursed today into its client's savings in a transaction
    // of its own, so its instalments are there to pay and nothing of it has accrued.
    void DisburseADemoLoanToday()
    {
        const std::string loan = " FROM prestamo p JOIN contrato c ON c.clienteid = p.clienteid AND c.productopid = "
                                 "'AA' WHERE p.estatusprestamoid = 2 ORDER BY p.prestamoid LIMIT 1";
        prestamo = Scalar("SELECT p.prestamoid" + loan);
        ASSERT_FALSE(prestamo.empty()) << "the demo data has no authorised loan";
        cliente = std::stoi(Scalar("SELECT p.clienteid" + loan));
        AdminExec("UPDATE prestamo SET fechaprimerpago = NULL WHERE prestamoid = " + prestamo);
        cDispersaCredito d;
        d.ClienteID = cliente;
        d.ContratoID = Contract(cliente, "AA");
        CopyBounded(d.Serie, "ADM");
        CopyBounded(d.Producto, "AA");
        CopyBounded(d.Clave, Key(cliente));
        d.PrestamoID = std::stoi(prestamo);
        d.ImporteDispersado = std::stod(Scalar("SELECT monto FROM prestamo WHERE prestamoid = " + prestamo));
        PendingDisbursements[1] = d;
        Post(0);
    }
    // Instalment n of the loan, queued as the payment window queues it; returns its amount.
    double QueueInstalment(int n)
    {
        const std::string cuota =
            " FROM amortizacion WHERE noamortizacion = " + std::to_string(n) + " AND prestamoid = " + prestamo;
        cAbonoPrestamo a;
        a.ClienteID = cliente;
        a.IdRenglon = std::stoi(prestamo);
        a.Prestamo.PrestamoID = a.IdRenglon;
        a.Numero = a.NoPago = n;
        CopyBounded(a.Serie, "ADM");
        CopyBounded(a.Clave, Key(cliente));
        a.Capital = std::stod(Scalar("SELECT capital" + cuota));
        a.Interes = std::stod(Scalar("SELECT interes" + cuota));
        a.IVA = std::stod(Scalar("SELECT iva" + cuota));
        a.Otros = std::stod(Scalar("SELECT otros + seguro" + cuota));
        a.SubTotal = std::stod(Scalar("SELECT capital + interes + iva + otros + seguro" + cuota));
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
        return a.SubTotal;
    }

    std::string prestamo;
    int32_t cliente = 0;
};

TEST_F(BankRouteCancelTest, ATransactionSentToABankAndCancelledLeavesEverythingAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(DisburseADemoLoanToday());
    const std::string hoy = Scalar("SELECT current_date");
    const struct
    {
        const char* what;
        const char* deposito; // typed into the savings account, or none
        double importe;
        bool billetes; // counted in 500 notes rather than as a transfer
        bool abono;    // the loan's first instalment paid beside it
    } casos[] = {
        {"a savings deposit by transfer", "1,234.50", 1234.50, false, false},
        {"a savings deposit in notes", "1,000.00", 1000, true, false},
        {"a deposit in notes above the month's exempt cash, taxed", "20,000.00", 20000, true, false},
        {"a loan payment", nullptr, 0, false, true},
        {"a savings deposit and a loan payment", "1,000.00", 1000, false, true},
    };

    // A report that had no rows before would guard nothing (a log's new rows aside).
    {
        const std::vector<Keyed> hay = Estado();
        for (size_t i = 0; i < kEstado.size(); ++i) {
            if (!kEstado[i].grows) {
                EXPECT_FALSE(hay[i].empty()) << kEstado[i].name;
            }
        }
    }
    for (const auto& k : casos) {
        SCOPED_TRACE(k.what);
        const std::vector<Keyed> antes = Estado();
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(Key(cliente).c_str()), cliente);
        if (k.deposito) CaptureDeposit(c, k.deposito);
        const double pago = k.abono ? QueueInstalment(1) : 0;
        c.RefreshMovements();
        // The count grid's rows: the transfer first, the 500 note (instrument 2) at 16 - 2.
        if (k.billetes)
            Type(c.Recibido(), 16 - 2, dlgCaja::ColPiezas, std::to_string(std::lround(k.importe / 500)));
        else
            Type(c.Recibido(), 1, dlgCaja::ColCantidad, ToLatin1CString(AmountToText(k.importe + pago)));
        ASSERT_EQ(Utf8(c.EfectivoNeto()->GetValue()), Utf8(c.Total()->GetValue()));
        PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
        const std::string primero = NextFolio();
        Register(c, k.abono ? 2 : 1);
        const std::string n =
            Scalar("SELECT transaccionid FROM folio WHERE serie = 'ADM' AND folio = " + primero);
        ASSERT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " + n), "1");
        ASSERT_EQ(Scalar("SELECT count(*) FROM movimientocontrato WHERE tipo = 'IDE' AND transaccionid = " + n),
                  k.importe > 15000 ? "1" : "0")
            << "the branch exempts 15,000 of a month's cash";
        EXPECT_TRUE(Estado() != antes) << "nothing was done";

        // The designed order: the loan-payment folios, then the ordinary folio that holds the bank deposit.
        std::vector<std::string> orden;
        for (const std::vector<std::string>& f :
             AdminRows("SELECT folio FROM folio WHERE sucursalid = 1 AND serie = 'ADM' AND transaccionid = " + n +
                       " ORDER BY tipo = 2, folio"))
            orden.push_back(f[0]);
        ASSERT_EQ(orden.size(), k.abono ? 2u : 1u);
        for (const std::string& folio : orden) CancelFolio(c, folio);
        EXPECT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " + n), "0");
        w.reset();

        const std::vector<Keyed> despues = Estado();
        for (size_t i = 0; i < kEstado.size(); ++i) ExpectRowsAsBefore(kEstado[i], antes[i], despues[i]);
    }

    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, hoy);
}
