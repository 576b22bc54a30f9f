// dlgListaPLD on stipolistapld and the watch-list record cListaPLD.
#include "prevention/dlgListaPLD.h"
#include "common/EditorKeys.h"
#include <wx/accel.h>
#include "clients/ExpedienteControls.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "shell/Help.h"

namespace {
const int kGuardar = 10006, kAyuda = 10007;
const int kHelpTopic = 52;

std::string Capitals(const wxTextCtrl* field) { return ToLatin1Upper(field->GetValue()); }
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgListaPLD, wxDialog)
    EVT_MENU(kGuardar, dlgListaPLD::OnGuardar)
    EVT_MENU(kAyuda, dlgListaPLD::OnAyuda)
wxEND_EVENT_TABLE()
// clang-format on

dlgListaPLD::dlgListaPLD(wxWindow* parent, int listaPLDId)
    : wxDialog(parent, wxID_ANY, "Lista PLD Persona", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const EditorBody body = MakeEditorBody(this, kGuardar, " F10 Guardar", 4);
    wxWindow* area = body.area;
    wxFlexGridSizer* grid = body.grid;
    m_tipo = MakeExpedienteList(area, wxID_ANY, 150, wxArrayString());
    auto* tipoLabel = new wxStaticText(area, kExpedienteLabelId, "Tipo Lista:", wxDefaultPosition, wxDefaultSize,
                                       wxALIGN_RIGHT);
    AddPair(grid, tipoLabel, m_tipo, 2);
    // Each field is made before its caption. Each text holds what its record field holds (the address too,
    // though narrow on screen).
    ExpedienteRows rows(area, grid, 2);
    rows.ControlsFirst();
    m_nombre = rows.Field("Nombre:", 140, 51, FieldLook::Required);
    m_paterno = rows.Field("Paterno:", 40, 42);
    m_materno = rows.Field("Materno:", 40, 42);
    m_rfc = rows.Field("RFC:", 15, 17);
    m_alias = rows.Field("Alias:", 199, 50);
    m_direccion = rows.Field("Direccion :", 440, 41, FieldLook::Plain, wxTE_MULTILINE);
    AddBlankRow(grid);
    FillTipos();
    FinishEditorBody(this, body);

    SetSaveHelpKeys(this, kGuardar, kAyuda);

    if (listaPLDId == -1) {
        m_persona = cListaPLD();
        m_persona.NotFound = 1;
    } else {
        Load(listaPLDId);
    }
}

void dlgListaPLD::FillTipos()
{
    RunGuarded([&] {
        RunCommand("select * from stipolistapld();", Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r)
            m_tipo->Append(ResultString(r, 0) + " " + ResultString(r, 1));
        SetSessionResult(nullptr);
    });
}

void dlgListaPLD::Load(int listaPLDId)
{
    m_persona.ListaPLDID = listaPLDId;
    LogLine("ListaPLDID   " + std::to_string(listaPLDId));
    if (!RunGuarded([&] { m_persona.Load(); })) return;
    // An entry gone meanwhile counts as a new one: a save with a name inserts it again.
    if (m_persona.NotFound) m_persona.Modified = 1;
    // The type shows as its number alone, which no item of the list is; a save keeps it.
    ShowChoiceText(m_tipo, wxString::Format("%i", m_persona.TipoListaID));
    m_nombre->ChangeValue(FromLatin1(m_persona.Nombre));
    m_paterno->ChangeValue(FromLatin1(m_persona.Paterno));
    m_materno->ChangeValue(FromLatin1(m_persona.Materno));
    m_rfc->ChangeValue(FromLatin1(m_persona.RFC));
    m_alias->ChangeValue(FromLatin1(m_persona.Alias));
    m_direccion->ChangeValue(FromLatin1(m_persona.Direccion));
}

void dlgListaPLD::TakeRecord()
{
    // The type is the number before the first blank of the choice's text.
    const wxString tipo = m_tipo->GetValue().BeforeFirst(' ');
    if (m_persona.TipoListaID != ReportNumber(tipo)) {
        m_persona.TipoListaID = ReportNumber(tipo);
        m_persona.Modified = 1;
    }
    m_persona.SetNombre(Capitals(m_nombre).c_str());
    m_persona.SetPaterno(Capitals(m_paterno).c_str());
    m_persona.SetMaterno(Capitals(m_materno).c_str());
    m_persona.SetRFC(Capitals(m_rfc).c_str());
    m_persona.SetAlias(Capitals(m_alias).c_str());
    m_persona.SetDireccion(Capitals(m_direccion).c_str());
}

void dlgListaPLD::OnGuardar(wxCommandEvent&)
{
    bool saved = false;
    RunGuarded([&] {
        TakeRecord();
        if (!m_persona.Modified) return;
        if (m_persona.Nombre[0] == '\0') ::Raise("No ha especificado el nombre");
        if (!AskRegistrar()) return;
        if (m_persona.NotFound)
            m_persona.Insert();
        else
            m_persona.Update();
        saved = true;
    });
    if (saved) CloseAfterSave(this);
}

void dlgListaPLD::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
