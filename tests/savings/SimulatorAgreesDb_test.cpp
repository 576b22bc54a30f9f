// What the savings simulator quotes is what the investment then does: for each case the simulator's rows, sent as
// the product simulator sends them, against an investment of the same terms opened as the contract window opens it,
// funded at the till on its first day and processed at maturity as the maturities window processes it. Maturity,
// days, gross interest, tax withheld, net interest and the amount paid must come out the same in the printed
// contract, the list of maturities, the process and the money paid into the member's savings.
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "support/LedgerCheck.h"
#include "support/PastDateReports.h"
#include "support/SessionRows.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Caso
{
    const char* what;
    const char* monto;
    int dias;
    const char* inicio;  // SQL of the day it is opened and funded, early enough to mature by today
    const char* exenta;  // the branch's income-tax exempt part
    bool mensual;        // the product pays its interest monthly (the simulator quotes a row a month)
};

const Caso kCasos[] = {
    {"90 days, an amount with cents", "12345.67", 90, "current_date - 100", "0", false},
    {"the product's shortest term across a month's end", "1000", 28,
     "date_trunc('month', current_date - 40)::date - 10", "0", false},
    {"30 days across a year's end", "250000", 30, "date_trunc('year', current_date - 45)::date - 10", "0", false},
    {"the longest term and the largest amount", "5000000", 360, "current_date - 362", "0", false},
    {"an amount over the tax exemption", "250000", 181, "current_date - 190", "100000", false},
    {"an amount under the tax exemption", "50000", 91, "current_date - 95", "100000", false},
    {"interest paid monthly across month ends", "23456.78", 200, "current_date - 205", "0", true},
};

const PastDateReport kVencimiento{"vencimiento", "", {0}, {}};

class SimulatorAgreesTest : public PastDateReportsFixture
{
protected:
    static long long CentsOf(const std::string& amount) { return std::llround(std::stod(amount) * 100); }
    static std::string Cents(long long cents)
    {
        return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    }
    void ExpectSame(const char* what, const Rows& quoted, const Rows& done) const
    {
        SCOPED_TRACE(what);
        PastDateReport r = kVencimiento;
        r.name = what;
        ExpectRowsAsBefore(r, KeyedRows(quoted, r.key), KeyedRows(done, r.key));
    }
};

} // namespace

