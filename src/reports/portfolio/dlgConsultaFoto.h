// dlgConsultaFoto: "Consulta de Foto", the client's photograph stretched to 320 x 240; an empty frame when the
// client has none or it cannot be read.
#pragma once
#include <wx/dialog.h>
#include <wx/statbmp.h>

class dlgConsultaFoto : public wxDialog
{
public:
    dlgConsultaFoto(wxWindow* parent, long clienteID);

    wxStaticBitmap* Photo() const { return m_foto; }

private:
    void ShowPhoto();

    wxStaticBitmap* m_foto = nullptr;
    long m_clienteID;
};
