// dlgContrato: the contract editor on cContrato and BeneficiariosContrato; the beneficiaries are captured in
// dlgBeneficiario and written by the contract's own save.
#include "savings/dlgContrato.h"
#include "common/EditorKeys.h"
#include <cstdlib>
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/dlgBeneficiario.h"
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Rate.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cCliente.h"
#include "shell/Help.h"

namespace {
// Edits one contract of a client, new or stored, with its beneficiaries. The constructor loads a
// stored contract, builds the controls and fills them; list and date events write into m_contrato
// as they come, while the typed figures are taken only at the save, which validates, asks and then
// inserts or updates. The chosen product's classification decides which controls are open.
// Beneficiaries sit in the shared map BeneficiariosContrato, and FillBeneficiarios rebuilds the
// grid from it, keeping a key for each row so that commands find the entry.
const int kGuardarId = 10005;
const int kCampoId = 10006;
const int kPromotorId = 10007;
const int kProductoId = 10008;
const int kAccionId = 10009;
const int kCuentaEjeId = 10010;
const int kFechaContratoId = 10011;
const int kVencimientoId = 10012;
const int kEstatusId = 10013;
const int kNuevaPartidaId = 10014;
const int kEditarPartidaId = 10015;
const int kEliminarPartidaId = 10016;
const int kAyudaId = 10017;
const int kHelpTopic = 25;

// The position in this array is the value stored in AccionVencimiento: OnAccion writes the
// selected index and ShowStoredContract selects by it. Position 3 is "Reinversion de
// Capital+Interes"; reordering or inserting entries would change the meaning of stored contracts.
const char* const kAcciones[] = {"<NO APLICA>", "Retiro de Capital+Interes",
                                 "Retiro de Interes Parcial y Capital al Vencimiento", "Reinversion de Capital+Interes",
                                 "Retiro de Interes y Reinversion de Capital"};
const char* const kSeleccione = "Seleccione el registro";

// The number fields share one id, which the event table does not handle: what is typed in them
// stays in the control until CopyFields reads it.
wxTextCtrl* MakeNumberField(wxWindow* parent, unsigned long maxLength, int units)
{
    auto* field = new wxTextCtrl(parent, kCampoId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, units);
    return field;
}

// A product as "Producto:" lists it: its code, one blank and its description.
wxString ProductoText(const cProductoP& p) { return FromLatin1(p.ProductoID) + " " + FromLatin1(p.Descripcion); }

void EchoPosition(const wxCommandEvent& event) { LogLine(std::to_string(event.GetSelection())); }
} // namespace

// The flags follow the order in which ControlesContrato declares its members, so reordering that
// struct would change which controls open. Any classification besides 1 and 2, including the 0
// used when no product is found, opens nothing.
ControlesContrato ControlesPorClasificacion(int clasificacionId)
{
    switch (clasificacionId) {
    case 1: return {false, true, false, false, false};
    case 2: return {false, true, true, true, false};
    default: return {false, false, false, false, false};
    }
}

wxBEGIN_EVENT_TABLE(dlgContrato, wxDialog)
    EVT_MENU(kGuardarId, dlgContrato::OnGuardar)
    EVT_MENU(kAyudaId, dlgContrato::OnAyuda)
    EVT_MENU(kNuevaPartidaId, dlgContrato::OnNuevaPartida)
    EVT_MENU(kEditarPartidaId, dlgContrato::OnEditarPartida)
    EVT_MENU(kEliminarPartidaId, dlgContrato::OnEliminarPartida)
    EVT_COMBOBOX(kPromotorId, dlgContrato::OnPromotor)
    EVT_COMBOBOX(kProductoId, dlgContrato::OnProducto)
    EVT_COMBOBOX(kAccionId, dlgContrato::OnAccion)
    EVT_COMBOBOX(kCuentaEjeId, dlgContrato::OnCuentaEje)
    EVT_COMBOBOX(kEstatusId, dlgContrato::OnEstatus)
    EVT_DATE_CHANGED(kFechaContratoId, dlgContrato::OnFechaContrato)
    EVT_DATE_CHANGED(kVencimientoId, dlgContrato::OnVencimiento)
