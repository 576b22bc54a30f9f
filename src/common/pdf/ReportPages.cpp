// The report page classes.
#include "common/pdf/ReportPages.h"
#include <cstdio>
#include <string>
#include <wx/datetime.h>
#include "common/Globals.h"
#include "common/Resources.h"
#include "common/Seams.h"

namespace {

const char* const kAuthor = "ZELVO";

// "FECHA: " and today's date as the page header shows it, dd/mm/yyyy, in Latin-1. Every page of a long report
// draws it: the date is broken down once, and no wide string is formatted.
std::string DateCaption()
{
    const wxDateTime::Tm now = CurrentTime().GetTm();
    char text[40];
    const int n = std::snprintf(text, sizeof text, "FECHA: %02d/%02d/%04d", now.mday, static_cast<int>(now.mon) + 1,
                                now.year);
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

// "PÁGINA: n/{nb}" in Latin-1.
std::string PageCaption(int page)
{
    char text[40];
    const int n = std::snprintf(text, sizeof text, "P\xC1GINA: %d/{nb}", page);
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

// The title row of the standard header: an empty cell of 80 mm, then the text centred in 30 mm, so that it is
// centred on x = 103 mm whatever the page width.
void CentredLine(PdfDocument& doc, double y, double height, const wxString& text)
{
    doc.SetY(y);
    doc.Cell(80, 0);
    doc.Cell(30, height, text, PDF_BORDER_NONE, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
}

} // namespace

ReportDocument::ReportDocument(const wxString& titulo, PdfOrientation orientation)
    : PdfDocument(orientation, PdfPaper::Letter)
{
    SetAuthor(kAuthor);
    SetFont("Arial", "", 7);
    Titulo = titulo;
    SetMargins(8, 5, 8);
    SetAutoPageBreak(false, 0);
}

void ReportDocument::DrawStandardTop(double nameSize, double nameHeight)
{
    // Wide literals: drawn on every page, they need no conversion from the locale's encoding.
    // Finding the resource folder reads the file system: once per document is enough.
    if (m_logo.empty()) m_logo = ResourcePath(wxS("zelvo.png"));
    Image(m_logo, 10, 6, 14);
    SetFont(wxS("Arial"), wxS("N"), 7);
    SetY(5);
    CellBytes(0, 10, PageCaption(PageNo()), PDF_BORDER_NONE, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
    SetY(10);
    CellBytes(0, 10, DateCaption(), PDF_BORDER_NONE, PDF_LN_RIGHT, PDF_ALIGN_RIGHT);
    SetFont(wxS("Arial"), wxS("B"), nameSize);
    CentredLine(*this, 5, nameHeight, gRazonSocial);
}

pdfReporte::pdfReporte(const wxString& titulo) : ReportDocument(titulo, PdfOrientation::Portrait) {}

void pdfReporte::Header()
{
    DrawStandardTop(8, 10);
    SetFont(wxS("Arial"), wxS("B"), 8);
    CentredLine(*this, 10, 10, Titulo);
    Ln(12);
}

pdfReporteL::pdfReporteL(const wxString& titulo) : ReportDocument(titulo, PdfOrientation::Landscape) {}

void pdfReporteL::Header()
{
    DrawStandardTop(8, 10);
    SetFont(wxS("Arial"), wxS("B"), 8);
    CentredLine(*this, 10, 10, Titulo);
    Ln(12);
}

pdfReporteL2::pdfReporteL2(const wxString& titulo) : ReportDocument(titulo, PdfOrientation::Landscape) {}

void pdfReporteL2::Header()
{
    DrawStandardTop(9, 10);
    SetFont(wxS("Arial"), wxS("B"), 8);
    CentredLine(*this, 10, 10, Titulo);
    Ln(12);
}

pdfReporteEdocta::pdfReporteEdocta(const wxString& titulo) : ReportDocument(titulo, PdfOrientation::Portrait) {}

void pdfReporteEdocta::Header()
{
    DrawStandardTop(8, 5);
    Ln();
}
