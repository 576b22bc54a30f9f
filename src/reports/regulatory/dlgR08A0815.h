// dlgR08A0815: the "R08 A-0815 Captación tradicional y préstamos bancarios y de otros organismos estratificada por plazos al vencimiento" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR08A0815 : public wxDialog
{
public:
    explicit dlgR08A0815(wxWindow* parent);
};
