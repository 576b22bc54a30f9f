// dlgDevengaCapConsultaSaldos: "Devengamiento de captación", the accrual of one savings account month by
// month (the month's date, average balance and interest), amounts below zero in red.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgDevengaCapConsultaSaldos : public wxDialog
{
public:
    dlgDevengaCapConsultaSaldos(wxWindow* parent, long contratoID);

    void FillGrid();

    wxGrid* Grid() const { return m_frame.Grid(); }

private:
    EnquiryGridWindow m_frame;
    long m_contratoID;
};
