// dlgPrestamo: the "Prestamo individual" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamo : public wxDialog
{
public:
    // prestamoID -1 captures a new loan; ministraciones is the tranche count the window works with.
    dlgPrestamo(wxWindow* parent, long prestamoID, int ministraciones);
};
