// The client-file windows' controls and their looks.
#include "clients/ExpedienteControls.h"
#include <wx/panel.h>
#include <wx/statbox.h>
#include "common/report/ReportFilters.h"

// Builds the captions, fields, lists and date pickers of the client windows and lays them out in
// grids. A window starts from MakeExpedientePage or MakeEditorBody, which give an area to create
// the controls over and a grid to place them in. AddPair or ExpedienteRows then fill the grid cell
// by cell, so a row that does not use up the grid's columns shifts everything after it. An editor
// ends with FinishEditorBody, called after the last row because it measures the content. Controls
// belong to their parent window, and sizers to the sizer or window they are put in.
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
    // The flag is added to the caller's style, so an alignment passed in is kept.
    if (look == FieldLook::ReadOnly) style |= wxTE_READONLY;
    auto* field = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    LimitTextLength(field, maxLength);
    SetWidthInUnits(field, units);
    if (look == FieldLook::Required) field->SetBackgroundColour(kExpedienteAmarillo);
    // A read-only field stays enabled, so its text can still be selected and copied, unlike that
    // of a control turned off by SetControlEnabled.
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
    // An optional list keeps the background MakeReportChoice gave it.
    if (required) list->SetBackgroundColour(kExpedienteAmarillo);
    return list;
}

void SetListEnabled(wxOwnerDrawnComboBox* list, bool enabled) { SetControlEnabled(list, enabled); }

void SetControlEnabled(wxWindow* control, bool enabled)
{
    // Turning a control on gives it the yellow of a required one, even if it was made without that
    // colour.
    control->SetBackgroundColour(enabled ? kExpedienteAmarillo : kExpedienteGris);
    control->Enable(enabled);
    // Setting a background colour does not by itself repaint the window.
    control->Refresh();
}

wxDatePickerCtrl* MakeExpedienteDatePicker(wxWindow* parent, int id, const wxDateTime& start)
{
    wxDatePickerCtrl* picker = MakeReportDatePicker(parent, id);
    // An invalid start leaves the date the picker was made with; SetValue takes an invalid date
    // only from a picker with wxDP_ALLOWNONE.
    if (start.IsValid()) picker->SetValue(start);
    return picker;
}

wxToolBar* MakeFieldTool(wxWindow* parent, int id, const char* label, const char* help, const char* picture)
{
    wxToolBar* toolbar = MakeReportToolBar(parent);
    AddReportTool(toolbar, id, wxString::FromUTF8(label), wxString::FromUTF8(help), picture);
    // Realize has to follow the last tool added, since it lays out the tools the bar holds at that
    // moment.
    toolbar->Realize();
    return toolbar;
}

wxSizerFlags ExpedienteCell() { return wxSizerFlags().CentreVertical().Border(wxALL, 2); }

void AddBlankRow(wxFlexGridSizer* grid)
{
    // Each spacer is 0 by 0 with 5 pixels on every side, so the row comes out 10 pixels high.
    for (int c = 0; c < grid->GetCols(); ++c) grid->Add(0, 0, wxSizerFlags().Border(wxALL, 5));
}

namespace {
void AddEmptyCells(wxFlexGridSizer* grid, int count)
{
    // A lone pair on a four-column grid needs a count of 2; with 0, the next caption would land in
    // the third column of the same row.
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
    // The controls are created over the static box, not over the panel, because the box is meant
    // to be the parent of what its sizer holds.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, wxEmptyString);
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    // Added without flags, the grid keeps its minimum size at the top left while the box around it
    // grows with the page.
    box->Add(grid);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, wxSizerFlags(1).Expand().Border(wxALL, border));
    // The panel now owns the whole sizer tree. It is not yet a page of the book: the caller adds
    // it.
    panel->SetSizer(outer);
    return {panel, box->GetStaticBox(), grid};
}

wxStaticText* ExpedienteRows::Caption(const char* caption)
{
    // The null result is the signal to Finish that the caption is still to be made, so just one of
    // the two calls creates it. Only the order of creation changes: Place puts the caption in the
    // left cell either way.
    return m_controlsFirst ? nullptr : MakeExpedienteLabel(m_area, caption);
}

wxStaticText* ExpedienteRows::Finish(wxStaticText* label, const char* caption)
{
    return label ? label : MakeExpedienteLabel(m_area, caption);
}

wxSizerFlags ExpedienteRows::CaptionCell() const
{
    // Right alignment shows only where the column is wider than the caption.
    return m_captionsRight ? ExpedienteCell().Right() : ExpedienteCell();
}

