// A collection action's date and the date it stays in force until, and a notice's date and expiry, set as a
// user sets them: each stored on the day set and shown on it when opened again. The collection windows have no
// figure a user types.
#include "collections/TablonTestSupport.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class TypedDatesTest : public TypedCollectionTest
{
};

} // namespace

TEST_F(TypedDatesTest, ACollectionActionsDatesAreStoredAndShownOnTheDaySet)
{
    const std::string id = FirstAction();
    ASSERT_FALSE(id.empty());
    const FigureEditor e = {
        "gestion", [id] { return OpenAction(id); }, 10005, "SELECT g::text FROM gestion g ORDER BY gestionid", {}};
    const auto of = [id](const char *column) {
        return std::string("SELECT ") + column + " FROM gestion WHERE gestionid = " + id;
    };
    CheckPickedDates(AdminReads(), e,
                     {"Fecha Gestion", [](wxWindow *w) { return static_cast<dlgGestion *>(w)->FechaGestion(); },
                      of("fechagestion")});
    CheckPickedDates(AdminReads(), e,
                     {"Fecha Vigencia", [](wxWindow *w) { return static_cast<dlgGestion *>(w)->FechaVigencia(); },
                      of("fechavigencia")});
}

TEST_F(TypedDatesTest, ANoticesDateAndExpiryAreStoredAndShownOnTheDaySet)
{
    const std::string id = AdminScalar("SELECT min(tablonid) FROM tablon");
    ASSERT_FALSE(id.empty());
    const long cliente = std::stol(AdminScalar("SELECT clienteid FROM tablon WHERE tablonid = " + id));
    const FigureEditor e = {"tablon",
                            [id, cliente] { return OpenNotice(id, cliente); },
                            10005,
                            "SELECT t::text FROM tablon t ORDER BY tablonid",
                            {}};
    const auto of = [id](const char *column) {
        return std::string("SELECT ") + column + " FROM tablon WHERE tablonid = " + id;
    };
    CheckPickedDates(
        AdminReads(), e,
        {"Fecha Tablón", [](wxWindow *w) { return static_cast<dlgTablon *>(w)->FechaTablon(); }, of("fecha")});
    CheckPickedDates(AdminReads(), e,
                     {"Fecha Vigencia", [](wxWindow *w) { return static_cast<dlgTablon *>(w)->FechaVigencia(); },
                      of("fechavigencia")});
}
