// The controls of the client-file windows in their looks: captions, text fields a whole number of character
// units wide, catalogue lists, date pickers and the small toolbar beside a field.
#pragma once
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/datectrl.h>
#include <wx/datetime.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/window.h>

// Background of the fields and lists a record needs.
extern const wxColour kExpedienteAmarillo; // 255, 255, 200
// Background of a field the user cannot type into, and of a list that is off.
extern const wxColour kExpedienteGris; // 237, 236, 235
// Text of a field the user cannot type into.
extern const wxColour kExpedienteAzul; // 0, 0, 255

// The ids every caption and every text field of a client file carries; no handler is bound to them.
const int kExpedienteLabelId = 10004;
const int kExpedienteFieldId = 10005;

enum class FieldLook
{
    Plain,
    Required, // yellow
    ReadOnly, // not editable, grey with blue text
};

// A caption (UTF-8 in the source).
wxStaticText* MakeExpedienteLabel(wxWindow* parent, const char* utf8Caption);
// A text field holding at most maxLength characters, units character widths wide; style adds alignment
// flags (wxTE_RIGHT, wxTE_CENTRE) or wxTE_MULTILINE (bounded all the same).
wxTextCtrl* MakeExpedienteField(wxWindow* parent, unsigned long maxLength, int units,
                                FieldLook look = FieldLook::Plain, long style = 0, int id = kExpedienteFieldId);
// A catalogue list: the shared read-only drop-down list, yellow when the record needs it.
wxOwnerDrawnComboBox* MakeExpedienteList(wxWindow* parent, int id, int width, const wxArrayString& entries,
                                         bool required = true);
// Turns a list grey and off (and back on in yellow), as the window's rules switch it.
void SetListEnabled(wxOwnerDrawnComboBox* list, bool enabled);
// The same for any control (a field the user fills in only in some cases).
void SetControlEnabled(wxWindow* control, bool enabled);
// A drop-down calendar with four-digit years starting on a day, limited to 01/01/1900 on, 14 units wide.
wxDatePickerCtrl* MakeExpedienteDatePicker(wxWindow* parent, int id, const wxDateTime& start);
// A toolbar of one tool standing beside a field: its label beside a 27 x 27 picture.
wxToolBar* MakeFieldTool(wxWindow* parent, int id, const char* label, const char* help, const char* picture);

// Sizer flags of the captions and controls: vertically centred, 2 pixels all round.
wxSizerFlags ExpedienteCell();
// A row of empty cells, each with a border of 5 pixels.
void AddBlankRow(wxFlexGridSizer* grid);
// A caption and its control (a window or a sizer), then as many empty cells as the row still has.
void AddPair(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control, int emptyCells = 0);
void AddPair(wxFlexGridSizer* grid, wxWindow* label, wxSizer* control, int emptyCells = 0);

// A notebook page of a record window: a plain panel holding a box with an empty caption (border pixels
// around it) and a borderless grid of so many columns in it. The page's controls are created over area.
struct ExpedientePage
{
    wxWindow* panel;
    wxWindow* area;
    wxFlexGridSizer* grid;
};
ExpedientePage MakeExpedientePage(wxWindow* book, int columns, int border = 0);

// Rows of a caption and its control on a page's grid, each caption made just before its control, so the tab
// order follows the rows. Each row ends with emptyCells empty cells (a lone pair on a four-column page).
class ExpedienteRows
{
public:
    ExpedienteRows(wxWindow* area, wxFlexGridSizer* grid, int emptyCells = 0)
        : m_area(area), m_grid(grid), m_emptyCells(emptyCells)
    {
    }
    explicit ExpedienteRows(const ExpedientePage& page, int emptyCells = 0)
        : ExpedienteRows(page.area, page.grid, emptyCells)
    {
    }

    // The editors that make each control before its caption keep that order (their tab order); some give
    // their text fields an id of their own, or set their captions at the right of the cell.
    ExpedienteRows& ControlsFirst()
    {
        m_controlsFirst = true;
        return *this;
    }
    ExpedienteRows& FieldId(int id)
    {
        m_fieldId = id;
        return *this;
    }
    ExpedienteRows& CaptionsRight()
    {
        m_captionsRight = true;
        return *this;
    }

    // The controls of MakeExpedienteField, MakeExpedienteList and MakeExpedienteDatePicker.
    wxTextCtrl* Field(const char* caption, unsigned long maxLength, int units, FieldLook look = FieldLook::Plain,
                      long style = 0);
    wxOwnerDrawnComboBox* List(const char* caption, int id, int width, const wxArrayString& entries,
                               bool required = true);
    wxDatePickerCtrl* Date(const char* caption, int id, const wxDateTime& start);
    // A field with the tool of MakeFieldTool standing at its right.
    wxTextCtrl* FieldWithTool(const char* caption, unsigned long maxLength, int units, FieldLook look, int toolId,
                              const char* toolLabel, const char* toolHelp, const char* picture);
    // Two fields in one cell with the second one's caption between them (the street numbers): both fields are
    // made, then the inner caption, each field maxLength characters, units wide.
    wxTextCtrl* FieldPair(const char* caption, unsigned long maxLength, int units, FieldLook look,
                          const char* secondCaption, wxTextCtrl*& second);
    // A control the caller made, so before its caption.
    template <class Control> Control* Add(const char* caption, Control* control)
    {
        Place(MakeExpedienteLabel(m_area, caption), control);
        return control;
    }
    void Blank() { AddBlankRow(m_grid); }

private:
    template <class Control> Control* Row(wxStaticText* label, Control* control)
    {
        Place(label, control);
        return control;
    }
    // The caption now, unless the control comes first; then Finish makes it.
    wxStaticText* Caption(const char* caption);
    wxStaticText* Finish(wxStaticText* label, const char* caption);
    wxSizerFlags CaptionCell() const;
    void Place(wxStaticText* label, wxWindow* control);
    void Place(wxStaticText* label, wxSizer* control);

    wxWindow* m_area;
    wxFlexGridSizer* m_grid;
    int m_emptyCells;
    bool m_controlsFirst = false;
    bool m_captionsRight = false;
    int m_fieldId = kExpedienteFieldId;
};

// The body of a one-record editor: its toolbar of one save tool stretched across, and below it a box with an
// empty caption holding a grid of so many columns that starts with a row of empty cells. The editor's
// controls are created over area; FinishEditorBody puts the box in, fits the dialog and centres it.
struct EditorBody
{
    wxBoxSizer* top;
    wxStaticBoxSizer* box;
    wxWindow* area;
    wxFlexGridSizer* grid;
};
EditorBody MakeEditorBody(wxWindow* dialog, int saveId, const wxString& saveHelp, int columns);
void FinishEditorBody(wxWindow* dialog, const EditorBody& body);
// A field and the tool standing at its right, side by side in one cell.
wxSizer* FieldWithTool(wxWindow* field, wxWindow* tool);
