// dlgConsultaH: "Consulta de Haberes", the client's savings balances; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class dlgConsultaH : public wxDialog
{
public:
    dlgConsultaH(wxWindow* parent, long clienteID);
};
