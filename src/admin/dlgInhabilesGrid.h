// dlgInhabilesGrid: the "Catálogo de días inhábiles" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgInhabilesGrid : public wxDialog
{
public:
    explicit dlgInhabilesGrid(wxWindow* parent);
};
