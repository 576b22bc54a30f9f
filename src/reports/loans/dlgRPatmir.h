// dlgRPatmir: the "Patmir" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRPatmir : public wxDialog
{
public:
    explicit dlgRPatmir(wxWindow* parent);
};
