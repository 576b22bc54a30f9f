// dlgReporteCatalogo: the "Catálogo de cuentas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgReporteCatalogo : public wxDialog
{
public:
    explicit dlgReporteCatalogo(wxWindow* parent);
};
