// dlgCargaDepositos: "Carga", the load of deposits from a file; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class dlgCargaDepositos : public wxDialog
{
public:
    dlgCargaDepositos(wxWindow* parent, long clienteID, const wxString& texto);
};
