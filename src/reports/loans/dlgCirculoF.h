// dlgCirculoF: the "Circulo de crédito fisicas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCirculoF : public wxDialog
{
public:
    explicit dlgCirculoF(wxWindow* parent);
};
