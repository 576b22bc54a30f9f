// dlgConsultaH: "Consulta de Haberes", the savings accounts of a client with their balances today. The cash
// desk opens it for the client at the window; a double click opens the account's movements.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaH : public wxDialog
{
public:
    dlgConsultaH(wxWindow* parent, long clienteID);

    void FillGrid();
    // Opens "Analitico de Haberes" for the account of the row: its contract id and product type.
    void OnRowDoubleClick(wxGridEvent& event);

    wxGrid* Grid() const { return m_frame.Grid(); }
    long ClienteID() const { return m_clienteID; }

private:
    EnquiryGridWindow m_frame;
    long m_clienteID;

    wxDECLARE_EVENT_TABLE();
};