TEST_F(SimulatorAgreesTest, TheQuotedInterestIsWhatTheMaturityPays)
{
    const std::string hoy = AdminScalar("SELECT to_char(current_date, 'DD/MM/YYYY')");
    const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 5");
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.what);
        const std::string inicio = AdminScalar(std::string("SELECT (") + c.inicio + ")::text");
        const std::string vence = AdminScalar("SELECT (date '" + inicio + "' + " + std::to_string(c.dias) + ")::text");
        // The branch's exempt part as the branch window saves it; the month of the funding open as the periods
        // window opens it (the demo's ledger starts in 2026).
        SessionRows(
            "SELECT usucursalc(s.sucursalid, s.estadoid, s.municipioid, s.coloniaid, s.regionid, s.nombre, s.host, "
            "s.basedatos, s.esquema, s.calle, s.noexterior, s.nointerior, s.codigopostal, s.razonsocial, s.rfc, "
            "s.gerente, s.contador, s.homoclave, s.niveloperaciones, s.nivelprudencial, s.tasaisr, s.tasaiva, "
            "s.tasaide, " +
            std::string(c.exenta) +
            ", s.parteexentaide, s.montopartesocial, s.leyendarecibo, "
            "s.centralizado, s.version, s.estatus, s.gerentegeneral, s.contadorgeneral, s.presidenteconsejo, "
            "s.presidentevigilancia, s.telefono, s.diascambiopassword, s.intentosfallidos, s.minutosinactividad, "
            "s.porcentajereserva) FROM ssucursal(1) s");
        SessionRows("select * from pabreperiodo(1, " + inicio.substr(0, 4) + ", " +
                    std::to_string(std::stoi(inicio.substr(5, 2))) + ", 'ADM');");
        // Whether the product pays monthly only splits the quote into rows (no process pays before maturity).
        AdminExec(std::string("UPDATE productop SET retirorendimientomensual = ") + (c.mensual ? "true" : "false") +
                  " WHERE productopid = 'PF'");
        ASSERT_FALSE(HasFailure());

        const Rows quote = SessionRows(FormatCommand("select * from fsimuladorcaptacion(%i, '%s', %f, %i,'%s');", 1,
                                                     "PF", std::stod(c.monto), c.dias, inicio.c_str()));
        ASSERT_FALSE(quote.empty());
        EXPECT_EQ(quote.size() > 1, c.mensual) << "rows " << quote.size();
        long long dias = 0, bruto = 0, isr = 0, neto = 0;
        for (const auto& r : quote) {
            dias += std::stoll(r[1]);
            bruto += CentsOf(r[2]);
            isr += CentsOf(r[3]);
            neto += CentsOf(r[4]);
        }
        const Rows expected{{quote.back()[0], std::to_string(dias), Cents(bruto), Cents(isr), Cents(neto),
                             Cents(CentsOf(c.monto) + neto)}};

        // Opened at the product's rate with its maturity at the term's end, as the contract window fills them.
        const std::string tasa = AdminScalar("SELECT round(tasa, 2) FROM productop WHERE productopid = 'PF'");
        const std::string id =
            SessionRows(
                FormatCommand("select icontrato(%i, '%s', '%s', %i, %li, '%s', %i, %li, '%s', '%s', %f, %f, %i, "
                              "'%s', %i, %i, %li, %i);",
                              1, "ADM", "PF", 0, 5L, "ADM", 0, 0L, inicio.c_str(), vence.c_str(), std::stod(c.monto),
                              std::stod(tasa), 1, "", 0, 0, 0L, 4))
                .at(0)
                .at(0);
        ExpectSame("printed contract", expected,
                   AdminRows("SELECT to_date(fechavencimiento, 'DD/MM/YYYY'), plazo, replace(interesbruto, ',', ''), "
                             "replace(isr, ',', ''), replace(interesneto, ',', ''), replace(totalvencimiento, ',', '') "
                             "FROM zcontratoinversion(" + id + ")"));

        // The till draws its transaction number first.
        const long transaccion = std::stol(SessionRows("select * from utransaccionid(1);").at(0).at(0));
        BeginTransaction();
        SessionRows(FormatCommand("select * from fdeposito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, '%s');",
                                  transaccion, 5L, 0L, std::stol(id), "ADM", inicio.c_str(), "PF", std::stod(c.monto),
                                  std::stod(c.monto), ""));
        CommitTransaction();

        // The list of maturities, and the process of its row with the figures the window sends from it.
        const Rows lista = AdminRows("SELECT fechavencimiento, diasp, interesbruto, isr, interesneto, monto + "
                                     "interesneto FROM sprocesarvencimientos(1) WHERE contratoid = " + id);
        ExpectSame("list of maturities", expected, lista);
        ASSERT_EQ(lista.size(), 1u);
        BeginTransaction();
        SessionRows(FormatCommand("select * from fretiroinversion('%s',%li,'%s','%s','%s',%f,%f,%f,%i,%i);",
                                  clave.c_str(), std::stol(id), "ADM", hoy.c_str(), "PF", std::stod(c.monto),
                                  std::stod(lista[0][4]), std::stod(lista[0][3]), std::stoi(lista[0][1]), 0));
        CommitTransaction();
        ExpectSame("maturity", expected,
                   AdminRows("SELECT k.fechavencimiento, v.dias, v.interesbruto, v.isr, v.interesneto, m.importe "
                             "FROM vencimientoinversion v JOIN contrato k ON k.contratoid = v.contratoid "
                             "JOIN movimientocontrato m ON m.contratoid = v.rendimientoid AND m.tipo = 'PAG' "
                             "AND m.importe = v.pagado WHERE v.contratoid = " + id));
        if (HasFailure()) break;
    }
    AdminExec("UPDATE productop SET retirorendimientomensual = false WHERE productopid = 'PF'");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
}
