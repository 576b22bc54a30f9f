// The pieces the loan application windows share.
#include "loans/LoanForm.h"
#include <climits>
#include <wx/event.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Rate.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"

namespace loanform {

namespace {
// Every caption and empty cell carries the first id and every grey box the second, so neither id
// singles out one control; windows keep the pointers instead.
const int kLabelId = 10004;
const int kTextId = 10005;
} // namespace

wxStaticText* Label(wxWindow* parent, const char* utf8)
{
    return new wxStaticText(parent, kLabelId, wxString::FromUTF8(utf8));
}

wxTextCtrl* Field(wxWindow* parent, int id, unsigned long maxLength, int units, long style)
{
    auto* field = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, units);
    return field;
}

wxTextCtrl* GreyField(wxWindow* parent, unsigned long maxLength, int units, long style, const wxColour& text)
{
    wxTextCtrl* field = Field(parent, kTextId, maxLength, units, style | wxTE_READONLY);
    field->SetBackgroundColour(kExpedienteGris);
    field->SetForegroundColour(text);
    return field;
}

wxTextCtrl* YellowField(wxWindow* parent, int id, unsigned long maxLength, int units, long style)
{
    wxTextCtrl* field = Field(parent, id, maxLength, units, style);
    field->SetBackgroundColour(kExpedienteAmarillo);
    return field;
}

wxOwnerDrawnComboBox* Choice(wxWindow* parent, int id, int width, const wxArrayString& entries)
{
    wxOwnerDrawnComboBox* choice = MakeReportChoice(parent, id, width, entries);
    choice->SetBackgroundColour(kExpedienteAmarillo);
    return choice;
}

wxSizerFlags Cell() { return wxSizerFlags().CentreVertical().Border(wxALL, 2); }

void AddPairCells(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control)
{
    grid->Add(label, Cell());
    grid->Add(control, Cell());
}

void AddCheckCells(wxFlexGridSizer* grid, wxWindow* label, wxCheckBox* check)
{
    grid->Add(label, Cell());
    grid->Add(check, wxSizerFlags().CentreVertical().Border(wxALL, 5));
}

