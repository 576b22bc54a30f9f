// Test support of the natural-person file: the demo catalogues loaded as after a login, a listed client's
// row as the client list hands it over, and the list choices as a user makes them.
#pragma once
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "clients/ClientesTestSupport.h"
#include "clients/dlgCliente.h"

// The entries of a list, UTF-8.
inline std::vector<std::string> Items(const wxOwnerDrawnComboBox* list)
{
    std::vector<std::string> items;
    for (unsigned int i = 0; i < list->GetCount(); ++i) items.push_back(Utf8(list->GetString(i)));
    return items;
}

inline std::string Text(const wxOwnerDrawnComboBox* list) { return Utf8(list->GetValue()); }
inline std::string Text(const wxTextCtrl* field) { return Utf8(field->GetValue()); }
inline std::string Day(const wxDatePickerCtrl* picker) { return Utf8(picker->GetValue().FormatISODate()); }

// A user's choice of an entry: the list selects it and sends its selection event.
inline void Choose(wxOwnerDrawnComboBox* list, int item)
{
    list->SetSelection(item);
    wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(item);
    list->GetEventHandler()->ProcessEvent(chosen);
}

// The position of an entry in a map in key order.
template <class Map> int PositionOf(const Map& map, const typename Map::key_type& key)
{
    auto it = map.find(key);
    return it == map.end() ? -1 : static_cast<int>(std::distance(map.begin(), it));
}

// The grid a control stands in, row by row as the user sees it: each caption's text, "[]" for a control,
// "[+]" for a field with its tool, "_" for an empty cell; the cells of a row joined by blanks. Beside it, the
// grid's controls (captions left out) are checked to come in the order they were made, the tab order.
inline std::vector<std::string> GridRows(wxWindow* control)
{
    auto* grid = dynamic_cast<wxFlexGridSizer*>(control->GetContainingSizer());
    if (!grid) {
        ADD_FAILURE() << "the control stands in no grid";
        return {};
    }
    const wxWindowList& made = control->GetParent()->GetChildren();
    std::vector<std::string> rows;
    std::string row;
    int cells = 0, lastMade = -1;
    auto inOrder = [&](wxWindow* window) {
        const int position = made.IndexOf(window);
        EXPECT_GT(position, lastMade) << "a control made out of the grid's order: row " << rows.size() + 1;
        lastMade = position;
    };
    for (wxSizerItem* item : grid->GetChildren()) {
        std::string cell = "_";
        if (auto* caption = dynamic_cast<wxStaticText*>(item->GetWindow())) {
            cell = Utf8(caption->GetLabel());
        } else if (item->IsWindow()) {
            cell = "[]";
            inOrder(item->GetWindow());
        } else if (item->IsSizer()) {
            cell = "[+]";
            for (wxSizerItem* part : item->GetSizer()->GetChildren()) inOrder(part->GetWindow());
        }
        row += (row.empty() ? "" : " ") + cell;
        if (++cells % grid->GetCols() == 0) {
            rows.push_back(row);
            row.clear();
        }
    }
    if (!row.empty()) rows.push_back(row);
    return rows;
}

// A message box titled caption whose text holds a part (UTF-8), answered OK.
class ExpectMessageContaining : public wxExpectModalBase<wxMessageDialog>
{
public:
    ExpectMessageContaining(const char* caption, const char* part) : m_caption(caption), m_part(part) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetCaption()), m_caption);
        EXPECT_NE(Utf8(dlg->GetMessage()).find(m_part), std::string::npos) << Utf8(dlg->GetMessage());
        return wxID_OK;
    }

private:
    std::string m_caption, m_part;
};

class ClienteFileTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogs();
    }

    // The row the client list shows a demo client in, with the list of his application month loaded.
    int RowOf(int32_t clienteId)
    {
        const std::string month =
            AdminScalar("SELECT to_char(fechasolicitud, 'YYYY MM') FROM cliente WHERE clienteid = " + std::to_string(clienteId));
        LoadCatalogClientes(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5, 2)));
        int row = 0;
        for (auto it = CatalogoClientes.rbegin(); it != CatalogoClientes.rend(); ++it, ++row)
            if (it->first == clienteId) return row;
        ADD_FAILURE() << "client " << clienteId << " is not listed";
        return -1;
    }

    // The file of a listed demo client, as "Editar" opens it (a client without notices in force).
    std::unique_ptr<dlgCliente> OpenStored(int32_t clienteId)
    {
        const int row = RowOf(clienteId);
        return std::unique_ptr<dlgCliente>(new dlgCliente(&owner, row));
    }
};
