// The catalogue edit dialogs' shared layout and save road.
#include "admin/CatalogEditor.h"
#include "common/EditorKeys.h"
#include "clients/ExpedienteControls.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "shell/Help.h"
#include <wx/accel.h>
#include <wx/statbox.h>

// Builds a catalogue dialog's layout and runs its save. The owner adds fields from top to bottom,
// calls Finish to attach the sizer and size the window, and sets onSave for the save command. The
// menu handlers hold a pointer to this object, so it must stay in place while the dialog can send
// events.
CatalogEditor::CatalogEditor(wxDialog* dialog, int helpTopic) : m_dialog(dialog), m_helpTopic(helpTopic)
{
    m_top = new wxBoxSizer(wxVERTICAL);
    m_top->Add(MakeSaveToolBar(dialog, kGuardar), wxSizerFlags().Expand());
    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    m_area = box->GetStaticBox();
    m_grid = new wxFlexGridSizer(2);
    AddBlankRow(m_grid);
    box->Add(m_grid, wxSizerFlags().Border(wxALL, 5));
    m_top->Add(box, wxSizerFlags().Centre().Border(wxALL, 5));

    SetSaveHelpKeys(dialog, kGuardar, kAyuda);
    dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (onSave)
            onSave();
    }, kGuardar);
    dialog->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowHelpTopic(m_helpTopic); }, kAyuda);
}

wxTextCtrl* CatalogEditor::AddField(const char* utf8Caption, unsigned long maxLength, int units)
{
    // The constructor's blank row counts as two items, so the first field adds none; the second
    // finds four and gets a blank row before it.
    if (m_grid->GetItemCount() > 2)
        AddBlankRow(m_grid);
    wxTextCtrl* field = MakeExpedienteField(m_area, maxLength, units, FieldLook::Required);
    AddPair(m_grid, MakeExpedienteLabel(m_area, utf8Caption), field);
    return field;
}

wxCheckBox* CatalogEditor::AddLocalCheck()
{
    AddBlankRow(m_grid);
    m_local = new wxCheckBox(m_area, kExpedienteFieldId, " Solo en BD local");
    AddPair(m_grid, MakeExpedienteLabel(m_area, ""), m_local);
    return m_local;
}

void CatalogEditor::Finish(wxWindow* focus)
{
    AddBlankRow(m_grid);
    m_dialog->SetSizerAndFit(m_top);
    m_top->SetSizeHints(m_dialog);
    m_dialog->Centre(wxBOTH);
    focus->SetFocus();
}

bool CatalogEditor::EchoOpening(int id)
{
    LogLine("iRecord == " + std::to_string(id));
    LogLine(id == -1 ? "Nuevo" : "Edicion ");
    return id != -1;
}

void CatalogEditor::Save(const std::function<void()>& take, const std::function<void(bool local)>& write)
{
    // Stays false when a callback throws or the question is declined, so the dialog closes only
    // after a finished write.
    bool saved = false;
    RunGuarded([&] {
        take();
        if (!AskRegistrar())
            return;
        // Without AddLocalCheck m_local is null, and write receives false.
        write(m_local && m_local->GetValue());
        saved = true;
    });
    if (saved)
        FinishSave(m_dialog);
}
