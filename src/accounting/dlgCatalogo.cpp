// dlgCatalogo on icatalogoc / ucatalogoc through cCuentaContable, keeping CatalogoCuentas in step.
#include "accounting/dlgCatalogo.h"
#include <iterator>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"
#include "shell/Pictures.h"

namespace {
enum {
    kLabelId = 10004,
    kAcumulaId = 10005,
    kRubroId = 10006,
    kNaturalezaId = 10007,
    kTipoId = 10008,
    kCtaMayorId = 10009,
    kGuardarId = 10010,
    kInactivaId = 10011,
    kTextoId = 10012,
    kAyudaId = 10013,
    kBuscarId = 10014
};
const int kHelpTopic = 601;

wxArrayString Choices(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* t : texts) list.Add(wxString::FromUTF8(t));
    return list;
}

// One choice per account of the chart in code order: the code as the map holds it, a blank, and the first
// 40 characters of the name.
wxArrayString AccountChoices()
{
    wxArrayString list;
    list.Alloc(CatalogoCuentas.size());
    for (const auto& entry : CatalogoCuentas)
        list.Add(FromLatin1(entry.first + " " + std::string(entry.second.Nombre).substr(0, 40)));
    return list;
}

// The text up to its first blank: the code of an "Acumula A:" text.
wxString FirstWord(const wxString& text)
{
    const int blank = text.Find(' ');
    return blank == wxNOT_FOUND ? text : text.Left(blank);
}
} // namespace

wxBEGIN_EVENT_TABLE(dlgCatalogo, wxDialog)
    EVT_MENU(kGuardarId, dlgCatalogo::OnGuardar)
    EVT_MENU(kAyudaId, dlgCatalogo::OnAyuda)
    EVT_MENU(kBuscarId, dlgCatalogo::OnBuscar)
    EVT_COMBOBOX(kAcumulaId, dlgCatalogo::OnAcumula)
    EVT_COMBOBOX(kRubroId, dlgCatalogo::OnRubro)
    EVT_COMBOBOX(kNaturalezaId, dlgCatalogo::OnNaturaleza)
    EVT_COMBOBOX(kTipoId, dlgCatalogo::OnTipo)
    EVT_COMBOBOX(kCtaMayorId, dlgCatalogo::OnCtaMayor)
wxEND_EVENT_TABLE()

