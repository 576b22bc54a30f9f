// The statement's functions on their own: which accounts and loans a month shows and how a loan's
// disbursement and payment read, the branch filter, the refusals, and the printed form's rows when a client
// has more accounts and movements than the form holds.
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include "reports/cash/EstadoCuentaTestSupport.h"

namespace {

using Lines = std::vector<Strings>;

// The lines of one account or loan (its ',' line through its '-' line), found by its number; none when the
// statement does not show it.
Lines SectionOf(const Lines& lines, const std::string& tipo, const std::string& referencia)
{
    Lines out;
    bool inside = false;
    for (const Strings& l : lines) {
        if (l[0].rfind(",", 0) == 0) inside = l[0] == "," + tipo && l[1] == "," + referencia;
        if (inside) out.push_back(l);
    }
    return out;
}

std::map<std::string, std::string> FdfFields(const std::string& fdf)
{
    std::map<std::string, std::string> fields;
    static const std::regex field(R"(<< /T \(([^)]*)\) /V \((.*)\) >>)");
    for (std::sregex_iterator i(fdf.begin(), fdf.end(), field), end; i != end; ++i) fields[(*i)[1]] = (*i)[2];
    return fields;
}

class EstadoCuentaDbTest : public EstadoCuentaTest
{
protected:
    Lines Statement(int sucursal, int32_t cliente, int ejercicio, int periodo) const
    {
        return Rows(FormatCommand("select * from sestadocuenta(%i, %li, %i, %i);", sucursal, static_cast<long>(cliente),
                                  ejercicio, periodo));
    }
    // His month of 2026 as each route gives it: the drawn lines, the printed form's data and the markup.
    Strings EveryRoute(int periodo) const
    {
        std::string dibujado;
        for (const Strings& l : Statement(1, kCliente, 2026, periodo))
            for (const std::string& t : l) dibujado += t + (&t == &l.back() ? "\n" : "|");
        const std::string args = FormatCommand("(1, '%s', 2026, %i);", kClave, periodo);
        return {dibujado, Rows("select * from redo_cta" + args)[0][0], Rows("select * from redo_ctaxml" + args)[0][0]};
    }
    // A loan of his, authorised, of six monthly instalments, paid out into his savings account on its
    // delivery day ('yyyy-mm-dd') in a transaction of its own; its id.
    int32_t DisbursedLoan(double monto, const std::string& entrega, const std::string& primerPago) const
    {
        const int32_t prestamo = std::stoi(Rows(FormatCommand(
            "select iprestamo('PI', 'ADM', 'ADM', 1, 0, %i, 2, 1, 1, 1, '', 6, 36, 72, '%s', '', '%s', 1, 30, 0, 0, "
            "0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, '%s', 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', "
            "'', 1);",
            kCliente, entrega.c_str(), primerPago.c_str(), monto, entrega.c_str()))[0][0]);
        BeginTransaction();
        Rows(FormatCommand("select * from fdispersacredito(0, %i, 0, %i, 'ADM', '%s', 'AA', 0, 0, %i, %f);", kCliente,
                           ContratoDe("AA"), entrega.c_str(), prestamo, monto));
        CommitTransaction();
        return prestamo;
    }
    // A loan's first instalment paid in cash at the till on a day, as the schedule asks for it.
    void PayFirstInstalment(int32_t prestamo, const cFecha& dia) const
    {
        const Strings d = AdminRows("SELECT capital, interes, iva, otros + seguro FROM amortizacion "
                                    "WHERE noamortizacion = 1 AND prestamoid = " + std::to_string(prestamo))[0];
        cTransaccion t;
        t.Clear();
        t.SetFecha(dia);
        cAbonoPrestamo a;
        a.ClienteID = kCliente;
        a.Numero = a.NoPago = 1;
        a.IdRenglon = a.Prestamo.PrestamoID = prestamo;
        CopyBounded(a.Serie, "ADM");
        a.Capital = std::stod(d[0]);
        a.Interes = std::stod(d[1]);
        a.IVA = std::stod(d[2]);
        a.Otros = std::stod(d[3]);
        a.SubTotal = a.Capital + a.Interes + a.IVA + a.Otros;
        PendingLoanPayments[1] = a;
        CashTest::AddCount(15, 1, a.SubTotal);
        t.Efectivo = a.SubTotal;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }
    // "Cancelar Folio" on a disbursement or loan payment folio of his teller, on a day ('yyyy-mm-dd').
    void CancelFolio(const std::string& folio, const std::string& dia) const
    {
        BeginTransaction();
        Rows("select * from fcanceladispercion('" + dia + "', 'ADM', " + folio + ", 'ERROR DE CAPTURA', 'ADM');");
        CommitTransaction();
    }
};

} // namespace

