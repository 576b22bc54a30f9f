// dlgAsignacionGestores on sasignaciongestores and cPrestamo::UpdateGestor, composed on the shared report frame
// over a wxAdvTable.
#include "collections/dlgAsignacionGestores.h"
#include <string>
#include <vector>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cPrestamo.h"

namespace {

const wxColour kCaptura(255, 255, 200);

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.branchId = dlgAsignacionGestores::IdSucursal;
    layout.refreshId = dlgAsignacionGestores::IdActualizar;
    layout.pdfId = -1;
    layout.csvId = -1;
    layout.helpId = dlgAsignacionGestores::IdAyuda;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1030, 400);
    layout.advTable = true;
    layout.rowsFromResult = true;
    layout.refreshHelp = " Actualizar";
    return layout;
}

} // namespace

dlgAsignacionGestores::dlgAsignacionGestores(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Asignacion de gestores", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("Gestor:");
    m_gestor = m_report.AddChoice(IdGestor, 250, UserChoiceEntries(true), "Promotor");
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("De la Clave:");
    m_claveDesde = m_report.AddClientKeyField(IdBuscarDesde, &m_clienteId);
    m_report.AddLabel("     A la Clave:");
    m_claveHasta = m_report.AddClientKeyField(IdBuscarHasta, &m_clienteId);
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("Nuevo Gestor:");
    m_nuevoGestor = m_report.AddChoice(IdNuevoGestor, 250, UserChoiceEntries(false), "Nuevo Gestor");
    m_nuevoGestor->SetBackgroundColour(kCaptura);

    m_report.SetColumns({{"PrestamoID", -1},
                         {"Gestor", 100},
                         {"Clave", 100},
                         {"Nombre", 100},
                         {"Prestamo", 100},
                         {"Entrega", 100, ReportCell::Date},
                         {"Plazo", 100},
                         {"Vencimiento", 100, ReportCell::Date},
                         {"Monto", 100, ReportCell::Amount},
                         {"Saldo", 100, ReportCell::Amount},
                         {"*", 100, ReportCell::Check}});
    m_report.SetQuery([this] {
        return FormatCommand("select * from sasignaciongestores(%i,  '%s', '%s', '%s' );", m_report.BranchId(),
                             ToLatin1CString(Gestor()), ToLatin1CString(m_claveDesde->GetValue()),
                             ToLatin1CString(m_claveHasta->GetValue()));
    });
    // Only a click on the tool saves: F10 is not one of the window's keys.
    m_report.AddTool(IdGuardar, " F10-Guardar", " Guardar", "guardar", [this] { Guardar(); });
    m_report.Finish();
}

wxString dlgAsignacionGestores::Gestor() const { return UserChoiceSerie(m_gestor); }

wxString dlgAsignacionGestores::NuevoGestor() const { return UserChoiceSerie(m_nuevoGestor); }

void dlgAsignacionGestores::Guardar()
{
    // Checked before the question, so that a refused save sends nothing.
    const std::string nuevo = ToLatin1CString(NuevoGestor());
    if (nuevo.empty()) {
        ShowErrorBox(wxString("No ha especificado el gestor"));
        return;
    }
    std::vector<int32_t> prestamos;
    wxAdvTable* table = m_report.Table();
    for (int r = 0; r < table->GetRowCount(); ++r)
        if (ReportNumber(table->GetCellValue(r, ColMarca)) == 1)
            prestamos.push_back(ReportNumber(table->GetCellValue(r, ColPrestamoID)));
    if (prestamos.empty()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    // No keeps the window as the user left it, ticks included.
    if (!AskRegistrar()) return;

    const std::string serie = ToLatin1CString(gSerie);
    const bool saved = RunGuarded([&] {
        BeginTransaction();
        for (const int32_t id : prestamos) {
            LogLine("Actualizando prestamoid" + std::to_string(id));
            // A fresh record for every loan: one that no longer loads goes to the database with its id alone,
            // which refuses it, never with the fields of the loan before it.
            cPrestamo prestamo;
            prestamo.PrestamoID = id;
            prestamo.Modified = 1;
            prestamo.Load();
            prestamo.SetUsuario(serie.c_str());
            prestamo.SetGestor(nuevo.c_str());
            prestamo.UpdateGestor();
        }
        CommitTransaction();
    });
    if (saved) ShowRegistroExitoso();
    m_report.Fill();
}
