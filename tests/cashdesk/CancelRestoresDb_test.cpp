// Every kind of folio a teller posts (a registration sent to a bank account through the teller window itself),
// posted and then cancelled through the cancellation window on its day: balances, loans and their schedules,
// the payment window's quote, the portfolio, the ledger of the month, the cash cut, the client's statement and
// history, the month's deposit tax and the share capital read afterwards what they read before the folio was
// posted. A payment that settles a loan is not cancelled (README, "does not do yet").
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "CajaTestSupport.h"
#include "FolioTestSupport.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgImprimirF.h"
#include "support/DemoLogin.h"

namespace {

using Strings = std::vector<std::string>;
using Report = PastDateReport;

const std::set<std::string> kMayBeEmpty = {"rpartesocial", "scalculopagoindividual", "scalculopagogrupo"};

// Each column as an amount of two decimals, through a pattern ("sum(%s)").
std::string Amounts(const char* pattern, const std::vector<const char*>& columns)
{
    std::string out;
    for (const char* c : columns) {
        char e[64];
        std::snprintf(e, sizeof e, pattern, c);
        out += std::string(out.empty() ? "" : ", ") + "coalesce(" + e + ", 0)::numeric(18,2)";
    }
    return out;
}

// What is read of the day ('yyyy-mm-dd'), its month and the client.
std::vector<Report> Reports(const std::string& dia, int32_t clienteID)
{
    const std::string anio = dia.substr(0, 4), mes = std::to_string(std::stoi(dia.substr(5, 2)));
    const std::string cli = std::to_string(clienteID), d = "'" + dia + "'";
    const std::string inicio = "date_trunc('month', date " + d + ")::date";
    return {
        {"contratos",
         "SELECT c.contratoid, c.saldo, zsaldocomprometido(c), c.estatuscontratoid, c.fechavencimiento "
         "FROM contrato c",
         {0}, {}},
        {"chequeras", "SELECT chequeraid, saldoactual FROM chequera", {0}, {}},
        // Left out: the time of the last change; the next payment folio's number (a cancelled folio keeps
        // its number); days overdue and amount past due, the standing on the day of the last change, which no
        // report of a day reads (REGLAS.md of the loans, "Cartera vencida").
        {"prestamos",
         "SELECT p.prestamoid, j.key, j.value FROM prestamo p, jsonb_each_text(to_jsonb(p)) j "
         "WHERE j.key NOT IN ('fechamodifico', 'siguientefolio', 'diasatraso', 'saldovencido')",
         {0, 1}, {}},
        {"amortizaciones",
         "SELECT a.prestamoid, a.noamortizacion, j.key, j.value FROM amortizacion a, jsonb_each_text(to_jsonb(a)) j "
         "WHERE j.key NOT IN ('amortizacionid', 'diasatraso')",
         {0, 1, 2}, {}},
        {"scalculoabono",
         "SELECT s.* FROM prestamo p, scalculoabono(p.prestamoid, " + d + ") s WHERE p.estatusprestamoid IN (3, 4)",
         {0}, {}},
        {"scalculopagoindividual",
         "SELECT p.prestamoid, s.* FROM prestamo p, scalculopagoindividual(p.clienteid, p.noprestamo, " + d +
             ") s WHERE p.clienteid = " + cli + " AND p.grupoid = 1 AND p.estatusprestamoid IN (3, 4)",
         {0}, {}},
        {"scalculopagogrupo",
         "SELECT p.prestamoid, s.* FROM prestamo p, scalculopagogrupo(p.clienteid, p.noprestamo, " + d +
             ") s WHERE p.clienteid = " + cli + " AND p.grupoid <> 1 AND p.estatusprestamoid IN (3, 4)",
         {0}, {}},
        {"cartera_al", "SELECT * FROM cartera_al(" + d + ", 0)", {0}, {}},
        // A cancellation is posted as a reversing entry of its own: the month's debits and credits both grow.
        {"sbalanza", "SELECT * FROM sbalanza(" + anio + ", " + mes + ", '0', '99999', 0, 0)", {0}, {5, 6}},
        {"movipoliza por cuenta",
         "SELECT m.cuenta, sum(m.cargo - m.abono) FROM movipoliza m JOIN poliza z USING (polizaid) "
         "WHERE z.fecha BETWEEN " + inicio + " AND (" + inicio + " + interval '1 month' - interval '1 day')::date "
         "GROUP BY m.cuenta HAVING sum(m.cargo - m.abono) <> 0",
         {0}, {}},
        // The cut shows the folio and its cancellation apart, kinds of their own that net out: compared net.
        {"rcortecajaresumen",
         "SELECT CASE tp WHEN 'CDE' THEN 'DEP' WHEN 'CRE' THEN 'RET' WHEN 'CID' THEN 'IDE' WHEN 'CIN' THEN 'INV' "
         "WHEN 'CDI' THEN 'DIS' WHEN 'CAB' THEN 'ABO' ELSE tp END, sum(saldo) "
         "FROM rcortecajaresumen(0, " + d + ", '') GROUP BY 1 HAVING sum(saldo) <> 0",
         {0}, {}},
        // Compared as amounts: a day without folios has no totals row, and a total of nothing reads 0, one of a
        // movement and its contra 0.00.
        {"rcortecajadetalle total",
         "SELECT " + Amounts("sum(%s)", {"deposito", "retiro", "interes", "moratorio", "iva", "isr", "ide", "total"}) +
             " FROM rcortecajadetalle(0, " + d + ", '') "
         "WHERE clave = 'TOTAL'",
         {}, {}},
        // rcortecajatabulacion is left out: it sums the count lines of the day's transactions, and a
        // cancellation counts nothing (REGLAS.md of the cash reports, "Tabulación").
        // The statement lists the folio and its cancellation, each a line of its own: the closing line of each
        // account and loan is compared, but for the month's sums (columns 1 and 2), which count the two alike. A
        // loan paid out and taken back in the month gets a section of its own.
        {"sestadocuenta",
         "WITH s AS (SELECT * FROM sestadocuenta(0, " + cli + ", " + anio + ", " + mes +
             ") WITH ORDINALITY x(c0, c1, c2, c3, c4, c5, c6, c7, n)) "
             "SELECT (SELECT h.c1 FROM s h WHERE h.c0 LIKE ',%' AND h.n < s.n ORDER BY h.n DESC LIMIT 1), "
             "s.c3, s.c4, s.c5, s.c6, s.c7 FROM s WHERE s.c0 LIKE '-%'",
         {0}, {1, 2}, true},
        // The history lists the cancellation's movements after the folio's.
        {"shistoricocliente",
         "SELECT fecha, serie, folio, " +
             Amounts("%s", {"deposito", "retiro", "interes", "moratorio", "iva", "isr", "ide", "total"}) +
             ", descripcion FROM shistoricocliente(" + cli + ")",
         {0, 1, 2}, {}, true},
        {"zefectivomes", "SELECT * FROM zefectivomes(" + cli + ", " + inicio + ")", {}, {}},
        // The month's deposits and withdrawals count a movement and its contra alike (REGLAS.md of the
        // savings balances): the opening and closing balances are compared.
        {"rsaldomovimientos",
         "SELECT clave, producto, saldoinicial, saldofinal FROM rsaldomovimientos(0, '', '', -1, " + anio + ", " +
             mes + ", 0, 999999999.99, '') WHERE saldoinicial <> 0 OR saldofinal <> 0",
         {0, 1}, {}},
        {"rpartesocial",
         "SELECT clave, saldoinicial, saldofinal FROM rpartesocial(0, " + anio + ", " + mes +
             ", -1, -1) WHERE saldoinicial <> 0 OR saldofinal <> 0",
         {0}, {}},
    };
}

template <class Rows> std::vector<std::map<std::string, Strings>> TakeAll(const std::vector<Report>& reports, Rows rows)
{
    std::vector<std::map<std::string, Strings>> out;
    for (const Report& r : reports) out.push_back(KeyedRows(rows(r.sql), r.key));
    return out;
}

// The folios of a transaction, its loan payments' first: sent to a bank, the ordinary folio goes last.
std::string FoliosOf(long transaccion)
{
    return "SELECT folio FROM folio WHERE sucursalid = 1 AND transaccionid = " + std::to_string(transaccion) +
           " ORDER BY tipo = 2, folio";
}

// Each folio cancelled through the window on the day ('yyyy-mm-dd'), as the administrator.
void CancelFolios(const std::vector<Strings>& folios, const std::string& dia)
{
    for (const Strings& folio : folios) {
        SCOPED_TRACE("folio " + folio[0]);
        gSerie = "ADM";
        dlgCancelarFolio dlg(nullptr);
        ChooseDate(dlg.Fecha(), std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(5, 2)), std::stoi(dia.substr(8, 2)));
        dlg.Folio()->ChangeValue(folio[0]);
        dlg.Serie()->ChangeValue("ADM");
        dlg.Concepto()->ChangeValue("ERROR DE CAPTURA");
        wxCommandEvent click(wxEVT_TOOL, 1);
        wxTEST_DIALOG(dlg.OnCancelar(click), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
}

class CancelRestoresTest : public FolioTest
{
protected:

    std::vector<std::map<std::string, Strings>> Take(const std::vector<Report>& reports) const
    {
        return TakeAll(reports, [this](const std::string& sql) { return AdminRows(sql); });
    }

    static cFecha Date(const std::string& iso)
    {
        return cFecha().Set(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)));
    }

