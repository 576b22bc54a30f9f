// dlgConsultaFoto: "Consulta de Foto", the client's photo; a stand-in until its window is built.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class dlgConsultaFoto : public wxDialog
{
public:
    dlgConsultaFoto(wxWindow* parent, long clienteID);
};