wxEND_EVENT_TABLE()

dlgContrato::dlgContrato(wxWindow* parent, long clienteId, long contratoId, cContrato contrato)
    : wxDialog(parent, wxID_ANY, "Apertura de cuenta o contrato", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteId(clienteId), m_contratoId(contratoId), m_contrato(contrato)
{
    // Read once from the record handed in, before Load or Clear can change it, and used for both
    // the status list and the way the form is filled.
    const bool nuevo = m_contrato.NotFound != 0;
    wxArrayString estatus;
    if (nuevo) {
        for (const auto& entry : CatalogoEstatusContrato) estatus.Add(FromLatin1(entry.second.Descripcion));
    } else {
        // The id has to be on the record before Load, which is given nothing else to find the
        // contract by.
        m_contrato.ContratoID = static_cast<int32_t>(m_contratoId);
        RunGuarded([&] { m_contrato.Load(); });
        // An investment still waiting for its funding can only be cancelled.
        const cCatalogo* cancelado = CatalogEntry(CatalogoEstatusContrato, 3);
        // With status 4 the list offers this single entry; with any other status it stays empty.
        if (m_contrato.Estatus == 4 && cancelado) estatus.Add(FromLatin1(cancelado->Descripcion));
    }
    BuildLayout(estatus);
    // Everything is closed first and only the promoter and the product are opened again, because
    // the classification that decides about the other controls is not known before there is a
    // product.
    EnableForm(false);
    m_promotor->Enable();
    m_producto->Enable();
    if (nuevo) ShowNewContract();
    else ShowStoredContract();

    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    CentreOnParent(wxBOTH);
}

// Makes the controls and their lists but puts no contract data in them, so it must run before
// EnableForm and the two Show methods, which use the control pointers unchecked. The status
// entries come from the constructor, since they depend on the contract.
void dlgContrato::BuildLayout(const wxArrayString& estatus)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    // Each call adds two cells, as blank does too, which keeps captions in the first column and
    // controls in the second.
    auto add = [&](const char* caption, wxWindow* control) {
        grid->Add(new wxStaticText(area, wxID_ANY, wxString::FromUTF8(caption)), cell);
        grid->Add(control, cell);
    };
    auto blank = [&] {
        grid->Add(0, 0, cell);
        grid->Add(0, 0, cell);
    };

    wxArrayString usuarios, productos, acciones, cuentas;
    for (const auto& entry : CatalogoUsuarios) usuarios.Add(FromLatin1(entry.second.Nombre));
    // Inactive products are not offered for choice. A stored contract may still have one, so
    // ShowStoredContract takes its text from the catalogue and not from this list.
    for (const auto& entry : CatalogoProductosP)
        if (entry.second.Activo) productos.Add(ProductoText(entry.second));
    for (const char* accion : kAcciones) acciones.Add(accion);
    cuentas.Add("<NO APLICA>");

    blank();
    m_promotor = MakeReportChoice(area, kPromotorId, 350, usuarios);
    add("Promotor:", m_promotor);
    m_producto = MakeReportChoice(area, kProductoId, 350, productos);
    add("Producto:", m_producto);
    m_noContrato = MakeNumberField(area, 10, 11);
    add("No. Contrato:", m_noContrato);
    m_fechaContrato = MakeReportDatePicker(area, kFechaContratoId);
    add("Fecha Contrato:", m_fechaContrato);
    m_vencimiento = MakeReportDatePicker(area, kVencimientoId);
    add("Vencimiento:", m_vencimiento);
    m_monto = MakeNumberField(area, 15, 16);
    add("Monto:", m_monto);
    m_tasa = MakeNumberField(area, 15, 16);
    add("Tasa:", m_tasa);
    m_accion = MakeReportChoice(area, kAccionId, 350, acciones);
    add("Acción al Venc.:", m_accion);
    m_cuentaEje = MakeReportChoice(area, kCuentaEjeId, -1, cuentas);
    add("Cta Eje ligada:", m_cuentaEje);
    m_estatus = MakeReportChoice(area, kEstatusId, -1, estatus);
    add("Estatus:", m_estatus);
    blank();
    box->Add(grid);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    auto* lista = new wxStaticBoxSizer(wxVERTICAL, this, " Beneficiarios y Referencias ");
    wxWindow* listaArea = lista->GetStaticBox();
    m_beneficiariosTools = MakeReportToolBar(listaArea);
    AddReportTool(m_beneficiariosTools, kNuevaPartidaId, " Nuevo", " Nuevo", "nuevo");
    AddReportTool(m_beneficiariosTools, kEditarPartidaId, " Editar", " Editar", "editar");
    AddReportTool(m_beneficiariosTools, kEliminarPartidaId, " Eliminar", " Eliminar", "borrar");
    m_beneficiariosTools->Realize();
    lista->Add(m_beneficiariosTools, wxSizerFlags().Expand());
    m_beneficiarios = new wxGrid(listaArea, wxID_ANY, wxDefaultPosition, wxSize(460, 130));
    // The grid starts with one blank row that has no entry in m_rowKeys, so on a new contract the
    // edit and delete commands treat it as nothing selected.
    m_beneficiarios->CreateGrid(1, 3, wxGrid::wxGridSelectRows);
    m_beneficiarios->SetRowLabelSize(0);
    m_beneficiarios->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    const char* const captions[] = {"No.", "Nombre", "%"};
    const int widths[] = {40, 350, 60};
    for (int c = 0; c < 3; ++c) {
        m_beneficiarios->SetColLabelValue(c, captions[c]);
        m_beneficiarios->SetColSize(c, widths[c]);
    }
    m_beneficiarios->EnableEditing(false);
    m_beneficiarios->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &dlgContrato::OnBeneficiarioClick, this);
    m_beneficiarios->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &dlgContrato::OnBeneficiarioDobleClick, this);
    // Editar and Eliminar act on the beneficiary the grid highlights, also when the keyboard moved it after a click.
    FollowGridRow(m_beneficiarios, [this](int row) { m_beneficiarioRow = row; });
    lista->Add(m_beneficiarios, wxSizerFlags(1).Expand());
    top->Add(lista, wxSizerFlags(1).Expand().Border(wxALL, 5));

    SetSizerAndFit(top);
}

