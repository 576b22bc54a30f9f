// dlgApertura: the "Apertura de cuentas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgApertura : public wxDialog
{
public:
    explicit dlgApertura(wxWindow* parent);
};
