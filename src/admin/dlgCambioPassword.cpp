// dlgCambioPassword on ucambiopasswordc, sent with its passwords as parameters and echoed masked.
#include "admin/dlgCambioPassword.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/cUsuario.h"
#include "shell/Help.h"
#include <algorithm>
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
const int kGuardarId = 10005;
const int kFieldId = 10006;
const int kAyudaId = 10007;
const int kHelpTopic = 41;
const char kMasked[] = "********";

wxTextCtrl *PasswordField(wxWindow *parent)
{
    auto *field = new wxTextCtrl(parent, kFieldId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    field->SetMaxLength(36);
    SetWidthInUnits(field, 30);
    return field;
}

// The login name of the session: the role whose password is checked and changed.
wxString SessionLogin()
{
    const char *user = SessionConnection ? PQuser(SessionConnection) : nullptr;
    return FromLatin1(user ? user : "");
}
} // namespace

dlgCambioPassword::dlgCambioPassword(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Cambio de contraseña"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());

    auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow *area = box->GetStaticBox();
    auto *grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(0);
    m_actual = PasswordField(area);
    m_nueva = PasswordField(area);
    m_confirmacion = PasswordField(area);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    auto blankRow = [&] {
        grid->Add(new wxStaticText(area, wxID_ANY, wxEmptyString), cell);
        grid->Add(new wxStaticText(area, wxID_ANY, wxEmptyString), cell);
    };
    auto row = [&](const char *caption, wxTextCtrl *field) {
        grid->Add(new wxStaticText(area, wxID_ANY, wxString::FromUTF8(caption)), cell);
        grid->Add(field, cell);
    };
    blankRow();
    row("Contraseña actual:", m_actual);
    blankRow();
    row("Contraseña nueva:", m_nueva);
    blankRow();
    row("Contraseña nueva confirmación:", m_confirmacion);
    blankRow();
    box->Add(grid, wxSizerFlags().Border(wxALL, 5));
    top->Add(box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
    SetSizerAndFit(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);

    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgCambioPassword::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgCambioPassword::OnAyuda, this, kAyudaId);
    m_actual->SetFocus();
}

void dlgCambioPassword::OnGuardar(wxCommandEvent &)
{
    if (!AskPregunta("Registrar  ?"))
        return;
    // The current password is checked with a connection of its own: the server keeps no readable copy.
    if (!VerifyPassword(SessionLogin(), m_actual->GetValue())) {
        ShowErrorBox(wxString::FromUTF8("La contraseña actual no es correcta"));
        return;
    }
    const std::string serie = ToLatin1CString(gSerie);
    const std::string echo = FormatCommand("select * from ucambiopasswordc(%i, '%s', '%s', '%s', '%s');", gSucursalID,
                                           serie, kMasked, kMasked, kMasked);
    bool changed = false;
    // One command, outside any transaction.
    RunGuarded([&] {
        RunPasswordCommand("select * from ucambiopasswordc($1, $2, $3, $4, $5);",
                           {std::to_string(gSucursalID), serie, ToLatin1CString(m_actual->GetValue()),
                            ToLatin1CString(m_nueva->GetValue()), ToLatin1CString(m_confirmacion->GetValue())},
                           echo);
        SetSessionResult(nullptr);
        changed = true;
    });
    if (!changed)
        return;
    // The session's connection still carries the old password, which a reconnection would send: it is opened
    // again with the new one. Should that fail, the old connection goes on as before.
    std::string nueva = ConnectionPassword(m_nueva->GetValue());
    ReopenSessionWithPassword(nueva);
    std::fill(nueva.begin(), nueva.end(), '\0');
    FinishSave(this);
}

void dlgCambioPassword::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}