// Sets the ten controls of the contract alike. The beneficiaries' toolbar and grid are not among
// them, so closing the form leaves them usable.
void dlgContrato::EnableForm(bool enabled)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_promotor, m_producto, m_noContrato, m_fechaContrato,
                                                        m_vencimiento, m_monto, m_tasa, m_accion, m_cuentaEje,
                                                        m_estatus})
        w->Enable(enabled);
}

// Leaves the promoter and the product as they are. The five controls of the terms, from the due
// date to the linked account, open and close together, while the status follows one flag when a
// stored contract is opened and another when a product is chosen.
void dlgContrato::EnableByClasificacion(bool opening)
{
    const ControlesContrato c = ControlesPorClasificacion(m_clasificacion);
    m_noContrato->Enable(c.noContrato);
    m_fechaContrato->Enable(c.fechaContrato);
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_vencimiento, m_monto, m_tasa, m_accion, m_cuentaEje})
        w->Enable(c.condiciones);
    m_estatus->Enable(opening ? c.estatusAlAbrir : c.estatusAlElegir);
}

// Starts from a cleared record, then proposes a number and the session's user as promoter. Clear
// has to come first, or it would undo the promoter set further down.
void dlgContrato::ShowNewContract()
{
    m_contrato.Clear();
    if (m_estatus->GetCount() > 0) m_estatus->SetSelection(0);
    // Only a preview: the save takes a free number under the branch's unique key.
    try {
        RunCommand("SELECT * from fcontratosiguiente();", Echo::Bare);
        if (ResultRows() > 0) {
            m_siguiente = std::strtol(ResultValue(0, 0), nullptr, 10);
            m_noContrato->ChangeValue(wxString::Format("%li", m_siguiente));
        }
        // The number has been copied out by now, so the result is no longer needed.
        SetSessionResult(nullptr);
    } catch (const ZelvoError&) {
        // No number to show; the save draws one all the same.
    }
    // The map is shared and outlives this dialog; without this, a new contract would begin with
    // the beneficiaries of the one edited before.
    BeneficiariosContrato.clear();
    const std::string serie = ToLatin1CString(gSerie);
    // A gSerie without an entry in the catalogue leaves the promoter blank for the user to choose.
    if (const cUsuario* usuario = CatalogEntry(CatalogoUsuarios, serie)) {
        LogLine("Promotor" + serie);
        m_contrato.SetSerie(serie.c_str());
        ShowChoiceText(m_promotor, FromLatin1(usuario->Nombre));
    }
}

