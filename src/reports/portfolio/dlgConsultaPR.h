// dlgConsultaPR: "Consulta de Saldos de Prestamos", the loans of a client with what each owes today in
// capital, interest, late interest, VAT and total. The cash desk opens it for the client at the window; a
// double click opens the loan's movements.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaPR : public wxDialog
{
public:
    dlgConsultaPR(wxWindow* parent, long clienteID);

    void FillGrid();
    // Opens "Analitico de Prestamo" for the loan of the row.
    void OnRowDoubleClick(wxGridEvent& event);

    wxGrid* Grid() const { return m_frame.Grid(); }
    long ClienteID() const { return m_clienteID; }
    long PrestamoID() const { return m_prestamoID; }

private:
    EnquiryGridWindow m_frame;
    long m_clienteID;
    long m_prestamoID = 0;

    wxDECLARE_EVENT_TABLE();
};
