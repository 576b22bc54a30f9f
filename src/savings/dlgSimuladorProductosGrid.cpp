// dlgSimuladorProductosGrid: the two simulations on their functions, their grids and row lists filled as a
// report's are, and their printouts and exports.
#include "savings/dlgSimuladorProductosGrid.h"
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Rate.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/pdf/ReportTables.h"
#include "common/report/ReportFiles.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "shell/Help.h"

namespace {

// These ids tie the tools and controls to the handlers bound in the constructor. All handlers are
// bound on the dialog, for both pages, so an id must not be used twice.
enum
{
    kPdfPrestamo = 10005,
    kCsvPrestamo = 10006,
    kSimulaPrestamo = 10007,
    kPdfCaptacion = 10008,
    kCsvCaptacion = 10009,
    kSimulaCaptacion = 10010,
    kTipoPrestamo = 10011,
    kTipoMovimiento = 10012,
    kEntrega = 10013,
    kPrimerPago = 10014,
    kDeposito = 10015,
    kSucursal = 10016,
    kPromotor = 10017,
    kAyuda = 10018,
    kCondicion = 10019,
    kAmortizaciones = 10020,
    kPeriodo = 10021,
    kTasa = 10022
};

const wxColour kCaptura(255, 255, 200); // the fields a simulation needs

// Both headers name the columns in the order of m_loanColumns and m_savingsColumns; a column added
// to one of those needs its name here and in the matching printout.
const char* const kLoanCsv = "NO|FECHA|CAPITAL|INTERES|OTROS|IVA|TOTAL|SALDO";
const char* const kSavingsCsv = "FECHA|DIAS|INT. BRUTO|ISR|INT. NETO";

// A label and its control, vertically centred with a 2-pixel border.
void AddPair(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), wxSizerFlags().CentreVertical().Border(wxALL, 2));
    grid->Add(control, wxSizerFlags().CentreVertical().Border(wxALL, 2));
}

// Returns the control it colours, so that a call can be wrapped round an argument of AddPair().
wxWindow* Yellow(wxWindow* control)
{
    control->SetBackgroundColour(kCaptura);
    return control;
}

// A text read as a whole number the way atoi does, the text of a list before its first blank, a picker's day.
int32_t Whole(const wxTextCtrl* field) { return ReportNumber(field->GetValue()); }
wxString Key(const wxOwnerDrawnComboBox* list) { return list->GetValue().BeforeFirst(' '); }
std::string Day(const wxDatePickerCtrl* picker) { return ReportDate(picker).TextoSQL; }

// The "Saldo" of a schedule row: the balance before the payment less its capital; empty below zero.
wxString Balance(const PGresult* result, int row)
{
    // Result column 2 has no grid column of its own and is used only here. A balance of 10000.00
    // with a capital of 2500.00 in column 3 shows 7500.00; a last payment that leaves exactly 0
    // still shows a zero, not an empty cell.
    const double s = ParseAmount(ResultValue(row, 2, result)).Valor - ParseAmount(ResultValue(row, 3, result)).Valor;
    return s < 0 ? wxString() : AmountToText(RoundAmount(s));
}

// "%2.2f%%" of a yearly rate divided by 12.
wxString MonthlyRate(double yearly) { return wxString::Format("%2.2f%%", yearly / 12); }

// "%i DIAS" of the leading whole number of a text.
wxString Days(const char* text) { return wxString::Format("%i DIAS", ReportNumber(FromLatin1(text))); }

// The table reads the caller's row list in place, so that list must outlive the grid; the
// destructor keeps this rule by destroying the child windows before the members go.
wxGrid* MakeScheduleGrid(wxWindow* parent, const wxSize& size, const ReportRowStore& rows,
                         const std::vector<ReportColumn>& columns)
{
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, size, wxWANTS_CHARS);
    // Passing true makes the grid own the table and delete it. The table is set before
    // SetUpReportGrid() applies the columns to the grid.
    grid->SetTable(new ReportGridTable(rows), true);
    SetUpReportGrid(grid, columns);
    return grid;
}

} // namespace

