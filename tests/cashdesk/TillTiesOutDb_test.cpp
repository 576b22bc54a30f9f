// Each teller's cash told three ways, day by day: what the ledger's cash account moved through the teller's
// folios (their transactions' entries and the entries that cancel them), what the cash cut says came in and
// went out (its summary and its detail), and the cut's count of the instruments; and at each month end each
// branch's cash account against its opening and the cuts. Taken over the demo's 2026 and today, and again after
// every kind of folio a till posts, and after its cancellation through the cancellation window.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include <wx/frame.h>
#include "support/DemoLogin.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "CajaTestSupport.h"
#include "FolioTestSupport.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgImprimirF.h"
#include "model/Catalogs.h"

namespace {

using Strings = std::vector<std::string>;

// The tellers' days from :desde to :hasta: a day a teller posted or had a folio cancelled, and today.
const std::string kDias =
    "WITH dias AS (SELECT t.serie, t.fecha FROM transaccion t WHERE t.fecha BETWEEN :desde AND :hasta "
    "UNION SELECT f.serie, c.fecha FROM cancelacionfolio c JOIN folio f USING (folioid) "
    "WHERE c.fecha BETWEEN :desde AND :hasta "
    "UNION SELECT u.serie, current_date FROM usuario u WHERE current_date BETWEEN :desde AND :hasta) ";

// Transactions sent to a bank account: the client's cheque or transfer went to the bank, not into the till.
const std::string kABanco = "EXISTS (SELECT 1 FROM movibanco v WHERE v.transaccionid = t.transaccionid "
                            "AND v.serie = btrim(t.serie) AND v.clase = 'D')";

// One figure per teller and day (serie, day, amount), each a way the till's money is told. The cash account
// takes all the till takes, cheques and transfers counted at the till as well as notes and coins: each line
// books the whole amount on the teller's account (db/loans/REGLAS.md, "cargo a la cuenta de caja del usuario").
const PastDateReport kFiguras[] = {
    // Cancelled, a folio's entry turns round on the account its transaction booked to (cancelacion.sql).
    {"the ledger's cash account",
     kDias +
         ", asientos AS (SELECT t.serie, t.fecha, t.polizaid, coalesce(t.cuentacaja, zcuentacaja(t.serie)) AS cuenta "
         "FROM transaccion t UNION SELECT f.serie, c.fecha, c.polizaid, coalesce(t.cuentacaja, zcuentacaja(f.serie)) "
         "FROM cancelacionfolio c JOIN folio f USING (folioid) JOIN transaccion t ON t.sucursalid = f.sucursalid "
         "AND t.transaccionid = f.transaccionid WHERE c.polizaid IS NOT NULL) "
         "SELECT d.serie, d.fecha, coalesce((SELECT sum(m.cargo - m.abono) FROM asientos a JOIN movipoliza m "
         "ON m.polizaid = a.polizaid AND btrim(m.cuenta) = a.cuenta WHERE a.serie = d.serie AND a.fecha = d.fecha), "
         "0)::numeric(18,2) FROM dias d",
     {0, 1}, {}},
    // A payout goes into the borrower's savings and the deposit tax is taken from the account: neither passes
    // through the till (the payout's cash leaves as a withdrawal).
    {"the cut's summary",
     kDias + "SELECT d.serie, d.fecha, (SELECT coalesce(sum(r.saldo), 0) FROM rcortecajaresumen(0, d.fecha::text, "
             "d.serie::text) r WHERE r.tp NOT IN ('DIS', 'CDI', 'IDE', 'CID'))::numeric(18,2) FROM dias d",
     {0, 1}, {}},
    // The same by folio: the disbursement folios left out, the tax added back to what the client handed in.
    {"the cut's detail",
     kDias + "SELECT d.serie, d.fecha, (SELECT coalesce(sum(x.total + x.ide), 0) FROM rcortecajadetalle(0, "
             "d.fecha::text, d.serie::text) x JOIN folio f ON f.serie = x.serie::bpchar AND f.folio::text = x.folio "
             "WHERE f.tipo <> 1)::numeric(18,2) FROM dias d",
     {0, 1}, {}},
};

// The count against the folios it counted: the cut's count section, but for the cheques and transfers of a
// transaction sent to a bank, and the day's counted folios as registered. A cancelled folio keeps its count
// lines in the day's count (REGLAS.md of the cash reports, "Tabulación"), so its cancellation is left out here;
// a transaction posted without a count (the demo's history, posted through the functions) has none to compare.
const PastDateReport kConteo[] = {
    {"the cut's count",
     kDias + "SELECT d.serie, d.fecha, ((SELECT coalesce(sum(x.total), 0) FROM rcortecajatabulacion(0, "
             "d.fecha::text, d.serie::text) x) - (SELECT coalesce(sum(b.importe), 0) FROM tabulacion b JOIN "
             "transaccion t USING (sucursalid, transaccionid) WHERE t.serie = d.serie AND t.fecha = d.fecha "
             "AND b.instrumentoid IN (15, 16) AND " + kABanco + "))::numeric(18,2) FROM dias d",
     {0, 1}, {}},
    {"the folios counted",
     kDias + "SELECT d.serie, d.fecha, (SELECT coalesce(sum(x.total + x.ide), 0) FROM rcortecajadetalle(0, "
             "d.fecha::text, d.serie::text) x JOIN folio f ON f.serie = x.serie::bpchar AND f.folio::text = x.folio "
             "WHERE f.tipo <> 1 AND x.tp <> 'CAN' AND EXISTS (SELECT 1 FROM tabulacion b WHERE b.sucursalid = "
             "f.sucursalid AND b.transaccionid = f.transaccionid))::numeric(18,2) FROM dias d",
     {0, 1}, {}},
};

// Each branch's cash accounts at the end of every month from :desde's to :hasta's, and today: the ledger's
// balance, and its balance the month before with the month's cuts. The till's money taken to a bank is an entry
// written by hand (the demo's monthly cash deposit), no till's operation: those entries are added to it. A
// deposit taken at another branch's till books in the till's branch (README), as its cut counts it.
const PastDateReport kCierres[] = {
    {"month ends",
     "WITH cierres AS MATERIALIZED (SELECT s.sucursalid, g::date AS dia, date_trunc('month', g)::date AS inicio "
     "FROM sucursal s CROSS JOIN generate_series(date_trunc('month', :desde), least(current_date, date_trunc("
     "'month', :hasta) + interval '1 month - 1 day'), interval '1 day') g WHERE g::date = (date_trunc('month', g) "
     "+ interval '1 month - 1 day')::date UNION SELECT s.sucursalid, current_date, date_trunc('month', "
     "current_date)::date FROM sucursal s), "
     "cuentas AS (SELECT t.sucursalid, coalesce(t.cuentacaja, zcuentacaja(t.serie)) AS cuenta FROM transaccion t "
     "UNION SELECT u.sucursalid, btrim(u.cuenta) FROM usuario u), "
     "lineas AS MATERIALIZED (SELECT z.sucursalid, z.fecha, z.tipointerno, m.cargo - m.abono AS neto FROM "
     "movipoliza m JOIN poliza z USING (polizaid) JOIN cuentas c ON c.sucursalid = z.sucursalid AND c.cuenta = "
     "btrim(m.cuenta)), "
     "cortes AS MATERIALIZED (SELECT k.sucursalid, k.dia, (SELECT coalesce(sum(r.saldo), 0) FROM "
     "rcortecajaresumen(k.sucursalid, k.dia::text, '') r WHERE r.tp NOT IN ('DIS', 'CDI', 'IDE', 'CID')) AS neto "
     "FROM (SELECT DISTINCT c.sucursalid, g::date AS dia FROM cierres c CROSS JOIN generate_series(c.inicio, "
     "c.dia, interval '1 day') g) k) "
     "SELECT c.sucursalid, c.dia, (SELECT coalesce(sum(l.neto), 0) FROM lineas l WHERE l.sucursalid = c.sucursalid "
     "AND l.fecha <= c.dia)::numeric(18,2), ((SELECT coalesce(sum(l.neto), 0) FROM lineas l WHERE l.sucursalid = "
     "c.sucursalid AND (l.fecha < c.inicio OR (l.fecha <= c.dia AND l.tipointerno = 'P'))) + (SELECT "
     "coalesce(sum(k.neto), 0) FROM cortes k WHERE k.sucursalid = c.sucursalid AND k.dia BETWEEN c.inicio AND "
     "c.dia))::numeric(18,2) FROM cierres c ORDER BY 1, 2",
     {0, 1}, {}},
};

std::string Between(std::string sql, const std::string& desde, const std::string& hasta)
{
    for (size_t at; (at = sql.find(":desde")) != std::string::npos;) sql.replace(at, 6, "date '" + desde + "'");
    for (size_t at; (at = sql.find(":hasta")) != std::string::npos;) sql.replace(at, 6, "date '" + hasta + "'");
    return sql;
}

// How the client pays: notes and coins (the cents below the smallest coin by transfer, as the window only
// takes them), a cheque, or a transfer.
enum class Pago { Efectivo, Cheque, Transferencia };

// The folios of a transaction, its ordinary folio first: a payout's withdrawal goes before its disbursement.
std::string FoliosOf(long transaccion)
{
    return "SELECT btrim(serie), folio FROM folio WHERE sucursalid = 1 AND transaccionid = " +
           std::to_string(transaccion) + " ORDER BY tipo <> 2, folio";
}

class TillTiesOutTest : public FolioTest
{
protected:

