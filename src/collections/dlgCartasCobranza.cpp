// dlgCartasCobranza on scartascobranza, composed on the shared report frame over a wxAdvTable, and the four
// letter commands on the printed-form route.
#include "collections/dlgCartasCobranza.h"
#include <vector>
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/FormPrinter.h"
#include "model/Catalogs.h"
#include "model/cPrestamo.h"
#include "model/cRangoCartaCobranza.h"

// Runs the letters window: a table of loans from scartascobranza, and four tools that all call
// PrintCartas with a different CartaCobranzaKind. A run walks the ticked rows, picks the letters
// whose day range holds the row's days, writes one PDF for each and has the printer join them. The
// kinds differ in data alone, so forms, functions and file names are changed here and not in the
// loop. PrintCartas reads the loan id, the tick and the days from columns 0, 1 and 2 by position,
// which ties it to the order given to SetColumns.
const CartaCobranzaKind kCartaDeudor = {4,
                                        false,
                                        "cartacobranza%i",
                                        "SELECT * FROM fcartacobranza%i(%li,%i);",
                                        "cc%05li-%02i.pdf",
                                        "cc%05li-*.pdf",
                                        "cartacobranzai.pdf"};
// The guarantor flag must agree with the function pattern, because it decides whether PrintCartas
// passes a guarantor id as the last value. For loan 120, branch 3 and guarantor 45, letter 2 asks
// for fcartacobranzaaval2(120, 3, 45).
const CartaCobranzaKind kCartaAval = {4,
                                      true,
                                      "cartacobranzaaval%i",
                                      "SELECT * FROM fcartacobranzaaval%i(%li, %i, %i);",
                                      "cca%05li-%02i.pdf",
                                      "cca%05li-*.pdf",
                                      "cartacobranzaavali.pdf"};
// The extrajudicial guarantor letters share the "ccex" prefix of the debtor ones: a run starts by removing
// every earlier letter, so the two never mix.
const CartaCobranzaKind kCartaExDeudor = {5,
                                          false,
                                          "cartacobranzaex%i",
                                          "SELECT * FROM fcartacobranzaex%i(%li,%i);",
                                          "ccex%05li-%02i.pdf",
                                          "ccex%05li-*.pdf",
                                          "cartacobranzaexi.pdf"};
const CartaCobranzaKind kCartaExAval = {5,
                                        true,
                                        "cartacobranzaexaval%i",
                                        "SELECT * FROM fcartacobranzaexaval%i(%li, %i, %i);",
                                        "ccex%05li-%02i.pdf",
                                        "ccex%05li-*.pdf",
                                        "cartacobranzaexavali.pdf"};

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.branchId = dlgCartasCobranza::IdSucursal;
    layout.refreshId = dlgCartasCobranza::IdActualizar;
    layout.pdfId = -1;
    layout.csvId = -1; // the CSV tool comes after the letters'
    layout.helpId = dlgCartasCobranza::IdAyuda;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1100, 400);
    layout.advTable = true;
    return layout;
}

// "<TODOS>" and the letter ranges by number.
wxArrayString RangoEntries()
{
    wxArrayString entries;
    // Takes position 0, so the first range of the catalogue lands on position 1 and the third on
    // 3. RangoPosition sends the position to the query unchanged, so an entry added before or
    // between these would shift the filter.
    entries.Add(kTodos);
    for (const auto& entry : CatalogoRangosCartasCobranza) entries.Add(FromLatin1(entry.second.Nombre));
    return entries;
}

// The loan as a failed letter names it: its number, or its id when it has none.
wxString LoanLabel(const cPrestamo& prestamo, int32_t prestamoId)
{
    // Trim cuts the blanks on the right and Trim(false) those on the left, so a number made of
    // blanks alone counts as empty and the id is used.
    wxString numero = FromLatin1(prestamo.NoPrestamo).Trim().Trim(false);
    return numero.empty() ? wxString::Format("%i", prestamoId) : numero;
}

// The guarantors a letter of the loan goes to, in the order of the list.
std::vector<int32_t> AvalesDe(int32_t prestamoId)
{
    // The ids are copied out before the result is released, because the caller goes on to run
    // other commands while it walks the list. There is no guard here: a failure ends the run
    // through the RunGuarded in PrintCartas. A loan without guarantors gives an empty list and so
    // no letter.
    RunCommand(FormatCommand("select * from savalescartascobranza(%li);", prestamoId), Echo::Bare);
    std::vector<int32_t> avales;
    for (int r = 0; r < ResultRows(); ++r) avales.push_back(ResultInt(r, 0));
    SetSessionResult(nullptr);
    return avales;
}

} // namespace

