// dlgRetiroi: "Retiro", the withdrawal from one of the client's savings contracts; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include "model/cTransaccion.h"

class dlgRetiroi : public wxDialog
{
public:
    dlgRetiroi(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);
};
