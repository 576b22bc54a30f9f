// The individual loan payment window under the virtual display on the demo data: the loan list, the fills,
// the spread, the queued lines and F10's refusals; and what it queues posted through the cash desk's posting.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"
#include "servicing/dlgAbonoI.h"
#include "support/Capture.h"

using AbonoITest = AbonoWindowTest<dlgAbonoI>;

// Drives dlgAbonoI as a teller would and checks three places in turn: the grid and totals, the
// queue maps PendingLoanPayments and PendingDeposits, and the database. Each test opens the window
// for a client and a date, chooses a loan by its position in the list, and works on the rows that
// fill returns. Save queues the paid rows and Post sends the queue through the cash desk's
// posting, so amounts read from the grid or the loan beforehand serve as the expected values.
// Money is compared in whole cents, which keeps floating-point error out of the sums.
TEST_F(AbonoITest, ChoosingTheLoanFillsTheRowsDue)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    // The capture has to exist before Open, because the client key and the loan list query checked
    // at the end are echoed while the window opens.
    EchoCapture echo;
    const cFecha hoy = Today();
    dlgAbonoI& w = Open(client, hoy);
    EXPECT_EQ(Utf8(w.GetTitle()), "Abono Individual");
    ASSERT_EQ(w.PrestamoChoice()->GetCount(), 1u);
    EXPECT_EQ(Utf8(w.PrestamoChoice()->GetString(0)), LoanNumber(loan) + " 6,000.00");
    EXPECT_EQ(w.PrestamoChoice()->GetSelection(), wxNOT_FOUND);
    // These 21 rows belong to the window before any fill; every fill checked below resizes the
    // grid to the result's rows plus one empty row.
    EXPECT_EQ(w.Grid()->GetNumberRows(), 21);
    EXPECT_EQ(w.Grid()->GetNumberCols(), 24);
    EXPECT_EQ(w.Grid()->GetColSize(dlgAbonoI::ColPrestamoID), 0);
    EXPECT_EQ(w.Grid()->GetColSize(dlgAbonoI::ColPago), 100);
    EXPECT_EQ(Utf8(w.DiasField()->GetValue()), "0");

    Choose(0);
    wxGrid* g = w.Grid();
    ASSERT_EQ(g->GetNumberRows(), 3); // everything due, the next instalment, the empty last row
    // Runs the window's own query again, so the expected cells come from the server and not from
    // fixed amounts. Echo::None keeps this second run out of the capture; otherwise the last check
    // would pass even if the window had never sent the command.
    RunCommand(FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", client, LoanNumber(loan),
                             hoy.TextoSQL),
               Echo::None);
    ASSERT_EQ(ResultRows(), 2);
    int64_t total = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 24; ++c) {
            // Grid and result share the same column order, so one index serves both. Amount
            // columns are compared after AmountToText, the others as the server's plain text; the
            // range test relies on ColCapital to ColTotal being contiguous.
            const bool amount = (c >= dlgAbonoI::ColCapital && c <= dlgAbonoI::ColTotal) || c == dlgAbonoI::ColSaldo;
            EXPECT_EQ(Utf8(g->GetCellValue(r, c)),
                      Utf8(amount ? AmountToText(ResultAmount(r, c)) : ResultString(r, c)))
                << "row " << r << " col " << c;
        }
        total += ACentavos(ResultAmount(r, dlgAbonoI::ColPago));
    }
    // Comes after the last ResultAmount and ResultString, which read the session's result.
    SetSessionResult(nullptr);
    EXPECT_EQ(Utf8(g->GetCellValue(0, dlgAbonoI::ColNo)), "1");
    EXPECT_EQ(Utf8(g->GetCellValue(1, dlgAbonoI::ColNo)), "2");
    EXPECT_GT(CellCents(g, 0, dlgAbonoI::ColMoratorio), 0);
    for (int c = 0; c < 24; ++c) EXPECT_EQ(Utf8(g->GetCellValue(2, c)), "");
    EXPECT_EQ(ACentavos(w.GetTotalPago()), total);
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), Utf8(Amount(total)));
    EXPECT_EQ(Utf8(w.TotalField(1)->GetValue()), "0.00");
    EXPECT_EQ(Utf8(w.TotalField(3)->GetValue()), Utf8(Amount(total)));
    const std::vector<std::string> lines = echo.Lines();
    // Searches the whole capture, so these checks prove that a line was echoed, not in which
    // order.
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(has(ClientKey(client)));
    EXPECT_TRUE(has("SELECT * from sprestamosvigentes(" + Id(client) + ");"));
    EXPECT_TRUE(has("0"));
    EXPECT_TRUE(has("Llena Grid cuando es Edicion de prestamo"));
    EXPECT_TRUE(has("select * from scalculopagoindividual(" + Id(client) + ",'" + LoanNumber(loan) + "', '" +
                    hoy.TextoSQL + "');"));
}

