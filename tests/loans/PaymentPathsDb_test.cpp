// One loan payment taken by each way it comes in: twin loans of identical terms brought to the same day and paid
// the same amount, at the till's individual window, the employer's window, the group window and, for a
// settlement, inside a restructuring. Each window quotes from its own function and splits the money by its own rule;
// the schedules, the loans, the payments and their entries must come out the same whichever way it came.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "model/cPrestamo.h"
#include "servicing/AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"
#include "support/LedgerCheck.h"
#include "support/PastDateReports.h"

namespace {

using Strings = std::vector<std::string>;

// What is compared between twins, for loan %d.
const PastDateReport kCalendario{
    "calendario",
    "SELECT noamortizacion, fechavencimiento, capital, interes, iva, seguro, otros, capitalpagado, interespagado, "
    "moratoriopagado, ivapagado, otrospagado, moratorio, ivamoratorio, fechamoratorio, diasatraso, estatus, "
    "fechapago, interescancelado, ivacancelado, segurocancelado, otroscancelado FROM amortizacion "
    "WHERE prestamoid = %d ORDER BY noamortizacion",
    {0},
    {}};
const PastDateReport kPrestamo{"prestamo",
                               "SELECT estatusprestamoid, saldoinsoluto, saldovencido, diasatraso, fechaultimopago, "
                               "fechaliquidacion, fechavencimiento FROM prestamo WHERE prestamoid = %d",
                               {},
                               {}};
// The instalment number is the one the window's row names (a restructuring names none) and the kind tells the
// till from a restructuring: both by rule.
const PastDateReport kAbono{"abono",
                            "SELECT fecha, nopago, tipo, capital, interes, moratorio, iva, ivaotros, otros, importe, "
                            "bonificacioninteres, bonificacionmoratorio, devengadocobrado, ordencobrado, "
                            "devengadocancelado, ordencancelado FROM abonoprestamo WHERE cancelado = 0 AND "
                            "prestamoid = %d ORDER BY abonoprestamoid",
                            {0},
                            {1, 2}};
// Every window's payment debits the same till of the same teller, so the whole entry is compared.
const PastDateReport kPoliza{"poliza",
                             "SELECT m.cuenta, sum(m.cargo), sum(m.abono) FROM movipoliza m JOIN abonoprestamo b "
                             "ON b.polizaid = m.polizaid WHERE b.cancelado = 0 AND b.prestamoid = %d "
                             "GROUP BY m.cuenta ORDER BY m.cuenta",
                             {0},
                             {}};

PastDateReport ForLoan(const PastDateReport& r, int32_t loan)
{
    PastDateReport out = r;
    char sql[1024];
    std::snprintf(sql, sizeof sql, r.sql.c_str(), loan);
    out.sql = sql;
    return out;
}

// When the twins are paid, counted from their first and second due dates (the settlement on the server's day).
enum class Dia { Vencimiento1, Vencimiento1Mas20, Vencimiento2Mas5, Hoy };

struct Caso
{
    const char* what;
    Dia dia;
    bool liquida;    // the windows' settlement rows, and a restructuring among the paths
    bool parcial;    // half the row's capital left unpaid (the windows order the charges each its own way, so
                     // a payment short of them is split differently by rule)
};

const Caso kCasos[] = {
    {"an instalment due on the day", Dia::Vencimiento1, false, false},
    {"a partial payment", Dia::Vencimiento1Mas20, false, true},
    {"an overdue instalment with late interest", Dia::Vencimiento1Mas20, false, false},
    {"two instalments at once", Dia::Vencimiento2Mas5, false, false},
    {"an amount that settles the loan", Dia::Hoy, true, false},
};

class PaymentPathsTest : public AbonoTest
{
protected:

