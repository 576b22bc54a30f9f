// The list windows of the catalogues (savings and loan products and the like): a toolbar "Nuevo", "Editar",
// "Eliminar" over a read-only grid whose rows mirror a catalogue map in key order, the picked row, Enter
// and F1. The window keeps the catalogue work; this keeps the list. A list of another shape (other tools and
// ids, filters above the grid) gives a CatalogListLayout.
#pragma once
#include "common/Latin1GridTable.h"
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

struct CatalogListColumn
{
    wxString caption;
    int width;                 // pixels; 0 keeps the column out of sight
    int align = wxALIGN_LEFT;  // of the cells, vertically centred when not left
};

// One tool of a list's toolbar: what it does, its command id, label, short help, picture, and the key that
// sends the same command (0: none).
struct CatalogListTool
{
    enum Role { Buscar, Actualizar, Nuevo, Editar, Eliminar };
    Role role;
    int id;
    wxString label, help;
    const char* picture;
    int key = 0;
};

// The tools the lists label alike, with the window's ids, in the order given: " F2-Actualizar" (F2),
// "F3-Buscar" (F3), "Nuevo", "Editar" and "Eliminar", each its name as help.
std::vector<CatalogListTool> StandardListTools(std::initializer_list<std::pair<CatalogListTool::Role, int>> tools);

// The shape of a list window of its own: its tools in order (a separator after each), the command F1 sends,
// the columns of the box of filters between the toolbar and the grid (0: no box), and the grid's first size.
struct CatalogListLayout
{
    std::vector<CatalogListTool> tools;
    int helpId = 0;
    int filterColumns = 0;
    wxSize gridSize = wxSize(600, 400);
    // What "Editar" says with no row picked.
    const char* noRowText = "Seleccione el registro a Editar";
};

class CatalogList
{
public:
    // Tool ids of the toolbar and the command F1 sends.
    enum { kNuevo = 0, kEditar = 1, kEliminar = 2, kAyuda = 4 };
    // The tools of the bar: "Nuevo", "Editar", "Eliminar" (ids kNuevo, kEditar, kEliminar), or
    // "F3-Buscar", "Nuevo", "Editar" (ids kSearchBuscar, kSearchNuevo, kSearchEditar) for a list that finds
    // its records through the client search, or "Nuevo" and "Editar" alone (the command kEliminar still
    // reaches onDelete, though no tool sends it).
    enum class Tools { NuevoEditarEliminar, BuscarNuevoEditar, NuevoEditar };
    enum { kSearchBuscar = 0, kSearchNuevo = 1, kSearchEditar = 2 };

    // Adds the toolbar (labels under the pictures, no border) and the grid (gridSize, 600 x 400 by default,
    // stretching; whole-row selection, no row labels, captions left-aligned, `rows` empty rows) to the
    // dialog's vertical sizer, and binds the tools, F1 (help topic), the grid's clicks and Enter.
    CatalogList(wxDialog* dialog, wxSizer* top, const std::vector<CatalogListColumn>& columns, int rows, int helpTopic,
                Tools tools = Tools::NuevoEditarEliminar, const wxSize& gridSize = wxSize(600, 400));
    // A list of another shape: the tools, keys and filters the window gives.
    CatalogList(wxDialog* dialog, wxSizer* top, const std::vector<CatalogListColumn>& columns, int rows, int helpTopic,
                const CatalogListLayout& layout);

    // "Nuevo"; "Editar" and a double click with the picked row; "Eliminar" with the picked row; "F3-Buscar".
    // "Editar" without a picked row says "Seleccione el registro a Editar"; "Eliminar" without one does
    // nothing.
    std::function<void()> onNew;
    // "Actualizar" (a list of its own shape), and what runs after every "Nuevo", "Editar" (a double click
    // included) and "Eliminar", whatever came of it: for the lists that refill after each of them.
    std::function<void()> onRefresh;
    std::function<void()> afterEach;
    std::function<void(int row)> onEdit;
    std::function<void(int row)> onDelete;
    std::function<void()> onSearch;

