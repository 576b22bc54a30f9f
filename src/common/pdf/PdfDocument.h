// The PDF document of every report and printed document: cells and a cursor in millimetres from the top-left
// corner, recorded page by page and written through libharu when the document is saved.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include <wx/string.h>

// Border bits of a cell.
enum PdfBorder { PDF_BORDER_NONE = 0, PDF_BORDER_LEFT = 1, PDF_BORDER_TOP = 2, PDF_BORDER_RIGHT = 4, PDF_BORDER_BOTTOM = 8,
                 PDF_BORDER_FRAME = 15 };
// Horizontal alignment; 0, 1 and 2 are also the alignment codes the report dialogs pass to the table writers.
enum PdfAlign { PDF_ALIGN_LEFT = 0, PDF_ALIGN_CENTER = 1, PDF_ALIGN_RIGHT = 2, PDF_ALIGN_JUSTIFY = 3 };
// Where the cursor goes after a cell: to its right, to the start of the next line, or just below it.
enum PdfLineFeed { PDF_LN_RIGHT = 0, PDF_LN_NEXT = 1, PDF_LN_BELOW = 2 };

enum class PdfOrientation { Portrait, Landscape };
enum class PdfPaper { Letter, A4 };

struct PdfColour
{
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const PdfColour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const PdfColour& o) const { return !(*this == o); }
};

// The core fonts: "Arial" and "Helvetica" are Helvetica, "Times" and "Courier" their own families.
enum class PdfFamily : uint8_t { Helvetica, Times, Courier };

// What the document drew, as the tests read it back. Coordinates in millimetres from the top-left corner;
// texts in Latin-1 as drawn ("{nb}" still unreplaced).
enum class PdfOpKind : uint8_t { Cell, Text, Line, Rect, Image };
struct PdfRecordedOp
{
    PdfOpKind kind;
    double x, y, w, h;  // cell and rectangle box; text: x and baseline y; line: x, y to w, h; image box
    std::string text;   // cell or text; the image's file for images
    int border;         // cells: PdfBorder bits
    int align;          // cells: PdfAlign
    bool fill, draw;    // cells and rectangles
    PdfFamily family;
    bool bold, italic, underline;
    double size;        // points
    PdfColour textColour, fillColour, drawColour;
    double lineWidth;   // millimetres
};

class PdfDocument
{
public:
    explicit PdfDocument(PdfOrientation orientation = PdfOrientation::Portrait, PdfPaper paper = PdfPaper::A4);
    PdfDocument(double pageWidth, double pageHeight); // a page of its own size, in millimetres
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Called at the start and at the end of every page.
    virtual void Header() {}
    virtual void Footer() {}

    void SetAuthor(const wxString& author) { m_author = author; }
    void SetTitle(const wxString& title) { m_title = title; }
    // Texts holding the alias show the total number of pages once the document is saved.
    void AliasNbPages(const wxString& alias = "{nb}");

    void SetMargins(double left, double top, double right = -1);
    void SetLeftMargin(double margin);
    void SetRightMargin(double margin) { m_rMargin = margin; }
    void SetTopMargin(double margin) { m_tMargin = margin; }
    double GetLeftMargin() const { return m_lMargin; }
    double GetRightMargin() const { return m_rMargin; }
    double GetTopMargin() const { return m_tMargin; }
    double GetBreakMargin() const { return m_bMargin; }
    double GetCellMargin() const { return m_style.cellMargin; }
    void SetAutoPageBreak(bool automatic, double margin = 0);
    bool GetAutoPageBreak() const { return m_autoPageBreak; }

