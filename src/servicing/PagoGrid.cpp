// The loan payment windows' grid: fill, totals, spread and queueing.
#include "servicing/PagoGrid.h"
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cSucursal.h"
#include "model/cTransaccion.h"

// Runs the payment grid from its first fill to the queueing of what was paid. Llena writes a
// command's rows into the cells and keeps each row's SubTotal, Distribuye spreads one amount over
// those kept values, CalculaTotales rereads the cells to renew the totals, and Encola turns the
// cells into loan payments and deposits. The cells themselves hold the amounts between these
// steps, so a cell still being edited has to be closed before they are read. The last row is an
// empty one that no step counts as data. Sums and comparisons are made in whole cents, and text
// and doubles are converted at the edges.
const wxColour kFondoCaptura(255, 255, 200);
const wxColour kFondoSaldo(255, 0, 0);
const wxColour kFondoTotal(237, 236, 235);

namespace {

const int kTextoId = 10004;
const wxColour kAzul(0, 0, 255);

// The summed columns, in the order of the totals fields.
const DatoPago kSumados[4] = {DatoPago::Pago, DatoPago::Mov1, DatoPago::Mov2, DatoPago::Total};

// Plain two-decimal text for the log lines, with none of the formatting that the cells and
// messages get from AmountToText.
std::string Numero(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

} // namespace

PagoGrid::PagoGrid(wxWindow* parent, const wxSize& size, const std::vector<ColumnaPago>& columnas)
    : m_columnas(columnas)
{
    // -1 marks a value the window has no column for. Columna hands it out, and the readers and the
    // totals test for it, so it must be set before the real positions are filled in.
    for (int& c : m_columna)
        c = -1;
    // Columns marked Otro get no position. If two columns carried the same value, the later one
    // would be the one found.
    for (size_t c = 0; c < m_columnas.size(); ++c)
        if (m_columnas[c].dato != DatoPago::Otro)
            m_columna[static_cast<size_t>(m_columnas[c].dato)] = static_cast<int>(c);

    m_grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, size, wxWANTS_CHARS);
    m_table = new Latin1GridTable(static_cast<int>(m_columnas.size()));
    // The true gives the table to the grid, which deletes it; m_table is only a second pointer for
    // writing Latin-1 text directly and is good for as long as the grid lives.
    m_grid->SetTable(m_table, true);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // Lowered to 0 before the widths are set below, because a width of 0 is how a window hides a
    // column.
    m_grid->SetColMinimalAcceptableWidth(0);
    // A text longer than its cell is cut at its edge, so a redraw measures no neighbouring cell.
    m_grid->SetDefaultCellOverflow(false);
    for (size_t c = 0; c < m_columnas.size(); ++c) {
        const ColumnaPago& col = m_columnas[c];
        const int i = static_cast<int>(c);
        m_grid->SetColLabelValue(i, wxString::FromUTF8(col.titulo));
        m_grid->SetColSize(i, col.ancho);
        // Alignment, colour and editability by column: every cell of the column alike.
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(col.alineacion, wxALIGN_CENTRE);
        attr->SetReadOnly(!col.editable);
        if (col.fondo)
            attr->SetBackgroundColour(*col.fondo);
        // The grid takes over the attribute, so it is not deleted here. Since it belongs to the
        // column, rows that a fill appends later need no formatting of their own.
        m_grid->SetColAttr(i, attr);
    }
    m_grid->AppendRows(21);
}

// The fields are kept in the order they are made, and MuestraTotales fills them in the order Pago,
// Mov1, Mov2, Total, passing over columns the grid lacks. The widths must therefore be given in
// that order and one for each summed column present.
wxStaticBoxSizer* PagoGrid::CreaTotales(wxWindow* parent, const std::vector<int>& anchos)
{
    auto* totals = new wxStaticBoxSizer(wxVERTICAL, parent, wxEmptyString);
    // The labels and fields are made as children of the box itself and not of the window around
    // it, as wxWidgets expects for the contents of a static box sizer.
    wxWindow* area = totals->GetStaticBox();
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    line->Add(new wxStaticText(area, kTextoId, " ", wxDefaultPosition, wxSize(650, -1)), cell);
    line->Add(new wxStaticText(area, kTextoId, "TOTALES:", wxDefaultPosition, wxSize(70, -1)), cell);
    for (int ancho : anchos) {
        auto* field = new wxTextCtrl(area, kTextoId, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1),
                                     wxTE_RIGHT | wxTE_READONLY);
        field->SetBackgroundColour(kFondoTotal);
        field->SetForegroundColour(kAzul);
        line->Add(field, cell);
        m_totales.push_back(field);
    }
    totals->Add(line);
    return totals;
}

