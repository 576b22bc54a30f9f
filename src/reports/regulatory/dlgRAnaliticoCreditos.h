// dlgRAnaliticoCreditos: the "Analítico de crédito" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRAnaliticoCreditos : public wxDialog
{
public:
    explicit dlgRAnaliticoCreditos(wxWindow* parent);
};
