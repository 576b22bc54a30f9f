// BankMovementDialog: the opening, layout and shared fields of the bank deposit and withdrawal windows.
#include "treasury/BankMovementDialog.h"
#include "clients/ExpedienteControls.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {
// Holds the opening, layout and record filling shared by the windows derived from it. A derived
// constructor calls BeginLayout, creates its fields with the Make methods, calls FinishLayout and
// then Open, which relies on the lines area and the concept field made by FinishLayout. A failure
// while opening is kept as text in m_refusal, and ShowModal reports it later. At save time
// TakeSharedRecords moves the fields into the entry header and the movement.
const int kHelpTopic = 602;
} // namespace

BankMovementDialog::BankMovementDialog(wxWindow *parent, const wxString &title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_poliza.Clear();
}

BankMovementDialog::~BankMovementDialog() = default;

int BankMovementDialog::ShowModal()
{
    // A constructor cannot return a failure, so the refusal waits until here; the caller gets
    // wxID_CANCEL, as if the user had closed the window.
    if (!m_refusal.empty()) {
        ShowErrorBox(m_refusal);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

// Calls the pure virtual OpenStored and BankReference, so it has to run from the derived
// constructor and not from this class's own.
void BankMovementDialog::Open(const wxString &cuenta, long moviBancoID)
{
    if (moviBancoID > 0) {
        OpenStored(moviBancoID);
    } else if (FindChequera(cuenta, 0)) {
        const cChequera &chequera = CatalogoChequeras[m_chequeraID];
        m_lines->StartBankLine(chequera.Cuenta, BankReference(), ConceptoText());
    } else {
        // Without a checkbook no bank line is started, and the shared map could still hold the
        // lines of an earlier entry.
        MovimientosPoliza.clear();
    }
    // The size is computed and the window centred only after the lines and texts are in place.
    m_lines->Refresh();
    Fit();
    Centre(wxBOTH);
    m_concepto->SetFocus();
}

bool BankMovementDialog::FindChequera(const wxString &cuenta, int32_t chequeraID)
{
    // A new movement searches by account number with id 0; a stored one passes an empty account
    // and its own id. A result of zero or less means nothing was found.
    m_chequeraID = FindBankChequera(cuenta, chequeraID, m_cuenta, m_saldoBancos);
    if (m_chequeraID <= 0)
        m_refusal = kChequeraNoEncontrada;
    return m_chequeraID > 0;
}

// Layout -----------------------------------------------------------------------------------------------------

void BankMovementDialog::BankGrid::Pair(const char *caption, wxWindow *control) const
{
    // Each call fills two cells, so a grid of four columns takes two pairs per row.
    grid->Add(new wxStaticText(area, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
              ExpedienteCell().Right());
    grid->Add(control, ExpedienteCell());
}

void BankMovementDialog::BankGrid::Pair(const char *caption, wxSizer *control) const
{
    grid->Add(new wxStaticText(area, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
              ExpedienteCell().Right());
    grid->Add(control, ExpedienteCell());
}

BankMovementDialog::BankGrid BankMovementDialog::BeginLayout(int columns)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    wxToolBar *save = MakeSaveToolBar(this, kGuardar, wxString::FromUTF8("Realizar el registro de la transacción"));
    top->Add(save, wxSizerFlags().Expand());

    auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // The box and the grid are not in any sizer yet; FinishLayout adds them, so each BeginLayout
    // needs its FinishLayout.
    return BankGrid{top, box, box->GetStaticBox(), new wxFlexGridSizer(columns)};
}

void BankMovementDialog::MakeCuentaFecha(wxWindow *area)
{
    m_cuenta = MakeReportChoice(area, wxID_ANY, 160, ReportChequeraEntries());
    // The checkbook is settled by FindChequera, not picked by the user.
    m_cuenta->Disable();
    m_fecha = MakeExpedienteDatePicker(area, kFecha, wxDateTime::Today());
}

void BankMovementDialog::MakeSerieNoDocumento(wxWindow *area)
{
    m_serie = MakeExpedienteField(area, 3, 4, FieldLook::ReadOnly);
    m_serie->ChangeValue(gSerie);
    m_noDocumento = MakeExpedienteField(area, 20, 21, FieldLook::Plain, wxTE_CENTRE);
}

wxSizer *BankMovementDialog::MakeClave(wxWindow *area)
{
    m_clave = MakeExpedienteField(area, 20, 21, FieldLook::Plain);
    wxToolBar *buscar = MakeFieldTool(area, kBuscar, " F3 Buscar", " F3 Buscar", "buscar");
    // Returns a sizer with the field and its tool, to be placed with the sizer form of Pair.
    return FieldWithTool(m_clave, buscar);
}

void BankMovementDialog::FinishLayout(const BankGrid &layout, int cantidadId, bool deposit)
{
    layout.box->Add(layout.grid, wxSizerFlags().Border(wxALL, 2));
    layout.top->Add(layout.box, wxSizerFlags().Expand().Border(wxALL, 5));

    const BankTexts texts = AddBankTextsBox(this, layout.top, cantidadId);
    m_beneficiario = texts.beneficiario;
    m_saldoBancos = texts.saldoBancos;
    m_concepto = texts.concepto;
    // Assigned only when the texts box made the field, so a window that created its own amount
    // field keeps it.
    if (texts.cantidad)
        m_cantidad = texts.cantidad;

    // The lines area refers to m_poliza, which is declared before m_lines and therefore outlives
    // it.
    m_lines = std::make_unique<BankEntryLines>(this, layout.top, m_poliza, deposit);
    SetSizer(layout.top);

    SetSaveSearchHelpKeys(this, kGuardar, kBuscar, kAyuda);
    // Binding the virtual method of this class still runs the derived window's override.
    Bind(wxEVT_MENU, &BankMovementDialog::OnGuardar, this, kGuardar);
    Bind(wxEVT_MENU, &BankMovementDialog::OnBuscar, this, kBuscar);
    Bind(wxEVT_MENU, &BankMovementDialog::OnAyuda, this, kAyuda);
}

// Save -------------------------------------------------------------------------------------------------------

std::string BankMovementDialog::ConceptoText() const
{
    return TrimmedRight(m_concepto->GetValue());
}

void BankMovementDialog::TakeSharedRecords(cMoviBancoBase &movimiento, const char *tipo)
{
    const cFecha fecha = ReportDate(m_fecha);
    const std::string serie = ToLatin1CString(m_serie->GetValue());
    AssignField(m_poliza.SucursalID, gSucursalID, m_poliza.Modified);
    m_poliza.SetSerie(serie.c_str());
    // Only an entry not yet stored takes a new number; a stored one keeps its own when it is saved
    // again.
    if (m_poliza.NotFound)
        m_poliza.NextNumero(tipo, fecha.Anio, fecha.Mes);
    // Copied after the numbering, so that a new entry's internal number matches the number just
    // given.
    AssignField(m_poliza.NumeroInterno, m_poliza.Numero, m_poliza.Modified);
    m_poliza.SetTipoInternoP();
    m_poliza.SetFecha(fecha);
    // Has to come before the movement is filled, which takes its PeriodoID from the entry below.
    m_poliza.LookupPeriodo(fecha.Anio, fecha.Mes);
    // Trim changes the string it is called on, hence the temporary copy.
    m_poliza.SetConcepto(ToLatin1Upper(wxString(m_concepto->GetValue()).Trim(true)).c_str());

    movimiento.SetSerie(serie.c_str());
    movimiento.SetFecha(fecha);
    AssignField(movimiento.PeriodoID, m_poliza.PeriodoID, movimiento.Modified);
    AssignField(movimiento.ChequeraID, m_chequeraID, movimiento.Modified);
    movimiento.SetBeneficiario(TrimmedRight(m_beneficiario->GetValue()).c_str());
    // Only the first two characters of the choice are stored: "AB text" gives "AB", and an empty
    // choice gives an empty type.
    movimiento.SetTipoMovimiento(ToLatin1CString(m_mov->GetValue()).substr(0, 2).c_str());
    movimiento.SetNoDocumento(ToLatin1CString(m_noDocumento->GetValue()).c_str());
}

cChequera &BankMovementDialog::ReloadChequera()
{
    // A reference to the catalogue's own element, so the reload updates what other users of the
    // catalogue read.
    cChequera &chequera = CatalogoChequeras[m_chequeraID];
    RunGuarded([&] { chequera.Load(); });
    return chequera;
}

void BankMovementDialog::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}
