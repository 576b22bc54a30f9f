// The loan engine against the database: schedules against an independent calculation, amounts due, a
// full sequence of payments, renewal and restructuring, with the ledger checked after each.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cAbonoPrestamo.h"
#include "model/cPrestamo.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"

namespace {

// Civil dates as day numbers (days since 1970-01-01).
int64_t DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Adds months the way the database does: the day is kept, or the month's last day when it is shorter.
int64_t AddMonths(int64_t day, int months)
{
    int y, m, d;
    CivilFromDays(day, y, m, d);
    int total = y * 12 + (m - 1) + months;
    y = total / 12;
    m = total % 12 + 1;
    return DaysFromCivil(y, m, std::min(d, DaysInMonth(y, m)));
}

std::string IsoDate(int64_t day)
{
    int y, m, d;
    CivilFromDays(day, y, m, d);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
    return buffer;
}

std::string Cents(int64_t cents)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return buffer;
}

// Rounds num / den (both positive) to the nearest integer, halves away from zero.
int64_t RoundDiv(__int128 num, __int128 den)
{
    return static_cast<int64_t>((2 * num + den) / (2 * den));
}

struct Terms {
    int tipo;          // 1 level payment, 2 level capital
    int64_t monto;     // cents
    int64_t tasa;      // yearly rate in ten-thousandths of a percent
    int n;
    int gracia;
    int periododias;
    bool quincenal;
    int diapago;
    int64_t primerpago;
    int tasaiva;       // percent
    int64_t seguro;    // cents
};

// The schedule computed here from the written rules, one "no|date|capital|interest|tax|insurance" per line.
std::string ExpectedSchedule(const Terms& t, const std::set<int64_t>& holidays)
{
    int dias = t.quincenal ? 15 : t.periododias > 0 ? t.periododias : 30;
    int m = t.n - t.gracia;
    __int128 den = static_cast<__int128>(36000) * 10000;
    int64_t pago;
    if (t.tasa == 0) {
        pago = RoundDiv(t.monto, m);
    } else {
        long double i = static_cast<long double>(t.tasa) * dias / 36000.0L / 10000.0L;
        long double p = (t.monto / 100.0L) * i / (1.0L - std::pow(1.0L + i, -static_cast<long double>(m)));
        pago = std::llround(p * 100.0L);
    }
    int64_t capfijo = RoundDiv(t.monto, m);
    int64_t saldo = t.monto;
    int64_t seguro = RoundDiv(t.seguro, t.n);
    int64_t seguroRestante = t.seguro;
    std::ostringstream out;
    for (int k = 1; k <= t.n; ++k) {
        int64_t day;
        if (t.quincenal) {
            day = AddMonths(t.primerpago, (k - 1) / 2) + ((k - 1) % 2 == 1 ? 15 : 0);
        } else if (t.periododias > 0) {
            day = t.primerpago + static_cast<int64_t>(k - 1) * t.periododias;
        } else {
            day = AddMonths(t.primerpago, k - 1);
            if (t.diapago > 0) {
                int y, mo, d;
                CivilFromDays(day, y, mo, d);
                day = DaysFromCivil(y, mo, std::min(t.diapago, DaysInMonth(y, mo)));
            }
        }
        // Sundays (1970-01-01 was a Thursday) and the branch's non-working days move forward.
        while ((day + 3) % 7 == 6 || holidays.count(day)) ++day;
        int64_t interes = RoundDiv(static_cast<__int128>(saldo) * t.tasa * dias, den);
        int64_t capital;
        if (k <= t.gracia) capital = 0;
        else if (k == t.n) capital = saldo;
        else if (t.tipo == 1) capital = std::min(std::max(pago - interes, int64_t(0)), saldo);
        else capital = std::min(capfijo, saldo);
        int64_t iva = RoundDiv(static_cast<__int128>(interes) * t.tasaiva, 100);
        int64_t s = k == t.n ? seguroRestante : std::min(seguro, seguroRestante);
        seguroRestante -= s;
        saldo -= capital;
        out << k << '|' << IsoDate(day) << '|' << Cents(capital) << '|' << Cents(interes) << '|' << Cents(iva)
            << '|' << Cents(s) << '\n';
    }
    return out.str();
}

} // namespace

class cPrestamoMotorTest : public DbTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    std::string Scalar(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        std::string v = ResultValue(0, 0);
        SetSessionResult(nullptr);
        return v;
    }

    std::string Raised(const std::string& sql)
    {
        try {
            BeginTransaction();
            RunCommand(sql, Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
        return "";
    }

    // An authorised individual loan of a demo client, monthly (30 days) unless told otherwise, its first
    // instalments (gracia) of interest alone, falling due on a day of the month (diapago) when given. The
    // maturity is the one a window would send (none: left out).
    int32_t Authorised(int32_t client, double amount, int n, const std::string& entrega, const std::string& primer,
                       int periododias = 30, const std::string& vencimiento = "", bool quincenal = false,
                       int gracia = 0, int diapago = 0)
    {
        return std::stoi(Scalar(AuthorisedCommand(client, amount, n, entrega, primer, periododias, vencimiento,
                                                  quincenal, gracia, diapago)));
    }

    static std::string AuthorisedCommand(int32_t client, double amount, int n, const std::string& entrega,
                                         const std::string& primer, int periododias, const std::string& vencimiento,
                                         bool quincenal, int gracia = 0, int diapago = 0)
    {
        return FormatCommand(
            "select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '', %i, 36, 72, '%s', '%s', '%s', 1, %i, 0, "
            "%i, %i, 0, 0, %i, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, '%s', 0, 4, '', '', '', '', 'CAPITAL', '', 1);",
            client, n, entrega.c_str(), vencimiento.c_str(), primer.c_str(), periododias, diapago, quincenal ? 1 : 0,
            gracia, amount, entrega.c_str());
    }

    void Disburse(int32_t loan, int32_t client, double amount, const std::string& fecha)
    {
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, %li, "
                                 "%f);",
                                 0, client, 0, 0, "ADM", fecha.c_str(), "AA", 0.0, 0.0, loan, amount),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }

    // Amounts due through the record, as the renewal windows read them (a copy does not carry them).
    void Due(cPrestamo& p, int32_t loan, int y, int m, int d)
    {
        p.LoadCalculoAbono(cFecha().Set(y, m, d), loan);
    }

    // A payment as the cash desk posts it.
    void Pay(int32_t loan, int32_t client, int y, int m, int d, double capital, double interes, double moratorio,
             double iva, int nopago, double total = -1)
    {
        cAbonoPrestamo a;
        a.TransaccionID = 0;
        a.ClienteID = client;
        a.IdRenglon = loan;
        CopyBounded(a.Serie, "ADM");
        a.SetFecha(cFecha().Set(y, m, d));
        a.Capital = capital;
        a.Interes = interes;
        a.Moratorio = moratorio;
        a.IVA = iva;
        a.Otros = 0;
        a.SubTotal = total >= 0 ? total : capital + interes + moratorio + iva;
        a.Factura = 0;
        CopyBounded(a.Concepto, "ABONO");
        a.NoPago = nopago;
        BeginTransaction();
        a.Apply();
        CommitTransaction();
    }

    // A payment taken at the till, so with its folio, of the amounts a query gives as (capital, interest, late
    // interest, tax, instalment number), ":loan" and ":day" standing for the loan and the payment's day; returns
    // the payment's id.
    std::string PayAtTill(int32_t loan, int32_t client, const std::string& dia, std::string importes)
    {
        for (const auto& [name, value] : {std::pair<std::string, std::string>{":loan", std::to_string(loan)},
                                          {":day", "'" + dia + "'"}})
            for (size_t at; (at = importes.find(name)) != std::string::npos;) importes.replace(at, name.size(), value);
        const std::string i = AdminScalar("SELECT concat_ws(', ', c, i, m, v, c + i + m + v, c + i + m + v, 0, 0, 0, "
                                          "0, 0, '''ABONO''', n) FROM (" + importes + ") i (c, i, m, v, n)");
        BeginTransaction();
        const std::string id = Scalar(
            FormatCommand("select fabonoprestamo(utransaccionid(1), %li, 0, 0, %li, 'ADM', '%s', ", client, loan,
                          dia.c_str()) + i + ");");
        CommitTransaction();
        return id;
    }
    // What is due by the day on the instalments due by then, late interest included.
    static constexpr const char* kVencido = "SELECT sum(capital), sum(interes), sum(moratorio), sum(iva), "
                                            "max(noamortizacion) FROM zadeudo(:loan, :day) WHERE vencida";

    // The payment's folio cancelled at the till on a day: "" or the refusal.
    std::string CancelPayment(const std::string& abono, const std::string& dia)
    {
        const std::string folio = AdminScalar("SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) "
                                              "WHERE b.abonoprestamoid = " + abono);
        return Raised("select fcancelafolio('" + dia + "', 'ADM', " + folio + ", 'ERROR DE CAPTURA', 'ADM');");
    }

    // A loan's schedule as the engine keeps it, late interest and its accrual date included (ids aside).
    std::string Schedule(int32_t loan)
    {
        return AdminScalar("SELECT string_agg(concat_ws(':', noamortizacion, capital, interes, iva, moratorio, "
                           "ivamoratorio, fechamoratorio, capitalpagado, interespagado, ivapagado, moratoriopagado, "
                           "bonificacioninteres, estatus, fechapago, interesdevengado, devengadosaldado, interesorden, "
                           "ordensaldado), ',' ORDER BY noamortizacion) FROM amortizacion WHERE prestamoid = " +
                           std::to_string(loan));
    }

    // The loan payment invariant for one loan: "" when every rule holds.
    std::string Invariant(int32_t loan)
    {
        std::string all;
        for (const std::string& p : LoanPaymentProblems(m_dbName, loan)) all += (all.empty() ? "" : " ") + p;
        return all;
    }
};

