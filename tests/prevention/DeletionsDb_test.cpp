// The watch list deleting through "Eliminar" as a user confirming every box: the person goes, no row of any
// table still names it, and neither the list nor a search finds it.
#include <gtest/gtest.h>
#include <string>
#include "prevention/PldListTestSupport.h"
#include "prevention/dlgPersonasExpuestas.h"
#include "support/Deletions.h"

namespace {

const int kEliminar = 10008;

class DeletionsTest : public DeletionsFixture<PldListTest>
{
};

} // namespace

TEST_F(DeletionsTest, APersonOfTheWatchListGoesAndNothingNamesIt)
{
    const std::string id = AdminScalar("SELECT ilistapld(2, 'RAMIRO', 'QUEZADA', 'IBARRA', 'QUIR700101AB1', "
                                       "'EL GUERO', 'CALLE 5')");
    WindowPtr<dlgPersonasExpuestas> list(new dlgPersonasExpuestas(nullptr));
    wxGrid* grid = list->List().Grid();
    const Deletion persona{"listapld " + id,
                           [&list, grid, id] {
                               const int row = RowOf(grid, 0, id);
                               ASSERT_GE(row, 0) << id;
                               grid->SetGridCursor(row, 0);
                               ClickRow(grid, row);
                               SendCommand(list.get(), kEliminar);
                           },
                           [grid, id] { return RowOf(grid, 0, id) >= 0; },
                           [this, id] {
                               return AdminScalar("SELECT count(*) FROM spersonasexpuestas('', 'quezada', '') "
                                                  "WHERE listapldid = " + id) != "0";
                           }};
    ExpectDeleted(persona, "public.listapld", {}, {{id, "listapld"}});
}
