// Cell editors of wxAdvTable: text, check mark and colour.
#include "widgets/advtable/wxAdvCellEditors.h"
#include <wx/colordlg.h>
#include <wx/textctrl.h>
#include "widgets/advtable/wxAdvTable.h"

// Moves values between a table cell and the control that edits it. The base class reads and stores
// the text of m_cell, and does nothing while no cell is set. The text editor keeps one hidden text
// control, shows it over the cell in BeginEdit and stores its text in EndEdit, while the check
// mark and colour editors do their whole work in BeginEdit. An editor that finishes by itself
// calls the table's StopEditing and then clears m_active.
wxString wxAdvCellEditor::GetValue()
{
    if (m_cell.m_row == -1 || m_cell.m_col == -1 || !m_table) return wxString();
    return m_table->GetCellValue(m_cell.m_row, m_cell.m_col);
}

void wxAdvCellEditor::SetValue(const wxString& value)
{
    if (m_cell.m_row == -1 || m_cell.m_col == -1 || !m_table) return;
    int row = m_cell.m_row, col = m_cell.m_col;
    // The mapping changes row and col in place, so it works on copies and m_cell keeps naming the
    // shown cell.
    m_table->MapToModel(row, col);
    m_table->SetCellValue(row, col, value);
}

wxAdvStringCellEditor::wxAdvStringCellEditor(wxAdvTable* table) : wxAdvCellEditor(table)
{
    m_text = new wxTextCtrl(table, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_NONE | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    m_text->Hide();
    m_text->Bind(wxEVT_TEXT_ENTER, &wxAdvStringCellEditor::OnTextEnter, this);
    m_text->Bind(wxEVT_KILL_FOCUS, &wxAdvStringCellEditor::OnTextKillFocus, this);
}

wxAdvStringCellEditor::~wxAdvStringCellEditor()
{
    if (m_text) {
        // Unbound first, so that a focus loss during the destruction cannot call into a
        // half-destroyed editor.
        m_text->Unbind(wxEVT_TEXT_ENTER, &wxAdvStringCellEditor::OnTextEnter, this);
        m_text->Unbind(wxEVT_KILL_FOCUS, &wxAdvStringCellEditor::OnTextKillFocus, this);
        m_text->Destroy();
    }
}

void wxAdvStringCellEditor::BeginEdit()
{
    wxRect r;
    if (m_cell.m_row != -1 && m_cell.m_col != -1) m_table->GetCellRect(m_cell.m_row, m_cell.m_col, r);
    r.Deflate(1);
    // The cell's rectangle is in unscrolled coordinates, while a child window is placed relative
    // to the visible area.
    r.SetPosition(m_table->CalcScrolledPosition(r.GetPosition()));
    m_text->ChangeValue(GetValue());
    m_text->SetInsertionPointEnd();
    m_text->SetSize(r);
    m_text->Enable();
    m_text->Show();
    m_text->SetFocus();
}

void wxAdvStringCellEditor::EndEdit()
{
    m_text->Disable();
    m_text->Hide();
    SetValue(m_text->GetValue());
}

void wxAdvStringCellEditor::OnKey(wxKeyEvent& event)
{
    int code = event.GetKeyCode();
    // Key codes from WXK_START up are special keys, not characters, so the range is tested before
    // wxIsalnum.
    if (code < WXK_START && wxIsalnum(code)) m_text->EmulateKeyPress(event);
}

void wxAdvStringCellEditor::OnTextEnter(wxCommandEvent& event)
{
    if (m_active) {
        m_table->StopEditing();
        m_active = false;
    }
}

void wxAdvStringCellEditor::OnTextKillFocus(wxFocusEvent& event)
{
    if (m_active) {
        m_table->StopEditing();
        m_active = false;
    }
    // The native control needs the focus event too, so it is passed on even when the editor was
    // idle.
    event.Skip();
}

void wxAdvBoolCellEditor::BeginEdit()
{
    // Any text other than "1", an empty one included, becomes "1".
    SetValue(GetValue() == "1" ? "0" : "1");
    if (m_active) {
        m_table->StopEditing();
        m_active = false;
    }
}

void wxAdvColourCellEditor::BeginEdit()
{
    wxColour colour;
    colour.Set(GetValue());
    wxColourData data;
    if (colour.IsOk()) data.SetColour(colour);
    wxColourDialog dialog(m_table, &data);
    if (dialog.ShowModal() != wxID_OK) return;
    // Gives the colour's name if it has a known one, else the rgb(r, g, b) form; colour.Set above
    // can read both back.
    SetValue(dialog.GetColourData().GetColour().GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX));
    if (m_active) {
        m_table->StopEditing();
        m_active = false;
    }
}
