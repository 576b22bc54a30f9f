// The accruals against the database: the savings average and its interest, the investments' months by their
// interest model, the loans' daily rule against a computation of its own, the accrual process with its entry
// and its refusals, and what payments, waivers, settlements and a cancelled payment do to the accrued interest
// afterwards.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "accounting/DevengamientoTestSupport.h"

// The average of the balances each day of the month ended with, and its interest over the month's days on a
// 360-day year, against the balances added up here day by day.
TEST_F(DevengamientoTest, SavingsEarnOnTheAverageDailyBalanceOfTheMonth)
{
    const int32_t cliente = ClienteTehuacan();
    struct Case
    {
        const char* tasa;
        std::vector<std::pair<const char*, const char*>> movimientos; // day, amount
        int mes, dias;
    };
    const Case cases[] = {
        // 10,000.00 the first 15 days, 20,000.00 the other 15 of a 30-day month at 3 %: 37.50.
        {"3.00", {{"2026-04-01", "10000"}, {"2026-04-16", "10000"}}, 4, 30},
        // A balance from before February, a withdrawal on its 10th and a deposit on its last day.
        {"2.75", {{"2026-01-20", "8000"}, {"2026-02-10", "-2500.50"}, {"2026-02-28", "1234.56"}}, 2, 28},
        // Opened on the 31st of a 31-day month.
        {"1.50", {{"2026-05-31", "99999.99"}}, 5, 31},
    };
    for (const Case& c : cases) {
        const int32_t contrato = Ahorro(cliente, c.tasa, "2026-01-02");
        int64_t saldodias = 0; // cents x days
        const int64_t inicio = Day("2026-0" + std::to_string(c.mes) + "-01"), fin = inicio + c.dias - 1;
        for (const auto& [fecha, importe] : c.movimientos) {
            Movimiento(cliente, contrato, fecha, importe);
            const int64_t day = Day(fecha);
            if (day <= fin) saldodias += CentsOf(importe) * (fin - std::max(day, inicio) + 1);
        }
        const int64_t tasa = CentsOf(c.tasa); // hundredths of a percent
        const std::string row = AdminScalar(
            "SELECT string_agg(sucursal || '|' || clave || '|' || nombre || '|' || producto || '|' || tasa || '|' || "
            "saldopromedio || '|' || interesdevengado, ';') FROM sdevengamientoahorro(2, 2026, " +
            std::to_string(c.mes) + ")");
        const std::string expected = Latin1(u8"TEHUACÁN|TEH-000101|ÁVILA NÚÑEZ JOSÉ ÁNGEL|AA|") + c.tasa + "|" +
                                     Money(HalfUp(saldodias, c.dias)) + "|" +
                                     Money(HalfUp(saldodias * tasa, 36000 * 100));
        EXPECT_EQ(row, expected) << c.mes;
        AdminExec("UPDATE contrato SET sucursalid = 1 WHERE contratoid = " + Id(contrato)); // out of the next case
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sdevengamientoahorro(2, 2026, 4)"), "0");
    // The 37.50 of the first case, as the branch's consolidated figure shows it.
    EXPECT_EQ(AdminScalar("SELECT saldopromedio || '/' || interesdevengado FROM sdevengamientoahorro(0, 2026, 4) "
                          "WHERE clave = 'TEH-000101' AND tasa = 3"),
              "15000.00/37.50");
    EXPECT_EQ(Raised("select * from sdevengamientoahorro(0, 2026, 13);"),
              Latin1(u8"El periodo 13 del ejercicio 2026 no es válido"));
    EXPECT_EQ(Raised("select * from sdevengamientoahorro(0, 0, 4);"), Latin1(u8"El periodo 4 del ejercicio 0 no es válido"));
}

// Each month of an investment earns what its interest model gives by the month's last day less what it gave
// by the day before its first, so its months add up to what its maturity pays.
TEST_F(DevengamientoTest, InvestmentsEarnTheirMonthsByTheirInterestModel)
{
    const int32_t cliente = ClienteTehuacan();
    struct Case
    {
        const char* monto;
        const char* tasa;
        const char* fondeo;
        int dias;
    };
    const Case cases[] = {{"10000", "8.00", "2026-03-10", 90}, {"123456.78", "6.55", "2026-01-31", 28},
                          {"5000", "7.25", "2026-02-01", 180}};
    for (const Case& c : cases) {
        const int32_t contrato = Inversion(cliente, c.monto, c.tasa, c.fondeo, c.dias);
        const int64_t inicio = Day(c.fondeo), vence = inicio + c.dias;
        const int64_t monto = CentsOf(c.monto), tasa = CentsOf(c.tasa);
        // Interest earned by a day: days from the start, never past maturity, on a 360-day year, to the cent.
        auto ganado = [&](int64_t day) {
            const int64_t d = std::max<int64_t>(std::min(day, vence) - inicio, 0);
            return HalfUp(monto * tasa * d, 36000 * 100);
        };
        int64_t total = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            const int64_t primero = Day("2026-" + std::string(mes < 10 ? "0" : "") + std::to_string(mes) + "-01");
            const int64_t ultimo = Number("SELECT (date '2000-01-01' + " + Id(primero) +
                                          " + interval '1 month - 1 day')::date - date '2000-01-01'");
            const int64_t dias = std::max<int64_t>(std::min(ultimo, vence) - inicio, 0) -
                                 std::max<int64_t>(std::min(primero - 1, vence) - inicio, 0);
            const std::string row = AdminScalar(
                "SELECT string_agg(concat_ws('|', sucursal, clave, producto, tasa, clasificacion, fechacontrato, "
                "fechavencimiento, dias, capital, interesdevengado), ';') FROM sdevengamientoinversion(2, 2026, " +
                std::to_string(mes) + ")");
            if (dias == 0) {
                EXPECT_EQ(row, "") << c.fondeo << " month " << mes;
                continue;
            }
            const int64_t interes = ganado(ultimo) - ganado(primero - 1);
            total += interes;
            EXPECT_EQ(row, Latin1(u8"TEHUACÁN|TEH-000101|PF|") + c.tasa + "|INVERSION|" + Iso(inicio) + "|" +
                               Iso(vence) + "|" + std::to_string(dias) + "|" + Money(monto) + "|" + Money(interes))
                << c.fondeo << " month " << mes;
        }
        EXPECT_EQ(total, ganado(vence)) << c.fondeo;
        AdminExec("UPDATE contrato SET sucursalid = 1 WHERE contratoid = " + Id(contrato)); // out of the next case
    }
}

