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
#include "shell/Pictures.h"

wxBEGIN_EVENT_TABLE(dlgPreferencias, wxDialog) EVT_TOOL(1, dlgPreferencias::OnSavePreferences) wxEND_EVENT_TABLE()

    dlgPreferencias::dlgPreferencias(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Preferencias", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxToolBar* toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxTB_HORIZONTAL | wxTB_TEXT | wxTB_HORZ_LAYOUT, "toolbar");
    toolbar->AddTool(1, " Guardar", ToolPicture("guardar"), " Guardar Preferencias");
    toolbar->Realize();
    top->Add(toolbar, 0, wxEXPAND);

    wxStaticBox* box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    top->Add(boxSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    wxFlexGridSizer* grid = new wxFlexGridSizer(2);
    boxSizer->Add(grid);
    auto addRow = [&](const wxString& label, const wxString& value, int maxLength) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALL | wxALIGN_CENTER_VERTICAL, 5);
        wxTextCtrl* field = new wxTextCtrl(box, wxID_ANY, value);
        field->SetMaxLength(maxLength);
        // A field for n characters is n + 1 digit widths wide, no more and no less.
        wxSize width((maxLength + 1) * gAnchoCaracter, -1);
        field->SetMinSize(width);
        field->SetMaxSize(width);
        grid->Add(field, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        return field;
    };
    m_sucursal = addRow("Sucursal:", gSucursal, 30);
    m_bd = addRow("Base de Datos:", gBD, 30);
    m_servidor = addRow("Servidor:", gServidor, 50);
    m_puerto = addRow("Puerto:", gPuerto, 5);

    Layout();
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
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