    // A payment of a loan as the payment window sends it; the amounts as given.
    void AddLoanPayment(int32_t prestamo, int32_t clienteID, int nopago, double capital, double interes,
                        double moratorio, double iva, double otros, double bonificacionMoratorio = 0,
                        long autorizacion = 0)
    {
        cAbonoPrestamo a;
        a.ClienteID = clienteID;
        a.IdRenglon = prestamo;
        a.Prestamo.PrestamoID = prestamo;
        CopyBounded(a.Serie, "ADM");
        a.Capital = capital;
        a.Interes = interes;
        a.Moratorio = moratorio;
        a.IVA = iva;
        a.Otros = otros;
        a.SubTotal = capital + interes + moratorio + iva + otros;
        a.BonificacionMoratorio = bonificacionMoratorio;
        a.ReferenciaB = autorizacion;
        a.NoPago = nopago;
        a.Numero = nopago;
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
    }
    // What the loan owes on its instalments due by the day, late interest included; returns its amount.
    double AddWhatIsDue(int32_t prestamo, const std::string& dia, bool waiveLateInterest = false)
    {
        const Strings d = AdminRows("SELECT sum(capital), sum(interes), sum(moratorio), sum(iva), sum(otros), "
                                    "max(noamortizacion) FROM zadeudo(" + Str(prestamo) + ", '" + dia +
                                    "') WHERE vencida")[0];
        const double moratorio = std::stod(d[2]);
        EXPECT_GT(moratorio, 0) << "no late interest by " << dia;
        long autorizacion = 0;
        if (waiveLateInterest) {
            const cFecha f = Date(dia);
            char fecha[16];
            std::snprintf(fecha, sizeof fecha, "%02d/%02d/%04d", f.Dia, f.Mes, f.Anio);
            autorizacion = std::stol(AdminScalar("SELECT iautorizacion(0, 'ADM', '" + std::string(fecha) + "', 0, " +
                                                 d[2] + ", 0, 'BONIFICACION', 0, 0)"));
            AdminExec("SELECT uautorizacionestatus(" + Str(autorizacion) + ", " + Str(cliente) + ", " + Str(prestamo) +
                      ")");
        }
        AddLoanPayment(prestamo, cliente, std::stoi(d[5]), std::stod(d[0]), std::stod(d[1]),
                       waiveLateInterest ? 0 : moratorio, std::stod(d[3]), std::stod(d[4]),
                       waiveLateInterest ? moratorio : 0, autorizacion);
        return std::stod(d[0]) + std::stod(d[1]) + (waiveLateInterest ? 0 : moratorio) + std::stod(d[3]) +
               std::stod(d[4]);
    }