    std::string Day(int offset) const
    {
        return AdminScalar("SELECT current_date + " + std::to_string(offset));
    }
    std::string DueDate(int32_t loan, int k) const
    {
        return AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = " + Id(k) +
                           " AND prestamoid = " + Id(loan));
    }
    std::string PayDay(const Caso& c, int32_t loan) const
    {
        switch (c.dia) {
        case Dia::Vencimiento1: return DueDate(loan, 1);
        case Dia::Vencimiento1Mas20: return AdminScalar("SELECT date '" + DueDate(loan, 1) + "' + 20");
        case Dia::Vencimiento2Mas5: return AdminScalar("SELECT date '" + DueDate(loan, 2) + "' + 5");
        case Dia::Hoy: break;
        }
        return Day(0);
    }

    // A member's loan of the demo's group 3, as the loan window saves one, paid out at the till.
    int32_t GroupLoan(int32_t client, int32_t solicitud, const std::string& entrega, const std::string& primer)
    {
        const int32_t integrante = static_cast<int32_t>(
            Number("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = " + Id(client)));
        RunCommand(FormatCommand("select iprestamo('PG', 'ADM', 'ADM', 3, %li, %li, 2, 1, 1, 1, '', 6, 36, 72, "
                                 "'%s', '', '%s', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
                                 "'ADM', %f, '%s', %li, 4, '', '', '', '', 'CAPITAL', '', 1);",
                                 integrante, client, entrega.c_str(), primer.c_str(), 6000.0, entrega.c_str(),
                                 solicitud),
                   Echo::None);
        const int32_t loan = ResultInt(0, 0);
        SetSessionResult(nullptr);
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(0, %li, 0, 0, 'ADM', '%s', 'AA', 0, 0, %li, %f);",
                                 client, entrega.c_str(), loan, 6000.0),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return loan;
    }

    // The row a window quotes for the loan: its settlement row or its row of what is due.
    Fila Quote(const std::string& path, int32_t client, int32_t loan, const std::string& fecha, bool liquida)
    {
        const std::string numero = LoanNumber(loan);
        std::string sql;
        if (path == "ventanilla")
            sql = FormatCommand(liquida ? "select * from scalculopagoindividualliquidar(%li, '%s', '%s');"
                                        : "select * from scalculopagoindividual(%li, '%s', '%s');",
                                client, numero.c_str(), fecha.c_str());
        else if (path == "empresa")
            sql = FormatCommand(liquida ? "select * from scalculopagoempresaliquidar(5, '%s', '%s', '%s');"
                                        : "select * from scalculopagoempresa(5, '%s', '%s', '%s');",
                                fecha.c_str(), fecha.c_str(), fecha.c_str());
        else
            sql = FormatCommand(liquida ? "select * from scalculopagogrupoliquidar(%li, '%s', '%s');"
                                        : "select * from scalculopagogrupo(%li, '%s', '%s');",
                                client, numero.c_str(), fecha.c_str());
        for (const Fila& f : PaymentRows(sql))
            if (f.c[0] == Id(loan) && (path != "ventanilla" || f.c[1] == "1")) return f;
        ADD_FAILURE() << path << " quotes no row for loan " << loan << " on " << fecha;
        return Fila{};
    }

    static const ReglaPago& Regla(const std::string& path)
    {
        if (path == "empresa") return ReglaEmpresa();
        if (path == "grupo") return ReglaGrupal();
        return ReglaIndividual();
    }

    // Pays the loan as the path's window would on its quoted row; a restructuring settles it on the server's day.
    void Pay(const std::string& path, int32_t client, int32_t loan, const std::string& fecha, const Fila& row,
             Centavos pago)
    {
        if (path == "reestructura") {
            cPrestamo nuevo;
            EXPECT_GT(nuevo.Restructure(loan, "ADM"), 0);
            return;
        }
        const RenglonAdeudo due = Adeudo(row, path == "empresa" ? -1 : 19);
        const int64_t tasa = Cents("SELECT stasaivaprestamo(" + Id(loan) + ") ");
        const PartesPago partes =
            pago == due.subtotal ? PartesPago{due.capital, due.interes, due.moratorio, due.otros, due.iva, pago, 0}
                                 : RepartePago(due, pago, tasa, Regla(path));
        ASSERT_EQ(partes.importe, pago) << path;
        BeginTransaction();
        RunCommand(Line(client, loan, fecha, partes, std::stoi(row.c[4])), Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }

    std::map<std::string, Strings> Rows(const PastDateReport& r, int32_t loan) const
    {
        return KeyedRows(AdminRows(ForLoan(r, loan).sql), r.key);
    }
};

