// The individual loan window on a loan paid out in tranches and on its tranche loans, opened as the ordinary
// loan list opens them: a save keeps the loan's tranches, and a tranche loan's amount and dates stay its
// tranche's.
#include "loans/PrestamoTestSupport.h"
#include <functional>

class PrestamoEnMinistracionesTest : public PrestamoTest
{
protected:
    // An authorised loan of 20,000.00 of a client with no other loan, in two tranches of 8,000.00 and
    // 12,000.00 with their tranche loans, none paid out. Returns the loan, then the tranche loans.
    std::vector<long> LoanInTranches()
    {
        const std::string client = std::to_string(SinPrestamos());
        auto loan = [&](const std::string& number, const char* amount, const char* delivery, const char* firstPayment,
                        const std::string& application, int tranches) {
            return std::stol(AdminScalar(
                "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + client + ", 2, 1, 1, 1, '" + number +
                "', 12, 36, 72, '" + delivery + "', '2028-03-09', '" + firstPayment +
                "', 1, 30, 12, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', " + amount + ", '2027-02-15', " +
                application + ", 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', " + std::to_string(tranches) + ")"));
        };
        const long parent = loan("", "20000", "2027-03-15", "2027-04-14", "0", 2);
        const std::string number = LoanField(parent, "noprestamo"), application = LoanField(parent, "nosolicitud");
        const long first = loan(number + "-M01", "8000", "2027-03-15", "2027-04-14", application, 1);
        const long second = loan(number + "-M02", "12000", "2027-04-15", "2027-05-15", application, 1);
        AdminExec("SELECT iministracion(" + std::to_string(first) + ", 1, '2027-03-15', 8000, 2, " +
                  std::to_string(parent) + "), iministracion(" + std::to_string(second) +
                  ", 2, '2027-04-15', 12000, 2, " + std::to_string(parent) + ")");
        return {parent, first, second};
    }
};

// Saved from the ordinary list (no tranches row), the loan keeps its two tranches instead of becoming one paid
// out whole beside them; typed as one in the tranches row, the database refuses it while its tranches exist.
TEST_F(PrestamoEnMinistracionesTest, ALoanInTranchesKeepsThemWhenSavedFromTheLoanList)
{
    const long parent = LoanInTranches()[0];
    LoanWindow d = Open(parent);
    ASSERT_EQ(d->NoMinistraciones(), nullptr);
    Type(d->Destino(), "AMPLIACION DEL LOCAL");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(parent, "noministraciones || ' ' || destino"), "2 AMPLIACION DEL LOCAL");

    LoanWindow t = Open(parent, 2);
    ASSERT_NE(t->NoMinistraciones(), nullptr);
    Type(t->NoMinistraciones(), "1");
    const std::string refusal =
        "El préstamo " + LoanField(parent, "noprestamo") + " tiene ministraciones registradas: no puede entregarse "
                                                           "en una sola";
    wxTEST_DIALOG(SendCommand(t.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", refusal.c_str()));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(LoanField(parent, "noministraciones"), "2");
}

// A tranche loan opened from the list: a different amount, delivery or first payment date is refused (the
// tranche editor changes them, with its tranche), anything else saves.
TEST_F(PrestamoEnMinistracionesTest, ATrancheLoanTakesItsAmountAndDatesOnlyFromItsTranche)
{
    const std::vector<long> plan = LoanInTranches();
    const long tranche = plan[1];
    const std::string refusal = "El préstamo " + LoanField(tranche, "noprestamo") +
                                " es una ministración: su monto y sus fechas de entrega y de primer pago se cambian "
                                "en las ministraciones de su préstamo";
    struct Case
    {
        const char* what;
        std::function<void(dlgPrestamo*)> change;
        bool refused;
    };
    const Case cases[] = {
        {"a larger amount", [](dlgPrestamo* d) { Type(d->Monto(), "50,000"); }, true},
        {"a later delivery", [](dlgPrestamo* d) { ChooseDate(d->FechaEntrega(), 2027, 3, 20); }, true},
        {"a later first payment", [](dlgPrestamo* d) { ChooseDate(d->FechaPrimerPago(), 2027, 4, 20); }, true},
        {"its destination", [](dlgPrestamo* d) { Type(d->Destino(), "COMPRA DE MERCANCIA"); }, false},
    };
    const std::string terms = "monto || ' ' || fechaentrega || ' ' || fechaprimerpago";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoanWindow d = Open(tranche);
        c.change(d.get());
        if (c.refused) {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", refusal.c_str()));
            EXPECT_EQ(TransactionDepth, 0);
        } else {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
            EXPECT_EQ(LoanField(tranche, "destino"), "COMPRA DE MERCANCIA");
        }
        EXPECT_EQ(LoanField(tranche, terms), "8000.00 2027-03-15 2027-04-14");
    }
}