// The order matters in three places: the column lists are filled before the pages that use them
// are built, the notebook exists before the pages that have it as parent, and the handlers are
// bound last, so filling in the first values does not run them.
dlgSimuladorProductosGrid::dlgSimuladorProductosGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Simulador de productos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The number after a kind is the column of the fsimuladorprestamo result. It jumps from 1 to 3
    // because column 2, the balance before the payment, is only used to compute "Saldo".
    m_loanColumns = {{"No.", 100},
                     {"Fecha", 125, ReportCell::Date, 1},
                     {"Capital", 125, ReportCell::Amount, 3},
                     {wxString::FromUTF8("Interés"), 125, ReportCell::Amount, 4},
                     {"Otros", 125, ReportCell::Amount, 5},
                     {"IVA", 125, ReportCell::Amount, 6},
                     {"Total", 125, ReportCell::Amount, 7}};
    ReportColumn saldo{"Saldo", 125};
    saldo.right = true;
    // "Saldo" is not a column of the result, so its text is worked out from the whole row by
    // Balance().
    saldo.rowFormat = Balance;
    m_loanColumns.push_back(saldo);
    m_savingsColumns = {{"Fecha", 170, ReportCell::Date, 0},
                        {"Dias", 200, ReportCell::Text, 1},
                        {"Int. Bruto", 150, ReportCell::Amount, 2},
                        {"Isr", 150, ReportCell::Amount, 3},
                        {"Int. Neto", 150, ReportCell::Amount, 4}};

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* common = new wxFlexGridSizer(4, 0, 0);
    // The list holds names only; BranchId() finds the id again from the name shown.
    wxArrayString sucursales;
    for (const ReportBranch& b : ReportBranches()) sucursales.Add(FromLatin1(b.Nombre));
    m_sucursal = MakeReportChoice(area, kSucursal, 200, sucursales);
    ShowChoiceText(m_sucursal, gNombreSucursal.Upper());
    AddPair(area, common, "Sucursal:", m_sucursal);
    m_promotor = MakeReportChoice(area, kPromotor, 300, UserChoiceEntries(false));
    // Preselects the session's user as promoter. Blanks are trimmed before comparing, as padded
    // codes would not match. The text to show is built as code, blank and name, and the search
    // stops at the first match; with no match nothing is preselected.
    for (const auto& [serie, usuario] : CatalogoUsuarios)
        if (FromLatin1(usuario.Serie).Trim() == gSerie.Strip(wxString::both)) {
            ShowChoiceText(m_promotor, FromLatin1(usuario.Serie) + " " + FromLatin1(usuario.Nombre));
            LogLine("Promotor " + ToLatin1CString(FromLatin1(usuario.Serie)));
            break;
        }
    AddPair(area, common, "     Promotor:", Yellow(m_promotor));
    m_nombre = MakeReportTextField(area, wxID_ANY, 35, 36);
    AddPair(area, common, "Nombre:", m_nombre);
    // One amount field serves both pages, so a change made for one simulation also alters the
    // input of the other.
    m_monto = MakeReportTextField(area, wxID_ANY, 15, 16, AmountToText(RoundAmount(0)), wxTE_RIGHT);
    AddPair(area, common, "     Monto:", Yellow(m_monto));
    box->Add(common);
    top->Add(box, wxSizerFlags().Border(wxALL, 5));

    m_paginas = new wxNotebook(this, wxID_ANY);
    m_paginas->AddPage(BuildLoanPage(), wxString::FromUTF8("     Colocación"), true);
    m_paginas->AddPage(BuildSavingsPage(), wxString::FromUTF8("Captación"));
    top->Add(m_paginas, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    Centre(wxBOTH);

    wxAcceleratorEntry keys[] = {{wxACCEL_NORMAL, WXK_F1, kAyuda}, {wxACCEL_NORMAL, WXK_F2, kSimulaPrestamo}};
    SetAcceleratorTable(wxAcceleratorTable(2, keys));
    // A toolbar click and an accelerator both arrive as this event, since wxEVT_TOOL and
    // wxEVT_MENU are the same in wxWidgets; the toolbars sit on the pages and their events travel
    // up to the dialog.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        SimulateLoan();
        LogLine("Actualizando datos");
    }, kSimulaPrestamo);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        SimulateSavings();
        LogLine("Actualizando datos");
    }, kSimulaCaptacion);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintLoanSimulation(); }, kPdfPrestamo);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExportLoanSimulationCsv(); }, kCsvPrestamo);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintSavingsSimulation(); }, kPdfCaptacion);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExportSavingsSimulationCsv(); }, kCsvCaptacion);
    Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowHelpTopic(263); }, kAyuda);
    Bind(wxEVT_COMBOBOX, &dlgSimuladorProductosGrid::OnProducto, this, kTipoPrestamo);
    Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) { LogLine("Sucursal"); }, kSucursal);
    Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) { LogLine("Promotor"); }, kPromotor);
    Bind(wxEVT_COMBOBOX, [](wxCommandEvent&) { LogLine("Condicion de pago"); }, kCondicion);
    // Text events come with every keystroke, so the first payment date follows the typing and
    // OnNumero() has to cope with half-typed values.
    Bind(wxEVT_TEXT, &dlgSimuladorProductosGrid::OnNumero, this, kAmortizaciones);
    Bind(wxEVT_TEXT, &dlgSimuladorProductosGrid::OnNumero, this, kPeriodo);
    Bind(wxEVT_DATE_CHANGED, &dlgSimuladorProductosGrid::OnEntrega, this, kEntrega);
    // The key is only logged; without Skip() it would go no further, and Enter would stop working
    // in the controls.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
        event.Skip();
    });
    m_loanGrid->SetFocus();
}

