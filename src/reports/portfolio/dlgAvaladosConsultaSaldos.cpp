// dlgAvaladosConsultaSaldos on savaladosconsultasaldos; the balance keeps the grid's own (left) alignment.
#include "reports/portfolio/dlgAvaladosConsultaSaldos.h"
#include "common/Command.h"

// Shows the loans a client guarantees by building the shared frame, filling it once with the
// stored function's rows and then fitting the window.
dlgAvaladosConsultaSaldos::dlgAvaladosConsultaSaldos(wxWindow* parent, long clienteID)
    : wxDialog(parent, wxID_ANY, "Avalados de prestamos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_frame(this), m_clienteID(clienteID)
{
    EnquiryLayout layout;
    layout.gridSize = wxSize(880, 300);
    m_frame.Build(layout, {{"Prestamo", 150}, {"Clave", 150}, {"Nombre", 400}, {"Saldo", 150, ReportCell::Amount}});
    FillGrid();
    m_frame.Finish();
}

// Can be called again: the default layout empties the grid first, so rows do not pile up.
void dlgAvaladosConsultaSaldos::FillGrid()
{
    m_frame.Fill(FormatCommand("select * from savaladosconsultasaldos(%li);", m_clienteID));
}