dlgCartasCobranza::dlgCartasCobranza(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Cartas de cobranza", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("    Fecha:");
    m_fecha = m_report.AddDatePicker(IdFecha);
    m_fecha->Disable(); // the letters go out on the day the window was opened
    m_report.AddLabel("Rango:");
    m_rango = m_report.AddChoice(IdRango, 200, RangoEntries(), "Rangos");
    m_report.AddLabel("De la Clave:");
    m_claveDesde = m_report.AddClientKeyField(IdBuscarDesde, &m_clienteId);
    m_report.AddLabel("     A la Clave:");
    m_claveHasta = m_report.AddClientKeyField(IdBuscarHasta, &m_clienteId);

    m_report.SetColumns({{"PrestamoID", -1},
                         {"*", 100, ReportCell::Check},
                         {"Dias", 100},
                         {"Promotor", 100},
                         {"Clave", 100},
                         {"Nombre", 100},
                         {"Direccion", 100},
                         {"Ciudad", 100},
                         {"Telefono", 100},
                         {"Prestamo", 100},
                         {"Entrega", 100, ReportCell::Date},
                         {"Plazo", 100},
                         {"Vencimiento", 100, ReportCell::Date},
                         {"Monto", 100, ReportCell::Amount},
                         {"Pagado", 100, ReportCell::Amount},
                         {"Saldo", 100, ReportCell::Amount},
                         {"Ult. Pago", 100, ReportCell::Date},
                         {"Capital Venc.", 100, ReportCell::Amount},
                         {"Int. Normal", 100, ReportCell::Amount},
                         {"Moratorio", 100, ReportCell::Amount},
                         {"Iva", 100, ReportCell::Amount},
                         {"Total", 100, ReportCell::Amount}});
    // The lambda reads the controls when the query is built, not when the window is, so each fill
    // uses the filters as they stand at that moment.
    m_report.SetQuery([this] {
        return FormatCommand("select * from scartascobranza(%i, '%s', %i, '%s', '%s' );", m_report.BranchId(),
                             ReportDate(m_fecha).TextoSQL, RangoPosition(), m_claveDesde->GetValue(),
                             m_claveHasta->GetValue());
    });
    // The 22 headings follow the order of the columns above, the hidden loan id and the tick
    // (GENERAR) included; a column added or moved there needs the same change here.
    m_report.SetCsv("cartascobranza.csv", "PRESTAMOID|GENERAR|DIAS|PROMOTOR|CLAVE|NOMBRE|DIRECCION|CIUDAD|TELEFONO|"
                                          "PRESTAMO|ENTEGRA|PLAZO|VENCIMIENTO|MONTO|PAGADO|SALDO|ULT.PAGO|"
                                          "CAPITAL VENC.|INT. NORMAL|MORATORIO|IVA|TOTAL");
    // The four letter tools share one picture.
    m_report.AddTool(IdDeudor, " Deudor", " Deudor", "imprimir", [this] { PrintCartas(kCartaDeudor); });
    m_report.AddTool(IdAval, " Aval", " Aval", "imprimir", [this] { PrintCartas(kCartaAval); });
    m_report.AddTool(IdExDeudor, " Extrajudicial Deudor", "Extrajudicial Deudor", "imprimir",
                     [this] { PrintCartas(kCartaExDeudor); });
    m_report.AddTool(IdExAval, " Extrajudicial Aval", "Extrajudicial Aval", "imprimir",
                     [this] { PrintCartas(kCartaExAval); });
    m_report.AddTool(IdCsv, " CSV", "CSV", "csv", [this] { m_report.ExportCsv(); });
    m_report.Finish();
}

int dlgCartasCobranza::RangoPosition() const { return m_rango->GetSelection(); }

// The joined files start with "cartacobranza", which neither pattern matches, so the removal after
// a join leaves the output in place.
void RemoveCartasCobranza() { RemoveMatchingFiles({"cc*.pdf", "cca*.pdf"}); }

// One printer serves the whole run while the form changes with the letter, so the form is set
// again before every fill. PrintCartas does not use the returned value; it leaves failed letters
// to the printer, which names their loans.
bool FillCartaForm(FormPrinter& printer, const wxString& form, const std::string& letterFunction,
                   const wxString& file, const wxString& loan)
{
    printer.SetForm(form);
    return printer.FillMember(letterFunction, file, loan);
}

