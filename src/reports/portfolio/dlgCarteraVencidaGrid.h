// dlgCarteraVencidaGrid: the "Cartera en mora" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCarteraVencidaGrid : public wxDialog
{
public:
    explicit dlgCarteraVencidaGrid(wxWindow* parent);
};
