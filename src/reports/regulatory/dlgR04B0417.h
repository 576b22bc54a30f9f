// dlgR04B0417: the "R04 B-0417 Calificación de la cartera de crédito y estimación preventiva para riesgos crediticios" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR04B0417 : public wxDialog
{
public:
    explicit dlgR04B0417(wxWindow* parent);
};
