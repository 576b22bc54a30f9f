// The second bureau's window and rburocredito: the window as it opens, its call, "reporteburo.csv" byte for
// byte on the demo's fixed history, the control totals against the rows themselves, an instalment due on the
// cut-off day (not past due, nor in the past-due balance), a payment cancelled after the cut-off, the payments
// each month of the history counts, the terms of a payout taken back since (in the other files of a date too), a
// refused call.
#include <gtest/gtest.h>
#include <algorithm>
#include "reports/loans/ExchangeTestSupport.h"
#include "reports/loans/dlgCirculoF.h"
#include "reports/loans/InsuredLoanSql.h"

namespace {

class CirculoTest : public ExchangeTest
{
};

const char* const kCabecera =
    "claveotorgante|nombreotorganteenc|identificadordemedio|fechaextraccion|notaotorgante|version|apellidopaterno|"
    "apellidomaterno|apellidoadicional|nombres|fechanacimiento|rfc|curp|nacionalidad|residencia|"
    "numerolicenciaconducir|estadocivil|sexo|claveelectorife|numerodependientes|fechadefuncion|indicadordefuncion|"
    "tipopersona|direcciondo|coloniapoblaciondo|delegacionmunicipiodo|ciudaddo|estadodo|cpdo|fecharesidencia|"
    "numerotelefonodo|tipodomicilio|tipoasentamiento|nombreempresa|direccionem|coloniapoblacionem|"
    "delegacionmunicipioem|ciudadem|estadoem|cpem|numerotelefonoem|extension|fax|puesto|fechacontratacion|"
    "clavemoneda|salariomensual|fechaultimodiaempleo|fechaverificacionempleo|claveactualotorgante|"
    "nombreotorgantedcta|cuentaactual|tiporesponsabilidad|tipocuenta|tipocontrato|claveunidadmonetaria|"
    "valoractivovaluacion|numeropagos|frecuenciapagos|montopagar|fechaaperturacuenta|fechaultimopago|"
    "fechaultimacompra|fechacierrecuenta|fechacorte|garantia|creditomaximo|saldoactual|limitecredito|saldovencido|"
    "numeropagosvencidos|pagoactual|historicopagos|claveprevencion| totalpagosreportados|claveanteriorotorgante|"
    "nombreanteriorotorgante|numerocuentaanterior|fechaprimerincumplimiento|saldoinsoluto|totalsaldosactuales|"
    "totalsaldosvencidos|totalelementosnombrereportados|totalelementosdireccionreportados|"
    "totalelementosempleoreportados|totalelementoscuentareportados|nombreotorgantecc|domiciliodevolucion";

} // namespace

TEST_F(CirculoTest, OpensEmptyAndWritesTheHeaderAlone)
{
    EchoCapture echo;
    dlgCirculoF d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte para circulo de credito PF");
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    wxToolBar* tools = d.Report().ToolBar();
    EXPECT_NE(tools->FindById(kActualizar), nullptr);
    EXPECT_NE(tools->FindById(kCsv), nullptr);
    EXPECT_EQ(tools->FindById(10005), nullptr) << "no PDF";
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 88);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(41)), "Extensón");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(87)), "DomicilioDevolución");
    EXPECT_EQ(grid->GetNumberRows(), 0);
    Choose(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Generando archivo CSV"}));
    const std::string bytes = FileBytes("reporteburo.csv");
    EXPECT_EQ(bytes, std::string(kCabecera) + "\r\n");
    EXPECT_EQ(Count(bytes, '|'), 87u);
}

// The demo's fixed history at 30 November 2026: the file byte for byte (Latin-1, the history of monthly
// codes, the settled loan closed "CC"), each line 87 separators, the totals those of the rows; the call with
// the branch's id and the date; the refresh line before the call. Text typed into a cell stays in the grid.
TEST_F(CirculoTest, TheFileOfTheDemosNovember)
{
    KeepFixedHistory();
    dlgCirculoF d(nullptr);
    ChooseDate(d.Fecha(), 2026, 11, 30);
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Actualizando datos", "Llena Grid",
                                                      "select * from rburocredito(1,'2026-11-30');"}));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 4);
    grid->SetCellValue(0, 6, "TECLEADO");
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string bytes = FileBytes("reporteburo.csv");
    ExpectGoldenFile(bytes, "reports/loans", "reporteburo.csv");
    EXPECT_EQ(bytes.find("TECLEADO"), std::string::npos);
    const std::vector<std::string> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) EXPECT_EQ(Count(line, '|'), 87u) << line;

    Choose(d.Sucursal(), 0);
    echo.Clear();
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines()[2], "select * from rburocredito(0,'2026-11-30');");
}

