// GestorDialog: the part the collection action and the notice editors share.
#include "collections/GestorDialog.h"
#include "common/EditorKeys.h"
#include <wx/statbox.h>
#include <wx/toolbar.h>
#include "common/report/ReportFilters.h"
#include "shell/Help.h"

namespace {
const int kHelpTopic = 41;
} // namespace

GestorDialog::GestorDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
}

// Called first by an editor: it creates the sizers that FormGrid and EndForm use. The fields are
// then made as children of the returned box and added to FormGrid, and EndForm comes last.
wxWindow* GestorDialog::BeginForm(int guardarId, int columns)
{
    m_top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeSaveToolBar(this, guardarId);
    m_top->Add(toolbar, wxSizerFlags().Expand());

    m_box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    m_grid = new wxFlexGridSizer(columns, 0, 0);
    return m_box->GetStaticBox();
}

void GestorDialog::EndForm(int guardarId, int ayudaId)
{
    // The sizers are joined only now, with the fields already in the grid, so that SetSizerAndFit
    // measures the complete form.
    m_box->Add(m_grid);
    m_top->Add(m_box, wxSizerFlags(1).Expand().Border(wxALL, 5));
    SetSizerAndFit(m_top);
    CentreOnParent(wxBOTH);

    SetSaveHelpKeys(this, guardarId, ayudaId);
}

wxOwnerDrawnComboBox* GestorDialog::MakeGestor(wxWindow* area, int id)
{
    wxArrayString gestores;
    // ChooseGestor later finds the user by comparing this name, not by position, so of two users
    // with the same name the first in CatalogoUsuarios is taken.
    for (const auto& entry : CatalogoUsuarios) gestores.Add(FromLatin1(entry.second.Nombre));
    m_gestor = MakeReportChoice(area, id, 350, gestores);
    return m_gestor;
}

void GestorDialog::Save(const std::function<void()>& check, const std::function<void()>& write)
{
    if (!RunGuarded(check)) return;
    if (!AskRegistrar()) return;
    if (!RunGuarded(write)) return;
    ShowRegistroExitoso();
    // Reached only after the check passed, the question was accepted and the write succeeded, so
    // wxID_OK tells the opener that the record was saved.
    FinishDialog(this, wxID_OK);
}

void GestorDialog::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
