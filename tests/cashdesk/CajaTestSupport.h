// Shared set-up of the teller window tests: the demo teller's session (serie CAJ, without the module that
// moves the operation date), the catalogues the window reads, the demo clients' keys and contracts, a
// deposit posted as a registration posts it, authorisation codes, and the invariants after each test.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <wx/frame.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "model/Catalogs.h"
#include "model/cAutorizacion.h"
#include "model/cTransaccion.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCancelarFolio.h"
#include <vector>

class CajaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));
        gSucursalID = 1;
        gSerie = "CAJ";
        gHomoclave = "MTZ";
        cTransaccion().Clear();
        LoadCatalogProductosP();
        LoadCatalogInstrumentos();
        LoadCatalogChequeras();
    }
    void TearDown() override
    {
        w.reset();
        ResetTestClock();
        if (TransactionDepth > 0) RollbackTransaction();
        cTransaccion().Clear();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectCountLinesConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    // The cancellation window on a folio of ADM's, today, answered Yes: "Registro Exitoso".
    void CancelFolio(dlgCaja& c, const std::string& folio)
    {
        dlgCancelarFolio cancelar(&c);
        cancelar.Folio()->ChangeValue(folio);
        cancelar.Concepto()->ChangeValue("ERROR DE CAPTURA");
        wxTEST_DIALOG(
            {
                wxCommandEvent tool(wxEVT_TOOL, 1);
                cancelar.OnCancelar(tool);
            },
            ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES), ExpectMessage("Información", "Registro Exitoso"));
    }
    std::string Key(int32_t client) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(client));
    }
    int32_t Contract(int32_t client, const char* product) const
    {
        return std::stoi(AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = " + std::to_string(client) +
                                     " AND productopid = '" + product + "'"));
    }
    std::string Scalar(const std::string& sql) const { return AdminScalar(sql); }

    // A cash deposit into the client's savings account, registered as the teller registers one.
    void PostDeposit(int32_t client, double amount)
    {
        cDeposito d;
        d.ClienteID = client;
        d.ContratoID = Contract(client, "AA");
        CopyBounded(d.Serie, "CAJ");
        CopyBounded(d.Producto, "AA");
        CopyBounded(d.Clave, Key(client));
        d.Importe = amount;
        PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = d;
        Post(amount);
    }
    // Registers what is pending with that much cash, dated today.
    int32_t Post(double cash)
    {
        cTransaccion t;
        t.Efectivo = cash;
        t.SetFecha(cFecha().Today());
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const int32_t id = t.TransaccionID;
        t.Clear();
        return id;
    }

    // A new authorisation code issued by the session's user, as the authorisation window issues one.
    struct Codigo
    {
        int32_t id = 0;
        std::string clave;
    };
    Codigo IssueCode(const char* motivo = "RETIRO")
    {
        cAutorizacion a;
        a.Clear();
        a.SetSerie(ToLatin1CString(gSerie).c_str());
        a.SetMotivo(motivo);
        a.SetFecha(cFecha().Today());
        a.Insert();
        a.Load();
        return {a.AutorizacionID, a.Clave};
    }

    // The teller window under test, destroyed before the database checks.
    dlgCaja& Open()
    {
        w = WindowPtr<dlgCaja>(new dlgCaja(&owner));
        return *w;
    }

    wxFrame owner{nullptr, wxID_ANY, "caja"};
    WindowPtr<dlgCaja> w;
};

// The notices in force of a client, in the order the window shows them (UTF-8).
inline std::vector<std::string> NoticesOf(long client)
{
    RunCommand(FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", client), Echo::None);
    std::vector<std::string> texts;
    for (int r = 0; r < ResultRows(); ++r) texts.push_back(Utf8(ResultString(r, 0)));
    SetSessionResult(nullptr);
    return texts;
}

// F3 with the key typed, the client's notices answered in order.
inline void Search(dlgCaja& w, const wxString& key, long client)
{
    w.Clave()->ChangeValue(key);
    const std::vector<std::string> notices = NoticesOf(client);
    ASSERT_LE(notices.size(), 2u);
    if (notices.empty()) {
        SendCommand(&w, dlgCaja::kBuscar);
    } else if (notices.size() == 1) {
        wxTEST_DIALOG(SendCommand(&w, dlgCaja::kBuscar), ExpectMessage("AVISO", notices[0].c_str()));
    } else {
        wxTEST_DIALOG(SendCommand(&w, dlgCaja::kBuscar), ExpectMessage("AVISO", notices[0].c_str()),
                      ExpectMessage("AVISO", notices[1].c_str()));
    }
}