// Abarrotes La Guadalupana's March: the loan credited to her savings on 2 March and paid off on 23 March.
// The loan shows what was lent, the payment's capital, interest and tax as the loan engine recorded them, and
// nothing owed at the end; April no longer shows it, and her next loan shows from the month
// of its disbursement.
TEST_F(EstadoCuentaDbTest, ALoansMonthsFromItsDisbursementToItsLastPayment)
{
    const Lines marzo = Statement(1, 8, 2026, 3);
    const Lines prestamo = SectionOf(marzo, "PRESTAMO", "PI00006");
    const Strings pago = AdminRows("SELECT to_char(b.capital, 'FM999,999,990.00'), to_char(b.interes + b.moratorio, "
                                   "'FM999,999,990.00'), to_char(b.iva + b.ivaotros + b.otros, 'FM999,999,990.00'), "
                                   "f.folio::text FROM abonoprestamo b JOIN prestamo p USING (prestamoid) "
                                   "LEFT JOIN folio f ON f.folioid = b.folioid WHERE p.noprestamo = 'PI00006'")[0];
    ASSERT_EQ(prestamo.size(), 6u);
    EXPECT_EQ(prestamo[1],
              (Strings{"FECHA", "CONCEPTO", "FOLIO", "ENTREGADO", "CAPITAL", "SALDO", "INTERESES", "IVA Y OTROS"}));
    EXPECT_EQ(prestamo[2], (Strings{"01/03/2026", "SALDO ANTERIOR", "", "", "", "0.00", "", ""}));
    EXPECT_EQ(prestamo[3], (Strings{"02/03/2026", "ENTREGA", "", "20,000.00", "", "20,000.00", "", ""}));
    EXPECT_EQ(prestamo[4], (Strings{"23/03/2026", "PAGO", pago[3], "", pago[0], "0.00", pago[1], pago[2]}));
    EXPECT_EQ(prestamo[5], (Strings{"-31/03/2026", "-SALDO FINAL", "-", "-20,000.00", "-" + pago[0], "-0.00",
                                    "-" + pago[1], "-" + pago[2]}));
    // The disbursement reached her savings account the same day.
    const std::string cuenta = AdminScalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " +
                                           std::to_string(ContratoDe("AA", 8)));
    const Lines ahorro = SectionOf(marzo, "CUENTA", cuenta);
    ASSERT_EQ(ahorro.size(), 5u);
    EXPECT_EQ(ahorro[3][1], "ENTREGA DEL PRESTAMO PI00006");
    EXPECT_EQ(ahorro[3][3], "20,000.00");
    EXPECT_EQ(ahorro[4][5], "-" + BalanceAt(ContratoDe("AA", 8), "2026-03-31"));

    EXPECT_TRUE(SectionOf(Statement(1, 8, 2026, 4), "PRESTAMO", "PI00006").empty()) << "paid off in March";
    // Her next loan, from the month it was disbursed in.
    const Strings otro =
        AdminRows("SELECT p.noprestamo, extract(year FROM p.fechaentrega)::int, "
                  "extract(month FROM p.fechaentrega)::int, to_char(p.monto, 'FM999,999,990.00') "
                  "FROM prestamo p WHERE p.clienteid = 8 AND p.noprestamo <> 'PI00006' AND EXISTS "
                  "(SELECT 1 FROM amortizacion x WHERE x.prestamoid = p.prestamoid) ORDER BY p.fechaentrega "
                  "LIMIT 1")[0];
    const Lines siguiente = SectionOf(Statement(0, 8, std::stoi(otro[1]), std::stoi(otro[2])), "PRESTAMO", otro[0]);
    ASSERT_GE(siguiente.size(), 5u) << otro[0];
    EXPECT_EQ(siguiente[2][5], "0.00");
    EXPECT_EQ(siguiente[3][1], "ENTREGA");
    EXPECT_EQ(siguiente[3][3], otro[3]);
}

