// dlgRAnaliticoCaptacion: the "Analítico de captación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRAnaliticoCaptacion : public wxDialog
{
public:
    explicit dlgRAnaliticoCaptacion(wxWindow* parent);
};
