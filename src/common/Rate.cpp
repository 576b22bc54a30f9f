/*
 * Reads rates from a field's text or a result cell, keeping the decimals that the two-decimal
 * display hides.
 */
#include "common/Rate.h"
#include "common/Result.h"
#include "common/cImporte.h"

double RateFromField(const wxString& text, double shown)
{
    return text == AmountToText(RoundAmount(shown)) ? shown : ParseAmount(text).Valor;
}

double ResultRate(int row, int column) { return ParseDecimal(ResultValue(row, column)); }
