// The employer loan payment window under the virtual display on the demo's engineering consultancy (Carmen's
// loan in arrears, Patrick's payroll loan): the company and period choices and their refills, the spread, the
// lines F10 queues and its refusals; and what it queues posted through the cash desk's posting.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AbonoTestSupport.h"
#include "model/Catalogs.h"
#include "servicing/PagoPrestamo.h"
#include "servicing/dlgAbonosAut.h"
#include "support/Capture.h"

class AbonosAutTest : public AbonoWindowTest<dlgAbonosAut>
{
protected:
    using Col = dlgAbonosAut::Columna;

    void SetUp() override
    {
        AbonoWindowTest<dlgAbonosAut>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogEmpresas();
    }
    void TearDown() override
    {
        CatalogoEmpresas.clear();
        AbonoWindowTest<dlgAbonosAut>::TearDown();
    }

    static constexpr const char* kConsultora = "SERVICIOS DE INGENIERÍA NARVARTE, S.C.";

    // Patrick's fortnightly payroll loan at the consultancy (company 5); Carmen's loan there is in arrears.
    int32_t PayrollLoan() const
    {
        return static_cast<int32_t>(Number("SELECT prestamoid FROM prestamo WHERE quincenal AND estatusprestamoid IN "
                                           "(3, 4) AND clienteid = 5"));
    }
    cFecha FirstDue(int32_t loan) const
    {
        const std::string d = AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND "
                                          "prestamoid = " + Id(loan));
        return cFecha().Set(std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8, 2)));
    }
    void PickCompany(const char* utf8)
    {
        const int item = dlg->EmpresaChoice()->FindString(wxString::FromUTF8(utf8), true);
        ASSERT_NE(item, wxNOT_FOUND) << utf8;
        PickEntry(dlg->EmpresaChoice(), item);
    }
    // The period of the payroll loan's first fortnight, chosen in the two pickers.
    void ChooseFortnight()
    {
        const cFecha d = FirstDue(PayrollLoan());
        ChooseDate(dlg->FechaInicial(), d.Anio, d.Mes, d.Dia);
        ChooseDate(dlg->FechaFinal(), d.Anio, d.Mes, d.Dia);
    }
    int RowOf(int32_t loan) const
    {
        for (int r = 0; r + 1 < dlg->Grid()->GetNumberRows(); ++r)
            if (Utf8(dlg->Grid()->GetCellValue(r, Col::ColPrestamoID)) == Id(loan)) return r;
        return -1;
    }
    RenglonAdeudo RowDue(int r) const { return GridDue(dlg->Grid(), r); }
    static bool Has(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// The window opens empty on today's dates; "<TODOS>" sends company 0, a company its id, and each date change
// refills with the new period, losing what was typed.
TEST_F(AbonosAutTest, TheCompanyAndThePeriodRefill)
{
    EchoCapture echo;
    const cFecha hoy = Today();
    dlgAbonosAut& w = Open(2, hoy);
    EXPECT_EQ(Utf8(w.GetTitle()), "Abonos Automaticos");
    EXPECT_TRUE(Has(echo.Lines(), ClientKey(2)));
    ASSERT_EQ(w.EmpresaChoice()->GetCount(), CatalogoEmpresas.size() + 1);
    EXPECT_EQ(Utf8(w.EmpresaChoice()->GetString(0)), "<TODOS>");
    EXPECT_EQ(Utf8(w.EmpresaChoice()->GetString(1)), "SIN EMPRESA") << "in the companies' key order";
    EXPECT_EQ(Utf8(w.EmpresaChoice()->GetString(5)), kConsultora);
    EXPECT_EQ(w.EmpresaID, 0);
    EXPECT_EQ(w.GetTotalPago(), 0);
    EXPECT_EQ(Utf8(w.FechaInicial()->GetValue().Format("%Y-%m-%d")), hoy.TextoSQL);
    EXPECT_EQ(Utf8(w.FechaFinal()->GetValue().Format("%Y-%m-%d")), hoy.TextoSQL);
    wxGrid* g = w.Grid();
    EXPECT_EQ(g->GetNumberRows(), 21);
    ASSERT_EQ(g->GetNumberCols(), 13);
    const int widths[13] = {0, 50, 100, 200, 50, 100, 100, 100, 100, 100, 100, 100, 0};
    for (int c = 0; c < 13; ++c) EXPECT_EQ(g->GetColSize(c), widths[c]) << c;
    EXPECT_FALSE(g->IsReadOnly(0, Col::ColPago));
    EXPECT_TRUE(g->IsReadOnly(0, Col::ColSubTotal));
    // Before any fill every positive amount is refused.
    w.AbonoField()->SetValue("0.01");
    wxTEST_DIALOG(Tool(10006), ExpectMessage("Error", "La cantidad capturada es mayor que el pago, Verifique !!!"));
    EXPECT_EQ(g->GetNumberRows(), 21);

    const std::string hoyText = hoy.TextoSQL;
    echo.Clear();
    PickEntry(w.EmpresaChoice(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"0", "Llena Grid cuando es Edicion de prestamo",
                                                      "select * from scalculopagoempresa(0, '" + hoyText + "', '" +
                                                          hoyText + "', '" + hoyText + "');"}));
    EXPECT_EQ(w.EmpresaID, 0);
    EXPECT_GE(g->GetNumberRows(), 2) << "Carmen's overdue instalment";

    echo.Clear();
    PickCompany(kConsultora);
    EXPECT_EQ(w.EmpresaID, 5);
    EXPECT_TRUE(Has(echo.Lines(), "5"));
    EXPECT_TRUE(Has(echo.Lines(), "Empresa 5"));
    EXPECT_TRUE(Has(echo.Lines(), "select * from scalculopagoempresa(5, '" + hoyText + "', '" + hoyText + "', '" +
                                      hoyText + "');"));

    const cFecha d = FirstDue(PayrollLoan());
    echo.Clear();
    ChooseDate(w.FechaInicial(), d.Anio, d.Mes, d.Dia);
    EXPECT_TRUE(Has(echo.Lines(), "Fechainicial"));
    EXPECT_TRUE(Has(echo.Lines(), "select * from scalculopagoempresa(5, '" + hoyText + "', '" + d.TextoSQL + "', '" +
                                      hoyText + "');"));
    echo.Clear();
    ChooseDate(w.FechaFinal(), d.Anio, d.Mes, d.Dia);
    EXPECT_TRUE(Has(echo.Lines(), "Fecha final"));
    const std::string call = "select * from scalculopagoempresa(5, '" + hoyText + "', '" + std::string(d.TextoSQL) +
                             "', '" + d.TextoSQL + "');";
    EXPECT_TRUE(Has(echo.Lines(), call));
    const int patrick = RowOf(PayrollLoan()), carmen = RowOf(DemoLoan());
    ASSERT_GE(patrick, 0);
    ASSERT_GE(carmen, 0);
    RunCommand(call, Echo::None);
    ASSERT_EQ(g->GetNumberRows(), ResultRows() + 1);
    int64_t total = 0;
    for (int r = 0; r < ResultRows(); ++r) {
        for (int c = 0; c < 13; ++c) {
            const bool amount = c >= Col::ColCapital && c <= Col::ColPago;
            EXPECT_EQ(Utf8(g->GetCellValue(r, c)), Utf8(amount ? AmountToText(ResultAmount(r, c)) : ResultString(r, c)))
                << "row " << r << " col " << c;
        }
        total += ACentavos(ResultAmount(r, Col::ColPago));
    }
    SetSessionResult(nullptr);
    EXPECT_EQ(ACentavos(w.GetTotalPago()), total);
    EXPECT_EQ(Utf8(w.TotalField()->GetValue()), Utf8(Amount(total)));

    // An edit counts in the total and rewrites no cell; the next date change refills and loses it.
    Edit(patrick, Col::ColPago, "10");
    EXPECT_EQ(Utf8(g->GetCellValue(patrick, Col::ColPago)), "10") << "left as typed";
    EXPECT_EQ(Utf8(w.TotalField()->GetValue()), Utf8(Amount(total - CellCents(g, patrick, Col::ColSubTotal) + 1000)));
    ChooseDate(w.FechaFinal(), d.Anio, d.Mes, d.Dia);
    EXPECT_EQ(CellCents(g, patrick, Col::ColPago), CellCents(g, patrick, Col::ColSubTotal));

    // The settle tool: every loan's payoff.
    echo.Clear();
    Tool(10010);
    EXPECT_TRUE(Has(echo.Lines(), "Liquidar"));
    EXPECT_TRUE(Has(echo.Lines(), "select * from scalculopagoempresaliquidar(5, '" + hoyText + "', '" +
                                      std::string(d.TextoSQL) + "', '" + d.TextoSQL + "');"));
}

