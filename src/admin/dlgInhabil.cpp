// dlgInhabil on cInhabil, CatalogoInhabiles and the branch catalogue.
#include "admin/dlgInhabil.h"
#include "common/EditorKeys.h"
#include "clients/ExpedienteControls.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {
// Edits one non-working day held in m_inhabil. The constructor builds the controls, then either
// shows a freshly reloaded day or starts a new one, and binds the events last. OnSucursal and
// OnFecha write their choice into the record as it is made, while the concept is read only in
// OnGuardar. The save validates, asks for confirmation and stores through SaveInCatalog, and the
// window finishes only if all of that went through.
const int kGuardarId = 10005;
const int kConceptoId = 10006;
const int kSucursalId = 10007;
const int kFechaId = 10008;
const int kAyudaId = 10009;
const int kHelpTopic = 41;
const int kInhabilesSlot = 44;
} // namespace

dlgInhabil::dlgInhabil(wxWindow *parent, int row)
    : wxDialog(parent, wxID_ANY, "Inhabil", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_inhabil.Clear();
    BuildLayout();
    LogLine("iRecord == " + std::to_string(row));
    // The day as stored now: another user may have moved it since the list was read, and the save writes its
    // date back. One no longer stored opens as a new day.
    const cInhabil *stored = nullptr;
    // The row is first turned into an id, which is what the reload needs. The pointer stays null
    // when no entry stands at that row and also when the reload throws; both lead to StartNewDay.
    if (const auto *entry = CatalogEntryAt(CatalogoInhabiles, row))
        RunGuarded([&] { stored = ReloadCatalogEntry(CatalogoInhabiles, entry->first); });
    if (stored)
        ShowStoredDay(*stored);
    else
        StartNewDay();

    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgInhabil::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgInhabil::OnAyuda, this, kAyudaId);
    Bind(wxEVT_COMBOBOX, &dlgInhabil::OnSucursal, this, kSucursalId);
    Bind(wxEVT_DATE_CHANGED, &dlgInhabil::OnFecha, this, kFechaId);
    m_concepto->SetFocus();
}

void dlgInhabil::BuildLayout()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());

    auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow *area = box->GetStaticBox();
    auto *grid = new wxFlexGridSizer(3);
    grid->AddGrowableCol(0);
    wxArrayString sucursales;
    // The names go in the map's order, since OnSucursal turns the selected position back into an
    // entry of the same map.
    for (const auto &entry : CatalogoSucursales)
        sucursales.Add(FromLatin1(entry.second.Nombre));
    m_sucursal = MakeReportChoice(area, kSucursalId, 300, sucursales);
    m_fecha = MakeReportDatePicker(area, kFechaId);
    // The record holds 29 characters: a 30th is refused as it is typed.
    m_concepto = MakeExpedienteField(area, sizeof m_inhabil.Concepto - 1, 31, FieldLook::Required, 0, kConceptoId);

    AddBlankRow(grid);
    AddPair(grid, MakeExpedienteLabel(area, "Sucursal:"), m_sucursal, 1);
    AddPair(grid, MakeExpedienteLabel(area, "Fecha:"), m_fecha, 1);
    AddPair(grid, MakeExpedienteLabel(area, "Concepto:"), m_concepto, 1);
    AddBlankRow(grid);
    box->Add(grid, wxSizerFlags().Border(wxALL, 5));
    top->Add(box, wxSizerFlags().Centre().Border(wxALL, 5));
    SetSizerAndFit(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

void dlgInhabil::StartNewDay()
{
    m_inhabil.Clear();
    // Set after Clear, so that clearing the record cannot undo the mark of a day not yet stored.
    m_inhabil.NotFound = 1;
    // The box only receives a text here, so the login branch's id is put in the record separately.
    // The date picker is left at its initial value, today, which OnGuardar reads.
    ShowChoiceText(m_sucursal, gNombreSucursal.Upper());
    AssignField(m_inhabil.SucursalID, gSucursalID, m_inhabil.Modified);
}

void dlgInhabil::ShowStoredDay(const cInhabil &dia)
{
    // The window works on its own copy, so what is typed does not reach the catalogue's entry
    // before the save.
    m_inhabil.CopyFrom(dia);
    const cFecha &fecha = m_inhabil.Fecha;
    LogLine(std::string("Fecha ") + fecha.Texto);
    LogLine(Latin1("Año ") + std::to_string(fecha.Anio));
    LogLine("Mes " + std::to_string(fecha.Mes));
    LogLine("Dia " + std::to_string(fecha.Dia));
    LogLine(std::string("Inhabil ") + m_inhabil.Concepto);
    // A day of a branch the catalogue no longer has shows no branch; it keeps its own until another is chosen.
    const cSucursal *sucursal = CatalogEntry(CatalogoSucursales, m_inhabil.SucursalID);
    ShowChoiceText(m_sucursal, sucursal ? FromLatin1(sucursal->Nombre) : wxString());
    ShowReportDate(m_fecha, fecha);
    m_concepto->ChangeValue(FromLatin1(m_inhabil.Concepto));
}

// The flag is raised only after SaveInCatalog returns. A refused confirmation leaves the lambda
// early, and an exception from any step ends it; in both cases saved stays false and the window
// remains open with what was typed.
void dlgInhabil::OnGuardar(wxCommandEvent &)
{
    bool saved = false;
    RunGuarded([&] {
        LogLine(std::to_string(CatalogRowCounts[kInhabilesSlot]));
        // The date is read from the picker again, because OnFecha runs only when the user changes
        // it: a new day kept at its first date would otherwise reach Validate without one.
        m_inhabil.SetFecha(ReportDate(m_fecha));
        m_inhabil.SetConcepto(ToLatin1CString(m_concepto->GetValue()).c_str());
        m_inhabil.Validate();
        if (!AskRegistrar())
            return;
        SaveInCatalog(CatalogoInhabiles, kInhabilesSlot, m_inhabil, &cInhabil::InhabilID);
        saved = true;
    });
    if (saved)
        FinishSave(this);
}

void dlgInhabil::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}

// The save never reads the branch from the box, so this handler is what moves a day to another
// branch. A selection without an entry leaves the record's branch as it was.
void dlgInhabil::OnSucursal(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    const auto *entry = CatalogEntryAt(CatalogoSucursales, event.GetSelection());
    if (!entry)
        return;
    LogLine("Sucursal " + std::to_string(entry->first));
    AssignField(m_inhabil.SucursalID, entry->first, m_inhabil.Modified);
}

void dlgInhabil::OnFecha(wxDateEvent &)
{
    m_inhabil.SetFecha(ReportDate(m_fecha));
}
