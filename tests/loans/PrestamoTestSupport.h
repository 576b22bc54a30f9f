// Test support of the individual loan application window: the catalogues it reads loaded from a fresh test
// database, the window opened as the loan lists open it, a user's typing, picks and dates, the demo's
// clients and loans, and the loan invariants after each test.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/dateevt.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include "loans/dlgPrestamo.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include "support/LoanCheck.h"

using LoanWindow = WindowPtr<dlgPrestamo>;

class PrestamoTest : public DbTest
{
protected:
    // Tool and key commands of the window.
    static const int kGuardar = 10006, kBuscar = 10027;

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSerie = "ADM";
        gSucursalID = 1;
        LoadCatalogProductosA();
        LoadCatalogEstatusPrestamo();
        LoadCatalogUsuarios();
        LoadCatalogFinalidad();
        LoadCatalogCondicionPago();
        LoadCatalogTipoGarantia();
    }
    void TearDown() override
    {
        if (TransactionDepth > 0) RollbackTransaction();
        ResetTestClock();
        if (!IsSkipped() && !m_dbName.empty()) ExpectLoanRowsConsistent(m_dbName);
        CatalogoProductosA.clear();
        CatalogoEstatusPrestamo.clear();
        CatalogoUsuarios.clear();
        CatalogoUsuariosPorNombre.clear();
        CatalogoFinalidad.clear();
        CatalogoCondicionPago.clear();
        CatalogoTipoGarantia.clear();
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        gSerie.clear();
        gClaveCliente.clear();
        gNombreCompletoCliente.clear();
        DbTest::TearDown();
    }

    static LoanWindow Open(long prestamoID = -1, int ministraciones = 1)
    {
        return LoanWindow(new dlgPrestamo(nullptr, prestamoID, ministraciones));
    }

    // Typing into a box: the text-changed handlers run as they do for the user.
    static void Type(wxTextCtrl* field, const char* utf8) { field->SetValue(wxString::FromUTF8(utf8)); }
    // A pick of the entry with exactly this text.
    static void Pick(wxOwnerDrawnComboBox* choice, const char* utf8)
    {
        const int item = choice->FindString(wxString::FromUTF8(utf8), true);
        ASSERT_NE(item, wxNOT_FOUND) << utf8;
        PickEntry(choice, item);
    }
    static std::string DateOf(const wxDatePickerCtrl* picker)
    {
        return Utf8(picker->GetValue().Format("%Y-%m-%d"));
    }
    static std::vector<std::string> Entries(const wxOwnerDrawnComboBox* choice)
    {
        std::vector<std::string> entries;
        for (unsigned i = 0; i < choice->GetCount(); ++i) entries.push_back(Utf8(choice->GetString(i)));
        return entries;
    }

    std::string Clave(int clienteID) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(clienteID));
    }
    // A client with a key, no loan and no notice in force (the lowest id).
    int SinPrestamos() const
    {
        return static_cast<int>(Number(
            "SELECT min(c.clienteid) FROM cliente c WHERE c.clienteid > 1 AND btrim(c.clave) <> '' AND NOT EXISTS "
            "(SELECT 1 FROM prestamo p WHERE p.clienteid = c.clienteid) AND NOT EXISTS (SELECT 1 FROM tablon t WHERE "
            "t.clienteid = c.clienteid)"));
    }
    // The client of a typed key, found with F3 (the client has no notice in force).
    void FindClient(dlgPrestamo* d, int clienteID) const
    {
        d->Clave()->ChangeValue(wxString::FromUTF8(Clave(clienteID)));
        SendCommand(d, kBuscar);
        ASSERT_EQ(d->IdCliente(), clienteID);
    }
    int64_t Number(const std::string& sql) const
    {
        const std::string v = AdminScalar(sql);
        return v.empty() ? 0 : std::stoll(v);
    }
    // The demo loan of a client (the lowest id).
    long LoanOf(int clienteID) const
    {
        return static_cast<long>(Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = " +
                                        std::to_string(clienteID)));
    }
    std::string LoanField(long prestamoID, const std::string& expression) const
    {
        return AdminScalar("SELECT " + expression + " FROM prestamo WHERE prestamoid = " + std::to_string(prestamoID));
    }
    int64_t LoanCount() const { return Number("SELECT count(*) FROM prestamo"); }

    // A complete new application of client 15 on product PI, ready to save.
    void FillNewApplication(dlgPrestamo* d, const char* estatus = "AUTORIZADO") const
    {
        FindClient(d, 15);
        Type(d->Monto(), "5,000");
        Pick(d->Producto(), "CREDITO INDIVIDUAL");
        Pick(d->Estatus(), estatus);
        Pick(d->CondicionPago(), Utf8(d->CondicionPago()->GetString(0)).c_str());
        Type(d->NoAmortizaciones(), "10");
        Type(d->PeriodoDias(), "30");
    }
};

// The same with the group catalogues the group loan window reads.
class PrestamoGrupoTest : public PrestamoTest
{
protected:
    void SetUp() override
    {
        PrestamoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogGrupos();
        LoadCatalogTipoIntegrante();
    }
    void TearDown() override
    {
        CatalogoGrupos.clear();
        CatalogoGruposPorNombre.clear();
        CatalogoTipoIntegrante.clear();
        PrestamoTest::TearDown();
    }
};