// F10 queues one line per paid row, carrying the employee's client id and the concept in capitals, the capital
// of a split at most the capital due; there are no deposits. Posting lowers each loan by the capital placed.
TEST_F(AbonosAutTest, F10QueuesTheStaffsLinesAndPostingLowersTheirLoans)
{
    const cFecha hoy = Today();
    dlgAbonosAut& w = Open(2, hoy);
    PickCompany(kConsultora);
    ChooseFortnight();
    wxGrid* g = w.Grid();
    const int32_t loan5 = PayrollLoan(), loan9 = DemoLoan();
    const int patrick = RowOf(loan5), carmen = RowOf(loan9);
    ASSERT_EQ(g->GetNumberRows(), 3);
    ASSERT_GE(patrick, 0);
    ASSERT_GE(carmen, 0);
    const RenglonAdeudo due5 = RowDue(patrick), due9 = RowDue(carmen);
    ASSERT_GT(due9.moratorio, 0);
    // Carmen pays all she owes; Patrick his interest and part of the capital due.
    const int64_t parte = due5.interes + due5.iva + 12345;
    g->SetCellValue(carmen, Col::ColPago, Amount(due9.subtotal));
    g->SetCellValue(patrick, Col::ColPago, Amount(parte));
    const PartesPago split = RepartePago(due5, parte, 1600, ReglaEmpresa());
    w.ConceptoField()->SetValue(wxString::FromUTF8("nómina quincena"));
    const int64_t saldo5 = Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan5));
    const int64_t saldo9 = Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan9));
    Save();

    ASSERT_EQ(PendingLoanPayments.size(), 2u);
    EXPECT_TRUE(PendingDeposits.empty());
    const cAbonoPrestamo a9 = PendingLoanPayments[carmen + 1], a5 = PendingLoanPayments[patrick + 1];
    EXPECT_EQ(a9.ClienteID, 9);
    EXPECT_EQ(a9.IdRenglon, loan9);
    EXPECT_EQ(a9.Numero, carmen + 1);
    EXPECT_EQ(a9.NoPago, std::stoi(Utf8(g->GetCellValue(carmen, Col::ColNoPago))));
    EXPECT_EQ(std::string(a9.Concepto), Latin1("NÓMINA QUINCENA"));
    EXPECT_EQ(ACentavos(a9.Capital), due9.capital);
    EXPECT_EQ(ACentavos(a9.Moratorio), due9.moratorio);
    EXPECT_EQ(ACentavos(a9.SubTotal), due9.subtotal);
    EXPECT_STREQ(a9.Fecha.TextoSQL, hoy.TextoSQL);
    EXPECT_EQ(a5.ClienteID, 5);
    EXPECT_EQ(a5.IdRenglon, loan5);
    EXPECT_EQ(a5.NoPago, 1);
    EXPECT_EQ(std::string(a5.Clave), ClientKey(5));
    EXPECT_EQ(std::string(a5.Concepto), Latin1("NÓMINA QUINCENA"));
    EXPECT_EQ(ACentavos(a5.Capital), split.capital);
    EXPECT_EQ(split.capital, 12345);
    EXPECT_EQ(ACentavos(a5.Interes), due5.interes);
    EXPECT_EQ(ACentavos(a5.SubTotal), parte);
    EXPECT_EQ(a5.BonificacionInteres + a5.BonificacionMoratorio, 0);

    Post(hoy);
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan9)), saldo9 - due9.capital);
    EXPECT_EQ(Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan5)), saldo5 - 12345);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE estatus < 2 AND fechavencimiento <= current_date "
                          "AND prestamoid = " + Id(loan9)),
              "0")
        << "Carmen is up to date";
    EXPECT_EQ(AdminScalar("SELECT string_agg(DISTINCT concepto, ',') FROM abonoprestamo WHERE transaccionid = " +
                          Id(m_transaccion)),
              Latin1("NÓMINA QUINCENA"));
}

