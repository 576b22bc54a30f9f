// dlgRCarteraComite: the "Cartera comite de supervisión" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRCarteraComite : public wxDialog
{
public:
    explicit dlgRCarteraComite(wxWindow* parent);
};
