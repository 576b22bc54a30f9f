// dlgBalanzaGrid: the "Balanza comprobación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgBalanzaGrid : public wxDialog
{
public:
    explicit dlgBalanzaGrid(wxWindow* parent);
};