    void AddPage();
    int PageNo() const { return static_cast<int>(m_pages.size()); }
    double GetPageWidth() const { return m_pageW; }
    double GetPageHeight() const { return m_pageH; }

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x);            // negative: from the right edge
    void SetY(double y);            // negative: from the bottom edge; x returns to the left margin
    void SetXY(double x, double y);
    double GetLineHeight() const { return m_lasth; }
    void SetLineHeight(double h) { m_lasth = h; }

    // Family "Arial", "Helvetica", "Times" or "Courier"; style letters B, I and U ("" or "N" regular);
    // size in points, 0 keeps the current size. False for an unknown family (the font is then Helvetica).
    bool SetFont(const wxString& family, const wxString& style = wxString(), double size = 0);
    void SetFontSize(double size);
    double GetFontSize() const { return m_style.size; }           // points
    double GetFontHeight() const { return m_style.size / kPointsPerMm; } // millimetres
    PdfFamily GetFontFamily() const { return m_style.family; }
    bool IsBold() const { return m_style.bold; }
    bool IsItalic() const { return m_style.italic; }
    bool IsUnderline() const { return m_style.underline; }

    void SetTextColour(int grey) { SetTextColour(grey, grey, grey); }
    void SetTextColour(int r, int g, int b);
    void SetFillColour(int grey) { SetFillColour(grey, grey, grey); }
    void SetFillColour(int r, int g, int b);
    void SetDrawColour(int grey) { SetDrawColour(grey, grey, grey); }
    void SetDrawColour(int r, int g, int b);
    PdfColour GetTextColour() const { return m_style.text; }
    PdfColour GetFillColour() const { return m_style.fill; }
    PdfColour GetDrawColour() const { return m_style.draw; }
    void SetLineWidth(double width) { m_style.lineWidth = width; m_styleDirty = true; }
    double GetLineWidth() const { return m_style.lineWidth; }

    // One cell: width 0 reaches the right margin. Texts wider than the cell overflow it.
    void Cell(double w, double h = 0, const wxString& text = wxString(), int border = PDF_BORDER_NONE,
              int ln = PDF_LN_RIGHT, int align = PDF_ALIGN_LEFT, bool fill = false);
    // Text wrapped at blanks (and at '\n') into lines of height h inside width w.
    void MultiCell(double w, double h, const wxString& text, int border = PDF_BORDER_NONE, int align = PDF_ALIGN_JUSTIFY,
                   bool fill = false);
    // The lines MultiCell would draw a text in within width w (Latin-1), at the current font.
    std::vector<std::string> WrapLines(double w, const wxString& text) const;
    void Ln(double h = -1);
    void Text(double x, double y, const wxString& text); // y is the baseline
    void Line(double x1, double y1, double x2, double y2);
    void Rect(double x, double y, double w, double h, const wxString& style = "D"); // "D", "F" or "DF"
    // PNG or JPEG. With w or h 0 the other follows the image's proportions (both 0: 72 dots per inch).
    // False when the file is not a readable PNG or JPEG image.
    bool Image(const wxString& file, double x, double y, double w = 0, double h = 0);
    double GetStringWidth(const wxString& text) const;
    // The pixel size of a PNG or JPEG file; false when it is not one.
    bool ImageSize(const wxString& file, int& width, int& height);

    // Draws markup at the cursor (the subset described in MARKUP.md beside this file). False, with the reason
    // in MarkupError(), when the markup does not parse or names a missing image; nothing is drawn then.
    bool WriteXml(const wxString& markup);
    const std::string& MarkupError() const { return m_markupError; }

    // Ends the document (a document without pages gets one) and writes it. False when it could not be written.
    bool SaveAsFile(const wxString& path);
    void Close();

    // The recording, for tests: pages counted from 1.
    int PageCount() const { return PageNo(); }
    std::vector<PdfRecordedOp> PageOps(int page) const;
    const wxString& AliasText() const { return m_alias; }

    static constexpr double kPointsPerMm = 72.0 / 25.4;

    // Latin-1 entry points (the markup writer and the writers of already converted text).
    void CellBytes(double w, double h, const std::string& text, int border = PDF_BORDER_NONE, int ln = PDF_LN_RIGHT,
                   int align = PDF_ALIGN_LEFT, bool fill = false);
    void TextBytes(double x, double y, const std::string& text);
    double StringWidthBytes(const char* text, size_t length) const;
    double StringWidthBytes(const std::string& text) const { return StringWidthBytes(text.data(), text.size()); }

protected:
    // True when a cell that does not fit may start a new page.
    virtual bool AcceptPageBreak() { return m_autoPageBreak; }
    bool InHeader() const { return m_inHeader; }
    bool InFooter() const { return m_inFooter; }

private:
    struct WrappedLine
    {
        std::string text;
        bool atBlank; // broken at a blank (not the last line, a line feed or a cut inside a word)
    };
    std::vector<WrappedLine> WrapBytes(double w, const std::string& latin1) const;

    struct Style
    {
        PdfFamily family = PdfFamily::Helvetica;
        bool bold = false, italic = false, underline = false;
        double size = 12;
        PdfColour text, fill, draw;
        double lineWidth = 0.2;
        double cellMargin = 1;
        bool operator==(const Style& o) const;
    };
    struct StyleHash { size_t operator()(const Style& s) const; };
    struct Op
    {
        PdfOpKind kind;
        uint8_t border;
        uint8_t align;
        uint8_t flags;
        uint32_t style;
        float x, y, w, h;
        uint32_t textOffset, textLength;
    };
    struct Page
    {
        std::vector<Op> ops;
        std::string text;  // the texts of ops, each ending in a NUL; only its first textSize bytes are used
        size_t textSize = 0;
    };
    struct ImageEntry
    {
        wxString path;
        bool png;
        int width, height;
    };
    enum : uint8_t { kFill = 1, kDraw = 2 };

    void EnsurePage();
    void CellData(double w, double h, const char* text, size_t length, int border, int ln, int align, bool fill);
    // A cell's start: a new page first when it does not fit there; returns its width (0 reaches the right margin).
    double PlaceCell(double w, double h);
    // A cell's end: the cursor moved past it.
    void EndCell(double w, double h, int ln);
    // The index of the style in force; StyleOfNow looks it up after a change, adding it when it is new.
    uint32_t CurrentStyle() { return m_styleDirty ? StyleOfNow() : m_styleIndex; }
    uint32_t StyleOfNow();
    void Record(PdfOpKind kind, double x, double y, double w, double h, const char* text, size_t length, int border = 0,
                int align = 0, uint8_t flags = 0);
    // Records an operation whose text of length bytes the caller writes at the place returned (its NUL is set).
    char* RecordRoom(PdfOpKind kind, double x, double y, double w, double h, size_t length, int border, int align,
                     uint8_t flags);
    int ImageIndex(const wxString& path);
    bool Render(const wxString& path);

    double m_pageW, m_pageH;
    double m_lMargin = 10, m_tMargin = 10, m_rMargin = 10, m_bMargin = 20;
    bool m_autoPageBreak = true;
    double m_x = 10, m_y = 10, m_lasth = 0;
    bool m_inHeader = false, m_inFooter = false, m_closed = false;

    Style m_style;
    bool m_styleDirty = true;
    uint32_t m_styleIndex = 0;
    std::vector<Style> m_styles;
    std::unordered_map<Style, uint32_t, StyleHash> m_styleIndexes;

    std::vector<Page> m_pages;
    std::vector<ImageEntry> m_images;
    wxString m_author, m_title, m_alias;
    std::string m_markupError;
};
