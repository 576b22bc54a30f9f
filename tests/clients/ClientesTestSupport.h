// Test support of the client-file windows: a database with the catalogues the windows show, stand-in
// functions in a schema of their own ahead of the search path, clients of a month of their own, and the
// client search answered as a user would.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/testing.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"


inline bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The client search as a user answers it: types a paternal surname, refreshes and double-clicks a row of
// the matches; with no surname it is closed without a choice.
class SearchAndChoose : public wxExpectModalBase<dlgBusqueda, SearchAndChoose>
{
public:
    SearchAndChoose(const char* paterno, int row = 0) : m_paterno(paterno), m_row(row) {}

protected:
    int OnInvoked(dlgBusqueda* dlg) const override
    {
        if (!m_paterno) return wxID_CANCEL;
        dlg->Paterno()->SetValue(wxString::FromUTF8(m_paterno));
        wxCommandEvent refresh(wxEVT_MENU, 0);
        dlg->ProcessWindowEvent(refresh);
        wxGridEvent dclick(dlg->Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, dlg->Grid(), m_row, 0);
        dlg->Grid()->ProcessWindowEvent(dclick);
        return dlg->GetReturnCode();
    }

private:
    const char* m_paterno;
    int m_row;
};

class ClientesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        gNombreSucursal = "Matriz";
        gSucursalID = 1;
        gSerie = "ADM";
        LoadCatalogSucursales();
        LoadCatalogEstatusCliente();
        LoadCatalogTipoCliente();
        LoadCatalogPersona();
        CatalogoClientes.clear();
    }
    void TearDown() override
    {
        ResetTestClock();
        CatalogoClientes.clear();
        DbTest::TearDown();
    }

    // Five client files of May 2031 (the clock of the tests that list them): a member with an apostrophe in
    // his surname, a legal person, a member without a maternal surname, an application without a key, and
    // PEÑA, the lowest id. Ids 951 to 955; no other client of the demo falls in that month.
    void AddClientsOfMay2031()
    {
        AdminExec(Latin1(u8R"SQL(
            INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                                 clave, nombre, paterno, materno, razonsocial, fechasolicitud)
            VALUES (951, 1, 1, 2, 1, 951, 'P31-000001', 'JOSÉ ÁNGEL', 'PEÑA', 'ÁLVAREZ', '', '2031-05-02'),
                   (952, 1, 1, 2, 1, 952, 'P31-000002', 'LUCA', 'D''ANGELO', 'MÜLLER', '', '2031-05-14'),
                   (953, 1, 2, 2, 3, 953, 'P31-000003', 'JORGE', 'GÓMORA', 'FLORES', 'PAPELERÍA LA ÑANDÚ, S.A.',
                    '2031-05-20'),
                   (954, 1, 1, 2, 2, 954, 'P31-000004', 'ANA', 'RUIZ', '', '', '2031-05-31'),
                   (955, 1, 1, 1, 1, 955, ' ', 'SIN', 'CLAVE', 'AÚN', '', '2031-05-31');
        )SQL"));
    }

    wxFrame owner{nullptr, wxID_ANY, "prueba"};
};
