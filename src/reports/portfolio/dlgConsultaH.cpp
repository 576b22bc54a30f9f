// dlgConsultaH on sconsultasaldo.
#include "reports/portfolio/dlgConsultaH.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "reports/portfolio/dlgConsultaHD.h"
#include <string>

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaH, wxDialog)
    EVT_GRID_CELL_LEFT_DCLICK(dlgConsultaH::OnRowDoubleClick)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaH::dlgConsultaH(wxWindow* parent, long clienteID)
    : wxDialog(parent, wxID_ANY, "Consulta de Haberes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_frame(this), m_clienteID(clienteID)
{
    EnquiryLayout layout;
    layout.attachedSizer = false;
    layout.gridSize = wxSize(500, 400);
    layout.emptiedBeforeFill = false;
    // The ID column has no width, so the user does not see it, but its cell holds the contract id.
    // OnRowDoubleClick reads ID and TP by their positions, 0 and 1, so a column put before them
    // would send wrong values to the movements window.
    m_frame.Build(layout, {{"ID", 0},
                           {"TP", 50},
                           {wxString::FromUTF8("Descripción"), 300},
                           {"Saldo", 120, ReportCell::Amount, EnquiryAlign::Right, wxColour(0, 0, 255),
                            wxColour(255, 255, 255)}});
    FillGrid();
    m_frame.Finish();
}

void dlgConsultaH::FillGrid()
{
    // The date is taken again at each fill, so a refill after midnight asks for the balances of
    // the new day.
    cFecha hoy;
    hoy.Today();
    m_frame.Fill(FormatCommand("select * from sconsultasaldo(%li,'%s');", m_clienteID, DisplayDate(hoy)));
}

void dlgConsultaH::OnRowDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    const wxString tipo = EnquiryCellText(Grid(), row, 1);
    LogLine("tipo de movimiento " + ToLatin1CString(tipo));
    LogLine("clienteid " + std::to_string(m_clienteID));
    // ShowModal returns when the user closes the window, so the dialog can live on the stack with
    // this one as its parent.
    dlgConsultaHD detalle(this, m_clienteID, tipo, EnquiryCellNumber(Grid(), row, 0));
    detalle.ShowModal();
}
