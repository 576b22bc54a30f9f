// dlgRCaptacionSocial: the "Captación social" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRCaptacionSocial : public wxDialog
{
public:
    explicit dlgRCaptacionSocial(wxWindow* parent);
};
