// dlgClientePLDGrid: the "Conoce a tus clientes" window, the clients' risk profiles of a month (or of the
// client found by the search) with the level each had then; opens the profile editor.
#pragma once
#include <memory>
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/CatalogList.h"

class dlgClientePLDGrid : public wxDialog
{
public:
    explicit dlgClientePLDGrid(wxWindow* parent);
    ~dlgClientePLDGrid() override;

    // The profiles of the year and month typed ("select * from sclientepldgrid(%i, %i);"); a refused list
    // shows the server's message and no rows.
    void FillGrid();
    // The profile of the client of a key ("select * from sclientepldgrid('%s');").
    void FillGridByClave(const std::string& latin1Key);

    CatalogList& List() { return *m_list; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }

private:
    void OnBuscar();
    void OpenEditor(int clientePLDId);

    std::unique_ptr<CatalogList> m_list;
    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
};