// One window goes through a series of spreads, each starting from the cells the previous one left,
// so the order of the steps matters.
TEST_F(AbonoITest, TheSpreadFollowsGridOrderAndRefusesMoreThanTheTotal)
{
    dlgAbonoI& w = Open(DemoClient(), Today());
    Choose(0);
    wxGrid* g = w.Grid();
    // Both subtotals are read before any spread, because a spread that does not reach the second
    // row blanks its SubTotal.
    const int64_t s0 = CellCents(g, 0, dlgAbonoI::ColSubTotal), s1 = CellCents(g, 1, dlgAbonoI::ColSubTotal);
    const int64_t total = ACentavos(w.GetTotalPago());
    ASSERT_EQ(total, s0 + s1);

    // One cent above the total: the message, and nothing changes.
    const std::vector<std::string> before = Cells(g);
    w.AbonoField()->SetValue(Amount(total + 1));
    wxTEST_DIALOG(Tool(10006), ExpectMessage("Error", "La cantidad capturada es mayor que el pago, Verifique !!!"));
    EXPECT_EQ(Cells(g), before);

    // The first row covered, the rest to the second.
    Spread(s0 + 1000);
    // Row 1 takes its full s0 and the remaining 1000 cents go to row 2, shown as 10.00. Row 2
    // keeps its SubTotal s1, since that is what is due and not what is paid.
    EXPECT_EQ(CellCents(g, 0, dlgAbonoI::ColPago), s0);
    EXPECT_EQ(CellCents(g, 1, dlgAbonoI::ColPago), 1000);
    EXPECT_EQ(CellCents(g, 1, dlgAbonoI::ColSubTotal), s1);
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), Utf8(Amount(s0 + 1000)));
    EXPECT_EQ(Utf8(g->GetCellValue(1, dlgAbonoI::ColTotal)), "10.00");

    // Less than the first row: the second is emptied, SubTotal and Pago; the total to compare stays.
    Spread(s0 - 500);
    // The amount is 5.00 short of row 1, so that row takes all of it and nothing remains for row
    // 2, whose cells become blank and not "0.00".
    EXPECT_EQ(CellCents(g, 0, dlgAbonoI::ColPago), s0 - 500);
    EXPECT_EQ(Utf8(g->GetCellValue(1, dlgAbonoI::ColSubTotal)), "");
    EXPECT_EQ(Utf8(g->GetCellValue(1, dlgAbonoI::ColPago)), "");
    EXPECT_EQ(Utf8(g->GetCellValue(1, dlgAbonoI::ColTotal)), "");
    // The next F5 is therefore still measured against s0 + s1, and a teller who spread too little
    // can spread a larger amount afterwards.
    EXPECT_EQ(ACentavos(w.GetTotalPago()), total);

    // A Pago typed by hand recomputes the row's TOTAL and the totals.
    Edit(0, dlgAbonoI::ColPago, "1,234.5");
    // The thousands separator is accepted and the cell is rewritten with two decimals. Row 2 is
    // still blank from the last spread, so the window's total equals this row alone.
    EXPECT_EQ(Utf8(g->GetCellValue(0, dlgAbonoI::ColPago)), "1,234.50");
    EXPECT_EQ(Utf8(g->GetCellValue(0, dlgAbonoI::ColTotal)), "1,234.50");
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), "1,234.50");
    Edit(0, dlgAbonoI::ColPago, "abc");
    // Text that is no number counts as zero: the row's TOTAL goes blank while the window's total
    // shows 0.00.
    EXPECT_EQ(Utf8(g->GetCellValue(0, dlgAbonoI::ColTotal)), "");
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), "0.00");

    // Before any loan is chosen every positive amount is refused.
    dlgAbonoI& fresh = Open(DemoClient(), Today());
    fresh.AbonoField()->SetValue("0.01");
    wxTEST_DIALOG(Tool(10006), ExpectMessage("Error", "La cantidad capturada es mayor que el pago, Verifique !!!"));
    EXPECT_EQ(fresh.Grid()->GetNumberRows(), 21);
}

