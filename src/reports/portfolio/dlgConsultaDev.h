// dlgConsultaDev: "Consulta de Devengamiento de Prestamo", the accrual of one loan day by day (instalment,
// date, outstanding, current and past-due balances, the day's interest, days late); PDF and CSV exports.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaDev : public wxDialog, public EnquiryWindowParts
{
public:
    dlgConsultaDev(wxWindow* parent, long prestamoID);

    void FillGrid();
    // "devengadoprestamos.pdf": the first seven kept cells of each row (the days late are not printed).
    void OnExportPdf(wxCommandEvent& event);
    // "devengadoprestamos.csv": all eight, UTF-8.
    void OnExportCsv(wxCommandEvent& event);

private:
    long m_prestamoID;

    wxDECLARE_EVENT_TABLE();
};