// Turns the codes of the record into the texts the lists show; a code without a catalogue entry is
// shown as an empty text.
void dlgContrato::ShowStoredContract()
{
    const cUsuario* usuario = CatalogEntry(CatalogoUsuarios, std::string(m_contrato.Serie));
    ShowChoiceText(m_promotor, usuario ? FromLatin1(usuario->Nombre) : wxString());
    const cProductoP* producto = CatalogEntry(CatalogoProductosP, std::string(m_contrato.Producto));
    ShowChoiceText(m_producto, producto ? ProductoText(*producto) : wxString());
    m_clasificacion = producto ? producto->ClasificacionProductoID : 0;
    // The order matters: the classification opens its controls first, and the status test below
    // then closes them all again, promoter and product included, where the status is not 4. The
    // other way round, the classification would reopen a form meant to stay closed.
    EnableByClasificacion(true);
    // Only an investment still waiting for its funding changes its terms; any other keeps its form closed
    // but takes beneficiary changes.
    if (m_contrato.Estatus != 4) EnableForm(false);

    m_noContrato->ChangeValue(wxString::Format("%li", static_cast<long>(m_contrato.NoContrato)));
    ShowReportDate(m_fechaContrato, m_contrato.FechaContrato);
    ShowReportDate(m_vencimiento, m_contrato.FechaVencimiento);
    // Whole though the commas and cents make them longer than the field takes typed: blank, the next save
    // would refuse the contract for want of an amount.
    ShowFigure(m_monto, AmountToText(RoundAmount(m_contrato.Monto)));
    ShowFigure(m_tasa, AmountToText(RoundAmount(m_contrato.Tasa)));
    // The stored value is used as an index, so it is checked against the list first: with five
    // actions 0 to 4 are selected, while 5 or -1 leaves the list without a selection.
    if (m_contrato.AccionVencimiento >= 0 && m_contrato.AccionVencimiento < static_cast<int>(m_accion->GetCount()))
        m_accion->SetSelection(m_contrato.AccionVencimiento);
    ShowChoiceText(m_cuentaEje, wxString::Format("%li", static_cast<long>(m_contrato.CuentaEjeLigada)));
    const cCatalogo* estatus = CatalogEntry(CatalogoEstatusContrato, m_contrato.Estatus);
    // EstatusShown reads this text back at the save, so a status the user leaves alone returns to
    // the record as it was.
    ShowChoiceText(m_estatus, estatus ? FromLatin1(estatus->Descripcion) : wxString());
    FillBeneficiarios();
}

// Lists and dates --------------------------------------------------------------------------------------------

void dlgContrato::OnPromotor(wxCommandEvent& event)
{
    EchoPosition(event);
    const wxString text = m_promotor->GetValue();
    // The list holds names only, so the chosen name is traced back to its key by walking the
    // catalogue in the order the list was filled; the first match ends the search.
    for (const auto& entry : CatalogoUsuarios) {
        if (FromLatin1(entry.second.Nombre) != text) continue;
        LogLine("Serie " + entry.first);
        m_contrato.SetSerie(entry.first.c_str());
        return;
    }
}

