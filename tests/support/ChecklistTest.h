// What the tests of the document checklists (a client's, a loan's) share: the windows' commands and columns, a
// working folder of the test's own with the session's user and catalogues, the table's cells and clicks, the
// row of a document type, the large objects counted, and the steps both windows take alike: the tools before
// a row is current, a write refused by the database, and a view of a document without a scan.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include "support/DocumentFiles.h"
#include "widgets/advtable/AdvTableTestSupport.h"

template <class Dialog> class ChecklistTest : public DbTest
{
protected:
    enum { kNuevo = 10005, kGuardar = 10006, kVer = 10007, kCapturar = 10008, kBorrar = 10009 };
    enum { kColId, kColTipo, kColDocumento, kColUsuario, kColEntregado, kColFecha, kColDigitalizado };
    static constexpr const char* kAdministrador = " ADMINISTRADOR DEL SISTEMA";

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The exchange file "doc.pdf" has a fixed name: each test works in a folder of its own.
        m_folder = std::make_unique<ScratchFolder>();
        ASSERT_FALSE(m_folder->Path().empty());
        gSerie = "ADM";
        gSucursalID = 1;
        LoadCatalogUsuarios();
        LoadCatalogTipoDocumento();
        ClearOpenedDocuments();
    }
    void TearDown() override
    {
        if (dlg) dlg->Destroy();
        ResetTestClock();
        ClearOpenedDocuments();
        CatalogoUsuarios.clear();
        CatalogoUsuariosPorNombre.clear();
        CatalogoTipoDocumento.clear();
        gSerie.clear();
        m_folder.reset();
        DbTest::TearDown();
    }

    // The window of a client-list row or of a loan, shown.
    template <class Key> Dialog* Open(Key key)
    {
        if (dlg) dlg->Destroy();
        dlg = new Dialog(nullptr, key);
        dlg->Show();
        return dlg;
    }

    wxAdvTable* Table() { return dlg->Checklist().Table(); }
    std::string Cell(int row, int col) { return Utf8(dlg->Checklist().Cell(row, col)); }
    void Click(int row, int col) { advtest::LeftClick(Table(), advtest::CellPoint(Table(), row, col)); }
    // The table row of a document type.
    int RowOf(int tipo)
    {
        for (int r = 0; r < dlg->Checklist().RowCount(); ++r)
            if (Cell(r, kColTipo) == std::to_string(tipo)) return r;
        ADD_FAILURE() << "no row of type " << tipo;
        return 0;
    }
    // "usuario|entregado|yyyy-mm-dd" of the document of a type, as stored.
    virtual std::string Stored(int tipo) const = 0;
    int LargeObjects() const { return std::stoi(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata")); }
    // zt_bloquea(): a trigger function that refuses any write with "Documento bloqueado por auditoria".
    void CreateBlockingFunction()
    {
        AdminExec("CREATE FUNCTION zt_bloquea() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$ BEGIN RAISE EXCEPTION 'Documento bloqueado por auditoria'; END $$");
    }

    // Before a click no row is current: viewing, capturing and deleting say so; F4 and F10 only echo.
    void ExpectToolsWithoutACurrentRow()
    {
        EchoCapture echo;
        wxTEST_DIALOG(
            {
                SendCommand(dlg, kVer);
                SendCommand(dlg, kCapturar);
                SendCommand(dlg, kBorrar);
            },
            ExpectMessage("Error", "Seleccione el registro"), ExpectMessage("Error", "Seleccione el registro"),
            ExpectMessage("Error", "Seleccione el registro"));
        SendCommand(dlg, kNuevo);
        SendCommand(dlg, kGuardar);
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Nuevo", ""}));
        EXPECT_TRUE(OpenedDocuments().empty());
    }

    // The delivered write of a type's row refused by the database (zt_bloquea on every update of documento):
    // the tick goes back, user and date stay as they were, the stored row too, and nothing is left open.
    void ExpectRefusedDeliveredWrite(int tipo)
    {
        AdminExec("CREATE TRIGGER bloqueo BEFORE UPDATE ON documento FOR EACH ROW EXECUTE FUNCTION zt_bloquea()");
        const int row = RowOf(tipo);
        const std::string entregado = Cell(row, kColEntregado), usuario = Cell(row, kColUsuario),
                          fecha = Cell(row, kColFecha), stored = Stored(tipo);
        wxTEST_DIALOG(Click(row, kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", "Documento bloqueado por auditoria"));
        EXPECT_EQ(Cell(row, kColEntregado), entregado);
        EXPECT_EQ(Cell(row, kColUsuario), usuario);
        EXPECT_EQ(Cell(row, kColFecha), fecha);
        EXPECT_EQ(Stored(tipo), stored);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    }

    // Viewing the current document, which has no scan, removes "doc.pdf", opens nothing and says nothing.
    void ExpectViewWithoutScanOpensNothing()
    {
        ClearOpenedDocuments();
        std::ofstream("doc.pdf") << "viejo";
        SendCommand(dlg, kVer);
        EXPECT_FALSE(std::filesystem::exists("doc.pdf"));
        EXPECT_TRUE(OpenedDocuments().empty());
    }

    Dialog* dlg = nullptr;
    std::unique_ptr<ScratchFolder> m_folder;
};
