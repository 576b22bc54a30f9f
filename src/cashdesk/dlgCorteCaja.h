// dlgCorteCaja: the "Corte de caja" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCorteCaja : public wxDialog
{
public:
    explicit dlgCorteCaja(wxWindow* parent);
};
