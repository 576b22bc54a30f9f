// dlgGarantia on cGarantia and PrestamoGarantias, the type rule and the borrower's contracts
// (scontratoxcliente).
#include "loans/dlgGarantia.h"
#include <cstdio>
#include <string>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ExpedienteControls.h"
#include "common/Command.h"
#include "common/EditorKeys.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cPrestamo.h"

namespace {

// Edits one loan guarantee in a private copy, m_garantia, and puts it into the PrestamoGarantias
// map only when the user saves. The constructor builds the controls, loads the borrower's
// contracts and then, for a known key, copies the entry and shows it. Choosing a type, an
// appraisal date or a contract updates the copy at once, while typed text is read by TakeControls
// during the save. OnGuardar then adds or replaces the map entry, flags the loan as modified when
// needed and closes the window.
const int kTextId = 1001;
const int kGuardarId = 1002;
const int kTipoGarantiaId = 1004;
const int kFechaAvaluoId = 1005;
const int kUltimoAvaluoId = 1006;
const int kContratoId = 1007;

const wxColour kBlanco(255, 255, 255);

wxTextCtrl* Field(wxWindow* parent, unsigned long maxLength, int units, long style = 0)
{
    // The text fields share one id, and no event is bound to it: what is typed stays in the
    // control until TakeControls reads it.
    auto* field = new wxTextCtrl(parent, kTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    LimitTextLength(field, maxLength);
    SetWidthInUnits(field, units);
    return field;
}

wxString Amount(double value) { return AmountToText(RoundAmount(value)); }
wxString Number(int32_t value) { return wxString::Format("%i", static_cast<int>(value)); }

// The text with its trailing white space removed, in Latin-1.
std::string Trimmed(const wxTextCtrl* field)
{
    wxString text = field->GetValue();
    // Trims the right end only; leading spaces are kept.
    text.Trim(true);
    return ToLatin1CString(text);
}

// Typed text in capitals; while the field shows the stored text, the stored text as it is.
std::string Upper(const wxTextCtrl* field, const char* stored)
{
    // Without this test, saving an untouched field would rewrite it. A stored "Nissan" that is
    // still shown comes back as "Nissan", while a typed "nissan" comes back in capitals.
    if (field->GetValue() == FromLatin1(stored)) return stored;
    return ToLatin1Upper(field->GetValue());
}

// Locked: read-only on grey; open: editable on white.
void SetOpen(wxTextCtrl* field, bool open)
{
    field->SetEditable(open);
    field->SetBackgroundColour(open ? kBlanco : kExpedienteGris);
    field->Refresh();
}

} // namespace

wxBEGIN_EVENT_TABLE(dlgGarantia, wxDialog)
    EVT_MENU(kGuardarId, dlgGarantia::OnGuardar)
    EVT_COMBOBOX(kTipoGarantiaId, dlgGarantia::OnTipoGarantia)
    EVT_DATE_CHANGED(kFechaAvaluoId, dlgGarantia::OnFechaAvaluo)
    EVT_COMBOBOX(kContratoId, dlgGarantia::OnContrato)
wxEND_EVENT_TABLE()

dlgGarantia::dlgGarantia(wxWindow* parent, cPrestamo* prestamo, long clienteID, int key)
    : wxDialog(parent, wxID_ANY, "Garantia", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamo(prestamo), m_key(key)
{
    m_garantia.Clear();
    BuildLayout();
    // Must run before ShowGarantia, which finds the pledged contract by its position in
    // m_contratos.
    FillContratos(clienteID);
    if (key != -1 && PrestamoGarantias.count(key)) {
        LogLine("buscando partida " + std::to_string(key));
        // A copy is edited, so closing without saving leaves the list entry as it was.
        m_garantia.CopyFrom(PrestamoGarantias.at(key));
        ShowGarantia();
        m_edit = true;
    } else {
        // An unknown key is turned into -1 and m_edit stays false, so OnGuardar adds an entry
        // instead of replacing one.
        m_key = -1;
        m_garantia.Clear();
    }
    SetSaveKey(this, kGuardarId);
}

void dlgGarantia::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* a = box->GetStaticBox();
    auto* g = new wxFlexGridSizer(2, 0, 0);
    g->Add(new wxStaticText(a, wxID_ANY, wxEmptyString), wxSizerFlags().Border(wxALL, 2));
    g->Add(0, 0);

    wxArrayString tipos;
    // Added in catalogue order, because OnTipoGarantia turns the chosen position back into an
    // entry with CatalogEntryAt. Sorting the texts would select the wrong type.
    for (const auto& entry : CatalogoTipoGarantia) tipos.Add(FromLatin1(entry.second.Descripcion));
    // Each control is made before its caption, as the window always made them.
    auto row = [&](const char* caption, wxWindow* control) { AddPair(g, MakeExpedienteLabel(a, caption), control); };
    row("Tipo de Garantia:", m_tipo = MakeReportChoice(a, kTipoGarantiaId, 200, tipos));
    row("Nombre Propietario:", m_nombrePropietario = Field(a, 70, 71));
    row("Ubicación del Inmueble:", m_ubicacion = Field(a, 120, 71, wxTE_MULTILINE));
    row("No. Tomo:", m_noTomo = Field(a, 20, 21));
    row("No. Registro:", m_noRegistro = Field(a, 20, 21));
    row("Valor Comercial:", m_valorComercial = Field(a, 15, 16, wxTE_RIGHT));
    row("Marca Auto:", m_marcaAuto = Field(a, 20, 21));
    row("Tipo Auto:", m_tipoAuto = Field(a, 20, 21));
    row("Modelo Auto:", m_modeloAuto = Field(a, 20, 21));
    row("Valor EBC:", m_valorEBC = Field(a, 15, 16, wxTE_RIGHT));
    row("No. Serie:", m_noSerie = Field(a, 25, 26));
    row("No. Motor:", m_noMotor = Field(a, 25, 26));
    row("No. Póliza Seguro:", m_noPolizaSeguro = Field(a, 25, 26));
    row("Fecha Avalúo:", m_fechaAvaluo = MakeReportDatePicker(a, kFechaAvaluoId));
    row("Ultimo Avalúo:", m_ultimoAvaluo = MakeReportDatePicker(a, kUltimoAvaluoId));
    row("Contrato:", m_contrato = MakeReportChoice(a, kContratoId, wxDefaultCoord, wxArrayString()));

    box->Add(g);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    Centre(wxBOTH);
}

void dlgGarantia::FillContratos(long clienteID)
{
    const std::string query = FormatCommand("SELECT * from scontratoxcliente(%li);", clienteID);
    LogLine(query);
    m_contratos.clear();
    try {
        RunCommand(query, Echo::None);
        // Each pass adds one entry to the combo box and one id to m_contratos, so the same index
        // means the same contract in both. OnContrato and ShowGarantia rely on that.
        for (int r = 0; r < ResultRows(); ++r) {
            char numero[24];
            // Pads to six digits: 123 gives "000123". A longer number is printed whole, and 24
            // characters hold even a 64-bit long with its sign and terminator.
            std::snprintf(numero, sizeof numero, "%06li", static_cast<long>(ResultInt(r, 8)));
            m_contrato->Append(ResultString(r, 3) + " " + numero);
            m_contratos.push_back(ResultInt(r, 0));
        }
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text()); // the list stays empty
    }
}

