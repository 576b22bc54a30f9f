// dlgAbonosAut: "Abonos Automaticos", the payments that an employer makes for its staff's loans; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include "common/cFecha.h"

class dlgAbonosAut : public wxDialog
{
public:
    dlgAbonosAut(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);
};
