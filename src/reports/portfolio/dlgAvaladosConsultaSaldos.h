// dlgAvaladosConsultaSaldos: "Avalados de prestamos", the loans one client guarantees with their balance.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgAvaladosConsultaSaldos : public wxDialog
{
public:
    dlgAvaladosConsultaSaldos(wxWindow* parent, long clienteID);

    void FillGrid();

    wxGrid* Grid() const { return m_frame.Grid(); }

private:
    EnquiryGridWindow m_frame;
    long m_clienteID;
};
