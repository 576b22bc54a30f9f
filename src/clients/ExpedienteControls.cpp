// The client-file windows' controls and their looks.
#include "clients/ExpedienteControls.h"
#include <wx/panel.h>
#include <wx/statbox.h>
#include "common/report/ReportFilters.h"

const wxColour kExpedienteAmarillo(255, 255, 200);
const wxColour kExpedienteGris(237, 236, 235);
const wxColour kExpedienteAzul(0, 0, 255);

wxStaticText* MakeExpedienteLabel(wxWindow* parent, const char* utf8Caption)
{
    return new wxStaticText(parent, kExpedienteLabelId, wxString::FromUTF8(utf8Caption));
}

wxTextCtrl* MakeExpedienteField(wxWindow* parent, unsigned long maxLength, int units, FieldLook look, long style,
                                int id)
{
    if (look == FieldLook::ReadOnly) style |= wxTE_READONLY;
    auto* field = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    LimitTextLength(field, maxLength);
    SetWidthInUnits(field, units);
    if (look == FieldLook::Required) field->SetBackgroundColour(kExpedienteAmarillo);
    if (look == FieldLook::ReadOnly) {
        field->SetBackgroundColour(kExpedienteGris);
        field->SetForegroundColour(kExpedienteAzul);
    }
    return field;
}

wxOwnerDrawnComboBox* MakeExpedienteList(wxWindow* parent, int id, int width, const wxArrayString& entries,
                                         bool required)
{
    wxOwnerDrawnComboBox* list = MakeReportChoice(parent, id, width, entries);
    if (required) list->SetBackgroundColour(kExpedienteAmarillo);
    return list;
}

void SetListEnabled(wxOwnerDrawnComboBox* list, bool enabled) { SetControlEnabled(list, enabled); }

void SetControlEnabled(wxWindow* control, bool enabled)
{
    control->SetBackgroundColour(enabled ? kExpedienteAmarillo : kExpedienteGris);
    control->Enable(enabled);
    control->Refresh();
}

wxDatePickerCtrl* MakeExpedienteDatePicker(wxWindow* parent, int id, const wxDateTime& start)
{
    wxDatePickerCtrl* picker = MakeReportDatePicker(parent, id);
    if (start.IsValid()) picker->SetValue(start);
    return picker;
}

wxToolBar* MakeFieldTool(wxWindow* parent, int id, const char* label, const char* help, const char* picture)
{
    wxToolBar* toolbar = MakeReportToolBar(parent);
    AddReportTool(toolbar, id, wxString::FromUTF8(label), wxString::FromUTF8(help), picture);
    toolbar->Realize();
    return toolbar;
}

wxSizerFlags ExpedienteCell() { return wxSizerFlags().CentreVertical().Border(wxALL, 2); }

void AddBlankRow(wxFlexGridSizer* grid)
{
    for (int c = 0; c < grid->GetCols(); ++c) grid->Add(0, 0, wxSizerFlags().Border(wxALL, 5));
}

namespace {
void AddEmptyCells(wxFlexGridSizer* grid, int count)
{
    for (int i = 0; i < count; ++i) grid->Add(0, 0, ExpedienteCell());
}
} // namespace

void AddPair(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control, int emptyCells)
{
    grid->Add(label, ExpedienteCell());
    grid->Add(control, ExpedienteCell());
    AddEmptyCells(grid, emptyCells);
}

void AddPair(wxFlexGridSizer* grid, wxWindow* label, wxSizer* control, int emptyCells)
{
    grid->Add(label, ExpedienteCell());
    grid->Add(control, ExpedienteCell());
    AddEmptyCells(grid, emptyCells);
}

ExpedientePage MakeExpedientePage(wxWindow* book, int columns, int border)
{
    auto* panel = new wxPanel(book);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, wxEmptyString);
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    box->Add(grid);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, wxSizerFlags(1).Expand().Border(wxALL, border));
    panel->SetSizer(outer);
    return {panel, box->GetStaticBox(), grid};
}

wxTextCtrl* ExpedienteRows::Field(const char* caption, unsigned long maxLength, int units, FieldLook look, long style)
{
    wxStaticText* label = MakeExpedienteLabel(m_area, caption);
    return Row(label, MakeExpedienteField(m_area, maxLength, units, look, style));
}

wxOwnerDrawnComboBox* ExpedienteRows::List(const char* caption, int id, int width, const wxArrayString& entries,
                                           bool required)
{
    wxStaticText* label = MakeExpedienteLabel(m_area, caption);
    return Row(label, MakeExpedienteList(m_area, id, width, entries, required));
}

wxDatePickerCtrl* ExpedienteRows::Date(const char* caption, int id, const wxDateTime& start)
{
    wxStaticText* label = MakeExpedienteLabel(m_area, caption);
    return Row(label, MakeExpedienteDatePicker(m_area, id, start));
}

wxTextCtrl* ExpedienteRows::FieldWithTool(const char* caption, unsigned long maxLength, int units, FieldLook look,
                                          int toolId, const char* toolLabel, const char* toolHelp, const char* picture)
{
    wxStaticText* label = MakeExpedienteLabel(m_area, caption);
    wxTextCtrl* field = MakeExpedienteField(m_area, maxLength, units, look);
    AddPair(m_grid, label, ::FieldWithTool(field, MakeFieldTool(m_area, toolId, toolLabel, toolHelp, picture)),
            m_emptyCells);
    return field;
}

EditorBody MakeEditorBody(wxWindow* dialog, int saveId, const wxString& saveHelp, int columns)
{
    EditorBody body;
    body.top = new wxBoxSizer(wxVERTICAL);
    body.top->Add(MakeSaveToolBar(dialog, saveId, saveHelp), wxSizerFlags().Expand());
    body.box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    body.area = body.box->GetStaticBox();
    body.grid = new wxFlexGridSizer(columns, 0, 0);
    AddBlankRow(body.grid);
    return body;
}

void FinishEditorBody(wxWindow* dialog, const EditorBody& body)
{
    body.box->Add(body.grid);
    body.top->Add(body.box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
    dialog->SetSizer(body.top);
    body.top->Fit(dialog);
    body.top->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
}

wxSizer* FieldWithTool(wxWindow* field, wxWindow* tool)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, wxSizerFlags().CentreVertical());
    row->Add(tool, wxSizerFlags().CentreVertical().Border(wxLEFT, 2));
    return row;
}