// A payment and a disbursement cancelled in a later month: the statements of the months they were made in read
// as they did before, by every route, and the month of the cancellation shows each cancellation on its day.
// His first loan was paid out on 14 May and its first instalment paid on 20 May, the second paid out on
// 14 May; both folios cancelled on 16 July.
TEST_F(EstadoCuentaDbTest, ALoanFolioCancelledInALaterMonthShowsThereAndLeavesItsOwnMonthAlone)
{
    const int32_t pagado = DisbursedLoan(6000, "2026-05-14", "2026-06-15");
    const int32_t devuelto = DisbursedLoan(3000, "2026-05-14", "2026-06-15");
    PayFirstInstalment(pagado, cFecha().Set(2026, 5, 20));
    auto delPrestamo = [&](const std::string& sql, int32_t prestamo) {
        return AdminScalar(sql + std::to_string(prestamo));
    };
    const std::string folioPago =
        delPrestamo("SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) WHERE b.prestamoid = ", pagado);
    const std::string folioEntrega = delPrestamo("SELECT f.folio FROM movimientocontrato m JOIN folio f "
                                                 "USING (folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = ",
                                                 devuelto);
    const std::vector<Strings> antes = {EveryRoute(5), EveryRoute(6)};
    ASSERT_NE(antes[0][0].find("|PAGO|" + folioPago + "|"), std::string::npos) << antes[0][0];

    // June's printed form owes the second loan's first instalment, due on 15 June.
    const std::map<std::string, std::string> junio = FdfFields(antes[1][1]);
    ASSERT_EQ(junio.at("prestamo_2_2"),
              delPrestamo("SELECT noprestamo FROM prestamo WHERE prestamoid = ", devuelto));
    EXPECT_EQ(junio.at("prestamo_2_5"),
              delPrestamo("SELECT zimportetexto(capital) FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = ",
                          devuelto));

    CancelFolio(folioPago, "2026-07-16");
    CancelFolio(folioEntrega, "2026-07-16");
    // Waiting again without its schedule, the second loan may be changed before it is paid out again.
    AdminExec("UPDATE prestamo SET monto = 4000 WHERE prestamoid = " + std::to_string(devuelto));

    // The printed form's amount lent, overdue capital and next due day too: the payout stood on its schedule
    // until it was taken back.
    auto prestamos = [](const std::string& fdf) {
        std::string out;
        for (const auto& [campo, valor] : FdfFields(fdf))
            if (campo.rfind("prestamo_", 0) == 0) out += campo + "=" + valor + "\n";
        return out;
    };
    for (int periodo : {5, 6}) {
        SCOPED_TRACE(periodo);
        const Strings despues = EveryRoute(periodo);
        EXPECT_EQ(despues[0], antes[periodo - 5][0]) << "the drawn statement";
        EXPECT_EQ(prestamos(despues[1]), prestamos(antes[periodo - 5][1])) << "the printed form's loans";
        EXPECT_EQ(FdfFields(despues[1]), FdfFields(antes[periodo - 5][1])) << "the printed form";
        EXPECT_EQ(despues[2], antes[periodo - 5][2]) << "the markup";
    }

    const Lines julio = Statement(1, kCliente, 2026, 7);
    const Strings pago = AdminRows("SELECT zimportetexto(capital), zimportetexto(-(interes + moratorio)), "
                                   "zimportetexto(-(iva + ivaotros + otros)), zimportetexto(6000 - capital) "
                                   "FROM abonoprestamo WHERE prestamoid = " + std::to_string(pagado))[0];
    const Lines primero =
        SectionOf(julio, "PRESTAMO", delPrestamo("SELECT noprestamo FROM prestamo WHERE prestamoid = ", pagado));
    ASSERT_EQ(primero.size(), 5u);
    EXPECT_EQ(primero[2], (Strings{"01/07/2026", "SALDO ANTERIOR", "", "", "", pago[3], "", ""}));
    EXPECT_EQ(primero[3], (Strings{"16/07/2026", "CANCELACION DE PAGO", folioPago, pago[0], "", "6,000.00", pago[1],
                                   pago[2]}));
    EXPECT_EQ(primero[4][5], "-6,000.00");
    const std::string segundoNo = delPrestamo("SELECT noprestamo FROM prestamo WHERE prestamoid = ", devuelto);
    const Lines segundo = SectionOf(julio, "PRESTAMO", segundoNo);
    ASSERT_EQ(segundo.size(), 5u);
    EXPECT_EQ(segundo[2], (Strings{"01/07/2026", "SALDO ANTERIOR", "", "", "", "3,000.00", "", ""}));
    EXPECT_EQ(segundo[3], (Strings{"16/07/2026", "CANCELACION DE ENTREGA", folioEntrega, "", "3,000.00", "0.00", "",
                                   ""}));
    EXPECT_TRUE(SectionOf(Statement(1, kCliente, 2026, 8), "PRESTAMO", segundoNo).empty()) << "nothing owed";
}

