// dlgAvalesConsultaSaldos: "Avales de prestamo", the guarantors of one loan; a double click opens the
// guarantor form of that guarantor, to be looked at only.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgAvalesConsultaSaldos : public wxDialog
{
public:
    dlgAvalesConsultaSaldos(wxWindow* parent, long prestamoID);

    void FillGrid();
    // Row k is guarantor k of the loan's guarantor list, which the loan's load rebuilds each time.
    void OnRowDoubleClick(wxGridEvent& event);

    wxGrid* Grid() const { return m_frame.Grid(); }

private:
    EnquiryGridWindow m_frame;
    long m_prestamoID;

    wxDECLARE_EVENT_TABLE();
};
