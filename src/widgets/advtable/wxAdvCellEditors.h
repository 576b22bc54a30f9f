// Cell editors of wxAdvTable: text, check mark and colour.
#pragma once
#include <wx/event.h>
#include <wx/string.h>
#include "widgets/advtable/wxAdvTableTypes.h"

class wxAdvTable;
class wxKeyEvent;
class wxTextCtrl;
class wxFocusEvent;
class wxCommandEvent;

// Idle while its cell is (-1, -1); the table sets the cell and the active flag, then calls BeginEdit.
class wxAdvCellEditor
{
public:
    explicit wxAdvCellEditor(wxAdvTable* table) : m_table(table), m_cell(-1, -1), m_active(false) {}
    virtual ~wxAdvCellEditor() = default;

    virtual bool IsActivatedByClick() { return false; }
    virtual void OnKey(wxKeyEvent& event) {}
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;

    // The text of the edited (shown) cell.
    wxString GetValue();
    // Stores through the table, which lets listeners veto the change.
    void SetValue(const wxString& value);

    wxAdvTable* m_table;
    wxAdvCoord m_cell;
    bool m_active;
};

class wxAdvStringCellEditor : public wxEvtHandler, public wxAdvCellEditor
{
public:
    explicit wxAdvStringCellEditor(wxAdvTable* table);
    ~wxAdvStringCellEditor() override;

    bool IsActivatedByClick() override { return false; }
    void OnKey(wxKeyEvent& event) override;
    void BeginEdit() override;
    // There is no cancel: the text always goes back, changed or not.
    void EndEdit() override;

    wxTextCtrl* m_text;

private:
    void OnTextEnter(wxCommandEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
};

// Toggles "1" and "0" as soon as it starts, then ends itself.
class wxAdvBoolCellEditor : public wxAdvCellEditor
{
public:
    using wxAdvCellEditor::wxAdvCellEditor;
    bool IsActivatedByClick() override { return true; }
    void BeginEdit() override;
    void EndEdit() override {}
};

// Shows the colour dialog; a confirmed colour is written and the editor ends itself.
class wxAdvColourCellEditor : public wxAdvCellEditor
{
public:
    using wxAdvCellEditor::wxAdvCellEditor;
    bool IsActivatedByClick() override { return true; }
    void BeginEdit() override;
    void EndEdit() override {}
};
