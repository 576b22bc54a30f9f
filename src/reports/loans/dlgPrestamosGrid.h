// dlgPrestamosGrid: the "Préstamos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamosGrid : public wxDialog
{
public:
    explicit dlgPrestamosGrid(wxWindow* parent);
};