    // Posts what is pending on the day with that much cash counted; returns the transaction.
    long PostOn(const std::string& dia, double efectivo)
    {
        if (efectivo != 0) AddCount(15, efectivo > 0 ? 1 : -1, efectivo > 0 ? efectivo : -efectivo);
        cTransaccion t;
        t.SetFecha(Date(dia));
        t.Efectivo = efectivo;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const long transaccion = t.TransaccionID;
        cTransaccion().Clear();
        return transaccion;
    }

    // Each folio of the transaction cancelled through the window on the day.
    void CancelAll(long transaccion, const std::string& dia) { CancelFolios(AdminRows(FoliosOf(transaccion)), dia); }
};

struct Kind
{
    const char* what;
    std::string dia;
    std::function<double()> lines; // adds the folio's lines; returns the cash they take in
    int32_t clienteID;
};

} // namespace

TEST_F(CancelRestoresTest, ACancelledFolioLeavesEverythingAsItWasBeforeItWasPosted)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string dia = "2026-06-15";
    const std::string vence1 =
        AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " +
                    Str(prestamoA));
    const std::string atraso = "2026-08-20";
    const double exento = Number("SELECT parteexentaide FROM sucursal WHERE sucursalid = 1");
    ASSERT_GT(Number("SELECT tasaide FROM sucursal WHERE sucursalid = 1"), 0);
    const int32_t grupo = static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE noprestamo = 'PG00018'"));
    ASSERT_GT(grupo, 0);
    // An investment is cancelled only while it runs: the offer is funded today.
    const std::string hoy = AdminScalar("SELECT current_date");
    ContratoDemo pf;
    pf.clienteID = cliente;
    pf.contratoID = std::stoi(AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + Str(cliente) + ", 'ADM', 0, 0, '" +
                                          hoy + "', to_char(date '" + hoy +
                                          "' + 180, 'YYYY-MM-DD'), 10000, 6.50, 1, '', 0, 0, 0, 4)"));

    const std::vector<Kind> kinds = {
        {"a savings deposit", dia, [&] { AddDeposit(cuenta, "AA", 1500.55); return 1500.55; }, cliente},
        {"a withdrawal", dia, [&] { AddWithdrawal(cuenta, "AA", 250); return -250.0; }, cliente},
        {"a share-capital deposit", dia, [&] { AddDeposit(parteSocial, "PS", 500); return 500.0; }, cliente},
        {"an investment funded at the till", hoy,
         [&] { AddInvestment(pf, "PF", 10000); return 10000.0; }, cliente},
        {"an instalment paid on its due day", vence1, [&] { return AddPayment(prestamoA, 1); }, cliente},
        {"a partial payment", vence1,
         [&] {
             const Strings a = AdminRows("SELECT interes, iva FROM amortizacion WHERE noamortizacion = 1 AND "
                                         "prestamoid = " + Str(prestamoA))[0];
             AddLoanPayment(prestamoA, cliente, 1, 100, std::stod(a[0]), 0, std::stod(a[1]), 0);
             return 100 + std::stod(a[0]) + std::stod(a[1]);
         },
         cliente},
        {"an overdue payment with late interest", atraso, [&] { return AddWhatIsDue(prestamoA, atraso); }, cliente},
        {"an overdue payment with its late interest waived", atraso,
         [&] { return AddWhatIsDue(prestamoA, atraso, true); }, cliente},
        {"a group loan payment", "2026-12-08",
         [&] {
             double total = 0;
             for (const Strings& s :
                  AdminRows("SELECT prestamoid, clienteid, nopago, capital, interes, moratorio, iva, otros "
                            "FROM scalculopagogrupo(" + Str(grupo) + ", 'PG00018', '2026-12-08') WHERE nopago > 0")) {
                 AddLoanPayment(std::stoi(s[0]), std::stoi(s[1]), std::stoi(s[2]), std::stod(s[3]), std::stod(s[4]),
                                std::stod(s[5]), std::stod(s[6]), std::stod(s[7]));
                 total += std::stod(s[3]) + std::stod(s[4]) + std::stod(s[5]) + std::stod(s[6]) + std::stod(s[7]);
             }
             EXPECT_GT(total, 0);
             return total;
         },
         grupo},
        {"a loan payout", dia, [&] { AddDisbursement(prestamoB, 5000); return 0.0; }, cliente},
        {"a deposit over the month's deposit-tax exemption", dia,
         [&] { AddDeposit(cuenta, "AA", exento + 10000); return exento + 10000; }, cliente},
        {"deposits, a withdrawal and a loan payment together", vence1,
         [&] {
             AddDeposit(cuenta, "AA", 300);
             AddDeposit(parteSocial, "PS", 100);
             AddWithdrawal(cuenta, "AA", 50);
             return 350 + AddPayment(prestamoA, 1);
         },
         cliente},
    };

    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::vector<Report> reports = Reports(k.dia, k.clienteID);
        const auto antes = Take(reports);
        const double efectivo = k.lines();
        const long transaccion = PostOn(k.dia, efectivo);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(AdminScalar("SELECT count(*) FROM folio WHERE sucursalid = 1 AND transaccionid = " +
                              Str(transaccion)),
                  "0");
        const auto posted = Take(reports);
        ASSERT_NE(posted, antes) << "the folio moved nothing";
        // A month may have no share capital yet; a client, no loan of a kind.
        for (size_t i = 0; i < reports.size(); ++i) {
            if (!kMayBeEmpty.count(reports[i].name)) {
                EXPECT_FALSE(posted[i].empty()) << reports[i].name << " reads nothing";
            }
        }
        CancelAll(transaccion, k.dia);
        ASSERT_FALSE(HasFatalFailure());
        const auto despues = Take(reports);
        for (size_t i = 0; i < reports.size(); ++i) ExpectRowsAsBefore(reports[i], antes[i], despues[i]);
        EXPECT_EQ(CountLineProblems(m_dbName), Strings());
        EXPECT_EQ(PortfolioProblems(m_dbName, k.dia), Strings());
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
}