// A flex grid sizer fills its cells in the order items are added, so a gap in a row needs a real
// item: a text without characters holds the place.
void AddEmpty(wxFlexGridSizer* grid, wxWindow* parent, int count)
{
    for (int i = 0; i < count; ++i)
        grid->Add(new wxStaticText(parent, kLabelId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                  wxSizerFlags().CentreVertical().Border(wxALL, 5));
}

wxString DescriptionOf(const std::map<int32_t, cCatalogo>& catalog, int32_t id)
{
    const cCatalogo* entry = CatalogEntry(catalog, id);
    return entry ? FromLatin1(entry->Descripcion) : wxString();
}

wxString UserName(const std::string& serie)
{
    const cUsuario* user = CatalogEntry(CatalogoUsuarios, serie);
    return user ? FromLatin1(user->Nombre) : wxString();
}

wxString ProductDescription(const std::string& key)
{
    const cProductoA* product = CatalogEntry(CatalogoProductosA, key);
    return product ? FromLatin1(product->Descripcion) : wxString();
}

wxString Number(long value) { return wxString::Format("%li", value); }
// The value is rounded before it is turned into text.
wxString Amount(double value) { return AmountToText(RoundAmount(value)); }

// The comparison is of text, not of number: "00" or "0.00" counts as given.
bool Unset(const wxTextCtrl* field)
{
    const wxString text = field->GetValue();
    return text.empty() || text == "0";
}

int32_t IntegerOf(const wxTextCtrl* field) { return ReportNumber(field->GetValue()); }
double AmountOf(const wxTextCtrl* field) { return ParseAmount(field->GetValue()).Valor; }
std::string Latin1Of(const wxTextCtrl* field) { return ToLatin1CString(field->GetValue()); }

// Today goes in first, at midnight, so that a stored date the picker cannot show leaves today
// there and not the date of whatever the picker showed before.
void ShowStoredDate(wxDatePickerCtrl* picker, const cFecha& date)
{
    wxDateTime today = CurrentTime();
    today.ResetTime();
    picker->SetValue(today);
    ShowReportDate(picker, date);
}

bool ScheduleTermsGiven(const wxTextCtrl* noAmortizaciones, const wxTextCtrl* periodoDias)
{
    // Only the first missing term is named: with both boxes empty the user reads about the number
    // of payments, and about the period on the next try.
    const char* missing = Unset(noAmortizaciones) ? "No ha especificado el No. de Amortizaciones"
                          : Unset(periodoDias)    ? "No ha especificado el Periodo de Pago"
                                                  : nullptr;
    if (missing) ShowPlainBox(missing, wxString::FromUTF8("Información"));
    return missing == nullptr;
}

void ApplyScheduleDates(const wxDatePickerCtrl* entrega, const wxTextCtrl* noAmortizaciones,
                        const wxTextCtrl* periodoDias, wxDatePickerCtrl* vencimiento, wxDatePickerCtrl* primerPago)
{
    const cFecha desde = ReportDate(entrega);
    // Both factors are widened to 64 bits so that their product cannot overflow. Delivery plus 12
    // payments of 30 days gives a maturity 360 days on and a first payment 30 days on. With 100000
    // payments of 30000 days the product, 3000000000, does not fit the day count: the maturity
    // picker keeps its date while the first payment is still set.
    const int64_t n = IntegerOf(noAmortizaciones);
    const int64_t p = IntegerOf(periodoDias);
    const int64_t plazo = n * p;
    if (plazo <= INT32_MAX && plazo >= INT32_MIN)
        ShowReportDate(vencimiento, desde.AddDays(static_cast<int32_t>(plazo)));
    ShowReportDate(primerPago, desde.AddDays(static_cast<int32_t>(p)));
}

// SetValue on a text box sends a text event and ChangeValue does not, so the grace payments and
// the rates go in without running any handler. The dates come after the boxes because a handler
// that recomputes the schedule from half-filled terms would otherwise overwrite the stored ones.
void ShowTerms(const cPrestamo& prestamo, const TermControls& c)
{
    c.noAmortizaciones->SetValue(Number(prestamo.NoAmortizaciones));
    c.periodoDias->SetValue(Number(prestamo.PeriodoDias));
    c.periodoDias->SetBackgroundColour(kExpedienteAmarillo);
    c.noPagosGracia->ChangeValue(Number(prestamo.NoPagosGracia));
    c.meses->SetValue(Number(prestamo.Meses));
    c.diaPago->SetValue(Number(prestamo.DiaPago));
    c.quincenal->SetValue(prestamo.Quincenal != 0);
    c.expedienteCompleto->SetValue(prestamo.ExpedienteCompleto != 0);
    ShowStoredDate(c.fecha, prestamo.Fecha);
    ShowStoredDate(c.fechaEntrega, prestamo.FechaEntrega);
    ShowStoredDate(c.fechaVencimiento, prestamo.FechaVencimiento);
    ShowStoredDate(c.fechaPrimerPago, prestamo.FechaPrimerPago);
    c.tasaNormal->ChangeValue(Amount(prestamo.TasaNormal));
    c.tasaMoratorio->ChangeValue(Amount(prestamo.TasaMoratorio));
}

// The counterpart of ShowTerms, reading the same controls back. The numbers and ticks go through
// AssignField with the record's Modified mark, the dates through the record's own setters.
void TakeTerms(cPrestamo& p, const TermControls& c)
{
    AssignField(p.NoAmortizaciones, IntegerOf(c.noAmortizaciones), p.Modified);
    AssignField(p.PeriodoDias, IntegerOf(c.periodoDias), p.Modified);
    AssignField(p.NoPagosGracia, IntegerOf(c.noPagosGracia), p.Modified);
    AssignField(p.Meses, IntegerOf(c.meses), p.Modified);
    AssignField(p.DiaPago, IntegerOf(c.diaPago), p.Modified);
    AssignField(p.Quincenal, c.quincenal->GetValue() ? 1 : 0, p.Modified);
    AssignField(p.ExpedienteCompleto, c.expedienteCompleto->GetValue() ? 1 : 0, p.Modified);
    p.SetFecha(ReportDate(c.fecha));
    p.SetFechaEntrega(ReportDate(c.fechaEntrega));
    p.SetFechaVencimiento(ReportDate(c.fechaVencimiento));
    p.SetFechaPrimerPago(ReportDate(c.fechaPrimerPago));
    // ShowTerms writes the rate with two decimals, so the box alone cannot give back a stored
    // 2.1234; the stored rate is passed beside the text for that reason.
    AssignField(p.TasaNormal, RateFromField(c.tasaNormal->GetValue(), p.TasaNormal), p.Modified);
    AssignField(p.TasaMoratorio, RateFromField(c.tasaMoratorio->GetValue(), p.TasaMoratorio), p.Modified);
}

// The event's position is only logged. The user is found by the name the list shows, and when two
// users share a name the one with the lower key is taken, since the search walks in key order.
void PickPromotor(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo)
{
    LogLine(std::to_string(event.GetInt()));
    auto it = EntryWithText(CatalogoUsuarios, choice, NombreOf);
    if (it == CatalogoUsuarios.end()) return;
    LogLine("Promotor" + it->first);
    prestamo.SetPromotor(it->first.c_str());
}

void PickGestor(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo)
{
    LogLine(std::to_string(event.GetInt()));
    auto it = EntryWithText(CatalogoUsuarios, choice, NombreOf);
    if (it == CatalogoUsuarios.end()) return;
    LogLine("Gestor " + it->first);
    prestamo.SetGestor(it->first.c_str());
}

namespace {
// A pick in a two-column catalogue list: the chosen entry's id, echoed after the caption; 0 without one.
int32_t PickedId(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice,
                 const std::map<int32_t, cCatalogo>& catalog, const char* caption)
{
    // The position is logged before the search, so a pick that matches no entry still leaves a
    // trace.
    LogLine(std::to_string(event.GetInt()));
    auto it = EntryWithText(catalog, choice, DescripcionOf);
    if (it == catalog.end()) return 0;
    LogLine(caption + std::to_string(it->first));
    return it->first;
}
} // namespace

void PickFinalidad(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo)
{
    const int32_t id = PickedId(event, choice, CatalogoFinalidad, "Finalidad ");
    // 0 means that nothing was found, so the loan keeps the purpose it had; a catalogue entry with
    // id 0 could not be chosen either.
    if (id != 0) AssignField(prestamo.FinalidadID, id, prestamo.Modified);
}

void PickCondicionPago(const wxCommandEvent& event, const wxOwnerDrawnComboBox* choice, cPrestamo& prestamo)
{
    const int32_t id = PickedId(event, choice, CatalogoCondicionPago, "Condicion Pago ");
    if (id != 0) AssignField(prestamo.CondicionPagoID, id, prestamo.Modified);
}

// The record is set directly and the lists are then made to show the same name, so the loan and
// both lists agree without the user picking anything.
void SetDefaultPromotor(cPrestamo& prestamo, wxOwnerDrawnComboBox* promotor, wxOwnerDrawnComboBox* gestor)
{
    const std::string serie = ToLatin1CString(gSerie);
    const cUsuario* user = CatalogEntry(CatalogoUsuarios, serie);
    if (!user) return;
    LogLine("Promotor" + serie);
    prestamo.SetPromotor(serie.c_str());
    prestamo.SetGestor(serie.c_str());
    ShowChoiceText(promotor, FromLatin1(user->Nombre));
    ShowChoiceText(gestor, FromLatin1(user->Nombre));
}

// The list is appended to and not emptied first, so it should arrive empty. Only statuses present
// in the catalogue appear, in key order.
bool FillLoanStatuses(wxOwnerDrawnComboBox* list, bool nuevo, int32_t estatus)
{
    for (const auto& entry : CatalogoEstatusPrestamo) {
        const int32_t id = entry.first;
        // A new application is tested first, so estatus does not matter for it. A saved loan with
        // status 1 is offered 2 and 7, one with status 2 only 5, and one with status 4, say, gets
        // the whole catalogue.
        const bool listed = nuevo          ? id == 1 || id == 2
                            : estatus == 1 ? id == 2 || id == 7
                            : estatus == 2 ? id == 5
                                           : true;
        if (listed) list->Append(FromLatin1(entry.second.Descripcion));
    }
    // True exactly when the last branch above listed everything; a change to one of the two
    // conditions needs the same change in the other.
    return !nuevo && estatus != 1 && estatus != 2;
}

// The query runs unechoed and is logged at the end, so it appears once, after the error's text if
// it failed. Callers cannot tell a failed query from an answer of 0.
int32_t AnswerOf(const std::string& query)
{
    int32_t value = 0;
    try {
        RunCommand(query, Echo::None);
        if (ResultRows() > 0) value = ReportNumber(ResultString(0, 0));
    } catch (const ZelvoError& e) {
        LogLine(e.Text()); // an answer that cannot be read stays 0
    }
    // The answer lives in the session's shared result, so it is read into value before the result
    // is dropped; this line is reached after a failure too.
    SetSessionResult(nullptr);
    LogLine(query);
    return value;
}

// The format must take one long, the client's id. A negative id is treated like 0: no query is
// sent.
int RatingLookup(long clienteID, const char* first, const char* second, const char* format)
{
    LogLine(first);
    if (clienteID <= 0) {
        LogLine("Presentar dialogo y seleccionar ");
        return 0;
    }
    if (second) LogLine(second);
    return AnswerOf(FormatCommand(format, clienteID));
}

// Unlike AnswerOf, a failure is passed on to the caller, who has to catch it and stop the save.
// The query takes the product first and the client key second, the reverse of the parameters here.
double ReciprocidadLookup(double monto, const std::string& latin1Clave, const std::string& latin1Producto)
{
    LogLine("Calculando reciprocidad");
    double value = 0;
    const std::string query =
        FormatCommand("select * from freciprocidadsolicitud('%s','%s', %f)", latin1Producto, latin1Clave, monto);
    try {
        RunCommand(query, Echo::None);
        if (ResultRows() > 0) value = ParseAmount(ResultValue(0, 0)).Valor;
    } catch (const ZelvoError&) {
        // Read as 0, it would be saved and the savings the loan requires would not be held.
        SetSessionResult(nullptr);
        // Logged here as well because the rethrow skips the lines below, which drop the result and
        // echo the query when the lookup succeeds.
        LogLine(query);
        throw;
    }
    SetSessionResult(nullptr);
    LogLine(query);
    return value;
}

} // namespace loanform