// Works in two phases: a guarded loop that writes one file per letter, then FinishMembers, which
// joins them. Between the two, a failed read, an empty selection or a guarantor run that found no
// guarantor ends the run without a join.
void dlgCartasCobranza::PrintCartas(const CartaCobranzaKind& kind)
{
    // Numbering starts again at 1 in each run, so a letter left over from an earlier one could
    // carry the name of a new one.
    RemoveCartasCobranza();
    // Form 1 is just a starting value; FillCartaForm sets the right one before each letter.
    FormPrinter printer(wxString::Format(kind.form, 1), Echo::Bare);
    // A letter that fails names its loan; the others are still joined and opened.
    printer.SetJoinWhatWorked(wxString::FromUTF8("Préstamos: "));
    printer.SetAfterJoin([] { RemoveCartasCobranza(); });
    printer.BeginMembers();

    wxAdvTable* table = m_report.Table();
    // Two branches are in play: this one is the branch chosen in the filter and goes to the letter
    // functions, while sucursalUltimo is the loan's own branch and goes into the file names.
    const int32_t sucursal = m_report.BranchId();
    bool ticked = false, avales = false;
    int numero = 0;        // the run's running number: every letter its own file
    int32_t sucursalUltimo = 0;
    const bool read = RunGuarded([&] {
        for (int i = 0; i < table->GetRowCount(); ++i) {
            const int32_t prestamoId = ReportNumber(table->GetCellValue(i, 0));
            if (ReportNumber(table->GetCellValue(i, 1)) != 1) continue;
            // Set before any range is tested, so a ticked loan that no letter applies to does not
            // bring up the "Seleccione el registro" message.
            ticked = true;
            cPrestamo prestamo;
            prestamo.PrestamoID = prestamoId;
            prestamo.Load();
            sucursalUltimo = prestamo.SucursalID;
            const wxString loan = LoanLabel(prestamo, prestamoId);
            const int dias = ReportNumber(table->GetCellValue(i, 2));
            // The counter ties three things together: letter k uses form k, letter function k and
            // the day range whose RangoID is k.
            for (int k = 1; k <= kind.letters; ++k) {
                // A fresh record: a range without a row never applies.
                cRangoCartaCobranza rango;
                rango.RangoID = k;
                rango.Load();
                // Both ends of the range count: with a range of 31 to 60, a loan at 60 days gets
                // the letter and one at 61 does not. The loop does not stop at the first match, so
                // ranges that overlap give the loan several letters.
                if (rango.NotFound || dias < rango.DiasDesde || dias > rango.DiasHasta) continue;
                std::string caption = "CARTA " + std::to_string(k);
                if (k >= 4) caption += std::to_string(rango.DiasDesde) + std::to_string(rango.DiasHasta);
                LogLine(caption);
                const wxString form = wxString::Format(kind.form, k);
                if (!kind.guarantor) {
                    // Counts on across loans, letters and guarantors. The seventh letter of a run,
                    // for a loan of branch 3, is cc00003-07.pdf in the regular debtor kind.
                    ++numero;
                    FillCartaForm(printer, form, FormatCommand(kind.fdf, k, prestamoId, sucursal),
                                  wxString::Format(kind.file, static_cast<long>(sucursalUltimo), numero), loan);
                    continue;
                }
                for (int32_t aval : AvalesDe(prestamoId)) {
                    avales = true;
                    ++numero;
                    FillCartaForm(printer, form, FormatCommand(kind.fdf, k, prestamoId, sucursal, aval),
                                  wxString::Format(kind.file, static_cast<long>(sucursalUltimo), numero), loan);
                }
            }
        }
    });
    // Tested before the two flags, because a failure can stop the loop early and leave them unset.
    // The removal given to SetAfterJoin belongs to the join, which this path never reaches, so the
    // letters already written are removed here.
    if (!read) {
        RemoveCartasCobranza();
        return;
    }
    if (!ticked) {
        ShowErrorBox(std::string("Seleccione el registro"));
        return;
    }
    if (kind.guarantor && !avales) {
        ShowErrorBox(std::string("No existe ningun aval para el prestamo seleccionado"));
        return;
    }
    printer.FinishMembers(kind.output, wxString::Format(kind.join, static_cast<long>(sucursalUltimo)));
}