// The usual correction: a loan payment cancelled and registered again the same day. Every route reads the
// cancellation first, with the capital it gives back, and then the new payment with the balance after it.
// Paid ahead on 20 May, cancelled and paid again on 16 July.
TEST_F(EstadoCuentaDbTest, APaymentCancelledAndRegisteredAgainTheSameDayReadsInTheOrderItWasMade)
{
    const std::string prestamo = std::to_string(DisbursedLoan(6000, "2026-05-14", "2026-08-17"));
    const std::string folios = "SELECT f.folio FROM abonoprestamo b JOIN folio f USING (folioid) "
                               "WHERE b.prestamoid = " + prestamo + " ORDER BY b.abonoprestamoid";
    PayFirstInstalment(std::stoi(prestamo), cFecha().Set(2026, 5, 20));
    const std::string cancelado = AdminScalar(folios);
    CancelFolio(cancelado, "2026-07-16");
    PayFirstInstalment(std::stoi(prestamo), cFecha().Set(2026, 7, 16));
    const Lines pagos = AdminRows(folios);
    ASSERT_EQ(pagos.size(), 2u);
    const std::string resto = AdminScalar("SELECT zimportetexto(6000 - capital) FROM abonoprestamo WHERE prestamoid = " +
                                          prestamo + " ORDER BY abonoprestamoid DESC LIMIT 1");
    const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + prestamo);

    // Concept and balance of the payment lines, in the order each route gives them.
    using Renglones = std::vector<std::pair<std::string, std::string>>;
    const Renglones esperados = {{"CANCELACION DE PAGO", "6,000.00"}, {"PAGO", resto}};
    auto esPago = [](const std::string& concepto) { return concepto == "PAGO" || concepto == "CANCELACION DE PAGO"; };
    const Strings rutas = EveryRoute(7);

    const Lines dibujado = SectionOf(Statement(1, kCliente, 2026, 7), "PRESTAMO", noprestamo);
    ASSERT_EQ(dibujado.size(), 6u);
    EXPECT_EQ(dibujado[3][2], cancelado);
    EXPECT_EQ(dibujado[4][2], pagos[1][0]);
    EXPECT_EQ(dibujado[5][5], "-" + resto);
    Renglones lineas;
    for (const Strings& l : dibujado)
        if (esPago(l[1])) lineas.emplace_back(l[1], l[5]);
    EXPECT_EQ(lineas, esperados) << "the drawn statement";

    const std::map<std::string, std::string> fdf = FdfFields(rutas[1]);
    Renglones movimientos;
    for (int k = 1; k <= 18; ++k) {
        const std::string campo = "movimiento_" + std::to_string(k) + "_";
        if (esPago(fdf.at(campo + "2"))) movimientos.emplace_back(fdf.at(campo + "2"), fdf.at(campo + "6"));
    }
    EXPECT_EQ(movimientos, esperados) << "the printed form";

    static const std::regex fila(R"(<tr><td>[^<]*</td><td>([^<]*)</td>(?:<td[^>]*>[^<]*</td>)*<td align="right">)"
                                 R"(([^<]*)</td></tr>)");
    Renglones marcado;
    for (std::sregex_iterator i(rutas[2].begin(), rutas[2].end(), fila), end; i != end; ++i)
        if (esPago((*i)[1])) marcado.emplace_back((*i)[1], (*i)[2]);
    EXPECT_EQ(marcado, esperados) << "the markup";
}