// Every generated case of both table types matches the calculation written above, to the cent, with its
// due dates off Sundays and the branch's non-working days.
TEST_F(cPrestamoMotorTest, SchedulesMatchAnIndependentCalculation)
{
    std::set<int64_t> holidays;
    std::string list = AdminScalar("SELECT coalesce(string_agg(fecha::text, ','), '') FROM inhabil WHERE sucursalid = 1");
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        holidays.insert(DaysFromCivil(std::stoi(item.substr(0, 4)), std::stoi(item.substr(5, 2)),
                                      std::stoi(item.substr(8, 2))));
    // A holiday of our own so that every case can meet one.
    AdminExec("INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (1, '2026-06-15', 'PRUEBA') "
              "ON CONFLICT DO NOTHING");
    holidays.insert(DaysFromCivil(2026, 6, 15));

    std::mt19937 random(20261212);
    const int64_t rates[] = {0, 120000, 240000, 360000, 487500, 600000, 960000, 183333};
    const int days[] = {7, 14, 28, 30, 31};
    int checked = 0;
    for (int tipo = 1; tipo <= 2; ++tipo) {
        for (int c = 0; c < 220; ++c) {
            Terms t;
            t.tipo = tipo;
            t.monto = 100000 + static_cast<int64_t>(random() % 15000000);
            t.tasa = rates[random() % 8];
            t.n = 1 + static_cast<int>(random() % 48);
            t.gracia = t.n > 1 ? static_cast<int>(random() % std::min(4, t.n)) : 0;
            int kind = static_cast<int>(random() % 3);
            t.quincenal = kind == 1;
            t.periododias = kind == 0 ? days[random() % 5] : 0;
            t.diapago = kind == 2 && random() % 2 ? 1 + static_cast<int>(random() % 31) : 0;
            t.primerpago = DaysFromCivil(2026, 1, 1) + static_cast<int64_t>(random() % 700);
            t.tasaiva = random() % 2 ? 16 : 0;
            t.seguro = random() % 3 == 0 ? static_cast<int64_t>(random() % 50000) : 0;
            char rate[32];
            std::snprintf(rate, sizeof rate, "%lld.%04lld", static_cast<long long>(t.tasa / 10000),
                          static_cast<long long>(t.tasa % 10000));
            std::string sql = FormatCommand(
                "SELECT coalesce(string_agg(noamortizacion || '|' || fechavencimiento || '|' || "
                "capital::numeric(18,2) || '|' || interes::numeric(18,2) || '|' || iva::numeric(18,2) || '|' || "
                "seguro::numeric(18,2) || E'\\n', '' ORDER BY noamortizacion), '') FROM zcalculatabla(%i, %s, %s, "
                "%i, %i, %i, %s, %i, '%s', 1, %i, %s)",
                t.tipo, Cents(t.monto).c_str(), rate, t.n, t.gracia, t.periododias, t.quincenal ? "true" : "false",
                t.diapago, IsoDate(t.primerpago).c_str(), t.tasaiva, Cents(t.seguro).c_str());
            std::string got = AdminScalar(sql);
            ASSERT_EQ(got, ExpectedSchedule(t, holidays)) << sql;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 440);
}

// A loan paid on time, late, in part and finally settled: the amounts due follow the schedule and the late
// rate, refusals leave nothing behind, and the payments add up to what the schedule shows paid.
TEST_F(cPrestamoMotorTest, AFullSequenceOfPaymentsSettlesTheLoan)
{
    const int32_t client = 4;
    std::string saldoAntes = AdminScalar("SELECT saldo FROM contrato WHERE clienteid = 4 AND productopid = 'AA'");
    int32_t loan = Authorised(client, 12000, 4, "2026-02-03", "2026-03-03");
    Disburse(loan, client, 12000, "2026-02-03");
    const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + std::to_string(loan));

    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto || ' ' || fechavencimiento FROM prestamo "
                          "WHERE prestamoid = " + std::to_string(loan)),
              "3 12000.00 2026-06-01"); // every 30 days from 2026-03-03
    EXPECT_EQ(AdminScalar("SELECT saldo - " + saldoAntes + " FROM contrato WHERE clienteid = 4 AND productopid = 'AA'"),
              "12000.00");
    // 36% a year on 30 days is 3% a month; level payment of 12000 over 4: 3228.32.
    EXPECT_EQ(AdminScalar("SELECT string_agg(capital || '/' || interes || '/' || iva, ' ' ORDER BY noamortizacion) "
                          "FROM amortizacion WHERE prestamoid = " + std::to_string(loan)),
              "2868.32/360.00/57.60 2954.37/273.95/43.83 3043.00/185.32/29.65 3134.31/94.03/15.04");
    EXPECT_EQ(Raised(FormatCommand("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-02-04', 'AA', 0, 0, %li, "
                                   "12000);", loan)),
              Latin1("El préstamo ") + numero + Latin1(" no está autorizado o ya fue entregado"));

    // A payment dated before the delivery pays money not yet lent.
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-02-02', 100, 0, 0, 0, "
                                   "100, 100, 0, 0, 0, 0, 0, '', 1);", loan)),
              Latin1("El abono del 02/02/2026 es anterior a la entrega del préstamo ") + numero +
                  " (03/02/2026)");

    // Nothing is due before the first date; on it, the first instalment.
    cPrestamo d;
    Due(d, loan, 2026, 3, 2);
    EXPECT_DOUBLE_EQ(d.SaldoInsoluto, 12000);
    EXPECT_DOUBLE_EQ(d.InteresNormal, 0);
    Due(d, loan, 2026, 3, 3);
    EXPECT_DOUBLE_EQ(d.CalculoColumna2, 2868.32);
    EXPECT_DOUBLE_EQ(d.InteresNormal, 360);
    EXPECT_DOUBLE_EQ(d.IVA, 57.60);
    EXPECT_DOUBLE_EQ(d.InteresMoratorio, 0);
    EXPECT_EQ(d.CalculoColumna8, 0);

    // On time.
    Pay(loan, client, 2026, 3, 3, 2868.32, 360, 0, 57.60, 1);
    EXPECT_EQ(AdminScalar("SELECT estatus FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " +
                          std::to_string(loan)), "2");

    // Eleven days late (due 2026-04-02): late interest at 72% a year on the unpaid capital, with its tax.
    Due(d, loan, 2026, 4, 13);
    EXPECT_EQ(d.CalculoColumna8, 11);
    EXPECT_DOUBLE_EQ(d.InteresMoratorio, 65.00); // 2954.37 x 72 x 11 / 36000
    EXPECT_DOUBLE_EQ(d.IVA, 54.23);              // 43.83 and 16% of the late interest
    // Capital before the late interest is refused; so is a total that is not the sum of its parts, an amount
    // above what is owed, and a waiver without its authorisation.
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-04-13', 2954.37, "
                                   "273.95, 0, 43.83, 3272.15, 3272.15, 0, 0, 0, 0, 0, '', 2);", loan)),
              "El abono debe cubrir primero moratorios, otros cargos, intereses e IVA vencidos");
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-04-13', 0, 273.95, 0, "
                                   "0, 300, 300, 0, 0, 0, 0, 0, '', 2);", loan)),
              "El importe del abono (300.00) no es la suma de sus conceptos (273.95)");
    // The figure told is the one that disagrees, the subtotal or the amount paid.
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-04-13', 0, 273.95, 0, "
                                   "0, 273.95, 300, 0, 0, 0, 0, 0, '', 2);", loan)),
              "El importe del abono (300.00) no es la suma de sus conceptos (273.95)");
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-04-13', 9131.69, 0, 0, "
                                   "0, 9131.69, 9131.69, 0, 0, 0, 0, 0, '', 2);", loan)),
              Latin1("El abono a capital (9131.69) excede el saldo del préstamo (9131.68)"));
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-04-13', 0, 0, 0, 0, "
                                   "0, 0, 0, 10, 0, 0, 0, '', 2);", loan)),
              Latin1("La bonificación requiere una autorización utilizada que la cubra"));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE prestamoid = " + std::to_string(loan)), "1");
    Pay(loan, client, 2026, 4, 13, 2954.37, 273.95, 65.00, 54.23, 2);
    // A payment dated before that one would take back late interest already accrued up to it; the amounts due
    // at such a date never fall below what was accrued.
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-04-10', 0, 185.32, 0, "
                                   "29.65, 214.97, 214.97, 0, 0, 0, 0, 0, '', 3);", loan)),
              Latin1("El abono del 10/04/2026 es anterior al último abono del préstamo ") + numero + " (13/04/2026)");
    EXPECT_EQ(AdminScalar("SELECT zmoratorionuevo(jsonb_populate_record(x, '{\"capitalpagado\": 0}'), 72, "
                          "'2026-04-10') FROM amortizacion x WHERE noamortizacion = 2 AND prestamoid = " +
                          std::to_string(loan)),
              "0");

    // In part: only the interest and its tax of the third instalment, on its date.
    Pay(loan, client, 2026, 5, 2, 0, 185.32, 0, 29.65, 3);
    EXPECT_EQ(AdminScalar("SELECT estatus FROM amortizacion WHERE noamortizacion = 3 AND prestamoid = " +
                          std::to_string(loan)), "1");
    EXPECT_EQ(Invariant(loan), "");

    // Settled after the last date: everything the amounts due show.
    Due(d, loan, 2026, 6, 8);
    EXPECT_DOUBLE_EQ(d.SaldoInsoluto, 6177.31);
    double total = d.SaldoInsoluto + d.InteresNormal + d.InteresMoratorio + d.IVA + d.CalculoColumna6;
    Pay(loan, client, 2026, 6, 8, d.SaldoInsoluto, d.InteresNormal, d.InteresMoratorio, d.IVA, 4, total);
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto || ' ' || fechaliquidacion FROM prestamo "
                          "WHERE prestamoid = " + std::to_string(loan)),
              "6 0.00 2026-06-08");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE estatus <> 2 AND prestamoid = " +
                          std::to_string(loan)), "0");
    EXPECT_EQ(Invariant(loan), "");
    // The portfolio account got back exactly what it lent; the cash received what the payments say.
    EXPECT_EQ(AdminScalar("SELECT sum(m.abono) - sum(m.cargo) FROM movipoliza m WHERE btrim(m.cuenta) = '130201' "
                          "AND m.referencia = (SELECT noprestamo FROM prestamo WHERE prestamoid = " +
                          std::to_string(loan) + ")"),
              "0.00");
    EXPECT_EQ(AdminScalar("SELECT (SELECT sum(importe) FROM abonoprestamo WHERE prestamoid = " + std::to_string(loan) +
                          ") = (SELECT sum(m.cargo) FROM movipoliza m JOIN abonoprestamo b ON b.polizaid = m.polizaid"
                          " WHERE b.prestamoid = " + std::to_string(loan) + ")"),
              "t");
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '2026-06-09', 1, 0, 0, 0, 1, "
                                   "1, 0, 0, 0, 0, 0, '', 4);", loan)),
              Latin1("El préstamo ") + numero + Latin1(" no está vigente"));
}

// The individual window's two rows of a loan whose first instalment still owes its capital and late interest:
// the next instalment's row alone would put its capital on the overdue capital and leave that late interest
// unpaid, so it is refused until the overdue row is paid (in the same transaction or before).
TEST_F(cPrestamoMotorTest, TheNextInstalmentsRowIsRefusedWhileAnOverdueInstalmentOwesLateInterest)
{
    const char* const kRefused = "El abono debe cubrir primero moratorios, otros cargos, intereses e IVA vencidos";
    struct Case
    {
        const char* name;
        std::vector<int> rows; // the window's rows paid, in order, in one transaction
        const char* error;     // "" when accepted
        const char* estatus;   // the instalments' status afterwards
    };
    const Case cases[] = {
        {"the next row alone", {2}, kRefused, "1 0 0 0"},
        {"the overdue row, then the next row", {1, 2}, "", "2 2 0 0"},
        {"the overdue row alone", {1}, "", "2 0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t loan = Authorised(4, 12000, 4, "2026-02-03", "2026-03-03");
        const std::string l = std::to_string(loan);
        Disburse(loan, 4, 12000, "2026-02-03");
        // On its date the first instalment's interest and tax alone, as the window splits a part payment.
        Pay(loan, 4, 2026, 3, 3, 0, 360, 0, 57.60, 1);
        const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l);
        // Each row as the window sends it: capital, interest, late interest, tax, subtotal twice, no waivers,
        // other charges, with its instalment number.
        std::vector<std::string> shown, pagos;
        RunCommand(FormatCommand("select * from scalculopagoindividual(4, '%s', '2026-03-20');", numero.c_str()),
                   Echo::None);
        for (int r = 0; r < ResultRows(); ++r) {
            shown.push_back(std::string(ResultValue(r, 4)) + " " + ResultValue(r, 5) + " " + ResultValue(r, 6) + " " +
                            ResultValue(r, 7) + " " + ResultValue(r, 9) + " " + ResultValue(r, 10));
            pagos.push_back("select fabonoprestamo(0, 4, 0, 0, " + l + ", 'ADM', '2026-03-20', " + ResultValue(r, 5) +
                            ", " + ResultValue(r, 6) + ", " + ResultValue(r, 7) + ", " + ResultValue(r, 9) + ", " +
                            ResultValue(r, 10) + ", " + ResultValue(r, 10) + ", 0, 0, 0, 0, " + ResultValue(r, 8) +
                            ", '', " + ResultValue(r, 4) + ");");
        }
        SetSessionResult(nullptr);
        ASSERT_EQ(shown, (std::vector<std::string>{"1 2868.32 0.00 97.52 15.60 2981.44",
                                                   "2 2954.37 273.95 0.00 43.83 3272.15"}));

        const std::string before = Schedule(loan);
        std::string error;
        try {
            BeginTransaction();
            for (int row : c.rows) {
                RunCommand(pagos[static_cast<size_t>(row - 1)], Echo::None);
                SetSessionResult(nullptr);
            }
            CommitTransaction();
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            error = e.Text();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(AdminScalar("SELECT string_agg(estatus::text, ' ' ORDER BY noamortizacion) FROM amortizacion "
                              "WHERE prestamoid = " + l),
                  c.estatus);
        if (*c.error) {
            EXPECT_EQ(Schedule(loan), before);
            EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE prestamoid = " + l), "1");
        } else {
            // The overdue instalment's late interest is paid, so none is left owing behind a paid capital.
            EXPECT_EQ(AdminScalar("SELECT moratorio - moratoriopagado || ' ' || capital - capitalpagado FROM "
                                  "amortizacion WHERE noamortizacion = 1 AND prestamoid = " + l),
                      "0.00 0.00");
        }
        EXPECT_EQ(Invariant(loan), "");
    }
}

// A waiver goes through only with the accepted authorisation that covers it, and only once.
TEST_F(cPrestamoMotorTest, WaiversUseTheirAuthorisation)
{
    int32_t loan = Authorised(5, 5000, 2, "2026-01-02", "2026-02-02");
    Disburse(loan, 5, 5000, "2026-01-02");
    std::string aut = AdminScalar("INSERT INTO autorizacion (serie, fecha, bonificacionnormal, motivo, utilizada, "
                                  "clave) VALUES ('ADM', '2026-02-02', 50, 'BONIFICACION', 1, 'X1') "
                                  "RETURNING autorizacionid");
    // 150.00 of interest, 50.00 waived: 100.00 and its tax paid.
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 5, 0, 0, %li, 'ADM', '2026-02-02', 0, 100, 0, 24, "
                                   "124, 124, 0, 60, 0, %s, 0, '', 1);", loan, aut.c_str())),
              Latin1("La bonificación requiere una autorización utilizada que la cubra"));
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 5, 0, 0, %li, 'ADM', '2026-02-02', 0, 100, 0, 24, "
                                   "124, 124, 0, 50, 0, %s, 0, '', 1);", loan, aut.c_str())),
              "");
    EXPECT_EQ(AdminScalar("SELECT interespagado || '/' || bonificacioninteres FROM amortizacion WHERE "
                          "noamortizacion = 1 AND prestamoid = " + std::to_string(loan)),
              "100.00/50.00");
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 5, 0, 0, %li, 'ADM', '2026-02-02', 0, 0, 0, 0, "
                                   "0, 0, 0, 0, 0, %s, 0, '', 1);", loan, aut.c_str())),
              "El abono no tiene importe");
    EXPECT_EQ(Invariant(loan), "");
}

