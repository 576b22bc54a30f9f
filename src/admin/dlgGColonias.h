// dlgGColonias: the "Colonias" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgGColonias : public wxDialog
{
public:
    explicit dlgGColonias(wxWindow* parent);
};
