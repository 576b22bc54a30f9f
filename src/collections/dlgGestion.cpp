// dlgGestion on cGestion (igestion / ugestion), sprestamosvigentes and the user and event catalogues.
#include "collections/dlgGestion.h"
#include <wx/stattext.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cPrestamo.h"

namespace {

// Edits one collection action of a client. The constructor builds the controls and then shows the
// record, with ShowNew filling them for a new action and ShowStored for one from the database. The
// choice handlers keep the values behind the chosen texts in m_gestion and m_prestamoId, while
// dates and free texts stay in their controls until TakeControls collects them for the save.
const int kGuardarId = 10005;
const int kTextoId = 10006;
const int kGestorId = 10007;
const int kPrestamoId = 10008;
const int kFechaGestionId = 10009;
const int kFechaVigenciaId = 10010;
const int kAyudaId = 10011;
const int kEventoId = 10012;

} // namespace

// The record is taken by value, so the edits stay in m_gestion and the caller's object is left as
// it was.
dlgGestion::dlgGestion(wxWindow* parent, long clienteId, long gestionId, cGestion gestion)
    : GestorDialog(parent, "Gestion de cobranza"), m_gestion(gestion), m_clienteId(clienteId), m_gestionId(gestionId)
{
    // Must precede OpenRecord, because showing the record writes into these controls.
    BuildControls();
    // An action gone from the database meanwhile opens as a new one, and its save inserts it again.
    OpenRecord(m_gestion, m_gestion.GestionID, static_cast<int32_t>(m_gestionId));
}

// Reads the current session result, so it works only between the query and the
// SetSessionResult(nullptr) that follows. LoanEntries and OnPrestamo both build the text here; if
// they built it differently, a chosen entry would no longer match its loan.
wxString dlgGestion::LoanEntry(int row) const
{
    return ResultString(row, 1) + " " + AmountToText(ResultAmount(row, 2));
}

wxArrayString dlgGestion::LoanEntries()
{
    wxArrayString entries;
    // An unreadable list offers no loan; the save then asks for one.
    RunGuarded([&] {
        RunCommand(FormatCommand("SELECT * from sprestamosvigentes(%li);", m_clienteId), Echo::Bare);
        // The list keeps the texts alone; the loan id in column 0 is looked up again by OnPrestamo
        // when the user chooses.
        for (int r = 0; r < ResultRows(); ++r) entries.Add(LoanEntry(r));
        SetSessionResult(nullptr);
    });
    return entries;
}

void dlgGestion::BuildControls()
{
    wxWindow* area = BeginForm(kGuardarId, 2);
    wxFlexGridSizer* grid = FormGrid();
    // Each call adds two items, caption and control. Without a control a spacer takes the second
    // place, so the pairs after it stay aligned.
    auto add = [&](const wxString& caption, wxWindow* control) {
        grid->Add(new wxStaticText(area, wxID_ANY, caption), wxSizerFlags().Border(wxALL, 2));
        if (control) grid->Add(control, wxSizerFlags().Border(wxALL, 2));
        else grid->AddSpacer(0);
    };

    MakeGestor(area, kGestorId);
    m_fechaGestion = MakeReportDatePicker(area, kFechaGestionId);
    // LoanEntries queries by m_clienteId, which the constructor's initialiser list has set before
    // this runs.
    m_prestamo = MakeReportChoice(area, kPrestamoId, 350, LoanEntries());
    wxArrayString eventos;
    for (const auto& entry : CatalogoEventos) eventos.Add(FromLatin1(entry.second.Nombre));
    m_evento = MakeReportChoice(area, kEventoId, 350, eventos);
    m_texto = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(-1, 80), wxTE_MULTILINE);
    SetWidthInUnits(m_texto, 71);
    LimitTextLength(m_texto, kTextoLength);
    // Has the same id as m_texto. Both boxes are read through their pointers and no handler is
    // bound to that id here; one bound by id would receive the events of both.
    m_resultado = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(-1, 80), wxTE_MULTILINE);
    SetWidthInUnits(m_resultado, 71);
    LimitTextLength(m_resultado, kResultadoLength);
    m_fechaVigencia = MakeReportDatePicker(area, kFechaVigenciaId);

    add(wxEmptyString, nullptr);
    add("Gestor:", m_gestor);
    add("Fecha Gestion:", m_fechaGestion);
    add("Prestamo:", m_prestamo);
    add("Evento:", m_evento);
    add("Texto:", m_texto);
    add("Resultado:", m_resultado);
    add("Fecha Vigencia:", m_fechaVigencia);
    EndForm(kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgGestion::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgGestion::OnAyuda, this, kAyudaId);
    Bind(wxEVT_COMBOBOX, &dlgGestion::OnGestor, this, kGestorId);
    Bind(wxEVT_COMBOBOX, &dlgGestion::OnPrestamo, this, kPrestamoId);
    Bind(wxEVT_COMBOBOX, &dlgGestion::OnEvento, this, kEventoId);
    Bind(wxEVT_DATE_CHANGED, &dlgGestion::OnFechaGestion, this, kFechaGestionId);
}