// On the whole demo at several dates: the control totals equal the count and the sums of the rows, every row
// has 88 columns with neither '|' nor a line break, and the history has one code per month.
TEST_F(CirculoTest, TheControlTotalsAreThoseOfTheRows)
{
    for (const char* fecha : {"2026-07-31", "2026-09-30", "2026-11-30", "2026-12-31"}) {
        SCOPED_TRACE(fecha);
        const std::vector<Strings> rows = Rows(std::string("select * from rburocredito(0, '") + fecha + "');");
        ASSERT_FALSE(rows.empty());
        long long actuales = 0, vencidos = 0;
        for (const Strings& r : rows) {
            ASSERT_EQ(r.size(), 88u);
            for (const std::string& v : r) EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << v;
            actuales += std::stoll(r[67]);
            vencidos += std::stoll(r[69]);
            EXPECT_LE(std::stoll(r[69]), std::stoll(r[67]));
            EXPECT_FALSE(r[72].empty());
            EXPECT_LE(r[72].size(), 24u);
            EXPECT_EQ(r[64], std::string(fecha).substr(0, 4) + std::string(fecha).substr(5, 2) + std::string(fecha).substr(8, 2));
        }
        for (const Strings& r : rows) {
            EXPECT_EQ(std::stoll(r[80]), actuales);
            EXPECT_EQ(std::stoll(r[81]), vencidos);
            for (int c = 82; c <= 85; ++c) EXPECT_EQ(std::stoul(r[c]), rows.size()) << c;
        }
    }
}

// Ana Isabel Martínez's loan of 2 March 2026, whose first instalment falls due on 1 April and is not paid: the
// day before and on the due day itself nothing is past due (0 days overdue, MOP 01, no default); the day after,
// one instalment is one day late since 1 April. Each row agrees with itself and with the natural-person tape of
// the same day.
TEST_F(CirculoTest, AnInstalmentDueOnTheCutOffDayIsNotPastDueYet)
{
    const std::string id = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 72, '2026-03-02', '2026-08-29', "
        "'2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-02-20', 0, 4, '', '', "
        "'', '', 'MAQUINA DE COSER', '', 1)");
    AdminExec("SELECT fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + id + ", 6000)");
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    const struct
    {
        const char* fecha;
        bool vencido;
        const char* pagosVencidos;
        const char* mop;
        const char* incumplimiento;
        const char* incumplimientoCinta;
    } casos[] = {{"2026-03-31", false, "0", "01", "", ""},
                 {"2026-04-01", false, "0", "01", "", ""},
                 {"2026-04-02", true, "1", "02", "20260401", "01042026"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fecha);
        auto row = [&](const std::string& sql, size_t columna) {
            std::vector<Strings> found;
            for (const Strings& r : Rows(sql))
                if (r.at(columna) == cuenta) found.push_back(r);
            EXPECT_EQ(found.size(), 1u);
            return found.empty() ? Strings(88) : found[0];
        };
        const Strings r = row(std::string("select * from rburocredito(0, '") + c.fecha + "');", 51);
        const Strings t = row(std::string("select * from rburof(0, '") + c.fecha + "');", 25);
        EXPECT_EQ(r[69] != "0", c.vencido) << r[69];
        EXPECT_EQ(r[70], c.pagosVencidos);
        EXPECT_EQ(r[71], c.mop);
        EXPECT_EQ(r[78], c.incumplimiento);
        EXPECT_EQ((Strings{t[42], t[43], t[44], t[49]}), (Strings{r[69], r[70], r[71], c.incumplimientoCinta}));
    }
}