// The keys reach the window while a Pago cell is still being typed: F5 and F10 take what the cell's editor
// holds, as if the teller had pressed Enter first.
TEST_F(AbonosAutTest, F5AndF10TakeTheAmountStillBeingTyped)
{
    dlgAbonosAut& w = Open(2, Today());
    PickCompany(kConsultora);
    ChooseFortnight();
    wxGrid* g = w.Grid();
    const int patrick = RowOf(PayrollLoan()), carmen = RowOf(DemoLoan());
    ASSERT_GE(patrick, 0);
    ASSERT_GE(carmen, 0);
    const RenglonAdeudo due5 = RowDue(patrick), due9 = RowDue(carmen);
    const int64_t parte = due5.interes + due5.iva + 12345;
    // Opens the editor on Patrick's Pago and types into it, without leaving the cell.
    auto typeInto = [&](const wxString& text) {
        g->SetGridCursor(patrick, Col::ColPago);
        g->EnableCellEditControl();
        ASSERT_TRUE(g->IsCellEditControlShown());
        wxGridCellEditor* editor = g->GetCellEditor(patrick, Col::ColPago);
        auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(control, nullptr);
        control->SetValue(text);
    };

    // F5: the spread is what stays once the editor closes.
    typeInto("10");
    Spread(ACentavos(w.GetTotalPago()));
    g->DisableCellEditControl();
    EXPECT_EQ(CellCents(g, patrick, Col::ColPago), due5.subtotal);
    EXPECT_EQ(CellCents(g, carmen, Col::ColPago), due9.subtotal);

    // F10: the amount typed is queued and counted.
    w.CallAfter([&] {
        typeInto(Amount(parte));
        Tool(10007);
    });
    EXPECT_EQ(w.ShowModal(), 1);
    EXPECT_FALSE(g->IsCellEditControlEnabled());
    EXPECT_EQ(CellCents(g, patrick, Col::ColPago), parte);
    EXPECT_EQ(Utf8(w.TotalField()->GetValue()), Utf8(Amount(due9.subtotal + parte)));
    ASSERT_EQ(PendingLoanPayments.size(), 2u);
    EXPECT_EQ(ACentavos(PendingLoanPayments[patrick + 1].SubTotal), parte);
    EXPECT_EQ(ACentavos(PendingLoanPayments[carmen + 1].SubTotal), due9.subtotal);
}