void dlgGarantia::ShowGarantia()
{
    const cCatalogo* tipo = CatalogEntry(CatalogoTipoGarantia, m_garantia.TipoGarantiaID);
    // A type the catalogue lacks shows its number.
    ShowChoiceText(m_tipo, tipo ? FromLatin1(tipo->Descripcion)
                                : (m_garantia.TipoGarantiaID > 0 ? Number(m_garantia.TipoGarantiaID) : wxString()));
    // ChangeValue, unlike SetValue, sends no text event while the stored data is being shown.
    m_nombrePropietario->ChangeValue(FromLatin1(m_garantia.NombrePropietario));
    m_ubicacion->ChangeValue(FromLatin1(m_garantia.Ubicacion));
    m_noTomo->ChangeValue(FromLatin1(m_garantia.NoTomo));
    m_noRegistro->ChangeValue(FromLatin1(m_garantia.NoRegistro));
    m_valorComercial->ChangeValue(Amount(m_garantia.ValorComercial));
    m_marcaAuto->ChangeValue(FromLatin1(m_garantia.MarcaAuto));
    m_tipoAuto->ChangeValue(Number(m_garantia.TipoAuto));
    m_modeloAuto->ChangeValue(Number(m_garantia.ModeloAuto));
    m_valorEBC->ChangeValue(Amount(m_garantia.ValorEBC));
    m_noSerie->ChangeValue(FromLatin1(m_garantia.NoSerie));
    m_noMotor->ChangeValue(FromLatin1(m_garantia.NoMotor));
    m_noPolizaSeguro->ChangeValue(FromLatin1(m_garantia.NoPolizaSeguro));
    ShowReportDate(m_fechaAvaluo, m_garantia.FechaAvaluo);
    ShowReportDate(m_ultimoAvaluo, m_garantia.UltimoAvaluo);
    // The pledged contract stands chosen again.
    for (size_t i = 0; i < m_contratos.size(); ++i)
        if (m_garantia.ContratoID > 0 && m_contratos[i] == m_garantia.ContratoID)
            m_contrato->SetSelection(static_cast<int>(i));
}