// Ana Isabel Martínez's loan of 2 March 2026 with no late interest, nothing paid: on the day the second
// instalment falls due, the past-due balance is the first instalment's alone, as the past-due payments (1) and
// the MOP count it; from the next day, both. The natural-person tape of the same day says the same, and both
// files' totals of past-due balances carry it.
TEST_F(CirculoTest, ThePastDueBalanceLeavesOutTheInstalmentDueOnTheCutOffDay)
{
    const std::string id = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 0, '2026-03-02', '2026-08-29', "
        "'2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-02-20', 0, 4, '', '', "
        "'', '', 'MAQUINA DE COSER', '', 1)");
    AdminExec("SELECT fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + id + ", 6000)");
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    // Each instalment's capital, interest and tax, in whole pesos as the files round them.
    auto pesos = [&](int hasta) {
        return AdminScalar("SELECT round(sum(capital + interes + iva))::bigint FROM amortizacion WHERE prestamoid = " +
                           id + " AND noamortizacion <= " + std::to_string(hasta));
    };
    const std::string segunda =
        AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 2 AND prestamoid = " + id);
    const struct
    {
        int dias; // from the second instalment's due date
        int cuotas;
    } casos[] = {{-1, 1}, {0, 1}, {1, 2}};
    for (const auto& c : casos) {
        const std::string fecha =
            AdminScalar("SELECT (date '" + segunda + "' + " + std::to_string(c.dias) + ")::text");
        SCOPED_TRACE(fecha);
        // The loan's row, and the total of the rows' past-due balances (column vencido).
        auto row = [&](const std::string& sql, size_t columna, size_t vencido, long long& total) {
            std::vector<Strings> found;
            total = 0;
            for (const Strings& r : Rows(sql)) {
                total += std::stoll(r.at(vencido));
                if (r.at(columna) == cuenta) found.push_back(r);
            }
            EXPECT_EQ(found.size(), 1u);
            return found.empty() ? Strings(88) : found[0];
        };
        long long circulo = 0, buro = 0;
        const Strings r = row("select * from rburocredito(0, '" + fecha + "');", 51, 69, circulo);
        const Strings t = row("select * from rburof(0, '" + fecha + "');", 25, 42, buro);
        EXPECT_EQ((Strings{r[69], r[70]}), (Strings{pesos(c.cuotas), std::to_string(c.cuotas)}));
        EXPECT_EQ((Strings{t[42], t[43]}), (Strings{r[69], r[70]}));
        EXPECT_EQ(std::stoll(r[81]), circulo);
        EXPECT_EQ(std::stoll(t[53]), buro);
    }
}

// The payment of Ana Isabel Martínez's first instalment on its due day, 1 April 2026, cancelled on 5 May: the
// files of 30 April and 4 May still count it, as the ledger and the portfolio of those days do (the cut-off
// month's digit of the history agrees with the MOP, the instalment is paid, no default of 1 April); from the day
// of the cancellation it no longer counts but in April's digit, as it stood at April's end, and the instalment
// is a default of 1 April. Left unpaid, it is 365 days overdue on 1 April 2027 (MOP 07) and more than a year on
// the 2nd (MOP 96, whose digit is 9, not the 6 of 120 to 149 days).
TEST_F(CirculoTest, APaymentCancelledAfterTheCutOffCountsInTheHistory)
{
    const std::string id = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 72, '2026-03-02', '2026-08-29', "
        "'2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-02-20', 0, 4, '', '', "
        "'', '', 'MAQUINA DE COSER', '', 1)");
    AdminExec("SELECT fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + id + ", 6000)");
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    const std::string abono = AdminScalar(
        "SELECT fabonoprestamo(ztransaccionsiguiente(1), 4, 0, 0, " + id + ", 'ADM', '2026-04-01', capital, interes, "
        "0, iva, capital + interes + iva, capital + interes + iva, 0, 0, 0, 0, 0, '', 1) FROM amortizacion WHERE "
        "noamortizacion = 1 AND prestamoid = " + id);
    AdminExec("SELECT fcancelafolio('2026-05-05', 'ADM', (SELECT f.folio FROM abonoprestamo b JOIN folio f USING "
              "(folioid) WHERE b.abonoprestamoid = " + abono + "), 'ERROR DE CAPTURA', 'ADM')");
    const struct
    {
        const char* fecha;
        const char* mop;
        const char* historia;
        const char* pagadas;
        const char* incumplimiento;
    } casos[] = {{"2026-04-30", "01", "11", "1", ""}, {"2026-05-04", "02", "211", "1", "20260502"},
                 {"2026-05-05", "03", "311", "0", "20260401"},
                 {"2027-04-01", "07", "77777777765411", "0", "20260401"},
                 {"2027-04-02", "96", "97777777765411", "0", "20260401"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fecha);
        std::vector<Strings> found;
        for (const Strings& r : Rows(std::string("select * from rburocredito(0, '") + c.fecha + "');"))
            if (r.at(51) == cuenta) found.push_back(r);
        ASSERT_EQ(found.size(), 1u);
        const Strings& r = found[0];
        EXPECT_EQ((Strings{r[71], r[72], r[74], r[78]}), (Strings{c.mop, c.historia, c.pagadas, c.incumplimiento}));
        EXPECT_EQ(r[72].substr(0, 1), r[71] == "96" ? std::string("9") : r[71].substr(1))
            << "the cut-off month's digit is the MOP's";
    }
}

