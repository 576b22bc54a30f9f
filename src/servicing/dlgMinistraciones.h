// dlgMinistraciones: "Ministraciones", the disbursement tranches of the loan being edited; a stand-in until
// its subsystem is built.
#pragma once
#include <wx/dialog.h>

class cPrestamo;

class dlgMinistraciones : public wxDialog
{
public:
    dlgMinistraciones(wxWindow* parent, cPrestamo* prestamo);

private:
    cPrestamo* m_prestamo;
};
