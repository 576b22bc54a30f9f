// Test support of the notice board windows: a database with the branch and user catalogues they show, the
// login of the demo administrator at the head office, a working directory of the test's own for the report
// files, and stand-in functions in a schema ahead of the search path.
#pragma once
#include <cctype>
#include <string>
#include <vector>
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "collections/dlgGestion.h"
#include "collections/dlgTablon.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

inline std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class TablonWindowTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogSucursales();
        LoadCatalogUsuarios();
        LoadCatalogTablon();
        gSucursalID = 1;
        gSerie = "ADM";
        gNombreSucursal = FromLatin1(CatalogoSucursales.at(1).Nombre);
        gHomoclave = "MTZ";
    }
    void TearDown() override
    {
        ResetTestClock();
        CatalogoTablon.clear();
        CatalogRowCounts[43] = 0;
        ReportTest::TearDown();
    }

    // A client's key as stored.
    std::string Clave(int clienteId) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(clienteId));
    }
    // One stored column of a notice, as text ('' for NULL).
    std::string Stored(int32_t tablonId, const char* column) const
    {
        return AdminScalar(std::string("SELECT coalesce(") + column + "::text, '') FROM tablon WHERE tablonid = " +
                           std::to_string(tablonId));
    }
    int32_t LastTablonID() const { return std::stoi(AdminScalar("SELECT coalesce(max(tablonid), 0) FROM tablon")); }
    std::string NoticeCount() const { return AdminScalar("SELECT count(*) FROM tablon"); }
};

// The typed guards of the collection windows: the events read, and a stored action or notice opened as its
// list opens it.
class TypedCollectionTest : public TablonWindowTest
{
protected:
    void SetUp() override
    {
        TablonWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogEventos();
    }
    // The demo member with the overdue loan (client 9), her first recorded action.
    std::string FirstAction() const { return AdminScalar("SELECT min(gestionid) FROM gestion WHERE clienteid = 9"); }
    static WindowPtr<wxWindow> OpenAction(const std::string &id)
    {
        cGestion g;
        g.GestionID = std::stoi(id);
        g.Load();
        return WindowPtr<wxWindow>(new dlgGestion(nullptr, 9, std::stol(id), g));
    }
    static WindowPtr<wxWindow> OpenNotice(const std::string &id, long cliente)
    {
        cTablon t;
        t.TablonID = std::stoi(id);
        t.Load();
        return WindowPtr<wxWindow>(new dlgTablon(nullptr, t, cliente, std::stoi(id)));
    }
};
