// dlgAbonoGrupal: "Abono Grupal", the payment of a group loan at the cash desk; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include "common/cFecha.h"

class dlgAbonoGrupal : public wxDialog
{
public:
    dlgAbonoGrupal(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);
};