// A waiver forgives the tax of what it waived: the instalment no longer owes it, the settlement drops by it,
// and the rest is paid without it.
TEST_F(cPrestamoMotorTest, WaiversForgiveTheTaxOfWhatTheyWaive)
{
    // 150.00 of interest due on 2 February with 24.00 of tax; ten days late, the late interest and its tax.
    const struct {
        const char* name;
        bool interes, moratorio;
        const char* clave; // of the authorisation
    } cases[] = {{"interest", true, false, "BI"}, {"late interest", false, true, "BM"}, {"both", true, true, "BA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t loan = Authorised(5, 5000, 2, "2026-01-02", "2026-02-02");
        Disburse(loan, 5, 5000, "2026-01-02");
        const std::string l = std::to_string(loan);
        const std::string due = " FROM zadeudo(" + l + ", '2026-02-12') WHERE noamortizacion = 1";
        const std::string liquidacion = "SELECT capital + interes + moratorio + iva FROM zadeudoliquidacion(" + l +
                                        ", '2026-02-12')";
        const std::string moratorio = AdminScalar("SELECT moratorio" + due);
        ASSERT_EQ(AdminScalar("SELECT interes || ' ' || (iva = 24 + round(moratorio * 0.16, 2))" + due), "150.00 true");
        ASSERT_NE(moratorio, "0.00");
        const std::string bi = c.interes ? "150.00" : "0", bm = c.moratorio ? moratorio : "0";
        // What each figure should drop by: the waiver's tax, and the settlement the waiver too.
        const std::string perdon = "round(" + bi + " * 0.16, 2) + round(" + bm + " * 0.16, 2)";
        const std::string ivaDespues = AdminScalar("SELECT iva - (" + perdon + ")" + due);
        const std::string liquidacionDespues =
            AdminScalar("SELECT t - " + bi + " - " + bm + " - (" + perdon + ") FROM (" + liquidacion + ") s (t)");

        const std::string aut = AdminScalar(
            "INSERT INTO autorizacion (serie, fecha, bonificacionnormal, bonificacionmoratorio, motivo, utilizada, "
            "clave) VALUES ('ADM', '2026-02-12', " + bi + ", " + bm + ", 'BONIFICACION', 1, '" + c.clave + "') "
            "RETURNING autorizacionid");
        EXPECT_EQ(Raised("select * from fabonoprestamo(0, 5, 0, 0, " + l + ", 'ADM', '2026-02-12', 0, 0, 0, 0, 0, 0, "
                         "0, " + bi + ", " + bm + ", " + aut + ", 0, '', 1);"),
                  "");

        // Only the tax of what is left is owed, by the instalment, the balance enquiry and the settlement.
        EXPECT_EQ(AdminScalar("SELECT iva" + due), ivaDespues);
        EXPECT_EQ(AdminScalar("SELECT iva FROM scalculoabono(" + l + ", '2026-02-12')"), ivaDespues);
        EXPECT_EQ(AdminScalar(liquidacion), liquidacionDespues);

        // The rest of the instalment is paid at the till as its row shows it, and nothing of it is left.
        PayAtTill(loan, 5, "2026-02-12", kVencido);
        EXPECT_EQ(AdminScalar("SELECT estatus || ' ' || ivapagado FROM amortizacion WHERE noamortizacion = 1 AND "
                              "prestamoid = " + l),
                  "2 " + ivaDespues);
        EXPECT_EQ(Invariant(loan), "");
    }
}

// Renewal lends the amount again, settles the old loan from it and credits the rest to the borrower's
// savings; restructuring lends exactly the debt. Each happens entirely or not at all.
TEST_F(cPrestamoMotorTest, RenewalAndRestructuringReplaceTheLoanInOneTransaction)
{
    std::string hoy = AdminScalar("SELECT current_date");
    std::string entrega = AdminScalar("SELECT current_date - 45");
    std::string primer = AdminScalar("SELECT current_date - 15");
    int32_t loan = Authorised(6, 10000, 6, entrega, primer);
    Disburse(loan, 6, 10000, entrega);
    // The first instalment is paid on its (working) date.
    std::string fecha1 = AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND "
                                     "prestamoid = " + std::to_string(loan));
    std::string pago1 = AdminScalar("SELECT capital || ',' || interes || ',' || iva FROM amortizacion WHERE "
                                    "noamortizacion = 1 AND prestamoid = " + std::to_string(loan));
    EXPECT_EQ(Raised("select * from fabonoprestamo(0, 6, 0, 0, " + std::to_string(loan) + ", 'ADM', '" + fecha1 +
                     "', " + pago1.substr(0, pago1.find(',')) + ", " +
                     pago1.substr(pago1.find(',') + 1, pago1.rfind(',') - pago1.find(',') - 1) + ", 0, " +
                     pago1.substr(pago1.rfind(',') + 1) + ", " +
                     AdminScalar("SELECT capital + interes + iva FROM amortizacion WHERE noamortizacion = 1 AND "
                                 "prestamoid = " + std::to_string(loan)) + ", " +
                     AdminScalar("SELECT capital + interes + iva FROM amortizacion WHERE noamortizacion = 1 AND "
                                 "prestamoid = " + std::to_string(loan)) + ", 0, 0, 0, 0, 0, '', 1);"),
              "");
    cPrestamo due;
    Due(due, loan, std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2)));
    double adeudo = due.SaldoInsoluto + due.InteresNormal + due.InteresMoratorio + due.IVA + due.CalculoColumna6;
    std::string saldoAntes = AdminScalar("SELECT saldo FROM contrato WHERE clienteid = 6 AND productopid = 'AA'");

    // Without a savings account for the rest, nothing at all happens.
    AdminExec("UPDATE contrato SET estatuscontratoid = 2 WHERE clienteid = 6 AND productopid = 'AA'");
    cPrestamo record;
    try {
        record.Renew(loan, "ADM");
        ADD_FAILURE() << "renewal without a savings account went through";
    } catch (const ZelvoError& e) {
        RollbackTransaction();
        EXPECT_NE(e.Text().find("no tiene una cuenta de ahorro AA activa"), std::string::npos) << e.Text();
    }
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + std::to_string(loan)), "3");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo WHERE prestamoorigenid = " + std::to_string(loan)), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE prestamoid = " + std::to_string(loan)), "1");
    AdminExec("UPDATE contrato SET estatuscontratoid = 1 WHERE clienteid = 6 AND productopid = 'AA'");

    EXPECT_EQ(record.Renew(0, "ADM"), 0); // nothing sent
    int32_t renewed = record.Renew(loan, "ADM");
    EXPECT_EQ(record.PrestamoID, renewed);
    EXPECT_NE(renewed, loan);
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto FROM prestamo WHERE prestamoid = " +
                          std::to_string(loan)),
              "6 0.00");
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || monto || ' ' || norenovaciones || ' ' || "
                          "prestamoorigenid || ' ' || (fechaentrega = current_date) FROM prestamo WHERE prestamoid = " +
                          std::to_string(renewed)),
              "3 10000.00 1 " + std::to_string(loan) + " true");
    char rest[32];
    std::snprintf(rest, sizeof rest, "%.2f", 10000 - adeudo);
    EXPECT_EQ(AdminScalar("SELECT saldo - " + saldoAntes + " FROM contrato WHERE clienteid = 6 AND productopid = 'AA'"),
              rest);
    EXPECT_EQ(Invariant(loan), "");
    EXPECT_EQ(Invariant(renewed), "");

    // Restructuring the renewed loan inside a transaction that is rolled back leaves both as they were.
    BeginTransaction();
    int32_t restructured = record.Restructure(renewed, "ADM");
    EXPECT_GT(restructured, renewed);
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo WHERE prestamoorigenid = " + std::to_string(renewed)), "0");
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + std::to_string(renewed)), "3");

    restructured = record.Restructure(renewed, "ADM");
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + std::to_string(renewed)), "6");
    EXPECT_EQ(AdminScalar("SELECT monto || ' ' || noreestructuras || ' ' || norenovaciones FROM prestamo WHERE "
                          "prestamoid = " + std::to_string(restructured)),
              "10000.00 1 1"); // delivered today: nothing but the capital is owed yet
    EXPECT_EQ(Invariant(restructured), "");
}

// A loan paid out by bank transfer whose interest the accrual process then booked: cancelling the transfer
// would take the disbursement back and leave the accrual in the ledger for a loan awaiting its disbursement
// again, so it is refused (as at the till) and the loan stays paid out with its accrual.
TEST_F(cPrestamoMotorTest, ABankPayoutWhoseInterestWasAccruedIsNotCancelled)
{
    const int32_t loan = Authorised(4, 6000, 6, "2026-09-10", "2026-10-10");
    const std::string periodo = AdminScalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 "
                                            "AND periodo = 9");
    const std::string cartera = AdminScalar("SELECT rtrim(cuentaactivovigente) FROM productoa WHERE producto = 'PI'");
    BeginTransaction();
    const std::string poliza = Scalar("select ipoliza(1, 'ADM', " + periodo + ", '2026-09-10', 'E', 1, 1, 'P', "
                                      "'ENTREGA DE CREDITO POR TRANSFERENCIA');");
    const std::string banco = Scalar("select imovipoliza(1, 0, " + poliza + ", '110201', 0, 6000, '', '', 0);");
    Scalar("select imovipoliza(1, 0, " + poliza + ", '" + cartera + "', 6000, 0, '', '', 0);");
    const std::string movimiento = Scalar(FormatCommand(
        "select imovibancor(4, 0, %li, 'ADM', 0, '2026-09-10', %s, %s, 1, 0, %s, '', 'TR-0910', 'CLIENTE', 'TR', 0);",
        loan, periodo.c_str(), poliza.c_str(), banco.c_str()));
    CommitTransaction();
    const std::string where = " FROM prestamo p WHERE prestamoid = " + std::to_string(loan);
    const std::string paid = "SELECT estatusprestamoid || ' ' || saldoinsoluto || ' ' || (SELECT count(*) FROM amortizacion "
                             "a WHERE a.prestamoid = p.prestamoid) || ' ' || coalesce(fechadevengo::text, '-')" + where;
    ASSERT_EQ(AdminScalar(paid), "3 6000.00 6 -");
    Scalar("select * from devengaprestamo(" + std::to_string(loan) + ");");
    ASSERT_GT(std::stod(AdminScalar("SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " +
                                    std::to_string(loan))),
              0);
    const std::string accrued = AdminScalar(paid);

    EXPECT_EQ(Raised("select * from pcancelamovibanco(" + movimiento + ");"),
              Latin1(("El préstamo " + AdminScalar("SELECT noprestamo" + where) +
                      " ya tiene interés devengado, no puede cancelarse su entrega").c_str()));
    EXPECT_EQ(AdminScalar(paid), accrued);
    EXPECT_EQ(AdminScalar("SELECT cancelado FROM movibanco WHERE movibancoid = " + movimiento), "f");
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// The number peeks and the collector change send their commands as the loan windows read them.
TEST_F(cPrestamoMotorTest, NumbersAndCollector)
{
    cPrestamo p;
    p.SucursalID = 1;
    CopyBounded(p.Producto, "PI");
    EchoCapture echo;
    std::string next = AdminScalar("SELECT fprestamosiguiente(1, 'PI')");
    EXPECT_EQ(std::string(p.NextNoPrestamo()), next);
    EXPECT_EQ(p.NextNoSolicitud(), std::stoi(AdminScalar("SELECT fnosolicitudprestamosiguiente(1)")));
    int32_t loan = Authorised(7, 3000, 3, "2026-01-02", "2026-02-02");
    p.PrestamoID = loan;
    CopyBounded(p.Gestor, "ADM");
    CopyBounded(p.Usuario, "ADM");
    p.Modified = 0;
    p.UpdateGestor(); // not modified: nothing
    AdminExec("UPDATE prestamo SET gestor = 'XX' WHERE prestamoid = " + std::to_string(loan));
    p.Modified = 1;
    p.UpdateGestor();
    EXPECT_EQ(AdminScalar("SELECT gestor FROM prestamo WHERE prestamoid = " + std::to_string(loan)), "ADM");
    EXPECT_EQ(p.Modified, 0);
    p.LoadCalculoAbono(cFecha().Set(2026, 2, 13), loan);
    EXPECT_EQ(p.PrestamoID, loan);
    // Bare command texts, as the loan windows echo them.
    std::vector<std::string> lines = echo.Lines();
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(has("select fprestamosiguiente(1, 'PI');"));
    EXPECT_TRUE(has("select fnosolicitudprestamosiguiente(1);"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "select uprestamogestor(" + std::to_string(loan) + ", 'ADM', 'ADM');"),
              1); // the unmodified record sent nothing
    EXPECT_TRUE(has("select * from scalculoabono(" + std::to_string(loan) + ",'2026-02-13');"));
    EXPECT_TRUE(has("Interes -> 0.00"));
}

