// r04c0451, r08b0821 and r09c0922 against the figures they are drawn from: one R04 row per loan in force of
// the portfolio at the period's end, its responsibility adding up to the principal and its estimates to the
// percentages; R08's deposits adding up to the deposits at that date; R09's expenses to the period's
// movement of the mapped accounts in the trial balance. The year and period checked; no '|', CR or LF.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include "reports/regulatory/DesagregadoTestSupport.h"

namespace {

class DesagregadosDbTest : public DesagregadoTest
{
protected:
    static void ExpectCleanValues(const std::vector<Strings>& rows, size_t columns)
    {
        for (const Strings& row : rows) {
            ASSERT_EQ(row.size(), columns);
            for (const std::string& value : row) EXPECT_EQ(value.find_first_of("|\r\n"), std::string::npos) << value;
        }
    }
    static double Sum(const std::vector<Strings>& rows, size_t column)
    {
        double sum = 0;
        for (const Strings& row : rows) sum += std::atof(row[column].c_str());
        return sum;
    }
    static std::string PeriodText(int ejercicio, int periodo)
    {
        return std::to_string(ejercicio) + (periodo < 10 ? "0" : "") + std::to_string(periodo);
    }
    static std::string Amount(double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    static void ExpectSequence(const std::vector<Strings>& rows, const std::string& periodo)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i][0], periodo);
            EXPECT_EQ(rows[i][1] + "|" + rows[i][2] + "|" + rows[i][3], "0001|290001|1");
            EXPECT_EQ(rows[i][5], std::to_string(i + 1));
        }
    }
};

} // namespace