dlgCatalogo::dlgCatalogo(wxWindow* parent, int position)
    : wxDialog(parent, wxID_ANY, "Cuenta", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    const wxSizerFlags label = wxSizerFlags().Right().CentreVertical().Border(wxALL, 5);
    const wxSizerFlags control = wxSizerFlags().Left().CentreVertical().Border(wxALL, 5);
    auto addLabel = [&](const char* text) { fields->Add(new wxStaticText(area, kLabelId, text), label); };

    addLabel("Cuenta:");
    m_cuenta = new wxTextCtrl(area, kTextoId);
    m_cuenta->SetMaxLength(40);
    SetWidthInUnits(m_cuenta, 41);
    fields->Add(m_cuenta, control);

    addLabel("Acumula A:");
    auto* acumulaRow = new wxBoxSizer(wxHORIZONTAL);
    m_acumula = MakeReportChoice(area, kAcumulaId, 400, AccountChoices());
    acumulaRow->Add(m_acumula, wxSizerFlags().CentreVertical());
    auto* search = new wxToolBar(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_NODIVIDER);
    search->SetToolBitmapSize(wxSize(27, 27));
    search->AddTool(kBuscarId, wxEmptyString, ToolPicture("buscar"), "Buscar");
    search->Realize();
    acumulaRow->Add(search, wxSizerFlags().CentreVertical());
    fields->Add(acumulaRow, control);

    addLabel("Nombre:");
    m_nombre = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_MULTILINE);
    m_nombre->Bind(wxEVT_TEXT, &dlgCatalogo::OnNombreTexto, this);
    m_nombre->Bind(wxEVT_CHAR, &dlgCatalogo::OnNombreTecla, this);
    fields->Add(m_nombre, control);

    addLabel("Rubro:");
    m_rubro = MakeReportChoice(area, kRubroId, -1,
                               Choices({"Activo", "Pasivo", "Capital", "Ingreso", "Egreso", "Orden", "Complementarias"}));
    fields->Add(m_rubro, control);
    addLabel("Naturaleza:");
    m_naturaleza = MakeReportChoice(area, kNaturalezaId, -1, Choices({"Deudora", "Acredora"}));
    fields->Add(m_naturaleza, control);
    addLabel("Tipo:");
    m_tipo = MakeReportChoice(area, kTipoId, -1, Choices({"Acumulable", "Afectable"}));
    fields->Add(m_tipo, control);
    addLabel("Cta. de Mayor:");
    m_ctaMayor = MakeReportChoice(area, kCtaMayorId, -1, Choices({"No", "Si", "Titulo", "Sub-Titulo"}));
    fields->Add(m_ctaMayor, control);

    // What an inactive account would mean is not settled: the box is shown but takes no input.
    m_inactiva = new wxCheckBox(area, kInactivaId, "Cuenta Inactiva");
    m_inactiva->Disable();
    fields->Add(m_inactiva, control);
    fields->AddSpacer(0);

    box->Add(fields);
    top->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));
    SetSizerAndFit(top);
    Centre(wxBOTH);

    m_record.Clear();
    if (position >= 0) {
        // The account as stored now: another user may have changed its parent or nature since the chart was
        // read, and the save sends them back. One no longer stored opens as a new account.
        const cCuentaContable* entry = nullptr;
        if (const auto* listed = CatalogEntryAt(CatalogoCuentas, position))
            RunGuarded([&] { entry = ReloadCatalogEntry(CatalogoCuentas, listed->first); });
        if (entry) {
            m_record.CopyFrom(*entry);
            LogLine(std::string("Cuenta ") + m_record.Cuenta);
        }
        ShowRecord();
    }
    // The code is the account's key: it is typed once, for a new account.
    m_cuenta->SetEditable(m_record.NotFound != 0);

    SetSaveSearchHelpKeys(this, kGuardarId, kBuscarId, kAyudaId);
    m_cuenta->SetFocus();
}

dlgCatalogo::~dlgCatalogo() = default;

void dlgCatalogo::ShowRecord()
{
    m_cuenta->ChangeValue(FromLatin1(m_record.Cuenta).Trim(true));
    m_nombre->ChangeValue(FromLatin1(m_record.Nombre));
    // As stored: the text need not be one of the choices.
    m_acumula->SetText(FromLatin1(m_record.AcumulaA));
    auto select = [](wxOwnerDrawnComboBox* combo, int32_t position) {
        combo->SetSelection(position >= 0 && position < static_cast<int32_t>(combo->GetCount()) ? position
                                                                                                : wxNOT_FOUND);
    };
    select(m_rubro, m_record.Rubro);
    select(m_naturaleza, m_record.Naturaleza);
    select(m_tipo, m_record.Tipo);
    select(m_ctaMayor, m_record.CtaMayor);
}

// A multi-line field has no length limit of its own under GTK: a key that would pass the limit is refused,
// and pasted text is cut once the toolkit has finished inserting it.
void dlgCatalogo::OnNombreTecla(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const wxChar c = event.GetUnicodeKey();
    const bool inserts = !event.HasModifiers() && ((c != WXK_NONE && c >= WXK_SPACE && c != WXK_DELETE) ||
                                                   key == WXK_RETURN || key == WXK_NUMPAD_ENTER);
    long from = 0, to = 0;
    m_nombre->GetSelection(&from, &to);
    if (inserts && static_cast<long>(m_nombre->GetValue().length()) - (to - from) >= kNombreMaximo) {
        wxBell();
        return;
    }
    event.Skip();
}

