// The columns and exports the two windows of a loan's payments share ("Analitico de Prestamo" and its group
// loan variant): both write "detalleprestamos.pdf" and "detalleprestamos.csv".
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <vector>
#include <wx/string.h>

extern const char* const kLoanMovementCsv;       // "detalleprestamos.csv"
extern const char* const kLoanMovementCsvHeader; // "FECHA|SERIE|FOLIO|CAPITAL|..."

// Date, series, folio, the parts paid, total and balance after the payment.
std::vector<EnquiryColumn> LoanMovementColumns();
// "detalleprestamos.pdf" with the given title: ten columns of 20 mm, the last seven right-aligned.
EnquiryPdf LoanMovementPdf(const wxString& title);
