// The employers' list deleting through "Eliminar" as a user confirming every box: an employer of clients or
// of guarantors stays, refused in Spanish with every table as it was; one of nobody goes, and no row of any
// table still names it.
#include <gtest/gtest.h>
#include <string>
#include "admin/CatalogWindowTestSupport.h"
#include "clients/dlgEmpresasGrid.h"
#include "support/Deletions.h"
#include "support/DialogInput.h"

namespace {

const int kEliminar = 2;

int RowWith(wxGrid* grid, const std::string& key)
{
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (Utf8(wxString(grid->GetCellValue(r, 0)).Trim()) == key) return r;
    return -1;
}

} // namespace

class DeletionsTest : public DeletionsFixture<CatalogWindowTest>
{
protected:
    void SetUp() override
    {
        DeletionsFixture<CatalogWindowTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        KeepAdminConnection();
    }
};

TEST_F(DeletionsTest, AnEmployerOfClientsOrGuarantorsStaysAndAnEmployerOfNobodyGoes)
{
    // The demo's employers by what names them.
    const std::string clientes = AdminScalar(
        "SELECT min(e.empresaid) FROM empresa e WHERE e.empresaid > 1 AND EXISTS (SELECT 1 FROM cliente c WHERE "
        "c.empresaid = e.empresaid)");
    const std::string conyuges = AdminScalar(
        "SELECT min(e.empresaid) FROM empresa e WHERE e.empresaid > 1 AND EXISTS (SELECT 1 FROM cliente c WHERE "
        "c.empresaconyugeid = e.empresaid) AND NOT EXISTS (SELECT 1 FROM cliente c WHERE c.empresaid = e.empresaid)");
    const std::string avales = AdminScalar(
        "SELECT min(e.empresaid) FROM empresa e WHERE e.empresaid > 1 AND EXISTS (SELECT 1 FROM aval a WHERE "
        "a.empresaid = e.empresaid) AND NOT EXISTS (SELECT 1 FROM cliente c WHERE e.empresaid IN (c.empresaid, "
        "c.empresaconyugeid))");
    const std::string libre = AdminScalar(
        "SELECT min(e.empresaid) FROM empresa e WHERE e.empresaid > 1 AND NOT EXISTS (SELECT 1 FROM aval a WHERE "
        "a.empresaid = e.empresaid) AND NOT EXISTS (SELECT 1 FROM cliente c WHERE e.empresaid IN (c.empresaid, "
        "c.empresaconyugeid))");
    ASSERT_FALSE(clientes.empty());
    ASSERT_FALSE(avales.empty());
    ASSERT_FALSE(libre.empty());
    LoadCatalogs();
    WindowPtr<dlgEmpresasGrid> list(new dlgEmpresasGrid(nullptr));
    wxGrid* grid = list->List().Grid();
    auto empresa = [&](const std::string& id) {
        return Deletion{"empresa " + id,
                        [&list, grid, id] {
                            const int row = RowWith(grid, id);
                            ASSERT_GE(row, 0) << id;
                            grid->SetGridCursor(row, 0);
                            ClickCell(grid, row);
                            SendCommand(list.get(), kEliminar);
                        },
                        [grid, id] { return RowWith(grid, id) >= 0; },
                        [id] { return CatalogoEmpresas.count(std::stoi(id)) > 0; }};
    };
    ExpectRefused(empresa("1"), "no se elimina");
    ExpectRefused(empresa(clientes), "no se puede eliminar");
    if (!conyuges.empty()) ExpectRefused(empresa(conyuges), "no se puede eliminar");
    ExpectRefused(empresa(avales), "no se puede eliminar");
    ExpectDeleted(empresa(libre), "public.empresa", {}, {{libre, "empresa"}});
}
