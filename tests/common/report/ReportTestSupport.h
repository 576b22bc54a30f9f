// Test support for the report windows and the searches: a private working directory per test (the files
// have fixed names), the branches the branch choices list, clients of a period of their own, and a small
// report window built on the shared frame.
#pragma once
#include "support/Golden.h"
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportDialogFrame.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/SecondBranch.h"

// A working directory of the test's own while it lives (the report files have fixed names, and tests run
// side by side).
class PrivateDirectory
{
public:
    explicit PrivateDirectory(const std::string& tag)
    {
        m_home = wxGetCwd();
        m_dir = m_home + wxString::Format("/report-%d-%s", static_cast<int>(getpid()), tag.c_str());
        if (wxDirExists(m_dir)) wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
        wxMkdir(m_dir);
        wxSetWorkingDirectory(m_dir);
    }
    ~PrivateDirectory()
    {
        wxSetWorkingDirectory(m_home);
        if (wxDirExists(m_dir)) wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& Path() const { return m_dir; }

private:
    wxString m_home, m_dir;
};

// A golden file of the source tree, in the golden folder of a test folder.
inline std::string Golden(const std::string& name, const std::string& folder = "common/report")
{
    return GoldenBytes(folder, name);
}

class ReportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        gNombreSucursal = "Matriz";
        // Stand-in functions of a test go into a schema of their own ahead of the search path.
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        UseBranches();
    }

    // The branches the branch choices list (ids 1, 2, 3; 1 and 3 share a name), as the catalogue holds them.
    void UseBranches()
    {
        CatalogoSucursales.clear();
        const std::pair<int32_t, std::string> rows[] = {{1, "MATRIZ"}, {2, Latin1(u8"TEHUACÁN")}, {3, "MATRIZ"}};
        for (const auto& row : rows) {
            cSucursal branch;
            branch.SucursalID = row.first;
            CopyBounded(branch.Nombre, row.second.c_str());
            branch.NotFound = 0;
            CatalogoSucursales.emplace(row.first, branch);
        }
        CatalogRowCounts[3] = static_cast<int32_t>(CatalogoSucursales.size());
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        DbTest::TearDown();
    }

    // Client files of 2031 only, so the report's period holds exactly them (905 is an application without
    // a key or date). 904 belongs to a second branch, which the database must hold for its file.
    void AddClientsOf2031()
    {
        AddSecondBranch(m_dbName);
        AdminExec(Latin1(u8R"SQL(
            INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno,
                                 razonsocial, fechasolicitud, fechanacimiento, ingresomensual, ingresoextra,
                                 gastomensual)
            VALUES (901, 1, 1, 2, 'T31-000001', 'JOSÉ ÁNGEL', 'PEÑA', 'ÁLVAREZ', '', '2031-02-14', '1980-05-17',
                    18250.50, 0, 9000),
                   (902, 1, 1, 2, 'T31-000002', 'SEÁN', 'O''BRIEN', 'MÜLLER', '', '2031-03-01', NULL,
                    1000, 0, 2234.50),
                   (903, 1, 2, 2, 'T31-000003', 'JORGE', 'GÓMEZ', 'FLORES', 'PAPELERÍA LA ÑANDÚ, S.A.',
                    '2031-03-01', '2011-01-20', 1234567.89, 100, 4321.09),
                   (904, 2, 1, 1, 'T31-000004', 'ROSA', 'LÓPEZ', 'CRUZ', '', '2031-04-30', '1999-12-31', 0, 0, 0),
                   (905, 1, 1, 1, ' ', 'SIN', 'ZAPATA', 'CLAVE', '', NULL, NULL, 0, 0, 0);
        )SQL"));
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};

// The report window the frame's tests drive: client applications of a period.
class dlgRSolicitudesPrueba : public wxDialog
{
public:
    explicit dlgRSolicitudesPrueba(wxWindow* parent, const wxString& csvFile = "solicitudes.csv", bool advTable = false,
                                   bool rowsFromResult = false)
        : wxDialog(parent, wxID_ANY, "Reporte de solicitudes", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
          m_report(this, FrameLayout(advTable, rowsFromResult))
    {
        m_report.AddLabel("Sucursal:");
        m_sucursal = m_report.AddBranchChoice();
        m_report.AddLabel("Del:");
        m_desde = m_report.AddDatePicker(10009);
        m_report.AddLabel("Al:");
        m_hasta = m_report.AddDatePicker(10010);
        m_report.AddLabel("Cliente:");
        m_clave = m_report.AddClientKeyField(10012, &m_clienteId, [this](ClientKeyResult result, const cCliente& c) {
            if (result == ClientKeyResult::NoChoice) return;
            m_nombre->SetLabel(c.ClienteID > 0 ? FromLatin1(c.Paterno) + " " + FromLatin1(c.Nombre) : wxString());
        });
        m_nombre = m_report.AddLabel(wxEmptyString, false);
        for (int i = 0; i < 3; ++i) m_report.AddBlank();
        m_report.SetColumns({{"Clave", 100}, {"Nombre", 250}, {"Solicitud", 80, ReportCell::Date},
                             {"Nacimiento", 80, ReportCell::Date}, {"Ingreso", 100, ReportCell::Amount},
                             {"Gasto", 100, ReportCell::Amount}, {"Disponible", 100, ReportCell::Amount}});
        if (!rowsFromResult) m_report.SetTotals({3, {4, 5, 6}});
        m_report.SetQuery([this] {
            return FormatCommand("select * from rsolicitudesclientes(%i, '%s', '%s');", m_report.BranchId(),
                                 ReportDate(m_desde).TextoSQL, ReportDate(m_hasta).TextoSQL);
        });
        m_report.SetTitle([this] {
            return wxString::Format("SOLICITUDES DEL %s AL %s - %s", ReportDate(m_desde).Texto, ReportDate(m_hasta).Texto,
                                    m_sucursal->GetValue());
        });
        m_report.SetPdf({"solicitudes.pdf", ReportPage::Portrait, ReportWriter::Table,
                         {"CLAVE", "NOMBRE", "SOLICITUD", "NACIMIENTO", "INGRESO", "GASTO", "DISPONIBLE"},
                         {20, 60, 20, 20, 25, 25, 25}, {1, 0, 1, 1, 2, 2, 2}});
        m_report.SetCsv(csvFile, "CLAVE|NOMBRE|SOLICITUD|NACIMIENTO|INGRESO|GASTO|DISPONIBLE");
        m_report.Finish();
    }

    static ReportFrameLayout FrameLayout(bool advTable, bool rowsFromResult)
    {
        ReportFrameLayout layout;
        layout.helpId = 10011;
        layout.advTable = advTable;
        layout.rowsFromResult = rowsFromResult;
        return layout;
    }

    void SetPeriod(int y1, int m1, int d1, int y2, int m2, int d2)
    {
        m_desde->SetValue(wxDateTime(d1, static_cast<wxDateTime::Month>(m1 - 1), y1));
        m_hasta->SetValue(wxDateTime(d2, static_cast<wxDateTime::Month>(m2 - 1), y2));
    }
    // A command as its tool, its key or the menu sends it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_desde;
    wxDatePickerCtrl* m_hasta;
    wxTextCtrl* m_clave;
    wxStaticText* m_nombre;
    long m_clienteId = 0;
};
