// CatalogEditor: what the edit dialogs of the address and occupation catalogues share. A toolbar
// " F10-Guardar" over a box of captions and fields (an empty row first and between the fields), the check box
// " Solo en BD local" where the catalogue has local writes, F10 and F1, the echo of the opening and the save
// road: the fields into the record, its checks, "Registrar ?", the write, "Registro Exitoso" and closing. A
// refused check or write is shown and rolled back, and the dialog stays with what was typed.
#pragma once
#include <functional>
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

class CatalogEditor
{
public:
    enum { kGuardar = 10005, kAyuda = 10007 };

    // Starts the layout over the dialog; F10 and the tool run onSave, F1 shows the help topic.
    CatalogEditor(wxDialog* dialog, int helpTopic);

    // A caption and its one-line field (required, on yellow): at most maxLength characters, units digit widths wide.
    wxTextCtrl* AddField(const char* utf8Caption, unsigned long maxLength, int units);
    // The check box " Solo en BD local", clear.
    wxCheckBox* AddLocalCheck();
    // Fits the dialog to its contents, centres it over its parent and puts the focus in a field.
    void Finish(wxWindow* focus);

    // Echoes "iRecord == " and the id, then "Nuevo" for -1 or "Edicion " for any other id; true for the
    // latter.
    static bool EchoOpening(int id);

    // The save road. take copies the fields into the record and raises what a check refuses; write writes the
    // record (local: the check box is ticked) and keeps its catalogue in step.
    void Save(const std::function<void()>& take, const std::function<void(bool local)>& write);

    std::function<void()> onSave;
    wxCheckBox* LocalCheck() const { return m_local; }

private:
    wxDialog* m_dialog;
    wxWindow* m_area;
    wxFlexGridSizer* m_grid;
    wxBoxSizer* m_top;
    wxCheckBox* m_local = nullptr;
    int m_helpTopic;
};