// 50,000.00 at 7.25 % for 90 days funded on the 17th of the month before last and its funding cancelled today,
// the investment left waiting for its deposit or funded again the same day (which moves its dates to today):
// each month the first funding ran keeps its row, dates and interest; this month has only the second funding,
// from its own day.
TEST_F(DevengamientoTest, AnInvestmentWhoseFundingIsCancelledKeepsTheMonthsItRan)
{
    const int32_t cliente = ClienteTehuacan();
    const std::string fondeo =
        AdminScalar("SELECT ((date_trunc('month', current_date) - interval '2 months')::date + 16)::text");
    // The list of the second branch for the month so many from this one.
    const auto lista = [&](int meses) {
        return AdminScalar("SELECT string_agg(concat_ws('|', fechacontrato, fechavencimiento, dias, capital, "
                           "interesdevengado), ';') FROM sdevengamientoinversion(2, " +
                           AdminScalar("SELECT to_char(date_trunc('month', current_date) + interval '" +
                                       std::to_string(meses) + " months', 'YYYY, FMMM')") +
                           ")");
    };
    for (const bool otraVez : {false, true}) {
        const int32_t contrato = Inversion(cliente, "50000", "7.25", fondeo.c_str(), 90);
        const std::string antes[] = {lista(-2), lista(-1)};
        ASSERT_NE(antes[0], "");
        ASSERT_NE(antes[1], "");

        AdminExec("SELECT fcancelafolio(current_date::text, f.serie, f.folio, 'ERROR DE CAPTURA', f.serie) FROM "
                  "movimientocontrato m JOIN folio f ON f.folioid = m.folioid WHERE m.tipo = 'INV' AND "
                  "m.contratoid = " + Id(contrato));
        if (otraVez) {
            AdminExec("SELECT fdeposito(ztransaccionsiguiente(2), " + std::to_string(cliente) + ", 0, " +
                      Id(contrato) + ", 'TH1', current_date::text, 'PF', 50000, 50000, 'DEPOSITO DE INVERSION')");
            ASSERT_EQ(AdminScalar("SELECT fechacontrato = current_date FROM contrato WHERE contratoid = " +
                                  Id(contrato)),
                      "t");
        } else {
            ASSERT_EQ(AdminScalar("SELECT estatuscontratoid FROM contrato WHERE contratoid = " + Id(contrato)), "4");
        }

        EXPECT_EQ(lista(-2), antes[0]) << otraVez;
        EXPECT_EQ(lista(-1), antes[1]) << otraVez;
        EXPECT_EQ(lista(0),
                  otraVez ? AdminScalar("SELECT concat_ws('|', current_date, current_date + 90, f - current_date, "
                                        "'50000.00', round(50000 * 7.25 / 100 * (f - current_date) / 360, 2)) "
                                        "FROM (SELECT (date_trunc('month', current_date) + interval '1 month - 1 "
                                        "day')::date AS f) x WHERE f > current_date")
                          : "");
        AdminExec("UPDATE contrato SET sucursalid = 1 WHERE contratoid = " + Id(contrato)); // out of the next case
    }
}