    // The figures of each teller's days from desde to hasta told alike; returns how many days moved money.
    int ExpectTillsTiedOut(const std::string& desde, const std::string& hasta) const
    {
        int conDinero = 0;
        const auto compara = [&](const PastDateReport* reports, size_t n) {
            const auto base = KeyedRows(AdminRows(Between(reports[0].sql, desde, hasta)), reports[0].key);
            for (const auto& [key, row] : base)
                if (row[2] != "0.00") ++conDinero;
            for (size_t i = 1; i < n; ++i) {
                const auto otro = KeyedRows(AdminRows(Between(reports[i].sql, desde, hasta)), reports[i].key);
                EXPECT_EQ(otro.size(), base.size()) << reports[i].name;
                for (const auto& [key, row] : base) {
                    const auto it = otro.find(key);
                    const std::string valor = it == otro.end() ? "(none)" : it->second[2];
                    if (valor != row[2])
                        ADD_FAILURE() << key << ": " << reports[0].name << " " << row[2] << ", " << reports[i].name
                                      << " " << valor;
                }
            }
        };
        compara(kFiguras, std::size(kFiguras));
        compara(kConteo, std::size(kConteo));
        for (const Strings& fila : AdminRows(Between(kCierres[0].sql, desde, hasta)))
            if (fila[2] != fila[3])
                ADD_FAILURE() << "branch " << fila[0] << " at " << fila[1] << ": cash accounts " << fila[2]
                              << ", opening and cuts " << fila[3];
        return conDinero;
    }

