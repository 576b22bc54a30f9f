// Rates and percentages show in the windows with two decimals, as amounts do, while a record keeps every
// decimal stored: 6.1234 shows as 6.12.
#pragma once
#include <wx/string.h>

// The rate a field holds that was filled with `shown`: while it still shows that rate's text, the rate itself
// with every decimal, so a record saved as it was opened keeps its figure; a text typed over it, read as an
// amount.
double RateFromField(const wxString& text, double shown);
// A rate read from the current result with every decimal the database gives, not rounded to cents.
double ResultRate(int row, int column);