// The grids show the row lists: they go first.
dlgSimuladorProductosGrid::~dlgSimuladorProductosGrid() { DestroyChildren(); }

// Builds the loan page as a child of m_paginas, so the notebook must exist already. The inputs are
// children of the static box, while the toolbar and grid belong to the page itself.
wxWindow* dlgSimuladorProductosGrid::BuildLoanPage()
{
    auto* page = new wxPanel(m_paginas);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(4, 0, 0);
    wxArrayString productos, condiciones;
    // Each entry is the product code, a blank and the description; Key() later cuts the code off
    // at the first blank, so "C1 Comercial" gives C1.
    for (const auto& [clave, producto] : CatalogoProductosA)
        productos.Add(FromLatin1(producto.Producto) + " " + FromLatin1(producto.Descripcion));
    // SimulateLoan() sends the position chosen, not the id: the first condition goes as 0, and no
    // choice as -1. The order of this list is therefore part of the call.
    for (const auto& [id, condicion] : CatalogoCondicionPago) condiciones.Add(FromLatin1(condicion.Descripcion));
    m_tipoPrestamo = MakeReportChoice(area, kTipoPrestamo, 300, productos);
    AddPair(area, fields, "Tipo de prestamo:", Yellow(m_tipoPrestamo));
    m_condicion = MakeReportChoice(area, kCondicion, 250, condiciones);
    AddPair(area, fields, wxString::FromUTF8("Condición de Pago:"), Yellow(m_condicion));
    m_amortizaciones = MakeReportTextField(area, kAmortizaciones, 3, 11);
    AddPair(area, fields, "No. Amortizaciones:", Yellow(m_amortizaciones));
    m_periodo = MakeReportTextField(area, kPeriodo, 3, 11);
    AddPair(area, fields, wxString::FromUTF8("     Periodo Días:"), Yellow(m_periodo));
    m_entrega = MakeReportDatePicker(area, kEntrega);
    AddPair(area, fields, "Fecha de Entrega:", m_entrega);
    m_primerPago = MakeReportDatePicker(area, kPrimerPago);
    AddPair(area, fields, "Fecha de Primer Pago:", m_primerPago);
    m_tasa = MakeReportTextField(area, kTasa, 10, 11, wxString(), wxTE_RIGHT);
    AddPair(area, fields, "Tasa Normal:", Yellow(m_tasa));
    box->Add(fields);
    sizer->Add(box, wxSizerFlags().Border(wxALL, 5));

    wxToolBar* tools = MakeReportToolBar(page);
    AddSeparatedTools(tools, {{kSimulaPrestamo, " F2-Actualizar", "Actualizar", "actualizar"},
                              {kPdfPrestamo, " PDF", "PDF", "pdf"},
                              {kCsvPrestamo, " CSV", "CSV", "csv"}});
    sizer->Add(tools, wxSizerFlags().Expand());
    // The grid is tied to m_loanRows, which each loan simulation empties and refills.
    m_loanGrid = MakeScheduleGrid(page, wxSize(1005, 350), m_loanRows, m_loanColumns);
    sizer->Add(m_loanGrid, wxSizerFlags(1).Expand());
    page->SetSizer(sizer);
    return page;
}

