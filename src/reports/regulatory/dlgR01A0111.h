// dlgR01A0111: the "R01 A-0111 Catálogo mínimo" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR01A0111 : public wxDialog
{
public:
    explicit dlgR01A0111(wxWindow* parent);
};
