// The employers' list deleting through "Eliminar" as a user confirming every box: an employer of clients or
// of guarantors stays, refused in Spanish with every table as it was; one of nobody goes, and no row of any
// table still names it. A client's scanned document deleted from the checklist goes with its stored file and
// nothing else.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "admin/CatalogWindowTestSupport.h"
#include "clients/dlgDocumentos.h"
#include "clients/dlgEmpresasGrid.h"
#include "clients/dlgGrupoGrid.h"
#include "common/Guarded.h"
#include "model/cGrupo.h"
#include "support/ChecklistTest.h"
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

// No window offers to delete a group; its record deletes it as a window would, guarded. A group with loans
// or with a loan application of its own stays; a group of nobody's loans goes with its memberships.
TEST_F(DeletionsTest, AGroupWithLoansOrAnApplicationStaysAndAGroupOfNoLoansGoes)
{
    const std::string prestamos = AdminScalar("SELECT min(grupoid) FROM prestamo WHERE grupoid > 1");
    ASSERT_FALSE(prestamos.empty());
    const std::string cliente = AdminScalar(
        "SELECT min(c.clienteid) FROM cliente c WHERE c.clienteid > 1 AND NOT EXISTS (SELECT 1 FROM integrante i "
        "WHERE i.clienteid = c.clienteid)");
    ASSERT_FALSE(cliente.empty());
    // An application taken for a group whose loans are not there: the number stays the group's.
    const std::string solicitud = AdminScalar("SELECT igrupo(1, 'LAS SOLICITANTES', 0, '10:00')");
    AdminExec("INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) SELECT 1, "
              "coalesce(max(nosolicitud), 0) + 1, " + solicitud + ", 1 FROM solicitudprestamo");
    const std::string libre = AdminScalar("SELECT igrupo(1, 'LAS SIN PRESTAMO', 1, '10:00')");
    AdminExec("SELECT iintegrante(" + cliente + ", " + libre + ", 1, 0)");
    LoadCatalogGrupos();
    WindowPtr<dlgGrupoGrid> list(new dlgGrupoGrid(nullptr));
    wxGrid* grid = list->List().Grid();
    auto grupo = [&](const std::string& id) {
        return Deletion{"grupo " + id,
                        [&list, id] {
                            RunGuarded([&] {
                                cGrupo g;
                                g.GrupoID = std::stoi(id);
                                g.Load();
                                g.Delete();
                            });
                            list->FillGrid();
                        },
                        [grid, id] { return RowWith(grid, id) >= 0; },
                        [id] { return CatalogoGrupos.count(std::stoi(id)) > 0; }};
    };
    ExpectRefused(grupo("1"), "no se elimina");
    ExpectRefused(grupo(prestamos), "no se puede eliminar");
    ExpectRefused(grupo(solicitud), "no se puede eliminar");
    ExpectDeleted(grupo(libre), "public.grupo", {"public.integrante"}, {{libre, "^grupoid$"}});
}

namespace {

// The checklist of the demo client with a scanned identification (type 2), from her row of the client list.
class DocumentDeletionsTest : public DeletionsFixture<ChecklistTest<dlgDocumentos>>
{
protected:
    void SetUp() override
    {
        DeletionsFixture<ChecklistTest<dlgDocumentos>>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunCommand("SET search_path TO public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        const std::string month =
            AdminScalar("SELECT to_char(fechasolicitud, 'YYYY MM') FROM cliente WHERE clienteid = 10");
        LoadCatalogClientes(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5)));
        for (auto it = CatalogoClientes.rbegin(); it != CatalogoClientes.rend() && it->first != 10; ++it) ++m_row;
        ASSERT_LT(m_row, static_cast<int>(CatalogoClientes.size()));
    }
    void TearDown() override
    {
        CatalogoClientes.clear();
        DeletionsFixture<ChecklistTest<dlgDocumentos>>::TearDown();
    }
    std::string Stored(int tipo) const override
    {
        return AdminScalar("SELECT usuario || '|' || entregado || '|' || coalesce(fecha::text, '') FROM documento "
                           "WHERE clienteid = 10 AND prestamoid IS NULL AND tipodocumentoid = " + std::to_string(tipo));
    }
    // Every stored file (large object) with a digest of its bytes.
    std::vector<std::string> StoredFiles() const
    {
        return AdminLines("SELECT m.oid, md5(lo_get(m.oid)) FROM pg_largeobject_metadata m ORDER BY 1");
    }
    std::string ScanOf(int tipo) const
    {
        return AdminScalar("SELECT coalesce((SELECT loid::text FROM clientedoc WHERE clienteid = 10 AND "
                           "tipodocumentoid = " + std::to_string(tipo) + "), '0')");
    }

    int m_row = 0;
};

} // namespace

TEST_F(DocumentDeletionsTest, AScanGoesWithItsStoredFileAndNothingElse)
{
    Open(m_row);
    // Another scan of hers, captured through the window, which must stay.
    Click(RowOf(4), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(m_folder->MakePdf("acta.pdf").string()),
                  ExpectMessage("Información", "Registro Exitoso"));
    const std::string acta = ScanOf(4), identificacion = ScanOf(2);
    ASSERT_NE(acta, "0");
    ASSERT_NE(identificacion, "0") << "the demo's scanned identification";
    // Viewed first, so its copy is in the working folder.
    Click(RowOf(2), kColDocumento);
    SendCommand(dlg, kVer);
    ASSERT_TRUE(std::filesystem::exists("doc.pdf"));

    const std::vector<std::string> files = StoredFiles();
    const Deletion scan{"the scan of the identification",
                        [this] {
                            Click(RowOf(2), kColDocumento);
                            SendCommand(dlg, kBorrar);
                        },
                        [this] { return Cell(RowOf(2), kColDigitalizado) == "1"; },
                        [] {
                            RunCommand("select * from sdoc(10,2);", Echo::None);
                            const bool stored = ResultRows() > 0;
                            SetSessionResult(nullptr);
                            return stored;
                        }};
    ExpectDeleted(scan, "public.clientedoc", {}, {});
    EXPECT_EQ(ScanOf(2), "0");
    EXPECT_EQ(ScanOf(4), acta);
    EXPECT_FALSE(std::filesystem::exists("doc.pdf")) << "the copy viewed goes too";
    // Its file is gone from the database and every other one is there with its bytes.
    std::vector<std::string> left;
    for (const std::string& f : files)
        if (f.rfind(identificacion + "|", 0) != 0) left.push_back(f);
    EXPECT_EQ(left.size() + 1, files.size());
    EXPECT_EQ(StoredFiles(), left);

    // The checklist opened again shows no mark for it, and the other still has its own.
    Open(m_row);
    EXPECT_EQ(Cell(RowOf(2), kColDigitalizado), "");
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "1");
}
