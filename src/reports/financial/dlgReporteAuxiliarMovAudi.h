// dlgReporteAuxiliarMovAudi: the "Auxiliar de movimientos Auditoria" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgReporteAuxiliarMovAudi : public wxDialog
{
public:
    explicit dlgReporteAuxiliarMovAudi(wxWindow* parent);
};