    static cFecha Date(const std::string& iso)
    {
        return cFecha().Set(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)));
    }

    // The count the window builds for that much taken in (out when negative), paid that way.
    static double Count(double importe, Pago pago)
    {
        const int signo = importe < 0 ? -1 : 1;
        long centavos = std::lround(std::fabs(importe) * 100);
        if (pago != Pago::Efectivo) {
            if (centavos > 0) AddCount(pago == Pago::Cheque ? 16 : 15, signo, centavos / 100.0);
            return 0;
        }
        static const std::pair<int32_t, long> kPiezas[] = {{1, 100000}, {2, 50000}, {3, 20000}, {4, 10000},
                                                           {5, 5000},   {7, 2000},  {8, 1000},  {9, 500},
                                                           {10, 200},   {11, 100},  {12, 50},   {13, 20},
                                                           {14, 10}};
        double billetes = 0;
        for (const auto& [instrumento, valor] : kPiezas) {
            if (centavos < valor) continue;
            AddCount(instrumento, signo * static_cast<double>(centavos / valor), valor / 100.0);
            billetes += signo * static_cast<double>(centavos / valor * valor) / 100;
            centavos %= valor;
        }
        if (centavos > 0) AddCount(15, signo, centavos / 100.0);
        // The window's cash figure: the notes and coins, in whole units.
        return std::trunc(billetes);
    }

    // Posts what is pending on the day, counted; returns the transaction.
    long PostOn(const std::string& dia, double importe, Pago pago)
    {
        cTransaccion t;
        t.Efectivo = Count(importe, pago);
        t.SetFecha(Date(dia));
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const long transaccion = t.TransaccionID;
        cTransaccion().Clear();
        return transaccion;
    }

    // A payment of a loan as the payment window sends it, under the session's serie.
    void AddLoanPayment(int32_t prestamo, int32_t clienteID, int nopago, const Strings& importes)
    {
        cAbonoPrestamo a;
        a.ClienteID = clienteID;
        a.IdRenglon = prestamo;
        a.Prestamo.PrestamoID = prestamo;
        CopyBounded(a.Serie, ToLatin1CString(gSerie));
        a.Capital = std::stod(importes[0]);
        a.Interes = std::stod(importes[1]);
        a.Moratorio = std::stod(importes[2]);
        a.IVA = std::stod(importes[3]);
        a.Otros = std::stod(importes[4]);
        a.SubTotal = a.Capital + a.Interes + a.Moratorio + a.IVA + a.Otros;
        a.NoPago = nopago;
        a.Numero = nopago;
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
    }
    // What the loan owes on its instalments due by the day, late interest included (or waived through an
    // authorisation); returns what the client pays.
    double AddWhatIsDue(int32_t prestamo, const std::string& dia, bool waiveLateInterest = false)
    {
        Strings d = AdminRows("SELECT sum(capital), sum(interes), sum(moratorio), sum(iva), sum(otros), "
                              "max(noamortizacion) FROM zadeudo(" + Str(prestamo) + ", '" + dia +
                              "') WHERE vencida")[0];
        const std::string moratorio = d[2];
        EXPECT_GT(std::stod(moratorio), 0) << "no late interest by " << dia;
        if (waiveLateInterest) {
            const std::string fecha = dia.substr(8, 2) + "/" + dia.substr(5, 2) + "/" + dia.substr(0, 4);
            const std::string autorizacion = AdminScalar("SELECT iautorizacion(0, 'ADM', '" + fecha + "', 0, " +
                                                         moratorio + ", 0, 'BONIFICACION', 0, 0)");
            AdminExec("SELECT uautorizacionestatus(" + autorizacion + ", " + Str(cliente) + ", " + Str(prestamo) +
                      ")");
            d[2] = "0";
            AddLoanPayment(prestamo, cliente, std::stoi(d[5]), d);
            PendingLoanPayments.rbegin()->second.BonificacionMoratorio = std::stod(moratorio);
            PendingLoanPayments.rbegin()->second.ReferenciaB = std::stol(autorizacion);
        } else {
            AddLoanPayment(prestamo, cliente, std::stoi(d[5]), d);
        }
        return std::stod(d[0]) + std::stod(d[1]) + std::stod(d[2]) + std::stod(d[3]) + std::stod(d[4]);
    }

    // The session and the lines as the teller of that serie.
    void As(const std::string& serie)
    {
        ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(serie == "CAJ" ? "cajera" : DemoLogin("LOGIN_USER")));
        gSerie = serie;
    }

    // Each folio of the transaction cancelled through the window on the day, by the administrator.
    void CancelAll(long transaccion, const std::string& dia)
    {
        As("ADM");
        for (const Strings& folio : AdminRows(FoliosOf(transaccion))) {
            SCOPED_TRACE(folio[0] + "-" + folio[1]);
            dlgCancelarFolio dlg(nullptr);
            ChooseDate(dlg.Fecha(), std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(5, 2)),
                       std::stoi(dia.substr(8, 2)));
            dlg.Folio()->ChangeValue(folio[1]);
            dlg.Serie()->ChangeValue(folio[0]);
            dlg.Concepto()->ChangeValue("ERROR DE CAPTURA");
            wxCommandEvent click(wxEVT_TOOL, 1);
            wxTEST_DIALOG(dlg.OnCancelar(click), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
        }
    }

    // Client 2's deposit paid by a transfer and registered to the demo's BANORTE account through the teller
    // window, today; returns the transaction.
    long RegisterToABank(double importe)
    {
        LoadCatalogProductosP();
        LoadCatalogInstrumentos();
        LoadCatalogChequeras();
        gHomoclave = "MTZ";
        wxFrame owner(nullptr, wxID_ANY, "caja");
        WindowPtr<dlgCaja> c(new dlgCaja(&owner));
        const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 2");
        Search(*c, wxString::FromUTF8(clave.c_str()), 2);
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.2f", importe);
        wxTEST_DIALOG(SendCommand(c.get(), dlgCaja::kDeposito),
                      DriveDialog<dlgDepositoi>([](dlgDepositoi* chooser) {
                          SendCommand(chooser, dlgDepositoi::kNormal);
                          return wxID_OK;
                      }),
                      DriveDialog<dlgDepositoNormal>([&](dlgDepositoNormal* d) {
                          PickEntry(d->Contratos(), EntryStartingWith(d->Contratos(), "AA "));
                          d->Cantidad()->ChangeValue(texto);
                          SendCommand(d, 10009);
                          return wxID_OK;
                      }));
        c->Recibido()->SetCellValue(1, dlgCaja::ColCantidad, texto);
        wxGridEvent changed(c->Recibido()->GetId(), wxEVT_GRID_CELL_CHANGED, c->Recibido(), 1, dlgCaja::ColCantidad);
        c->Recibido()->ProcessWindowEvent(changed);
        PickEntry(c->Cuenta(), EntryStartingWith(c->Cuenta(), "0123456789"));
        const std::string folio = AdminScalar("SELECT folio + 1 FROM usuario WHERE serie = 'ADM'");
        wxTEST_DIALOG(SendCommand(c.get(), dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", ("ADM-" + folio).c_str()),
                      DriveDialog<dlgImprimirF>([](dlgImprimirF*) { return wxID_CANCEL; }));
        const std::string transaccion =
            AdminScalar("SELECT transaccionid FROM folio WHERE serie = 'ADM' AND folio = " + folio);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " +
                              (transaccion.empty() ? "0" : transaccion)),
                  "1");
        return transaccion.empty() ? 0 : std::stol(transaccion);
    }
};

