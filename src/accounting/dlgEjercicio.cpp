// dlgEjercicio on speriodocierreejercicio and pcierraejercicio.
#include "accounting/dlgEjercicio.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/cFecha.h"
#include "common/report/ReportFilters.h"
#include "shell/Help.h"

namespace {
enum {
    kActualizarId = 10005,
    kCerrarId = 10006,
    kEjercicioId = 10007,
    kCuentaId = 10008,
    kBuscarId = 10009,
    kAyudaId = 10010
};
const int kHelpTopic = 22;
} // namespace

wxBEGIN_EVENT_TABLE(dlgEjercicio, wxDialog)
    EVT_MENU(kActualizarId, dlgEjercicio::OnActualizar)
    EVT_MENU(kCerrarId, dlgEjercicio::OnCerrar)
    EVT_MENU(kBuscarId, dlgEjercicio::OnBuscar)
    EVT_MENU(kAyudaId, dlgEjercicio::OnAyuda)
    EVT_COMBOBOX(kCuentaId, dlgEjercicio::OnCuenta)
wxEND_EVENT_TABLE()

dlgEjercicio::dlgEjercicio(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Ejercicio", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_table(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kActualizarId, " F2-Actualizar", " Actualizar", "actualizar");
    toolbar->AddSeparator();
    AddReportTool(toolbar, kCerrarId, " Cerrar", " Cerrar", "guardar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    box->Add(new wxStaticText(area, wxID_ANY, "Cuenta:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), cell);
    AccountChoiceField cuenta = MakeAccountChoiceField(area, kCuentaId, kBuscarId, AccountChoiceEntries(), -1);
    m_cuenta = cuenta.choice;
    box->Add(cuenta.cell, wxSizerFlags().CentreVertical());
    box->Add(new wxStaticText(area, wxID_ANY, "     Ejercicio:"), cell);
    cFecha hoy;
    hoy.Today();
    m_ejercicio = new wxTextCtrl(area, kEjercicioId, wxString::Format("%i", hoy.Anio));
    m_ejercicio->SetMaxLength(10);
    SetWidthInUnits(m_ejercicio, 11);
    box->Add(m_ejercicio, cell);
    top->Add(box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));

    top->Add(m_table.Table(), wxSizerFlags(1).Expand());
    m_table.Table()->MoveAfterInTabOrder(box->GetStaticBox());

    SetSizerAndFit(top);
    SetMinSize(GetSize());
    Centre(wxBOTH);
    m_table.RemovePlaceholderRow();
    LlenaGrid();

    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_NORMAL, WXK_F2, kActualizarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    SetAcceleratorTable(wxAcceleratorTable(2, keys));
}

dlgEjercicio::~dlgEjercicio() = default;

void dlgEjercicio::LlenaGrid()
{
    m_ejercicioMostrado = ReportNumber(m_ejercicio->GetValue());
    m_table.Fill(FormatCommand("select * from speriodocierreejercicio(%i);", m_ejercicioMostrado));
}

void dlgEjercicio::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

void dlgEjercicio::OnCerrar(wxCommandEvent&)
{
    LogLine("Cerrando ejercicio");
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    // Everything the close needs is checked before the question; nothing is sent for a refusal.
    if (ejercicio != m_ejercicioMostrado) {
        ShowErrorBox(wxString("Actualice primero"));
        return;
    }
    if (!m_table.AnyMarked()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return;
    }
    const std::string cuenta = AccountCodeOf(m_cuenta->GetValue());
    if (cuenta.empty()) {
        ShowErrorBox(wxString("No ha especificado la cuenta"));
        return;
    }
    if (!AskPregunta("Cerrar ejercicio ?")) return;
    // The call closes the year in every branch: it is sent once, however many rows are marked, and either
    // all of it stands or nothing does.
    bool done = RunGuarded([&] {
        BeginTransaction();
        LogLine("Cerrando ejercicio de sucursal");
        RunCommand(FormatCommand("select * from pcierraejercicio('%s', '%s', %i);", cuenta, gSerie, ejercicio),
                   Echo::Bare);
        SetSessionResult(nullptr);
        CommitTransaction();
    });
    if (!done) return;
    ShowRegistroExitoso(wxString::FromUTF8("Información"));
    Close(true);
}

// A search closed without a choice changes nothing.
void dlgEjercicio::OnBuscar(wxCommandEvent&) { SearchAccountInto(this, m_cuenta); }

void dlgEjercicio::OnCuenta(wxCommandEvent&) { LogLine("Cuenta"); }

void dlgEjercicio::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
