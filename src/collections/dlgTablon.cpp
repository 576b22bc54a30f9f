// dlgTablon on cTablon (itablon / utablon) and CatalogoTablon.
#include "collections/dlgTablon.h"
#include <iterator>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"

namespace {

// Edits one notice held in m_tablon. The constructor copies the notice, builds the controls and
// lets OpenRecord fill them, with ShowNew and ShowStored as the two ways to do so. Branch,
// collector and notice date are written to the record as they change; TakeControls collects the
// rest when the user saves. OnGuardar then validates, inserts or updates, and brings
// CatalogoTablon and its row count into line.
const int kGuardarId = 10005;
const int kTextoId = 10006;
const int kSucursalId = 10007;
const int kGestorId = 10008;
const int kFechaTablonId = 10009;
const int kFechaVigenciaId = 10010;
const int kVigenciaId = 10011;
const int kAyudaId = 10012;
const int kTablonSlot = 43; // CatalogRowCounts slot of CatalogoTablon

// Looks a user up by serie and returns a pointer into CatalogoUsuarios, or null when the serie is
// unknown. The pointer belongs to the catalogue and is only for immediate use.
const cUsuario* UserOfSerie(const char* serie)
{
    auto it = CatalogoUsuarios.find(serie);
    return it == CatalogoUsuarios.end() ? nullptr : &it->second;
}

} // namespace

// The order matters: ShowNew and ShowStored write into the controls, which are null until
// BuildControls has run. OpenRecord is called from this body and not from the base constructor
// because only here do virtual calls reach this class's overrides.
dlgTablon::dlgTablon(wxWindow* parent, const cTablon& tablon, long clienteId, int32_t tablonId)
    : GestorDialog(parent, wxString::FromUTF8("Tablón de avisos")), m_clienteId(clienteId), m_tablonId(tablonId)
{
    m_tablon.Clear();
    m_tablon.CopyFrom(tablon);
    BuildControls();
    // A notice gone from the database meanwhile opens as a new one, and its save inserts it again.
    OpenRecord(m_tablon, m_tablon.TablonID, m_tablonId);
    m_texto->SetFocus();
}

void dlgTablon::BuildControls()
{
    wxWindow* area = BeginForm(kGuardarId, 3);
    wxFlexGridSizer* grid = FormGrid();
    // Each call fills one row of the three-column grid: caption, control and an empty third cell.
    // A null control gets a spacer, so that the later rows stay aligned.
    auto add = [&](const wxString& caption, wxWindow* control) {
        grid->Add(new wxStaticText(area, wxID_ANY, caption), wxSizerFlags().CentreVertical().Border(wxALL, 2));
        if (control) grid->Add(control, wxSizerFlags().CentreVertical().Border(wxALL, 2));
        else grid->AddSpacer(0);
        grid->AddSpacer(0);
    };

    wxArrayString sucursales;
    // The entries follow the catalogue's own order, unsorted and unfiltered, because OnSucursal
    // turns a list position back into a branch by counting through the same catalogue.
    for (const auto& entry : CatalogoSucursales) sucursales.Add(FromLatin1(entry.second.Nombre));
    m_sucursal = MakeReportChoice(area, kSucursalId, 200, sucursales);
    MakeGestor(area, kGestorId);
    m_fechaTablon = MakeReportDatePicker(area, kFechaTablonId);
    m_fechaVigencia = MakeReportDatePicker(area, kFechaVigenciaId);
    m_vigencia = new wxCheckBox(area, kVigenciaId, "Vigencia:");
    m_texto = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(-1, 120), wxTE_MULTILINE);
    SetWidthInUnits(m_texto, 71);
    LimitTextLength(m_texto, kTextLength);

    add(wxEmptyString, nullptr);
    add("Sucursal:", m_sucursal);
    add("Gestor:", m_gestor);
    add(wxString::FromUTF8("Fecha Tablón:"), m_fechaTablon);
    add("Fecha Vigencia:", m_fechaVigencia);
    add(wxEmptyString, m_vigencia);
    add(wxString::FromUTF8("Texto Tablón:"), m_texto);
    EndForm(kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgTablon::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgTablon::OnAyuda, this, kAyudaId);
    Bind(wxEVT_COMBOBOX, &dlgTablon::OnSucursal, this, kSucursalId);
    Bind(wxEVT_COMBOBOX, &dlgTablon::OnGestor, this, kGestorId);
    Bind(wxEVT_DATE_CHANGED, &dlgTablon::OnFechaTablon, this, kFechaTablonId);
    Bind(wxEVT_DATE_CHANGED, &dlgTablon::OnFechaVigencia, this, kFechaVigenciaId);
}

// Fills both the record and the controls. m_sinVigencia is false here, so today's date in the
// expiry picker is saved as a real expiry even if the user never touches it.
void dlgTablon::ShowNew()
{
    m_tablon.Clear();
    ShowChoiceText(m_sucursal, gNombreSucursal);
    m_tablon.SucursalID = gSucursalID;
    const std::string serie = ToLatin1CString(gSerie);
    LogLine("Promotor" + serie);
    m_tablon.SetSerie(serie.c_str());
    const cUsuario* user = UserOfSerie(m_tablon.Serie);
    // A serie missing from the catalogue shows an empty collector, while the record keeps the
    // serie.
    ShowChoiceText(m_gestor, user ? FromLatin1(user->Nombre) : wxString());
    wxDateTime today = CurrentTime();
    today.ResetTime();
    m_fechaTablon->SetValue(today);
    m_fechaVigencia->SetValue(today);
    m_sinVigencia = false;
    m_vigencia->SetValue(false);
    m_texto->ChangeValue(wxEmptyString);
}