// F10 turns each paid row into the line the cash desk posts: a full row with the database's own amounts, a
// partial row split, deposits for Mov1 and Mov2 into the row's contracts, keys after what was queued before.
TEST_F(AbonoITest, F10QueuesTheLinesOfThePaidRows)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    // With key 1 taken, the window's lines and deposits have to land on keys 2 and 3; writing from
    // key 1 again would overwrite the earlier item.
    PendingLoanPayments[1] = cAbonoPrestamo(); // an earlier item of the same transaction
    PendingDeposits[1] = cDeposito();
    const cFecha hoy = Today();
    dlgAbonoI& w = Open(client, hoy);
    Choose(0);
    wxGrid* g = w.Grid();
    const int64_t s0 = CellCents(g, 0, dlgAbonoI::ColSubTotal);
    Spread(s0 + 5000);
    Edit(0, dlgAbonoI::ColMov1, "150");
    Edit(1, dlgAbonoI::ColMov2, "25.5");
    w.ConceptoField()->SetValue(wxString::FromUTF8("abono de diciembre ñ"));
    // The expected split comes from RepartePago itself, fed with the second row as the grid shows
    // it and the 5000 cents the spread leaves there. The check is that the window applies the same
    // rule to the same inputs.
    const RenglonAdeudo next = GridDue(g, 1, dlgAbonoI::ColSaldo);
    const PartesPago split = RepartePago(next, 5000, 1600, ReglaIndividual());
    Save();

    ASSERT_EQ(PendingLoanPayments.size(), 3u);
    const cAbonoPrestamo full = PendingLoanPayments[2]; // a copy: posting empties the map
    EXPECT_EQ(full.ClienteID, client);
    // Numero counts the grid's rows from 1 and does not follow the map key, which is 2 here.
    EXPECT_EQ(full.Numero, 1);
    EXPECT_EQ(full.ReferenciaA, 0);
    EXPECT_EQ(full.IdRenglon, loan);
    EXPECT_STREQ(full.Serie, "ADM");
    EXPECT_STREQ(full.Fecha.TextoSQL, hoy.TextoSQL);
    EXPECT_EQ(ACentavos(full.Capital), CellCents(g, 0, dlgAbonoI::ColCapital));
    EXPECT_EQ(ACentavos(full.Interes), CellCents(g, 0, dlgAbonoI::ColInteres));
    EXPECT_EQ(ACentavos(full.Moratorio), CellCents(g, 0, dlgAbonoI::ColMoratorio));
    EXPECT_EQ(ACentavos(full.Otros), CellCents(g, 0, dlgAbonoI::ColOtros));
    EXPECT_EQ(ACentavos(full.IVA), CellCents(g, 0, dlgAbonoI::ColIva));
    EXPECT_EQ(ACentavos(full.SubTotal), s0);
    EXPECT_EQ(full.BonificacionInteres + full.BonificacionMoratorio, 0);
    EXPECT_EQ(std::string(full.Clave), ClientKey(client));
    EXPECT_EQ(full.Factura, 0);
    EXPECT_EQ(full.ReferenciaB, 0);
    // The concept is put in capitals, ñ included, and held in Latin-1, so the UTF-8 literal has to
    // be converted before comparing.
    EXPECT_EQ(std::string(full.Concepto), Latin1("ABONO DE DICIEMBRE Ñ"));
    EXPECT_EQ(full.NoPago, 1);

    // A reference is enough here because this line is read only before Post; the first line is
    // needed again afterwards.
    const cAbonoPrestamo& part = PendingLoanPayments[3];
    EXPECT_EQ(part.Numero, 2);
    EXPECT_EQ(part.NoPago, 2);
    EXPECT_EQ(ACentavos(part.Capital), split.capital);
    EXPECT_EQ(ACentavos(part.Interes), split.interes);
    EXPECT_EQ(ACentavos(part.IVA), split.iva);
    EXPECT_EQ(ACentavos(part.SubTotal), 5000);
    // The five parts must add up to the amount paid, so the split neither loses nor creates a
    // cent.
    EXPECT_EQ(ACentavos(part.Capital + part.Interes + part.Moratorio + part.Otros + part.IVA), 5000);

    ASSERT_EQ(PendingDeposits.size(), 3u);
    // Mov1 of row 1 goes to that row's ColContrato1 as product AA, and Mov2 of row 2 to its
    // ColContrato2 as PS. The two Mov cells left untouched queue nothing, hence two new deposits
    // and not four.
    const cDeposito& d1 = PendingDeposits[2];
    EXPECT_EQ(d1.ClienteID, client);
    EXPECT_EQ(d1.ReferenciaID, 1);
    EXPECT_EQ(d1.ContratoID, std::stoi(Utf8(g->GetCellValue(0, dlgAbonoI::ColContrato1))));
    EXPECT_STREQ(d1.Producto, "AA");
    EXPECT_DOUBLE_EQ(d1.Importe, 150);
    EXPECT_DOUBLE_EQ(d1.Efectivo, 0);
    EXPECT_DOUBLE_EQ(d1.Costo, 0);
    EXPECT_EQ(std::string(d1.Clave), ClientKey(client));
    EXPECT_STREQ(d1.Concepto, "");
    const cDeposito& d2 = PendingDeposits[3];
    EXPECT_EQ(d2.ReferenciaID, 2);
    EXPECT_EQ(d2.ContratoID, std::stoi(Utf8(g->GetCellValue(1, dlgAbonoI::ColContrato2))));
    EXPECT_STREQ(d2.Producto, "PS");
    EXPECT_DOUBLE_EQ(d2.Importe, 25.5);

    // The same rows as the cash desk registers them: both lines and both deposits are accepted.
    PendingLoanPayments.erase(1);
    // The default-built items only held key 1; left in the maps, they would go to the posting with
    // the window's lines.
    PendingDeposits.erase(1);
    // Read before Post, because only the capital of the two lines may lower the balance, not their
    // interest, charges or VAT.
    const int64_t saldo = Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan));
    Post(hoy);
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan)),
              saldo - ACentavos(full.Capital) - split.capital);
    // Status 2 is a paid instalment. The second one is expected to reach it as soon as some
    // capital is placed there, even a partial amount; if the 50.00 went wholly to interest and
    // charges it would stay at 1.
    EXPECT_EQ(AdminScalar("SELECT string_agg(estatus::text, ' ' ORDER BY noamortizacion) FROM amortizacion "
                          "WHERE noamortizacion <= 2 AND prestamoid = " + Id(loan)),
              split.capital > 0 ? "2 2" : "2 1");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato WHERE tipo = 'DEP' AND transaccionid = " +
                          Id(m_transaccion)),
              "2");
}

