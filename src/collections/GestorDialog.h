// GestorDialog: what the collection action and the notice editors are alike in: the " F10-Guardar" toolbar
// over one box of captions and fields, F10 and F1, the collector list ("Gestor:") and its choice, the opening
// of a stored record (one gone meanwhile opens as new), the checked save and help. Each editor keeps its own
// class, ids, fields, their order and its record.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"

class GestorDialog : public wxDialog
{
public:
    void OnAyuda(wxCommandEvent& event);

    wxOwnerDrawnComboBox* Gestor() const { return m_gestor; }

protected:
    explicit GestorDialog(wxWindow* parent, const wxString& title);

    // The toolbar with the save tool (id guardarId) and the box with a grid of `columns` columns; returns the
    // box, in which the fields are made.
    wxWindow* BeginForm(int guardarId, int columns);
    wxFlexGridSizer* FormGrid() const { return m_grid; }
    // The grid into the window, sized and centred on its parent; F10 sends guardarId and F1 ayudaId.
    void EndForm(int guardarId, int ayudaId);
    // The users by name, for "Gestor:".
    wxOwnerDrawnComboBox* MakeGestor(wxWindow* area, int id);

    // A record that is not new is loaded by its id; when it cannot be (gone, or a refused select) it opens as new.
    template <class Record> void OpenRecord(Record& record, int32_t& idField, int32_t id)
    {
        if (!record.NotFound) {
            idField = id;
            if (RunGuarded([&] { record.Load(); }) && !record.NotFound) {
                ShowStored();
                return;
            }
        }
        ShowNew();
    }
    virtual void ShowNew() = 0;
    virtual void ShowStored() = 0;

    // The collector chosen by name: its serie into the record.
    template <class Record> void ChooseGestor(wxCommandEvent& event, Record& record)
    {
        LogLine(std::to_string(event.GetInt()));
        const std::string nombre = ToLatin1CString(m_gestor->GetValue());
        for (const auto& entry : CatalogoUsuarios) {
            if (nombre != entry.second.Nombre) continue;
            LogLine(std::string("Serie") + entry.second.Serie);
            record.SetSerie(entry.second.Serie);
            return;
        }
    }

    // The save: the checks (a refusal shown), "Registrar ?", the write, "Registro Exitoso" and the window closed.
    // A refused write leaves the window open with what was typed.
    void Save(const std::function<void()>& check, const std::function<void()>& write);

    wxOwnerDrawnComboBox* m_gestor = nullptr;

private:
    wxSizer* m_top = nullptr;
    wxStaticBoxSizer* m_box = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
};