// Shows the loaded record without changing it. An expiry counts as missing when it is invalid or
// its year is below 1900: 1899 is taken as none, 1900 as a real one.
void dlgTablon::ShowStored()
{
    auto branch = CatalogoSucursales.find(m_tablon.SucursalID);
    ShowChoiceText(m_sucursal, branch == CatalogoSucursales.end() ? wxString() : FromLatin1(branch->second.Nombre));
    const cUsuario* user = UserOfSerie(m_tablon.Serie);
    ShowChoiceText(m_gestor, user ? FromLatin1(user->Nombre) : wxString());
    // A notice stored without a date leaves the picker on today.
    ShowReportDate(m_fechaTablon, m_tablon.Fecha);
    ShowReportDate(m_fechaVigencia, m_tablon.FechaVigencia);
    // No expiry means in force until unticked: the today the picker is left on must not become one.
    m_sinVigencia = !m_tablon.FechaVigencia.IsValid() || m_tablon.FechaVigencia.Anio < 1900;
    // Read back once the picker is filled, so that TakeControls compares with the day really on
    // screen.
    m_vigenciaMostrada = m_fechaVigencia->GetValue();
    m_texto->ChangeValue(FromLatin1(m_tablon.Texto));
    m_vigencia->SetValue(m_tablon.Vigencia != 0);
}

void dlgTablon::OnSucursal(wxCommandEvent& event)
{
    const int position = event.GetInt();
    LogLine(std::to_string(position));
    // The position is -1 when nothing is selected; that and a position past the catalogue's end
    // leave the record as it was.
    if (position < 0 || position >= static_cast<int>(CatalogoSucursales.size())) return;
    // Position 2, for example, is the third branch in catalogue order.
    const int32_t id = std::next(CatalogoSucursales.begin(), position)->second.SucursalID;
    LogLine("Sucursal " + std::to_string(id));
    if (m_tablon.SucursalID != id) {
        m_tablon.SucursalID = id;
        m_tablon.Modified = 1;
    }
}

void dlgTablon::OnGestor(wxCommandEvent& event) { ChooseGestor(event, m_tablon); }

void dlgTablon::OnFechaTablon(wxDateEvent&) { m_tablon.SetFecha(ReportDate(m_fechaTablon)); }

// Picking a day counts as a choice even if the user ends up back on the day first shown; from then
// on the save stores it.
void dlgTablon::OnFechaVigencia(wxDateEvent&) { m_sinVigencia = false; }

// Ids and the in-force flag are compared before they are assigned, so Modified is raised only by a
// real change.
void dlgTablon::TakeControls()
{
    LogLine("ClienteID ---> " + std::to_string(m_clienteId));
    if (m_tablon.TablonID != m_tablonId) {
        m_tablon.TablonID = m_tablonId;
        m_tablon.Modified = 1;
    }
    if (m_tablon.ClienteID != m_clienteId) {
        m_tablon.ClienteID = static_cast<int32_t>(m_clienteId);
        m_tablon.Modified = 1;
    }
    // The serie stays the collector shown in "Gestor:" (the logged-in user unless another was chosen).
    m_tablon.SetFecha(ReportDate(m_fechaTablon));
    // With no stored expiry and the picker still on the day first shown, the date is left out. For
    // a new notice the first test already decides, so m_vigenciaMostrada, which only ShowStored
    // sets, is not compared while unset.
    if (!m_sinVigencia || !m_fechaVigencia->GetValue().IsSameDate(m_vigenciaMostrada))
        m_tablon.SetFechaVigencia(ReportDate(m_fechaVigencia));
    const int32_t vigencia = m_vigencia->GetValue() ? 1 : 0;
    if (m_tablon.Vigencia != vigencia) {
        m_tablon.Vigencia = vigencia;
        m_tablon.Modified = 1;
    }
    m_tablon.SetTexto(ToLatin1CString(m_texto->GetValue().Left(kTextLength)).c_str());
}

// The controls are taken first, so that validation and saving both work on what is on screen. The
// catalogue is touched only after Insert or Update has returned; if either throws, it keeps its
// earlier state.
void dlgTablon::OnGuardar(wxCommandEvent&)
{
    TakeControls();
    Save([this] { m_tablon.Validate(); }, [this] {
        if (m_tablon.NotFound) {
            m_tablon.Insert();
            // The key is read after Insert. emplace adds nothing when the id is already there, and
            // the count rises only for an entry really added.
            if (CatalogoTablon.emplace(m_tablon.TablonID, m_tablon).second) ++CatalogRowCounts[kTablonSlot];
        } else {
            m_tablon.Update();
            auto it = CatalogoTablon.find(m_tablon.TablonID);
            // A notice already in the catalogue is overwritten in place and the count stays; one
            // that is not there is added and counted.
            if (it != CatalogoTablon.end()) it->second.CopyFrom(m_tablon);
            else if (CatalogoTablon.emplace(m_tablon.TablonID, m_tablon).second) ++CatalogRowCounts[kTablonSlot];
        }
    });
}
