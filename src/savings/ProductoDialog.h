// ProductoDialog: what the savings and loan product editors are alike in: the " F10-Guardar" toolbar over a
// notebook of two pages, each a box with a grid of captions and fields; the key and description, the ledger
// account lists with their searches (a column's list 'first choice id + column', its search 'first search id
// + column'), help, and the save that keeps the product catalogue in step. Each editor keeps its own class,
// ids, captions, fields and their order, its record and its catalogue.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include "common/AccountChoice.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "model/Catalogs.h"

// One page of a product editor: a box holding a grid of `columns` columns, its captions with labelId.
class ProductoPage
{
public:
    ProductoPage(wxWindow* page, int columns, int labelId);
    // The grid into the page.
    void Finish();

    wxWindow* Area() const { return m_area; }
    wxFlexGridSizer* Grid() const { return m_grid; }
    // A caption and its control, each in its cell.
    void Add(const char* utf8Caption, wxWindow* control);
    wxCheckBox* Check(int id, const char* utf8Caption);
    // A text field (id 10005) of at most maxLength characters, `units` digit widths wide.
    wxTextCtrl* Field(int maxLength, int units, long style = 0);
    // Such a field, then its caption before it (the field is made first).
    wxTextCtrl* Field(const char* utf8Caption, int maxLength, int units, long style = 0);
    // A read-only drop-down list (MakeReportChoice), then its caption before it.
    wxOwnerDrawnComboBox* Choice(const char* utf8Caption, int id, int width, const wxArrayString& entries);
    // A caption and an account list with its search tool beside it.
    wxOwnerDrawnComboBox* Cuenta(const char* utf8Caption, int choiceId, int searchId, const wxArrayString& entries);

private:
    wxWindow* m_page;
    wxStaticBoxSizer* m_box;
    wxWindow* m_area;
    wxFlexGridSizer* m_grid;
    int m_labelId;
};

// An account of a product: its caption, the record's field and setter.
template <class Record> struct ProductoCuenta
{
    const char* caption;
    char (Record::*field)[41];
    void (Record::*set)(const char*);
};

class ProductoDialog : public wxDialog
{
public:
    wxNotebook* Notebook() const { return m_notebook; }
    wxTextCtrl* Producto() const { return m_producto; }
    wxTextCtrl* Descripcion() const { return m_descripcion; }

protected:
    // cuentas: how many account lists; their searches' ids start at primerBuscarId.
    ProductoDialog(wxWindow* parent, const char* utf8Title, int helpTopic, int cuentas, int primerBuscarId);

    // The toolbar with the save tool guardarId, and the pages "Generales" (shown) and `segunda`, which the
    // builders fill; the window sized and centred. The save and help commands and the searches are bound.
    void BuildWindow(int guardarId, int ayudaId, const wxString& segunda,
                     const std::function<void(wxWindow*)>& generales,
                     const std::function<void(wxWindow*)>& segundaPagina);
    // F10, F1 and, when given, F3 for the first search.
    void SetKeys(int guardarId, int ayudaId, int buscarId = 0);

    virtual void ShowRecord() = 0;
    virtual void TakeControls() = 0;

    // A position of the catalogue opens that product as stored now (another user may have changed it since the
    // catalogue was read, and the save sends every field back), shown, its key echoed and fixed (the update
    // finds the product by it); any other position, or a product that can no longer be read, leaves it new.
    template <class Record, size_t N, class Map>
    void OpenProducto(Record& r, char (Record::*key)[N], Map& catalog, int position)
    {
        if (position < 0 || position >= static_cast<int>(catalog.size()))
            return;
        const Record* stored = nullptr;
        const auto entry = std::next(catalog.begin(), position);
        if (!RunGuarded([&] { stored = ReloadCatalogEntry(catalog, entry->first); }) || !stored)
            return;
        r.CopyFrom(*stored);
        LogLine(std::string("Cuenta ") + (r.*key));
        ShowRecord();
        m_producto->SetEditable(false);
    }

    template <class Record> void ShowCuentas(const Record& r, const ProductoCuenta<Record>* cuentas) const
    {
        for (size_t c = 0; c < m_cuentas.size(); ++c)
            SetChoiceText(m_cuentas[c], AccountCodeText(r.*cuentas[c].field));
    }
    // Only an account that changed is set, so an unchanged one leaves the record unmodified.
    template <class Record> void TakeCuentas(Record& r, const ProductoCuenta<Record>* cuentas) const
    {
        for (size_t c = 0; c < m_cuentas.size(); ++c) {
            const std::string code = AccountCodeOf(m_cuentas[c]->GetValue());
            if (!SameAccountCode(r.*cuentas[c].field, code))
                (r.*cuentas[c].set)(code.c_str());
        }
    }

    // The save: the catalogue's count echoed, the controls taken, "Registrar ?", then a new product inserted
    // and added to the catalogue (counted in its slot), or a stored one updated and its entry replaced;
    // "Registro Exitoso" and the window closed. A refusal keeps the window open with what was typed.
    // echoAlta: the loan editor's echo of each step of an insert.
    template <class Record, class Map>
    void SaveProducto(Record& r, const char* key, Map& catalog, int slot, bool echoAlta)
    {
        LogLine(std::to_string(CatalogRowCounts[slot]));
        // A figure the record cannot hold is refused before the question.
        if (!RunGuarded([this] { TakeControls(); }))
            return;
        if (!AskRegistrar())
            return;
        const bool saved = RunGuarded([&] {
            if (r.NotFound) {
                r.Insert();
                if (echoAlta)
                    LogLine("Termina Alta");
                const bool added = catalog.emplace(key, r).second;
                if (echoAlta)
                    LogLine("Inserto en map");
                if (added)
                    ++CatalogRowCounts[slot];
                if (echoAlta)
                    LogLine("Actualizo no de productos");
            } else {
                r.Update();
                catalog.erase(key);
                catalog.emplace(key, r);
            }
        });
        if (!saved)
            return;
        ShowRegistroExitoso();
        FinishDialog(this, wxID_OK);
    }

    static wxString NumberText(int32_t value);
    static wxString AmountText(double value);

    wxNotebook* m_notebook = nullptr;
    wxTextCtrl* m_producto = nullptr;
    wxTextCtrl* m_descripcion = nullptr;
    std::vector<wxOwnerDrawnComboBox*> m_cuentas;

private:
    void OnBuscarCuenta(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    int m_helpTopic;
    int m_primerBuscarId;
};
