// dlgBeneficiario: one beneficiary of the contract being edited, in BeneficiariosContrato.
#include "clients/dlgBeneficiario.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteSave.h"
#include "common/EditorKeys.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"
#include "model/cCliente.h"
#include "model/cContrato.h"

namespace {
const int kBeneficiarioFieldId = 1000;
const int kDomicilioFieldId = 1001;
const int kGuardarId = 1002;
const int kBuscarId = 1003;
const int kColoniaId = 1005;
const int kMunicipioId = 1006;
const int kEstadoId = 1007;

// A name as the beneficiary keeps it: trailing blanks removed, case as typed.
std::string NameText(const wxTextCtrl* field)
{
    wxString text = field->GetValue();
    text.Trim(true);
    return ToLatin1CString(text);
}

wxString Number(long value) { return wxString::Format("%li", value); }
} // namespace

wxBEGIN_EVENT_TABLE(dlgBeneficiario, wxDialog)
    EVT_MENU(kGuardarId, dlgBeneficiario::OnGuardar)
    EVT_MENU(kBuscarId, dlgBeneficiario::OnBuscar)
    EVT_COMBOBOX(kColoniaId, dlgBeneficiario::OnColonia)
    EVT_COMBOBOX(kMunicipioId, dlgBeneficiario::OnMunicipio)
    EVT_COMBOBOX(kEstadoId, dlgBeneficiario::OnEstado)
wxEND_EVENT_TABLE()