// The list of loans in force in a span against the daily rule computed here: the span's days, the interest
// of each class, the days overdue and the balances at its last day. Days are read day first.
TEST_F(DevengamientoTest, TheLoanListFollowsTheDailyRuleOfEachInstalment)
{
    const int32_t mensual = OwnLoan(4, 12000, 6, "2026-02-03", "2026-03-03", 30);
    const int32_t semanal = OwnLoan(5, 5000, 8, "2026-01-05", "2026-01-12", 7);
    const int32_t calendario = OwnLoan(7, 20000, 10, "2026-01-20", "2026-02-20", 0);
    struct Case
    {
        int32_t loan;
        const char* desde;
        const char* hasta;
    };
    const Case cases[] = {
        {mensual, "05/03/2026", "14/03/2026"}, {mensual, "10/02/2026", "20/02/2026"},
        {mensual, "01/06/2026", "31/07/2026"}, {mensual, "01/01/2026", "31/12/2026"},
        {semanal, "13/01/2026", "25/02/2026"}, {semanal, "01/01/2026", "31/12/2026"},
        {calendario, "15/02/2026", "15/04/2026"}, {calendario, "01/01/2026", "31/12/2026"},
    };
    for (const Case& c : cases) {
        const std::string desde = c.desde, hasta = c.hasta;
        const Accrual a = Expected(c.loan, Day(desde.substr(6) + "-" + desde.substr(3, 2) + "-" + desde.substr(0, 2)),
                                   Day(hasta.substr(6) + "-" + hasta.substr(3, 2) + "-" + hasta.substr(0, 2)));
        ASSERT_GE(a.first, 0);
        const std::string monto = AdminScalar("SELECT monto FROM prestamo WHERE prestamoid = " + Id(c.loan));
        const std::string row = AdminScalar(
            "SELECT concat_ws('|', inicio, fin, diasatraso, saldovigente, saldovencido, devengado, devengadovigente, "
            "devengadovencido, devengadoorden) FROM sdevengamientoprestamo('" + desde + "', '" + hasta +
            "') WHERE prestamoid = " + Id(c.loan));
        EXPECT_EQ(row, Iso(a.first) + "|" + Iso(a.last) + "|" + std::to_string(a.atraso) + "|" +
                           (a.clase == 2 ? "0.00|" + monto : monto + "|0.00") + "|" + Money(a.Total()) + "|" +
                           Money(a.cents[0]) + "|" + Money(a.cents[1]) + "|" + Money(a.cents[2]))
            << desde << " - " << hasta;
    }
    // A whole life adds up to the schedule's interest; the first span is 5 to 14 March.
    EXPECT_EQ(AdminScalar("SELECT devengado = (SELECT sum(interes) FROM amortizacion WHERE prestamoid = " +
                          Id(calendario) + ") FROM sdevengamientoprestamo('01/01/2026', '31/12/2026') WHERE "
                          "prestamoid = " + Id(calendario)),
              "t");
    EXPECT_EQ(AdminScalar("SELECT inicio || ' ' || fin FROM sdevengamientoprestamo('05/03/2026', '14/03/2026') "
                          "WHERE prestamoid = " + Id(mensual)),
              "2026-03-05 2026-03-14");
    // The enquiry's days of the first period: numbered from 1, adding up to its interest, on the whole loan.
    EXPECT_EQ(AdminScalar("SELECT min(dia) || ' ' || max(dia) || ' ' || sum(interes) || ' ' || min(saldoinsoluto) "
                          "FROM zdevengodiario(" + Id(mensual) + ", '2026-01-01', '2026-03-03')"),
              "1 28 " + AdminScalar("SELECT interes FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " +
                                     Id(mensual)) + " 12000.00");
    EXPECT_EQ(Raised("select * from sdevengamientoprestamo('14/03/2026', '05/03/2026');"),
              "La fecha inicial (14/03/2026) es posterior a la final (05/03/2026)");
    EXPECT_EQ(Raised("select * from sdevengamientoprestamo('2026-03-05', '14/03/2026');"),
              Latin1(u8"Fecha inválida: 2026-03-05"));
}

// A matured loan accrued at once: one balanced entry, the current and in-arrears days on the receivable
// against income and the past-due days on the memorandum accounts, each to the cent of the daily rule; the
// accrual and the loan's new date recorded; a second run books nothing.
TEST_F(DevengamientoTest, TheProcessBooksEachLoanOnceInOneEntry)
{
    const int32_t mensual = OwnLoan(4, 12000, 6, "2026-02-03", "2026-03-03", 30);
    const int32_t semanal = OwnLoan(5, 5000, 8, "2026-01-05", "2026-01-12", 7);
    for (const int32_t loan : {mensual, semanal}) {
        const Accrual a = Expected(loan, 0, Day("2100-01-01"));
        const std::string vence = AdminScalar("SELECT fechavencimiento FROM prestamo WHERE prestamoid = " + Id(loan));
        ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
        EXPECT_EQ(AdminScalar("SELECT concat_ws('|', fechainicial, fechafinal, vigente, vencido, orden, serie) FROM "
                              "devengoprestamo WHERE prestamoid = " + Id(loan)),
                  AdminScalar("SELECT (fechaentrega + 1)::text FROM prestamo WHERE prestamoid = " + Id(loan)) + "|" +
                      vence + "|" + Money(a.cents[0]) + "|" + Money(a.cents[1]) + "|" + Money(a.cents[2]) + "|ADM");
        const std::string poliza = AdminScalar("SELECT polizaid FROM devengoprestamo WHERE prestamoid = " + Id(loan));
        EXPECT_EQ(AdminScalar("SELECT tipo || tipointerno || ' ' || origen || ' ' || (fecha = current_date) FROM poliza "
                              "WHERE polizaid = " + poliza),
                  "DA DEVENGO true");
        EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(cuenta) || ' ' || cargo || ' ' || abono, ', ' ORDER BY "
                              "movipolizaid) FROM movipoliza WHERE polizaid = " + poliza),
                  "160101 " + Money(a.cents[0] + a.cents[1]) + " 0.00, 410102 0.00 " +
                      Money(a.cents[0] + a.cents[1]) +
                      (a.cents[2] ? ", 610102 " + Money(a.cents[2]) + " 0.00, 620102 0.00 " + Money(a.cents[2])
                                  : std::string()));
        EXPECT_EQ(AdminScalar("SELECT fechadevengo FROM prestamo WHERE prestamoid = " + Id(loan)), vence);
        // Again: nothing left to accrue, nothing booked, nothing recorded.
        const std::string polizas = AdminScalar("SELECT count(*) FROM poliza");
        RunCommand("select * from devengaprestamo(" + Id(loan) + ");", Echo::None);
        EXPECT_EQ(ResultRows(), 0);
        SetSessionResult(nullptr);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza"), polizas);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM devengoprestamo WHERE prestamoid = " + Id(loan)), "1");
    }
    EXPECT_GT(Expected(mensual, 0, Day("2100-01-01")).cents[2], 0) << "the monthly loan reaches its past-due days";
    // The entry cannot be cancelled by hand.
    const std::string refusal = Raised("select * from pcancelapoliza(" +
                                       AdminScalar("SELECT polizaid FROM devengoprestamo WHERE prestamoid = " +
                                                   Id(mensual)) + ", 'ADM');");
    EXPECT_NE(refusal.find("generada por un proceso"), std::string::npos) << refusal;
}

