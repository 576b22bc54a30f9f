// The group loan payment window under the virtual display on the demo's group loan: one row per member, the
// spread in grid order, the lines and deposits F10 queues and its refusals; and what it queues posted through
// the cash desk's posting, each member's loan and savings contract moving.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"
#include "servicing/dlgAbonoGrupal.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

class AbonoGrupalTest : public AbonoWindowTest<dlgAbonoGrupal>
{
protected:
    using Col = dlgAbonoGrupal::Columna;

    // The loan of a member of the demo's group loan ("COMERCIANTES DEL PORTAL": José Luis 3, Ernesto 12).
    int32_t MemberLoan(int32_t client) const
    {
        return static_cast<int32_t>(Number("SELECT prestamoid FROM prestamo WHERE grupoid = 3 AND estatusprestamoid "
                                           "IN (3, 4) AND clienteid = " + Id(client)));
    }
    // The day of the members' next instalment, when both owe something.
    cFecha NextDue() const
    {
        const std::string d = AdminScalar("SELECT min(x.fechavencimiento) FROM amortizacion x WHERE x.estatus < 2 AND "
                                          "x.prestamoid = " + Id(MemberLoan(3)));
        return cFecha().Set(std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8, 2)));
    }
    // A member's choice of his loan of the group among his loans in force (José Luis's by default).
    void ChooseGroupLoan(int32_t client = 3)
    {
        const int item = EntryStartingWith(dlg->PrestamoChoice(), (LoanNumber(MemberLoan(client)) + " ").c_str());
        ASSERT_GE(item, 0);
        Choose(item);
    }
    RenglonAdeudo RowDue(int r) const { return GridDue(dlg->Grid(), r, Col::ColSaldo); }
    int64_t Balance(const std::string& contract) const
    {
        return Cents("SELECT saldo FROM contrato WHERE contratoid = " + contract);
    }
};

// The window on the group loan at the members' next instalment: its layout, one row per member as
// scalculopagogrupo returns them, the totals, and the echo.
TEST_F(AbonoGrupalTest, OneRowPerMemberOfTheGroupLoan)
{
    const cFecha fecha = NextDue();
    EchoCapture echo;
    dlgAbonoGrupal& w = Open(3, fecha);
    EXPECT_EQ(Utf8(w.GetTitle()), "Abono Grupal");
    EXPECT_EQ(w.PrestamoChoice()->GetCount(), 1u) << "his loan of the group";
    EXPECT_EQ(w.PrestamoChoice()->GetSelection(), wxNOT_FOUND);
    wxGrid* g = w.Grid();
    EXPECT_EQ(g->GetNumberRows(), 21);
    ASSERT_EQ(g->GetNumberCols(), 22);
    const int widths[22] = {0, 25, 100, 150, 25, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 0, 0, 50, 0, 75, 50, 50};
    for (int c = 0; c < 22; ++c) EXPECT_EQ(g->GetColSize(c), widths[c]) << c;
    EXPECT_FALSE(g->IsReadOnly(0, Col::ColMov1));
    EXPECT_TRUE(g->IsReadOnly(0, Col::ColSubTotal));
    EXPECT_EQ(w.GetTotalPago(), 0);

    ChooseGroupLoan();
    const std::string numero = LoanNumber(MemberLoan(3));
    const std::string call = "select * from scalculopagogrupo(3,'" + numero + "', '" + fecha.TextoSQL + "');";
    ASSERT_EQ(g->GetNumberRows(), 3); // the two members and the empty last row
    RunCommand(call, Echo::None);
    ASSERT_EQ(ResultRows(), 2);
    int64_t total = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 22; ++c) {
            const bool amount = (c >= Col::ColCapital && c <= Col::ColTotal) || c == Col::ColSaldo;
            EXPECT_EQ(Utf8(g->GetCellValue(r, c)), Utf8(amount ? AmountToText(ResultAmount(r, c)) : ResultString(r, c)))
                << "row " << r << " col " << c;
        }
        total += ACentavos(ResultAmount(r, Col::ColPago));
    }
    SetSessionResult(nullptr);
    EXPECT_EQ(Utf8(g->GetCellValue(0, Col::ColClienteID)) + " " + Utf8(g->GetCellValue(1, Col::ColClienteID)), "3 12");
    for (int c = 0; c < 22; ++c) EXPECT_EQ(Utf8(g->GetCellValue(2, c)), "");
    EXPECT_EQ(ACentavos(w.GetTotalPago()), total);
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), Utf8(Amount(total)));
    EXPECT_EQ(Utf8(w.TotalField(1)->GetValue()), "0.00");
    EXPECT_EQ(Utf8(w.TotalField(3)->GetValue()), Utf8(Amount(total)));
    const std::vector<std::string> lines = echo.Lines();
    auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(has(ClientKey(3)));
    EXPECT_TRUE(has("SELECT * from sprestamosvigentes(3);"));
    EXPECT_TRUE(has("Llena Grid cuando es Edicion de prestamo"));
    EXPECT_TRUE(has(call));

    // The settle tool: every member's payoff.
    echo.Clear();
    Tool(10008);
    const std::vector<std::string> settle = echo.Lines();
    EXPECT_NE(std::find(settle.begin(), settle.end(),
                        "select * from scalculopagogrupoliquidar(3,'" + numero + "', '" + fecha.TextoSQL + "');"),
              settle.end());
    ASSERT_EQ(g->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(g->GetCellValue(0, Col::ColNo)), "16");
}

