// dlgMinistracion on one entry of PrestamoMinistraciones and the loan record's statuses.
#include "servicing/dlgMinistracion.h"
#include "common/EditorKeys.h"
#include <algorithm>
#include <string>
#include <wx/accel.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ExpedienteControls.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cPrestamo.h"
#include "shell/Help.h"

namespace {

// Edits one tranche on a private copy, m_ministracion, and touches the shared
// PrestamoMinistraciones just once, when OnGuardar has passed its checks and the user has
// confirmed. The constructor settles whether the tranche is new or stored and keeps the answer in
// m_key, which OnGuardar reads again to insert or replace. The loan record is not saved here, it
// is just marked as modified.
const int kGuardarId = 10005, kMontoId = 10006, kEstatusId = 10007, kFechaId = 10008, kAyudaId = 10009;
const int kHelpTopic = 41;

// The statuses a tranche may take: a new one is captured or authorised; a stored one follows its loan's
// status (an application's is authorised or rejected, an authorised loan's cancelled); any other, every one.
bool Offered(int32_t estatus, bool nuevo, int32_t estatusPrestamo)
{
    if (nuevo) return estatus == 1 || estatus == 2;
    // From here on the loan's status decides, not the tranche's own: with the loan at 1 the list
    // holds 2 and 7, with the loan at 2 just 5.
    if (estatusPrestamo == 1) return estatus == 2 || estatus == 7;
    if (estatusPrestamo == 2) return estatus == 5;
    return true;
}

} // namespace

// Save and help come in as menu events, which is what both a toolbar tool and an accelerator key
// send, so one entry serves both.
wxBEGIN_EVENT_TABLE(dlgMinistracion, wxDialog)
    EVT_MENU(kGuardarId, dlgMinistracion::OnGuardar)
    EVT_MENU(kAyudaId, dlgMinistracion::OnAyuda)
    EVT_DATE_CHANGED(kFechaId, dlgMinistracion::OnFecha)
    EVT_COMBOBOX(kEstatusId, dlgMinistracion::OnEstatus)
wxEND_EVENT_TABLE()

dlgMinistracion::dlgMinistracion(wxWindow* parent, cPrestamo* prestamo, int key)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Ministración"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamo(prestamo), m_key(key)
{
    m_ministracion.Clear();
    // key counts from 1 and CatalogEntryAt from 0: key 3 reads position 2. Zero and negative keys
    // skip the lookup.
    const auto* entry = key >= 1 ? CatalogEntryAt(PrestamoMinistraciones, key - 1) : nullptr;
    if (!entry) m_key = -1; // no k-th tranche: a new one
    const bool nuevo = m_key == -1;
    // Without a loan the status counts as 0, and Offered then lets a stored tranche take the whole
    // catalogue.
    const int32_t estatusPrestamo = m_prestamo ? m_prestamo->EstatusID : 0;

    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(toolbar, wxSizerFlags().Expand());
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* a = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    AddBlankRow(grid);
    m_monto = MakeExpedienteField(a, 15, 16, FieldLook::Required);
    m_monto->SetId(kMontoId);
    m_monto->SetForegroundColour(kExpedienteAzul);
    AddPair(grid, MakeExpedienteLabel(a, "Monto:"), m_monto);
    m_fecha = MakeReportDatePicker(a, kFechaId);
    AddPair(grid, MakeExpedienteLabel(a, "Fecha:"), m_fecha);
    if (!nuevo) LogLine("EstatusPrestamoID " + std::to_string(estatusPrestamo));
    wxArrayString estatus;
    // The filter makes list positions differ from catalogue ids, which is why OnEstatus looks the
    // choice up by its text.
    for (const auto& e : CatalogoEstatusPrestamo)
        if (Offered(e.first, nuevo, estatusPrestamo)) estatus.Add(FromLatin1(e.second.Descripcion));
    m_estatus = MakeExpedienteList(a, kEstatusId, 300, estatus);
    AddPair(grid, MakeExpedienteLabel(a, "Estatus:"), m_estatus);
    box->Add(grid);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    Centre(wxBOTH);

    if (nuevo) {
        m_ministracion.NotFound = 1;
    } else {
        // entry cannot be null here: a failed lookup has already set m_key to -1 and taken the
        // other branch.
        m_ministracion.CopyFrom(entry->second);
        LogLine("Ministracion " + std::to_string(m_ministracion.NoMinistracion));
        const cCatalogo* descripcion = CatalogEntry(CatalogoEstatusPrestamo, estatusPrestamo);
        ShowChoiceText(m_estatus, descripcion ? FromLatin1(descripcion->Descripcion) : wxString());
        // ChangeValue fills the field without sending a text event, as SetValue would.
        m_monto->ChangeValue(AmountToText(RoundAmount(m_ministracion.Monto)));
        ShowReportDate(m_fecha, m_ministracion.Fecha);
    }

    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    m_monto->SetFocus();
}

