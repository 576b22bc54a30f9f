// The bonuses report function on payments posted at the till: the waivers as they were posted, a payment
// without waiver left out, the filters, the two orders, and a cancelled folio.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>
#include "collections/BonificacionesFixture.h"
#include "common/Command.h"
#include "support/DialogInput.h"

namespace {

class BonificacionesSqlTest : public BonificacionesTest
{
protected:
    // The rows of the function, each as "loan date folio" and the amounts joined by '|'.
    std::vector<std::string> Rows(int sucursal, const char* desde, const char* hasta, const char* claveDesde,
                                  const char* claveHasta, const char* gestor, int agrupar)
    {
        RunCommand(FormatCommand("select * from rbonificaciones(%i, '%s', '%s', '%s', '%s', '%s', %i);", sucursal, desde,
                                 hasta, claveDesde, claveHasta, gestor, agrupar),
                   Echo::None);
        std::vector<std::string> rows;
        for (int r = 0; r < ResultRows(); ++r) {
            std::string row = std::string(ResultValue(r, 3)) + " " + ResultValue(r, 4) + " " + ResultValue(r, 5);
            for (int c = 7; c <= 13; ++c) row += std::string("|") + ResultValue(r, c);
            rows.push_back(row);
        }
        SetSessionResult(nullptr);
        return rows;
    }
    // A posted payment as the function should show it.
    std::string Expected(const Posted& p, const char* folio) const
    {
        auto money = [](double v) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", v);
            return std::string(text);
        };
        return std::string(p.prestamo == m_grupal ? "BN-GR " : "BN-IN ") + p.fecha + " " + folio + "|" +
               money(p.capital) + "|" + money(p.interes) + "|" + money(p.bonInteres) + "|" + money(p.moratorio) + "|" +
               money(p.bonMoratorio) + "|" + money(p.iva) + "|" + money(p.total);
    }
};

} // namespace

// Each payment that waived something is listed with what was posted; the one that waived nothing is not.
TEST_F(BonificacionesSqlTest, ThePaymentsWithWaiversAreListedAsPosted)
{
    ASSERT_EQ(m_posted.size(), 4u);
    EXPECT_GT(m_posted[0].bonMoratorio, 0) << "the first payment came with late interest to waive";
    EXPECT_GT(m_posted[3].moratorio, 0) << "the last one paid late interest";
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo WHERE prestamoid IN (" + std::to_string(m_grupal) + ", " +
                          std::to_string(m_individual) + ")"),
              "4");
    const std::vector<std::string> byDate = {Expected(m_posted[0], "701"), Expected(m_posted[2], "703"),
                                             Expected(m_posted[3], "704")};
    EXPECT_EQ(Rows(1, "2026-03-01", "2026-03-31", "", "", "", 0), byDate);
    EXPECT_EQ(Rows(0, "2026-03-20", "2026-03-27", "", "", "<TODOS>", 0), byDate);
    // By group and loan: the group's loan first, then the one of no group.
    EXPECT_EQ(Rows(0, "2026-03-01", "2026-03-31", "", "", "", 1),
              (std::vector<std::string>{Expected(m_posted[0], "701"), Expected(m_posted[3], "704"),
                                        Expected(m_posted[2], "703")}));

    // Every column of one row.
    RunCommand("select * from rbonificaciones(1, '2026-03-20', '2026-03-20', '', '', '', 0);", Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    std::vector<std::string> row;
    for (int c = 0; c < 15; ++c) row.push_back(Utf8(FromLatin1(ResultValue(0, c))));
    SetSessionResult(nullptr);
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 7),
              (std::vector<std::string>{"MTZ000001", "HERNÁNDEZ LÓPEZ MARÍA GUADALUPE",
                                        "MUJERES EMPRENDEDORAS DEL CENTRO", "BN-GR", "2026-03-20", "701", "ADM"}));
    EXPECT_EQ(row[14], "CAJA");
}

TEST_F(BonificacionesSqlTest, TheFiltersChooseThePayments)
{
    const std::string p0 = Expected(m_posted[0], "701"), p2 = Expected(m_posted[2], "703"),
                      p3 = Expected(m_posted[3], "704");
    struct Case
    {
        int sucursal;
        const char* desde;
        const char* hasta;
        const char* claveDesde;
        const char* claveHasta;
        const char* gestor;
        std::vector<std::string> rows;
    } cases[] = {
        {1, "2026-03-21", "2026-03-31", "", "", "", {p2, p3}},
        {1, "2026-03-01", "2026-03-19", "", "", "", {}},
        {1, "2026-03-01", "2026-03-31", "", "", "GES", {p0, p3}},
        {1, "2026-03-01", "2026-03-31", "", "", "ADM", {p2}},
        {1, "2026-03-01", "2026-03-31", "mtz000004", "", "", {p2}},
        {1, "2026-03-01", "2026-03-31", "", "MTZ000003", "", {p0, p3}},
        {2, "2026-03-01", "2026-03-31", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sucursal) + " " + c.desde + " " + c.hasta + " '" + c.claveDesde + "' '" +
                     c.claveHasta + "' '" + c.gestor + "'");
        EXPECT_EQ(Rows(c.sucursal, c.desde, c.hasta, c.claveDesde, c.claveHasta, c.gestor, 0), c.rows);
    }

    // A cancelled folio's payment is no longer reported.
    AdminExec("UPDATE folio SET cancelado = 1 WHERE serie = 'ADM' AND folio = 703");
    EXPECT_EQ(Rows(1, "2026-03-01", "2026-03-31", "", "", "", 0), (std::vector<std::string>{p0, p3}));

    // A period without its dates or the wrong way round is refused with its reason.
    for (const auto& [desde, hasta, message] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"", "2026-03-31", "No ha especificado el periodo del reporte"},
             {"2026-03-31", "2026-03-01", "La fecha inicial no puede ser mayor que la final"}}) {
        std::string raised;
        try {
            Rows(1, desde, hasta, "", "", "", 0);
        } catch (const ZelvoError& e) {
            raised = e.Text();
        }
        EXPECT_EQ(raised, message);
    }
}
