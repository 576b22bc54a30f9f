// dlgConsultaPR: "Consulta de Saldos de Prestamos", the client's loan balances; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class dlgConsultaPR : public wxDialog
{
public:
    dlgConsultaPR(wxWindow* parent, long clienteID);
};