// The savings counterpart of BuildLoanPage(), with one input per line and its own toolbar, grid
// and row list, so a savings run leaves the loan schedule as it was.
wxWindow* dlgSimuladorProductosGrid::BuildSavingsPage()
{
    auto* page = new wxPanel(m_paginas);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    wxArrayString productos;
    // The code must stay in front of the first blank here too, as CurrentSavingsInputs() takes it
    // with Key().
    for (const auto& [clave, producto] : CatalogoProductosP)
        productos.Add(FromLatin1(producto.ProductoID) + " " + FromLatin1(producto.Descripcion));
    m_tipoMovimiento = MakeReportChoice(area, kTipoMovimiento, 300, productos);
    AddPair(area, fields, "Tipo de movimiento:", Yellow(m_tipoMovimiento));
    // No handler depends on this field, so it needs no id; its value is read when a simulation or
    // a header asks for it.
    m_plazo = MakeReportTextField(area, wxID_ANY, 5, 11);
    AddPair(area, fields, wxString::FromUTF8("Plazo en Días:"), Yellow(m_plazo));
    m_deposito = MakeReportDatePicker(area, kDeposito);
    AddPair(area, fields, "Fecha de Deposito:", m_deposito);
    box->Add(fields);
    sizer->Add(box, wxSizerFlags().Border(wxALL, 5));

    wxToolBar* tools = MakeReportToolBar(page);
    AddSeparatedTools(tools, {{kSimulaCaptacion, " F2-Actualizar", "Actualizar", "actualizar"},
                              {kPdfCaptacion, " PDF", "PDF", "pdf"},
                              {kCsvCaptacion, " CSV", "CSV", "csv"}});
    sizer->Add(tools, wxSizerFlags().Expand());
    m_savingsGrid = MakeScheduleGrid(page, wxSize(850, 350), m_savingsRows, m_savingsColumns);
    sizer->Add(m_savingsGrid, wxSizerFlags(1).Expand());
    page->SetSizer(sizer);
    return page;
}

int32_t dlgSimuladorProductosGrid::BranchId() const { return SucursalIDFromName(m_sucursal->GetValue()); }

// Runs one simulation call and puts its result into the given grid and row list. It returns true
// only if both the call and the filling succeeded; the callers use this to decide whether to keep
// the inputs.
bool dlgSimuladorProductosGrid::Simulate(const std::string& call, wxGrid* grid, ReportRowStore& rows,
                                         const std::vector<ReportColumn>& columns)
{
    // The message is kept until the block ends, so that the error box opens after the grid has
    // been unlocked and can repaint behind it.
    std::string failure;
    bool done = false;
    {
        wxGridUpdateLocker batch(grid);
        // The old schedule is cleared before the call, so it never stays on view as if it belonged
        // to the new inputs.
        ClearReportRows(grid, rows, &m_spare);
        try {
            RunCommand(call, Echo::Bare);
            FillReportRows(grid, rows, columns, SessionResult, ReportTotals(), &m_spare);
            // The result is dropped only after the rows are filled; from then on the printout and
            // the export work from the row list.
            SetSessionResult(nullptr);
            done = true;
        } catch (const ZelvoError& e) {
            failure = e.Text();
            // A failure may come while the rows are being filled; clearing again leaves an empty
            // schedule instead of a partial one. Only ZelvoError is handled here, and other
            // exceptions pass to the caller.
            ClearReportRows(grid, rows);
        }
    }
    if (!done) ShowErrorBox(failure);
    return done;
}

