// dlgPreferencias: the connection preferences window.
#include "shell/dlgPreferencias.h"
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "shell/LoginKeys.h"
#include "shell/LoginLayout.h"
#include "shell/Pictures.h"

// Lets the user edit the four connection globals as text. The constructor fills the fields from
// them, and the save tool copies the fields back, stores them through WriteLoginKeys and finishes
// with wxID_OK. Closing the window any other way leaves the globals as they were.
wxBEGIN_EVENT_TABLE(dlgPreferencias, wxDialog) EVT_TOOL(1, dlgPreferencias::OnSavePreferences) wxEND_EVENT_TABLE()

    dlgPreferencias::dlgPreferencias(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Preferencias", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxToolBar* toolbar = MakeLoginToolBar(this);
    toolbar->AddTool(1, " Guardar", ToolPicture("guardar"), " Guardar Preferencias");
    toolbar->Realize();
    top->Add(toolbar, 0, wxEXPAND);

    const LoginBox box = AddLoginBox(this, top, 5);
    // Builds one caption and field row, and returns the field so that saving can read it later.
    // The width relies on gAnchoCaracter, which TopFrame::Build measures before it runs the login.
    // With 8 pixel digits, the 5-character port field is 6 * 8 = 48 pixels wide.
    auto addRow = [&](const wxString& label, const wxString& value, int maxLength) {
        AddLoginCaption(box, label);
        wxTextCtrl* field = new wxTextCtrl(box.box, wxID_ANY, value);
        field->SetMaxLength(maxLength);
        // A field for n characters is n + 1 digit widths wide, no more and no less.
        wxSize width((maxLength + 1) * gAnchoCaracter, -1);
        field->SetMinSize(width);
        field->SetMaxSize(width);
        AddLoginField(box, field);
        return field;
    };
    m_sucursal = addRow("Sucursal:", gSucursal, 30);
    m_bd = addRow("Base de Datos:", gBD, 30);
    m_servidor = addRow("Servidor:", gServidor, 50);
    m_puerto = addRow("Puerto:", gPuerto, 5);

    Layout();
    // Fit comes after all rows are added, and Centre after Fit, so the window is centred at its
    // final size.
    top->Fit(this);
    Centre(wxBOTH);
}

void dlgPreferencias::OnSavePreferences(wxCommandEvent&)
{
    gSucursal = m_sucursal->GetValue();
    gBD = m_bd->GetValue();
    gServidor = m_servidor->GetValue();
    gPuerto = m_puerto->GetValue();
    LogLine("Guardando Paametros");
    LogLine(" Suc = " + ToLatin1CString(gSucursal));
    LogLine(" gBD = " + ToLatin1CString(gBD));
    LogLine(" Serv= " + ToLatin1CString(gServidor));
    LogLine(" Port= " + ToLatin1CString(gPuerto));
    WriteLoginKeys();
    // EndModal is valid only while a modal loop runs; a window shown modelessly gets the same
    // return code and is hidden, not destroyed.
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