// F5 covers the members' SubTotals in grid order; more than the total is refused and changes nothing.
TEST_F(AbonoGrupalTest, TheSpreadFollowsGridOrder)
{
    dlgAbonoGrupal& w = Open(3, NextDue());
    ChooseGroupLoan();
    wxGrid* g = w.Grid();
    const int64_t s0 = CellCents(g, 0, Col::ColSubTotal), s1 = CellCents(g, 1, Col::ColSubTotal);
    ASSERT_GT(s0, 0);
    ASSERT_GT(s1, 0);
    const std::vector<std::string> before = Cells(g);
    w.AbonoField()->SetValue(Amount(s0 + s1 + 1));
    wxTEST_DIALOG(Tool(10006), ExpectMessage("Error", "La cantidad capturada es mayor que el pago, Verifique !!!"));
    EXPECT_EQ(Cells(g), before);

    Spread(s0 + 1000);
    EXPECT_EQ(CellCents(g, 0, Col::ColPago), s0);
    EXPECT_EQ(CellCents(g, 1, Col::ColPago), 1000);
    EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColTotal)), "10.00");
    EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), Utf8(Amount(s0 + 1000)));

    Spread(s0 - 1);
    EXPECT_EQ(CellCents(g, 0, Col::ColPago), s0 - 1);
    EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColSubTotal)), "");
    EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColPago)), "");
    EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColTotal)), "");

    // A deposit typed on a row counts in its TOTAL and in the Mov1 total.
    Edit(1, Col::ColMov1, "75");
    EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColTotal)), "75.00");
    EXPECT_EQ(Utf8(w.TotalField(1)->GetValue()), "75.00");
    EXPECT_EQ(Utf8(w.TotalField(3)->GetValue()), Utf8(Amount(s0 - 1 + 7500)));
}

// A spread after another places the whole amount over the SubTotals the members owe, as a first spread would,
// whatever the earlier one emptied; money those SubTotals cannot take is refused, naming it, and changes nothing.
TEST_F(AbonoGrupalTest, ASpreadAfterAnotherPlacesTheWholeAmount)
{
    dlgAbonoGrupal& w = Open(3, NextDue());
    ChooseGroupLoan();
    wxGrid* g = w.Grid();
    const int64_t s0 = CellCents(g, 0, Col::ColSubTotal), s1 = CellCents(g, 1, Col::ColSubTotal);
    ASSERT_GT(s0, 100);
    ASSERT_GT(s1, 100);
    struct Case
    {
        const char* name;
        std::vector<int64_t> spreads; // in turn; the last one is checked
        int64_t pago0, pago1;         // -1: the row left without money
    };
    const Case cases[] = {
        {"the first member in part, then both whole", {s0 - 1, s0 + s1}, s0, s1},
        {"nothing, then into the second member", {0, s0 + 100}, s0, 100},
        {"the first member whole, then a cent short of both", {s0, s0 + s1 - 1}, s0, s1 - 1},
        {"both, a part, then both again", {s0 + s1, 1, s0 + s1}, s0, s1},
        {"both, then a part", {s0 + s1, 100}, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int64_t amount : c.spreads) Spread(amount);
        const int64_t last = c.spreads.back();
        EXPECT_EQ(CellCents(g, 0, Col::ColPago), c.pago0);
        if (c.pago1 < 0) {
            EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColSubTotal)), "");
            EXPECT_EQ(Utf8(g->GetCellValue(1, Col::ColPago)), "");
        } else {
            EXPECT_EQ(CellCents(g, 1, Col::ColSubTotal), s1) << "shown again";
            EXPECT_EQ(CellCents(g, 1, Col::ColPago), c.pago1);
        }
        EXPECT_EQ(Utf8(w.TotalField(0)->GetValue()), Utf8(Amount(last))) << "nothing typed is dropped";
        EXPECT_EQ(Utf8(w.TotalField(3)->GetValue()), Utf8(Amount(last)));
    }

    // A fill whose Pago sum is above its SubTotals: what they cannot take is named, and the grid stays.
    Spread(1);
    const std::vector<std::string> before = Cells(g);
    w.TotalPago = DeCentavos(s0 + s1 + 250);
    w.AbonoField()->SetValue(Amount(s0 + s1 + 250));
    wxTEST_DIALOG(Tool(10006),
                  ExpectMessage("Error", "Quedan 2.50 de la cantidad capturada sin distribuir, Verifique !!!"));
    EXPECT_EQ(Cells(g), before);
}

