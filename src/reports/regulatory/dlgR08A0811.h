// dlgR08A0811: the "R08 A-0811 Captación tradicional y préstamos bancarios y de otros organismos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR08A0811 : public wxDialog
{
public:
    explicit dlgR08A0811(wxWindow* parent);
};
