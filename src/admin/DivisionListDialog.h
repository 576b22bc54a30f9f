// DivisionListDialog: what the municipality and neighbourhood lists are alike in: the list with its
// "Actualizar", "Nuevo" and "Editar" tools over a name column, the state list among its filters, the chosen
// state, and "Editar" (or a double click) opening the record's editor and refilling. Each list keeps its own
// class, its filters' order, its select and its editor.
#pragma once
#include "common/CatalogList.h"
#include <cstdint>
#include <memory>
#include <wx/dialog.h>
#include <wx/odcombo.h>

class DivisionListDialog : public wxDialog
{
public:
    ~DivisionListDialog() override;

    // The rows of the chosen filter, as the database holds them now.
    virtual void FillGrid() = 0;

    CatalogList &List() { return *m_list; }
    wxOwnerDrawnComboBox *Estado() const { return m_estado; }
    int32_t EstadoID() const { return m_estadoId; }

protected:
    // title "Municipios"; what the tools' help names ("Municipio"); the help command; the name column's
    // caption and width (the grid 30 pixels wider).
    DivisionListDialog(wxWindow *parent, const wxString &title, const wxString &what, int helpId,
                       const wxString &nameCaption, int nameWidth);

    // The state list, filled from the states' catalogue, over the filters' box.
    wxOwnerDrawnComboBox *MakeEstados(int id);
    void AddFilter(const char *utf8Caption, wxWindow *control);
    // Sizes and centres the window and puts the focus in the grid, once the filters are in.
    void FinishLayout();
    // The editor of a record (-1: a new one); the list is refilled after it.
    virtual void OpenEditor(int id) = 0;

    std::unique_ptr<CatalogList> m_list;
    wxOwnerDrawnComboBox *m_estado = nullptr;
    int32_t m_estadoId = 0;

private:
    wxSizer *m_top;
};