// F10 queues one loan payment line per paid member, split by the group rule where the member pays part, and a
// deposit into each contract typed for; a deposit typed for a member without that contract is refused naming
// the member, with nothing queued. The cash desk's posting moves each member's loan and savings contract.
// Today José Luis owes nothing yet and pays capital ahead; Ernesto pays part of his arrears, and the rest in a
// second visit.
TEST_F(AbonoGrupalTest, F10QueuesEachMembersLinesAndPostingMovesTheirLoansAndSavings)
{
    const cFecha hoy = Today();
    dlgAbonoGrupal& w = Open(3, hoy);
    ChooseGroupLoan();
    wxGrid* g = w.Grid();
    ASSERT_EQ(g->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(g->GetCellValue(0, Col::ColNo)) + " " + Utf8(g->GetCellValue(0, Col::ColSubTotal)), "0 0.00");
    const RenglonAdeudo second = RowDue(1);
    ASSERT_GT(second.moratorio, 0);
    const int64_t parte = second.subtotal / 2 + 3;
    Spread(parte);
    EXPECT_EQ(Utf8(g->GetCellValue(0, Col::ColPago)), "") << "nothing to cover on José Luis's row";
    ASSERT_EQ(CellCents(g, 1, Col::ColPago), parte);
    Edit(0, Col::ColPago, "200");
    Edit(0, Col::ColMov2, "40");
    Edit(1, Col::ColMov1, "150");
    Edit(1, Col::ColMov2, "25.5");
    const std::string aa3 = Utf8(g->GetCellValue(0, Col::ColContrato1)), ps3 = Utf8(g->GetCellValue(0, Col::ColContrato2));
    const std::string aa12 = Utf8(g->GetCellValue(1, Col::ColContrato1)), ps12 = Utf8(g->GetCellValue(1, Col::ColContrato2));
    g->SetCellValue(1, Col::ColContrato1, "0");
    const PartesPago split = RepartePago(second, parte, 1600, ReglaGrupal());
    EXPECT_EQ(split.importe, parte);
    const int32_t loan3 = MemberLoan(3), loan12 = MemberLoan(12);
    const int64_t saldo3 = Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan3));
    const int64_t saldo12 = Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan12));
    const int64_t aa3Before = Balance(aa3), ps3Before = Balance(ps3), aa12Before = Balance(aa12),
                  ps12Before = Balance(ps12);
    PendingLoanPayments[1] = cAbonoPrestamo(); // an earlier item of the same transaction

    // Ernesto's 150 would go into no contract: refused, naming his row, and nothing queued.
    const std::vector<std::string> before = Cells(g);
    const std::string refusal = "El Mov1 del renglón 2 (" + ClientKey(12) +
                                ") no tiene cuenta de ahorro que lo reciba, Verifique !!!";
    wxTEST_DIALOG(Tool(10007), ExpectMessage("Error", refusal.c_str()));
    EXPECT_EQ(PendingLoanPayments.size(), 1u);
    EXPECT_TRUE(PendingDeposits.empty());
    EXPECT_EQ(Cells(g), before);
    EXPECT_EQ(Utf8(w.TotalField(1)->GetValue()), "150.00") << "the window still counts it, for the teller to mend";
    Edit(1, Col::ColMov1, "");
    Save();

    ASSERT_EQ(PendingLoanPayments.size(), 3u);
    const cAbonoPrestamo ahead = PendingLoanPayments[2], part = PendingLoanPayments[3]; // copies: posting empties them
    EXPECT_EQ(ahead.ClienteID, 3);
    EXPECT_EQ(ahead.IdRenglon, loan3);
    EXPECT_EQ(ahead.Numero, 1);
    EXPECT_EQ(ahead.NoPago, 0);
    EXPECT_EQ(std::string(ahead.Clave), ClientKey(3));
    EXPECT_EQ(ACentavos(ahead.Capital), 20000);
    EXPECT_EQ(ACentavos(ahead.SubTotal), 20000);
    EXPECT_EQ(ACentavos(ahead.Interes + ahead.Moratorio + ahead.Otros + ahead.IVA), 0);
    EXPECT_STREQ(ahead.Concepto, "") << "the group window has no concept";
    EXPECT_EQ(part.ClienteID, 12);
    EXPECT_EQ(part.IdRenglon, loan12);
    EXPECT_EQ(part.Numero, 2);
    EXPECT_EQ(part.NoPago, std::stoi(Utf8(g->GetCellValue(1, Col::ColNo))));
    EXPECT_EQ(ACentavos(part.Otros), split.otros);
    EXPECT_EQ(ACentavos(part.Moratorio), split.moratorio);
    EXPECT_EQ(ACentavos(part.Interes), split.interes);
    EXPECT_EQ(ACentavos(part.IVA), split.iva);
    EXPECT_EQ(ACentavos(part.Capital), split.capital);
    EXPECT_EQ(ACentavos(part.SubTotal), parte) << "the sum of the parts placed";
    EXPECT_EQ(part.BonificacionInteres + part.BonificacionMoratorio, 0);

    ASSERT_EQ(PendingDeposits.size(), 2u);
    EXPECT_EQ(PendingDeposits[1].ClienteID, 3);
    EXPECT_EQ(std::to_string(PendingDeposits[1].ContratoID), ps3);
    EXPECT_STREQ(PendingDeposits[1].Producto, "PS");
    EXPECT_DOUBLE_EQ(PendingDeposits[1].Importe, 40);
    EXPECT_EQ(PendingDeposits[2].ClienteID, 12);
    EXPECT_EQ(PendingDeposits[2].ReferenciaID, 2);
    EXPECT_EQ(std::to_string(PendingDeposits[2].ContratoID), ps12);
    EXPECT_DOUBLE_EQ(PendingDeposits[2].Importe, 25.5);

    PendingLoanPayments.erase(1);
    Post(hoy);
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan3)), saldo3 - 20000);
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan12)), saldo12 - split.capital);
    EXPECT_EQ(Cents("SELECT sum(importe) FROM abonoprestamo WHERE transaccionid = " + Id(m_transaccion)), 20000 + parte);
    EXPECT_EQ(Balance(ps3), ps3Before + 4000);
    EXPECT_EQ(Balance(ps12), ps12Before + 2550);
    EXPECT_EQ(Balance(aa3), aa3Before);
    EXPECT_EQ(Balance(aa12), aa12Before);
    ExpectContractBalancesConsistent(m_dbName);

    // Ernesto comes back and pays the rest as it stands: his row's own amounts, his arrears cleared.
    Open(12, hoy);
    ChooseGroupLoan(12);
    const RenglonAdeudo rest = RowDue(1);
    EXPECT_EQ(rest.subtotal, second.subtotal - parte);
    Spread(rest.subtotal);
    Save();
    ASSERT_EQ(PendingLoanPayments.size(), 1u);
    EXPECT_EQ(ACentavos(PendingLoanPayments[1].SubTotal), rest.subtotal);
    EXPECT_EQ(ACentavos(PendingLoanPayments[1].Capital), rest.capital);
    Post(hoy);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE estatus < 2 AND fechavencimiento <= current_date "
                          "AND prestamoid = " + Id(loan12)),
              "0");
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan12)), saldo12 - second.capital);
}