TEST_F(DevengamientoTest, TheProcessRefusesWhatItCannotAccrueAndWritesNothing)
{
    const int32_t loan = OwnLoan(4, 12000, 6, "2026-02-03", "2026-03-03", 30);
    EXPECT_EQ(Raised("select * from devengaprestamo(999999);"), Latin1(u8"El préstamo 999999 no existe"));
    const std::string autorizado = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid = 2");
    EXPECT_EQ(Raised("select * from devengaprestamo(" + autorizado + ");"),
              Latin1(u8"El préstamo ") +
                  AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + autorizado) +
                  " no ha sido entregado");
    // Today's period closed: refused, nothing recorded.
    AdminExec("UPDATE periodo SET abierto = false WHERE sucursalid = 1 AND ejercicio = extract(year FROM current_date) "
              "AND periodo = extract(month FROM current_date)");
    const std::string message = Raised("select * from devengaprestamo(" + Id(loan) + ");");
    EXPECT_NE(message.find("cerrado"), std::string::npos) << message;
    EXPECT_EQ(AdminScalar("SELECT count(d.*) || ' ' || coalesce(max(p.fechadevengo)::text, '-') FROM devengoprestamo d "
                          "RIGHT JOIN prestamo p ON p.prestamoid = d.prestamoid WHERE p.prestamoid = " + Id(loan)),
              "0 -");
    // Without the accrual module.
    AdminExec("UPDATE permisomodulo SET permiso = 0 WHERE serie = 'ADM' AND moduloid = 638");
    AdminExec("UPDATE periodo SET abierto = true");
    EXPECT_NE(Raised("select * from devengaprestamo(" + Id(loan) + ");").find("638"), std::string::npos);
}

