// A loan application's amount, rates and terms, and a group application's terms and members' cells, typed as a
// user may type them: each stored as the window reads it and shows it, shown the same when opened again, and a
// figure the loan cannot take refused in Spanish with nothing written.
#include "loans/PrestamoTestSupport.h"
#include "loans/dlgPrestamoGrupal.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <wx/grid.h>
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
        return AdminReads([] { LoadCatalogProductosA(); });
    }

    long m_loan = 0;
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedLoanTermsTest : public TypedLoanFiguresTest
{
};

template <class D> std::function<wxTextCtrl*(wxWindow*)> Get(wxTextCtrl* (D::*get)() const)
{
    return [get](wxWindow* w) { return (static_cast<D*>(w)->*get)(); };
}

// The demo's group application waiting for authorisation (group 3, three members), under a product that bounds
// neither its amounts nor its term, so that the figure typed alone decides.
class TypedGroupLoanFiguresTest : public PrestamoGrupoTest
{
protected:
    using Col = dlgPrestamoGrupal::Columna;

    void SetUp() override
    {
        PrestamoGrupoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_loan = static_cast<long>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3"));
        ASSERT_GT(m_loan, 0);
        const std::string loan = std::to_string(m_loan);
        m_last = static_cast<long>(Number("SELECT max(prestamoid) FROM prestamo WHERE grupoid = 3 AND nosolicitud = "
                                          "(SELECT nosolicitud FROM prestamo WHERE prestamoid = " + loan + ")"));
        ASSERT_GT(m_last, m_loan);
        AdminScalar("WITH u AS (UPDATE productoa SET montoinicial = 0, montofinal = 0, plazomaximo = 0 WHERE "
                    "producto = (SELECT producto FROM prestamo WHERE prestamoid = " + loan +
                    ") RETURNING 1) SELECT count(*) FROM u");
        LoadCatalogProductosA();
    }

    WindowPtr<dlgPrestamoGrupal> Open() const
    {
        AnswerAllBoxes notices;
        return WindowPtr<dlgPrestamoGrupal>(new dlgPrestamoGrupal(nullptr, m_loan));
    }
    FigureEditor Editor(std::vector<FigureField> fields) const
    {
        return {"prestamo grupal", [this] { return WindowPtr<wxWindow>(Open().release()); }, kGuardar, kRows,
                std::move(fields)};
    }
    std::string Of(const char* column, long loan) const
    {
        return std::string("SELECT ") + column + " FROM prestamo WHERE prestamoid = " + std::to_string(loan);
    }
    TypedDb Db() const
    {
        return AdminReads([] { LoadCatalogProductosA(); });
    }

    // One cell of the members' grid.
    struct Cell
    {
        FigureField figure; // its caption, rule, bounds, largest and beyond; no field and no length limit
        int col;
        // Whether a reopened window shows the figure as the rule shows it, or as the database gives it.
        bool formatted;
    };

