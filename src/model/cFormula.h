// cFormula: one formula a loan product names for its interest, late interest, insurance or collection expense.
#pragma once
#include <cstdint>

class cFormula
{
public:
    int32_t FormulaID;
    char Clave[51]; // the name the user chooses by
    char Texto[257];
    double Columna3;
    double Columna4;
    double Columna5;
    double Columna6;
    double Columna7;
    int32_t Columna8;
    unsigned char Modified;
    unsigned char NotFound;

    cFormula();
    void ReadRow(int row);
    void CopyFrom(const cFormula& other);
};
