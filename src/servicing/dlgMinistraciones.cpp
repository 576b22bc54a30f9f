// dlgMinistraciones: stand-in window; its subsystem replaces it.
#include "servicing/dlgMinistraciones.h"
#include "common/Placeholder.h"

dlgMinistraciones::dlgMinistraciones(wxWindow* parent, cPrestamo* prestamo)
    : wxDialog(parent, wxID_ANY, "Ministraciones"), m_prestamo(prestamo)
{
    BuildPlaceholderWindow(this);
}
