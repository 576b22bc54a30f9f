// dlgR08B0821: the "R08 B-0821 Captación tradicional por localidad" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgR08B0821 : public wxDialog
{
public:
    explicit dlgR08B0821(wxWindow *parent);
};
