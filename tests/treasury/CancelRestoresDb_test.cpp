// What is taken back leaves everything as it was: each kind of bank movement the treasury windows post, a
// manual entry, an investment's funding and a loan's payout at the till, and a non-working day, each done and
// undone the way its window does it, and the checkbooks, the savings, the loans and the ledger read before and
// after.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "common/ZelvoError.h"
#include "model/cInhabil.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/WholeState.h"
#include "treasury/RetiroBancoTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using Keyed = std::map<std::string, Strings>;

// The months the cases post in: November 2026, where the windows' tests date them, and the current one.
const char* const kMeses = "(VALUES (2026, 11), (extract(year FROM current_date)::int, "
                           "extract(month FROM current_date)::int)) AS m (y, mo)";

// The checkbooks, the ledger, loans and instalments as the shared state reads them, and beside them what these
// cases move.
const std::vector<PastDateReport> kEstado = WithState(
    BankAndLedgerState(kMeses),
    {
        // An investment whose funding was cancelled keeps the conditions the funding gave it, the past balances
        // being figured on them (db/savings/REGLAS.md): its dates are read while it is not waiting for a funding.
        {"contrato",
         "SELECT c.contratoid, j.key, j.value FROM contrato c, jsonb_each_text(to_jsonb(c) - 'fechamodifico' - "
         "'usuariomodifico' - 'fechacontrato' - 'fechavencimiento' - 'fechaultimopagointeres') j",
         {0, 1}, {}},
        {"vigencia",
         "SELECT c.contratoid, c.fechacontrato, c.fechavencimiento, c.fechaultimopagointeres FROM contrato c "
         "WHERE c.estatuscontratoid <> 4",
         {0}, {}},
        {"retirobanco", "SELECT r.retirobancoid, r.contratoid, r.importe, r.movibancoid IS NULL FROM retirobanco r",
         {0}, {}},
        LoanColumns(),
        {"garantia", "SELECT g.garantiaid, j.key, j.value FROM garantia g, jsonb_each_text(to_jsonb(g)) j", {0, 1},
         {}},
        {"cartera_al",
         "SELECT d::date, r.* FROM (VALUES (date '2026-11-16'), (current_date)) AS v (d), cartera_al(d, 0) r",
         {0, 1}, {}},
    });

const char* const kBanorte = "0123456789", *kBbva = "0198765432";

class CancelRestoresTest : public retiro::RetiroBancoTest
{
protected:

    std::vector<Keyed> Estado() const
    {
        std::vector<Keyed> out;
        for (const PastDateReport& r : kEstado) out.push_back(KeyedRows(AdminRows(r.sql), r.key));
        return out;
    }

    // The folio of a contract's latest movement of a type.
    std::string Folio(const std::string& tipo, const std::string& where) const
    {
        return Q("SELECT f.folio FROM movimientocontrato m JOIN folio f ON f.folioid = m.folioid WHERE m.tipo = '" +
                 tipo + "' AND " + where + " ORDER BY m.movimientocontratoid DESC LIMIT 1");
    }
    // A withdrawal's entry and movement as the withdrawal window writes them, its bank line first.
    static cMoviBancoR Retiro(const cChequera& chequera, const char* tipo, const char* contra, double importe)
    {
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line(chequera.Cuenta, 0, importe);
        MovimientosPoliza[1] = Line(contra, importe, 0);
        return Withdrawal(chequera, 2026, 11, 16, tipo, tipo, "PROVEEDOR", "RETIRO DE PRUEBA");
    }
};

} // namespace

