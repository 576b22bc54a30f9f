// dlgAnalisisAlertas: the "Analisis de Alertas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgAnalisisAlertas : public wxDialog
{
public:
    explicit dlgAnalisisAlertas(wxWindow* parent);
};