const std::string& PagoGrid::Celda(int row, DatoPago dato) const { return m_table->Latin1Value(row, Columna(dato)); }

// Reads the amount back from the cell's text. A missing column counts as 0, which lets the totals
// and the queueing treat windows with and without deposit columns alike.
Centavos PagoGrid::Importe(int row, DatoPago dato) const
{
    return Columna(dato) < 0 ? 0 : ACentavos(ParseAmount(Celda(row, dato).c_str()).Valor);
}

// The whole number in a cell, 0 for a missing column. Callers take anything below 1 as no loan or
// no contract.
int32_t PagoGrid::Entero(int row, DatoPago dato) const
{
    return Columna(dato) < 0 ? 0 : ReportNumber(FromLatin1(Celda(row, dato)));
}

void PagoGrid::CierraEdicion()
{
    // Closing the editor stores its text and sends the cell change, so the totals follow it.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
}

// The index of the sum and the index of the field move separately. In a grid with only Pago and
// Total, field 0 shows sumas[0] and field 1 shows sumas[3]. Sums beyond the last field are not
// shown.
void PagoGrid::MuestraTotales(const Centavos (&sumas)[4])
{
    size_t field = 0;
    for (int i = 0; i < 4 && field < m_totales.size(); ++i)
        if (Columna(kSumados[i]) >= 0)
            m_totales[field++]->SetValue(AmountToText(DeCentavos(sumas[i])));
}

// Rows are reused where possible and every kept cell is overwritten. The sums are taken from the
// returned values while the cells are written, so no cell is parsed again, and the result is 0
// after a failure or when the grid has no Pago column.
double PagoGrid::Llena(const std::string& command)
{
    LogLine("Llena Grid cuando es Edicion de prestamo");
    Centavos sumas[4] = {0, 0, 0, 0};
    // Which of the sums each column adds to; -1 for none.
    std::vector<int> suma(m_columnas.size(), -1);
    // Turned round from "column of a sum" to "sum of a column", so the loop over the cells needs
    // one lookup for each.
    for (int i = 0; i < 4; ++i)
        if (Columna(kSumados[i]) >= 0)
            suma[static_cast<size_t>(Columna(kSumados[i]))] = i;
    // Kept outside the block below so that the message box opens only after the grid is being
    // drawn again and the totals have been set to zero.
    std::string failure;
    m_subtotales.clear();
    {
        // The rows change all at once: the grid is drawn again once, at the end.
        wxGridUpdateLocker batch(m_grid);
        try {
            RunCommand(command, Echo::Bare);
            const int n = ResultRows();
            // As many rows as the result and an empty one; the cells kept are all written again.
            const int have = m_grid->GetNumberRows();
            // With 22 rows on the grid and 3 returned, 4 are kept and DeleteRows(4, 18) removes
            // the rest.
            if (have > n + 1)
                m_grid->DeleteRows(n + 1, have - n - 1);
            else if (have < n + 1)
                m_grid->AppendRows(n + 1 - have);
            const int cols = static_cast<int>(m_columnas.size());
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < cols; ++c) {
                    // The result is read by position: column c of the result goes to column c of
                    // the grid, so a window's column list has to follow the order of the
                    // function's columns.
                    const char* raw = ResultValue(r, c);
                    if (m_columnas[c].importe) {
                        const double valor = ParseAmount(raw).Valor;
                        m_table->SetLatin1Value(r, c, AmountToString(valor));
                        if (suma[c] >= 0)
                            sumas[suma[c]] += ACentavos(valor);
                        // Runs once for each row, which keeps m_subtotales[r] in step with grid
                        // row r. Distribuye relies on that.
                        if (c == Columna(DatoPago::SubTotal))
                            m_subtotales.push_back(ACentavos(valor));
                    } else {
                        m_table->AssignLatin1Value(r, c, raw);
                    }
                }
            }
            // This row may have held data in the previous fill, so it is blanked explicitly.
            for (int c = 0; c < cols; ++c)
                m_table->AssignLatin1Value(n, c, "");
            SetSessionResult(nullptr);
        } catch (const ZelvoError& e) {
            // Rows of an earlier fill never outlive a failed one.
            failure = e.Text();
            if (m_grid->GetNumberRows() > 0)
                m_grid->DeleteRows(0, m_grid->GetNumberRows());
            // One empty row keeps the usual shape: the other methods count rows minus one and so
            // find no data, where a grid of no rows would give them -1.
            m_grid->AppendRows(1);
            for (Centavos& s : sumas)
                s = 0;
            m_subtotales.clear();
        }
    }
    MuestraTotales(sumas);
    if (!failure.empty())
        ShowErrorBox(failure);
    return DeCentavos(sumas[0]);
}