void dlgGarantia::OnTipoGarantia(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetSelection()));
    const auto* entry = CatalogEntryAt(CatalogoTipoGarantia, event.GetSelection());
    // Without a catalogue entry at that position, the guarantee and the open fields stay as they
    // are.
    if (!entry) return;
    LogLine("Tipo garantia " + std::to_string(entry->first));
    AssignField(m_garantia.TipoGarantiaID, entry->first, m_garantia.Modified);
    ApplyTypeRule(entry->first);
}

void dlgGarantia::ApplyTypeRule(int32_t tipo)
{
    // Returns before touching any control, so the fields keep the state the previous type gave
    // them.
    if (tipo < 1 || tipo > 8) return;
    const bool inmueble = tipo == 8;
    const bool vehiculo = tipo == 7;
    const bool contrato = tipo == 2 || tipo == 4 || tipo == 5 || tipo == 6;
    // The commercial value is in this loop and is set again further down. For type 5 the loop
    // locks it and the later call opens it, so that call has to stay after the loop.
    for (wxTextCtrl* field : {m_nombrePropietario, m_ubicacion, m_noTomo, m_noRegistro, m_valorComercial})
        SetOpen(field, inmueble);
    for (wxTextCtrl* field : {m_marcaAuto, m_tipoAuto, m_modeloAuto, m_valorEBC, m_noSerie, m_noMotor, m_noPolizaSeguro})
        SetOpen(field, vehiculo);
    // A savings pledge holds back what it is worth: its value is typed, or it would pledge nothing.
    SetOpen(m_valorComercial, inmueble || contrato);
    m_fechaAvaluo->Enable(inmueble || vehiculo);
    m_ultimoAvaluo->Enable(inmueble || vehiculo);
    m_contrato->Enable(contrato);
    m_contrato->SetBackgroundColour(contrato ? kBlanco : kExpedienteGris);
    m_contrato->Refresh();
    if (!contrato) {
        // A type that pledges no contract keeps none: a stale one would block the borrower's savings.
        ShowChoiceText(m_contrato, wxString());
        // 0 means no contract: ShowGarantia selects an entry only for an id above 0.
        AssignField(m_garantia.ContratoID, 0, m_garantia.Modified);
    }
}

void dlgGarantia::OnFechaAvaluo(wxDateEvent&) { m_garantia.SetFechaAvaluo(ReportDate(m_fechaAvaluo)); }

