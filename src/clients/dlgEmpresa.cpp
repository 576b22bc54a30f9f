// dlgEmpresa on cEmpresa, CatalogoEmpresas and the address block.
#include "clients/dlgEmpresa.h"
#include <iterator>
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include "clients/ExpedienteControls.h"
#include "common/EditorKeys.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "shell/Help.h"

namespace {
const int kColoniaId = 10006;
const int kMunicipioId = 10007;
const int kEstadoId = 10008;
const int kAyudaId = 10009;
const int kGuardarId = 10010;
const int kHelpTopic = 23;
const int kEmpresasSlot = 31;

// A text field of the form: so many characters at most, one character unit wider than that.
wxTextCtrl* MakeField(wxWindow* parent, unsigned long maxLength, bool multiLine, bool required)
{
    auto* field = new wxTextCtrl(parent, kExpedienteFieldId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 multiLine ? wxTE_MULTILINE : 0);
    LimitTextLength(field, maxLength);
    SetWidthInUnits(field, static_cast<int>(maxLength) + 1);
    if (required)
        field->SetBackgroundColour(kExpedienteAmarillo);
    return field;
}

// The field's text with the letters a to z in capitals; every other character as typed, the blanks at its ends
// dropped when asked.
std::string UpperAscii(const wxTextCtrl* field, bool trim = false)
{
    wxString value = field->GetValue();
    if (trim) value.Trim(true).Trim(false);
    std::string text = ToLatin1CString(value);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

dlgEmpresa::dlgEmpresa(wxWindow* parent, int position)
    : wxDialog(parent, wxID_ANY, "Empresa", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_empresa.Clear();
    BuildLayout();
    // The company as stored now: another user may have changed it since the list was read, and the save sends
    // every field back.
    const cEmpresa* stored = nullptr;
    if (const auto* listed = CatalogEntryAt(CatalogoEmpresas, position))
        RunGuarded([&] { stored = ReloadCatalogEntry(CatalogoEmpresas, listed->first); });
    if (stored) {
        m_empresa.CopyFrom(*stored);
        m_empresa.NotFound = 0;
        LogLine(std::string("Empresa ") + m_empresa.Nombre);
        ShowRecord();
    } else {
        // No company stands at that position (the list had none there, or it can no longer be read): the form
        // is a new company's, so a save never "updates" a company that does not exist.
        m_empresa.NotFound = 1;
    }
    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgEmpresa::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgEmpresa::OnAyuda, this, kAyudaId);
    m_address->BindChoices(this);
    m_nombre->SetFocus();
}

dlgEmpresa::~dlgEmpresa() = default;

void dlgEmpresa::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2);
    m_nombre = MakeField(area, 50, true, true);
    m_calle = MakeField(area, 40, true, true);
    m_noExterior = MakeField(area, 10, false, true);
    m_noInterior = MakeField(area, 10, false, false);
    const AddressFields fields = AddressFieldsOf(m_empresa);
    AddressListIds ids;
    ids.estado = kEstadoId;
    ids.municipio = kMunicipioId;
    ids.colonia = kColoniaId;
    m_address = std::make_unique<AddressBlock>(area, ids, fields, AddressBlock::Resolve::LastFilled);
    m_codigoPostal = new wxTextCtrl(area, kExpedienteFieldId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
    SetWidthInUnits(m_codigoPostal, 11);
    m_codigoPostal->SetBackgroundColour(wxColour(180, 180, 180));
    m_address->SetCodigoPostalField(m_codigoPostal);
    m_entreCalles = MakeField(area, 40, true, false);
    m_referencia = MakeField(area, 50, true, false);

    AddBlankRow(grid);
    AddPair(grid, MakeExpedienteLabel(area, "Nombre:"), m_nombre);
    AddPair(grid, MakeExpedienteLabel(area, "Calle:"), m_calle);
    AddPair(grid, MakeExpedienteLabel(area, "No. Ext.:"), m_noExterior);
    AddPair(grid, MakeExpedienteLabel(area, "No. Int.:"), m_noInterior);
    AddPair(grid, MakeExpedienteLabel(area, "Colonia:"), m_address->Colonia());
    AddPair(grid, MakeExpedienteLabel(area, "Municipio:"), m_address->Municipio());
    AddPair(grid, MakeExpedienteLabel(area, "Estado:"), m_address->Estado());
    AddPair(grid, MakeExpedienteLabel(area, "C.P.:"), m_codigoPostal);
    AddPair(grid, MakeExpedienteLabel(area, "Entre Calles:"), m_entreCalles);
    AddPair(grid, MakeExpedienteLabel(area, "Referencia Domicilio:"), m_referencia);
    grid->AddSpacer(0);
    box->Add(grid);
    top->Add(box, wxSizerFlags().Centre().Border(wxALL, 5));
    SetSizerAndFit(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

void dlgEmpresa::ShowRecord()
{
    m_nombre->ChangeValue(FromLatin1(m_empresa.Nombre));
    m_calle->ChangeValue(FromLatin1(m_empresa.Calle));
    m_noInterior->ChangeValue(FromLatin1(m_empresa.NoInterior));
    m_noExterior->ChangeValue(FromLatin1(m_empresa.NoExterior));
    m_entreCalles->ChangeValue(FromLatin1(m_empresa.EntreCalles));
    m_referencia->ChangeValue(FromLatin1(m_empresa.ReferenciaDomicilio));
    m_address->ShowEstado();
    m_address->ShowMunicipio();
    m_address->ShowColonia();
    m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(m_empresa.CodigoPostal)));
}

void dlgEmpresa::OnGuardar(wxCommandEvent&)
{
    LogLine(std::to_string(CatalogRowCounts[kEmpresasSlot]));
    bool saved = false;
    RunGuarded([&] {
        // Stored as the database stores it: blanks at its ends do not make another company.
        m_empresa.SetNombre(UpperAscii(m_nombre, true).c_str());
        m_empresa.SetCalle(UpperAscii(m_calle).c_str());
        m_empresa.SetNoExterior(UpperAscii(m_noExterior).c_str());
        m_empresa.SetNoInterior(UpperAscii(m_noInterior).c_str());
        m_empresa.SetEntreCalles(UpperAscii(m_entreCalles).c_str());
        m_empresa.SetReferenciaDomicilio(UpperAscii(m_referencia).c_str());
        m_empresa.Validate();
        if (!AskRegistrar())
            return;
        SaveInCatalog(CatalogoEmpresas, kEmpresasSlot, m_empresa, &cEmpresa::EmpresaID);
        saved = true;
    });
    if (saved) {
        // Closed as its close box closes it; the return code also tells a caller that did not run it modally.
        SetReturnCode(wxID_CANCEL);
        Close(true);
    }
}

void dlgEmpresa::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