// The sums take in every data row, also one whose own total is not above 0. Cells are rewritten
// only when there is a Total column; otherwise just the totals fields change.
void PagoGrid::CalculaTotales()
{
    Centavos sumas[4] = {0, 0, 0, 0};
    const bool total = Columna(DatoPago::Total) >= 0;
    for (int r = 0; r + 1 < m_grid->GetNumberRows(); ++r) {
        const Centavos p = Importe(r, DatoPago::Pago);
        const Centavos m1 = Importe(r, DatoPago::Mov1);
        const Centavos m2 = Importe(r, DatoPago::Mov2);
        const Centavos t = p + m1 + m2;
        sumas[0] += p;
        sumas[1] += m1;
        sumas[2] += m2;
        sumas[3] += t;
        if (!total)
            continue;
        // Pago 50.00 and Mov1 20.00 make 7000 cents and a Total of 70.00, and the typed amounts
        // are put back in the common format. SetCellValue sends no cell change event, so this does
        // not call itself again through the window's handler.
        if (t > 0) {
            const std::pair<DatoPago, Centavos> importes[] = {
                {DatoPago::Pago, p}, {DatoPago::Mov1, m1}, {DatoPago::Mov2, m2}, {DatoPago::Total, t}};
            for (const auto& [dato, valor] : importes)
                if (Columna(dato) >= 0)
                    m_grid->SetCellValue(r, Columna(dato), AmountToText(DeCentavos(valor)));
        } else {
            // Only the Total is emptied here; what was typed in the other cells stays for the
            // teller to see.
            m_grid->SetCellValue(r, Columna(DatoPago::Total), wxEmptyString);
        }
    }
    MuestraTotales(sumas);
    m_grid->ForceRefresh();
}

void PagoGrid::Distribuye(const wxString& abono, double totalPago)
{
    // The keys reach the window while a cell is still being typed: its text goes in first, or the editor
    // would later write it back over the spread.
    CierraEdicion();
    LogLine("Distribuir");
    const Centavos monto = ACentavos(ParseAmount(abono).Valor);
    // Compared in cents, so an amount equal to the total is accepted. An amount of 0 or less also
    // passes and leaves every row without money, which empties their SubTotal and Pago.
    if (ACentavos(totalPago) < monto) {
        ShowErrorBox(wxString("La cantidad capturada es mayor que el pago, Verifique !!!"));
        return;
    }
    // Over the SubTotals of the last fill, not the cells: an earlier spread emptied those of the rows it gave
    // nothing, and a larger amount spread after it would leave them out.
    const int rows = m_grid->GetNumberRows() - 1;
    std::vector<Centavos> subtotales;
    // Rows beyond the last fill's data, such as the empty ones a new grid starts with, count as 0
    // and receive nothing.
    for (int r = 0; r < rows; ++r)
        subtotales.push_back(r < static_cast<int>(m_subtotales.size()) ? m_subtotales[r] : 0);
    Centavos sinColocar = 0;
    const std::vector<std::optional<Centavos>> pagos = DistribuyePago(monto, subtotales, &sinColocar);
    // totalPago adds up Pago while the spread goes over SubTotal, so the first check does not
    // cover this case. It is tested before any cell is touched.
    if (sinColocar > 0) {
        ShowErrorBox(wxString::Format("Quedan %s de la cantidad capturada sin distribuir, Verifique !!!",
                                      AmountToText(DeCentavos(sinColocar))));
        return;
    }
    const int subtotal = Columna(DatoPago::SubTotal);
    for (int r = 0; r < rows; ++r) {
        // With SubTotals of 100.00, 80.00 and 50.00 and 150.00 typed, the first row gets 100.00,
        // the second 50.00, and the third is emptied. SubTotal is written again because an earlier
        // spread may have emptied it.
        if (pagos[r]) {
            m_table->SetLatin1Value(r, subtotal, AmountToString(DeCentavos(subtotales[r])));
            m_grid->SetCellValue(r, Columna(DatoPago::Pago), AmountToText(DeCentavos(*pagos[r])));
        } else {
            m_grid->SetCellValue(r, subtotal, wxEmptyString);
            m_grid->SetCellValue(r, Columna(DatoPago::Pago), wxEmptyString);
        }
    }
    // Cells set from code send no change event, so the row totals and sums have to be renewed
    // here.
    CalculaTotales();
}