// The printed header describes the schedule printed under it: the inputs of its simulation are kept, as the
// fields (the amount shared by both pages among them) may change before the PDF. The prospect's name and the
// promoter are not the schedule's: the header takes them as they read when it is printed.
void dlgSimuladorProductosGrid::SimulateLoan()
{
    LogLine("Llena Grid");
    // The fields are read once, so the values sent and the values kept for the header are the
    // same.
    const LoanInputs in = CurrentLoanInputs();
    // The branch, payment condition and first payment date are sent but not kept in the inputs,
    // because the header call does not use them.
    const bool done =
        Simulate(FormatCommand("select * from fsimuladorprestamo(%i,'%s', %f, %i, %i,'%s', %i, '%s', %f);", BranchId(),
                               in.producto, in.monto, in.pagos, in.periodo, in.entrega, m_condicion->GetSelection(),
                               Day(m_primerPago), in.tasa),
                 m_loanGrid, m_loanRows, m_loanColumns);
    // The earlier inputs are dropped even when the run fails, since their schedule has been
    // cleared too; the header then falls back on the current fields.
    m_loanInputs.reset();
    if (done) m_loanInputs = in;
}

// Follows the same steps as SimulateLoan(): read the inputs once, run them, and keep them only if
// the schedule was filled.
void dlgSimuladorProductosGrid::SimulateSavings()
{
    LogLine("Llena Grid");
    const SavingsInputs in = CurrentSavingsInputs();
    const bool done = Simulate(FormatCommand("select * from fsimuladorcaptacion(%i, '%s', %f, %i,'%s');", BranchId(),
                                             in.producto, in.monto, in.dias, in.fecha),
                               m_savingsGrid, m_savingsRows, m_savingsColumns);
    m_savingsInputs.reset();
    if (done) m_savingsInputs = in;
}

void dlgSimuladorProductosGrid::RecomputeFirstPaymentDate()
{
    // A delivery on 15 March with a period of 30 days gives 14 April. An empty or non-numeric
    // period counts as 0 and gives the delivery date itself.
    ShowReportDate(m_primerPago, ReportDate(m_entrega).AddDays(Whole(m_periodo)));
}

// The loan product chosen: its normal rate into "Tasa Normal:".
void dlgSimuladorProductosGrid::OnProducto(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetSelection()));
    // Only the code is compared, so the description in the list plays no part in finding the
    // product.
    const std::string clave = ToLatin1CString(Key(m_tipoPrestamo));
    for (const auto& [key, producto] : CatalogoProductosA) {
        LogLine(std::string(producto.Descripcion) + " " + ToLatin1CString(m_tipoPrestamo->GetValue()));
        if (clave == producto.Producto) {
            LogLine("Producto " + clave);
            // ChangeValue() sets the text without sending a text event, unlike SetValue().
            m_tasa->ChangeValue(AmountToText(producto.TasaNormal));
            // The catalog's rate is kept beside its formatted text; CurrentLoanInputs() gives both
            // to RateFromField() to settle the rate used.
            m_tasaProducto = producto.TasaNormal;
            return;
        }
    }
}

void dlgSimuladorProductosGrid::OnNumero(wxCommandEvent& event)
{
    // Both number fields share this handler, and the event tells which one changed. An empty text
    // or a lone "0" is taken as unfinished and leaves the date alone. Any other text recomputes it
    // from the period, even when the number of payments was edited, and so replaces a first
    // payment date picked by hand.
    const wxString text = static_cast<wxTextCtrl*>(event.GetEventObject())->GetValue();
    if (!text.empty() && text != "0") RecomputeFirstPaymentDate();
}

