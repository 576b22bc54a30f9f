// dlgR21A2111: the "R21 A-2111 Requerimiento de capital por riesgos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR21A2111 : public wxDialog
{
public:
    explicit dlgR21A2111(wxWindow* parent);
};