struct Gemelo
{
    std::string path;
    int32_t client;
    int32_t loan;
};

} // namespace

TEST_F(PaymentPathsTest, OnePaymentLeavesTheSameLoanAndLedgerWhicheverWayItComesIn)
{
    // Other charges due, where the windows' rules differ most (as the loan engine's tests insure them).
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto IN ('PI', 'PG')");
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.what);
        // The settlement is on the server's day (a restructuring settles then): every case is dated back from it.
        const std::string entrega = Day(-100), primer = Day(-70);
        std::vector<std::vector<Gemelo>> familias(2);
        for (const char* path : {"ventanilla", "empresa", "reestructura"}) {
            if (std::string(path) == "reestructura" && !caso.liquida) continue;
            familias[0].push_back({path, 5, OwnLoan(5, 6000, 6, entrega, primer)});
        }
        int32_t solicitud = 0;
        for (const auto& [path, client] : {std::pair<const char*, int32_t>{"grupo", 15}, {"ventanilla", 16}}) {
            familias[1].push_back({path, client, GroupLoan(client, solicitud, entrega, primer)});
            solicitud = static_cast<int32_t>(
                Number("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + Id(familias[1].back().loan)));
        }
        ASSERT_FALSE(HasFailure());

        for (const std::vector<Gemelo>& familia : familias) {
            const Gemelo& primero = familia[0];
            SCOPED_TRACE(LoanNumber(primero.loan));
            const std::string fecha = PayDay(caso, primero.loan);
            for (const Gemelo& g : familia) ASSERT_EQ(PayDay(caso, g.loan), fecha) << g.path;

            // What each window quotes, and what the balance enquiry says is due that day.
            std::map<std::string, Fila> quotes;
            for (const Gemelo& g : familia)
                if (g.path != "reestructura") quotes[g.path] = Quote(g.path, g.client, g.loan, fecha, caso.liquida);
            for (const auto& [path, row] : quotes) ASSERT_GT(row.c.size(), 10u) << path;
            const Fila& base = quotes[primero.path];
            for (const auto& [path, row] : quotes)
                for (int col = 5; col <= 10; ++col)
                    EXPECT_EQ(row.c[col], base.c[col]) << path << " quotes column " << col << " unlike " << primero.path;
            if (!caso.liquida) {
                const std::string enquiry = AdminScalar("SELECT totalpago FROM scalculoabonod(" + Id(primero.loan) +
                                                        ", '" + fecha + "')");
                EXPECT_EQ(CentsOf(enquiry), base.Amount(10)) << "the balance enquiry's total to pay";
            }

            const Centavos pago = base.Amount(10) - (caso.parcial ? base.Amount(5) / 2 : 0);
            for (const Gemelo& g : familia) {
                SCOPED_TRACE(g.path);
                Pay(g.path, g.client, g.loan, fecha, g.path == "reestructura" ? base : quotes[g.path], pago);
                ASSERT_FALSE(HasFatalFailure());
            }

            for (const PastDateReport* r : {&kCalendario, &kPrestamo, &kAbono, &kPoliza}) {
                const std::map<std::string, Strings> expected = Rows(*r, primero.loan);
                EXPECT_FALSE(expected.empty()) << r->name;
                for (size_t i = 1; i < familia.size(); ++i) {
                    // A restructuring's entry also books the new loan that takes the debt.
                    if (r == &kPoliza && familia[i].path == "reestructura") continue;
                    SCOPED_TRACE(familia[i].path + " against " + primero.path);
                    ExpectRowsAsBefore(*r, expected, Rows(*r, familia[i].loan));
                }
            }
        }
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, Day(0));
}