// A loan's scanned document is stored as a large object, exported back to "doc.pdf", replaced without
// leaving the old object behind, and removed with its object.
TEST_F(cPrestamoMotorTest, DocumentsAreStoredReplacedAndRemoved)
{
    auto write = [](const char* name, const std::string& text) {
        FILE* f = std::fopen(name, "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    auto read = [](const char* name) {
        std::string text;
        if (FILE* f = std::fopen(name, "rb")) {
            char buffer[256];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    };
    int32_t loan = Authorised(8, 2000, 2, "2026-01-02", "2026-02-02");
    cPrestamo p;
    write("pagare_prueba.pdf", "%PDF-1.4 primero");
    std::remove("doc.pdf");
    p.StoreDocument("pagare_prueba.pdf", 0, 3); // no loan: nothing imported
    EXPECT_EQ(read("doc.pdf"), "");
    p.StoreDocument("pagare_prueba.pdf", loan, 3);
    EXPECT_EQ(read("doc.pdf"), "%PDF-1.4 primero");
    std::string first = AdminScalar("SELECT loid FROM docprestamo WHERE prestamoid = " + std::to_string(loan));
    write("pagare_prueba.pdf", "%PDF-1.4 segundo");
    p.StoreDocument("pagare_prueba.pdf", loan, 3);
    EXPECT_EQ(read("doc.pdf"), "%PDF-1.4 segundo");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + first), "0");
    std::string second = AdminScalar("SELECT loid FROM docprestamo WHERE prestamoid = " + std::to_string(loan));
    EXPECT_EQ(p.ExportDocument(loan, 3), std::stoul(second));
    p.DeleteDocument(3, loan);
    EXPECT_EQ(read("doc.pdf"), "");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM docprestamo WHERE prestamoid = " + std::to_string(loan)), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + second), "0");
    EXPECT_EQ(p.ExportDocument(loan, 3), 0u);
    std::remove("pagare_prueba.pdf");
}

// The simulator shows the schedule that the disbursement of the same terms writes.
TEST_F(cPrestamoMotorTest, TheSimulatorShowsTheScheduleOfTheDisbursement)
{
    int32_t loan = Authorised(7, 7500, 5, "2026-01-05", "2026-01-19", 14);
    Disburse(loan, 7, 7500, "2026-01-05");
    std::string stored = AdminScalar("SELECT string_agg(noamortizacion || ' ' || fechavencimiento || ' ' || saldoinicial "
                                     "|| ' ' || capital || ' ' || interes || ' ' || iva, ';' ORDER BY noamortizacion) "
                                     "FROM amortizacion WHERE prestamoid = " + std::to_string(loan));
    RunCommand(FormatCommand("select * from fsimuladorprestamo(%i,'%s', %f, %i, %i,'%s', %i, '%s', %f);", 1, "PI",
                             7500.0, 5, 14, "2026-01-05", 0, "2026-01-19", 36.0),
               Echo::None);
    std::string shown;
    for (int r = 0; r < ResultRows(); ++r) {
        if (r) shown += ';';
        shown += std::string(ResultValue(r, 0)) + ' ' + ResultValue(r, 1) + ' ' + ResultValue(r, 2) + ' ' +
                 ResultValue(r, 3) + ' ' + ResultValue(r, 4) + ' ' + ResultValue(r, 6);
        EXPECT_DOUBLE_EQ(ResultAmount(r, 7), ResultAmount(r, 3) + ResultAmount(r, 4) + ResultAmount(r, 5) +
                                                 ResultAmount(r, 6));
    }
    SetSessionResult(nullptr);
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(Raised("select * from fsimuladorprestamo(1, '', 1000, 5, 14, '2026-01-05', 0, '2026-01-19', 36);"),
              "No ha especificado el Producto");
}

// With insurance on a product that charges IVA, each instalment's tax and total are what the individual payment
// window charges for it, the tax on the insurance included: in the quotation, in the loan's printed table before
// and after the payout, and in the window's row of that instalment, which pays it (the last instalment takes what
// the rounding left of the insurance). A group member's printed table leaves that tax out, as the group window
// charges none on other charges.
TEST_F(cPrestamoMotorTest, EachInstalmentIsQuotedAndPrintedAsThePaymentWindowChargesIt)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto IN ('PI', 'PG')");
    const auto rows = [&](const std::string& from) {
        return AdminScalar("SELECT string_agg(noamortizacion || ' ' || otros || ' ' || iva || ' ' || total, ';' "
                           "ORDER BY noamortizacion) FROM " + from);
    };
    const std::string quoted =
        rows("fsimuladorprestamo(1, 'PI', 7500, 7, 30, '2026-01-05', -1, '2026-02-04', 36)");
    EXPECT_EQ(quoted, "1 12.86 38.06 1254.72;2 12.86 33.36 1250.02;3 12.86 28.52 1245.18;4 12.86 23.54 1240.20;"
                      "5 12.86 18.40 1235.06;6 12.86 13.12 1229.78;7 12.84 7.66 1224.28");
    const int32_t loan = Authorised(5, 7500, 7, "2026-01-05", "2026-02-04");
    const std::string l = std::to_string(loan);
    EXPECT_EQ(rows("zformatotabla(" + l + ")"), quoted) << "projected";
    Disburse(loan, 5, 7500, "2026-01-05");
    EXPECT_EQ(rows("zformatotabla(" + l + ")"), quoted) << "stored";

    const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l);
    std::string charged;
    for (int k = 1; k <= 7; ++k) {
        const std::string fecha =
            k == 1 ? "2026-01-05"
                   : AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = " +
                                 std::to_string(k - 1) + " AND prestamoid = " + l);
        RunCommand(FormatCommand("select * from scalculopagoindividual(%li, '%s', '%s');", 5, numero, fecha),
                   Echo::None);
        int row = -1;
        for (int r = 0; r < ResultRows(); ++r)
            if (std::stoi(ResultValue(r, 4)) == k) row = r;
        ASSERT_GE(row, 0) << k;
        // capital, interest, late interest, tax, subtotal twice, then other charges
        const std::string pago = std::string(ResultValue(row, 5)) + ", " + ResultValue(row, 6) + ", " +
                                 ResultValue(row, 7) + ", " + ResultValue(row, 9) + ", " + ResultValue(row, 10) +
                                 ", " + ResultValue(row, 10) + ", 0, 0, 0, 0, " + ResultValue(row, 8);
        charged += (k > 1 ? ";" : "") + std::to_string(k) + ' ' + ResultValue(row, 8) + ' ' + ResultValue(row, 9) +
                   ' ' + ResultValue(row, 10);
        SetSessionResult(nullptr);
        EXPECT_EQ(Raised("select * from fabonoprestamo(0, 5, 0, 0, " + l + ", 'ADM', '" + fecha + "', " + pago +
                         ", '', " + std::to_string(k) + ");"),
                  "");
    }
    EXPECT_EQ(charged, quoted);
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + l), "6");
    EXPECT_EQ(Invariant(loan), "");

    const std::string grupo =
        AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE grupoid > 1 AND estatusprestamoid = 2");
    ASSERT_FALSE(grupo.empty());
    EXPECT_EQ(AdminScalar("SELECT count(*) FILTER (WHERE otros > 0 AND iva = round(interes * 16 / 100, 2)) || '/' || "
                          "count(*) FROM zformatotabla(" + grupo + ")"),
              AdminScalar("SELECT noamortizaciones || '/' || noamortizaciones FROM prestamo WHERE prestamoid = " +
                          grupo));
}

// Two tellers paying the same instalment at once: the second waits for the first and then finds nothing left
// to pay, so the instalment is never paid twice.
TEST_F(cPrestamoMotorTest, ConcurrentPaymentsOfOneInstalmentNeverPayItTwice)
{
    int32_t loan = Authorised(3, 5000, 2, "2026-01-05", "2026-02-05");
    Disburse(loan, 3, 5000, "2026-01-05");
    std::string pay = FormatCommand("select * from fabonoprestamo(0, 3, 0, 0, %li, 'ADM', '2026-02-05', 2463.05, "
                                    "150, 0, 24, 2637.05, 2637.05, 0, 0, 0, 0, 0, '', 1);", loan);
    EXPECT_EQ(AdminScalar("SELECT capital FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " +
                          std::to_string(loan)), "2463.05");
    BeginTransaction();
    RunCommand(pay, Echo::None);
    SetSessionResult(nullptr);
    PGconn* other = OpenConnection();
    ASSERT_EQ(PQsendQuery(other, ("BEGIN; " + pay + " COMMIT;").c_str()), 1);
    // The other teller is now waiting for the loan row.
    for (int i = 0; i < 50 && AdminScalar("SELECT count(*) FROM pg_locks WHERE NOT granted") == "0"; ++i)
        PQclear(PQexec(SessionConnection, "SELECT pg_sleep(0.05)"));
    CommitTransaction();
    std::string error;
    while (PGresult* r = PQgetResult(other)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) error = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(r);
    }
    PQfinish(other);
    EXPECT_NE(error.find("excede"), std::string::npos) << error;
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE prestamoid = " + std::to_string(loan)), "1");
    EXPECT_EQ(Invariant(loan), "");
}

// Restructuring a loan in arrears lends exactly what it owes today, late interest and tax included.
TEST_F(cPrestamoMotorTest, RestructuringALoanInArrearsLendsItsWholeDebt)
{
    std::string entrega = AdminScalar("SELECT current_date - 75");
    std::string primer = AdminScalar("SELECT current_date - 45");
    int32_t loan = Authorised(2, 9000, 6, entrega, primer);
    Disburse(loan, 2, 9000, entrega);
    std::string hoy = AdminScalar("SELECT current_date");
    cPrestamo due;
    Due(due, loan, std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2)));
    EXPECT_GT(due.InteresMoratorio, 0);
    // Days late from the first instalment, due 45 days back or on the next working day after it.
    EXPECT_EQ(due.CalculoColumna8, std::stoi(AdminScalar("SELECT current_date - min(fechavencimiento) FROM amortizacion "
                                                         "WHERE prestamoid = " + std::to_string(loan))));
    EXPECT_GE(due.CalculoColumna8, 40);
    char adeudo[32];
    std::snprintf(adeudo, sizeof adeudo, "%.2f",
                  due.SaldoInsoluto + due.InteresNormal + due.InteresMoratorio + due.IVA + due.CalculoColumna6);
    EXPECT_EQ(Raised(FormatCommand("select renovar(%li, 'ADM');", loan)),
              Latin1("El monto del préstamo (9000.00) no cubre el adeudo (") + adeudo + ")");
    cPrestamo record;
    int32_t nuevo = record.Restructure(loan, "ADM");
    EXPECT_EQ(AdminScalar("SELECT monto || ' ' || noreestructuras || ' ' || prestamoorigenid FROM prestamo "
                          "WHERE prestamoid = " + std::to_string(nuevo)),
              std::string(adeudo) + " 1 " + std::to_string(loan));
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto FROM prestamo WHERE prestamoid = " +
                          std::to_string(loan)),
              "6 0.00");
    EXPECT_EQ(AdminScalar("SELECT sum(importe) FROM abonoprestamo WHERE tipo = 'E' AND prestamoid = " +
                          std::to_string(loan)),
              adeudo);
    EXPECT_EQ(Invariant(loan), "");
    EXPECT_EQ(Invariant(nuevo), "");
}

