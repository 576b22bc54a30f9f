// dlgRCaptacionComite: the "Captación comite de supervisión" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRCaptacionComite : public wxDialog
{
public:
    explicit dlgRCaptacionComite(wxWindow* parent);
};
