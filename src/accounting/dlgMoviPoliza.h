// dlgMoviPoliza: captures one new line of a journal entry or changes one, in MovimientosPoliza only; the
// owner's save writes it. The entry editor and the bank deposit and withdrawal dialogs open it alike.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cPoliza.h"

class dlgMoviPoliza : public wxDialog
{
public:
    // partida: the position of the line to change (the owner's grid row), -1 for a new line. A position
    // that holds no line gives a new line too.
    dlgMoviPoliza(wxWindow* parent, cPoliza* poliza, int partida);

    // The line keeps its account: the capture, the list and the search are off, and the save leaves the
    // account as the line had it (a bank movement's bank line books the checkbook's account only).
    void KeepCuenta();
    bool CuentaFija() const { return m_cuentaFija; }

    void OnGuardar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnCargo(wxCommandEvent& event);
    void OnAbono(wxCommandEvent& event);
    void OnCapturaCuenta(wxCommandEvent& event);
    void OnCuenta(wxCommandEvent& event);

    wxTextCtrl* CapturaCuenta() const { return m_captura; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxTextCtrl* Cargo() const { return m_cargo; }
    wxTextCtrl* Abono() const { return m_abono; }
    wxTextCtrl* Referencia() const { return m_referencia; }
    wxTextCtrl* Concepto() const { return m_concepto; }
    bool Edicion() const { return m_edicion; }
    int ClavePartida() const { return m_clavePartida; }

private:
    void BuildLayout();
    void ShowLine();
    // Puts a code into the capture field, which then shows it in the account choice.
    void SetCaptura(const wxString& code);
    // The line as the controls leave it, on a fresh copy of the line as it was opened.
    void TakeLine(const std::string& cuenta);
    // Ends the run with 1 (also when a test drives the dialog without a modal loop).
    void EndWithSave();

    cPoliza* Poliza;
    cMoviPoliza Movimiento;
    cMoviPoliza m_original; // the line as it stood when the dialog opened (cleared for a new line)
    int Partida;
    int m_clavePartida = -1;
    bool m_edicion = false;
    bool m_cuentaFija = false;

    wxTextCtrl* m_captura = nullptr;
    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxToolBar* m_buscar = nullptr;
    wxTextCtrl* m_cargo = nullptr;
    wxTextCtrl* m_abono = nullptr;
    wxTextCtrl* m_referencia = nullptr;
    wxTextCtrl* m_concepto = nullptr;

    wxDECLARE_EVENT_TABLE();
};