// Every loan in force at the period's end, once, with its principal as its responsibility and its estimates
// as the rating report reckons them; whole and by branch.
TEST_F(DesagregadosDbTest, R04HasEveryLoanInForceWithItsBalance)
{
    KeepFixedHistoryOnSecondBranch();
    const struct
    {
        int sucursal, periodo;
        const char* fecha;
    } cases[] = {{0, 3, "2026-03-31"}, {0, 9, "2026-09-30"}, {0, 11, "2026-11-30"}, {1, 11, "2026-11-30"},
                 {2, 11, "2026-11-30"}, {0, 13, "2026-12-31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sucursal) + " " + c.fecha);
        const std::vector<Strings> rows = Report("r04c0451", c.sucursal, 2026, c.periodo);
        ExpectCleanValues(rows, 36);
        ExpectSequence(rows, PeriodText(2026, c.periodo));
        const std::string cartera = std::string("FROM cartera_al('") + c.fecha + "', " + std::to_string(c.sucursal) +
                                    ") k JOIN cliente c ON c.clienteid = k.clienteid WHERE k.estatus IN (3, 4)";
        EXPECT_EQ(std::to_string(rows.size()), AdminScalar("SELECT count(*) " + cartera));
        EXPECT_EQ(Amount(Sum(rows, 13)), AdminScalar("SELECT coalesce(sum(k.saldoinsoluto), 0) " + cartera));
        // The estimates: the principal times the percentage of the loan's band; the parts add up to it.
        EXPECT_EQ(Amount(Sum(rows, 25) + Sum(rows, 26)), Amount(Sum(rows, 27)));
        EXPECT_EQ(Amount(Sum(rows, 27)),
                  AdminScalar("SELECT coalesce(sum(round(k.saldoinsoluto * z.porcentaje / 100, 2)), 0.00) FROM "
                              "cartera_al('" + std::string(c.fecha) + "', " + std::to_string(c.sucursal) +
                              ") k JOIN cliente c ON c.clienteid = k.clienteid CROSS JOIN LATERAL "
                              "zestimacion(ztipocartera(k.producto, c.personaid), k.diasatraso) z "
                              "WHERE k.estatus IN (3, 4)"));
    }
}

// The second branch's loans at 30 November 2026: the covered part follows the guarantees' value (a property
// at its appraisal, savings at their balance that day), the guarantor backs the whole debt, the past-due
// loan's accrued interest is in memorandum accounts. A borrower who is an active user's client is a related
// borrower, and a '|' typed into a name never reaches the file.
TEST_F(DesagregadosDbTest, R04GuaranteesRatingsAndRelatedBorrowers)
{
    KeepFixedHistoryOnSecondBranch();
    std::map<std::string, Strings> byLoan;
    for (const Strings& r : Report("r04c0451", 2, 2026, 11)) byLoan[r[8]] = r;
    const auto loan = [&](const char* destino) {
        return byLoan[AdminScalar(std::string("SELECT noprestamo FROM prestamo WHERE sucursalid = 2 AND destino = '") +
                                  destino + "'")];
    };
    ASSERT_EQ(byLoan.size(), 3u); // MOBILIARIO was settled on 10 November
    const Strings local = loan("LOCAL COMERCIAL"), taller = loan("TALLER DE COSTURA"), maquina = loan("MAQUINA DE COSER");
    ASSERT_EQ(local.size(), 36u);
    ASSERT_EQ(taller.size(), 36u);
    ASSERT_EQ(maquina.size(), 36u);
    // 95 days overdue: past due on its past-due account, grade C-1 (75%); the property covers 6,000.00 of
    // the 15,000.00.
    EXPECT_EQ((Strings{local[11], local[13], local[18], local[21], local[23], local[24], local[25], local[26], local[27],
                       local[29], local[30], local[34]}),
              (Strings{"140201", "15000.00", "0.00", "2", "C-1", "C-1", "4500.00", "6750.00", "11250.00", "6000.00",
                       "2026-07-20", "95"}));
    EXPECT_NE(local[19], "0.00");
    // Current and up to date: A-1; her savings pledged at their balance of 30 November cover the whole debt.
    const std::string ahorro = AdminScalar(
        "SELECT sum(m.importe) FROM movimientocontrato m JOIN contrato k ON k.contratoid = m.contratoid JOIN cliente c "
        "ON c.clienteid = k.clienteid WHERE c.curp = 'MUAL800915MPLXVR05' AND k.productopid = 'AA' AND m.fecha <= '2026-11-30'");
    EXPECT_EQ((Strings{taller[11], taller[21], taller[23], taller[24], taller[29], taller[30], taller[28], taller[19]}),
              (Strings{"130201", "1", "A-1", "A-1", ahorro, "2026-09-14", "0.00", "0.00"}));
    EXPECT_EQ(taller[25], taller[27]);
    EXPECT_EQ(taller[26], "0.00");
    // No guarantee: nothing covered, no appraisal; the guarantor backs all of it.
    EXPECT_EQ((Strings{maquina[23], maquina[24], maquina[25], maquina[28], maquina[29], maquina[30], maquina[31]}),
              (Strings{"", "B-2", "0.00", "100.00", "0.00", "", ""}));
    for (const Strings* r : {&local, &taller, &maquina}) {
        EXPECT_EQ((Strings{(*r)[4], (*r)[6], (*r)[7], (*r)[9], (*r)[10], (*r)[20], (*r)[32], (*r)[33]}),
                  (Strings{"1", Latin1(u8"MUÑOZ ÁVILA MARÍA DE LOURDES"), Clave(
                                std::stoi(AdminScalar("SELECT clienteid FROM cliente WHERE curp = 'MUAL800915MPLXVR05'"))),
                           "1", "MUAL800915AB1", "0.00", "0", ""}));
    }

    // Once she is the client of an active user (the collector GES) she is a related borrower, and no longer
    // when the user is inactive; a '|', CR or LF in her name becomes a blank.
    AdminExec(Latin1(u8"UPDATE usuario SET clienteid = (SELECT clienteid FROM cliente WHERE curp = 'MUAL800915MPLXVR05') "
                     "WHERE serie = 'GES'; UPDATE cliente SET nombre = E'MARÍA|\\r\\nDE LOURDES' "
                     "WHERE curp = 'MUAL800915MPLXVR05';"));
    std::vector<Strings> rows = Report("r04c0451", 2, 2026, 11);
    ASSERT_EQ(rows.size(), 3u);
    for (const Strings& r : rows)
        EXPECT_EQ((Strings{r[6], r[32], r[33]}), (Strings{Latin1(u8"MUÑOZ ÁVILA MARÍA   DE LOURDES"), "1", "EMPLEADO"}));
    AdminExec("UPDATE usuario SET activo = 0 WHERE serie = 'GES';");
    rows = Report("r04c0451", 2, 2026, 11);
    ASSERT_EQ(rows.size(), 3u);
    for (const Strings& r : rows) EXPECT_EQ((Strings{r[32], r[33]}), (Strings{"0", ""}));
}

// A property guarantee turned into another type before the loan is paid out: the guarantee window stores the
// fields the new type locks as they read, so the property's 350,000.00 stays in them. Every reader values the
// guarantee by the type it has now: a car at the book value typed with it, an unsecured or machinery line at
// nothing, a property left as it was at its commercial value; the documents describe it by its type's fields
// only. Ana Isabel Martínez's loans of 2 March 2026, none of their instalments paid, as the reports see them at
// 30 November.
TEST_F(DesagregadosDbTest, AGuaranteeIsValuedByTheTypeItHasNow)
{
    const struct
    {
        int tipo;
        const char* vehiculo; // the car's fields as typed after the change, the rest as they read
        const char* valor;    // the guarantee's value
        const char* impreso;  // its value as the loan's documents print it
    } cases[] = {{8, "'', 0, 0, 0, '', '', ''", "350000.00", "350,000.00"},
                 {7, "'NISSAN', 1, 2019, 145000, '3N1CN7AD9KL812345', 'HR16123456X', 'POL-558812-01'", "145000.00",
                  "145,000.00"},
                 {1, "'', 0, 0, 0, '', '', ''", "0.00", ""},
                 {3, "'', 0, 0, 0, '', '', ''", "0.00", ""}};
    std::map<int, std::string> prestamos;
    for (const auto& c : cases) {
        const std::string prestamo = Rows(
            "select iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 72, '2026-03-02', '2026-08-29', "
            "'2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-02-20', 0, 4, '', "
            "'', '', '', 'MAQUINA DE COSER', '', 1);")[0][0];
        const std::string garantia =
            Rows("select igarantia(" + prestamo + ", 8, 0, 0, 'ANA ISABEL MARTINEZ', 'CALLE 2 NORTE 4', '12', '3456', "
                 "350000, 0, '', 0, 0, 0, '', '', '', '2026-02-10', '2026-02-10');")[0][0];
        Rows("select ugarantia(" + garantia + ", " + prestamo + ", " + std::to_string(c.tipo) +
             ", 0, 0, 'ANA ISABEL MARTINEZ', 'CALLE 2 NORTE 4', '12', '3456', 350000, 0, " + c.vehiculo +
             ", '2026-02-10', '2026-02-10');");
        BeginTransaction();
        Rows("select * from fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + prestamo + ", 6000);");
        CommitTransaction();
        prestamos[c.tipo] = prestamo;
    }
    const auto byNumber = [](const std::vector<Strings>& rows, size_t column) {
        std::map<std::string, Strings> out;
        for (const Strings& r : rows) out[r[column]] = r;
        return out;
    };
    const auto r04 = byNumber(Report("r04c0451", 1, 2026, 11), 8);
    const auto analitico = byNumber(Report("ranaliticocreditos", 1, 2026, 11), 6);
    const auto comite = byNumber(Report("rcarteracomite", 1, 2026, 11), 2);
    const auto vencida = byNumber(Rows("select * from rcarteravencida(1, '2026-11-30', '', '', 0, '', '');"), 0);
    for (const auto& c : cases) {
        const std::string& prestamo = prestamos[c.tipo];
        SCOPED_TRACE("tipo " + std::to_string(c.tipo));
        const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + prestamo);
        const std::string propiedad = c.tipo == 8 ? c.valor : "0.00", otras = c.tipo == 8 ? "0.00" : c.valor;
        ASSERT_EQ(r04.count(numero), 1u);
        ASSERT_EQ(analitico.count(numero), 1u);
        ASSERT_EQ(comite.count(numero), 1u);
        ASSERT_EQ(vencida.count(prestamo), 1u);
        // The value; any of it covers the 6,000.00 owed, so the whole estimate falls on the covered part.
        EXPECT_EQ(r04.at(numero)[29], c.valor);
        EXPECT_EQ(r04.at(numero)[25], std::string(c.valor) == "0.00" ? "0.00" : r04.at(numero)[27]);
        // Mortgages apart from the other guarantees, in the analytic report and the committee's.
        EXPECT_EQ((Strings{analitico.at(numero)[37], analitico.at(numero)[40]}), (Strings{propiedad, otras}));
        EXPECT_EQ((Strings{comite.at(numero)[31], comite.at(numero)[32]}), (Strings{otras, propiedad}));
        EXPECT_EQ(vencida.at(prestamo)[19], c.valor);
        // The loan's documents print the value last, and only where the type has one.
        const std::string texto = AdminScalar("SELECT zgarantiastexto(" + prestamo + ")");
        const size_t at = texto.find("VALOR $");
        EXPECT_EQ(at == std::string::npos ? "" : texto.substr(at + 7), c.impreso) << texto;
        // And describe it by the fields of that type only: the property's owner and registry stay off a car
        // and an unsecured line, the car's off a property.
        const bool inmueble = c.tipo == 8, vehiculo = c.tipo == 7;
        for (const char* campo : {"UBICADO EN CALLE 2 NORTE 4", "PROPIETARIO ANA ISABEL MARTINEZ", "REGISTRO 3456",
                                  "TOMO 12"})
            EXPECT_EQ(texto.find(campo) != std::string::npos, inmueble) << campo << ": " << texto;
        for (const char* campo : {"NISSAN MODELO 2019", "SERIE 3N1CN7AD9KL812345"})
            EXPECT_EQ(texto.find(campo) != std::string::npos, vehiculo) << campo << ": " << texto;
    }
}