void dlgSimuladorProductosGrid::OnEntrega(wxDateEvent&)
{
    // Both numbers are required before the date is recomputed, though only the period enters the
    // sum. The payments are checked first, so with both missing only that message appears; in
    // either case the first payment date stays as it was.
    const wxString n = m_amortizaciones->GetValue(), periodo = m_periodo->GetValue();
    if (n.empty() || n == "0") {
        wxMessageBox("No ha especificado el No. de Amortizaciones", wxString::FromUTF8("Información"), wxOK, this);
    } else if (periodo.empty() || periodo == "0") {
        wxMessageBox("No ha especificado el Periodo de Pago", wxString::FromUTF8("Información"), wxOK, this);
    } else {
        RecomputeFirstPaymentDate();
    }
}

// ---- Printouts.

namespace {

// Row 0 of a header function's result: its texts, "" for every column when there is none.
std::vector<std::string> HeaderRow(const std::string& call, int columns)
{
    // The list has the requested size from the start, so callers may index every position even if
    // the function returns no row or fewer columns; what is missing stays "". A failing call
    // throws, which the print methods catch through RunGuarded().
    std::vector<std::string> row(static_cast<size_t>(columns));
    RunCommand(call, Echo::Bare);
    if (ResultRows() > 0)
        for (int c = 0; c < columns && c < ResultColumns(); ++c) row[static_cast<size_t>(c)] = ResultValue(0, c);
    SetSessionResult(nullptr);
    return row;
}

} // namespace

// Collects the loan fields that both the simulation and the printed header need. The number fields
// are read as atoi does, so text without leading digits becomes 0 rather than an error.
dlgSimuladorProductosGrid::LoanInputs dlgSimuladorProductosGrid::CurrentLoanInputs() const
{
    LoanInputs in;
    in.producto = Key(m_tipoPrestamo);
    in.monto = ParseAmount(m_monto->GetValue()).Valor;
    in.tasa = RateFromField(m_tasa->GetValue(), m_tasaProducto);
    in.pagos = Whole(m_amortizaciones);
    in.periodo = Whole(m_periodo);
    in.entrega = Day(m_entrega);
    return in;
}

// Reads the savings fields in the same way, with the shared amount among them; no rate is taken,
// as the page has no field for one.
dlgSimuladorProductosGrid::SavingsInputs dlgSimuladorProductosGrid::CurrentSavingsInputs() const
{
    SavingsInputs in;
    in.producto = Key(m_tipoMovimiento);
    in.monto = ParseAmount(m_monto->GetValue()).Valor;
    in.dias = Whole(m_plazo);
    in.fecha = Day(m_deposito);
    return in;
}

// The name and promoter come from the controls at the time of the call, and the rest from the
// given inputs. The rate is not sent: LoadLoanSimulationHeader() prints it straight from the
// inputs.
std::string dlgSimuladorProductosGrid::LoanHeaderCall(const LoanInputs& in) const
{
    return FormatCommand("select * from fsimuladorprestamoencabezado('%s', '%s', '%s', %f, %i, %i, '%s');",
                         m_nombre->GetValue(), Key(m_promotor), in.producto, in.monto, in.pagos, in.periodo,
                         in.entrega);
}

std::string dlgSimuladorProductosGrid::SavingsHeaderCall(const SavingsInputs& in) const
{
    return FormatCommand("select * from fsimuladorcaptacionencabezado('%s', '%s', '%s', %f, %i, '%s');",
                         m_nombre->GetValue(), Key(m_promotor), in.producto, in.monto, in.dias, in.fecha);
}

void dlgSimuladorProductosGrid::LoadLoanSimulationHeader()
{
    LogLine("Encabezado");
    // With no successful simulation to describe, the header is made from the fields as they stand.
    const LoanInputs in = m_loanInputs ? *m_loanInputs : CurrentLoanInputs();
    const std::vector<std::string> r = HeaderRow(LoanHeaderCall(in), 10);
    // Positions 4 and 7 of the result are not printed. The monthly rate comes from the
    // simulation's own yearly rate: 24 gives "2.00%". A period of "30" becomes "30 DIAS", and the
    // empty pairs leave blank lines.
    m_loanHeader = {{"NOMBRE:", FromLatin1(r[0])},
                    {"PROMOTOR:", FromLatin1(r[1])},
                    {"TIPO PRESTAMO:", FromLatin1(r[2])},
                    {"MONTO:", AmountToText(ParseAmount(r[3].c_str()))},
                    {"TASA MENSUAL:", MonthlyRate(in.tasa)},
                    {"NUMERO DE PAGOS:", FromLatin1(r[5])},
                    {"PERIODICIDAD PAGO:", Days(r[6].c_str())},
                    {"PLAZO:", Days(r[8].c_str())},
                    {"", ""},
                    {":", FromLatin1(r[9])},
                    {"", ""}};
}