void dlgContrato::OnProducto(wxCommandEvent& event)
{
    EchoPosition(event);
    // Undoes ProductoText, which joins code and description with one blank: "P01 Plazo fijo" gives
    // "P01". It depends on codes that contain no blank themselves.
    const std::string code = ToLatin1CString(m_producto->GetValue().BeforeFirst(' '));
    // The rate and term proposed are the product's as stored now, not as this session last read them.
    const cProductoP* producto = nullptr;
    // When the reload fails, the list goes back to the product the record still holds. Nothing
    // else has been changed at this point, so record and form still agree.
    if (!RunGuarded([&] { producto = ReloadCatalogEntry(CatalogoProductosP, code); })) {
        const cProductoP* anterior = CatalogEntry(CatalogoProductosP, std::string(m_contrato.Producto));
        ShowChoiceText(m_producto, anterior ? ProductoText(*anterior) : wxString());
        return;
    }
    m_contrato.SetProducto(code.c_str());
    // Without a product there is no classification, term or rate to propose, so the controls stay
    // as they are.
    if (!producto) return;
    m_clasificacion = producto->ClasificacionProductoID;
    LogLine(code);
    LogLine(std::to_string(m_clasificacion));
    // The term counts from the contract date on show, not from today: 1 March with a default term
    // of 30 days gives 31 March.
    const cFecha vencimiento = ReportDate(m_fechaContrato).AddDays(producto->PlazoDefault);
    LogLine(std::string("Fecha Vencimiento ") + DisplayDate(vencimiento));
    ShowReportDate(m_vencimiento, vencimiento);
    m_tasa->ChangeValue(AmountToText(RoundAmount(producto->Tasa)));
    // The contract takes the product's rate with every decimal; the field gives it back while it shows it.
    AssignField(m_contrato.Tasa, producto->Tasa, m_contrato.Modified);
    EnableByClasificacion(false);
    // A new investment starts awaiting its funding, any other new account active. A stored contract keeps the
    // status it has: only "CANCELADO" chosen by the user cancels an offer.
    if (!m_contrato.NotFound) return;
    // These are positions in the list, which for a new contract holds the whole status catalogue
    // in its order; they are not status keys. Position 3 needs at least four entries, and with
    // fewer the selection is not moved. Selecting here sends no event, so the record takes the
    // status from EstatusShown at the save.
    const unsigned int position = m_clasificacion == 2 ? 3 : 0;
    if (position < m_estatus->GetCount()) m_estatus->SetSelection(static_cast<int>(position));
}

void dlgContrato::OnAccion(wxCommandEvent& event)
{
    EchoPosition(event);
    // A selection of -1 means that nothing is chosen and is not stored as an action.
    if (event.GetSelection() >= 0) AssignField(m_contrato.AccionVencimiento, event.GetSelection(), m_contrato.Modified);
}

void dlgContrato::OnCuentaEje(wxCommandEvent& event) { EchoPosition(event); }

// Finds the key by the text shown, because a position in the list is not a key: for a stored
// contract in status 4 the list has only the entry with key 3, at position 0. A text that matches
// no entry gives -1, and the callers then leave the record's status alone.
int dlgContrato::EstatusShown() const
{
    const wxString text = m_estatus->GetValue();
    for (const auto& entry : CatalogoEstatusContrato)
        if (FromLatin1(entry.second.Descripcion) == text) return entry.first;
    return -1;
}

void dlgContrato::OnEstatus(wxCommandEvent& event)
{
    EchoPosition(event);
    const int estatus = EstatusShown();
    if (estatus < 0) return;
    LogLine("Estatus " + std::to_string(estatus));
    AssignField(m_contrato.Estatus, estatus, m_contrato.Modified);
}

