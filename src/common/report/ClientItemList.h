// ClientItemList: what a window listing one client's items shares (the collection actions, the notices), held by
// the window as one member: the "Clave:" box with the client's name, the F3 search, F4 new and F5 edit tools
// with F1 help, the grid of the items with their id in a first column kept out of sight, the search by key,
// the list read again after an editor, and the chosen row. The window states its columns, the select of a
// client's items and how an item's editor opens; the frame binds the commands and calls back.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/report/ReportGrid.h"

struct ClientItemListLayout
{
    int buscarId = 10005;
    int nuevoId = 10006;
    int editarId = 10007;
    int ayudaId = 10009;
    int helpTopic = -1;
    bool separatorBeforeEditar = true; // a separator between F4 and F5, as between F3 and F4
    bool expand = false;               // the box, the tools and the grid take the window's width, the grid its growth
    wxSize gridSize;
    std::string idWord;              // a chosen row echoes "<idWord> <id>"
    bool doubleClickEchoesId = true; // a double click echoes its row's id too, as a click does
};

class ClientItemList
{
public:
    // The select of a client's items ("SELECT * from f(%li);"), their id in the first column.
    using Query = std::function<std::string(long clienteId)>;
    // F4 on a client: the editor of a new item.
    using OpenNew = std::function<void(long clienteId)>;
    // F5 or a double click on a row: the editor of its item; false when the item could not be read (the list
    // is then not read again).
    using OpenItem = std::function<bool(long clienteId, long itemId)>;

    ClientItemList(wxDialog* dialog, const ClientItemListLayout& layout, std::vector<ReportColumn> columns, Query query,
                   OpenNew openNew, OpenItem openItem);
    ClientItemList(const ClientItemList&) = delete;
    ClientItemList& operator=(const ClientItemList&) = delete;

    // F3: the client of the typed key (or the one chosen in the client search) and its items; whatever is
    // found, the previous client and its chosen item are gone.
    void Search();
    // F4: the editor on a new item of the chosen client, then the list read again.
    void New();
    // F5: the editor on the chosen item, then the list read again.
    void Edit();
    // After an editor: the key's client again (its key not echoed) and its items.
    void Refresh();
    // Replaces the list with the chosen client's items; the item chosen before stays chosen, with the cursor on
    // its row, while the list still holds it.
    void Fill();

    long ClienteID() const { return m_clienteId; }
    int SelectedRow() const { return m_selectedRow; }
    long SelectedID() const { return m_itemId; }
    // The chosen row's id as the list shows it.
    std::string SelectedIdText() const;
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    void ResetSelection();
    void ChooseRow(int row, bool echo);
    // After a refill: the row of the item, or no choice when the list no longer holds it.
    void KeepChoice(long itemId);

    wxDialog* m_dialog;
    ClientItemListLayout m_layout;
    std::vector<ReportColumn> m_columns;
    Query m_query;
    OpenNew m_openNew;
    OpenItem m_openItem;
    ReportRowStore m_rows;
    ReportRowStore m_spare; // the last list's rows, whose texts the next fill writes over

    long m_clienteId = 0;
    int m_selectedRow = -1;
    long m_itemId = 0;
    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_grid = nullptr;
};
