// dlgImprimirF: "Impresion de folio", the receipts of a transaction just registered, printed as raw text or
// as one PDF filled from the receipt form.
#pragma once
#include <cstdint>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"

class dlgImprimirF : public wxDialog
{
public:
    // folio: the transaction's first folio; fecha: its date.
    dlgImprimirF(wxWindow* parent, long folio, cFecha fecha);

    // Tool 1: every receipt as raw text, each to the printer chosen for it.
    void OnTexto(wxCommandEvent& event);
    // Tool 2: every receipt filled into the receipt form, joined into "recibot.pdf" and opened.
    void OnPdf(wxCommandEvent& event);

    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Folio() const { return m_folio; }
    wxTextCtrl* Serie() const { return m_serie; }

private:
    // The folio key as the dialog shows it, read again by every route.
    int32_t FolioNumber() const;
    cFecha Date() const;
    void PrintPdf();

    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_folio;
    wxTextCtrl* m_serie;

    wxDECLARE_EVENT_TABLE();
};