// Moves only the contract date; the due date is proposed in OnProducto and not calculated again
// here.
void dlgContrato::OnFechaContrato(wxDateEvent&) { m_contrato.SetFechaContrato(ReportDate(m_fechaContrato)); }

void dlgContrato::OnVencimiento(wxDateEvent&) { m_contrato.SetFechaVencimiento(ReportDate(m_vencimiento)); }

void dlgContrato::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

// Save -------------------------------------------------------------------------------------------------------

void dlgContrato::CopyFields()
{
    cContrato& c = m_contrato;
    // The dates are read again although their events store them, because a date the user never
    // touched, or one proposed by OnProducto, sends no event.
    c.SetFechaContrato(ReportDate(m_fechaContrato));
    c.SetFechaVencimiento(ReportDate(m_vencimiento));
    // The contract belongs to the client's branch.
    cCliente cliente;
    // Only the id is set on the cleared record, and Load finds the client by it. If he is not
    // found the branch becomes 0.
    cliente.Clear();
    cliente.ClienteID = static_cast<int32_t>(m_clienteId);
    cliente.Load();
    AssignField(c.SucursalID, cliente.NotFound ? 0 : cliente.SucursalID, c.Modified);
    AssignField(c.ContratoColumna4, 0, c.Modified);
    AssignField(c.ClienteID, m_clienteId, c.Modified);
    c.SetUsuario(ToLatin1CString(gSerie).c_str());
    AssignField(c.ContratoColumna7, 0, c.Modified);
    AssignField(c.NoContrato, ReportNumber(m_noContrato->GetValue()), c.Modified);
    AssignField(c.Monto, ParseAmount(m_monto->GetValue()).Valor, c.Modified);
    // The rate on record is passed along with the text so that decimals the field does not show
    // are not lost when the user leaves the figure as proposed.
    AssignField(c.Tasa, RateFromField(m_tasa->GetValue(), c.Tasa), c.Modified);
    AssignField(c.ContratoColumna15, 0, c.Modified);
    const int estatus = EstatusShown();
    if (estatus >= 0) AssignField(c.Estatus, estatus, c.Modified);
}

void dlgContrato::OnGuardar(wxCommandEvent&)
{
    // Becomes true only after the insert or update has returned, so a refused field, a "no" to the
    // question or a failed write leaves the window open with what was typed.
    bool saved = false;
    RunGuarded([&] {
        // Copied before the validation, which looks at the record and not at the controls, and
        // validated before the question, so nobody confirms a contract that would then be refused.
        CopyFields();
        m_contrato.Validate();
        // This return leaves only the lambda; the test of saved below is what ends the method.
        if (!AskRegistrar()) return;
        if (m_contrato.NotFound) m_contrato.Insert();
        else m_contrato.Update();
        saved = true;
    });
    if (!saved) return;
    ShowRegistroExitoso();
    // EndModal may be called only on a dialog that runs modally. Otherwise the result is just
    // recorded and the window is not closed here.
    if (IsModal()) EndModal(wxID_OK);
    else SetReturnCode(wxID_OK);
}

// Beneficiaries ----------------------------------------------------------------------------------------------

void dlgContrato::FillBeneficiarios()
{
    m_beneficiarios->BeginBatch();
    if (m_beneficiarios->GetNumberRows() > 0) m_beneficiarios->DeleteRows(0, m_beneficiarios->GetNumberRows());
    // Counts the entries marked as deleted too, so the figure can be higher than the number of
    // rows.
    LogLine("Total de Beneficiarios " + std::to_string(BeneficiariosContrato.size()));
    // Refilled in step with the rows, so that element n holds the map key of grid row n. If the
    // map has keys 0, 1 and 2 and 1 is marked as deleted, rows 0 and 1 get the keys 0 and 2.
    m_rowKeys.clear();
    for (const auto& entry : BeneficiariosContrato) {
        const cBeneficiario& b = entry.second;
        if (b.Deleted) continue;
        const int row = m_beneficiarios->GetNumberRows();
        m_beneficiarios->AppendRows(1);
        // The number shown is the row's position plus one and not its key, so the numbering closes
        // up after a deletion.
        m_beneficiarios->SetCellValue(row, 0, wxString::Format("%i", row + 1));
        m_beneficiarios->SetCellValue(row, 1, FromLatin1(b.Nombre) + " " + FromLatin1(b.Paterno) + " " +
                                                  FromLatin1(b.Materno));
        m_beneficiarios->SetCellValue(row, 2, AmountToText(RoundAmount(b.Porcentaje)));
        m_rowKeys.push_back(entry.first);
    }
    m_beneficiarios->EnableEditing(false);
    m_beneficiarios->EndBatch();
    m_beneficiarios->ForceRefresh();
    // The rows have moved: the next command must not act on another beneficiary.
    m_beneficiarioRow = -1;
}