// Every case overwrites the same three cells of one open window, so a refusal must leave the
// window usable for the next attempt.
TEST_F(AbonoITest, F10RefusesBadRowsAndQueuesNothing)
{
    dlgAbonoI& w = Open(DemoClient(), Today());
    Choose(0);
    wxGrid* g = w.Grid();
    const int64_t s0 = CellCents(g, 0, dlgAbonoI::ColSubTotal), s1 = CellCents(g, 1, dlgAbonoI::ColSubTotal);
    const int64_t saldo = CellCents(g, 0, dlgAbonoI::ColSaldo);
    const int64_t cargos0 = s0 - CellCents(g, 0, dlgAbonoI::ColCapital); // the first row's charges and VAT
    struct Case
    {
        const char* name;
        int64_t pago0, pago1, mov1;
        std::string message; // UTF-8
    };
    // The third case is one cent over what row 1 can take, its charges plus the whole balance. The
    // fourth sits exactly on that limit, so row 1 passes alone and the refusal comes from the sum
    // of capital: with a balance of 6,000.00 and, say, 900.00 of capital in row 2, the message
    // would name 6,900.00 and row 2.
    const Case cases[] = {
        {"negative Pago", -100, s1, 0, "El Pago del renglón 1 es negativo, Verifique !!!"},
        {"negative Mov1", s0, s1, -100, "El Mov1 del renglón 1 es negativo, Verifique !!!"},
        {"more than the row can take", cargos0 + saldo + 1, 0, 0,
         "El Pago del renglón 1 (" + Utf8(Amount(cargos0 + saldo + 1)) + ") excede lo que el renglón puede recibir (" +
             Utf8(Amount(cargos0 + saldo)) + "), Verifique !!!"},
        {"more capital than the balance", cargos0 + saldo, s1, 0,
         "Los renglones abonan a capital " + Utf8(Amount(saldo + CellCents(g, 1, dlgAbonoI::ColCapital))) +
             " y el saldo del préstamo es " + Utf8(Amount(saldo)) + " (renglón 2), Verifique !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetCellValue raises no grid event, so the totals are not recomputed and F10 has to judge
        // the cells as they stand.
        g->SetCellValue(0, dlgAbonoI::ColPago, Amount(c.pago0));
        g->SetCellValue(1, dlgAbonoI::ColPago, Amount(c.pago1));
        g->SetCellValue(0, dlgAbonoI::ColMov1, Amount(c.mov1));
        // Taken after the case's own writes, so the later comparison shows only what the refusal
        // changed.
        const std::vector<std::string> before = Cells(g);
        wxTEST_DIALOG(Tool(10007), ExpectMessage("Error", c.message.c_str()));
        // In the last case row 1 is acceptable by itself, so an empty map also shows that no line
        // stays queued when a later row is refused.
        EXPECT_TRUE(PendingLoanPayments.empty());
        EXPECT_TRUE(PendingDeposits.empty());
        EXPECT_EQ(Cells(g), before);
    }
    // Rows with Pago 0 queue no line; the window closes with nothing queued.
    g->SetCellValue(0, dlgAbonoI::ColPago, "0.00");
    // Both "0.00" and a blank cell mean that the row is not paid.
    g->SetCellValue(1, dlgAbonoI::ColPago, "");
    g->SetCellValue(0, dlgAbonoI::ColMov1, "");
    Save();
    EXPECT_TRUE(PendingLoanPayments.empty());
    EXPECT_TRUE(PendingDeposits.empty());
}

TEST_F(AbonoITest, SettleToolsSendTheirCommandsAndFailuresShowTheServersMessage)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    const cFecha hoy = Today();
    dlgAbonoI& w = Open(client, hoy);
    // No loan chosen: the server's message, one empty row, zero totals.
    wxTEST_DIALOG(Tool(10008), ExpectMessage("Error", "No ha especificado el préstamo"));
    // The failed fill drops the 21 opening rows and leaves only the empty last one.
    EXPECT_EQ(w.Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), "0.00");
    EXPECT_EQ(w.GetTotalPago(), 0);

    Choose(0);
    // Starts after the loan is chosen, so it holds only what the settle tools send.
    EchoCapture echo;
    const std::string prefix = "select * from scalculopagoindividualliquidari(" + Id(client) + ",'" + LoanNumber(loan) +
                               "', '" + hoy.TextoSQL + "', ";
    // The days are read as a leading whole number: blanks before it are skipped, reading stops at
    // the first other character, and no digits at all give 0.
    struct Case
    {
        const char* dias;
        const char* sent;
    } cases[] = {{"abc", "0"}, {" 15", "15"}, {"15x", "15"}, {"", "0"}};
    for (const Case& c : cases) {
        // Without clearing, "15x" would pass on the command that " 15" had already sent.
        echo.Clear();
        w.DiasField()->SetValue(c.dias);
        Tool(10009);
        const std::vector<std::string> lines = echo.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), prefix + c.sent + ");"), lines.end()) << c.dias;
        EXPECT_EQ(w.Grid()->GetNumberRows(), 2);
    }
    echo.Clear();
    Tool(10008);
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "select * from scalculopagoindividualliquidar(" + Id(client) + ",'" + LoanNumber(loan) + "', '" +
                            hoy.TextoSQL + "');"),
              lines.end());
    ASSERT_EQ(w.Grid()->GetNumberRows(), 2);
    // A single row stands for the whole loan, with number 6 and the full 6,000.00 as capital.
    EXPECT_EQ(Utf8(w.Grid()->GetCellValue(0, dlgAbonoI::ColNo)), "6");
    EXPECT_EQ(Utf8(w.Grid()->GetCellValue(0, dlgAbonoI::ColCapital)), "6,000.00");
}