// The printed form's next due day of a loan: none for one paid off in the month (its schedule stays), the
// instalment after one already paid ahead, and the coming instalment of one that owes it.
TEST_F(EstadoCuentaDbTest, TheNextDueDayIsTheFirstInstalmentStillOwedAtTheCut)
{
    const int32_t adelantado = DisbursedLoan(6000, "2026-05-14", "2026-06-15");
    const int32_t corriente = DisbursedLoan(3000, "2026-05-14", "2026-06-15");
    PayFirstInstalment(adelantado, cFecha().Set(2026, 5, 20));
    const std::string liquidado = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00006'");
    const std::string clave8 = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 8");
    const struct
    {
        std::string clave;
        int periodo;
        std::string prestamo;
        int cuota;  // the instalment whose due day shows; 0 for none
    } cases[] = {
        {clave8, 3, liquidado, 0},  // paid off on 23 March
        {kClave, 5, std::to_string(adelantado), 2},
        {kClave, 5, std::to_string(corriente), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prestamo);
        const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + c.prestamo);
        const std::string esperado =
            c.cuota == 0 ? ""
                         : AdminScalar("SELECT to_char(fechavencimiento, 'DD/MM/YYYY') FROM amortizacion "
                                       "WHERE prestamoid = " + c.prestamo + " AND noamortizacion = " +
                                       std::to_string(c.cuota));
        const std::map<std::string, std::string> f =
            FdfFields(Rows(FormatCommand("select * from redo_cta(1, '%s', 2026, %i);", c.clave.c_str(), c.periodo))[0][0]);
        int fila = 0;
        for (int i = 1; i <= 3 && fila == 0; ++i)
            if (f.at("prestamo_" + std::to_string(i) + "_2") == noprestamo) fila = i;
        ASSERT_NE(fila, 0) << noprestamo;
        EXPECT_EQ(f.at("prestamo_" + std::to_string(fila) + "_6"), esperado);
    }
}