void dlgCatalogo::OnNombreTexto(wxCommandEvent& event)
{
    if (static_cast<int>(m_nombre->GetValue().length()) > kNombreMaximo) CallAfter(&dlgCatalogo::CutNombre);
    event.Skip();
}

void dlgCatalogo::CutNombre()
{
    const wxString text = m_nombre->GetValue();
    if (static_cast<int>(text.length()) <= kNombreMaximo) return;
    m_nombre->ChangeValue(text.Left(kNombreMaximo));
    m_nombre->SetInsertionPointEnd();
}

void dlgCatalogo::TakeChoice(wxOwnerDrawnComboBox* combo, const char* echo, int32_t& field)
{
    const int position = combo->GetSelection();
    LogLine(std::string(echo) + std::to_string(position));
    AssignField(field, position, m_record.Modified);
}

void dlgCatalogo::OnAcumula(wxCommandEvent&) {}
void dlgCatalogo::OnRubro(wxCommandEvent&) { TakeChoice(m_rubro, "Rubro ", m_record.Rubro); }
void dlgCatalogo::OnNaturaleza(wxCommandEvent&) { TakeChoice(m_naturaleza, "Naturaleza ", m_record.Naturaleza); }
void dlgCatalogo::OnTipo(wxCommandEvent&) { TakeChoice(m_tipo, "Tipo Cta ", m_record.Tipo); }
void dlgCatalogo::OnCtaMayor(wxCommandEvent&) { TakeChoice(m_ctaMayor, "Cta Mayor ", m_record.CtaMayor); }

void dlgCatalogo::OnBuscar(wxCommandEvent&)
{
    dlgBusquedaCuenta search(this);
    // A search closed without a choice changes nothing.
    if (search.ShowModal() != 1 || AccountSelection.empty()) return;
    m_acumula->SetText(AccountSelection);
}

void dlgCatalogo::OnGuardar(wxCommandEvent&)
{
    RunGuarded([this] {
        wxString cuenta = m_cuenta->GetValue().Upper();
        cuenta.Trim(true).Trim(false);
        // Account fields read a code up to its first blank: a new code with one would book elsewhere. An account
        // stored before with one keeps its code and may still be changed.
        if (m_record.NotFound)
            for (const wxUniChar c : cuenta)
                if (wxIsspace(c)) ::Raise("La cuenta no puede llevar espacios");
        const std::string codigo = cuenta.empty() ? std::string() : CuentaKey(ToLatin1CString(cuenta).c_str());
        if (codigo != m_record.Cuenta) m_record.SetCuenta(codigo.c_str());

        wxString nombre = m_nombre->GetValue().Left(kNombreMaximo);
        nombre.Replace("\r", " ");
        nombre.Replace("\n", " ");
        m_record.SetNombre(ToLatin1Upper(nombre.Trim(true)).c_str());

        // "<NINGUNA>" or nothing: the account accumulates into none, kept as the chart returns it.
        const wxString padre = FirstWord(m_acumula->GetValue()).Upper();
        const std::string acumula =
            padre.empty() || padre == "<NINGUNA>" ? std::string() : CuentaKey(ToLatin1CString(padre).c_str());
        m_record.SetAcumula(acumula.c_str());

        m_record.Validate();
        if (!AskRegistrar()) return;

        if (m_record.NotFound) m_record.Insert();
        else m_record.Update();
        // The chart returns the nature's letter beside it.
        m_record.DatoTexto = m_record.Naturaleza == 0 ? "D" : "A";
        if (CatalogoCuentas.insert_or_assign(CuentaKey(m_record.Cuenta), m_record).second) ++CatalogRowCounts[1];

        ShowRegistroExitoso();
        if (IsModal()) EndModal(wxID_OK);
        else {
            SetReturnCode(wxID_OK);
            Hide();
        }
    });
}

void dlgCatalogo::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
