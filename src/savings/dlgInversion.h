// dlgInversion: "Inversión", the funding of an investment contract at the cash desk; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include "model/cTransaccion.h"

class dlgInversion : public wxDialog
{
public:
    dlgInversion(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);
};