// Works in four steps: fetch the rates, copy the cells, check all rows, queue. A failure in the
// first or a refusal in the third returns false before either map is changed. abono is the working
// record for each line; fields not assigned below keep what the caller put in them, and after the
// call it holds the last line queued.
bool PagoGrid::Encola(const ReglaPago& regla, const std::string& concepto, const cFecha& fecha, cAbonoPrestamo& abono,
                      bool echoDeposito)
{
    // What the teller typed and sees in the cell is what is queued.
    CierraEdicion();
    if (echoDeposito)
        LogLine("deposito");
    const int rows = m_grid->GetNumberRows() - 1;
    cSucursal sucursal;
    // A loan's payment is split at its own rate, the one fabonoprestamo and the schedule tax it at, whichever
    // branch's till takes it; the till's branch rate is left for a row whose loan is not found.
    std::map<int32_t, std::optional<int64_t>> tasas;
    if (!RunGuarded([&] {
            sucursal.Clear();
            sucursal.SucursalID = gSucursalID;
            sucursal.Load();
            for (int r = 0; r < rows; ++r) {
                const int32_t prestamo = Entero(r, DatoPago::PrestamoID);
                // Several rows may belong to one loan, and its rate is asked for once.
                if (prestamo < 1 || tasas.count(prestamo))
                    continue;
                RunCommand(FormatCommand("select stasaivaprestamo(%li);", static_cast<long>(prestamo)), Echo::None);
                // The entry is made before the answer is looked at, so a loan with an empty answer
                // is remembered as asked and its missing rate later gives way to the branch's.
                std::optional<int64_t>& tasa = tasas[prestamo];
                if (*ResultValue(0, 0))
                    tasa = ACentavos(ResultAmount(0, 0));
                SetSessionResult(nullptr);
            }
        }))
        return false;
    const int64_t tasa = ACentavos(sucursal.TasaIVA); // hundredths of a percent
    // The branch's rate is a percentage and is logged as a fraction: 16 appears as 0.16.
    LogLine("Tasa IVA " + Numero(RoundAmount(sucursal.TasaIVA).Valor / 100));

    std::vector<RenglonCaptura> renglones;
    for (int r = 0; r < rows; ++r) {
        RenglonCaptura rc;
        rc.referencia = Celda(r, DatoPago::Referencia);
        rc.clave = Celda(r, DatoPago::Clave);
        rc.prestamoID = Entero(r, DatoPago::PrestamoID);
        rc.adeudo.capital = Importe(r, DatoPago::Capital);
        rc.adeudo.interes = Importe(r, DatoPago::Interes);
        rc.adeudo.moratorio = Importe(r, DatoPago::Moratorio);
        rc.adeudo.otros = Importe(r, DatoPago::Otros);
        rc.adeudo.iva = Importe(r, DatoPago::Iva);
        rc.adeudo.subtotal = Importe(r, DatoPago::SubTotal);
        rc.adeudo.saldo = Importe(r, DatoPago::Saldo);
        rc.pago = Importe(r, DatoPago::Pago);
        rc.mov1 = Importe(r, DatoPago::Mov1);
        rc.mov2 = Importe(r, DatoPago::Mov2);
        rc.contrato1 = Entero(r, DatoPago::Contrato1);
        rc.contrato2 = Entero(r, DatoPago::Contrato2);
        // Tested with count first, since indexing alone would add entries for rows that have no
        // loan.
        if (tasas.count(rc.prestamoID))
            rc.tasa = tasas[rc.prestamoID];
        renglones.push_back(rc);
    }
    // Every row is checked before anything is queued: a refusal leaves the maps and the window as they were.
    std::vector<std::optional<LineaPago>> lineas;
    const std::string refusal = PreparaPagos(renglones, tasa, regla, lineas);
    if (!refusal.empty()) {
        ShowErrorBox(refusal);
        return false;
    }

    const std::string serie = ToLatin1CString(gSerie);
    for (int r = 0; r < rows; ++r) {
        // A row without a Pago has no line here but still reaches the deposits below, so a row can
        // give deposits alone.
        if (lineas[r]) {
            const LineaPago& linea = *lineas[r];
            const PartesPago& p = linea.partes;
            if (linea.completo) {
                LogLine(Numero(DeCentavos(renglones[r].adeudo.subtotal)));
            } else {
                LogLine("Aplicando pago incompleto ....");
                LogLine("Abono " + Numero(DeCentavos(renglones[r].pago)));
                std::vector<std::string> eco;
                // Repeated only for its echo lines; the returned split is dropped. The arguments
                // are those PreparaPagos used, so the log shows the same split that is queued.
                RepartePago(renglones[r].adeudo, renglones[r].pago, renglones[r].tasa.value_or(tasa), regla, &eco);
                for (const std::string& l : eco)
                    LogLine(l);
            }
            abono.TransaccionID = 0;
            abono.ClienteID = Entero(r, DatoPago::ClienteID);
            abono.Numero = Entero(r, DatoPago::Referencia);
            abono.ReferenciaA = 0;
            abono.IdRenglon = renglones[r].prestamoID;
            CopyBounded(abono.Serie, serie);
            abono.SetFecha(linea.completo ? fecha : cFecha().Today());
            abono.Capital = DeCentavos(p.capital);
            abono.Interes = DeCentavos(p.interes);
            abono.Moratorio = DeCentavos(p.moratorio);
            abono.IVA = DeCentavos(p.iva);
            // The money placed by this payment, which on a partial one is less or more than the
            // SubTotal shown in the row.
            abono.SubTotal = DeCentavos(p.importe);
            abono.BonificacionInteres = DeCentavos(Importe(r, DatoPago::BonificacionInteres));
            abono.BonificacionMoratorio = DeCentavos(Importe(r, DatoPago::BonificacionMoratorio));
            CopyBounded(abono.Clave, Celda(r, DatoPago::Clave));
            abono.Factura = 0;
            abono.ReferenciaB = 0;
            abono.Otros = DeCentavos(p.otros);
            CopyBounded(abono.Concepto, concepto);
            abono.NoPago = Entero(r, DatoPago::No);
            // The size is read before the new entry exists, so two lines already queued make this
            // one number 3. A copy is stored, which is why abono can be reused for the next row.
            PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = abono;
        }
        const struct
        {
            DatoPago importe, contrato, producto;
        } depositos[] = {{DatoPago::Mov1, DatoPago::Contrato1, DatoPago::Producto1},
                         {DatoPago::Mov2, DatoPago::Contrato2, DatoPago::Producto2}};
        for (const auto& d : depositos) {
            const Centavos monto = Importe(r, d.importe);
            // PreparaPagos has already refused an amount above 0 without a contract, so what is
            // passed over here is a deposit with no money in it.
            if (monto <= 0 || Entero(r, d.contrato) < 1)
                continue;
            cDeposito deposito;
            deposito.ClienteID = Entero(r, DatoPago::ClienteID);
            deposito.ReferenciaID = Entero(r, DatoPago::Referencia);
            deposito.ContratoID = Entero(r, d.contrato);
            CopyBounded(deposito.Serie, serie);
            deposito.SetFecha(cFecha().Today());
            CopyBounded(deposito.Producto, Celda(r, d.producto));
            deposito.Importe = DeCentavos(monto);
            deposito.Efectivo = 0;
            CopyBounded(deposito.Clave, Celda(r, DatoPago::Clave));
            deposito.Concepto[0] = '\0';
            deposito.Costo = 0;
            PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = deposito;
        }
    }
    return true;
}

std::string PagoGrid::PrestamosVigentes(long clienteID, wxArrayString& choices)
{
    choices.Clear();
    try {
        RunCommand(FormatCommand("SELECT * from sprestamosvigentes(%li);", clienteID), Echo::Bare);
        // The blank between number and amount is what ClavePrestamo cuts at, so the two must
        // change together.
        for (int r = 0; r < ResultRows(); ++r)
            choices.Add(ResultString(r, 1) + " " + AmountToText(ResultAmount(r, 2)));
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        // The error may come after some choices were added; a partial list is not left behind.
        choices.Clear();
        return e.Text();
    }
    return "";
}

std::string PagoGrid::ClavePrestamo(const wxOwnerDrawnComboBox* choice)
{
    const std::string text = ToLatin1CString(choice->GetValue());
    // "A-12" followed by a blank and an amount gives "A-12". Without a blank, find returns npos
    // and the whole text is taken.
    return text.substr(0, text.find(' '));
}

void PagoGrid::AsignaTeclas(wxWindow* window)
{
    SetFunctionKeys(window, {{WXK_F10, kPagoGuardarId}, {WXK_F5, kPagoDistribuirId}});
}
