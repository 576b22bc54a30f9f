// Test support of the user windows: a database whose session is the demo administrator's at the head office,
// the catalogues the user window lists, a working directory of the test's own, stand-in functions in a
// schema ahead of the search path, and the user window worked as a user works it.
#pragma once
#include "admin/dlgUsuario.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "model/UserTestSupport.h"
#include "model/cPermisoModulo.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "widgets/advtable/AdvTableTestSupport.h"
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/grid.h>

class UsuarioWindowTest : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        OpenAdministrator();
        gBD = m_dbName;
        gSucursal = "MATRIZ";
        gSucursalID = 1;
        gNombreSucursal = "MATRIZ";
        gSerie = "ADM";
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        PermisosUsuario.clear();
        LoadCatalogs();
    }
    void TearDown() override
    {
        PermisosUsuario.clear();
        ResetTestClock();
        m_dir.reset();
        UserDbTest::TearDown();
    }

    // The session as the demo administrator, stand-ins first on the search path.
    void OpenAdministrator()
    {
        SessionAsAdministrator();
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
    }

    // The catalogues the user window reads.
    static void LoadCatalogs()
    {
        LoadCatalogSucursales();
        LoadCatalogDepartamentos();
        LoadCatalogCuentas();
        LoadCatalogModulos();
        LoadCatalogUsuarios();
    }

    // The position of a serie in CatalogoUsuarios (the user list's row), -1 when absent.
    static int RowOf(const std::string &serie)
    {
        char key[4];
        std::snprintf(key, sizeof key, "%-3.3s", serie.c_str());
        auto it = CatalogoUsuarios.find(key);
        return it == CatalogoUsuarios.end() ? -1 : static_cast<int>(std::distance(CatalogoUsuarios.begin(), it));
    }

    // Every statement of the sessions opened from now on logged (see UserDbTest); the session reopened.
    void LogEveryStatementFromNow()
    {
        LogEveryStatement();
        OpenAdministrator();
    }

    // The ids of the modules of a department (the ones a new user of it gets ticked).
    static std::set<int> ModulesOf(int departamentoId)
    {
        std::set<int> out;
        for (const auto &[id, modulo] : CatalogoModulos)
            if (modulo.DepartamentoID == departamentoId)
                out.insert(id);
        return out;
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};

// Working the user window as the user does.
class UsuarioForm
{
public:
    explicit UsuarioForm(int row) : d(new dlgUsuario(nullptr, row))
    {
        d->Show();
        advtest::Settle();
    }

    dlgUsuario *operator->() const { return d.get(); }
    dlgUsuario *get() const { return d.get(); }

    void Pick(wxOwnerDrawnComboBox *list, const char *prefix)
    {
        const int at = EntryStartingWith(list, prefix);
        ASSERT_GE(at, 0) << prefix;
        PickEntry(list, at);
    }
    // Fills what a new user needs: department, account, login name, password, name and "Activo:".
    void Fill(const char *departamento, const std::string &login, const std::string &password)
    {
        Pick(d->Departamento(), departamento);
        Pick(d->Cuenta(), "110101 ");
        d->UsuarioID()->ChangeValue(FromLatin1(login));
        d->Password()->ChangeValue(FromLatin1(password));
        d->Nombre()->ChangeValue(wxString::FromUTF8("JOSÉ O'BRIEN"));
        d->Activo()->SetValue(true);
    }
    // F10 answered Yes (or No).
    void Save(int answer = wxID_YES)
    {
        wxTEST_DIALOG(SendCommand(d.get(), 10011), ExpectMessage("Pregunta", "Registrar ?", answer));
    }
    // F10 refused with a message.
    void Refused(const std::string &utf8Message)
    {
        wxTEST_DIALOG(SendCommand(d.get(), 10011), ExpectMessage("Error", utf8Message.c_str()));
    }
    // F10 answered Yes, then refused by the database with a message.
    void SaveRefused(const std::string &utf8Message)
    {
        wxTEST_DIALOG(SendCommand(d.get(), 10011), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", utf8Message.c_str()));
    }

    // The rows of a tab: "module:description:tick".
    std::vector<std::string> Rows(int tab) const
    {
        std::vector<std::string> out;
        wxAdvTable *t = d->Table(tab);
        for (int r = 0; r < t->GetRowCount(); ++r)
            out.push_back(Utf8(t->GetCellValue(r, 0)) + ":" + Utf8(t->GetCellValue(r, 1)) + ":" +
                          Utf8(t->GetCellValue(r, 2)));
        return out;
    }
    // A click on a module's tick, on the tab that lists it.
    void Toggle(int modulo)
    {
        for (int tab = 0; tab < dlgUsuario::kTabs; ++tab) {
            wxAdvTable *t = d->Table(tab);
            for (int r = 0; r < t->GetRowCount(); ++r)
                if (t->GetCellValue(r, 0) == wxString::Format("%i", modulo)) {
                    d->Tabs()->SetSelection(tab);
                    advtest::Settle();
                    advtest::LeftClick(t, advtest::CellPoint(t, r, 2));
                    return;
                }
        }
        ADD_FAILURE() << "no tab lists module " << modulo;
    }

private:
    WindowPtr<dlgUsuario> d;
};
