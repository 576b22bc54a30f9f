// dlgDispercionGrupal: "Dispersión Grupal", the payment of a group loan into its members' savings; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include "model/cTransaccion.h"

class dlgDispercionGrupal : public wxDialog
{
public:
    dlgDispercionGrupal(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);
};
