// dlgFoliosGrid: the "Folios" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgFoliosGrid : public wxDialog
{
public:
    explicit dlgFoliosGrid(wxWindow* parent);
};
