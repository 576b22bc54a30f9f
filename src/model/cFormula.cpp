// cFormula: formulas, read from sformula.
#include "model/cFormula.h"
#include <cstdlib>
#include "model/EntityRecord.h"

namespace {
// The figures are taken as the column text reads, without the amount rules: no ',' removed, no rounding.
double ReadNumber(int row, int column) { return std::strtod(ResultValue(row, column), nullptr); }
} // namespace

// The empty braces zero both text arrays, so an unread record has empty strings rather than stray
// bytes.
cFormula::cFormula()
    : FormulaID(0), Clave{}, Texto{}, Columna3(0), Columna4(0), Columna5(0), Columna6(0), Columna7(0), Columna8(0),
      Modified(0), NotFound(0)
{
}

void cFormula::ReadRow(int row)
{
    FormulaID = ResultInt(row, 0);
    ReadTextColumn(Clave, row, 1);
    ReadTextColumn(Texto, row, 2);
    // These five go through ReadNumber to keep their decimals: "0.123456" is not cut to cents.
    // Text that does not start with a number gives 0.
    Columna3 = ReadNumber(row, 3);
    Columna4 = ReadNumber(row, 4);
    Columna5 = ReadNumber(row, 5);
    Columna6 = ReadNumber(row, 6);
    Columna7 = ReadNumber(row, 7);
    // Unlike the five figures before it, this column is read as an integer.
    Columna8 = ResultInt(row, 8);
    Modified = 0;
    NotFound = 0;
}

// Modified and NotFound are copied too, so the copy of an edited record also counts as edited.
void cFormula::CopyFrom(const cFormula& other)
{
    FormulaID = other.FormulaID;
    CopyBounded(Clave, other.Clave);
    CopyBounded(Texto, other.Texto);
    Columna3 = other.Columna3;
    Columna4 = other.Columna4;
    Columna5 = other.Columna5;
    Columna6 = other.Columna6;
    Columna7 = other.Columna7;
    Columna8 = other.Columna8;
    Modified = other.Modified;
    NotFound = other.NotFound;
}
