// dlgCancelarFolio: "Cancelar Folio", the cancellation of a registered folio by its type, in one database
// transaction; what a cancellation undoes is the database's.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgCancelarFolio : public wxDialog
{
public:
    explicit dlgCancelarFolio(wxWindow* parent);

    // Tool 1: looks the folio up, asks "Cancelar Folio ?" and sends its type's cancel command.
    void OnCancelar(wxCommandEvent& event);

    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Folio() const { return m_folio; }
    wxTextCtrl* Serie() const { return m_serie; }
    wxTextCtrl* Concepto() const { return m_concepto; }

private:
    void Cancel();

    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_folio;
    wxTextCtrl* m_serie;
    wxTextCtrl* m_concepto;

    wxDECLARE_EVENT_TABLE();
};