void dlgSimuladorProductosGrid::LoadSavingsSimulationHeader()
{
    LogLine("Encabezado");
    // Seven texts are asked for, as the rows below index up to 6. Here the yearly rate comes from
    // the result, position 4, because the savings inputs hold none: 36 prints as "3.00%".
    const std::vector<std::string> r =
        HeaderRow(SavingsHeaderCall(m_savingsInputs ? *m_savingsInputs : CurrentSavingsInputs()), 7);
    m_savingsHeader = {{"NOMBRE:", FromLatin1(r[0])},
                       {"PROMOTOR:", FromLatin1(r[1])},
                       {"TIPO DE MOV.:", FromLatin1(r[2])},
                       {"MONTO:", AmountToText(ParseAmount(r[3].c_str()))},
                       {"TASA MENSUAL:", MonthlyRate(ParseAmount(r[4].c_str()).Valor)},
                       {"PLAZO:", Days(r[5].c_str())},
                       {"", ""},
                       {":", FromLatin1(r[6])},
                       {"", ""}};
}

void dlgSimuladorProductosGrid::PrintLoanSimulation()
{
    LogLine("PDF");
    m_loanHeader.clear();
    // The header is loaded before the file is started, so a failed query ends the printout here
    // and no PDF is written.
    if (!RunGuarded([this] { LoadLoanSimulationHeader(); })) return;
    ReportPdfFile("simuladorprestamo.pdf", ReportPage::Portrait, "SIMULADOR DE PRODUCTOS DE PRESTAMO",
                  [this](ReportDocument& doc) {
                      PrintReportRows(doc, m_loanHeader, {30, 50}, {0, 0}, 2);
                      // The eight headings, widths and alignments go by position with the columns
                      // of m_loanRows, the computed balance being the last. The widths add up to
                      // 195.
                      PrintReportTableSubtotals(doc, {"NO", "FECHA", "CAPITAL", "INTERES", "OTROS", "IVA", "TOTAL", "SALDO"},
                                                m_loanRows, {20, 25, 25, 25, 25, 25, 25, 25}, {1, 1, 2, 2, 2, 2, 2, 2}, 8,
                                                8);
                  });
}

void dlgSimuladorProductosGrid::PrintSavingsSimulation()
{
    LogLine("PDF");
    m_savingsHeader.clear();
    // As with the loan printout, nothing is written unless the header could be loaded.
    if (!RunGuarded([this] { LoadSavingsSimulationHeader(); })) return;
    ReportPdfFile("simuladorcaptacion.pdf", ReportPage::Portrait, "SIMULADOR DE PRODUCTOS DE CAPTACION ",
                  [this](ReportDocument& doc) {
                      PrintReportRows(doc, m_savingsHeader, {30, 50}, {0, 0}, 2);
                      // The rows are those of the last savings simulation, printed without running
                      // it again; five columns of 40 take a width of 200.
                      PrintReportTable({"FECHA", "DIAS", "INT. BRUTO", "ISR", "INT. NETO"}, m_savingsRows,
                                       {40, 40, 40, 40, 40}, {1, 1, 2, 2, 2}, 5, doc);
                  });
}

// Writes the rows already held, without a new query, so the file matches the schedule on screen
// even if the fields have changed since.
void dlgSimuladorProductosGrid::ExportLoanSimulationCsv() { ReportCsvFile("simuladorprestamo.csv", kLoanCsv, m_loanRows); }

void dlgSimuladorProductosGrid::ExportSavingsSimulationCsv()
{
    // Takes the savings rows as they were last filled, in the column order that kSavingsCsv names.
    ReportCsvFile("simuladorcaptacion.csv", kSavingsCsv, m_savingsRows);
}