    // A tool of the window's own after the others, a separator before it; its command runs handler.
    void AddTool(int id, const wxString& label, const wxString& help, const char* picture,
                 std::function<void()> handler);

    // The dialog's last step once its controls are made: sized to its sizer, centred, the grid focused.
    void FitAndFocus(wxSizer* top);

    wxToolBar* ToolBar() const { return m_toolbar; }
    // The box of filters of a list of its own shape: its controls are made over FilterArea and put, a caption
    // and its control at a time, into FilterGrid.
    wxWindow* FilterArea() const { return m_filterArea; }
    wxFlexGridSizer* FilterGrid() const { return m_filterGrid; }
    wxGrid* Grid() const { return m_grid; }
    // The row last clicked, moved to by the grid's cursor or whose label was clicked; -1 when none is picked.
    int SelectedRow() const { return m_selected; }
    // The record id a row holds in column 0, read as a decimal number (0 for none).
    int32_t IdAt(int row) const;
    // Whether the onEdit running came from a double click rather than "Editar" (some lists echo less then).
    bool EditByDoubleClick() const { return m_doubleClick; }

    // Replaces the rows with those of a select, echoed bare: its first columns, one for each grid column, or
    // the result columns named for them in order. A refused select shows the server's message and leaves the
    // list empty. True when the select ran.
    bool FillFromQuery(const std::string& command, const std::vector<int>& resultColumns = {});
    // Replaces every row with these Latin-1 texts (as the records hold them), the grid's columns in turn for
    // each row, and no row beyond them, all read-only; nothing stays picked, so the next action never hits
    // another record.
    void SetRows(const std::vector<std::string>& cells);
    // The same from texts that live on in the records they belong to (nothing is copied but a changed cell).
    void SetRows(const std::vector<const char*>& cells);
    // Shows a catalogue map with integer keys in key order: column 0 the key in decimal, the next columns the
    // texts textsOf(record) gives (an array of pointers into the record). The key texts and the cell list are
    // kept from fill to fill, so refilling a long catalogue allocates nothing.
    template <class Map, class TextsOf> void SetKeyedRows(const Map &map, TextsOf textsOf)
    {
        m_keyTexts.resize(map.size());
        m_cellTexts.clear();
        m_cellTexts.reserve(map.size() * static_cast<size_t>(m_grid->GetNumberCols()));
        size_t i = 0;
        for (const auto &entry : map) {
            char key[24];
            m_keyTexts[i].assign(key, std::to_chars(key, key + sizeof key, entry.first).ptr);
            m_cellTexts.push_back(m_keyTexts[i++].c_str());
            for (const char *text : textsOf(entry.second))
                m_cellTexts.push_back(text);
        }
        SetRows(m_cellTexts);
    }
    // Takes out the row of a deleted record; nothing stays picked.
    void RemoveRow(int row);

private:
    bool IsRow(int row) const { return row >= 0 && row < m_grid->GetNumberRows(); }
    // Gives the grid the rows so many cells fill, nothing picked; returns that number of rows.
    int ResizeRows(size_t cellCount);
    // Whether the grid already shows exactly these cells, row for row.
    bool ShowsAlready(const std::vector<const char*>& cells) const;
    void OnNuevo(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnEliminar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnActualizar(wxCommandEvent& event);
    void RunAfterEach();
    // The grid under the toolbar and its clicks and keys; F1 and the tools are bound by the constructors.
    void MakeGrid(wxDialog* dialog, wxSizer* top, const std::vector<CatalogListColumn>& columns, int rows,
                  const wxSize& gridSize);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellLeftDClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxDialog* m_dialog;
    std::string m_noRowText = "Seleccione el registro a Editar";
    wxToolBar* m_toolbar;
    wxGrid* m_grid;
    int m_selected = -1;
    bool m_doubleClick = false;
    int m_helpTopic;
    Latin1GridTable* m_table; // owned by the grid
    wxWindow* m_filterArea = nullptr;
    wxFlexGridSizer* m_filterGrid = nullptr;
    std::vector<std::string> m_keyTexts; // SetKeyedRows' buffers
    std::vector<const char*> m_cellTexts;
};