// Paying the " Liquidar" row settles the loan: nothing owed, settled, every instalment paid, the payment's
// entry balanced and the interest of the instalments not yet due never charged.
TEST_F(AbonoITest, PayingTheSettlementRowSettlesTheLoan)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    const cFecha hoy = Today();
    dlgAbonoI& w = Open(client, hoy);
    Choose(0);
    Tool(10008);
    // The fill already sets Pago to the full amount, so Save can follow without a spread.
    const int64_t pago = CellCents(w.Grid(), 0, dlgAbonoI::ColPago);
    const int64_t interes = CellCents(w.Grid(), 0, dlgAbonoI::ColInteres);
    Save();
    ASSERT_EQ(PendingLoanPayments.size(), 1u);
    Post(hoy);
    // Joining the comparison to text spells it "true". A null fechaliquidacion would make the
    // whole string null, so this also proves that the date was set.
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto || ' ' || (fechaliquidacion = current_date) "
                          "FROM prestamo WHERE prestamoid = " + Id(loan)),
              "6 0.00 true");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE estatus <> 2 AND prestamoid = " + Id(loan)), "0");
    EXPECT_EQ(Cents("SELECT sum(interespagado) FROM amortizacion WHERE prestamoid = " + Id(loan)), interes);
    EXPECT_EQ(Cents("SELECT sum(importe) FROM abonoprestamo WHERE prestamoid = " + Id(loan)), pago);
    // This is the query behind the window's loan list, so a settled loan can no longer be chosen.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sprestamosvigentes(" + Id(client) + ")"), "0");
}

