// dlgROPR: the "Operaciones relevantes" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgROPR : public wxDialog
{
public:
    explicit dlgROPR(wxWindow* parent);
};
