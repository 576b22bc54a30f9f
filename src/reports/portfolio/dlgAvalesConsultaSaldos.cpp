// dlgAvalesConsultaSaldos on savalesconsultasaldos, whose rows come in the order of savales: the order of the
// guarantor list that cPrestamo::Load builds, so a row's number is the guarantor's key in that list.
#include "reports/portfolio/dlgAvalesConsultaSaldos.h"
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "loans/dlgAval.h"
#include "model/cPrestamo.h"
#include <string>

// clang-format off
wxBEGIN_EVENT_TABLE(dlgAvalesConsultaSaldos, wxDialog)
    EVT_GRID_CELL_LEFT_DCLICK(dlgAvalesConsultaSaldos::OnRowDoubleClick)
wxEND_EVENT_TABLE()
// clang-format on

dlgAvalesConsultaSaldos::dlgAvalesConsultaSaldos(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, "Avales de prestamo", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_frame(this), m_prestamoID(prestamoID)
{
    EnquiryLayout layout;
    layout.gridSize = wxSize(730, 300);
    m_frame.Build(layout, {{"No.", 100}, {"Clave", 200}, {"Nombre", 400}});
    FillGrid();
    m_frame.Finish();
}

void dlgAvalesConsultaSaldos::FillGrid()
{
    m_frame.Fill(FormatCommand("select * from savalesconsultasaldos(%li);", m_prestamoID));
}

void dlgAvalesConsultaSaldos::OnRowDoubleClick(wxGridEvent& event)
{
    cPrestamo prestamo;
    prestamo.PrestamoID = static_cast<int32_t>(m_prestamoID);
    prestamo.Modified = 1;
    if (!RunGuarded([&] { prestamo.Load(); })) return;
    const int row = event.GetRow();
    if (row < 0 || EnquiryCellText(Grid(), row, 0).empty()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    LogLine("Editar" + std::to_string(row));
    // Looked at only: nothing the form shows is saved from here.
    dlgAval dlg(this, &prestamo, row, true);
    dlg.ShowModal();
}
