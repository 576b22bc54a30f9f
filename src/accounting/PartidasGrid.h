// The line grid of a journal entry: the entry editor and the bank movement dialogs show MovimientosPoliza in
// it, one row per line not marked deleted in key order (so a row number is the line's position), never
// fewer than 14 rows.
#pragma once
#include <wx/grid.h>

struct PartidasSums
{
    double Cargos = 0;
    double Abonos = 0;
};

// Columns: the position (hidden), "Cuenta", "Nombre", "Debe", "Haber", "Referencia", "Concepto" and, with
// branchColumn, "Sucursal". Not editable in place, whole rows selected, labels 35 pixels high.
void SetUpPartidasGrid(wxGrid* grid, bool branchColumn);
// Refills the grid from MovimientosPoliza and returns the sums of the lines shown. With echoReferencia each
// line's reference is echoed after its account ("Referencia" and the text), as the bank deposit does.
PartidasSums FillPartidasGrid(wxGrid* grid, bool branchColumn, bool echoReferencia = false);
// The position shown by a row; -1 for a filler row or a row outside the grid.
int PartidaAtRow(wxGrid* grid, int row);