// The year and period as the ledger reports check them, in each of the three.
TEST_F(DesagregadosDbTest, InvalidYearOrPeriodIsRefused)
{
    const struct
    {
        int ejercicio, periodo;
        const char* message;
    } cases[] = {{2026, 14, u8"Periodo inválido: 14"},
                 {2026, 0, u8"Periodo inválido: 0"},
                 {2026, -1, u8"Periodo inválido: -1"},
                 {0, 3, u8"Ejercicio inválido: 0"},
                 {2016, 3, u8"Ejercicio inválido: 2016"}};
    for (const char* function : {"r04c0451", "r08b0821", "r09c0922"})
        for (const auto& c : cases) {
            SCOPED_TRACE(function);
            ExpectRaises([&] { Report(function, 0, c.ejercicio, c.periodo); }, c.message);
        }
}

// The deposits by classification and locality add up to the demand and term deposits at the period's end,
// contracts and balances; the social share is left out; a holder without a locality has a line of his own.
TEST_F(DesagregadosDbTest, R08AddsUpToTheDepositsAtTheDate)
{
    KeepFixedHistoryOnSecondBranch();
    const struct
    {
        int sucursal, periodo;
        const char* fecha;
    } cases[] = {{0, 6, "2026-06-30"}, {0, 9, "2026-09-30"}, {1, 11, "2026-11-30"}, {0, 11, "2026-11-30"},
                 {2, 11, "2026-11-30"}, {0, 13, "2026-12-31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sucursal) + " " + c.fecha);
        const std::vector<Strings> rows = Report("r08b0821", c.sucursal, 2026, c.periodo);
        ExpectCleanValues(rows, 10);
        ExpectSequence(rows, PeriodText(2026, c.periodo));
        const std::string captacion = std::string("FROM captacion_al('") + c.fecha + "', " + std::to_string(c.sucursal) +
                                      ") k WHERE k.clasificacion IN (1, 2)";
        EXPECT_EQ(std::to_string(static_cast<long>(Sum(rows, 8))), AdminScalar("SELECT count(*) " + captacion));
        EXPECT_EQ(Amount(Sum(rows, 9)), AdminScalar("SELECT coalesce(sum(k.saldo), 0.00) " + captacion));
    }
    // The second branch on 30 September: her savings in Santa María Tonantzintla, the bakery's without a locality.
    EXPECT_EQ(Report("r08b0821", 2, 2026, 9),
              (std::vector<Strings>{{"202609", "0001", "290001", "1", "1", "1", "210101", "", "1", "20000.00"},
                                    {"202609", "0001", "290001", "1", "1", "2", "210101", "210020010", "1", "37000.00"}}));
}

// The period's expenses of the mapped accounts: the debits less the credits of the trial balance, month by
// month, whole and by branch; accounts of one concept together, the payee and the branch's locality shown.
TEST_F(DesagregadosDbTest, R09AddsUpToThePeriodsMovementOfTheMappedAccounts)
{
    for (int sucursal : {0, 1})
        for (int periodo = 1; periodo <= 13; ++periodo) {
            SCOPED_TRACE(std::to_string(sucursal) + " " + std::to_string(periodo));
            const std::vector<Strings> rows = Report("r09c0922", sucursal, 2026, periodo);
            ExpectCleanValues(rows, 12);
            ExpectSequence(rows, PeriodText(2026, periodo));
            RunCommand(FormatCommand("select * from sbalanza(%i, %i, '0', '99999', 0, %i);", 2026, periodo, sucursal),
                       Echo::None);
            std::map<std::string, double> movement;
            for (int r = 0; r < ResultRows(); ++r)
                movement[ResultValue(r, 0)] = ResultAmount(r, 5) - ResultAmount(r, 6);
            SetSessionResult(nullptr);
            double expected = 0;
            for (const char* cuenta : {"540101", "540102", "540103", "540104", "540105", "540106"})
                expected += movement[std::string(cuenta) + std::string(40 - 6, ' ')];
            EXPECT_EQ(Amount(Sum(rows, 11)), Amount(expected));
        }
    // June 2026: salaries, rent, and the stationery that stood (its duplicate was cancelled); the rent names
    // its landlord once the mapping holds one; an account left out of the mapping is not reported.
    AdminExec(Latin1(u8"UPDATE gastoregulatorio SET nombre = 'INMOBILIARIA DEL ÁNGEL|SA', puesto = 'ARRENDADOR' "
                     "WHERE cuenta = '540103'; DELETE FROM gastoregulatorio WHERE cuenta = '540101';"));
    EXPECT_EQ(Report("r09c0922", 0, 2026, 6),
              (std::vector<Strings>{{"202606", "0001", "290001", "1", "1", "1", "540103", Latin1(u8"INMOBILIARIA DEL ÁNGEL SA"),
                                     "ARRENDADOR", "", "RENTAS DE INMUEBLES, LOCALIDAD 210010001", "3500.00"},
                                    {"202606", "0001", "290001", "1", "1", "2", "540106", "", "", "",
                                     "OTROS GASTOS DE ADMINISTRACION Y PROMOCION, LOCALIDAD 210010001", "1350.00"}}));
}
