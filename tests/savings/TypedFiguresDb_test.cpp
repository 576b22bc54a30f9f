// An investment's amount, rate and maturity typed as a user may type them: each stored as the window reads it
// and shows it, shown the same when opened again, and a figure the contract cannot take refused in Spanish with
// nothing written.
#include "savings/ContratoTestSupport.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The largest figures of numeric(9,4) and numeric(18,2) (the latter as near as a double comes).
constexpr double kRate94 = 99999.9999;
constexpr double kAmount182 = 9999999999999999.99;

class TypedContractFiguresTest : public ContratoTest
{
protected:
    void SetUp() override
    {
        ContratoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An investment still waiting for its funding (the only contract whose terms change), under a product
        // that bounds neither its amount nor its term, so that the figure typed alone decides.
        const std::string id =
            AdminScalar("SELECT min(c.contratoid) FROM contrato c WHERE c.estatuscontratoid = 4 AND NOT EXISTS "
                        "(SELECT 1 FROM movimientocontrato m WHERE m.contratoid = c.contratoid)");
        ASSERT_FALSE(id.empty()) << "no investment waiting for its funding";
        m_id = std::stol(id);
        m_cliente = std::stol(AdminScalar("SELECT clienteid FROM contrato WHERE contratoid = " + id));
        AdminScalar("WITH u AS (UPDATE productop SET montoinicial = 0, montofinal = 0, plazoinicial = 0, "
                    "plazofinal = 0 WHERE productopid = (SELECT productopid FROM contrato WHERE contratoid = " +
                    id + ") RETURNING 1) SELECT count(*) FROM u");
        LoadCatalogs();
    }

    FigureEditor Editor(std::vector<FigureField> fields) const
    {
        const long id = m_id, cliente = m_cliente;
        return {"contrato",
                [id, cliente] { return WindowPtr<wxWindow>(new dlgContrato(nullptr, cliente, id, Loaded(id))); },
                kGuardarContrato,
                "SELECT c::text FROM contrato c ORDER BY contratoid",
                std::move(fields)};
    }
    std::string Of(const char* column) const
    {
        return std::string("SELECT ") + column + " FROM contrato WHERE contratoid = " + std::to_string(m_id);
    }
    TypedDb Db()
    {
        return AdminReads([this] { LoadCatalogs(); });
    }

    long m_id = 0, m_cliente = 0;
};

std::function<wxTextCtrl*(wxWindow*)> Get(wxTextCtrl* (dlgContrato::*get)() const)
{
    return [get](wxWindow* w) { return (static_cast<dlgContrato*>(w)->*get)(); };
}

} // namespace

TEST_F(TypedContractFiguresTest, AnInvestmentsAmountAndRateAreStoredAsShown)
{
    CheckTypedFigures(Db(), Editor({
                                {"Monto", 15, FigureRule::Amount, 0.01, kAmount182, "999999999999999", "",
                                 Get(&dlgContrato::Monto), Of("monto")},
                                {"Tasa", 15, FigureRule::Rate, 0, kRate94, "99999.99", "100000",
                                 Get(&dlgContrato::Tasa), Of("tasa")},
                            }));
}

TEST_F(TypedContractFiguresTest, AnInvestmentsMaturityIsStoredAndShownOnTheDaySet)
{
    CheckPickedDates(Db(), Editor({}),
                     {"Vencimiento", [](wxWindow* w) { return static_cast<dlgContrato*>(w)->Vencimiento(); },
                      Of("fechavencimiento")});
}