// Two instalments in arrears and the next one, on a loan of the test's own: the spread of the whole amount
// is accepted at once, and the " Liquidar Interes" row of 15 days settles a loan before its first date.
TEST_F(AbonoITest, TwoInstalmentsInArrearsArePaidWhole)
{
    const int32_t client = 6;
    // Fixed dates on a loan of its own keep the result independent of the day the test runs.
    const int32_t loan = OwnLoan(client, 10000, 4, "2026-01-05", "2026-02-05");
    const cFecha fecha = cFecha().Set(2026, 3, 20);
    dlgAbonoI& w = Open(client, fecha);
    ASSERT_EQ(w.PrestamoChoice()->GetCount(), 1u);
    Choose(0);
    ASSERT_EQ(w.Grid()->GetNumberRows(), 3);
    // Row 1 gathers instalments 1 and 2 under the number of the later one, and row 2 is instalment
    // 3. That is why two queued lines leave three instalments paid, "2 2 2 0".
    EXPECT_EQ(Utf8(w.Grid()->GetCellValue(0, dlgAbonoI::ColNo)), "2");
    const int64_t capital = CellCents(w.Grid(), 0, dlgAbonoI::ColCapital) + CellCents(w.Grid(), 1, dlgAbonoI::ColCapital);
    // Exactly the total is accepted, since only a larger amount is refused.
    Spread(ACentavos(w.GetTotalPago()));
    Save();
    ASSERT_EQ(PendingLoanPayments.size(), 2u);
    Post(fecha);
    EXPECT_EQ(AdminScalar("SELECT string_agg(estatus::text, ' ' ORDER BY noamortizacion) FROM amortizacion "
                          "WHERE prestamoid = " + Id(loan)),
              "2 2 2 0");
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan)), 1000000 - capital);

    const int32_t other = OwnLoan(client, 4000, 4, "2026-01-05", "2026-02-05");
    dlgAbonoI& x = Open(client, cFecha().Set(2026, 1, 20));
    // The first loan still has a balance and stays in the list, so the new one is the second
    // entry.
    ASSERT_EQ(x.PrestamoChoice()->GetCount(), 2u);
    Choose(1);
    x.DiasField()->SetValue("15");
    Tool(10009);
    // Worked in cents with the 15 days typed: 400000 * 36 * 15 / 36000 = 6000, which is 60.00 with
    // nothing to round.
    EXPECT_EQ(CellCents(x.Grid(), 0, dlgAbonoI::ColInteres), HalfUp(400000LL * 36 * 15, 36000));
    Save();
    Post(cFecha().Set(2026, 1, 20));
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto FROM prestamo WHERE prestamoid = " +
                          Id(other)),
              "6 0.00");
    // However the posting divides the interest among the instalments, the parts must add up to the
    // same 60.00.
    EXPECT_EQ(Cents("SELECT sum(interespagado) FROM amortizacion WHERE prestamoid = " + Id(other)),
              HalfUp(400000LL * 36 * 15, 36000));
}
