// dlgRValidacionCifras: "Validación de Cifras", the main lines of the statements of a branch or of all of them
// over the six periods ending at a period, with that period's budget and the variance, shown as the database
// writes them (rvalidacioncifras). The branch is taken when it is picked.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRValidacionCifras : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRValidacionCifras(wxWindow *parent);

    int32_t SelectedBranchId() const { return m_report.BranchId(); }
};