// After an accrual, the interest a payment collects credits the receivable for what had accrued and income for
// the rest; a waiver of accrued interest and a renewal leave no receivable behind; interest carried in the
// memorandum accounts is reversed there when it is collected.
TEST_F(DevengamientoTest, PaymentsWaiversAndSettlementsClearTheAccruedInterest)
{
    // Disbursed 40 days ago, monthly: the first instalment due some ten days ago, the second one running.
    const std::string entrega = AdminScalar("SELECT (current_date - 40)::text");
    const std::string primer = AdminScalar("SELECT (current_date - 10)::text");
    const int32_t loan = OwnLoan(4, 9000, 6, entrega, primer, 30);
    ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
    auto of = [&](int k, const char* column) {
        return Cents("SELECT " + std::string(column) + " FROM amortizacion WHERE noamortizacion = " +
                     std::to_string(k) + " AND prestamoid = " + Id(loan));
    };
    const int64_t interes1 = of(1, "interes"), interes2 = of(2, "interes"), devengado2 = of(2, "interesdevengado");
    EXPECT_EQ(of(1, "interesdevengado"), interes1);
    const Accrual a = Expected(loan, 0, Day(AdminScalar("SELECT current_date::text")));
    EXPECT_EQ(interes1 + devengado2, a.Total());
    ASSERT_GT(devengado2, 0);
    ASSERT_LT(devengado2, interes2);
    auto receivable = [&] {
        return Cents("SELECT coalesce(sum(m.cargo - m.abono), 0) FROM movipoliza m WHERE rtrim(m.cuenta) = '160101' "
                     "AND m.referencia = (SELECT noprestamo FROM prestamo WHERE prestamoid = " + Id(loan) + ")");
    };
    EXPECT_EQ(receivable(), interes1 + devengado2);

    // The interest of both instalments, the second paid ahead: the accrued part off the receivable.
    const std::string hoy = AdminScalar("SELECT current_date::text");
    ASSERT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 4, 0, 0, %li, 'ADM', '%s', 0, %s, 0, 0, %s, %s, 0, "
                                   "0, 0, 0, 0, 'INTERES', 2);",
                                   loan, hoy.c_str(), Money(interes1 + interes2).c_str(),
                                   Money(interes1 + interes2).c_str(), Money(interes1 + interes2).c_str())),
              "");
    const std::string poliza = AdminScalar("SELECT polizaid FROM abonoprestamo WHERE concepto = 'INTERES' AND "
                                           "prestamoid = " + Id(loan));
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(cuenta) || ' ' || cargo || ' ' || abono, ', ' ORDER BY "
                          "movipolizaid) FROM movipoliza WHERE polizaid = " + poliza),
              "110101 " + Money(interes1 + interes2) + " 0.00, 160101 0.00 " + Money(interes1 + devengado2) +
                  ", 410102 0.00 " + Money(interes2 - devengado2));
    EXPECT_EQ(receivable(), 0);
    // The days still to come of the second instalment were collected: accruing them books nothing more.
    EXPECT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
    EXPECT_EQ(receivable(), 0);

    // A waiver of a loan's accrued interest: against the waived-interest account, with no money.
    const int32_t otro = OwnLoan(5, 6000, 4, entrega, primer, 30);
    ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(otro) + ");"), "");
    // Everything it accrued: the first instalment's interest and part of the second's, waived ahead.
    const int64_t accrued1 = Cents("SELECT sum(interesdevengado) FROM amortizacion WHERE prestamoid = " + Id(otro));
    ASSERT_EQ(accrued1, Expected(otro, 0, Day(AdminScalar("SELECT current_date::text"))).Total());
    const std::string aut = AdminScalar("INSERT INTO autorizacion (serie, fecha, bonificacionnormal, motivo, utilizada, "
                                        "clave) VALUES ('ADM', current_date, " + Money(accrued1) + ", 'BONIFICACION', 1, "
                                        "'DV1') RETURNING autorizacionid");
    ASSERT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 5, 0, 0, %li, 'ADM', '%s', 0, 0, 0, 0, 0, 0, 0, %s, "
                                   "0, %s, 0, 'BONIFICACION', 2);",
                                   otro, hoy.c_str(), Money(accrued1).c_str(), aut.c_str())),
              "");
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(m.cuenta) || ' ' || m.cargo || ' ' || m.abono, ', ' ORDER BY "
                          "m.movipolizaid) FROM abonoprestamo b JOIN movipoliza m ON m.polizaid = b.polizaid WHERE "
                          "b.concepto = 'BONIFICACION' AND b.prestamoid = " + Id(otro)),
              "540107 " + Money(accrued1) + " 0.00, 160101 0.00 " + Money(accrued1));
    // Renewed while its first instalment runs: the settlement cancels that interest and takes back what of
    // it accrued.
    const int32_t renovado = OwnLoan(6, 6000, 4, AdminScalar("SELECT (current_date - 20)::text"),
                                     AdminScalar("SELECT (current_date + 10)::text"), 30);
    ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(renovado) + ");"), "");
    const int64_t running = Cents("SELECT interesdevengado FROM amortizacion WHERE noamortizacion = 1 AND "
                                  "prestamoid = " + Id(renovado));
    ASSERT_GT(running, 0);
    ASSERT_EQ(Raised("select renovar(" + Id(renovado) + ", 'ADM');"), "");
    for (const int32_t l : {otro, renovado}) {
        EXPECT_EQ(AdminScalar("SELECT sum(interesdevengado - devengadosaldado) FROM amortizacion WHERE prestamoid = " +
                              Id(l)),
                  "0.00");
        EXPECT_EQ(Cents("SELECT coalesce(sum(m.cargo - m.abono), 0) FROM movipoliza m WHERE rtrim(m.cuenta) = "
                        "'160101' AND m.referencia = (SELECT noprestamo FROM prestamo WHERE prestamoid = " +
                        Id(l) + ")"),
                  CentsOf(AdminScalar("SELECT sum(interesdevengado - devengadosaldado) FROM amortizacion WHERE "
                                      "prestamoid = " + Id(l))));
    }
    EXPECT_EQ(AdminScalar("SELECT devengadocancelado FROM abonoprestamo WHERE tipo = 'R' AND prestamoid = " +
                          Id(renovado)),
              Money(running));

    // Past due: a loan unpaid for months accrued its last days on the memorandum accounts; collecting all its
    // interest reverses them and makes that interest income.
    const int32_t vencido = OwnLoan(7, 12000, 6, "2026-02-03", "2026-03-03", 30);
    ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(vencido) + ");"), "");
    const Accrual v = Expected(vencido, 0, Day("2100-01-01"));
    ASSERT_GT(v.cents[2], 0);
    const int64_t todo = Cents("SELECT sum(interes) FROM amortizacion WHERE prestamoid = " + Id(vencido));
    ASSERT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 7, 0, 0, %li, 'ADM', '%s', 0, %s, 0, 0, %s, %s, 0, "
                                   "0, 0, 0, 0, 'ORDEN', 6);",
                                   vencido, hoy.c_str(), Money(todo).c_str(), Money(todo).c_str(),
                                   Money(todo).c_str())),
              "");
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(m.cuenta) || ' ' || m.cargo || ' ' || m.abono, ', ' ORDER BY "
                          "m.movipolizaid) FROM abonoprestamo b JOIN movipoliza m ON m.polizaid = b.polizaid WHERE "
                          "b.concepto = 'ORDEN' AND b.prestamoid = " + Id(vencido)),
              "110101 " + Money(todo) + " 0.00, 160101 0.00 " + Money(v.cents[0] + v.cents[1]) + ", 410102 0.00 " +
                  Money(v.cents[2]) + ", 620102 " + Money(v.cents[2]) + " 0.00, 610102 0.00 " + Money(v.cents[2]));
}