    // Each figure typed into the cell of the last member, as the lookups and the user fill it (the amount with
    // its change event), and the application saved: the earlier members are written first, so a refusal must
    // leave them as they were too.
    void CheckCell(const Cell& c) const
    {
        SCOPED_TRACE(c.figure.caption);
        for (const TypedFigure& t : FigureTexts(c.figure)) {
            const double read = ReadByRule(c.figure.rule, t.text);
            // An amount of nothing takes the member out of the application, as its own tests show.
            if (c.col == Col::ColMonto && read <= 0) continue;
            DeleteLetGoWindows cleanup;
            SCOPED_TRACE(t.what + ": [" + Utf8(t.text) + "]");
            const bool refused = read < c.figure.lowest || read > c.figure.highest;
            const std::vector<std::string> before = AdminLines(kRows);
            LoadCatalogProductosA();
            {
                WindowPtr<dlgPrestamoGrupal> d = Open();
                wxGrid* grid = d->Grid();
                const int last = grid->GetNumberRows() - 1;
                ASSERT_EQ(Utf8(grid->GetCellValue(last, Col::ColID)), std::to_string(m_last));
                AnswerAllBoxes boxes;
                grid->SetCellValue(last, c.col, t.text);
                if (c.col == Col::ColMonto) {
                    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, last, c.col);
                    grid->ProcessWindowEvent(changed);
                }
                const wxString shown = grid->GetCellValue(last, c.col);
                EchoCapture echo;
                SendCommand(d.get(), kGuardar);
                if (refused) {
                    ASSERT_EQ(boxes.errors.size(), 1u) << "not refused: " << ::testing::PrintToString(boxes.shown);
                    // The second member is written before it (the first, whose loan the window opened on, has
                    // nothing to change), and must be undone with it.
                    size_t written = 0;
                    for (const std::string& line : echo.Lines())
                        if (line.compare(0, 16, "select uprestamo") == 0) ++written;
                    EXPECT_GE(written, 1u) << "no member was written before it";
                    EXPECT_FALSE(LooksLikeServerEnglish(boxes.errors[0])) << boxes.errors[0];
                    for (const std::string& box : boxes.shown)
                        EXPECT_EQ(box.find("Registro Exitoso"), std::string::npos) << "reported saved";
                    EXPECT_EQ(Utf8(grid->GetCellValue(last, c.col)), Utf8(shown)) << "the typed figure is gone";
                } else {
                    EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
                }
            }
            if (refused) {
                EXPECT_EQ(AdminLines(kRows), before) << "written although refused";
                continue;
            }
            const std::string stored = AdminScalar(Of(c.figure.column.c_str(), m_last));
            EXPECT_EQ(StoredFigure(stored), read) << "stored as " << stored;
            LoadCatalogProductosA();
            WindowPtr<dlgPrestamoGrupal> again = Open();
            const wxGrid* grid = again->Grid();
            const int last = grid->GetNumberRows() - 1;
            const wxString cell = grid->GetCellValue(last, c.col);
            if (c.formatted)
                EXPECT_EQ(Utf8(cell), Utf8(ShownByRule(c.figure.rule, read))) << "as shown again";
            else
                EXPECT_EQ(ParseAmount(cell).Valor, read) << "as shown again: " << Utf8(cell);
            if (c.col == Col::ColMonto) {
                double total = 0;
                for (int r = 0; r <= last; ++r) total += ParseAmount(grid->GetCellValue(r, Col::ColMonto)).Valor;
                EXPECT_EQ(Utf8(again->Monto()->GetValue()), Utf8(AmountToText(RoundAmount(total))))
                    << "the application's total";
            }
        }
    }

    static constexpr const char* kRows = "SELECT p::text FROM prestamo p ORDER BY prestamoid";
    long m_loan = 0, m_last = 0;
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedGroupLoanCellsTest : public TypedGroupLoanFiguresTest
{
};

// The largest figure of numeric(9,2).
constexpr double kScoring92 = 9999999.99;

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

// The terms the members share, typed once in the application's header and stored on every member's loan (the
// grace payments, months and payment day are never typed there).
TEST_F(TypedGroupLoanFiguresTest, AGroupApplicationsRatesAreStoredAsShownOnEveryMember)
{
    using D = SolicitudPrestamoDialog;
    CheckTypedFigures(Db(), Editor({
                                {"Tasa Normal", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000",
                                 Get<D>(&D::TasaNormal), Of("tasanormal", m_last)},
                                {"Tasa Moratorio", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000",
                                 Get<D>(&D::TasaMoratorio), Of("tasamoratorio", m_last)},
                            }));
}

TEST_F(TypedGroupLoanFiguresTest, AGroupApplicationsNumberOfPaymentsAndPeriodAreStoredAsShownOnEveryMember)
{
    using D = SolicitudPrestamoDialog;
    CheckTypedFigures(Db(), Editor({
                                {"No. de Amortizaciones", 4, FigureRule::Whole, 0, kInt, "9999", "",
                                 Get<D>(&D::NoAmortizaciones), Of("noamortizaciones", m_last)},
                                {"Periodo Días", 4, FigureRule::Whole, 0, kInt, "9999", "", Get<D>(&D::PeriodoDias),
                                 Of("periododias", m_last)},
                            }));
}

// A member's amount shows with its commas and cents, and the application's total with it, however long.
TEST_F(TypedGroupLoanCellsTest, AMembersAmountAndScoringAreStoredAsShown)
{
    CheckCell({{"Monto", 100, FigureRule::Amount, 0.01, kAmount182, "999999999999999", "100000000000000000", {}, "monto"},
               Col::ColMonto,
               true});
    // The scoring shows as the database gives it, without commas or trailing zeros.
    CheckCell({{"Calif. Scoring", 100, FigureRule::Amount, -kScoring92, kScoring92, "9999999.99", "10000000", {},
                "calificacionscoring"},
               Col::ColScoring,
               false});
}

// A bureau rating or cycle beyond what the loan holds is refused, not stored as the largest one it holds.
TEST_F(TypedGroupLoanCellsTest, AMembersBureauRatingAndCycleAreStoredAsShown)
{
    CheckCell({{"Calif. Buro", 100, FigureRule::Whole, -kInt - 1, kInt, "2147483647", "2147483648", {},
                "calificacionburo"},
               Col::ColBuro,
               true});
    CheckCell({{"Ciclo", 100, FigureRule::Whole, -kInt - 1, kInt, "2147483647", "99999999999", {}, "ciclo"},
               Col::ColCiclo,
               true});
}
