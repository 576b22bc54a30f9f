// dlgRValorDolar: the "Valor del dolar" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRValorDolar : public wxDialog
{
public:
    explicit dlgRValorDolar(wxWindow* parent);
};
