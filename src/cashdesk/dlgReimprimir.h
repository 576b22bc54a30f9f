// dlgReimprimir: "Reimpresión de folios", the receipts of a folio registered earlier printed again, as raw
// text like the folio print, or as one PDF drawn from the markup the database composes for the whole folio.
#pragma once
#include <cstdint>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"

class dlgReimprimir : public wxDialog
{
public:
    explicit dlgReimprimir(wxWindow* parent);

    // Tool 1: every receipt as raw text, each to the printer chosen for it.
    void OnTexto(wxCommandEvent& event);
    // Tool 2: the folio's markup drawn into "recibo.pdf" of the working directory and opened.
    void OnPdf(wxCommandEvent& event);

    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Folio() const { return m_folio; }
    wxTextCtrl* Serie() const { return m_serie; }

private:
    void PrintPdf();

    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_folio;
    wxTextCtrl* m_serie;

    wxDECLARE_EVENT_TABLE();
};
