// AbonoDialog: the frame, the grid and the spread the loan payment windows share.
#include "servicing/AbonoDialog.h"
#include "common/Session.h"
#include "common/Text.h"

// A derived window creates m_abono and calls AddPagos after this constructor; until then both
// m_abono and m_pagos are null, so no grid edit, F5 or F10 may reach the handlers below.
AbonoDialog::AbonoDialog(wxWindow* parent, const wxString& title, long clienteID, const wxString& clave,
                         cFecha fecha)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      ClienteID(clienteID)
{
    // Clave is a fixed array of 24 chars, hence the bounded copy of the Latin-1 text.
    CopyBounded(Clave, ToLatin1CString(clave));
    Fecha.CopyFrom(fecha);
    LogLine(Clave);
}

void AbonoDialog::AddPagos(wxSizer* top, const wxSize& size, const std::vector<ColumnaPago>& columnas,
                           const std::vector<int>& totales, const wxSizerFlags& totalesFlags)
{
    m_pagos = std::make_unique<PagoGrid>(this, size, columnas);
    top->Add(m_pagos->Grid(), wxSizerFlags(0));
    top->Add(m_pagos->CreaTotales(this, totales), totalesFlags);

    PagoGrid::AsignaTeclas(this);

    SetSizerAndFit(top);
    Centre(wxBOTH);
}

void AbonoDialog::OnCellChange(wxGridEvent& event)
{
    m_pagos->CalculaTotales();
    event.Skip();
}

void AbonoDialog::OnDistribuir(wxCommandEvent&) { m_pagos->Distribuye(m_abono->GetValue(), TotalPago); }

void AbonoDialog::Encola(const ReglaPago& regla, const std::string& concepto, bool echoDeposito)
{
    // When the grid reports nothing queued, the window stays open with its rows. EndModal needs
    // the window to be running under ShowModal.
    if (m_pagos->Encola(regla, concepto, Fecha, AbonoPrestamo, echoDeposito))
        EndModal(1);
}
