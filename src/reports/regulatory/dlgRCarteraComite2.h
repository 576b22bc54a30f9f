// dlgRCarteraComite2: the "Cartera comite de supervisión (2)" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRCarteraComite2 : public wxDialog
{
public:
    explicit dlgRCarteraComite2(wxWindow* parent);
};
