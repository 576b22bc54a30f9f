// dlgROPP: the "Operaciones preocupantes" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgROPP : public wxDialog
{
public:
    explicit dlgROPP(wxWindow* parent);
};