// A settlement cancels the interest of the instalment still running, and what of it had accrued. The days
// before it keep what they accrued then: the portfolio at the day before, the loan's accrual enquiry, the
// accrual list and the accrued-interest report show what the process booked for them (or, never booked,
// what the daily rule gave); running the process again books none of the cancelled interest. Renewal,
// restructuring and a payoff at the till alike.
TEST_F(DevengamientoTest, ASettlementKeepsTheAccrualOfTheDaysBeforeIt)
{
    struct Case
    {
        const char* how;
        bool devengado; // the process ran before the settlement
    };
    const Case cases[] = {{"renovar", true}, {"reestructurar", true}, {"caja", true}, {"renovar", false}};
    const std::string hoy = AdminScalar("SELECT current_date::text");
    const int64_t ayer = Day(hoy) - 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.devengado ? " after an accrual" : " never accrued"));
        // Monthly, disbursed 20 days ago: the first instalment runs until 10 days from now.
        const int32_t loan = OwnLoan(6, 6000, 4, AdminScalar("SELECT (current_date - 20)::text"),
                                     AdminScalar("SELECT (current_date + 10)::text"), 30);
        if (c.devengado) {
            ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
        }
        const int64_t booked = Cents("SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " +
                                     Id(loan));
        const Accrual a = Expected(loan, 0, ayer);
        ASSERT_GT(a.Total(), 0);
        const std::string desde = Dmy(Day(hoy) - 19), hasta = Dmy(ayer);

        if (std::string(c.how) == "caja")
            ASSERT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, 6, 0, 0, %li, 'ADM', '%s', 6000, 0, 0, 0, "
                                           "6000, 6000, 0, 0, 0, 0, 0, 'LIQUIDACION', 0);",
                                           loan, hoy.c_str())),
                      "");
        else
            ASSERT_EQ(Raised("select " + std::string(c.how) + "(" + Id(loan) + ", 'ADM');"), "");
        ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || fechaliquidacion FROM prestamo WHERE prestamoid = " +
                              Id(loan)),
                  "6 " + hoy);
        // Again: the cancelled interest is not booked, whatever the days before the settlement accrued.
        ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
        EXPECT_EQ(Cents("SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " + Id(loan)),
                  booked);
        EXPECT_EQ(AdminScalar("SELECT sum(interesdevengado - devengadosaldado + interesorden - ordensaldado) FROM "
                              "amortizacion WHERE prestamoid = " + Id(loan)),
                  "0.00");

        EXPECT_EQ(AdminScalar("SELECT interesdevengado FROM cartera_al('" + Iso(ayer) + "', 0) WHERE prestamoid = " +
                              Id(loan)),
                  Money(a.Total()));
        EXPECT_EQ(AdminScalar("SELECT concat_ws('|', fin, devengado, devengadovigente) FROM "
                              "sdevengamientoprestamo('" + desde + "', '" + hasta + "') WHERE prestamoid = " + Id(loan)),
                  Iso(ayer) + "|" + Money(a.Total()) + "|" + Money(a.Total()));
        // The enquiry's days up to the settlement, which ends its day without the interest it cancelled.
        EXPECT_EQ(AdminScalar("SELECT sum(interes) FILTER (WHERE fecha < current_date) || ' ' || "
                              "sum(interes) FILTER (WHERE fecha = current_date) FROM sconsultadevengamiento(" +
                              Id(loan) + ")"),
                  Money(a.Total()) + " 0.00");
        if (c.devengado) {
            EXPECT_EQ(AdminScalar("SELECT sum(devengado) FROM rinteresdev('" + desde + "', '" + hasta +
                                  "') WHERE prestamo = '" + LoanNumber(loan) + "'"),
                      Money(a.Total()));
        }
    }
}

