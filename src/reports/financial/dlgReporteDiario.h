// dlgReporteDiario: the "Reporte de diario" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgReporteDiario : public wxDialog
{
public:
    explicit dlgReporteDiario(wxWindow* parent);
};
