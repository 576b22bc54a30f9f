// dlgPrestamoGrupal: the "Prestamo grupal" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgPrestamoGrupal : public wxDialog
{
public:
    // prestamoID -1 captures a new group loan; any other id is one member's loan.
    dlgPrestamoGrupal(wxWindow* parent, long prestamoID);
};
