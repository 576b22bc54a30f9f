// dlgBuroF: the "Buro de crédito fiscas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgBuroF : public wxDialog
{
public:
    explicit dlgBuroF(wxWindow* parent);
};
