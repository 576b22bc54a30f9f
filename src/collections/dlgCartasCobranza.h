// dlgCartasCobranza: the collection letters window ("Cartas de cobranza"): the loans due a letter at today's
// date for a branch, a letter range and a range of client keys, ticked by the collector, exported to
// "cartascobranza.csv", and printed as graded letters to the debtors and to their guarantors (the regular
// and the extrajudicial kinds), each letter a filled PDF form, every letter of a run joined into one file.
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class FormPrinter;

// One of the four letter commands: its letters (1 to 4, or 1 to 5), forms, functions and files.
struct CartaCobranzaKind
{
    int letters;
    bool guarantor;     // one letter per guarantor of the loan, from savalescartascobranza
    const char* form;   // the form of letter k, "%i" standing for k
    const char* fdf;    // its letter function, "%i" for k, then the loan id, the branch id [, the guarantor id]
    const char* file;   // a letter's file: the loan's branch and the run's running number
    const char* join;   // the join's wildcard as echoed, with the branch of the loan read last
    const char* output; // the joined file
};

extern const CartaCobranzaKind kCartaDeudor, kCartaAval, kCartaExDeudor, kCartaExAval;

class dlgCartasCobranza : public wxDialog
{
public:
    enum
    {
        IdDeudor = 10005,
        IdAval = 10006,
        IdExDeudor = 10007,
        IdExAval = 10008,
        IdCsv = 10009,
        IdActualizar = 10010,
        IdSucursal = 10011,
        IdRango = 10012,
        IdFecha = 10013,
        IdBuscarDesde = 10014,
        IdBuscarHasta = 10015,
        IdAyuda = 10016
    };

    explicit dlgCartasCobranza(wxWindow* parent);

    // The letters of one kind for the ticked rows of the last fill.
    void PrintCartas(const CartaCobranzaKind& kind);
    // The range list's position: -1 while nothing was chosen, 0 for "<TODOS>", k for the k-th range.
    int RangoPosition() const;

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Rangos() const { return m_rango; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }

private:
    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxOwnerDrawnComboBox* m_rango = nullptr;
    wxTextCtrl* m_claveDesde = nullptr;
    wxTextCtrl* m_claveHasta = nullptr;
    long m_clienteId = 0; // the key searches' client; the list filters by the key texts
};

// Removes the letter files of any earlier run ("cc*.pdf", which holds every kind's, then "cca*.pdf"), each
// removal echoed; a file that cannot be removed does not stop the others.
void RemoveCartasCobranza();

// Writes one letter: the form's data from the letter function into "<form>.fdf", filled by pdftk from the
// blank form into file; loan names the letter's loan when it fails.
bool FillCartaForm(FormPrinter& printer, const wxString& form, const std::string& letterFunction,
                   const wxString& file, const wxString& loan);
