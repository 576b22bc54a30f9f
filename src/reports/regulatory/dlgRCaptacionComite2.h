// dlgRCaptacionComite2: the "Captación comite de supervisión (2)" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRCaptacionComite2 : public wxDialog
{
public:
    explicit dlgRCaptacionComite2(wxWindow* parent);
};
