// The journal line grid on MovimientosPoliza.
#include "accounting/PartidasGrid.h"
#include <string>
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "model/Catalogs.h"
#include "model/cPoliza.h"

namespace {
// Short entries are padded up to this count, both at creation and after each fill.
const int kMinRows = 14;
const wxColour kLineColour(150, 225, 190);
} // namespace

// Call it once per grid, before the first fill. Sucursal comes last, so leaving it out does not
// shift the column numbers that the fill writes to.
void SetUpPartidasGrid(wxGrid* grid, bool branchColumn)
{
    const int columns = branchColumn ? 8 : 7;
    grid->CreateGrid(kMinRows, columns);
    const char* captions[] = {"", "Cuenta", "Nombre", "Debe", "Haber", "Referencia", "Concepto", "Sucursal"};
    const int widths[] = {0, 140, 240, 120, 120, 110, 160, 100};
    for (int c = 0; c < columns; ++c) {
        grid->SetColLabelValue(c, captions[c]);
        grid->SetColSize(c, widths[c]);
    }
    // Hidden but not removed: PartidaAtRow reads the line's position back from this column.
    grid->HideCol(0);
    grid->SetColLabelSize(35);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->EnableEditing(false);
    grid->SetSelectionMode(wxGrid::wxGridSelectRows);
}

// Pass the same branchColumn the grid was set up with: column 7 exists only if it was true then.
PartidasSums FillPartidasGrid(wxGrid* grid, bool branchColumn, bool echoReferencia)
{
    const int columns = grid->GetNumberCols();
    // Starting from no rows also drops the text and shading of the previous fill, so filler rows
    // come back blank.
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    LogLine("partidas de poliza " + std::to_string(MovimientosPoliza.size()));

    PartidasSums sums;
    int n = 0;
    for (const auto& entry : MovimientosPoliza) {
        const cMoviPoliza& line = entry.second;
        // A deleted line is skipped without advancing n, so positions have no gaps: with the
        // second of three lines deleted, the first and third take rows 0 and 1. Its amounts stay
        // out of the sums too.
        if (line.Deleted) continue;
        if (grid->GetNumberRows() < n + 1) grid->AppendRows(1);
        const std::string key = CuentaKey(line.Cuenta);
        LogLine("-" + key + "-");
        if (echoReferencia) LogLine(std::string("Referencia ") + line.Referencia);
        const cCuentaContable* cuenta = CatalogEntry(CatalogoCuentas, key);
        grid->SetCellValue(n, 0, wxString::Format("%i", n));
        grid->SetCellValue(n, 1, FromLatin1(line.Cuenta).Trim());
        // An account not found in the chart still gets its row, with the name left blank.
        grid->SetCellValue(n, 2, cuenta ? FromLatin1(cuenta->Nombre) : wxString());
        grid->SetCellValue(n, 3, AmountToText(line.Cargo));
        grid->SetCellValue(n, 4, AmountToText(line.Abono));
        grid->SetCellValue(n, 5, FromLatin1(line.Referencia));
        grid->SetCellValue(n, 6, FromLatin1(line.Concepto));
        if (branchColumn) {
            const cSucursal* branch = CatalogEntry(CatalogoSucursales, line.SucursalID);
            grid->SetCellValue(n, 7, branch ? FromLatin1(branch->Nombre) : wxString());
        }
        for (int c = 0; c < columns; ++c) {
            grid->SetCellAlignment(n, c, c == 3 || c == 4 ? wxALIGN_RIGHT : wxALIGN_LEFT, wxALIGN_CENTRE);
            grid->SetReadOnly(n, c);
            if (n % 2 == 0) grid->SetCellBackgroundColour(n, c, kLineColour);
        }
        // Each amount is rounded before it is added, so the totals are sums of rounded amounts,
        // not a rounded sum.
        sums.Cargos += RoundAmount(line.Cargo).Valor;
        sums.Abonos += RoundAmount(line.Abono).Valor;
        ++n;
    }
    // Three lines get 11 fillers, twenty get none. Column 0 of a filler stays empty, which is how
    // PartidaAtRow tells it from a line.
    if (grid->GetNumberRows() < kMinRows) grid->AppendRows(kMinRows - grid->GetNumberRows());
    grid->ForceRefresh();
    return sums;
}

// The result counts only lines not marked deleted, so a caller walking MovimientosPoliza must skip
// the deleted ones to reach the same line.
int PartidaAtRow(wxGrid* grid, int row)
{
    if (row < 0 || row >= grid->GetNumberRows()) return -1;
    const wxString text = grid->GetCellValue(row, 0);
    long position = -1;
    if (text.empty() || !text.ToLong(&position)) return -1;
    return static_cast<int>(position);
}
