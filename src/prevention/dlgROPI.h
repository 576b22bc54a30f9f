// dlgROPI: the "Operaciones inusuales" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgROPI : public wxDialog
{
public:
    explicit dlgROPI(wxWindow* parent);
};