// An investment processed with reinvestment: the old contract, paid out and left at nothing, shows up to the
// month it was processed in and no longer after it; the new one takes its place, on the printed form too.
// Funded on 16 February for 30 days, processed late on 20 March.
TEST_F(EstadoCuentaDbTest, AProcessedInvestmentLeavesTheStatementsAfterItsMonth)
{
    const std::string vieja = AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + std::to_string(kCliente) +
                                          ", 'ADM', 0, 0, '2026-02-16', '2026-03-18', 10000, 8.00, 3, '', 0, 0, 0, 4)");
    AdminExec("SELECT fdeposito(ztransaccionsiguiente(1), " + std::to_string(kCliente) + ", 0, " + vieja +
              ", 'ADM', '2026-02-16', 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    AdminExec("SELECT fretiroinversion('" + std::string(kClave) + "', " + vieja +
              ", 'ADM', '20/03/2026', 'PF', 0, 0, 0, 0, 1)");
    const std::string nueva = AdminScalar("SELECT reinversionid FROM vencimientoinversion WHERE contratoid = " + vieja);
    ASSERT_FALSE(nueva.empty());
    auto referencia = [&](const std::string& contrato) {
        return AdminScalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " + contrato);
    };
    const std::string aa = referencia(std::to_string(ContratoDe("AA")));
    const std::string ps = referencia(std::to_string(ContratoDe("PS")));
    auto cuentas = [&](int periodo) {
        Strings out;
        for (const Strings& l : Statement(1, kCliente, 2026, periodo))
            if (l[0] == ",CUENTA") out.push_back(l[1].substr(1));
        return out;
    };
    const struct
    {
        int periodo;
        Strings cuentas;
    } cases[] = {
        {2, {aa, ps, referencia(vieja)}},
        {3, {aa, ps, referencia(vieja), referencia(nueva)}},
        {4, {aa, ps, referencia(nueva)}},
        {6, {aa, ps, referencia(nueva)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        EXPECT_EQ(cuentas(c.periodo), c.cuentas);
    }
    const std::map<std::string, std::string> abril =
        FdfFields(Rows(FormatCommand("select * from redo_cta(1, '%s', 2026, 4);", kClave))[0][0]);
    EXPECT_EQ(abril.at("cuenta_3_2"), referencia(nueva)) << "the investment in force keeps a row of its own";
    EXPECT_EQ(abril.at("cuenta_4_1"), "");
}

// A reinvestment is dated its old investment's maturity but funded the day that one is processed: maturing on
// 29 March and processed on 3 April, the money was the old one's at the end of March, and March's statement
// does not show the new one, which did not exist yet. Funded on 27 February for 30 days.
TEST_F(EstadoCuentaDbTest, AReinvestmentShowsFromTheMonthItWasFunded)
{
    const std::string vieja = AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + std::to_string(kCliente) +
                                          ", 'ADM', 0, 0, '2026-02-27', '2026-03-29', 10000, 8.00, 3, '', 0, 0, 0, 4)");
    AdminExec("SELECT fdeposito(ztransaccionsiguiente(1), " + std::to_string(kCliente) + ", 0, " + vieja +
              ", 'ADM', '2026-02-27', 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    AdminExec("SELECT fretiroinversion('" + std::string(kClave) + "', " + vieja +
              ", 'ADM', '03/04/2026', 'PF', 0, 0, 0, 0, 1)");
    const std::string nueva = AdminScalar("SELECT reinversionid FROM vencimientoinversion WHERE contratoid = " + vieja);
    ASSERT_FALSE(nueva.empty());
    ASSERT_EQ(AdminScalar("SELECT fechacontrato FROM contrato WHERE contratoid = " + nueva), "2026-03-29");
    auto referencia = [&](const std::string& contrato) {
        return AdminScalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " + contrato);
    };
    const std::string aa = referencia(std::to_string(ContratoDe("AA")));
    const std::string ps = referencia(std::to_string(ContratoDe("PS")));
    const struct
    {
        int periodo;
        Strings cuentas;
    } cases[] = {
        {3, {aa, ps, referencia(vieja)}},
        {4, {aa, ps, referencia(vieja), referencia(nueva)}},
        {5, {aa, ps, referencia(nueva)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        Strings cuentas;
        for (const Strings& l : Statement(1, kCliente, 2026, c.periodo))
            if (l[0] == ",CUENTA") cuentas.push_back(l[1].substr(1));
        EXPECT_EQ(cuentas, c.cuentas);
        const std::map<std::string, std::string> fdf =
            FdfFields(Rows(FormatCommand("select * from redo_cta(1, '%s', 2026, %i);", kClave, c.periodo))[0][0]);
        Strings filas;
        for (int i = 1; i <= 5 && !fdf.at("cuenta_" + std::to_string(i) + "_2").empty(); ++i)
            filas.push_back(fdf.at("cuenta_" + std::to_string(i) + "_2"));
        EXPECT_EQ(filas, c.cuentas) << "the printed form";
    }
}

// The branch filter: an account of the client at a second branch shows on that branch's statement and on the
// consolidated one, and not on the head office's; the heading names the branch asked for.
TEST_F(EstadoCuentaDbTest, TheBranchFilterAndTheHeading)
{
    AddSecondBranch(m_dbName);
    PostHistory();
    const int32_t ps = ContratoDe("PS");
    AdminExec("UPDATE contrato SET sucursalid = 2 WHERE contratoid = " + std::to_string(ps));
    auto cuentas = [&](int sucursal) {
        Strings out;
        for (const Strings& l : Statement(sucursal, kCliente, 2026, 3))
            if (l[0] == ",CUENTA") out.push_back(l[7].substr(1, 2));
        return out;
    };
    EXPECT_EQ(cuentas(1), Strings{"AA"});
    EXPECT_EQ(cuentas(2), Strings{"PS"});
    EXPECT_EQ(cuentas(0), (Strings{"AA", "PS"}));
    auto encabezado = [&](int sucursal) {
        Strings out;
        for (const Strings& l : Rows(FormatCommand("select * from sestadocuentaencabezado(%i, %li, %i, %i);", sucursal,
                                                   static_cast<long>(kCliente), 2026, 3)))
            out.push_back(Utf8(FromLatin1(l[0])));
        return out;
    };
    EXPECT_EQ(encabezado(2)[1], "SUCURSAL: TEHUACÁN");
    EXPECT_EQ(encabezado(0)[1], "SUCURSAL: CONSOLIDADO");
    EXPECT_EQ(encabezado(1),
              (Strings{"CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V.", "SUCURSAL: MATRIZ",
                       "SOCIO: MTZ000002 PEÑA RAMÍREZ JOSÉ LUIS",
                       "DOMICILIO: PRIV. 16 DE SEPTIEMBRE 4507 INT. B, COL. HUEXOTITLA, PUEBLA, PUEBLA, C.P. 72534",
                       "RFC: PERL780721H52", "ESTADO DE CUENTA DEL 01/03/2026 AL 31/03/2026"}));
}

// What the statement refuses, each with the message the user reads.
TEST_F(EstadoCuentaDbTest, RefusalsSayWhatIsWrong)
{
    struct Case
    {
        const char* call;
        const char* message;
    };
    const Case cases[] = {
        {"sestadocuenta(1, 3, 2026, 0)", "El periodo 0 no es válido: es un mes del 1 al 12"},
        {"sestadocuentaencabezado(1, 3, 2026, 13)", "El periodo 13 no es válido: es un mes del 1 al 12"},
        {"sestadocuenta(1, 3, 0, 3)", "El ejercicio 0 no es válido"},
        {"sestadocuenta(1, 424242, 2026, 3)", "El socio 424242 no existe"},
        {"sestadocuentaencabezado(1, 1, 2026, 3)", "El socio 1 no existe"},
        {"sestadocuenta(7, 3, 2026, 3)", "La sucursal 7 no existe"},
        {"redo_cta(1, '  ', 2026, 3)", "No ha especificado la clave del socio"},
        {"redo_ctaxml(1, 'MTZ999999', 2026, 3)", "No existe un socio con la clave MTZ999999"},
        {"redo_cta(1, 'MTZ000002', 2026, 14)", "El periodo 14 no es válido: es un mes del 1 al 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        try {
            RunCommand(std::string("select * from ") + c.call + ";", Echo::None);
            ADD_FAILURE() << "not refused";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(Utf8(FromLatin1(e.Text())), c.message);
        }
        SetSessionResult(nullptr);
    }
    EXPECT_EQ(Rows("select * from redo_ctatipoformato();").size(), 1u);
    AdminExec("DELETE FROM formatoimpreso WHERE formato = 'estadocuenta'");
    EXPECT_EQ(Rows("select * from redo_ctatipoformato();"), (Lines{{"1"}})) << "no row: the printed form";
}

// More than the form holds: seven accounts put the last three in the fifth row, summed; twenty movements fill
// seventeen rows and count the other three in the last. The drawn statement keeps everything.
TEST_F(EstadoCuentaDbTest, ThePrintedFormSumsWhatItHasNoRowsFor)
{
    AdminExec("INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato, "
              "estatuscontratoid) SELECT 1, 'ADM', 'AA', 3, 'ADM', 9200 + g, date '2026-01-05', 1 "
              "FROM generate_series(1, 5) g");
    const std::string nuevos = "SELECT contratoid FROM contrato WHERE clienteid = 3 AND nocontrato > 9200 ORDER BY 1";
    std::vector<int32_t> extra;
    for (const Strings& r : AdminRows(nuevos)) extra.push_back(std::stoi(r[0]));
    ASSERT_EQ(extra.size(), 5u);
    // Twenty deposits in March: four into each new account, 100, 200, 300 and 400.
    cTransaccion t;
    t.Clear();
    t.SetFecha(cFecha().Set(2026, 3, 10));
    for (int32_t contrato : extra)
        for (int k = 1; k <= 4; ++k) CashTest::AddDeposit(ContratoDemo{contrato, kCliente, 0}, "AA", 100.0 * k);
    BeginTransaction();
    t.Post();
    CommitTransaction();
    t.Clear();

    const std::map<std::string, std::string> f =
        FdfFields(Rows("select * from redo_cta(1, 'MTZ000002', 2026, 3);")[0][0]);
    // Rows 1 and 2 are the demo's AA and PS accounts (no movement), 3 and 4 the first two new ones.
    EXPECT_EQ(f.at("cuenta_3_2"), "009201");
    EXPECT_EQ(f.at("cuenta_3_6"), "1,000.00");
    EXPECT_EQ(f.at("cuenta_5_1"), "OTRAS 3 CUENTAS");
    EXPECT_EQ(f.at("cuenta_5_2"), "");
    EXPECT_EQ(f.at("cuenta_5_3"), "0.00");
    EXPECT_EQ(f.at("cuenta_5_4"), "3,000.00");
    EXPECT_EQ(f.at("cuenta_5_6"), "3,000.00");
    EXPECT_EQ(f.at("movimiento_17_1"), "10/03/2026");
    EXPECT_NE(f.at("movimiento_17_5"), "");
    EXPECT_EQ(f.at("movimiento_18_2"), "Y 3 MOVIMIENTOS MAS");
    EXPECT_EQ(f.at("movimiento_18_5"), "");
    EXPECT_EQ(f.at("prestamo_1_1"), "") << "his loans were never disbursed";

    int movimientos = 0;
    for (const Strings& l : Statement(1, kCliente, 2026, 3))
        if (l[0] == "10/03/2026") ++movimientos;
    EXPECT_EQ(movimientos, 20);
}
