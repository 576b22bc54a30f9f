// dlgPrestamoGridM: the "Ministrados" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamoGridM : public wxDialog
{
public:
    explicit dlgPrestamoGridM(wxWindow* parent);
};
