// dlgAutorizacion: the editor of a new authorisation.
#include "cashdesk/dlgAutorizacion.h"
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "shell/Help.h"

// Builds the form for one new authorisation and, on save, turns its fields into a record, inserts
// it and shows the code read back. The constructor lays out the controls and clears
// m_autorizacion, the one record the handlers share. OnGuardar fills that record from the fields
// again at each attempt, so a refused try needs no undoing. The window ends with wxID_OK only
// after the code has been shown.
wxBEGIN_EVENT_TABLE(dlgAutorizacion, wxDialog)
    EVT_TOOL(dlgAutorizacion::kGuardar, dlgAutorizacion::OnGuardar)
    EVT_MENU(dlgAutorizacion::kAyuda, dlgAutorizacion::OnAyuda)
    EVT_DATE_CHANGED(dlgAutorizacion::kFecha, dlgAutorizacion::OnFecha)
wxEND_EVENT_TABLE()

namespace {
// The reason holds what the record holds.
const unsigned long kMotivo = sizeof(cAutorizacion::Motivo) - 1;
} // namespace

dlgAutorizacion::dlgAutorizacion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Autorizacion", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardar);
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = caja->GetStaticBox();
    auto* celdas = new wxFlexGridSizer(2, 5, 5);
    const wxSizerFlags etiqueta = wxSizerFlags().Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    const wxSizerFlags campo = wxSizerFlags().Align(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    auto rotulo = [area](const char* texto) {
        return new wxStaticText(area, wxID_ANY, texto, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    };
    auto importe = [area]() {
        auto* t = new wxTextCtrl(area, kCampo, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
        t->SetMaxLength(15);
        SetWidthInUnits(t, 16);
        return t;
    };

    celdas->Add(rotulo(" "));
    celdas->Add(rotulo(" "));
    celdas->Add(rotulo("Fecha:"), etiqueta);
    m_fecha = MakeReportDatePicker(area, kFecha);
    m_fecha->Disable(); // an authorisation is always today's
    celdas->Add(m_fecha, campo);
    celdas->Add(rotulo("Int. Normal:"), etiqueta);
    m_normal = importe();
    celdas->Add(m_normal, campo);
    celdas->Add(rotulo("Int. Moratorio:"), etiqueta);
    m_moratorio = importe();
    celdas->Add(m_moratorio, campo);
    celdas->Add(rotulo("Motivo:"), etiqueta);
    m_motivo = new wxTextCtrl(area, kCampo);
    // ToLatin1CString yields one byte per character, so this limit in characters is also the limit
    // in bytes of the record's array, less its terminating zero.
    m_motivo->SetMaxLength(kMotivo);
    SetWidthInUnits(m_motivo, 31);
    celdas->Add(m_motivo, campo);
    celdas->Add(rotulo(" "));
    celdas->Add(rotulo(" "));
    caja->Add(celdas, wxSizerFlags().Border(wxALL, 5));
    top->Add(caja, wxSizerFlags(1).Expand().Border(wxALL, 5));

    SetSaveHelpKeys(this, kGuardar, kAyuda);
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);

    m_autorizacion.Clear();
    LogLine("iRecord == -1");
    m_normal->SetFocus();
}

// Keeps the record's date level with the picker. OnGuardar reads the picker again, so a save does
// not depend on this event having come.
void dlgAutorizacion::OnFecha(wxDateEvent&)
{
    m_autorizacion.SetFecha(ReportDate(m_fecha));
}

void dlgAutorizacion::OnAyuda(wxCommandEvent&)
{
    ShowHelpTopic(41);
}

void dlgAutorizacion::OnGuardar(wxCommandEvent&)
{
    // Turns true only on the last line of the guarded block: a No to the question and an error
    // raised midway both leave it false, and the window stays open.
    bool guardada = false;
    RunGuarded([this, &guardada] {
        cAutorizacion& a = m_autorizacion;
        a.SetFecha(ReportDate(m_fecha));
        a.SetSerie(ToLatin1CString(gSerie).c_str());
        const double normal = ParseAmount(m_normal->GetValue()).Valor;
        const double moratorio = ParseAmount(m_moratorio->GetValue()).Valor;
        // The bonuses are compared before they are copied in; after the assignments below the test
        // could find no difference.
        if (a.BonificacionNormal != normal || a.BonificacionMoratorio != moratorio) a.Modified = 1;
        a.BonificacionNormal = normal;
        a.BonificacionMoratorio = moratorio;
        a.Tipo = 0;
        a.SetMotivo(ToLatin1CString(m_motivo->GetValue()).c_str());
        a.Utilizada = 0;
        // The code is wiped before the insert, so that the test after Load sees what the database
        // returned and not a code left in the record.
        a.ClearClave();
        a.Referencia2 = 0;
        a.Referencia = 0;
        a.Validate();
        // Returns from the lambda, not from OnGuardar; the test of guardada below still runs.
        if (!AskRegistrar()) return;
        if (a.NotFound) a.Insert();
        // Reads the row back, since the code is not among the values set above.
        a.Load();
        // The code is the database's: a save that brought none back shows no empty box.
        if (a.NotFound || a.Clave[0] == '\0')
            ::Raise(Latin1("La base de datos no devolvió la clave de la autorización"));
        wxMessageDialog box(this, FromLatin1(a.Clave), wxString::FromUTF8("Autorización"), wxOK | wxICON_NONE);
        box.ShowModal();
        LogLine(std::string("Autorizacion") + a.Clave);
        guardada = true;
    });
    if (guardada) EndDialog(wxID_OK);
}