// A member pays part of his arrears at the till of another branch, whose tax rate is not the loan's: the split
// taxes his late interest and interest at the rate the loan's schedule charges (its own branch's).
TEST_F(AbonoGrupalTest, APartPaymentAtAnotherBranchsTillIsTaxedAtTheLoansRate)
{
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE sucursal SET tasaiva = 8 WHERE sucursalid = " + Id(SecondBranch::SucursalID));
    const int64_t tasa = Cents("SELECT ztasaivaprestamo(p) FROM prestamo p WHERE prestamoid = " + Id(MemberLoan(12)));
    ASSERT_EQ(tasa, 1600);
    gSucursalID = SecondBranch::SucursalID;
    dlgAbonoGrupal& w = Open(3, Today());
    ChooseGroupLoan();
    const RenglonAdeudo second = RowDue(1);
    ASSERT_GT(second.moratorio, 0);
    ASSERT_GT(second.interes, 0);
    const int64_t parte = second.subtotal / 2 + 3;
    const PartesPago split = RepartePago(second, parte, tasa, ReglaGrupal());
    ASSERT_NE(split.iva, RepartePago(second, parte, 800, ReglaGrupal()).iva) << "the two rates split apart";
    Spread(parte);
    ASSERT_EQ(CellCents(w.Grid(), 1, Col::ColPago), parte);
    Save();

    ASSERT_EQ(PendingLoanPayments.size(), 1u);
    const cAbonoPrestamo& part = PendingLoanPayments[1];
    EXPECT_EQ(ACentavos(part.Moratorio), split.moratorio);
    EXPECT_EQ(ACentavos(part.Interes), split.interes);
    EXPECT_EQ(ACentavos(part.Capital), split.capital);
    EXPECT_EQ(ACentavos(part.IVA), split.iva);
    EXPECT_EQ(ACentavos(part.SubTotal), parte);
    // The schedule's tax on what it pays, rounded by concept: a cent apart where the money ran out.
    const int64_t schedule =
        HalfUp(ACentavos(part.Moratorio) * tasa, 10000) + HalfUp(ACentavos(part.Interes) * tasa, 10000);
    EXPECT_LE(std::llabs(ACentavos(part.IVA) - schedule), 1) << schedule;
    // The engine takes the line as queued.
    const PartesPago queued{ACentavos(part.Capital), ACentavos(part.Interes), ACentavos(part.Moratorio),
                            ACentavos(part.Otros),   ACentavos(part.IVA),     ACentavos(part.SubTotal), 0};
    BeginTransaction();
    EXPECT_EQ(TryLine(Line(12, MemberLoan(12), Today().TextoSQL, queued, part.NoPago)), "");
    RollbackTransaction();
}