void dlgMinistracion::OnFecha(wxDateEvent&) { m_ministracion.SetFecha(ReportDate(m_fecha)); }

void dlgMinistracion::OnEstatus(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetSelection()));
    const std::string text = ToLatin1CString(m_estatus->GetValue());
    // The first entry with the same Latin-1 description gives the id; if none matches, the status
    // stays as it was.
    for (const auto& e : CatalogoEstatusPrestamo) {
        if (text != e.second.Descripcion) continue;
        LogLine("Estatus Prestamo " + std::to_string(e.first));
        AssignField(m_ministracion.EstatusID, e.first, m_ministracion.Modified);
        return;
    }
}

void dlgMinistracion::OnGuardar(wxCommandEvent&)
{
    // Read again from the picker, because OnFecha runs just when the user changes the date and an
    // untouched one would not reach the record.
    m_ministracion.SetFecha(ReportDate(m_fecha));
    AssignField(m_ministracion.Monto, ParseAmount(m_monto->GetValue()).Valor, m_ministracion.Modified);
    // Zero and negative amounts stop here with the window still open. The private copy has changed
    // by now, the shared map has not.
    if (m_ministracion.Monto <= 0) {
        ShowErrorBox(wxString("No ha especificado el Monto"));
        return;
    }
    if (!AskRegistrar()) return;
    if (m_key == -1) {
        const int32_t n = static_cast<int32_t>(PrestamoMinistraciones.size());
        LogLine("insertando ministracion " + std::to_string(n));
        // A tranche deleted from the middle leaves its number unused: the count of those left is another's.
        int32_t ultima = 0;
        for (const auto& entry : PrestamoMinistraciones) ultima = std::max(ultima, entry.second.NoMinistracion);
        // With tranches 1 and 3 left, the count plus one would give 3 again; the highest number
        // plus one gives 4.
        AssignField(m_ministracion.NoMinistracion, ultima + 1, m_ministracion.Modified);
        // The key follows the last one, so keys 1 to 4 get a 5 and an empty map starts at 1. This
        // keeps position and key in step for the list window.
        const int key = PrestamoMinistraciones.empty() ? 1 : PrestamoMinistraciones.rbegin()->first + 1;
        PrestamoMinistraciones[key].CopyFrom(m_ministracion);
        if (m_prestamo) m_prestamo->Modified = 1;
        LogLine("size " + std::to_string(PrestamoMinistraciones.size()));
    } else {
        // The k-th entry: with keys from 1 without gaps, the one under k.
        const int32_t key = CatalogEntryAt(PrestamoMinistraciones, m_key - 1)->first;
        LogLine("Edicion actualizando partida " + std::to_string(m_key));
        // The loan is marked only if the copy changed, while the entry below is rewritten either
        // way.
        if (m_ministracion.Modified) {
            if (m_prestamo) m_prestamo->Modified = 1;
            LogLine("si hubo cambios");
        }
        // After the erase, operator[] builds a fresh record for CopyFrom to fill, under the same
        // key and so at the same position. The key is held by value and outlives the erased entry.
        PrestamoMinistraciones.erase(key);
        PrestamoMinistraciones[key].CopyFrom(m_ministracion);
    }
    // A save ends with wxID_CANCEL as well, so a caller cannot tell it from a plain close;
    // dlgMinistraciones ignores the result and refills its list.
    SetReturnCode(wxID_CANCEL);
    Close(true);
}

void dlgMinistracion::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
