// The loan payment windows' columns and exports.
#include "reports/portfolio/LoanMovements.h"

// Describes a loan's payments once for the grid, the PDF and the CSV, whose ten columns must keep
// the same order.
const char* const kLoanMovementCsv = "detalleprestamos.csv";
const char* const kLoanMovementCsvHeader = "FECHA|SERIE|FOLIO|CAPITAL|INTERES|MORATORIO|IVA|OTROS|TOTAL|SALDO";

std::vector<EnquiryColumn> LoanMovementColumns()
{
    std::vector<EnquiryColumn> columns = {{"Fecha", 100, ReportCell::Date}, {"Serie", 50}, {"Folio", 70}};
    // Fill matches by position, so these captions stand for result columns 3 to 9.
    for (const char* caption : {"Capital", "Interes", "Moratorio", "IVA", "Otros", "Total", "Saldo"})
        columns.push_back({caption, 100, ReportCell::Amount, EnquiryAlign::Right});
    return columns;
}

EnquiryPdf LoanMovementPdf(const wxString& title)
{
    EnquiryPdf pdf;
    pdf.fileName = "detalleprestamos.pdf";
    pdf.title = title;
    pdf.titles = {"FECHA", "SERIE", "FOLIO", "CAPITAL", "INTERES", "MORATORIO", "IVA", "OTROS", "TOTAL", "SALDO"};
    // Parentheses make ten widths of 20; braces would list two, 10 and 20.
    pdf.widths = ColumnWidths(10, 20);
    pdf.aligns = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2};
    pdf.logs = true;
    return pdf;
}