// A loan accrued up to a day that ended before the next run (its last instalment fell due, or it was renewed),
// so that it accrues nothing on the day the run lists: the run reaches it all the same and books the days it
// had left, once and each in its class (in arrears, or past due on the memorandum accounts), never a day after
// its end nor the interest a renewal cancelled; the ledger then holds what the loan accrued, as the loan's own
// figures and the daily rule give it; a second run books nothing. The server's clock cannot move, so the days
// pass for a loan by moving its dates back.
TEST_F(DevengamientoTest, ARunBooksTheDaysLeftOfALoanThatEndedSinceItsLastAccrual)
{
    const int64_t hoy = Day(AdminScalar("SELECT current_date::text"));
    auto pasan = [&](int32_t loan, int64_t dias) {
        const std::string d = " - " + Id(dias), id = " WHERE prestamoid = " + Id(loan) + "; ";
        AdminExec("UPDATE prestamo SET fecha = fecha" + d + ", fechaentrega = fechaentrega" + d +
                  ", fechavencimiento = fechavencimiento" + d + ", fechaprimerpago = fechaprimerpago" + d +
                  ", fechaultimopago = fechaultimopago" + d + ", fechaliquidacion = fechaliquidacion" + d +
                  ", fechadevengo = fechadevengo" + d + id + "UPDATE amortizacion SET fechavencimiento = "
                  "fechavencimiento" + d + ", fechapago = fechapago" + d + ", fechamoratorio = fechamoratorio" + d +
                  id + "UPDATE abonoprestamo SET fecha = fecha" + d + id + "UPDATE devengoprestamo SET "
                  "fechainicial = fechainicial" + d + ", fechafinal = fechafinal" + d + id);
    };
    // The run as the loan window makes it today: every loan of today's list, each in a transaction of its own.
    auto corrida = [&] {
        std::stringstream ids(AdminScalar("SELECT string_agg(prestamoid::text, ' ') FROM sdevengamientoprestamo('" +
                                          Dmy(hoy) + "', '" + Dmy(hoy) + "')"));
        for (std::string id; ids >> id;) EXPECT_EQ(Raised("select * from devengaprestamo(" + id + ");"), "") << id;
    };
    // What the ledger holds of the loan's accrued interest: the receivable, and the memorandum accounts.
    auto libro = [&](int32_t loan, const char* cuenta) {
        return Cents("SELECT coalesce(sum(cargo - abono), 0) FROM movipoliza WHERE rtrim(cuenta) = '" +
                     std::string(cuenta) + "' AND referencia = '" + LoanNumber(loan) + "'");
    };
    struct Case
    {
        const char* how;
        int32_t cliente;
        int cuotas;
        int entrega, primer; // days from today when the loan is accrued the first time
        bool renovado;       // renewed five days after that accrual
        bool vencido;        // some of the days left are past due
    };
    const Case cases[] = {
        // Accrued with its first instalment ten days overdue; the days left reach 30 overdue.
        {"matured in arrears", 4, 2, -40, -10, false, false},
        // Accrued 80 days overdue; the days left cross into past due.
        {"matured past due", 5, 5, -110, -80, false, true},
        {"renewed", 6, 3, -20, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int32_t loan = OwnLoan(c.cliente, 6000, c.cuotas, Iso(hoy + c.entrega), Iso(hoy + c.primer), 30);
        ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
        // It ends ten days before the run.
        if (c.renovado) {
            pasan(loan, 5);
            ASSERT_EQ(Raised("select renovar(" + Id(loan) + ", 'ADM');"), "");
            pasan(loan, 10);
        } else {
            pasan(loan, Number("SELECT fechavencimiento - current_date FROM prestamo WHERE prestamoid = " + Id(loan)) +
                            10);
        }
        const int64_t devengo = Day(AdminScalar("SELECT fechadevengo FROM prestamo WHERE prestamoid = " + Id(loan)));
        const int64_t fin = hoy - 10;
        ASSERT_LT(devengo, fin);
        const Accrual faltan = Expected(loan, devengo + 1, fin);
        const std::string split = Money(faltan.cents[0]) + "|" + Money(faltan.cents[1]) + "|" + Money(faltan.cents[2]);
        EXPECT_EQ(AdminScalar("SELECT concat_ws('|', inicio, fin) FROM sdevengamientoprestamo('" + Dmy(hoy) + "', '" +
                              Dmy(hoy) + "') WHERE prestamoid = " + Id(loan)),
                  Iso(devengo + 1) + "|" + Iso(fin));

        corrida();
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM devengoprestamo WHERE prestamoid = " + Id(loan)), "2");
        EXPECT_EQ(AdminScalar("SELECT concat_ws('|', fechainicial, fechafinal, coalesce(polizaid, 0) > 0) FROM "
                              "devengoprestamo WHERE prestamoid = " + Id(loan) + " ORDER BY fechainicial DESC LIMIT 1"),
                  Iso(devengo + 1) + "|" + Iso(fin) + "|" + (c.renovado ? "f" : "t"));
        EXPECT_EQ(AdminScalar("SELECT fechadevengo FROM prestamo WHERE prestamoid = " + Id(loan)), Iso(fin));
        const int64_t receivable = Cents("SELECT sum(interesdevengado - devengadosaldado) FROM amortizacion WHERE "
                                         "prestamoid = " + Id(loan));
        const int64_t orden = Cents("SELECT sum(interesorden - ordensaldado) FROM amortizacion WHERE prestamoid = " +
                                    Id(loan));
        EXPECT_EQ(libro(loan, "160101"), receivable);
        EXPECT_EQ(libro(loan, "610102"), orden);
        EXPECT_EQ(libro(loan, "620102"), -orden);
        if (c.renovado) {
            EXPECT_EQ(receivable + orden, 0) << "the renewal took back what had accrued";
        } else {
            EXPECT_EQ(AdminScalar("SELECT concat_ws('|', vigente, vencido, orden) FROM devengoprestamo WHERE "
                                  "prestamoid = " + Id(loan) + " ORDER BY fechainicial DESC LIMIT 1"),
                      split);
            EXPECT_GT(faltan.cents[1], 0);
            EXPECT_EQ(faltan.cents[2] > 0, c.vencido);
            // The whole life of the loan, as the daily rule gives it.
            const Accrual todo = Expected(loan, 0, fin);
            EXPECT_EQ(receivable, todo.cents[0] + todo.cents[1]);
            EXPECT_EQ(orden, todo.cents[2]);
        }

        // Again: nothing more.
        const std::string polizas = AdminScalar("SELECT count(*) FROM poliza");
        const std::string devengos = AdminScalar("SELECT count(*) FROM devengoprestamo");
        corrida();
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza"), polizas);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM devengoprestamo"), devengos);
    }
}