namespace {

// The teller window of the administrator, on today, whose date picker is open.
class CancelSentToABankTest : public CajaTest
{
protected:
    void SetUp() override
    {
        CajaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(DemoLogin("LOGIN_USER")));
        gSerie = "ADM";
    }
};

} // namespace

TEST_F(CancelSentToABankTest, ARegistrationSentToABankAccountCancelledLeavesEverythingAsItWas)
{
    const std::string hoy = AdminScalar("SELECT current_date");
    const std::vector<Report> reports = Reports(hoy, 2);
    const auto rows = [this](const std::string& sql) { return AdminRows(sql); };
    const auto antes = TakeAll(reports, rows);

    // Client 2's deposit paid by a transfer, registered to the demo's BANORTE account.
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([](dlgDepositoi* chooser) {
                      SendCommand(chooser, dlgDepositoi::kNormal);
                      return wxID_OK;
                  }),
                  DriveDialog<dlgDepositoNormal>([&](dlgDepositoNormal* d) {
                      PickEntry(d->Contratos(), EntryStartingWith(d->Contratos(), "AA "));
                      d->Cantidad()->ChangeValue("1,234.50");
                      SendCommand(d, 10009);
                      return wxID_OK;
                  }));
    c.Recibido()->SetCellValue(1, dlgCaja::ColCantidad, "1,234.50");
    wxGridEvent changed(c.Recibido()->GetId(), wxEVT_GRID_CELL_CHANGED, c.Recibido(), 1, dlgCaja::ColCantidad);
    c.Recibido()->ProcessWindowEvent(changed);
    PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), "0123456789"));
    const std::string folio = AdminScalar("SELECT folio + 1 FROM usuario WHERE serie = 'ADM'");
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Mensaje", ("ADM-" + folio).c_str()),
                  DriveDialog<dlgImprimirF>([](dlgImprimirF*) { return wxID_CANCEL; }));
    const std::string transaccion =
        AdminScalar("SELECT transaccionid FROM folio WHERE serie = 'ADM' AND folio = " + folio);
    ASSERT_NE(transaccion, "");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " + transaccion),
              "1");
    ASSERT_NE(TakeAll(reports, rows), antes) << "the folio moved nothing";

    CancelFolios(AdminRows(FoliosOf(std::stol(transaccion))), hoy);
    ASSERT_FALSE(HasFatalFailure());
    const auto despues = TakeAll(reports, rows);
    for (size_t i = 0; i < reports.size(); ++i) ExpectRowsAsBefore(reports[i], antes[i], despues[i]);
    EXPECT_EQ(CountLineProblems(m_dbName), Strings());
    ExpectInvestmentsConsistent(m_dbName);
}