void ExpedienteRows::Place(wxStaticText* label, wxWindow* control)
{
    m_grid->Add(label, CaptionCell());
    m_grid->Add(control, ExpedienteCell());
    AddEmptyCells(m_grid, m_emptyCells);
}

void ExpedienteRows::Place(wxStaticText* label, wxSizer* control)
{
    // FieldWithTool and FieldPair come here, as their second cell is a sizer with several
    // controls; the grid takes ownership of it.
    m_grid->Add(label, CaptionCell());
    m_grid->Add(control, ExpedienteCell());
    AddEmptyCells(m_grid, m_emptyCells);
}

wxTextCtrl* ExpedienteRows::Field(const char* caption, unsigned long maxLength, int units, FieldLook look, long style)
{
    wxStaticText* label = Caption(caption);
    wxTextCtrl* field = MakeExpedienteField(m_area, maxLength, units, look, style, m_fieldId);
    // The field already exists when Finish runs, which is what lets a caption be created after its
    // control.
    return Row(Finish(label, caption), field);
}

wxOwnerDrawnComboBox* ExpedienteRows::List(const char* caption, int id, int width, const wxArrayString& entries,
                                           bool required)
{
    wxStaticText* label = Caption(caption);
    wxOwnerDrawnComboBox* list = MakeExpedienteList(m_area, id, width, entries, required);
    return Row(Finish(label, caption), list);
}

wxDatePickerCtrl* ExpedienteRows::Date(const char* caption, int id, const wxDateTime& start)
{
    wxStaticText* label = Caption(caption);
    wxDatePickerCtrl* picker = MakeExpedienteDatePicker(m_area, id, start);
    return Row(Finish(label, caption), picker);
}

wxTextCtrl* ExpedienteRows::FieldWithTool(const char* caption, unsigned long maxLength, int units, FieldLook look,
                                          int toolId, const char* toolLabel, const char* toolHelp, const char* picture)
{
    wxStaticText* label = Caption(caption);
    wxTextCtrl* field = MakeExpedienteField(m_area, maxLength, units, look, 0, m_fieldId);
    wxToolBar* tool = MakeFieldTool(m_area, toolId, toolLabel, toolHelp, picture);
    // The leading :: is needed: inside the class the plain name finds the member function, which
    // hides the free one.
    Place(Finish(label, caption), ::FieldWithTool(field, tool));
    return field;
}

wxTextCtrl* ExpedienteRows::FieldPair(const char* caption, unsigned long maxLength, int units, FieldLook look,
                                      const char* secondCaption, wxTextCtrl*& second)
{
    wxStaticText* label = Caption(caption);
    wxTextCtrl* first = MakeExpedienteField(m_area, maxLength, units, look, 0, m_fieldId);
    // Only the first field takes the look asked for; the second is Plain, so a required pair shows
    // one yellow field.
    second = MakeExpedienteField(m_area, maxLength, units, FieldLook::Plain, 0, m_fieldId);
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(first, wxSizerFlags().CentreVertical());
    cell->Add(MakeExpedienteLabel(m_area, secondCaption), wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 5));
    cell->Add(second, wxSizerFlags().CentreVertical());
    Place(Finish(label, caption), cell);
    return first;
}

EditorBody MakeEditorBody(wxWindow* dialog, int saveId, const wxString& saveHelp, int columns)
{
    EditorBody body;
    body.top = new wxBoxSizer(wxVERTICAL);
    body.top->Add(MakeSaveToolBar(dialog, saveId, saveHelp), wxSizerFlags().Expand());
    // The box and its grid stay outside the top sizer until FinishEditorBody, so each body must be
    // passed to it once.
    body.box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    body.area = body.box->GetStaticBox();
    body.grid = new wxFlexGridSizer(columns, 0, 0);
    AddBlankRow(body.grid);
    return body;
}

void FinishEditorBody(wxWindow* dialog, const EditorBody& body)
{
    // The sizers are joined from the inside out before the dialog is measured. Fit then sizes the
    // dialog to its content, SetSizeHints makes that the smallest size it can be dragged to, and
    // Centre comes last because it depends on the final size.
    body.box->Add(body.grid);
    body.top->Add(body.box, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
    dialog->SetSizer(body.top);
    body.top->Fit(dialog);
    body.top->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
}

wxSizer* FieldWithTool(wxWindow* field, wxWindow* tool)
{
    // The sizer is returned without an owner; the caller has to put it into a grid or another
    // sizer.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, wxSizerFlags().CentreVertical());
    row->Add(tool, wxSizerFlags().CentreVertical().Border(wxLEFT, 2));
    return row;
}
