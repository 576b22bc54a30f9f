// dlgAlerta: stand-in window; the collections subsystem replaces it. It keeps the contract the main
// frame relies on: gAlertaAbierta goes back to 0 when the window is destroyed.
#include "collections/dlgAlerta.h"
#include "common/Globals.h"
#include "common/Placeholder.h"

dlgAlerta::dlgAlerta(wxWindow* parent, const wxString& serie)
    : wxDialog(parent, wxID_ANY, "*** ALERTA DE COBRANZA ***", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_serie(serie)
{
    BuildPlaceholderWindow(this);
}

dlgAlerta::~dlgAlerta() { gAlertaAbierta = 0; }
