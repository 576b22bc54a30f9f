// dlgParteSocialGrid: the "Parte social" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgParteSocialGrid : public wxDialog
{
public:
    explicit dlgParteSocialGrid(wxWindow* parent);
};
