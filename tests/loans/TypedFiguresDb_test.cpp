// A loan application's amount, rates and terms typed as a user may type them: each stored as the window reads
// it and shows it, shown the same when opened again, and a figure the loan cannot take refused in Spanish with
// nothing written.
#include "loans/PrestamoTestSupport.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInt = 2147483647.0;
// The largest figures of numeric(9,4) and numeric(18,2) (the latter as near as a double comes).
constexpr double kRate94 = 99999.9999;
constexpr double kAmount182 = 9999999999999999.99;

class TypedLoanFiguresTest : public PrestamoTest
{
protected:
    void SetUp() override
    {
        PrestamoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An individual application not yet delivered, under a product that bounds neither its amount nor its
        // term, so that the figure typed alone decides.
        m_loan = static_cast<long>(
            Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND estatusprestamoid IN (1, 2) AND "
                   "noministraciones = 1 AND prestamopadreid IS NULL AND NOT zprestamotuvoentrega(prestamoid)"));
        ASSERT_GT(m_loan, 0);
        AdminScalar("WITH u AS (UPDATE productoa SET montoinicial = 0, montofinal = 0, plazomaximo = 0 WHERE "
                    "producto = (SELECT producto FROM prestamo WHERE prestamoid = " + std::to_string(m_loan) +
                    ") RETURNING 1) SELECT count(*) FROM u");
        LoadCatalogProductosA();
    }

    FigureEditor Editor(std::vector<FigureField> fields) const
    {
        const long loan = m_loan;
        return {"prestamo",
                [loan] {
                    AnswerAllBoxes notices;
                    return WindowPtr<wxWindow>(new dlgPrestamo(nullptr, loan, 1));
                },
                kGuardar,
                "SELECT p::text FROM prestamo p ORDER BY prestamoid",
                std::move(fields)};
    }
    std::string Of(const char* column) const
    {
        return std::string("SELECT ") + column + " FROM prestamo WHERE prestamoid = " + std::to_string(m_loan);
    }
    TypedDb Db() const
    {
        return {[this](const std::string& sql) { return AdminScalar(sql); },
                [this](const std::string& sql) { return AdminLines(sql); }, [] { LoadCatalogProductosA(); }};
    }

    long m_loan = 0;
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedLoanTermsTest : public TypedLoanFiguresTest
{
};

template <class D> std::function<wxTextCtrl*(wxWindow*)> Get(wxTextCtrl* (D::*get)() const)
{
    return [get](wxWindow* w) { return (static_cast<dlgPrestamo*>(w)->*get)(); };
}

} // namespace

TEST_F(TypedLoanFiguresTest, AnApplicationsAmountAndRatesAreStoredAsShown)
{
    using D = SolicitudPrestamoDialog;
    CheckTypedFigures(
        Db(), Editor({
                  {"Monto", 15, FigureRule::Amount, 0.01, kAmount182, "999999999999999", "", Get<D>(&D::Monto),
                   Of("monto")},
                  {"Tasa Normal", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000", Get<D>(&D::TasaNormal),
                   Of("tasanormal")},
                  {"Tasa Moratorio", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000",
                   Get<D>(&D::TasaMoratorio), Of("tasamoratorio")},
              }));
}

TEST_F(TypedLoanTermsTest, AnApplicationsNumberOfPaymentsPeriodAndGraceAreStoredAsShown)
{
    using D = SolicitudPrestamoDialog;
    CheckTypedFigures(Db(), Editor({
                                {"No. de Amortizaciones", 4, FigureRule::Whole, 0, kInt, "9999", "",
                                 Get<D>(&D::NoAmortizaciones), Of("noamortizaciones")},
                                {"Periodo Días", 4, FigureRule::Whole, 0, kInt, "9999", "", Get<D>(&D::PeriodoDias),
                                 Of("periododias")},
                                {"No. de Pagos de Gracia", 2, FigureRule::Whole, 0, kInt, "99", "",
                                 Get<D>(&D::NoPagosGracia), Of("nopagosgracia")},
                            }));
}