// Bad input is refused naming the row and queues nothing: a negative Pago, and a Pago beyond the charges,
// their VAT and the capital due, which the employer's split would leave nowhere.
TEST_F(AbonosAutTest, F10RefusesBadRowsAndQueuesNothing)
{
    dlgAbonosAut& w = Open(2, Today());
    PickCompany(kConsultora);
    ChooseFortnight();
    wxGrid* g = w.Grid();
    const int row = RowOf(PayrollLoan());
    ASSERT_GE(row, 0);
    const int64_t capacidad = CapacidadRenglon(RowDue(row), 1600, ReglaEmpresa());
    const std::string ref = Utf8(g->GetCellValue(row, Col::ColReferencia));
    struct Case
    {
        const char* name;
        int64_t pago;
        std::string message; // UTF-8
    };
    const Case cases[] = {
        {"negative Pago", -1, "El Pago del renglón " + ref + " es negativo, Verifique !!!"},
        {"a surplus over the capital due", capacidad + 1,
         "El Pago del renglón " + ref + " (" + Utf8(Amount(capacidad + 1)) + ") excede lo que el renglón puede recibir (" +
             Utf8(Amount(capacidad)) + "), Verifique !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->SetCellValue(row, Col::ColPago, Amount(c.pago));
        const std::vector<std::string> before = Cells(g);
        wxTEST_DIALOG(Tool(10007), ExpectMessage("Error", c.message.c_str()));
        EXPECT_TRUE(PendingLoanPayments.empty());
        EXPECT_EQ(Cells(g), before);
    }
    // F5 with the whole total covers every row; Carmen's row then left at 0 adds nothing. The concept field
    // holds what the line's concept can.
    Spread(ACentavos(w.GetTotalPago()));
    EXPECT_EQ(CellCents(g, row, Col::ColPago), CellCents(g, row, Col::ColSubTotal));
    Edit(RowOf(DemoLoan()), Col::ColPago, "0");
    w.ConceptoField()->SetValue(wxString(255, 'x'));
    EXPECT_EQ(w.ConceptoField()->GetValue().length(), 255u);
    Save();
    ASSERT_EQ(PendingLoanPayments.size(), 1u);
    EXPECT_EQ(PendingLoanPayments[1].IdRenglon, PayrollLoan());
    EXPECT_EQ(std::string(PendingLoanPayments[1].Concepto), std::string(255, 'X'));
    Post(Today());
}