// Ana Isabel Martínez's loan of 2 March 2026 with no late interest: its first instalment paid on its due day,
// 1 April, that payment cancelled on 1 May and the instalment paid again that day; the second and third paid
// on 1 June, the third's due day. Each month end's digit counts the payments that stood that day, whatever
// became of them later, and none made after it; on 1 and 30 April the file also takes that payment for the last
// one, the instalment for paid and its capital for repaid.
TEST_F(CirculoTest, EachMonthOfTheHistoryCountsThePaymentsStandingAtItsEnd)
{
    const std::string id = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 0, '2026-03-02', '2026-08-29', "
        "'2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-02-20', 0, 4, '', '', "
        "'', '', 'MAQUINA DE COSER', '', 1)");
    AdminExec("SELECT fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + id + ", 6000)");
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    // Pays instalments desde to hasta in full.
    auto paga = [&](const char* fecha, int desde, int hasta) {
        return AdminScalar("SELECT fabonoprestamo(ztransaccionsiguiente(1), 4, 0, 0, " + id + ", 'ADM', '" + fecha +
                           "', sum(capital), sum(interes), 0, sum(iva), sum(capital + interes + iva), "
                           "sum(capital + interes + iva), 0, 0, 0, 0, 0, '', " + std::to_string(hasta) +
                           ") FROM amortizacion WHERE noamortizacion BETWEEN " + std::to_string(desde) + " AND " +
                           std::to_string(hasta) + " AND prestamoid = " + id);
    };
    const std::string primero = paga("2026-04-01", 1, 1);
    AdminExec("SELECT fcancelafolio('2026-05-01', 'ADM', (SELECT f.folio FROM abonoprestamo b JOIN folio f USING "
              "(folioid) WHERE b.abonoprestamoid = " + primero + "), 'ERROR DE CAPTURA', 'ADM')");
    paga("2026-05-01", 1, 1);
    paga("2026-06-01", 2, 3);
    const struct
    {
        const char* fecha;
        const char* historia;
        const char* ultimopago;
        const char* pagadas;
        const char* insoluto;
    } casos[] = {{"2026-04-01", "11", "20260401", "1", "5072"},
                 {"2026-04-30", "11", "20260401", "1", "5072"},
                 {"2026-05-01", "111", "20260501", "1", "5072"},
                 {"2026-05-31", "211", "20260501", "1", "5072"},
                 {"2026-06-30", "1211", "20260601", "3", "3133"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fecha);
        std::vector<Strings> found;
        for (const Strings& r : Rows(std::string("select * from rburocredito(0, '") + c.fecha + "');"))
            if (r.at(51) == cuenta) found.push_back(r);
        ASSERT_EQ(found.size(), 1u);
        const Strings& r = found[0];
        EXPECT_EQ((Strings{r[72], r[61], r[74], r[79]}), (Strings{c.historia, c.ultimopago, c.pagadas, c.insoluto}));
    }
}

// A refused call: its message, no rows, and the file of its header alone.
// A loan with insurance paid out on 2 March 2026 and settled at the till on 20 March, before its first
// instalment fell due: on 15 March that instalment still held the interest, tax and insurance the settlement
// cancelled since, so the amount to pay (montopagar) of that day's file is the same before and after.
TEST_F(CirculoTest, TheAmountToPayAtADateBeforeASettlement)
{
    const std::string cliente = AdminScalar("SELECT min(clienteid) FROM cliente WHERE personaid = 1 AND clienteid "
                                            "IN (SELECT clienteid FROM contrato WHERE productopid = 'AA')");
    AdminExec(kProductoConSeguro);
    const std::string id = AdminScalar(PrestamoConSeguro(cliente));
    AdminExec(EntregaConSeguro(cliente, id));
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    auto fila = [&] {
        for (const Strings& r : Rows("select * from rburocredito(0, '2026-03-15');"))
            if (r.at(51) == cuenta) return r;
        return Strings();
    };
    const Strings antes = fila();
    ASSERT_EQ(antes.size(), 88u);
    ASSERT_GT(std::stoll(antes[59]), 1000); // more than the instalment's capital alone
    AdminExec(LiquidaConSeguro(id));
    ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || fechaliquidacion FROM prestamo WHERE prestamoid = " + id),
              "6 2026-03-20");
    const Strings despues = fila();
    ASSERT_EQ(despues.size(), 88u);
    EXPECT_EQ(despues[59], antes[59]);
    EXPECT_EQ(despues, antes);
}

