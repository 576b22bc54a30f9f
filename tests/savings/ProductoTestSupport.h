// Test support for the savings product windows: the catalogues they read loaded from a fresh test database,
// and the ways a user works them (tools, choices, the account search).
#pragma once
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/odcombo.h>
#include <wx/testing.h>

inline std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// A menu command or tool id sent to a window, as a click or an accelerator would.
inline void SendCommand(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Picks an entry of a drop-down list as the user does: the selection, then its event.
inline void PickEntry(wxOwnerDrawnComboBox* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(choice->GetValue());
    choice->ProcessWindowEvent(event);
}

// The position of the first entry of a list whose text starts with a prefix (UTF-8); -1 when none does.
inline int EntryStartingWith(const wxOwnerDrawnComboBox* choice, const char* prefix)
{
    const wxString p = wxString::FromUTF8(prefix);
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (choice->GetString(i).StartsWith(p))
            return static_cast<int>(i);
    return -1;
}

// The ledger account search as the user works it: type a pattern, refresh, double-click the row of a code;
// or (no pattern) close it without a choice.
class SearchAccount : public wxExpectModalBase<dlgBusquedaCuenta, SearchAccount>
{
public:
    explicit SearchAccount(const char* code) : m_code(code) {}

protected:
    int OnInvoked(dlgBusquedaCuenta* dlg) const override
    {
        if (!m_code)
            return wxID_CANCEL;
        dlg->Patron()->SetValue(m_code);
        wxCommandEvent refresh(wxEVT_MENU, 0);
        dlg->ProcessWindowEvent(refresh);
        for (int r = 0; r < dlg->Grid()->GetNumberRows(); ++r)
            if (dlg->Grid()->GetCellValue(r, 0).Trim() == m_code) {
                wxGridEvent dclick(dlg->Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, dlg->Grid(), r, 0);
                dlg->Grid()->ProcessWindowEvent(dclick);
                return dlg->GetReturnCode();
            }
        ADD_FAILURE() << "the search does not list " << m_code;
        return wxID_CANCEL;
    }

private:
    const char* m_code;
};

class ProductoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Stand-in functions of a test go into a schema of their own ahead of the search path.
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        AccountSelection.clear();
        LoadCatalogCuentas();
        LoadCatalogClasificacionProducto();
        LoadCatalogProductosP();
    }
    void TearDown() override
    {
        CatalogoProductosP.clear();
        CatalogoCuentas.clear();
        CatalogoClasificacionProducto.clear();
        AccountSelection.clear();
        DbTest::TearDown();
    }

    // The position of a product in the catalogue, as the list hands it to the editor.
    static int PositionOf(const char* code)
    {
        int i = 0;
        for (const auto& entry : CatalogoProductosP) {
            if (entry.first == code)
                return i;
            ++i;
        }
        return -1;
    }
    // One column of a stored product, as text ("" when the product is not there).
    std::string Stored(const char* code, const char* column) const
    {
        return AdminScalar(std::string("SELECT coalesce(") + column +
                           "::text, '') FROM productop WHERE productopid = '" + code + "'");
    }
    std::string ProductCount() const { return AdminScalar("SELECT count(*) FROM productop"); }
};

// A top-level window destroyed the toolkit's way when the test lets go of it.
struct DestroyWindow
{
    void operator()(wxWindow* w) const
    {
        if (w)
            w->Destroy();
    }
};
template <class D> using WindowPtr = std::unique_ptr<D, DestroyWindow>;
