// AbonoPrestamoDialog: the loan list and the fills the individual and group payment windows share.
#include "servicing/AbonoPrestamoDialog.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"

AbonoPrestamoDialog::AbonoPrestamoDialog(wxWindow* parent, const wxString& title, long clienteID,
                                         const wxString& clave, cFecha fecha)
    : AbonoDialog(parent, title, clienteID, clave, fecha)
{
    // The client's loans in force: number and unpaid capital; a member loan names its group application.
    Prestamos = new wxArrayString;
    m_prestamosFailure = PagoGrid::PrestamosVigentes(ClienteID, *Prestamos);
}

AbonoPrestamoDialog::~AbonoPrestamoDialog() { delete Prestamos; }

wxOwnerDrawnComboBox* AbonoPrestamoDialog::MakePrestamoChoice(wxWindow* parent, int id)
{
    m_prestamo = MakeReportChoice(parent, id, 300, *Prestamos);
    return m_prestamo;
}

void AbonoPrestamoDialog::AddPagos(wxSizer* top, const wxSize& size, const std::vector<ColumnaPago>& columnas)
{
    AbonoDialog::AddPagos(top, size, columnas, {90, 90, 90, 100}, wxSizerFlags().Expand().Border(wxALL, 5));
    if (!m_prestamosFailure.empty())
        ShowErrorBox(m_prestamosFailure);
}

void AbonoPrestamoDialog::OnPrestamo(wxCommandEvent&)
{
    LogLine(std::to_string(m_prestamo->GetSelection()));
    LlenaGrid();
}

void AbonoPrestamoDialog::OnLiquidar(wxCommandEvent&) { LlenaGridLiquidar(); }