// One kind of work at the till: the teller, the day, and the posting, which returns its transaction.
struct Kind
{
    const char* what;
    const char* serie;
    std::string dia;
    std::function<long()> post;
    std::string cancelDia = std::string(); // the cancellation's day (the posting's when empty)
    bool cancela = true;
};

} // namespace

TEST_F(TillTiesOutTest, TheDemosTillsTieOutEveryDayAndMonthEnd)
{
    const std::string hoy = AdminScalar("SELECT current_date");
    // A history of empty tills would guard nothing; the demo's day at the till of 22 September is counted.
    EXPECT_GT(ExpectTillsTiedOut("2026-01-01", hoy), 40);
    EXPECT_NE(AdminScalar("SELECT count(*) FROM tabulacion b JOIN transaccion t USING (sucursalid, transaccionid) "
                          "WHERE t.fecha = '2026-09-22'"),
              "0");
    EXPECT_EQ(CountLineProblems(m_dbName), Strings());
}

TEST_F(TillTiesOutTest, TheyStillTieOutThroughADaysWorkAndItsCancellation)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const std::string dia = "2026-06-15", despues = "2026-06-17";
    const std::string vence1 =
        AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " +
                    Str(prestamoA));
    const std::string atraso = "2026-08-20";
    const std::string hoy = AdminScalar("SELECT current_date");
    const double exento = Number("SELECT parteexentaide FROM sucursal WHERE sucursalid = 1");
    ASSERT_GT(Number("SELECT tasaide FROM sucursal WHERE sucursalid = 1"), 0);
    const int32_t grupo = static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE noprestamo = 'PG00018'"));
    ASSERT_GT(grupo, 0);
    // The second teller of the head office: the teller window's user, who posts today only.
    ASSERT_EQ(AdminScalar("SELECT sucursalid FROM usuario WHERE serie = 'CAJ'"), "1");
    ContratoDemo pf;
    pf.clienteID = cliente;
    pf.contratoID = std::stoi(AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + Str(cliente) + ", 'ADM', 0, 0, '" +
                                          hoy + "', to_char(date '" + hoy +
                                          "' + 180, 'YYYY-MM-DD'), 10000, 6.50, 1, '', 0, 0, 0, 4)"));
    const auto serieDe = [](auto& linea) { CopyBounded(linea.Serie, ToLatin1CString(gSerie)); };

    const std::vector<Kind> kinds = {
        {"a savings deposit in cash", "ADM", dia,
         [&] { AddDeposit(cuenta, "AA", 1500.55); return PostOn(dia, 1500.55, Pago::Efectivo); }},
        {"a withdrawal in cash, cancelled two days later", "ADM", dia,
         [&] { AddWithdrawal(cuenta, "AA", 250); return PostOn(dia, -250, Pago::Efectivo); }, despues},
        {"a deposit by cheque", "ADM", dia,
         [&] { AddDeposit(cuenta, "AA", 800); return PostOn(dia, 800, Pago::Cheque); }},
        {"a share-capital deposit by transfer", "ADM", dia,
         [&] { AddDeposit(parteSocial, "PS", 500); return PostOn(dia, 500, Pago::Transferencia); }},
        {"an investment funded at the till", "ADM", hoy,
         [&] { AddInvestment(pf, "PF", 10000); return PostOn(hoy, 10000, Pago::Efectivo); }},
        {"an instalment paid on its due day", "ADM", vence1,
         [&] { return PostOn(vence1, AddPayment(prestamoA, 1), Pago::Efectivo); }},
        {"an overdue payment with late interest", "ADM", atraso,
         [&] { return PostOn(atraso, AddWhatIsDue(prestamoA, atraso), Pago::Efectivo); }},
        {"an overdue payment with its late interest waived", "ADM", atraso,
         [&] { return PostOn(atraso, AddWhatIsDue(prestamoA, atraso, true), Pago::Efectivo); }},
        {"a group loan payment", "ADM", "2026-12-08",
         [&] {
             double total = 0;
             for (const Strings& s :
                  AdminRows("SELECT prestamoid, clienteid, nopago, capital, interes, moratorio, iva, otros "
                            "FROM scalculopagogrupo(" + Str(grupo) + ", 'PG00018', '2026-12-08') WHERE nopago > 0")) {
                 AddLoanPayment(std::stoi(s[0]), std::stoi(s[1]), std::stoi(s[2]), Strings(s.begin() + 3, s.end()));
                 for (size_t i = 3; i < s.size(); ++i) total += std::stod(s[i]);
             }
             EXPECT_GT(total, 0);
             return PostOn("2026-12-08", total, Pago::Efectivo);
         }},
        {"a loan paid out at the till", "ADM", dia,
         [&] {
             AddDisbursement(prestamoB, 5000);
             AddWithdrawal(cuenta, "AA", 5000);
             return PostOn(dia, -5000, Pago::Efectivo);
         }},
        {"a deposit over the month's deposit-tax exemption", "ADM", dia,
         [&] {
             AddDeposit(cuenta, "AA", exento + 10000);
             return PostOn(dia, exento + 10000, Pago::Efectivo);
         }},
        {"deposits, a withdrawal and a loan payment together", "ADM", vence1,
         [&] {
             AddDeposit(cuenta, "AA", 300);
             AddDeposit(parteSocial, "PS", 100);
             AddWithdrawal(cuenta, "AA", 50);
             return PostOn(vence1, 350 + AddPayment(prestamoA, 1), Pago::Efectivo);
         }},
        {"a registration sent to a bank account", "ADM", hoy, [&] { return RegisterToABank(1234.50); }},
        {"a deposit and a withdrawal at the other teller's till", "CAJ", hoy,
         [&] {
             serieDe(AddDeposit(cuenta, "AA", 700.30));
             serieDe(AddWithdrawal(cuenta, "AA", 120));
             return PostOn(hoy, 580.30, Pago::Efectivo);
         }},
        {"a loan payment at the other teller's till", "CAJ", hoy,
         [&] {
             const Strings d = AdminRows("SELECT sum(capital), sum(interes), sum(moratorio), sum(iva), sum(otros), "
                                         "max(noamortizacion) FROM zadeudo(" + Str(prestamoA) + ", '" + hoy +
                                         "') WHERE vencida")[0];
             AddLoanPayment(prestamoA, cliente, std::stoi(d[5]), d);
             return PostOn(hoy, std::stod(d[0]) + std::stod(d[1]) + std::stod(d[2]) + std::stod(d[3]) +
                                    std::stod(d[4]),
                           Pago::Efectivo);
         }},
        // A payment that settles its loan is not cancelled (README, "does not do yet").
        {"a loan settled at the till", "ADM", hoy,
         [&] {
             const Strings l = AdminRows("SELECT capital, interes, moratorio, iva, otros, noamortizacion "
                                         "FROM zadeudoliquidacion(" + Str(prestamoA) + ", '" + hoy + "')")[0];
             AddLoanPayment(prestamoA, cliente, std::stoi(l[5]), l);
             double total = 0;
             for (size_t i = 0; i < 5; ++i) total += std::stod(l[i]);
             return PostOn(hoy, total, Pago::Efectivo);
         },
         "", false},
    };

    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        ASSERT_NO_FATAL_FAILURE(As(k.serie));
        const long transaccion = k.post();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(AdminScalar("SELECT count(*) FROM folio WHERE sucursalid = 1 AND transaccionid = " +
                              Str(transaccion)),
                  "0");
        ExpectTillsTiedOut(k.dia, k.dia);
        if (!k.cancela) continue;
        const std::string cancelado = k.cancelDia.empty() ? k.dia : k.cancelDia;
        CancelAll(transaccion, cancelado);
        ASSERT_FALSE(HasFatalFailure());
        ExpectTillsTiedOut(k.dia, std::max(k.dia, cancelado));
        EXPECT_EQ(CountLineProblems(m_dbName), Strings());
        EXPECT_EQ(PortfolioProblems(m_dbName, k.dia), Strings());
        if (HasFailure()) break;
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
}
