// dlgPideAutorizacion: the authorisation code prompt.
#include "cashdesk/dlgPideAutorizacion.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "shell/Help.h"

namespace {
const char* const kNoExiste = "No existe clave de autorización o ya fue utilizada, Verifique !!!";
} // namespace

wxBEGIN_EVENT_TABLE(dlgPideAutorizacion, wxDialog)
    EVT_TOOL(dlgPideAutorizacion::kGuardar, dlgPideAutorizacion::OnGuardar)
    EVT_MENU(dlgPideAutorizacion::kAyuda, dlgPideAutorizacion::OnAyuda)
wxEND_EVENT_TABLE()

dlgPideAutorizacion::dlgPideAutorizacion(wxWindow* parent, long clienteID, long referencia)
    : wxDialog(parent, wxID_ANY, "Autorizacion", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_referencia(referencia)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardar);
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = caja->GetStaticBox();
    // The cells fill row by row in two columns: a blank pair, the caption with its field, and
    // another blank pair that keeps the field off the box's edges. Column 0 takes the spare width,
    // and its right-aligned caption stays next to the field when the window is widened.
    auto* celdas = new wxFlexGridSizer(2, 5, 5);
    celdas->AddGrowableCol(0);
    celdas->Add(new wxStaticText(area, wxID_ANY, " "));
    celdas->Add(new wxStaticText(area, wxID_ANY, " "));
    celdas->Add(new wxStaticText(area, wxID_ANY, wxString::FromUTF8("Clave Autorización:"), wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_RIGHT),
                wxSizerFlags().Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
    m_clave = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    celdas->Add(m_clave, wxSizerFlags().Align(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL));
    celdas->Add(new wxStaticText(area, wxID_ANY, " "));
    celdas->Add(new wxStaticText(area, wxID_ANY, " "));
    caja->Add(celdas, wxSizerFlags(1).Expand().Border(wxALL, 5));
    top->Add(caja, wxSizerFlags(1).Expand().Border(wxALL, 5));

    SetSaveHelpKeys(this, kGuardar, kAyuda);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    m_autorizacion.Clear();
    // Cleared before the prompt is shown, so closing it without an accepted code leaves 0 for the
    // caller, not the id of an earlier authorisation.
    gAutorizacionID = 0;
    m_clave->SetFocus();
}

void dlgPideAutorizacion::OnGuardar(wxCommandEvent&)
{
    // The code travels escaped: whatever is typed can only ever match a whole code.
    const std::string clave = ToLatin1CString(m_clave->GetValue());
    // An error raised at any step inside skips the steps after it and makes the result false,
    // which is how a refusal is told from an accepted code below.
    const bool aceptada = RunGuarded([&] {
        RunCommand(FormatCommand("SELECT * from sautorizacion('%s');", clave), Echo::Bare);
        // The row count is tested first, so no column is read from an empty result. A code is free
        // only when its column 8 holds 0.
        const bool libre = ResultRows() > 0 && ResultInt(0, 8) == 0;
        const int32_t id = libre ? ResultInt(0, 0) : 0;
        // The id and the verdict are copied out before the result is dropped, and it is dropped
        // before the refusal is raised, so neither outcome leaves it set in the session.
        SetSessionResult(nullptr);
        if (!libre) ::Raise(Latin1(kNoExiste));
        m_autorizacion.AutorizacionID = id;
        // Published before the code is marked used. If UpdateEstatus then fails, the branch after
        // the guard sets it back to 0.
        gAutorizacionID = id;
        LogLine("AutorizacionID" + std::to_string(id));
        // The caller's reference goes into Referencia and the client into Referencia2: a
        // withdrawal for client 250 stamps 0 and 250. Both must be set before UpdateEstatus.
        m_autorizacion.Referencia = static_cast<int32_t>(m_referencia);
        m_autorizacion.Referencia2 = static_cast<int32_t>(m_clienteID);
        // Marked in one step on the server: a code another workstation used meanwhile is refused here.
        m_autorizacion.UpdateEstatus();
    });
    // Returning without EndDialog keeps the prompt open, so another code can be typed.
    if (!aceptada) {
        // No id of a code that is not marked used for this operation may reach the caller.
        gAutorizacionID = 0;
        return;
    }
    EndDialog(wxID_OK);
}

void dlgPideAutorizacion::OnAyuda(wxCommandEvent&)
{
    ShowHelpTopic(41);
}