dlgBeneficiario::dlgBeneficiario(wxWindow* parent, cContrato* contrato, int partida)
    : wxDialog(parent, wxID_ANY, "Beneficiario", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_contrato(contrato), m_partida(partida)
{
    BuildLayout();
    m_beneficiario.Clear();
    // A key the map does not hold would replace nothing: it opens a new beneficiary instead.
    if (m_partida != -1 && !BeneficiariosContrato.count(m_partida)) m_partida = -1;
    if (m_partida != -1) ShowEntry();
    Centre(wxBOTH);
    SetSaveKey(this, kGuardarId);
    m_nombre->SetFocus();
}

dlgBeneficiario::~dlgBeneficiario() = default;

void dlgBeneficiario::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(m_toolbar, wxSizerFlags().Expand());

    m_notebook = new wxNotebook(this, wxID_ANY);
    m_notebook->AddPage(BuildBeneficiario(m_notebook), "Beneficiario", true);
    m_notebook->AddPage(BuildDomicilio(m_notebook), "Domicilio");
    top->Add(m_notebook, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    SetMinSize(GetSize());
}

// Each field is made before its caption; the captions stand at the right of their cells.
wxWindow* dlgBeneficiario::BuildBeneficiario(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.ControlsFirst().CaptionsRight().FieldId(kBeneficiarioFieldId);
    rows.Blank();
    m_clave = rows.FieldWithTool("Clave:", 20, 21, FieldLook::Plain, kBuscarId, " F3 Buscar", " F3 Buscar", "buscar");
    rows.Blank();
    // As wide as the record: a client's given names copied by F3 may take all 80.
    m_nombre = rows.Field("Nombre:", sizeof(m_beneficiario.Nombre) - 1, 41, FieldLook::Required);
    m_paterno = rows.Field("Paterno:", 20, 21, FieldLook::Required);
    m_materno = rows.Field("Materno:", 20, 21);
    m_parentesco = rows.Field("Parentesco:", 20, 21, FieldLook::Required);
    m_porcentaje = rows.Field("Porcentaje:", 20, 21, FieldLook::Plain, wxTE_RIGHT);
    rows.Blank();
    return page.panel;
}

wxWindow* dlgBeneficiario::BuildDomicilio(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.ControlsFirst().CaptionsRight().FieldId(kDomicilioFieldId);
    rows.Blank();
    m_calle = rows.Field("Calle:", 50, 41);
    m_noExterior = rows.FieldPair("No. Ext.:", 10, 11, FieldLook::Plain, "No. Int.:", m_noInterior);
    m_entreCalles = rows.Field("Entre Calles:", 50, 51);

    AddressListIds ids;
    ids.estado = kEstadoId;
    ids.municipio = kMunicipioId;
    ids.colonia = kColoniaId;
    AddressFields fields;
    fields.estadoId = &m_beneficiario.EstadoID;
    fields.municipioId = &m_beneficiario.MunicipioID;
    fields.coloniaId = &m_beneficiario.ColoniaID;
    fields.codigoPostal = &m_beneficiario.CodigoPostal;
    fields.modified = &m_beneficiario.Modified;
    // Each choice resolves against its list as it was last filled: nothing is reloaded first.
    m_domicilio.reset(new AddressBlock(page.area, ids, fields, AddressBlock::Resolve::LastFilled));
    rows.Add("Colonia:", m_domicilio->Colonia());
    rows.Add("Municipio:", m_domicilio->Municipio());
    rows.Add("Estado:", m_domicilio->Estado());
    // Typed, or filled by a colonia choice.
    m_codigoPostal = rows.Field("C.P.:", 10, 11);
    m_domicilio->SetCodigoPostalField(m_codigoPostal);
    m_referenciaDomicilio = rows.Field("Referencia Domicilio:", 50, 51);
    m_telefonoCasa = rows.Field("Teléfono Casa:", 20, 21);
    return page.panel;
}

void dlgBeneficiario::ShowEntry()
{
    LogLine("buscando partida " + std::to_string(m_partida));
    m_beneficiario.CopyFrom(BeneficiariosContrato.at(m_partida));
    const cBeneficiario& b = m_beneficiario;
    LogLine("lClienteBeneficiarioID -> " + std::to_string(b.ClienteID));
    // 0 and 1 are no client: no lookup.
    m_clave->ChangeValue(b.ClienteID < 2 ? wxString() : FindClaveCliente(b.ClienteID));
    m_claveMostrada.Show(b.ClienteID, m_clave->GetValue());
    m_nombre->ChangeValue(FromLatin1(b.Nombre));
    m_paterno->ChangeValue(FromLatin1(b.Paterno));
    m_materno->ChangeValue(FromLatin1(b.Materno));
    m_parentesco->ChangeValue(FromLatin1(b.Parentesco));
    m_porcentaje->ChangeValue(AmountToText(RoundAmount(b.Porcentaje)));
    m_calle->ChangeValue(FromLatin1(b.Calle));
    m_noExterior->ChangeValue(FromLatin1(b.NoExterior));
    m_noInterior->ChangeValue(FromLatin1(b.NoInterior));
    m_entreCalles->ChangeValue(FromLatin1(b.EntreCalles));
    m_referenciaDomicilio->ChangeValue(FromLatin1(b.ReferenciaDomicilio));
    m_codigoPostal->ChangeValue(Number(b.CodigoPostal));
    m_domicilio->ShowEstado();
    m_domicilio->ShowMunicipio();
    LogLine("MuncipioID Beneficiario " + std::to_string(b.MunicipioID));
    m_domicilio->ShowColonia();
    LogLine("ColoniaID Beneificario " + std::to_string(b.ColoniaID));
    m_telefonoCasa->ChangeValue(FromLatin1(b.TelefonoCasa));
    m_editando = true;
}

// Save -------------------------------------------------------------------------------------------------------

void dlgBeneficiario::CopyFields()
{
    cBeneficiario& b = m_beneficiario;
    b.SetNombre(NameText(m_nombre).c_str());
    b.SetPaterno(NameText(m_paterno).c_str());
    b.SetMaterno(NameText(m_materno).c_str());
    b.SetParentesco(NameText(m_parentesco).c_str());
    AssignField(b.Porcentaje, ParseAmount(m_porcentaje->GetValue()).Valor, b.Modified);
    // No key, or a key of no client (said so), is "not a client": 1, as a stored beneficiary without one holds.
    // The stored client stays while his key is as shown (also when it could not be read).
    const wxString clave = m_clave->GetValue();
    const int32_t clienteId = m_claveMostrada.Unchanged(clave) ? static_cast<int32_t>(m_claveMostrada.ClienteId())
                                                               : ClienteIdOfTypedKey(clave);
    AssignField(b.ClienteID, clienteId > 0 ? clienteId : 1, b.Modified);
    // An address stored in small letters stays so while its text is as shown.
    b.SetCalle(ExpedienteText(m_calle->GetValue(), b.Calle).c_str());
    b.SetNoExterior(ExpedienteText(m_noExterior->GetValue(), b.NoExterior).c_str());
    b.SetNoInterior(ExpedienteText(m_noInterior->GetValue(), b.NoInterior).c_str());
    b.SetEntreCalles(ExpedienteText(m_entreCalles->GetValue(), b.EntreCalles).c_str());
    b.SetReferenciaDomicilio(ExpedienteText(m_referenciaDomicilio->GetValue(), b.ReferenciaDomicilio).c_str());
    AssignField(b.CodigoPostal, FieldNumber(m_codigoPostal->GetValue()), b.Modified);
    b.SetTelefonoCasa(ExpedienteText(m_telefonoCasa->GetValue(), b.TelefonoCasa).c_str());
    // Estado, municipio and colonia are in the copy already: the lists wrote them.
}

void dlgBeneficiario::OnGuardar(wxCommandEvent&)
{
    if (!AskRegistrar()) return;
    LogLine("Guardando ");
    const bool saved = RunGuarded([&] {
        CopyFields();
        m_beneficiario.Validate();
        if (m_editando) {
            LogLine("Edicion actualizando partida " + std::to_string(m_partida));
            if (m_beneficiario.Modified) {
                m_contrato->Modified = 1;
                LogLine("si hubo cambios");
            }
            BeneficiariosContrato[m_partida].CopyFrom(m_beneficiario);
        } else {
            // Deleted entries stay in the map, so its size is the next free key.
            const int32_t key = static_cast<int32_t>(BeneficiariosContrato.size());
            LogLine("insertando beneficiario a contrato " + std::to_string(key));
            m_contrato->Modified = 1;
            BeneficiariosContrato[key].CopyFrom(m_beneficiario);
        }
    });
    if (!saved) return;
    if (IsModal()) EndModal(wxID_OK);
    else SetReturnCode(wxID_OK);
}

// Client search and address ----------------------------------------------------------------------------------

void dlgBeneficiario::OnBuscar(wxCommandEvent&)
{
    cCliente cliente;
    int32_t clienteId = 0;
    // Closed without a choice: the names and the address stay as they were.
    if (FindCliente(this, m_clave, cliente, clienteId) == ClientKeyResult::NoChoice) return;
    m_paterno->ChangeValue(FromLatin1(cliente.Paterno));
    m_materno->ChangeValue(FromLatin1(cliente.Materno));
    m_nombre->ChangeValue(FromLatin1(cliente.Nombre));
    m_calle->ChangeValue(FromLatin1(cliente.Calle));
    m_noExterior->ChangeValue(FromLatin1(cliente.NoExterior));
    m_noInterior->ChangeValue(FromLatin1(cliente.NoInterior));
    cBeneficiario& b = m_beneficiario;
    AssignField(b.EstadoID, cliente.EstadoID, b.Modified);
    AssignField(b.MunicipioID, cliente.MunicipioID, b.Modified);
    AssignField(b.ColoniaID, cliente.ColoniaID, b.Modified);
    m_domicilio->ShowEstado();
    m_domicilio->ShowMunicipio();
    m_domicilio->ShowColonia();
    // The texts reach the working copy at the save, as typed ones do.
    m_codigoPostal->ChangeValue(Number(cliente.CodigoPostal));
    m_entreCalles->ChangeValue(FromLatin1(cliente.EntreCalles));
    m_referenciaDomicilio->ChangeValue(FromLatin1(cliente.ReferenciaDomicilio));
    m_telefonoCasa->ChangeValue(FromLatin1(cliente.TelefonoCasa));
}

void dlgBeneficiario::OnColonia(wxCommandEvent& event) { m_domicilio->OnColonia(event.GetSelection()); }
void dlgBeneficiario::OnMunicipio(wxCommandEvent& event) { m_domicilio->OnMunicipio(event.GetSelection()); }
void dlgBeneficiario::OnEstado(wxCommandEvent& event) { m_domicilio->OnEstado(event.GetSelection()); }
