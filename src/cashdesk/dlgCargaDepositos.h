// dlgCargaDepositos: "Carga", deposits read from a '|'-separated file (F5) and shown one row per record with
// the client and contract found for it, or the reason it is refused; F10 adds the rows that may be added to
// the pending deposits of the teller's transaction. Nothing is written to the database here.
#pragma once
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/CargaDepositos.h"

class Latin1GridTable;

class dlgCargaDepositos : public wxDialog
{
public:
    enum { kSeleccionarId = 10005, kGuardarId = 10006 };
    // The grid's columns.
    enum {
        ColClienteID = 0, ColContratoID, ColNumero, ColClave, ColNombre, ColProducto, ColImporte, ColFecha,
        ColConcepto, ColObservaciones, NumColumnas
    };

    dlgCargaDepositos(wxWindow* parent, long clienteID, const wxString& texto);

    // F5: a file chosen and loaded.
    void OnSeleccionar(wxCommandEvent& event);
    // F10: the rows that may be added, each under the next key of the pending deposits; the window closes.
    void OnGuardar(wxCommandEvent& event);

    // Replaces the rows with those of a file's bytes: read, clients and contracts looked up, grid refilled.
    void LoadBytes(const std::string& bytes);

    wxGrid* Grid() const { return m_grid; }
    wxTextCtrl* Archivo() const { return m_archivo; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const std::vector<RenglonDeposito>& Renglones() const { return m_renglones; }

private:
    void BuildLayout();
    void FillGrid();

    std::vector<RenglonDeposito> m_renglones;
    wxToolBar* m_toolbar = nullptr;
    wxToolBar* m_seleccionar = nullptr;
    wxTextCtrl* m_archivo = nullptr;
    wxGrid* m_grid = nullptr;
    Latin1GridTable* m_table = nullptr;

    wxDECLARE_EVENT_TABLE();
};
