// The report page classes: letter paper in millimetres with the shared header (logo, page number, date,
// institution's name and title) on which every PDF report is drawn.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "common/pdf/PdfDocument.h"

// The printable width of a landscape letter page between the reports' 8 mm margins, in millimetres.
const double kLandscapeTextWidth = 263;

// What the four page classes share with the table writers: the title and the running row count.
class ReportDocument : public PdfDocument
{
public:
    wxString Titulo;
    int32_t Renglon = 0; // rows printed so far; read and written by the table writers

    void Footer() override {}

protected:
    ReportDocument(const wxString& titulo, PdfOrientation orientation);
    // Logo, "PÁGINA: %d/{nb}" and "FECHA: %s" at the top right, then the institution's name in bold of the
    // given size, centred on x = 103 mm.
    void DrawStandardTop(double nameSize, double nameHeight);

private:
    wxString m_logo; // the logo's file, looked up on the first page
};

// Portrait reports.
class pdfReporte : public ReportDocument
{
public:
    explicit pdfReporte(const wxString& titulo);
    void Header() override;
};

// Landscape reports.
class pdfReporteL : public ReportDocument
{
public:
    explicit pdfReporteL(const wxString& titulo);
    void Header() override;
};

// Landscape reports in very small print: the institution's name in 9 pt.
class pdfReporteL2 : public ReportDocument
{
public:
    explicit pdfReporteL2(const wxString& titulo);
    void Header() override;
};

// The account statement: the institution's name only, the body from 10 mm.
class pdfReporteEdocta : public ReportDocument
{
public:
    explicit pdfReporteEdocta(const wxString& titulo);
    void Header() override;
};