// The stored status turns overdue only when a payment is recorded: a borrower who paid the first instalment on
// time and then stopped still shows current. Renewal, which pays the borrower the rest in cash, is refused as
// soon as the portfolio counts the loan past due (more days overdue than the product's transfer days, 90 when
// it has none), and nothing is written; that loan is still restructured. One day less overdue it is renewed.
TEST_F(cPrestamoMotorTest, ALoanPastDueByItsDaysOverdueIsRestructuredNotRenewed)
{
    struct Case
    {
        const char* name;
        int atraso;           // days back the second (last) instalment falls due, before Sundays and holidays
        const char* traspaso; // the product's transfer days, ":dias" standing for the loan's days overdue
        bool vencido;
    };
    const Case cases[] = {
        {"a day more overdue than the transfer days", 50, ":dias - 1", true},
        {"as many days overdue as the transfer days", 50, ":dias", false},
        {"over 90 days overdue, the product setting no transfer days", 100, "0", true},
        {"under 90 days overdue, the product setting no transfer days", 80, "0", false},
    };
    const std::string estado = "SELECT concat_ws('|', (SELECT count(*) FROM prestamo), (SELECT count(*) FROM "
                               "abonoprestamo), (SELECT count(*) FROM poliza), (SELECT count(*) FROM "
                               "movimientocontrato), (SELECT string_agg(saldo::text, ',' ORDER BY contratoid) FROM "
                               "contrato WHERE clienteid = 6))";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto atras = [&](int n) { return AdminScalar("SELECT current_date - " + std::to_string(n)); };
        const int32_t loan = Authorised(6, 12000, 2, atras(60 + c.atraso), atras(30 + c.atraso));
        const std::string id = std::to_string(loan);
        Disburse(loan, 6, 12000, AdminScalar("SELECT fechaentrega FROM prestamo WHERE prestamoid = " + id));
        PayAtTill(loan, 6, AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND "
                                       "prestamoid = " + id),
                  kVencido);
        const std::string dias = AdminScalar("SELECT current_date - fechavencimiento FROM amortizacion WHERE "
                                             "noamortizacion = 2 AND prestamoid = " + id);
        std::string traspaso = c.traspaso;
        if (traspaso.find(":dias") == 0) traspaso.replace(0, 5, dias);
        AdminExec("UPDATE productoa SET diastraspaso = " + traspaso + " WHERE producto = 'PI'");
        ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + id), "3");
        // The portfolio's own reading of the loan today.
        ASSERT_EQ(AdminScalar("SELECT vencido FROM cartera_al(current_date, 1) WHERE prestamoid = " + id),
                  c.vencido ? "1" : "0")
            << dias << " days overdue";

        const std::string antes = AdminScalar(estado) + Schedule(loan);
        if (c.vencido) {
            EXPECT_EQ(Raised("select renovar(" + id + ", 'ADM');"),
                      Latin1("Un préstamo vencido no se renueva: debe reestructurarse"));
            EXPECT_EQ(AdminScalar(estado) + Schedule(loan), antes);
            cPrestamo record;
            const int32_t nuevo = record.Restructure(loan, "ADM");
            EXPECT_EQ(AdminScalar("SELECT monto || ' ' || noreestructuras || ' ' || norenovaciones || ' ' || "
                                  "estatusprestamoid FROM prestamo WHERE prestamoid = " + std::to_string(nuevo)),
                      AdminScalar("SELECT importe FROM abonoprestamo WHERE tipo = 'E' AND prestamoid = " + id) +
                          " 1 0 3");
            EXPECT_EQ(Invariant(nuevo), "");
        } else {
            cPrestamo record;
            const int32_t nuevo = record.Renew(loan, "ADM");
            EXPECT_EQ(AdminScalar("SELECT monto || ' ' || norenovaciones || ' ' || prestamoorigenid FROM prestamo "
                                  "WHERE prestamoid = " + std::to_string(nuevo)),
                      "12000.00 1 " + id);
            EXPECT_EQ(Invariant(nuevo), "");
        }
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + id), "6");
        EXPECT_EQ(Invariant(loan), "");
    }
    ExpectContractBalancesConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, AdminScalar("SELECT current_date"));
}

// The days overdue a payment stores run from the oldest instalment not paid in full, whatever part of it is
// owed: an interest-only instalment of the grace period, or one whose capital a payment ahead covered, is late
// while its interest is unpaid. The stored status is past due by the portfolio's rule (more days than the
// product's transfer days, 90 when it has none). Both as the portfolio reads the loan that day.
TEST_F(cPrestamoMotorTest, APaymentStoresTheDaysSinceTheOldestInstalmentNotPaidInFull)
{
    struct Pago
    {
        int cuota, dias;      // the day: so many days after that instalment's due date
        const char* importes; // capital, interest, late interest, tax, instalment number (as PayAtTill reads them)
    };
    // The first instalment's interest and tax, of a grace period.
    const char* const kInteres1 = "SELECT 0, interes, 0, iva, 1 FROM amortizacion WHERE noamortizacion = 1 AND "
                                  "prestamoid = :loan";
    struct Case
    {
        const char* name;
        int gracia;
        const char* traspaso;
        std::vector<Pago> pagos;
        int desde; // the instalment the days overdue run from
        const char* estatus;
    };
    const Case cases[] = {
        {"grace instalments unpaid past the transfer days", 4, "90", {{6, 0, kInteres1}}, 2, "4"},
        {"grace instalments unpaid within the transfer days", 4, "90", {{3, 5, kInteres1}}, 2, "3"},
        {"the product setting no transfer days", 4, "0", {{6, 0, kInteres1}}, 2, "4"},
        {"the second instalment's capital paid ahead, its interest not",
         0,
         "90",
         {{1, 0, "SELECT x.capital + y.capital, x.interes, 0, x.iva, 1 FROM amortizacion x JOIN amortizacion y ON "
                 "y.prestamoid = x.prestamoid AND y.noamortizacion = 2 WHERE x.noamortizacion = 1 AND x.prestamoid = "
                 ":loan"},
          {2, 95, "SELECT 0, 10, 0, 0, 2"}},
         2,
         "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdminExec(std::string("UPDATE productoa SET diastraspaso = ") + c.traspaso + " WHERE producto = 'PI'");
        const int32_t loan = Authorised(6, 8000, 8, "2026-01-02", "2026-02-01", 30, "", false, c.gracia);
        const std::string id = std::to_string(loan);
        Disburse(loan, 6, 8000, "2026-01-02");
        auto vence = [&](int k) {
            return AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = " + std::to_string(k) +
                               " AND prestamoid = " + id);
        };
        std::string dia;
        for (const Pago& p : c.pagos) {
            dia = AdminScalar("SELECT (date '" + vence(p.cuota) + "' + " + std::to_string(p.dias) + ")::text");
            ASSERT_FALSE(PayAtTill(loan, 6, dia, p.importes).empty());
        }
        const std::string dias = AdminScalar("SELECT date '" + dia + "' - date '" + vence(c.desde) + "'");
        EXPECT_EQ(AdminScalar("SELECT diasatraso || ' ' || estatusprestamoid FROM prestamo WHERE prestamoid = " + id),
                  dias + " " + c.estatus);
        EXPECT_EQ(AdminScalar("SELECT diasatraso || ' ' || estatus FROM cartera_al('" + dia + "', 1) WHERE "
                              "prestamoid = " + id),
                  dias + " " + c.estatus);
        EXPECT_EQ(Invariant(loan), "");
    }
    ExpectContractBalancesConsistent(m_dbName);
}

// Renewal and restructuring move the debt to the new loan, and the old loan's guarantees and guarantors go with
// it: the savings pledged stay pledged, counted once, while the new loan is owed, so they cannot be withdrawn.
TEST_F(cPrestamoMotorTest, TheNewLoanKeepsTheOldOnesGuaranteesAndGuarantors)
{
    struct Case
    {
        const char* name;
        bool renovacion;
    };
    const Case cases[] = {{"renewal", true}, {"restructuring", false}};
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 6 AND productopid = 'AA' AND "
                                       "estatuscontratoid = 1 ORDER BY contratoid LIMIT 1");
    const std::string nocontrato = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + aa);
    const std::string comprometido = "SELECT zsaldocomprometido(c) FROM contrato c WHERE contratoid = " + aa;
    // Every column of the loan's guarantees and guarantors but their ids.
    auto lineas = [&](int32_t loan) {
        const std::string id = std::to_string(loan);
        return AdminScalar("SELECT concat_ws(' / ', (SELECT string_agg((to_jsonb(g) - '{garantiaid,prestamoid}'::"
                           "text[])::text, ',' ORDER BY g.garantiaid) FROM garantia g WHERE g.prestamoid = " + id +
                           "), (SELECT string_agg((to_jsonb(a) - '{avalid,prestamoid}'::text[])::text, ',' ORDER BY "
                           "a.avalid) FROM aval a WHERE a.prestamoid = " + id + "))");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t loan = Authorised(6, 10000, 6, AdminScalar("SELECT current_date - 45"),
                                        AdminScalar("SELECT current_date - 15"));
        const std::string id = std::to_string(loan);
        Scalar("select igarantia(" + id + ", 2, " + aa + ", 0, '', '', '', '', 4000, 0, '', 0, 0, 0, '', '', '', '', "
               "'');");
        Scalar("select igarantia(" + id + ", 7, 0, 0, '', '', '', '', 0, 0, 'NISSAN', 1, 2019, 145000, "
               "'3N1CN7AD9KL812345', 'HR16123456X', 'POL-558812-01', '2026-02-12', '2026-02-12');");
        Scalar("select iaval(1, " + id + ", 0, 2, 'JOSE ANGEL', 'MUNOZ', 'PENA', 'CALLE 9 SUR', '1507', '2', "
               "'AV. 15 PTE. Y AV. 17 PTE.', 'TIENDA DE ABARROTES EN LA ESQUINA', 72000, '2222465871', '2222318800', "
               "'2221983344', '', 1, 1, '09:00 A 17:00', '18:00 A 21:00', 14200, 1500, 8300, 'ATIENDE SU TIENDA', "
               "'COMPADRE', 1, 1, 21);");
        Disburse(loan, 6, 10000, AdminScalar("SELECT fechaentrega FROM prestamo WHERE prestamoid = " + id));
        PayAtTill(loan, 6, AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND "
                                       "prestamoid = " + id),
                  kVencido);
        const std::string garantias = lineas(loan);
        ASSERT_NE(garantias.find("4000"), std::string::npos) << garantias;
        ASSERT_NE(garantias.find("MUNOZ"), std::string::npos) << garantias;
        const std::string antes = AdminScalar(comprometido);

        cPrestamo record;
        const int32_t nuevo = c.renovacion ? record.Renew(loan, "ADM") : record.Restructure(loan, "ADM");
        ASSERT_GT(nuevo, loan);
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + id), "6");
        EXPECT_EQ(lineas(nuevo), garantias);
        EXPECT_EQ(lineas(loan), garantias); // the settled loan keeps its history
        EXPECT_EQ(AdminScalar(comprometido), antes);

        // All the account holds beyond what was committed before goes out; the pledged 4,000.00 does not.
        const std::string libre = AdminScalar("SELECT saldo - " + antes + " FROM contrato WHERE contratoid = " + aa);
        ASSERT_GT(std::stod(libre), 0);
        auto retiro = [&](const std::string& importe) {
            return Raised("select * from fretiro(utransaccionid(1), 6, 0, " + aa + ", 'ADM', current_date::text, "
                          "'AA', " + importe + ", " + importe + ", 'RETIRO', 0);");
        };
        EXPECT_EQ(retiro(AdminScalar("SELECT " + libre + " + 4000")),
                  "Saldo insuficiente en el contrato " + nocontrato + ": disponible " + libre);
        EXPECT_EQ(retiro(libre), "");
        EXPECT_EQ(Invariant(loan), "");
        EXPECT_EQ(Invariant(nuevo), "");
    }
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, AdminScalar("SELECT current_date"));
}