TEST_F(CancelRestoresTest, WhatIsTakenBackLeavesEverythingAsItWas)
{
    const cChequera& banorte = ChequeraOf(kBanorte);
    const cChequera& bbva = ChequeraOf(kBbva);
    const std::string hoy = Q("SELECT current_date");
    const std::string pf = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    // What the till's cases take back: a loan authorised for client 22, to be paid out into his savings, and an
    // investment offer of client 5 waiting for its funding at the till.
    const std::string prestamo = Q(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 22, 2, 1, 4, 1, '', 3, 36, 72, '2026-11-16', '', '2026-12-16', 1, "
        "30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '2026-11-10', 0, 4, '', '', '', '', 'HORNO', "
        "'', 1)");
    const std::string oferta = Q("SELECT icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, '" + hoy + "', (date '" + hoy +
                                 "' + 90)::text, 7000, 7.00, 1, '', 0, 0, 0, 4)");
    // A day ahead on which instalments of loans in force fall due.
    const std::string inhabil =
        Q("SELECT min(x.fechavencimiento) FROM amortizacion x JOIN prestamo p USING (prestamoid) "
          "WHERE p.sucursalid = 1 AND p.estatusprestamoid IN (3, 4) AND x.estatus < 2 "
          "AND x.fechavencimiento > current_date + 1 AND extract(isodow FROM x.fechavencimiento) <> 7");
    ASSERT_FALSE(prestamo.empty());
    ASSERT_FALSE(oferta.empty());
    ASSERT_FALSE(inhabil.empty());

    // Each case does its thing and answers how its window takes it back.
    using Deshacer = std::function<void()>;
    auto cancela = [](long id) { return [id] { CancelMoviBanco(id); }; };
    const struct
    {
        const char* what;
        std::function<Deshacer()> hacer;
    } casos[] = {
        {"a deposit by transfer",
         [&] { return cancela(Deposit(banorte, 2026, 11, 16, 1500, "TRANSF", "ENTIDAD").MoviBancoID); }},
        {"a cheque deposited that comes back",
         [&] {
             MovimientosPoliza.clear();
             MovimientosPoliza[0] = Line(banorte.Cuenta, 800, 0, "CHEQUE");
             MovimientosPoliza[1] = Line("210101", 0, 800);
             cPoliza p = Header("I", 2026, 11, 16, "DEPOSITO DE CHEQUE");
             cMoviBanco b;
             b.SetSerie("ADM");
             b.SetFecha(cFecha().Set(2026, 11, 16));
             b.ChequeraID = banorte.ChequeraID;
             b.SetTipoMovimiento("DE");
             b.SetNoDocumento("CHQ 4411");
             b.SetBeneficiario("ENTIDAD");
             b.Importe = -2;
             StoreDeposit(p, b);
             return cancela(b.MoviBancoID);
         }},
        {"an investment funded into the bank",
         [&] {
             const std::string contrato = Q("SELECT contratoid FROM contrato WHERE clienteid = 3 AND estatuscontratoid = 4");
             const std::string monto = Q("SELECT monto FROM contrato WHERE contratoid = " + contrato);
             const int y = std::stoi(hoy.substr(0, 4)), m = std::stoi(hoy.substr(5, 2)), d = std::stoi(hoy.substr(8, 2));
             const cMoviBanco b =
                 ContractDeposit(banorte, y, m, d, std::stod(monto), pf.c_str(), 3, std::stoi(contrato));
             return cancela(b.MoviBancoID);
         }},
        {"a loan paid out by cheque", [&] { return cancela(Payout("*PG PG00004")); }},
        {"a loan paid out by transfer",
         [&] {
             retiro::Window d = Nuevo(retiro::kTransferencia, "");
             ChooseClient2(d.get());
             ChoosePending(d.get(), "*PG PG00004");
             Save(d.get());
             return cancela(d->Movement().MoviBancoID);
         }},
        {"a savings withdrawal paid by the bank", [&] { return cancela(Payout("-AA")); }},
        {"a bank commission", [&] { return cancela(Commission("80")); }},
        {"a cheque to a supplier", [&] { return cancela(Retiro(banorte, "CH", "540103", 1200).MoviBancoID); }},
        {"a transfer between two checkbooks",
         [&] {
             const long sale = Retiro(banorte, "TR", bbva.Cuenta, 20000).MoviBancoID;
             MovimientosPoliza.clear();
             MovimientosPoliza[0] = Line(bbva.Cuenta, 20000, 0, "TRASPASO");
             MovimientosPoliza[1] = Line(banorte.Cuenta, 0, 20000);
             cPoliza p = Header("I", 2026, 11, 16, "TRASPASO ENTRE CUENTAS");
             cMoviBanco b;
             b.SetSerie("ADM");
             b.SetFecha(cFecha().Set(2026, 11, 16));
             b.ChequeraID = bbva.ChequeraID;
             b.SetTipoMovimiento("DE");
             b.SetNoDocumento("TRASPASO");
             b.SetBeneficiario("ENTIDAD");
             b.Importe = -1;
             StoreDeposit(p, b);
             const long entra = b.MoviBancoID;
             return [entra, sale] {
                 CancelMoviBanco(entra);
                 CancelMoviBanco(sale);
             };
         }},
        {"a manual journal entry",
         [&] {
             const cPoliza p = Post("D", 2026, 11, 16, "AJUSTE", {Line("540103", 350, 0), Line("210101", 0, 350)});
             const int32_t id = p.PolizaID;
             return [id] { CancelPoliza("ADM", id); };
         }},
        {"an investment funded at the till",
         [&] {
             const std::string monto = Q("SELECT monto FROM contrato WHERE contratoid = " + oferta);
             AdminScalar("SELECT fdeposito(utransaccionid(1), 5, 0, " + oferta + ", 'ADM', '" + hoy + "', 'PF', " + monto +
                         ", " + monto + ", 'DEPOSITO DE INVERSION')");
             const std::string folio = Folio("INV", "m.contratoid = " + oferta);
             return [this, hoy, folio] {
                 AdminScalar("SELECT fcancelafolio('" + hoy + "', 'ADM', " + folio + ", 'ERROR DE CAPTURA', 'ADM')");
             };
         }},
        {"a loan paid out into savings at the till",
         [&] {
             AdminScalar("SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-11-16', 'AA', 0, 0, " + prestamo + ", 3000)");
             const std::string folio = Folio("DIS", "m.referenciaid = " + prestamo);
             return [this, folio] {
                 AdminScalar("SELECT fcanceladispercion('2026-11-16', 'ADM', " + folio + ", 'ERROR', 'ADM')");
             };
         }},
        {"a non-working day",
         [&] {
             cInhabil d;
             d.SucursalID = 1;
             d.SetFecha(cFecha().Set(std::stoi(inhabil.substr(0, 4)), std::stoi(inhabil.substr(5, 2)),
                                     std::stoi(inhabil.substr(8, 2))));
             d.SetConcepto("CIERRE DE LA SUCURSAL");
             d.Insert();
             const int32_t id = d.InhabilID;
             return [id] {
                 cInhabil borrado;
                 borrado.InhabilID = id;
                 borrado.Delete();
             };
         }},
    };

    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        const std::vector<Keyed> antes = Estado();
        try {
            const Deshacer deshacer = c.hacer();
            SetSessionResult(nullptr);
            EXPECT_TRUE(Estado() != antes) << "nothing was done";
            deshacer();
        } catch (const ZelvoError& e) {
            ADD_FAILURE() << e.Text();
        }
        SetSessionResult(nullptr);
        const std::vector<Keyed> despues = Estado();
        for (size_t i = 0; i < kEstado.size(); ++i) ExpectRowsAsBefore(kEstado[i], antes[i], despues[i]);
    }

    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectCountLinesConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, hoy);
}