// The serie goes into the record and the name into the box, so both have to be set for the
// proposed collector to be saved. If gSerie is not in the catalogue, no collector is proposed. The
// date pickers are not touched and keep the dates they were created with.
void dlgGestion::ShowNew()
{
    m_gestion.Clear();
    m_prestamoId = 0;
    const std::string serie = ToLatin1CString(gSerie);
    auto user = CatalogoUsuarios.find(serie);
    if (user != CatalogoUsuarios.end()) {
        LogLine("Gestor" + serie);
        m_gestion.SetSerie(user->second.Serie);
        ShowChoiceText(m_gestor, FromLatin1(user->second.Nombre));
    }
}

void dlgGestion::ShowStored()
{
    auto user = CatalogoUsuarios.find(m_gestion.Serie);
    // A serie missing from the catalogue shows as an empty choice, but the record keeps it until
    // the user picks another; the event below behaves the same way.
    ShowChoiceText(m_gestor, user == CatalogoUsuarios.end() ? wxString() : FromLatin1(user->second.Nombre));
    ShowReportDate(m_fechaGestion, m_gestion.FechaGestion);
    auto evento = CatalogoEventos.find(m_gestion.EventoID);
    ShowChoiceText(m_evento, evento == CatalogoEventos.end() ? wxString() : FromLatin1(evento->second.Nombre));
    // ChangeValue, unlike SetValue, sends no text event, so showing the record does not look like
    // typing.
    m_texto->ChangeValue(FromLatin1(m_gestion.Texto));
    m_resultado->ChangeValue(FromLatin1(m_gestion.Resultado));
    ShowReportDate(m_fechaVigencia, m_gestion.FechaVigencia);
    // Taken from the record and not from the text shown, so a save without a new choice keeps the
    // loan even when the list does not offer it.
    m_prestamoId = m_gestion.PrestamoID;
    // The loan shows by its number, which need not be one of the list's entries (a loan no longer in force).
    cPrestamo prestamo;
    prestamo.PrestamoID = m_gestion.PrestamoID;
    RunGuarded([&] { prestamo.Load(); });
    ShowChoiceText(m_prestamo, prestamo.NotFound ? wxString() : FromLatin1(prestamo.NoPrestamo));
}

void dlgGestion::OnGestor(wxCommandEvent& event) { ChooseGestor(event, m_gestion); }

void dlgGestion::OnPrestamo(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetInt()));
    const wxString chosen = m_prestamo->GetValue();
    // The loan is the entry's as the list reads now: an entry it no longer holds (a payment changed the
    // balance meanwhile) names no loan, never the one picked before.
    m_prestamoId = 0;
    // A failed read leaves the id at 0 as well, and TakeControls then copies that 0 into the
    // record before Validate runs.
    RunGuarded([&] {
        RunCommand(FormatCommand("SELECT * from sprestamosvigentes(%li);", m_clienteId), Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r) {
            if (LoanEntry(r) != chosen) continue;
            m_prestamoId = static_cast<long>(ResultInt64(r, 0));
            break;
        }
        SetSessionResult(nullptr);
    });
}

void dlgGestion::OnEvento(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetInt()));
    // The list entries were made from the catalogue's Latin-1 names, so the choice is converted
    // back before the comparison.
    const std::string nombre = ToLatin1CString(m_evento->GetValue());
    for (const auto& entry : CatalogoEventos) {
        if (nombre != entry.second.Nombre) continue;
        LogLine("EventoID  " + std::to_string(entry.second.EventoID));
        // Choosing the same event again leaves Modified alone, so it does not count as a change.
        if (m_gestion.EventoID != entry.second.EventoID) {
            m_gestion.EventoID = entry.second.EventoID;
            m_gestion.Modified = 1;
        }
        return;
    }
}

// The date is not taken here; TakeControls reads the picker at save time.
void dlgGestion::OnFechaGestion(wxDateEvent&) {}

void dlgGestion::TakeControls()
{
    LogLine("ClienteID ---> " + std::to_string(m_clienteId));
    // Marks the record as modified only when a value differs. The comparison is made before the
    // cast to 32 bits, on the full value.
    auto set = [this](int32_t& field, long value) {
        if (field == value) return;
        field = static_cast<int32_t>(value);
        m_gestion.Modified = 1;
    };
    set(m_gestion.Columna1, 0);
    // The loan's client, which the database fills in and no command carries: clearing it changes nothing stored.
    m_gestion.Columna3 = 0;
    set(m_gestion.PrestamoID, m_prestamoId);
    m_gestion.SetFechaGestion(ReportDate(m_fechaGestion));
    // The cut repeats the limit put on the control, so the record does not depend on that limit
    // alone. The converted string is a temporary that lives until the end of the statement, long
    // enough for the call that receives its c_str().
    m_gestion.SetTexto(ToLatin1CString(m_texto->GetValue().Left(kTextoLength)).c_str());
    m_gestion.SetResultado(ToLatin1CString(m_resultado->GetValue().Left(kResultadoLength)).c_str());
    m_gestion.SetFechaVigencia(ReportDate(m_fechaVigencia));
    set(m_gestion.Columna11, 1);
    set(m_gestion.Columna14, 0);
}

void dlgGestion::OnGuardar(wxCommandEvent&)
{
    Save(
        [this] {
            // Runs before Validate, which would otherwise check the values as loaded and not those
            // on the screen.
            TakeControls();
            m_gestion.Validate();
        },
        [this] {
            if (m_gestion.NotFound) m_gestion.Insert();
            else m_gestion.Update();
        });
}