// Gives -1 for no row, for the blank row of a new contract and for any row past the keys. Callers
// take every negative value as nothing selected, so the keys of the map must not be negative.
int dlgContrato::KeyOfRow(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rowKeys.size()) return -1;
    return m_rowKeys[row];
}

void dlgContrato::OnNuevaPartida(wxCommandEvent&)
{
    LogLine("Nueva Partida");
    {
        // The key -1 stands for a beneficiary not yet in the map. The inner block destroys the
        // dialog before the grid is rebuilt.
        dlgBeneficiario partida(this, &m_contrato, -1);
        partida.ShowModal();
    }
    // Runs whatever the dialog returned, so the selected row is forgotten even when nothing was
    // captured.
    FillBeneficiarios();
}

// Callers check the row with KeyOfRow first, because a key of -1 would open the dialog as for a
// new beneficiary.
void dlgContrato::EditarPartida(int row)
{
    LogLine("Editar");
    LogLine(std::to_string(row));
    {
        dlgBeneficiario partida(this, &m_contrato, KeyOfRow(row));
        partida.ShowModal();
    }
    FillBeneficiarios();
}

void dlgContrato::OnEditarPartida(wxCommandEvent&)
{
    if (KeyOfRow(m_beneficiarioRow) < 0) {
        ShowErrorBox(wxString(kSeleccione));
        return;
    }
    EditarPartida(m_beneficiarioRow);
}

void dlgContrato::OnEliminarPartida(wxCommandEvent&)
{
    const int row = m_beneficiarioRow;
    const int key = KeyOfRow(row);
    if (key < 0) {
        ShowErrorBox(wxString(kSeleccione));
        return;
    }
    LogLine("Borrar   " + std::to_string(row));
    // Column 1 holds three name parts joined by blanks, so a beneficiary without a name reads as
    // two blanks; trimmed, it is empty and the command ends without asking.
    if (m_beneficiarios->GetCellValue(row, 1).Trim().empty()) return;
    if (!AskPregunta("Eliminar Partida ?")) return;
    // Deleted when the contract is saved; until then only marked.
    cBeneficiario& b = BeneficiariosContrato[key];
    // The entry stays in the map, since erasing it would leave the save with nothing to delete by;
    // FillBeneficiarios skips it from now on.
    b.Deleted = 1;
    LogLine(std::string("Borrar ") + b.Nombre);
    // Set by hand because the change lies in the map and touches no field of the contract itself.
    m_contrato.Modified = 1;
    FillBeneficiarios();
}

void dlgContrato::OnBeneficiarioClick(wxGridEvent& event)
{
    m_beneficiarioRow = event.GetRow();
    // Lets the grid handle the click as well; without it the grid would not move its cursor to the
    // row.
    event.Skip();
}

void dlgContrato::OnBeneficiarioDobleClick(wxGridEvent& event)
{
    m_beneficiarioRow = event.GetRow();
    // A double click on a row without a beneficiary is ignored silently, whereas the edit command
    // shows a message.
    if (KeyOfRow(m_beneficiarioRow) >= 0) EditarPartida(m_beneficiarioRow);
}