// The members of a group application are renewed or restructured one at a time, or two at once at two
// workstations: their new loans still make one application of the group, the one the group's till, settlement,
// statement and forms read. A member replaced twice before the others takes them to its latest application; a
// member of another branch keeps the number the group shares across branches.
TEST_F(cPrestamoMotorTest, TheNewLoansOfAGroupsMembersStayInOneApplication)
{
    AddSecondBranch(m_dbName);
    const int32_t foraneo = std::stoi(AdminScalar("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2"));
    AdminExec("INSERT INTO integrante (clienteid, grupoid, nointegrante) VALUES (" + std::to_string(foraneo) +
              ", 3, 9)");
    const std::string entrega = AdminScalar("SELECT current_date - 3");
    // The branch's teller has no login role here: the superuser sends its calls, with its serie.
    AdminScalar(FormatCommand("select icontrato(2, 'TH1', 'AA', 0, %li, 'TH1', 0, 0, '%s', '%s', 0, 0, 0, '', 0, 0, "
                              "0, 1);",
                              foraneo, entrega.c_str(), entrega.c_str()));
    auto serie = [&](int32_t client) { return client == foraneo ? "TH1" : "ADM"; };
    // A member's loan renewed or restructured as the loan list sends it, at the loan's own branch.
    auto replace = [&](int32_t client, int32_t loan, bool renovacion) {
        if (client == foraneo)
            return std::stoi(AdminScalar(FormatCommand("select %s(%li, 'TH1');",
                                                       renovacion ? "renovar" : "reestructurar", loan)));
        cPrestamo record;
        return renovacion ? record.Renew(loan, "ADM") : record.Restructure(loan, "ADM");
    };
    auto ids = [](const std::vector<int32_t>& loans) {
        std::string all;
        for (int32_t id : loans) all += (all.empty() ? "" : ",") + std::to_string(id);
        return all;
    };

    struct Step
    {
        int member;
        bool renovacion; // else restructuring
        bool sameMoment; // sent from another workstation while the previous step's transaction is still open
    };
    struct Case
    {
        const char* name;
        std::vector<int32_t> members;
        std::vector<Step> steps;
        const char* caja; // the members the head office's group till shows
    };
    const Case cases[] = {
        {"each member renewed", {10, 15, 16}, {{0, true, false}, {1, true, false}, {2, true, false}}, "10,15,16"},
        {"renewed and restructured", {10, 15, 16}, {{0, false, false}, {1, true, false}, {2, false, false}},
         "10,15,16"},
        {"two members renewed at the same moment", {10, 15, 16},
         {{0, true, false}, {1, true, true}, {2, false, false}}, "10,15,16"},
        {"a member replaced twice before the others", {10, 15, 16},
         {{0, false, false}, {0, true, false}, {1, true, false}, {2, true, false}}, "10,15,16"},
        {"a member of another branch", {10, 15, foraneo}, {{0, true, false}, {2, true, false}, {1, false, false}},
         "10,15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The group's application, paid out three days ago: nothing is due yet.
        std::vector<int32_t> loans;
        int32_t solicitud = 0;
        for (int32_t client : c.members) {
            const std::string integrante = AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND "
                                                       "clienteid = " + std::to_string(client));
            loans.push_back(std::stoi(Scalar(FormatCommand(
                "select iprestamo('PG', 'ADM', 'ADM', 3, %s, %li, 2, 1, 1, 1, '', 8, 48, 96, '%s', '', "
                "(date '%s' + 7)::text, 1, 7, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 4000, '%s', %li, 4, "
                "'', '', '', '', 'CAPITAL', '', 1);",
                integrante.c_str(), client, entrega.c_str(), entrega.c_str(), entrega.c_str(), solicitud))));
            solicitud = std::stoi(AdminScalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " +
                                              std::to_string(loans.back())));
            const std::string entregar = FormatCommand("select * from fdispersacredito(0, %li, 0, 0, '%s', '%s', "
                                                       "'AA', 0, 0, %li, 4000);",
                                                       client, serie(client), entrega.c_str(), loans.back());
            if (client == foraneo) {
                AdminScalar(entregar);
            } else {
                BeginTransaction();
                Scalar(entregar);
                CommitTransaction();
            }
        }
        const std::vector<int32_t> originales = loans;

        for (size_t k = 0; k < c.steps.size(); ++k) {
            const Step& s = c.steps[k];
            const int32_t loan = loans[s.member];
            if (k + 1 < c.steps.size() && c.steps[k + 1].sameMoment) {
                // This officer's replacement stays open until the next officer's call waits on it.
                BeginTransaction();
                loans[s.member] = replace(c.members[s.member], loan, s.renovacion);
                const Step& t = c.steps[++k];
                PGconn* other = OpenConnection();
                SqlOutcome o;
                std::thread second([&] {
                    o = RunOn(other, FormatCommand("select %s(%li, 'ADM');", t.renovacion ? "renovar" : "reestructurar",
                                                   loans[t.member]));
                });
                EXPECT_TRUE(WaitsOnLock(other));
                CommitTransaction();
                second.join();
                PQfinish(other);
                ASSERT_TRUE(o.ok) << o.text;
                loans[t.member] = std::stoi(o.text);
            } else {
                loans[s.member] = replace(c.members[s.member], loan, s.renovacion);
            }
            ASSERT_NE(loans[s.member], loan);
        }

        const std::string numero = AdminScalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " +
                                               std::to_string(loans[0]));
        EXPECT_NE(numero, std::to_string(solicitud));
        // The application holds the members' new loans and nothing else, at every branch.
        EXPECT_EQ(AdminScalar("SELECT string_agg(prestamoid::text, ',' ORDER BY nointegrante) FROM "
                              "sintegrantesprestamo(3, " + numero + ")"),
                  ids(loans));
        EXPECT_EQ(AdminScalar("SELECT string_agg(sucursalid || ':' || grupoid, ',' ORDER BY sucursalid) FROM "
                              "solicitudprestamo WHERE nosolicitud = " + numero),
                  c.members.back() == foraneo ? "1:3,2:3" : "1:3");
        EXPECT_EQ(AdminScalar("SELECT string_agg(x.clienteid::text, ',' ORDER BY x.clienteid) FROM prestamo p, "
                              "zprestamosgrupopago(p) x WHERE p.prestamoid = " + std::to_string(loans[0])),
                  c.caja);
        EXPECT_EQ(AdminScalar("SELECT string_agg(estatusprestamoid::text, ',') FROM prestamo WHERE prestamoid IN (" +
                              ids(originales) + ")"),
                  "6,6,6");
        for (int32_t id : loans) EXPECT_EQ(Invariant(id), "");
    }
    ExpectLoanRowsConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
}

// Insurance charged by the product falls due with each instalment and is paid before interest and capital.
TEST_F(cPrestamoMotorTest, InsuranceIsDueAndPaidWithItsInstalment)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto = 'PI'");
    int32_t loan = Authorised(5, 6000, 3, "2026-01-05", "2026-02-05");
    Disburse(loan, 5, 6000, "2026-01-05");
    EXPECT_EQ(AdminScalar("SELECT string_agg(seguro::text, ' ' ORDER BY noamortizacion) FROM amortizacion "
                          "WHERE prestamoid = " + std::to_string(loan)),
              "24.00 24.00 24.00");
    cPrestamo due;
    Due(due, loan, 2026, 2, 5);
    EXPECT_DOUBLE_EQ(due.CalculoColumna6, 24);
    std::string row = AdminScalar("SELECT capital || ', ' || interes || ', 0, ' || iva || ', ' || "
                                  "(capital + interes + iva + seguro) || ', ' || (capital + interes + iva + seguro) "
                                  "FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + std::to_string(loan));
    EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 5, 0, 0, %li, 'ADM', '2026-02-05', 0, 0, 0, 0, "
                                   "25, 25, 0, 0, 0, 0, 25, '', 1);", loan)),
              "Los otros cargos (25.00) exceden lo adeudado (24.00)");
    EXPECT_EQ(Raised("select * from fabonoprestamo(0, 5, 0, 0, " + std::to_string(loan) + ", 'ADM', '2026-02-05', " +
                     row + ", 0, 0, 0, 0, 24, '', 1);"),
              "");
    EXPECT_EQ(AdminScalar("SELECT estatus || ' ' || otrospagado FROM amortizacion WHERE noamortizacion = 1 AND "
                          "prestamoid = " + std::to_string(loan)),
              "2 24.00");
    EXPECT_EQ(Invariant(loan), "");
}

// A cancelled payment takes back, with what it paid, what its accrual added up to its day: the late interest
// with its tax, the day late interest had been accrued to before it, and the tax cents it wrote off. Registered
// again two weeks earlier (after the loan's previous payment), the loan owes and pays what a twin loan paid
// directly that day does. Payments of the late interest alone (with one after it, which is cancelled first:
// only the loan's last payment in force is), of everything due, and of everything due but a cent of its tax
// (written off).
TEST_F(cPrestamoMotorTest, ACancelledPaymentTakesBackTheLateInterestItAccrued)
{
    struct Case
    {
        const char* pago;
        std::string importes;
        bool redondeo;  // the payment leaves a cent of tax that it writes off
        bool posterior; // and everything due is paid five days later
    };
    const std::string moratorio = "SELECT 0, 0, sum(d.moratorio), round(sum(d.moratorio) * min(ztasaivaprestamo(p)) / "
                                  "100, 2), max(d.noamortizacion) FROM zadeudo(:loan, :day) d, prestamo p WHERE "
                                  "d.vencida AND p.prestamoid = :loan";
    const std::string centavo = "SELECT sum(capital), sum(interes), sum(moratorio), sum(iva) - 0.01, "
                                "max(noamortizacion) FROM zadeudo(:loan, :day) WHERE vencida";
    const Case cases[] = {{"late interest alone", moratorio, false, true},
                          {"everything due", kVencido, false, false},
                          {"everything due but a cent of tax", centavo, true, false}};
    const std::string registrado = "2026-11-20", despues = "2026-11-25", antes = "2026-11-06";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pago);
        const int32_t loan = Authorised(4, 12000, 12, "2026-06-15", "2026-07-15");
        const int32_t twin = Authorised(4, 12000, 12, "2026-06-15", "2026-07-15");
        Disburse(loan, 4, 12000, "2026-06-15");
        Disburse(twin, 4, 12000, "2026-06-15");
        PayAtTill(loan, 4, "2026-08-20", kVencido);
        PayAtTill(twin, 4, "2026-08-20", kVencido);
        ASSERT_EQ(Schedule(loan), Schedule(twin));

        const std::string abono = PayAtTill(loan, 4, registrado, c.importes);
        ASSERT_FALSE(abono.empty());
        ASSERT_GT(std::stod(AdminScalar("SELECT moratorio FROM abonoprestamo WHERE abonoprestamoid = " + abono)), 0);
        if (c.redondeo) {
            ASSERT_EQ(AdminScalar("SELECT count(*) FROM zadeudo(" + std::to_string(loan) + ", '" + registrado +
                                  "') WHERE vencida"),
                      "0")
                << "the cent left is written off: nothing due is left";
        }
        if (c.posterior) {
            const std::string pagado = Schedule(loan);
            const std::string ultimo = PayAtTill(loan, 4, despues, kVencido);
            const std::string folio = AdminScalar("SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) "
                                                  "WHERE b.abonoprestamoid = " + abono);
            EXPECT_EQ(CancelPayment(abono, despues),
                      Latin1(("El folio ADM-" + folio + " no puede cancelarse: el préstamo " +
                              AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " +
                                          std::to_string(loan)) +
                              " tiene abonos posteriores")
                                 .c_str()));
            EXPECT_EQ(CancelPayment(ultimo, despues), "");
            EXPECT_EQ(Schedule(loan), pagado);
        }
        EXPECT_EQ(CancelPayment(abono, c.posterior ? despues : registrado), "");
        EXPECT_EQ(Schedule(loan), Schedule(twin));

        const std::string otro = PayAtTill(loan, 4, antes, kVencido);
        const std::string gemelo = PayAtTill(twin, 4, antes, kVencido);
        const std::string pagado = "SELECT concat_ws(':', capital, interes, moratorio, iva, ivaotros, importe) FROM "
                                   "abonoprestamo WHERE abonoprestamoid = ";
        EXPECT_EQ(AdminScalar(pagado + otro), AdminScalar(pagado + gemelo));
        EXPECT_EQ(Schedule(loan), Schedule(twin));
        EXPECT_EQ(Invariant(loan), "");
        EXPECT_EQ(Invariant(twin), "");
    }
    for (const std::string& dia : {std::string("2026-08-20"), antes, registrado, despues})
        ExpectPortfolioConsistent(m_dbName, dia);
}

// Interest a payment paid (or had waived) before its days accrued is matched as paid by the next accrual run,
// which books nothing for those days; cancelling the payment then would leave them accrued with nothing booked,
// so it is refused, as a disbursement whose interest accrued is. A payment the run did not touch is cancelled:
// without a run since, of capital alone, or when what the run matched was paid by the instalment's earlier
// payment. The loans were paid out 25 days ago; the run accrues those days of their first instalment.
TEST_F(cPrestamoMotorTest, APaymentWhoseInterestALaterAccrualMatchedIsNotCancelled)
{
    struct Case
    {
        const char* caso;
        int antes;        // interest of the first instalment an earlier payment paid ahead
        int interes;      // and the payment cancelled
        int capital;
        bool devengo;     // the accrual runs between the payment and its cancellation
        bool rechazado;
    };
    const Case cases[] = {
        {"interest paid ahead, then accrued", 0, 360, 0, true, true},
        {"interest paid ahead, no accrual since", 0, 360, 0, false, false},
        {"capital alone paid ahead, then accrued", 0, 0, 1000, true, false},
        {"the accrual matched what the earlier payment paid", 359, 1, 0, true, false},
        {"the accrual matched more than the earlier payment paid", 100, 260, 0, true, true},
    };
    const std::string entrega = AdminScalar("SELECT current_date - 25");
    const std::string primer = AdminScalar("SELECT current_date + 5");
    const std::string hoy = AdminScalar("SELECT current_date");
    const auto ahead = [](int interes, int capital) {
        return std::to_string(capital) + ", " + std::to_string(interes) + ", 0, round(" + std::to_string(interes) +
               " * 0.16, 2), 1";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        const int32_t loan = Authorised(4, 12000, 12, entrega, primer);
        Disburse(loan, 4, 12000, entrega);
        const std::string l = std::to_string(loan);
        ASSERT_EQ(AdminScalar("SELECT interes || ' ' || iva FROM amortizacion WHERE noamortizacion = 1 AND "
                              "prestamoid = " + l),
                  "360.00 57.60");
        if (c.antes > 0) PayAtTill(loan, 4, entrega, "SELECT " + ahead(c.antes, 0));
        const std::string abono = PayAtTill(loan, 4, entrega, "SELECT " + ahead(c.interes, c.capital));
        ASSERT_FALSE(abono.empty());
        if (c.devengo) {
            Scalar("select * from devengaprestamo(" + l + ");");
            const double devengado = std::stod(AdminScalar("SELECT interesdevengado FROM amortizacion WHERE "
                                                           "noamortizacion = 1 AND prestamoid = " + l));
            ASSERT_GT(devengado, 100);
            ASSERT_LT(devengado, 359);
        }
        const std::string estado = "SELECT concat_ws(' | ', (SELECT string_agg(cancelado::text, ',' ORDER BY "
                                   "abonoprestamoid) FROM abonoprestamo WHERE prestamoid = " + l + "), (SELECT "
                                   "count(*) FROM poliza), (SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " +
                                   l + "))";
        const std::string before = AdminScalar(estado) + " | " + Schedule(loan);
        const std::string refusal = CancelPayment(abono, hoy);
        if (c.rechazado) {
            const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l);
            const std::string folio = AdminScalar("SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) "
                                                  "WHERE b.abonoprestamoid = " + abono);
            EXPECT_EQ(refusal, Latin1(("El préstamo " + numero + " ya tiene interés devengado, no puede cancelarse su "
                                       "abono del folio ADM-" + folio).c_str()));
            EXPECT_EQ(AdminScalar(estado) + " | " + Schedule(loan), before);
        } else {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(AdminScalar("SELECT cancelado FROM abonoprestamo WHERE abonoprestamoid = " + abono), "1");
        }
        EXPECT_EQ(Invariant(loan), "");
    }
}

