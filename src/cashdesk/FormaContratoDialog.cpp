// FormaContratoDialog: the part the normal deposit and the withdrawal share.
#include "cashdesk/FormaContratoDialog.h"

FormaContratoDialog::FormaContratoDialog(wxWindow* parent, const wxString& title, long clienteID,
                                         cTransaccion* transaccion)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion)
{
}

void FormaContratoDialog::OnAplicarA(wxCommandEvent&) { m_forma.ShowProducto(); }