// Bad input is refused naming the row and queues nothing; rows at Pago 0 add nothing; a loan that is not a
// group's shows the server's message.
TEST_F(AbonoGrupalTest, F10RefusesBadRowsAndQueuesNothing)
{
    dlgAbonoGrupal& w = Open(3, NextDue());
    ChooseGroupLoan();
    wxGrid* g = w.Grid();
    const RenglonAdeudo second = RowDue(1);
    const int64_t capacidad = CapacidadRenglon(second, 1600, ReglaGrupal());
    struct Case
    {
        const char* name;
        int64_t pago1;
        const char* mov2;
        std::string message; // UTF-8
    };
    const Case cases[] = {
        {"negative Mov2", 0, "-5", "El Mov2 del renglón 2 es negativo, Verifique !!!"},
        {"negative Pago", -100, "", "El Pago del renglón 2 es negativo, Verifique !!!"},
        {"more than the member's loan can take", capacidad + 1, "",
         "El Pago del renglón 2 (" + Utf8(Amount(capacidad + 1)) + ") excede lo que el renglón puede recibir (" +
             Utf8(Amount(capacidad)) + "), Verifique !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->SetCellValue(0, Col::ColPago, "0.00");
        g->SetCellValue(1, Col::ColPago, Amount(c.pago1));
        g->SetCellValue(1, Col::ColMov2, c.mov2);
        const std::vector<std::string> before = Cells(g);
        wxTEST_DIALOG(Tool(10007), ExpectMessage("Error", c.message.c_str()));
        EXPECT_TRUE(PendingLoanPayments.empty());
        EXPECT_TRUE(PendingDeposits.empty());
        EXPECT_EQ(Cells(g), before);
    }
    // Rows at Pago 0, empty or not a number add nothing; the window closes with nothing queued.
    g->SetCellValue(0, Col::ColPago, "");
    g->SetCellValue(1, Col::ColPago, "abc");
    g->SetCellValue(1, Col::ColMov2, "");
    Save();
    EXPECT_TRUE(PendingLoanPayments.empty());
    EXPECT_TRUE(PendingDeposits.empty());

    // Francesca, a member of the group too, names her own loan in force: it is no group's. The server says so,
    // one empty row is left and there is nothing to spread.
    dlgAbonoGrupal& x = Open(10, NextDue());
    const std::string numero = LoanNumber(static_cast<int32_t>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND estatusprestamoid IN (3, 4) AND clienteid = 10")));
    const int individual = EntryStartingWith(x.PrestamoChoice(), (numero + " ").c_str());
    ASSERT_GE(individual, 0);
    wxTEST_DIALOG(Choose(individual), ExpectMessage("Error", ("El préstamo " + numero + " no es de un grupo").c_str()));
    EXPECT_EQ(x.Grid()->GetNumberRows(), 1);
    EXPECT_EQ(x.GetTotalPago(), 0);
    EXPECT_EQ(Utf8(x.TotalField(0)->GetValue()), "0.00");
}