// A payment that brought an overdue loan up to date, cancelled some days later: on the days it stood the loan
// owed nothing overdue, so the loan's enquiry and the accrual list show them current (as the portfolio of those
// days does), and the process, run only after the cancellation, books them on the receivable as current, as a
// daily run would have; before the payment and from the cancellation on, the days run from the first due date.
// A loan in arrears and one past due alike.
TEST_F(DevengamientoTest, TheDaysACancelledPaymentStoodAreCurrent)
{
    struct Case
    {
        const char* how;
        int32_t cliente;
        int vencidas; // instalments overdue when the payment is made
    };
    const Case cases[] = {{"in arrears", 4, 2}, {"past due", 5, 4}};
    const int64_t hoy = Day(AdminScalar("SELECT current_date::text"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Monthly over eight instalments, the first due some 170 days ago; never accrued.
        const int32_t loan = OwnLoan(c.cliente, 6000, 8, Iso(hoy - 200), Iso(hoy - 170), 30);
        auto vence = [&](int k) {
            return Day(AdminScalar("SELECT fechavencimiento::text FROM amortizacion WHERE noamortizacion = " +
                                   std::to_string(k) + " AND prestamoid = " + Id(loan)));
        };
        const int64_t primero = vence(1), pago = vence(c.vencidas) + 10, cancelacion = vence(c.vencidas + 1) - 10;
        // Everything overdue, at the till; its folio cancelled ten days before the next due date.
        const std::string abono = AdminScalar(
            "SELECT fabonoprestamo(ztransaccionsiguiente(1), " + Id(c.cliente) + ", 0, 0, " + Id(loan) + ", 'ADM', '" +
            Iso(pago) + "', d.c, d.i, d.m, d.v, d.c + d.i + d.m + d.v, d.c + d.i + d.m + d.v, 0, 0, 0, 0, 0, '', " +
            std::to_string(c.vencidas) + ") FROM (SELECT sum(capital) AS c, sum(interes) AS i, sum(moratorio) AS m, "
            "sum(iva) AS v FROM zadeudo(" + Id(loan) + ", '" + Iso(pago) + "') WHERE vencida) d");
        ASSERT_FALSE(abono.empty());
        const std::string folio = AdminScalar("SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) WHERE "
                                              "b.abonoprestamoid = " + abono);
        ASSERT_EQ(Raised("select fcancelafolio('" + Iso(cancelacion) + "', 'ADM', " + folio + ", 'ERROR', 'ADM');"), "");

        // The enquiry, day by day from the day before the payment to the day after the cancellation.
        std::string esperado;
        for (int64_t d = pago - 1; d <= cancelacion + 1; ++d) {
            const int64_t atraso = d >= pago && d < cancelacion ? 0 : d - primero;
            esperado += Iso(d) + " " + std::to_string(atraso) + " " +
                        (atraso == 0 ? "0" : atraso <= 90 ? "1" : "2") + ";";
        }
        EXPECT_EQ(AdminScalar("SELECT string_agg(fecha || ' ' || diasatraso || ' ' || clase || ';', '' ORDER BY fecha) "
                              "FROM zdevengodiario(" + Id(loan) + ", '" + Iso(pago - 1) + "', '" + Iso(cancelacion + 1) +
                              "')"),
                  esperado);
        EXPECT_EQ(AdminScalar("SELECT diasatraso FROM cartera_al('" + Iso(pago + 5) + "', 0) WHERE prestamoid = " +
                              Id(loan)),
                  "0");
        // The list of those days: all of their interest current.
        const Accrual durante = Expected(loan, pago, cancelacion - 1);
        EXPECT_EQ(AdminScalar("SELECT concat_ws('|', diasatraso, devengado, devengadovigente, devengadovencido, "
                              "devengadoorden) FROM sdevengamientoprestamo('" + Dmy(pago) + "', '" +
                              Dmy(cancelacion - 1) + "') WHERE prestamoid = " + Id(loan)),
                  "0|" + Money(durante.Total()) + "|" + Money(durante.Total()) + "|0.00|0.00");

        // The process today: the days before the payment and from the cancellation on by their days overdue,
        // those between current.
        ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
        const Accrual antes = Expected(loan, 0, pago - 1), despues = Expected(loan, cancelacion, hoy);
        EXPECT_EQ(AdminScalar("SELECT concat_ws('|', vigente, vencido, orden) FROM devengoprestamo WHERE prestamoid = " +
                              Id(loan)),
                  Money(antes.cents[0] + durante.Total() + despues.cents[0]) + "|" +
                      Money(antes.cents[1] + despues.cents[1]) + "|" + Money(antes.cents[2] + despues.cents[2]));
    }
}
