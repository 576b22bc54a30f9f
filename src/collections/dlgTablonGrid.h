// dlgTablonGrid: the "Tablón de avisos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgTablonGrid : public wxDialog
{
public:
    explicit dlgTablonGrid(wxWindow* parent);
};
