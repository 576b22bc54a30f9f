// dlgAutorizacionGrid: the "Autorizaciones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgAutorizacionGrid : public wxDialog
{
public:
    explicit dlgAutorizacionGrid(wxWindow* parent);
};
