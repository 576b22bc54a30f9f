// The pieces the loan application windows share: their controls in their looks, the catalogue texts they
// show, the values they read from their boxes, the stored dates in the pickers, the header choices, the
// schedule dates and the lookups the database answers.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "clients/ExpedienteControls.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "model/cCatalogo.h"
#include "model/cPrestamo.h"
#include "model/cUsuario.h"

class wxCommandEvent;

namespace loanform {

// ---- Controls. Captions carry id 10004; widths of text boxes are whole character units.
wxStaticText* Label(wxWindow* parent, const char* utf8);
// A one-line text box of at most maxLength characters, units character widths wide.
wxTextCtrl* Field(wxWindow* parent, int id, unsigned long maxLength, int units, long style = 0);
// A box the user reads but cannot type into: grey, blue text unless told otherwise (id 10005).
wxTextCtrl* GreyField(wxWindow* parent, unsigned long maxLength, int units, long style = 0,
                      const wxColour& text = kExpedienteAzul);
// A box the record needs: yellow.
wxTextCtrl* YellowField(wxWindow* parent, int id, unsigned long maxLength, int units, long style = 0);
// A yellow catalogue list.
wxOwnerDrawnComboBox* Choice(wxWindow* parent, int id, int width, const wxArrayString& entries);
// The cells of the forms: vertically centred, 2 pixels all round.
wxSizerFlags Cell();
void AddPairCells(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control);
// A caption and a check box without caption (5 pixels round the box).
void AddCheckCells(wxFlexGridSizer* grid, wxWindow* label, wxCheckBox* check);
// So many empty cells.
void AddEmpty(wxFlexGridSizer* grid, wxWindow* parent, int count);

// ---- Catalogue texts; a key the catalogue lacks shows nothing.
wxString DescriptionOf(const std::map<int32_t, cCatalogo>& catalog, int32_t id);
wxString UserName(const std::string& serie);
wxString ProductDescription(const std::string& key);
inline const char* DescripcionOf(const cCatalogo& c) { return c.Descripcion; }
inline const char* NombreOf(const cUsuario& u) { return u.Nombre; }

// The catalogue entry whose text equals the list's text byte for byte, walking in key order.
template <class Map, class TextOf>
typename Map::const_iterator EntryWithText(const Map& map, const wxOwnerDrawnComboBox* choice, TextOf textOf)
{
    const std::string text = ToLatin1CString(choice->GetValue());
    for (auto it = map.begin(); it != map.end(); ++it)
        if (text == textOf(it->second)) return it;
    return map.end();
}

// ---- Values
wxString Number(long value);
wxString Amount(double value); // with ',' thousands and two decimals
// No text, or exactly "0".
bool Unset(const wxTextCtrl* field);
int32_t IntegerOf(const wxTextCtrl* field);
double AmountOf(const wxTextCtrl* field);
std::string Latin1Of(const wxTextCtrl* field);

// ---- Dates
// A stored date into its picker; one the picker cannot show shows today.
void ShowStoredDate(wxDatePickerCtrl* picker, const cFecha& date);
// The delivery-date rule's checks: the number of payments and the period must be there, else the user is
// told (under "Información") and false returned.
bool ScheduleTermsGiven(const wxTextCtrl* noAmortizaciones, const wxTextCtrl* periodoDias);
// The maturity (delivery + payments x period days) and first payment (delivery + period days) pickers.
void ApplyScheduleDates(const wxDatePickerCtrl* entrega, const wxTextCtrl* noAmortizaciones,
                        const wxTextCtrl* periodoDias, wxDatePickerCtrl* vencimiento, wxDatePickerCtrl* primerPago);

// ---- The terms both application windows show and save: the number of payments, the period, the grace
// payments, the months, the payment day, fortnightly, the complete file, the four dates and the two rates.
struct TermControls
{
    wxTextCtrl *noAmortizaciones, *periodoDias, *noPagosGracia, *meses, *diaPago, *tasaNormal, *tasaMoratorio;
    wxCheckBox *quincenal, *expedienteCompleto;
    wxDatePickerCtrl *fecha, *fechaEntrega, *fechaVencimiento, *fechaPrimerPago;
};
// The stored terms into the controls. The boxes whose typed text has handlers get it as if typed (the
// handlers run, as while the user types); the stored dates are shown after them. The period box turns yellow.
void ShowTerms(const cPrestamo& prestamo, const TermControls& c);
// The controls into the record, each field marked modified only when it changes.
void TakeTerms(cPrestamo& prestamo, const TermControls& c);

// ---- Header choices: each echoes the chosen position, finds the entry of the list's text (nothing
// happens without one), echoes it and puts it into the loan.
void PickPromotor(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo);
void PickGestor(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo);
void PickFinalidad(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo);
void PickCondicionPago(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo);
// The logged-in user as promoter and collector of the loan and in both lists; nothing when the user is not
// in the catalogue.
void SetDefaultPromotor(cPrestamo& prestamo, wxOwnerDrawnComboBox* promotor, wxOwnerDrawnComboBox* gestor);

// ---- Status. The statuses a loan may move to from the one it has, appended to the list: a new application
// is captured or authorised (1, 2), a captured one authorised or rejected (2, 7), an authorised one cancelled
// (5). Any other loan is past its application: every status is listed and true returned (its terms lock).
bool FillLoanStatuses(wxOwnerDrawnComboBox* list, bool nuevo, int32_t estatus);

// ---- Lookups. Runs a query of one value, then echoes it: the answer's integer, 0 without one (or when the
// query fails, whose message is echoed).
int32_t AnswerOf(const std::string& query);
// A client's rating. Echoes its first line; with no client (id 0) it echoes "Presentar dialogo y
// seleccionar " and asks nothing (0); else echoes the second line (when given) and asks AnswerOf.
int RatingLookup(long clienteID, const char* first, const char* second, const char* format);
// "Calculando reciprocidad" and the savings the loan requires; 0 without an answer. A failed lookup raises.
double ReciprocidadLookup(double monto, const std::string& latin1Clave, const std::string& latin1Producto);

} // namespace loanform
