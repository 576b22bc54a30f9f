// dlgConsultaPR on sconsultasaldoprestamos.
#include "reports/portfolio/dlgConsultaPR.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "reports/portfolio/dlgConsultaPRD.h"
#include <string>

namespace {

// Lists the loans of one client with the amounts owed as of today and leads from a row to the
// movements of that loan. The constructor builds the columns, and FillGrid sends the client id and
// the current date to the server. A double click takes the loan id from the first cell of the row,
// keeps it in m_prestamoID and opens dlgConsultaPRD with it.
const wxColour kOwedBackground(255, 0, 0);
const wxColour kOwedText(255, 255, 0);

// Gives the five debt columns one look, yellow on red and aligned right, so that a change here
// reaches all of them.
EnquiryColumn Owed(const char* caption)
{
    return {caption, 100, ReportCell::Amount, EnquiryAlign::Right, kOwedBackground, kOwedText};
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaPR, wxDialog)
    EVT_GRID_CELL_LEFT_DCLICK(dlgConsultaPR::OnRowDoubleClick)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaPR::dlgConsultaPR(wxWindow* parent, long clienteID)
    : wxDialog(parent, wxID_ANY, "Consulta de Saldos de Prestamos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_frame(this), m_clienteID(clienteID)
{
    EnquiryLayout layout;
    layout.attachedSizer = false;
    layout.emptiedBeforeFill = false;
    // ID has width 0 and has to stay first, because OnRowDoubleClick reads the loan id from column
    // 0.
    m_frame.Build(layout, {{"ID", 0},
                           {"Referencia", 100},
                           {"Entrega", 100, ReportCell::Date},
                           {"Vencimiento", 100, ReportCell::Date, EnquiryAlign::Right},
                           {"TP", 50},
                           {wxString::FromUTF8("Descripción"), 250},
                           Owed("Capital"),
                           Owed("Interes"),
                           Owed("Moratorio"),
                           Owed("Iva"),
                           Owed("Total")});
    FillGrid();
    m_frame.Finish();
}

void dlgConsultaPR::FillGrid()
{
    cFecha hoy;
    hoy.Today();
    m_frame.Fill(FormatCommand("select * from sconsultasaldoprestamos(%li,'%s');", m_clienteID, DisplayDate(hoy)));
}

void dlgConsultaPR::OnRowDoubleClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    // Kept in the member, so PrestamoID() still gives the last loan opened after the window
    // closes; it is 0 until the first double click.
    m_prestamoID = EnquiryCellNumber(Grid(), row, 0);
    LogLine("tipo de movimiento " + ToLatin1CString(EnquiryCellText(Grid(), row, 0)));
    LogLine("prestamoid " + std::to_string(m_prestamoID));
    dlgConsultaPRD detalle(this, m_prestamoID);
    detalle.ShowModal();
}