void dlgGarantia::OnContrato(wxCommandEvent& event)
{
    const int position = event.GetSelection();
    LogLine(std::to_string(position));
    // The negative test comes first: a position of -1, meaning no selection, would become a huge
    // index once cast to size_t.
    if (position < 0 || static_cast<size_t>(position) >= m_contratos.size()) return;
    AssignField(m_garantia.ContratoID, m_contratos[static_cast<size_t>(position)], m_garantia.Modified);
}

void dlgGarantia::TakeControls()
{
    cGarantia& g = m_garantia;
    g.SetNombrePropietario(Trimmed(m_nombrePropietario).c_str());
    g.SetUbicacion(Trimmed(m_ubicacion).c_str());
    g.SetNoTomo(Trimmed(m_noTomo).c_str());
    g.SetNoRegistro(Trimmed(m_noRegistro).c_str());
    AssignField(g.ValorComercial, ParseAmount(m_valorComercial->GetValue()).Valor, g.Modified);
    // Upper compares with the stored text and returns a string of its own, so the setter never
    // receives a pointer into the field it is about to overwrite.
    g.SetMarcaAuto(Upper(m_marcaAuto, g.MarcaAuto).c_str());
    AssignField(g.TipoAuto, FieldNumber(m_tipoAuto->GetValue()), g.Modified);
    AssignField(g.ModeloAuto, FieldNumber(m_modeloAuto->GetValue()), g.Modified);
    AssignField(g.ValorEBC, ParseAmount(m_valorEBC->GetValue()).Valor, g.Modified);
    g.SetNoSerie(Upper(m_noSerie, g.NoSerie).c_str());
    g.SetNoMotor(Upper(m_noMotor, g.NoMotor).c_str());
    g.SetNoPolizaSeguro(Upper(m_noPolizaSeguro, g.NoPolizaSeguro).c_str());
    g.SetFechaAvaluo(ReportDate(m_fechaAvaluo));
    // This date has no change event in the table, so the save is the only point where it reaches
    // the guarantee.
    g.SetUltimoAvaluo(ReportDate(m_ultimoAvaluo));
}

void dlgGarantia::OnGuardar(wxCommandEvent&)
{
    // A refusal leaves the window open, with the typed text still in the controls and the list
    // unchanged.
    if (!AskRegistrar()) return;
    LogLine("Guardando ");
    // Set as the last step of the guarded block, so the window closes only when the whole save has
    // run through.
    bool saved = false;
    RunGuarded([&] {
        // Comes before the test of Modified below, since taking over the controls can itself raise
        // that flag.
        TakeControls();
        if (!m_edit) {
            // Keys run 0 to n-1 (removed guarantees keep theirs): a new one takes n.
            int32_t n = static_cast<int32_t>(PrestamoGarantias.size());
            // With keys 0, 1 and 2 the size, 3, is free and is used. With keys 0, 1 and 3 the size
            // is taken, so the new key is the highest plus one, 4.
            if (PrestamoGarantias.count(n)) n = PrestamoGarantias.rbegin()->first + 1;
            LogLine("insertando garantia al prestamo " + std::to_string(n));
            if (m_prestamo) m_prestamo->Modified = 1;
            PrestamoGarantias[n].CopyFrom(m_garantia);
        } else {
            LogLine("Edicion actualizando partida " + std::to_string(m_key));
            if (m_garantia.Modified) {
                // An edit that changed nothing leaves the loan's flag alone; a new guarantee sets
                // it in any case.
                if (m_prestamo) m_prestamo->Modified = 1;
                LogLine("si hubo cambios");
            }
            // Erasing loses nothing, since m_garantia is a separate copy. The next line makes a
            // fresh entry under the same key and fills it.
            PrestamoGarantias.erase(m_key);
            PrestamoGarantias[m_key].CopyFrom(m_garantia);
        }
        saved = true;
    });
    if (saved) {
        // A save also ends with wxID_CANCEL, so the return code does not tell a caller that
        // something was saved; the change is found in PrestamoGarantias.
        SetReturnCode(wxID_CANCEL);
        Close(true);
    }
}
