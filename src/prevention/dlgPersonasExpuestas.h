// dlgPersonasExpuestas: the "Listas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPersonasExpuestas : public wxDialog
{
public:
    explicit dlgPersonasExpuestas(wxWindow* parent);
};
