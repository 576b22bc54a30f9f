// cImporte: an amount of money, one double rounded half-up to cents.
#pragma once
#include <string>
#include <wx/string.h>

struct cImporte
{
    double Valor = 0;

    // Drops every ',' and reads a decimal number; anything else (hexadecimal, "inf", "nan", no number)
    // reads 0.
    cImporte& ParseAmount(const wxString& text);
    cImporte& ParseAmount(const char* text);
    wxString FormatAmount() const; // "-1,234.50"
};

cImporte RoundAmount(double x);
// A plain decimal number (blanks, a sign, digits, a '.', an exponent) as the "C" locale's strtod reads it, not
// rounded; 0 for no number, and for anything that is not a finite plain decimal.
double ParseDecimal(const char* text);
cImporte ParseAmount(const wxString& text);
cImporte ParseAmount(const char* text);
// Whether ParseAmount reads the whole text: blanks, a sign, digits with ',' anywhere and one '.', blanks; an
// empty or blank text reads whole as 0. "12abc" or "abc" do not (ParseAmount would read 12 and 0).
bool IsAmountText(const wxString& text);
wxString AmountToText(cImporte amount);
wxString AmountToText(double amount); // rounds first
// The display text as 8-bit text, for report cells and CSV fields.
std::string AmountToString(double amount);
