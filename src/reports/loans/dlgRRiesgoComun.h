// dlgRRiesgoComun: the "Riesgo común" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRRiesgoComun : public wxDialog
{
public:
    explicit dlgRRiesgoComun(wxWindow* parent);
};