// A loan paid out on another day than planned counts its planned time to the first payment from the payout, so
// the first instalment covers the days it charges for; paid out on the planned day it keeps its first payment.
// The loan then shows as first payment and maturity the due dates of its first and last instalments, moved off
// Sundays and non-working days (16/03/2026 is one).
TEST_F(cPrestamoMotorTest, TheFirstInstalmentCountsFromTheDayTheLoanIsPaidOut)
{
    struct Case
    {
        const char* what;
        const char *entrega, *primer, *pagado;
        const char* expected; // stored first payment | instalments 1 and 2 | stored maturity | last instalment
    };
    const Case cases[] = {
        {"on the planned day", "2026-03-02", "2026-03-09", "2026-03-02",
         "2026-03-09|2026-03-09 2026-03-17|2026-05-25 2026-05-25"},
        {"late, before the first payment", "2026-03-02", "2026-03-09", "2026-03-06",
         "2026-03-13|2026-03-13 2026-03-20|2026-05-29 2026-05-29"},
        {"the day before the first payment", "2026-03-03", "2026-03-10", "2026-03-09",
         "2026-03-17|2026-03-17 2026-03-23|2026-06-01 2026-06-01"},
        {"early", "2026-03-10", "2026-03-17", "2026-03-02",
         "2026-03-09|2026-03-09 2026-03-17|2026-05-25 2026-05-25"},
        {"after the first payment", "2026-03-02", "2026-03-09", "2026-03-11",
         "2026-03-18|2026-03-18 2026-03-25|2026-06-03 2026-06-03"},
        {"first payment typed on a Sunday", "2026-03-09", "2026-03-15", "2026-03-09",
         "2026-03-17|2026-03-17 2026-03-23|2026-06-01 2026-06-01"},
        {"no first payment planned", "2026-03-02", "", "2026-03-04",
         "2026-03-11|2026-03-11 2026-03-18|2026-05-27 2026-05-27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t loan = Authorised(4, 7000, 12, c.entrega, c.primer, 7);
        Disburse(loan, 4, 7000, c.pagado);
        const std::string l = std::to_string(loan);
        EXPECT_EQ(AdminScalar("SELECT p.fechaprimerpago || '|' || (SELECT string_agg(a.fechavencimiento::text, ' ' "
                              "ORDER BY a.noamortizacion) FROM amortizacion a WHERE a.prestamoid = p.prestamoid AND "
                              "a.noamortizacion <= 2) || '|' || p.fechavencimiento || ' ' || (SELECT "
                              "max(a.fechavencimiento) FROM amortizacion a WHERE a.prestamoid = p.prestamoid) FROM "
                              "prestamo p WHERE p.prestamoid = " + l),
                  c.expected);
        EXPECT_EQ(AdminScalar("SELECT fechaentrega FROM prestamo WHERE prestamoid = " + l), c.pagado);
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// Before it is paid out a loan carries the maturity of the schedule its terms give, whatever date the window
// sent: its first payment as typed (none: one period after the delivery), the last date moved off a Sunday or a
// non-working day. The documents print it beside the projected table, and paid out as planned the schedule
// ends on it.
TEST_F(cPrestamoMotorTest, AnUndisbursedLoanMaturesOnTheLastDateOfItsSchedule)
{
    struct Case
    {
        const char* what;
        const char *entrega, *primer;
        int n, periodo;
        const char* expected;
    } cases[] = {
        {"the last date a Sunday", "2026-03-16", "2026-04-15", 10, 30, "2027-01-11"},
        {"the last date a non-working day", "2026-10-05", "2026-10-12", 6, 7, "2026-11-17"},
        {"the first payment moved later", "2026-03-02", "2026-07-01", 12, 30, "2027-05-27"},
        {"no first payment typed", "2026-03-02", "", 12, 30, "2027-02-25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The window sends delivery + payments x period, here a day off on purpose.
        const int32_t loan = Authorised(5, 6000, c.n, c.entrega, c.primer, c.periodo, "2026-12-31");
        const std::string l = std::to_string(loan);
        EXPECT_EQ(AdminScalar("SELECT fechavencimiento FROM prestamo WHERE prestamoid = " + l), c.expected);
        EXPECT_EQ(AdminScalar("SELECT max(fechavencimiento) FROM zformatotabla(" + l + ")"), c.expected);
        Disburse(loan, 5, 6000, c.entrega);
        EXPECT_EQ(AdminScalar("SELECT fechavencimiento || ' ' || (SELECT max(a.fechavencimiento) FROM amortizacion a "
                              "WHERE a.prestamoid = p.prestamoid) FROM prestamo p WHERE p.prestamoid = " + l),
                  std::string(c.expected) + " " + c.expected);
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A monthly loan (a period of 0 days, saved as its window saves it: the delivery as its first payment) falls due
// a month after its payout, then on the payout's day of every month or the month's last day when the month is
// shorter: a short February does not pull the later months back to its day. A first payment on or before the
// planned delivery counts for none, so an early payout also falls due a month after it. Before the payout the
// loan's maturity and printed table are what a payout on the planned day gives. Due dates on a Sunday move to
// the Monday (31/05/2026, 30/04/2028, 20/09/2026).
TEST_F(cPrestamoMotorTest, AMonthlyLoanFallsDueOnThePayoutsDayOfEveryMonth)
{
    AdminScalar("SELECT zdemoejercicios(1, '2027-01-01', 'ADM')"); // the ledger of 2028 open
    struct Case
    {
        const char* what;
        const char *entrega, *pagado;
        const char* planeado; // the due dates before the payout, when not those after it
        const char* expected; // the six due dates after the payout
    };
    const Case cases[] = {
        {"on the 30th", "2026-01-30", "2026-01-30", nullptr,
         "2026-02-28 2026-03-30 2026-04-30 2026-05-30 2026-06-30 2026-07-30"},
        {"on the 31st", "2026-01-31", "2026-01-31", nullptr,
         "2026-02-28 2026-03-31 2026-04-30 2026-06-01 2026-06-30 2026-07-31"},
        {"on the 31st, before a leap February", "2028-01-31", "2028-01-31", nullptr,
         "2028-02-29 2028-03-31 2028-05-01 2028-05-31 2028-06-30 2028-07-31"},
        {"on the 31st, before a 30-day month", "2026-03-31", "2026-03-31", nullptr,
         "2026-04-30 2026-06-01 2026-06-30 2026-07-31 2026-08-31 2026-09-30"},
        {"mid-month", "2026-03-15", "2026-03-15", nullptr,
         "2026-04-15 2026-05-15 2026-06-15 2026-07-15 2026-08-15 2026-09-15"},
        {"paid out before the planned day", "2026-03-25", "2026-03-20",
         "2026-04-25 2026-05-25 2026-06-25 2026-07-25 2026-08-25 2026-09-25",
         "2026-04-20 2026-05-20 2026-06-20 2026-07-20 2026-08-20 2026-09-21"},
    };
    // "maturity|due dates" of the loan, from its stored schedule or the one its documents project.
    const auto fechas = [](const std::string& loan, const std::string& tabla) {
        return "SELECT p.fechavencimiento || '|' || (SELECT string_agg(t.fechavencimiento::text, ' ' ORDER BY "
               "t.noamortizacion) FROM " + tabla + " t) FROM prestamo p WHERE p.prestamoid = " + loan;
    };
    const auto conVencimiento = [](const std::string& dates) { return dates.substr(dates.size() - 10) + "|" + dates; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t loan = Authorised(4, 12000, 6, c.entrega, c.entrega, 0);
        const std::string l = std::to_string(loan);
        EXPECT_EQ(AdminScalar(fechas(l, "zformatotabla(" + l + ")")),
                  conVencimiento(c.planeado ? c.planeado : c.expected));
        const std::string pagado = "(SELECT * FROM amortizacion WHERE prestamoid = " + l + ")";
        if (std::string(c.pagado) > AdminScalar("SELECT current_date")) {
            // The till refuses a payout after today: the engine's own step writes the schedule, then is undone.
            PGconn* admin = OpenConnection(true);
            EXPECT_EQ(ExecOn(admin, "BEGIN"), "");
            EXPECT_EQ(ExecOn(admin, "SELECT 1 FROM zentregaprestamo(" + l + ", 4, 12000, '" + c.pagado + "', 1)"), "1");
            EXPECT_EQ(ExecOn(admin, fechas(l, pagado)), conVencimiento(c.expected));
            ExecOn(admin, "ROLLBACK");
            PQfinish(admin);
            continue;
        }
        Disburse(loan, 4, 12000, c.pagado);
        EXPECT_EQ(AdminScalar(fechas(l, pagado)), conVencimiento(c.expected));
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A term of exactly the product's (12 fortnights or 26 weeks on 6 months) is measured by its payments' days, so
// neither the short February nor a last date moved off a closed day refuses it, at the save or at a payout on
// another day than planned; a first payment typed a month later still takes it past the term. Paid out, the
// loan is saved again without its term being measured once more.
TEST_F(cPrestamoMotorTest, ALoanOfExactlyTheMaximumTermIsTakenWhateverTheCalendar)
{
    AdminExec("UPDATE productoa SET plazomaximo = 6 WHERE producto = 'PI'");
    const std::string refusal = Latin1("El plazo del préstamo pasa del plazo máximo del producto (6 meses)");
    struct Case
    {
        const char* what;
        const char *entrega, *primer;
        int n, periodo;
        bool quincenal;
        const char* pagado;   // "": refused at the save
        const char* expected; // maturity saved, then paid out
    } cases[] = {
        {"fortnights from late February", "2026-02-20", "2026-03-07", 12, 15, true, "2026-02-20",
         "2026-08-22 2026-08-22"},
        {"fortnights paid out late in February", "2026-02-10", "2026-02-25", 12, 15, true, "2026-02-16",
         "2026-08-10 2026-08-18"},
        {"weeks saved for October, paid out in November", "2026-10-01", "2026-10-08", 26, 7, false, "2026-11-02",
         "2027-04-01 2027-05-03"},
        {"fortnights with the first payment a month later", "2026-02-20", "2026-04-06", 12, 15, true, "", ""},
        {"one fortnight more", "2026-02-10", "2026-02-25", 13, 15, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.pagado == '\0') {
            EXPECT_EQ(Raised(AuthorisedCommand(5, 6000, c.n, c.entrega, c.primer, c.periodo, "", c.quincenal)),
                      refusal);
            continue;
        }
        const int32_t loan = Authorised(5, 6000, c.n, c.entrega, c.primer, c.periodo, "", c.quincenal);
        const std::string l = std::to_string(loan);
        const std::string saved = AdminScalar("SELECT fechavencimiento FROM prestamo WHERE prestamoid = " + l);
        Disburse(loan, 5, 6000, c.pagado);
        EXPECT_EQ(saved + " " + AdminScalar("SELECT fechavencimiento FROM prestamo WHERE prestamoid = " + l +
                                            " AND fechavencimiento = (SELECT max(a.fechavencimiento) FROM "
                                            "amortizacion a WHERE a.prestamoid = " + l + ")"),
                  c.expected);
        cPrestamo p;
        p.PrestamoID = loan;
        p.Load();
        p.SetObservaciones("ENTREGADO");
        p.Update();
        EXPECT_EQ(AdminScalar("SELECT observaciones FROM prestamo WHERE prestamoid = " + l), "ENTREGADO");
    }

    // Saved within the term, then its first payment stored a month later: the payout measures it as the save does.
    const int32_t loan = Authorised(5, 6000, 12, "2026-02-20", "2026-03-07", 15, "", true);
    const std::string l = std::to_string(loan);
    AdminExec("UPDATE prestamo SET fechaprimerpago = '2026-04-06' WHERE prestamoid = " + l);
    EXPECT_EQ(Raised(FormatCommand("select * from fdispersacredito(0, 5, 0, 0, 'ADM', '2026-02-20', 'AA', 0, 0, %li, "
                                   "6000);",
                                   loan)),
              Latin1("El plazo del préstamo ") + AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l) +
                  Latin1(" pasa del plazo máximo del producto (6 meses): su último pago sería el 21/09/2026"));
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// The product's maximum term (12 months here) holds for the schedule the terms give: a first payment moved past
// it is refused on the save, new or changed, and at the payout the real last date is checked once more.
TEST_F(cPrestamoMotorTest, AFirstPaymentMovedPastTheMaximumTermIsRefused)
{
    AdminExec("UPDATE productoa SET plazomaximo = 12 WHERE producto = 'PI'");
    const std::string refusal = Latin1("El plazo del préstamo pasa del plazo máximo del producto (12 meses)");
    const int64_t before = std::stoll(AdminScalar("SELECT count(*) FROM prestamo"));
    EXPECT_EQ(Raised("select iprestamo('PI', 'ADM', 'ADM', 1, 0, 6, 2, 1, 1, 1, '', 12, 36, 72, '2026-03-02', "
                     "'2027-02-25', '2026-07-01', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 8000, "
                     "'2026-03-02', 0, 4, '', '', '', '', 'CAPITAL', '', 1);"),
              refusal);
    EXPECT_EQ(std::stoll(AdminScalar("SELECT count(*) FROM prestamo")), before);

    // Within the term, then its first payment moved four months later by the loan window.
    const int32_t loan = Authorised(6, 8000, 12, "2026-03-02", "2026-04-01");
    const std::string l = std::to_string(loan);
    cPrestamo p;
    p.PrestamoID = loan;
    p.Load();
    EXPECT_STREQ(p.FechaVencimiento.TextoSQL, "2027-02-25");
    p.SetFechaPrimerPago(cFecha().Set(2026, 7, 1));
    try {
        p.Update();
        ADD_FAILURE() << "a first payment past the maximum term was saved";
    } catch (const ZelvoError& e) {
        RollbackTransaction();
        EXPECT_EQ(e.Text(), refusal);
    }
    EXPECT_EQ(AdminScalar("SELECT fechaprimerpago || ' ' || fechavencimiento FROM prestamo WHERE prestamoid = " + l),
              "2026-04-01 2027-02-25");

    // At the payout: the product's term shortened since the save, or a first payment stored without the maturity
    // it gives. Nothing is paid out.
    const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l);
    struct Case
    {
        const char* what;
        std::string change;
        const char* expected;
    } cases[] = {
        {"term shortened", "UPDATE productoa SET plazomaximo = 11 WHERE producto = 'PI'",
         " pasa del plazo máximo del producto (11 meses): su último pago sería el 25/02/2027"},
        {"first payment stored alone", "UPDATE prestamo SET fechaprimerpago = '2026-07-01' WHERE prestamoid = " + l,
         " pasa del plazo máximo del producto (12 meses): su último pago sería el 27/05/2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec("UPDATE productoa SET plazomaximo = 12 WHERE producto = 'PI'");
        AdminExec("UPDATE prestamo SET fechaprimerpago = '2026-04-01' WHERE prestamoid = " + l);
        AdminExec(c.change);
        EXPECT_EQ(Raised(FormatCommand("select * from fdispersacredito(0, 6, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, "
                                       "%li, 8000);", loan)),
                  Latin1("El plazo del préstamo ") + numero + Latin1(c.expected));
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || (SELECT count(*) FROM amortizacion a WHERE "
                              "a.prestamoid = p.prestamoid) FROM prestamo p WHERE p.prestamoid = " + l),
                  "2 0");
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A monthly loan with a payment day falls due on that day of the month at or after the date its first payment
// counts to (the planned one, or the planned distance from a payout on another day), never on or before the
// payout: paid out late, early or as planned, or with a typed first payment past the month's payment day. Before
// the payout its maturity and its projected table are those of a payout on the planned day. 06/09/2026 is a
// Sunday, 17/05/2026 too.
TEST_F(cPrestamoMotorTest, APaymentDayNeverBringsTheFirstInstalmentBeforeThePayout)
{
    struct Case
    {
        const char* what;
        const char *entrega, *primer;
        int diapago;
        const char* pagado;
        const char* planeado; // maturity | projected due dates
        const char* pagos;    // stored first payment and maturity | due dates
    };
    const Case cases[] = {
        {"as planned", "2026-03-30", "2026-04-06", 6, "2026-03-30",
         "2026-09-07|2026-04-06 2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07",
         "2026-04-06 2026-09-07|2026-04-06 2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07"},
        {"late: the day counted to is past that month's payment day", "2026-03-30", "2026-04-06", 6, "2026-04-10",
         "2026-09-07|2026-04-06 2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07",
         "2026-05-06 2026-10-06|2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07 2026-10-06"},
        {"early", "2026-03-28", "2026-04-06", 6, "2026-03-15",
         "2026-09-07|2026-04-06 2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07",
         "2026-04-06 2026-09-07|2026-04-06 2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07"},
        {"late, the payment day later in that month", "2026-03-30", "2026-04-06", 25, "2026-04-10",
         "2026-09-25|2026-04-25 2026-05-25 2026-06-25 2026-07-25 2026-08-25 2026-09-25",
         "2026-04-25 2026-09-25|2026-04-25 2026-05-25 2026-06-25 2026-07-25 2026-08-25 2026-09-25"},
        {"as planned, the typed first payment past that month's payment day", "2026-04-10", "2026-04-20", 5,
         "2026-04-10", "2026-10-05|2026-05-05 2026-06-05 2026-07-06 2026-08-05 2026-09-05 2026-10-05",
         "2026-05-05 2026-10-05|2026-05-05 2026-06-05 2026-07-06 2026-08-05 2026-09-05 2026-10-05"},
        {"late, without a payment day", "2026-03-30", "2026-04-06", 0, "2026-04-10",
         "2026-09-07|2026-04-06 2026-05-06 2026-06-06 2026-07-06 2026-08-06 2026-09-07",
         "2026-04-17 2026-09-17|2026-04-17 2026-05-18 2026-06-17 2026-07-17 2026-08-17 2026-09-17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t loan = Authorised(4, 12000, 6, c.entrega, c.primer, 0, "", false, 0, c.diapago);
        const std::string l = std::to_string(loan);
        EXPECT_EQ(AdminScalar("SELECT p.fechavencimiento || '|' || (SELECT string_agg(t.fechavencimiento::text, ' ' "
                              "ORDER BY t.noamortizacion) FROM zformatotabla(p.prestamoid) t) FROM prestamo p WHERE "
                              "p.prestamoid = " + l),
                  c.planeado);
        Disburse(loan, 4, 12000, c.pagado);
        EXPECT_EQ(AdminScalar("SELECT p.fechaprimerpago || ' ' || p.fechavencimiento || '|' || (SELECT "
                              "string_agg(a.fechavencimiento::text, ' ' ORDER BY a.noamortizacion) FROM amortizacion a "
                              "WHERE a.prestamoid = p.prestamoid) FROM prestamo p WHERE p.prestamoid = " + l),
                  c.pagos);
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A disbursement cancelled at the till leaves the loan as it was authorised: its planned delivery, first payment
// and maturity, and the table its documents project. Paid out again the same day it gets the schedule of the
// first payout, not one counted from the dates that payout stored (they differ from the plan after a month-end,
// or when the first payment was moved off a Sunday); paid out later, nothing falls due on or before the new payout.
TEST_F(cPrestamoMotorTest, ACancelledDisbursementLeavesTheLoanAsAuthorised)
{
    struct Case
    {
        const char* what;
        const char *entrega, *primer;
        int periodo, diapago;
        const char *pagado, *otraVez;
        const char* expected; // the due dates of the second payout; nullptr: those of the first
    };
    const Case cases[] = {
        {"monthly from the delivery on the 31st, again the same day", "2026-03-31", "2026-03-31", 0, 0, "2026-03-31",
         "2026-03-31", nullptr},
        {"weekly from a Sunday, again the same day", "2026-03-09", "2026-03-15", 7, 0, "2026-03-09", "2026-03-09",
         nullptr},
        {"on a payment day, again a fortnight later", "2026-03-20", "2026-04-05", 0, 5, "2026-03-20", "2026-04-06",
         "2026-05-05 2026-06-05 2026-07-06 2026-08-05 2026-09-05 2026-10-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t loan = Authorised(4, 12000, 6, c.entrega, c.primer, c.periodo, "", false, 0, c.diapago);
        const std::string l = std::to_string(loan);
        const std::string autorizado =
            "SELECT p.estatusprestamoid || ' ' || p.fechaentrega || ' ' || p.fechaprimerpago || ' ' || "
            "p.fechavencimiento || '|' || (SELECT string_agg(t.fechavencimiento::text, ' ' ORDER BY t.noamortizacion) "
            "FROM zformatotabla(p.prestamoid) t) FROM prestamo p WHERE p.prestamoid = " + l;
        const std::string fechas = "SELECT string_agg(fechavencimiento::text, ' ' ORDER BY noamortizacion) FROM "
                                   "amortizacion WHERE prestamoid = " + l;
        const std::string planeado = AdminScalar(autorizado);
        Disburse(loan, 4, 12000, c.pagado);
        const std::string primera = AdminScalar(fechas);
        const std::string folio = AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f USING (folioid) "
                                              "WHERE m.tipo = 'DIS' AND m.referenciaid = " + l);
        ASSERT_EQ(Raised("select fcanceladispercion('" + std::string(c.pagado) + "', 'ADM', " + folio +
                         ", 'OTRA CUENTA AA', 'ADM');"),
                  "");
        EXPECT_EQ(AdminScalar(autorizado), planeado);
        Disburse(loan, 4, 12000, c.otraVez);
        EXPECT_EQ(AdminScalar(fechas), c.expected ? c.expected : primera);
        EXPECT_EQ(AdminScalar("SELECT fechaentrega FROM prestamo WHERE prestamoid = " + l), c.otraVez);
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A loan whose payout was taken back, at the till (the same day or a later one) or by cancelling its bank payout,
// stays: its folio, the cancellation and their entries name it, so it is refused deletion and may be cancelled
// instead. One never paid out still goes.
TEST_F(cPrestamoMotorTest, ALoanWhosePayoutWasTakenBackIsNotDeleted)
{
    const auto atTill = [this](int32_t loan, const std::string& cancelada) {
        Disburse(loan, 4, 6000, "2026-03-20");
        const std::string folio = AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f USING (folioid) "
                                              "WHERE m.tipo = 'DIS' AND m.referenciaid = " + std::to_string(loan));
        return Raised("select fcanceladispercion('" + cancelada + "', 'ADM', " + folio + ", 'OTRA CUENTA AA', 'ADM');");
    };
    struct Case
    {
        const char* what;
        std::function<std::string(int32_t)> takeBack; // "" or the refusal
    } cases[] = {
        {"at the till, the same day", [&](int32_t loan) { return atTill(loan, "2026-03-20"); }},
        {"at the till, days later", [&](int32_t loan) { return atTill(loan, "2026-03-23"); }},
        {"by the bank",
         [this](int32_t loan) {
             const std::string periodo = AdminScalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND "
                                                     "ejercicio = 2026 AND periodo = 3");
             const std::string cartera =
                 AdminScalar("SELECT rtrim(cuentaactivovigente) FROM productoa WHERE producto = 'PI'");
             BeginTransaction();
             const std::string poliza = Scalar("select ipoliza(1, 'ADM', " + periodo + ", '2026-03-20', 'E', 1, 1, "
                                               "'P', 'ENTREGA DE CREDITO POR TRANSFERENCIA');");
             const std::string banco = Scalar("select imovipoliza(1, 0, " + poliza + ", '110201', 0, 6000, '', '', 0);");
             Scalar("select imovipoliza(1, 0, " + poliza + ", '" + cartera + "', 6000, 0, '', '', 0);");
             const std::string movimiento = Scalar(FormatCommand(
                 "select imovibancor(4, 0, %li, 'ADM', 0, '2026-03-20', %s, %s, 1, 0, %s, '', 'TR-0320', 'CLIENTE', "
                 "'TR', 0);",
                 loan, periodo.c_str(), poliza.c_str(), banco.c_str()));
             CommitTransaction();
             return Raised("select * from pcancelamovibanco(" + movimiento + ");");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t loan = Authorised(4, 6000, 6, "2026-03-20", "2026-04-20");
        const std::string l = std::to_string(loan);
        ASSERT_EQ(c.takeBack(loan), "");
        ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + l), "2");
        EXPECT_EQ(Raised("select dprestamo(" + l + ");"),
                  Latin1(("El préstamo " + AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l) +
                          " tuvo una entrega que se canceló, no se puede eliminar: puede cancelarse").c_str()));
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo WHERE prestamoid = " + l), "1");
    }
    const int32_t never = Authorised(4, 6000, 6, "2026-03-20", "2026-04-20");
    EXPECT_EQ(Raised("select dprestamo(" + std::to_string(never) + ");"), "");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM prestamo WHERE prestamoid = " + std::to_string(never)), "0");
    ExpectLoanDisbursementsConsistent(m_dbName);
}