// A loan paid out on 2 March 2026 whose payout was taken back on 10 April, its terms then changed (as the loan
// window would) and paid out again on 15 April: every file of 31 March reads it with the terms it stood on then,
// each line as it was before the payout was taken back.
TEST_F(CirculoTest, TheFilesOfADateKeepTheTermsOfAPayoutTakenBackSince)
{
    const std::string cliente = AdminScalar("SELECT min(clienteid) FROM cliente WHERE personaid = 1 AND clienteid "
                                            "IN (SELECT clienteid FROM contrato WHERE productopid = 'AA')");
    AdminExec(kProductoConSeguro);
    const std::string id = AdminScalar(PrestamoConSeguro(cliente));
    AdminExec("UPDATE prestamo SET contratofinanciera = 'FZT-1' WHERE prestamoid = " + id); // the financier's key
    AdminExec(EntregaConSeguro(cliente, id));
    const std::string cuenta = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + id);
    const struct
    {
        const char* archivo;
        std::string llamada;
        size_t columnaCuenta; // the loan number, or the financier's contract
        size_t plazo; // a column of the terms the change below moves
    } cases[] = {
        {"Círculo", "select * from rburocredito(0, '2026-03-31');", 51, 57},
        {"bureau", "select * from rburof(0, '2026-03-31');", 25, 30},
        {"insurer", "select * from rprestamosaseguradora(0, '2026-03-31', 0);", 0, 9},
        {"financier", "select * from rprestamosfinanciera(0, '2026-03-01', '2026-03-31', '', '', '', -1, '');", 5, 25},
        {"analytic", "select * from ranaliticocreditos(0, 2026, 3);", 6, 19},
    };
    const auto fila = [&](const auto& c) {
        for (const Strings& r : Rows(c.llamada)) {
            const std::string& v = r.at(c.columnaCuenta);
            if (v == "FZT-1" || v.find(cuenta) != std::string::npos) return r; // the insurer's folio ends in it
        }
        return Strings();
    };
    std::vector<Strings> antes;
    for (const auto& c : cases) {
        antes.push_back(fila(c));
        ASSERT_FALSE(antes.back().empty()) << c.archivo;
    }
    AdminScalar("SELECT fcanceladispercion('2026-04-10', 'ADM', (SELECT f.folio FROM movimientocontrato m JOIN folio f "
                "USING (folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = " + id + "), 'OTRO SOCIO', 'ADM')");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM entregacancelada WHERE prestamoid = " + id), "1");
    AdminExec("UPDATE prestamo SET noamortizaciones = 6, periododias = 15, monto = 4000, tasanormal = 48 "
              "WHERE prestamoid = " + id);
    AdminScalar("SELECT fdispersacredito(0, " + cliente + ", 0, 0, 'ADM', '2026-04-15', 'AA', 0, 0, " + id + ", 4000)");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].archivo);
        const Strings despues = fila(cases[i]);
        ASSERT_EQ(despues.size(), antes[i].size());
        EXPECT_EQ(despues[cases[i].plazo], antes[i][cases[i].plazo]);
        EXPECT_EQ(despues, antes[i]);
    }
}

TEST_F(CirculoTest, ARefusedCallShowsItsMessage)
{
    dlgCirculoF d(nullptr);
    ChooseDate(d.Fecha(), 2026, 11, 30);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_GT(d.Report().Grid()->GetNumberRows(), 0);
    Stub(u8"rburocredito(integer, text) RETURNS SETOF text LANGUAGE plpgsql AS $$ BEGIN "
         u8"RAISE EXCEPTION 'El buró no está disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", u8"El buró no está disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("reporteburo.csv"), std::string(kCabecera) + "\r\n");
}
