// dlgR20A2011: the "R20 A-2011 Coeficiente de liquidez" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR20A2011 : public wxDialog
{
public:
    explicit dlgR20A2011(wxWindow* parent);
};
