// dlgPrestamoGrid: the "Préstamos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamoGrid : public wxDialog
{
public:
    explicit dlgPrestamoGrid(wxWindow* parent);
};
