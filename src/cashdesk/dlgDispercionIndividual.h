// dlgDispercionIndividual: "Dispersión Individual", the payment of one loan into the client's savings; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include "model/cTransaccion.h"

class dlgDispercionIndividual : public wxDialog
{
public:
    dlgDispercionIndividual(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);
};
