// The group loan window opened on an application while another officer saves one of its members through the
// function the program saves a loan with: the window's save, which takes that member out of the group (its amount
// 0) or changes another, is refused with a message; the officer's change stays and no member is written or deleted.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <wx/grid.h>
#include "loans/PrestamoTestSupport.h"
#include "loans/dlgPrestamoGrupal.h"
#include "support/EditorFixtures.h"
#include "support/OtherUserSave.h"

namespace {

class OtherUserSavedGroupTest : public OtherUserSaveTest<KeptTablesTest<PrestamoGrupoTest>>
{
protected:
    OtherUserSavedGroupTest() : OtherUserSaveTest("officer") {}

    using Col = dlgPrestamoGrupal::Columna;

    // A cell typed into, with the grid's change event.
    static void Edit(dlgPrestamoGrupal* d, int row, int col, const char* value)
    {
        d->Grid()->SetCellValue(row, col, value);
        wxGridEvent event(d->Grid()->GetId(), wxEVT_GRID_CELL_CHANGED, d->Grid(), row, col);
        d->Grid()->ProcessWindowEvent(event);
    }

    // The officer's save of a member: the loan as stored but the values given.
    std::string MemberSaved(long prestamo, const std::map<std::string, std::string>& given) const
    {
        std::map<std::string, std::string> all = {{"pestatus", "k.estatusprestamoid"}};
        for (const auto& g : given) all[g.first] = g.second;
        return OtherSave("uprestamo", "prestamo k WHERE k.prestamoid = " + std::to_string(prestamo), all);
    }
};

} // namespace

TEST_F(OtherUserSavedGroupTest, AMemberAnotherOfficerSavedIsNeitherWrittenOverNorTakenOut)
{
    // The demo's application waiting for authorisation: group 3, three members.
    const long first = std::stol(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3"));
    const std::string solicitud = AdminScalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " +
                                              std::to_string(first));
    const std::string members = "SELECT string_agg(p::text, ';' ORDER BY p.prestamoid) FROM prestamo p WHERE "
                                "p.grupoid = 3 AND p.nosolicitud = " + solicitud;
    struct Case
    {
        const char* what;
        int changed;                // the member row the officer saves
        std::map<std::string, std::string> given;
        int row;                    // the member row the window changes
        const char* monto;          // as the window types it
    };
    const Case cases[] = {
        {"the officer notes the second member, the window takes her out", 1,
         {{"pobservaciones", "'PRIMERA VISITA DEL OTRO'"}}, 1, "0"},
        {"the officer lowers the third member's amount, the window takes her out", 2, {{"pmonto", "4000"}}, 2, "0"},
        {"the officer notes the second member, the window takes the third out", 1,
         {{"pobservaciones", "'SEGUNDA VISITA DEL OTRO'"}}, 2, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPtr<dlgPrestamoGrupal> d(new dlgPrestamoGrupal(nullptr, first));
        ASSERT_GE(d->Grid()->GetNumberRows(), 3);
        const long changed = std::stol(Utf8(d->Grid()->GetCellValue(c.changed, Col::ColID)));
        // A member written or taken out would show in the group's rows.
        ExpectRefusedAfterOtherSave(d.get(), {members, MemberSaved(changed, c.given),
                                              [&] { Edit(d.get(), c.row, Col::ColMonto, c.monto); }, kGuardar});
        if (HasFatalFailure()) return;
    }
}
