// dlgReporteAuxiliarMov: the "Auxiliar de movimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgReporteAuxiliarMov : public wxDialog
{
public:
    explicit dlgReporteAuxiliarMov(wxWindow* parent);
};
