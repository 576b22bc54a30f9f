// dlgPoliza: captures a new journal entry or changes one: the header and its lines (MovimientosPoliza,
// edited one at a time in dlgMoviPoliza), written together by the save.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cPoliza.h"

class dlgPoliza : public wxDialog
{
public:
    // poliza: a cleared header with MovimientosPoliza emptied for a new entry, or both from cPoliza::Load.
    dlgPoliza(wxWindow* parent, cPoliza poliza);

    void OnGuardar(wxCommandEvent& event);
    void OnTipo(wxCommandEvent& event);
    void OnNuevaPartida(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnEliminar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnCeldaClick(wxGridEvent& event);
    void OnDobleClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);

    const cPoliza& Entry() const { return Poliza; }
    int CurrentRecord() const { return iCurrentRecord; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxOwnerDrawnComboBox* Tipo() const { return m_tipo; }
    wxTextCtrl* Serie() const { return m_serie; }
    wxTextCtrl* Numero() const { return m_numero; }
    wxTextCtrl* Concepto() const { return m_concepto; }
    wxTextCtrl* UltimaModificacion() const { return m_ultimaModificacion; }
    wxGrid* Grid() const { return m_grid; }
    wxTextCtrl* TotalCargos() const { return m_totalCargos; }
    wxTextCtrl* TotalAbonos() const { return m_totalAbonos; }

private:
    void BuildLayout();
    void ShowEntry();
    void LlenaPartidas();
    // Opens the line editor on a position (-1: a new line), then refills the grid.
    void OpenPartida(int partida);
    // Double click and Enter: the line of the current row, or a new line on a filler row.
    void EditOrNew();
    // Column 6 (the concept) of a row, or "" outside the grid.
    std::string RowConcept(int row) const;
    std::string TipoLetter() const;

    cPoliza Poliza;
    wxString m_conceptoMostrado; // a stored entry's concept as the window showed it
    int iCurrentRecord = 0;
    int iCurrentCol = 0;

    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxOwnerDrawnComboBox* m_tipo = nullptr;
    wxTextCtrl* m_serie = nullptr;
    wxTextCtrl* m_numero = nullptr;
    wxTextCtrl* m_concepto = nullptr;
    wxTextCtrl* m_ultimaModificacion = nullptr;
    wxGrid* m_grid = nullptr;
    wxTextCtrl* m_totalCargos = nullptr;
    wxTextCtrl* m_totalAbonos = nullptr;

    wxDECLARE_EVENT_TABLE();
};
