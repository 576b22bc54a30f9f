// dlgBuroM: the "Buro de crédito morales" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgBuroM : public wxDialog
{
public:
    explicit dlgBuroM(wxWindow* parent);
};
