// What the loan and savings product lists share: the editor of a product opened from the list, and the delete
// of a listed product with the catalogue kept in step.
#pragma once
#include <cctype>
#include <cstdint>
#include <string>
#include <wx/msgdlg.h>
#include "common/CatalogList.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"

// The editor of the product at a position of the list (-1: a new product), shown modally over the list and
// destroyed; the list is refilled after it.
template <class Editor, class Refill> void OpenProductEditor(wxWindow* list, int position, Refill refill)
{
    auto* editor = new Editor(list, position);
    editor->ShowModal();
    editor->Destroy();
    refill();
}

// "Eliminar" on a row: "Eliminando la <word>--> <key>", the question "Esta Usted Seguro de Eliminar el
// Producto" (No leaves everything), "Eliminando <word> ", the product read and deleted, its entry gone from the
// catalogue and its count ("Eliminando el <Word> <key>", "borre de map ok"), and the row gone from the list.
// A refused delete is shown and leaves the row, the entry and the count. key names the product's key field and
// setKey its setter.
template <class Product, class Catalogue, class Key>
void DeleteProductRow(wxWindow* parent, CatalogList& list, int row, const std::string& word, Catalogue& catalogue,
                      int32_t& count, Key Product::*key, void (Product::*setKey)(const char*))
{
    const std::string code = ToLatin1CString(list.Grid()->GetCellValue(row, 0));
    LogLine("Eliminando la " + word + "--> " + code);
    wxMessageDialog ask(parent, "Esta Usted Seguro de Eliminar el Producto", "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES) return;
    LogLine("Eliminando " + word + " ");
    std::string capitalised = word;
    if (!capitalised.empty()) capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    RunGuarded([&] {
        Product producto;
        (producto.*setKey)(code.c_str());
        producto.Load();
        producto.Delete();
        auto it = catalogue.find(code);
        if (it != catalogue.end() && (it->second.*key)[0] != '\0') {
            LogLine("Eliminando el " + capitalised + " " + code);
            catalogue.erase(it);
            LogLine("borre de map ok");
            --count;
        }
        list.RemoveRow(row);
    });
}
