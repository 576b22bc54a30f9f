// The PDF document: the cursor model, the page recording and its rendering through libharu.
#include "common/pdf/PdfDocument.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <hpdf.h>
#include <wx/filename.h>
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/Markup.h"

namespace {

// Drawing calls are recorded in millimetres from the top-left corner and turned into a file only
// on saving. A call places itself by the cursor, may open a new page, and appends an operation
// with the index of an interned style and an offset into the page's text buffer. SaveAsFile closes
// the document, which runs the last footer, and Render then replays the operations page by page
// through PageWriter, which flips the y axis, converts to points and puts off outlines so that
// they share one path. Measuring and drawing use one table of glyph widths, so wrapping agrees
// with what is drawn.
constexpr double k = PdfDocument::kPointsPerMm;

// The order is fixed by FontIndex: four faces to a family, in the order regular, bold, italic,
// bold italic.
const char* const kFontNames[12] = {"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

// Gives the row in kFontNames and in the width table, and the slot in Render's font vector. With a
// family value of 1, bold and italic give 4 + 1 + 2 = 7, Times-BoldItalic. The enumerators must
// therefore keep the order of the table.
int FontIndex(PdfFamily family, bool bold, bool italic)
{
    return static_cast<int>(family) * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
}

// Glyph widths (thousandths of the font size) of the core fonts in WinAnsi encoding, taken once from libharu
// so that measured and drawn text agree.
struct FontMetrics
{
    // First index from FontIndex, second the Latin-1 byte taken as unsigned.
    uint16_t width[12][256];
};

const FontMetrics& Metrics()
{
    // Filled on the first call through a scratch document that is freed at once; later calls
    // return the same table. The zero initialisation leaves byte 0 with no width, since the loop
    // starts at 1.
    static const FontMetrics metrics = [] {
        FontMetrics m{};
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        for (int f = 0; f < 12; ++f) {
            HPDF_Font font = HPDF_GetFont(doc, kFontNames[f], "WinAnsiEncoding");
            for (int c = 1; c < 256; ++c) {
                HPDF_BYTE byte = static_cast<HPDF_BYTE>(c);
                // A font that cannot be had counts half the font size for each glyph, so measuring
                // still gives a usable number.
                m.width[f][c] = font ? static_cast<uint16_t>(HPDF_Font_TextWidth(font, &byte, 1).width) : 500;
            }
        }
        HPDF_Free(doc);
        return m;
    }();
    return metrics;
}

// At most four bytes fit the result. The bytes 0x01 0x2C give 1 * 256 + 44 = 300.
uint32_t BigEndian(const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads the pixel size of a PNG or JPEG file from its header.
bool ReadImageSize(const wxString& path, bool& png, int& width, int& height)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in) return false;
    unsigned char head[24];
    // 24 bytes reach just to the end of a PNG's height: signature 0-7, chunk length 8-11, IHDR
    // 12-15, width 16-19, height 20-23. A shorter file counts as unreadable, whichever format it
    // has.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        png = true;
        width = static_cast<int>(BigEndian(head + 16, 4));
        height = static_cast<int>(BigEndian(head + 20, 4));
        // A size with its top bit set turns negative in the cast and is refused here along with
        // zero.
        return width > 0 && height > 0;
    }
    if (head[0] != 0xFF || head[1] != 0xD8) return false;
    png = false;
    // The header read went past the first JPEG segment, so go back to just behind the two-byte
    // start marker.
    in.seekg(2);
    unsigned char marker[4];
    // Walks the segments: 0xFF, a type, and a two-byte length. Reading stops at the first frame
    // header, the segment that holds the size.
    while (in.read(reinterpret_cast<char*>(marker), 4)) {
        if (marker[0] != 0xFF) return false;
        int type = marker[1];
        int length = static_cast<int>(BigEndian(marker + 2, 2));
        // The frame headers lie in 0xC0 to 0xCF, but 0xC4, 0xC8 and 0xCC in that range are other
        // segments and have to be skipped like the rest.
        bool sof = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (sof) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return false;
            // Byte 0 is the sample precision; height comes before width, the reverse of PNG.
            height = static_cast<int>(BigEndian(frame + 1, 2));
            width = static_cast<int>(BigEndian(frame + 3, 2));
            return width > 0 && height > 0;
        }
        // The length counts its own two bytes, so a smaller value is malformed and would make the
        // seek below go backwards. A length of 16 skips the 14 bytes still unread.
        if (length < 2) return false;
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

} // namespace

// Decides whether two operations share a style entry. A field added to Style has to be compared
// here, or differing styles would collapse into the first one recorded.
bool PdfDocument::Style::operator==(const Style& o) const
{
    return family == o.family && bold == o.bold && italic == o.italic && underline == o.underline && size == o.size &&
           text == o.text && fill == o.fill && draw == o.draw && lineWidth == o.lineWidth && cellMargin == o.cellMargin;
}

// Covers the same fields as operator==. Equal styles must hash alike, so nothing may be mixed in
// here that the comparison ignores.
size_t PdfDocument::StyleHash::operator()(const Style& s) const
{
    size_t h = std::hash<double>()(s.size);
    // Doubling the font index leaves the lowest bit for the underline, so each combination of face
    // and underline adds a different number.
    h = h * 31 + FontIndex(s.family, s.bold, s.italic) * 2 + (s.underline ? 1 : 0);
    h = h * 31 + (s.text.r << 16 | s.text.g << 8 | s.text.b);
    h = h * 31 + (s.fill.r << 16 | s.fill.g << 8 | s.fill.b);
    h = h * 31 + (s.draw.r << 16 | s.draw.g << 8 | s.draw.b);
    h = h * 31 + std::hash<double>()(s.lineWidth);
    return h * 31 + std::hash<double>()(s.cellMargin);
}

// Sizes in millimetres. Paper other than Letter is taken as A4, and an orientation other than
// portrait swaps the sides.
PdfDocument::PdfDocument(PdfOrientation orientation, PdfPaper paper)
{
    double shortSide = paper == PdfPaper::Letter ? 215.9 : 210.0;
    double longSide = paper == PdfPaper::Letter ? 279.4 : 297.0;
    m_pageW = orientation == PdfOrientation::Portrait ? shortSide : longSide;
    m_pageH = orientation == PdfOrientation::Portrait ? longSide : shortSide;
}

PdfDocument::PdfDocument(double pageWidth, double pageHeight) : m_pageW(pageWidth), m_pageH(pageHeight) {}

PdfDocument::~PdfDocument() = default;

// The alias is looked up while rendering, so it also applies to text recorded before this call,
// and the last one set holds for the whole document.
void PdfDocument::AliasNbPages(const wxString& alias) { m_alias = alias; }

// Leaves the cursor alone; the new left and top margins show at the next page or line start. A
// negative right margin means the same as the left.
void PdfDocument::SetMargins(double left, double top, double right)
{
    m_lMargin = left;
    m_tMargin = top;
    m_rMargin = right < 0 ? left : right;
}

void PdfDocument::SetLeftMargin(double margin)
{
    m_lMargin = margin;
    // An open page's cursor is pushed right to the new margin, but not pulled left when the margin
    // shrinks.
    if (!m_pages.empty() && m_x < margin) m_x = margin;
}

// The margin is measured up from the bottom edge; PlaceCell compares the foot of a cell with it.
void PdfDocument::SetAutoPageBreak(bool automatic, double margin)
{
    m_autoPageBreak = automatic;
    m_bMargin = margin;
}

void PdfDocument::AddPage()
{
    // A closed document takes no more pages: its last footer is already recorded.
    if (m_closed) return;
    // Header and footer may change fonts and colours; the page body starts with those in force before.
    Style saved = m_style;
    if (!m_pages.empty()) {
        // The footer has to run before the new page is appended, because recording goes to the
        // last page. The flag stops a footer cell below the bottom margin from asking for a page
        // break, which would call AddPage again.
        m_inFooter = true;
        Footer();
        m_inFooter = false;
    }
    m_pages.emplace_back();
    if (m_pages.size() > 1) {
        // Pages of one document are much alike: room for as much as the page before held.
        const Page& before = m_pages[m_pages.size() - 2];
        // Reserves the operations but resizes the text, because RecordRoom treats text.size() as
        // room and textSize as the part in use. The reference to the page before is taken after
        // emplace_back, which may move the pages.
        m_pages.back().ops.reserve(before.ops.size());
        m_pages.back().text.resize(before.textSize);
    }
    // The cursor is set before Header runs, so the header starts at the top margin and the body
    // goes on wherever the header leaves the cursor.
    m_x = m_lMargin;
    m_y = m_tMargin;
    m_inHeader = true;
    Header();
    m_inHeader = false;
    m_style = saved;
    // The style was assigned directly, so the index cached for the header's or footer's style must
    // be looked up again.
    m_styleDirty = true;
}

// Finishes the last page with its footer, which AddPage otherwise does when the next page starts.
// A document without pages gets one first, and a second call does nothing, so the footer is not
// repeated.
void PdfDocument::Close()
{
    if (m_closed) return;
    if (m_pages.empty()) AddPage();
    m_inFooter = true;
    Footer();
    m_inFooter = false;
    m_closed = true;
}

// Lets drawing start without an explicit AddPage. Opening the page runs Header, so operations may
// be recorded and the cursor moved before the caller goes on.
inline void PdfDocument::EnsurePage()
{
    if (m_pages.empty()) AddPage();
}

// A negative x counts from the right edge: -30 on a page 210 wide gives 180.
void PdfDocument::SetX(double x) { m_x = x >= 0 ? x : m_pageW + x; }

// Also returns x to the left margin. A negative y counts from the bottom edge.
void PdfDocument::SetY(double y)
{
    m_x = m_lMargin;
    m_y = y >= 0 ? y : m_pageH + y;
}

void PdfDocument::SetXY(double x, double y)
{
    // SetY resets x, so it has to come first.
    SetY(y);
    SetX(x);
}

namespace {
// Whether text is the word given (lower-case ASCII), case aside. Reports set fonts on every page: an ASCII text
// is compared in place, with no string made for the word.
bool IsFamily(const wxString& text, const char* word)
{
    const size_t n = std::strlen(word);
    if (text.length() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar c = text[i];
        // From the first non-ASCII character on, the comparison is left to wxWidgets, which knows
        // the case rules beyond A to Z.
        if (!c.IsAscii()) return text.IsSameAs(wxString(word), false);
        const char letter = static_cast<char>(c.GetValue());
        if ((letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter) != word[i]) return false;
    }
    return true;
}
} // namespace

// An empty family or a size of zero or less keeps the current value, but the style is replaced as
// a whole: an empty style gives regular text. An unknown family falls back to Helvetica and
// returns false, with style and size still applied.
bool PdfDocument::SetFont(const wxString& family, const wxString& style, double size)
{
    bool known = true;
    if (family.empty()) {
        // keeps the current family
    } else if (IsFamily(family, "arial") || IsFamily(family, "helvetica")) {
        m_style.family = PdfFamily::Helvetica;
    } else if (IsFamily(family, "times")) {
        m_style.family = PdfFamily::Times;
    } else if (IsFamily(family, "courier")) {
        m_style.family = PdfFamily::Courier;
    } else {
        m_style.family = PdfFamily::Helvetica;
        known = false;
    }
    m_style.bold = m_style.italic = m_style.underline = false;
    for (wxUniChar c : style) {
        if (c == 'B' || c == 'b') m_style.bold = true;
        if (c == 'I' || c == 'i') m_style.italic = true;
        if (c == 'U' || c == 'u') m_style.underline = true;
    }
    if (size > 0) m_style.size = size;
    m_styleDirty = true;
    return known;
}

void PdfDocument::SetFontSize(double size)
{
    if (size > 0) m_style.size = size;
    m_styleDirty = true;
}

namespace {
PdfColour MakeColour(int r, int g, int b)
{
    // Without the limits the cast would wrap: 300 would become 44 instead of 255.
    auto clamp = [](int v) { return static_cast<uint8_t>(std::min(255, std::max(0, v))); };
    return PdfColour{clamp(r), clamp(g), clamp(b)};
}
} // namespace

void PdfDocument::SetTextColour(int r, int g, int b)
{
    m_style.text = MakeColour(r, g, b);
    // Operations already recorded keep their colour, since they hold the index of an earlier
    // style.
    m_styleDirty = true;
}

void PdfDocument::SetFillColour(int r, int g, int b)
{
    m_style.fill = MakeColour(r, g, b);
    m_styleDirty = true;
}

void PdfDocument::SetDrawColour(int r, int g, int b)
{
    m_style.draw = MakeColour(r, g, b);
    m_styleDirty = true;
}

// Interns the current style: an equal one is found again, a new one is appended. The size of
// m_styles is read before the push, so the index is the position the style then takes. Entries
// must not be moved or removed, because recorded operations refer to them by position.
uint32_t PdfDocument::StyleOfNow()
{
    auto found = m_styleIndexes.find(m_style);
    if (found == m_styleIndexes.end()) {
        found = m_styleIndexes.emplace(m_style, static_cast<uint32_t>(m_styles.size())).first;
        m_styles.push_back(m_style);
    }
    m_styleIndex = found->second;
    m_styleDirty = false;
    return m_styleIndex;
}

// text, when there is one, ends in a NUL at text[length].
void PdfDocument::Record(PdfOpKind kind, double x, double y, double w, double h, const char* text, size_t length,
                         int border, int align, uint8_t flags)
{
    // The text is copied into the page, so the caller's buffer need not outlive the call. With no
    // length the returned pointer is null and nothing is copied.
    char* room = RecordRoom(kind, x, y, w, h, length, border, align, flags);
    if (length) std::memcpy(room, text, length);
}

// Inline: every cell of a table comes through here.
inline char* PdfDocument::RecordRoom(PdfOpKind kind, double x, double y, double w, double h, size_t length,
                                     int border, int align, uint8_t flags)
{
    // Must come before the page is taken, since it may append the first page and let the header
    // record on it.
    EnsurePage();
    Page& page = m_pages.back();
    Op op;
    op.kind = kind;
    op.border = static_cast<uint8_t>(border);
    op.align = static_cast<uint8_t>(align);
    op.flags = flags;
    op.style = CurrentStyle();
    // Coordinates are kept as floats, so edges computed along different ways can differ in the
    // last digits; PageWriter::Near allows for that when joining lines.
    op.x = static_cast<float>(x);
    op.y = static_cast<float>(y);
    op.w = static_cast<float>(w);
    op.h = static_cast<float>(h);
    op.textOffset = static_cast<uint32_t>(page.textSize);
    op.textLength = static_cast<uint32_t>(length);
    page.ops.push_back(op);
    // Operations without text use no bytes, not even a NUL.
    if (!length) return nullptr;
    // Each text keeps the NUL it ends in, so the page is written straight from this buffer. The buffer grows by
    // doubling and is filled in place: a table writes one short text a cell.
    const size_t end = page.textSize + length + 1;
    // With 95 bytes used of 100 and a text of 10, end is 106 and the buffer grows to 200. The
    // larger of the two values also covers an empty buffer and a text longer than the doubled
    // size.
    if (end > page.text.size()) page.text.resize(std::max(end, 2 * page.text.size()));
    char* room = &page.text[page.textSize];
    room[length] = '\0';
    page.textSize = end;
    return room;
}

// Width in millimetres in the current font. One glyph of 500 thousandths at size 12 is 6 points,
// which k turns into millimetres. Cell margins are not included.
double PdfDocument::StringWidthBytes(const char* text, size_t length) const
{
    const uint16_t* widths = Metrics().width[FontIndex(m_style.family, m_style.bold, m_style.italic)];
    uint32_t sum = 0;
    // The cast keeps bytes above 127 from becoming negative indexes.
    for (size_t i = 0; i < length; ++i) sum += widths[static_cast<unsigned char>(text[i])];
    return sum * m_style.size / 1000.0 / k;
}

double PdfDocument::GetStringWidth(const wxString& text) const { return StringWidthBytes(ToLatin1CString(text)); }

void PdfDocument::Cell(double w, double h, const wxString& text, int border, int ln, int align, bool fill)
{
#if wxUSE_UNICODE_WCHAR
    // Reports write hundreds of thousands of cells: the text's Latin-1 bytes go straight into the page's buffer,
    // with no string of their own (after the page break, whose header records cells of its own).
    const size_t length = text.length();
    // The page break comes first, so that the position and the width are those of the page the
    // cell lands on.
    w = PlaceCell(w, h);
    if (length || border || fill) {
        char* bytes = RecordRoom(PdfOpKind::Cell, m_x, m_y, w, h, length, border & PDF_BORDER_FRAME, align,
                                 fill ? kFill : 0);
        // Reads the string's own wide characters in place; the count matches length() because this
        // build stores wchar_t units.
        const wxStringCharType* wide = text.wx_str();
        for (size_t i = 0; i < length; ++i) {
            const uint32_t v = static_cast<uint32_t>(wide[i]);
            // The subtraction is unsigned: 0 wraps to the largest value and fails the test, 255
            // gives 254 and passes, 256 gives 255 and fails. A NUL let through would end the text
            // early when it is drawn as a C string.
            bytes[i] = v - 1 < 255 ? static_cast<char>(v) : '?'; // NUL and what Latin-1 lacks read '?'
        }
    }
    EndCell(w, h, ln);
#else
    CellBytes(w, h, ToLatin1CString(text), border, ln, align, fill);
#endif
}

void PdfDocument::CellBytes(double w, double h, const std::string& text, int border, int ln, int align, bool fill)
{
    CellData(w, h, text.data(), text.size(), border, ln, align, fill);
}

inline double PdfDocument::PlaceCell(double w, double h)
{
    EnsurePage();
    // On a page 297 high with a bottom margin of 20 the limit is 277: a cell of height 6 at y 272
    // would end at 278 and breaks. Headers and footers are exempt, since a break there would start
    // AddPage within itself. AcceptPageBreak is asked last, when a break is really due.
    if (m_y + h > m_pageH - m_bMargin && !m_inHeader && !m_inFooter && AcceptPageBreak()) {
        // AddPage puts x back to the left margin. Restoring it lets a table row broken in the
        // middle go on in its own column.
        double x = m_x;
        AddPage();
        m_x = x;
    }
    // A width of zero reaches from the cursor to the right margin.
    return w == 0 ? m_pageW - m_rMargin - m_x : w;
}

inline void PdfDocument::EndCell(double w, double h, int ln)
{
    // Remembered for Ln, which uses it when given a negative height.
    m_lasth = h;
    if (ln > 0) {
        m_y += h;
        // PDF_LN_NEXT starts a new line at the margin; another positive value stays in the column,
        // directly below. Zero moves on to the right instead.
        if (ln == PDF_LN_NEXT) m_x = m_lMargin;
    } else {
        m_x += w;
    }
}

void PdfDocument::CellData(double w, double h, const char* text, size_t length, int border, int ln, int align,
                           bool fill)
{
    w = PlaceCell(w, h);
    // A cell with nothing to show only moves the cursor.
    if (length || border || fill)
        Record(PdfOpKind::Cell, m_x, m_y, w, h, text, length, border & PDF_BORDER_FRAME, align, fill ? kFill : 0);
    EndCell(w, h, ln);
}

// Greedy wrapping in the current font: j is the start of the line, i the byte being measured and
// sep the last blank seen on the line, or -1. atBlank marks lines broken at a blank, the ones
// MultiCell may justify. Empty text gives one empty line.
std::vector<PdfDocument::WrappedLine> PdfDocument::WrapBytes(double w, const std::string& text) const
{
    std::string s = text;
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    size_t nb = s.size();
    // One closing line feed ends the last line and does not add an empty one; a second one does.
    if (nb > 0 && s[nb - 1] == '\n') --nb;
    // The text has a cell margin on either side, as Render places it.
    const double wmax = w - 2 * m_style.cellMargin;
    std::vector<WrappedLine> lines;
    size_t i = 0, j = 0;
    long sep = -1;
    double l = 0;
    while (i < nb) {
        char c = s[i];
        if (c == '\n') {
            lines.push_back({s.substr(j, i - j), false});
            ++i;
            sep = -1;
            j = i;
            l = 0;
            continue;
        }
        if (c == ' ') sep = static_cast<long>(i);
        l += StringWidthBytes(&c, 1);
        if (l > wmax) {
            if (sep == -1) {
                // A glyph wider than the whole line is still taken, or i would not advance and the
                // loop would not end.
                if (i == j) ++i;
                lines.push_back({s.substr(j, i - j), false});
            } else {
                // The blank is dropped and the scan goes back to the byte after it. With room for
                // four equal glyphs, "ab cd" overflows at the d: "ab" is stored, and c and d are
                // measured again on the next line.
                lines.push_back({s.substr(j, sep - j), true});
                i = sep + 1;
            }
            sep = -1;
            j = i;
            l = 0;
        } else {
            ++i;
        }
    }
    // What follows the last break is added even when empty.
    lines.push_back({s.substr(j, i - j), false});
    return lines;
}

// Gives the line breaks MultiCell would use with the same width and style, without recording
// anything. Unlike there, a width of zero is not stretched to the margin.
std::vector<std::string> PdfDocument::WrapLines(double w, const wxString& text) const
{
    std::vector<std::string> out;
    for (WrappedLine& line : WrapBytes(w, ToLatin1CString(text))) out.push_back(std::move(line.text));
    return out;
}

void PdfDocument::MultiCell(double w, double h, const wxString& text, int border, int align, bool fill)
{
    if (w == 0) w = m_pageW - m_rMargin - m_x;
    const std::vector<WrappedLine> lines = WrapBytes(w, ToLatin1CString(text));
    // The border is shared out so that the lines form one box: the top goes to the first line, the
    // sides to each and the bottom to the last. A single line gets whatever was asked for.
    int first = 0, rest = 0;
    if (border) {
        first = border & (PDF_BORDER_LEFT | PDF_BORDER_RIGHT | PDF_BORDER_TOP);
        rest = border & (PDF_BORDER_LEFT | PDF_BORDER_RIGHT);
    }
    // Lines broken at a blank take the alignment asked for; the others (the last, and those ended by a line
    // feed or cut inside a word) a justified text's left one.
    const int lastAlign = align == PDF_ALIGN_JUSTIFY ? PDF_ALIGN_LEFT : align;
    // This k is the line number and hides the conversion factor of the same name.
    for (size_t k = 0; k < lines.size(); ++k) {
        int b = k == 0 ? first : rest;
        if (k + 1 == lines.size() && (border & PDF_BORDER_BOTTOM)) b |= PDF_BORDER_BOTTOM;
        // Going through the cell code line by line lets a page break fall between two lines.
        // PDF_LN_BELOW keeps x, so the lines stay under each other.
        CellBytes(w, h, lines[k].text, b, PDF_LN_BELOW, lines[k].atBlank ? align : lastAlign, fill);
    }
    m_x = m_lMargin;
}

// A negative height repeats that of the last cell; zero returns to the left margin on the same
// line.
void PdfDocument::Ln(double h)
{
    m_x = m_lMargin;
    m_y += h < 0 ? m_lasth : h;
}

void PdfDocument::Text(double x, double y, const wxString& text) { TextBytes(x, y, ToLatin1CString(text)); }

// y is the baseline, not the top of the text. The cursor does not move and no page break is
// considered.
void PdfDocument::TextBytes(double x, double y, const std::string& text)
{
    Record(PdfOpKind::Text, x, y, 0, 0, text.data(), text.size());
}

void PdfDocument::Line(double x1, double y1, double x2, double y2)
{
    // The width and height fields carry the end point here, so whoever reads a recorded line must
    // not add them to the start.
    Record(PdfOpKind::Line, x1, y1, x2, y2, nullptr, 0, 0, 0, kDraw);
}

void PdfDocument::Rect(double x, double y, double w, double h, const wxString& style)
{
    wxString s = style.Upper();
    uint8_t flags = 0;
    if (s.Find('F') != wxNOT_FOUND) flags |= kFill;
    // Without an F the outline is drawn whatever else the style says, so an empty style still
    // gives a visible rectangle.
    if (s.Find('D') != wxNOT_FOUND || flags == 0) flags |= kDraw;
    Record(PdfOpKind::Rect, x, y, w, h, nullptr, 0, 0, 0, flags);
}

// Returns the image's position in m_images, reading the file header just the first time a path is
// used. A file that cannot be read gives -1 and is not remembered, so a later call tries again.
int PdfDocument::ImageIndex(const wxString& path)
{
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].path == path) return static_cast<int>(i);
    ImageEntry entry;
    entry.path = path;
    if (!ReadImageSize(path, entry.png, entry.width, entry.height)) return -1;
    m_images.push_back(entry);
    return static_cast<int>(m_images.size() - 1);
}

bool PdfDocument::ImageSize(const wxString& file, int& width, int& height)
{
    int index = ImageIndex(file);
    if (index < 0) return false;
    width = m_images[index].width;
    height = m_images[index].height;
    return true;
}

bool PdfDocument::WriteXml(const wxString& markup)
{
    m_markupError.clear();
    return RenderMarkup(*this, ToLatin1CString(markup), m_markupError);
}

bool PdfDocument::Image(const wxString& file, double x, double y, double w, double h)
{
    int index = ImageIndex(file);
    if (index < 0) return false;
    const ImageEntry& image = m_images[index];
    // With no size given a pixel is one point: 144 pixels are 50.8 mm. With one side given the
    // other follows the proportions: 200 by 100 pixels at a height of 20 becomes 40 wide.
    if (w == 0 && h == 0) {
        w = image.width * 25.4 / 72.0;
        h = image.height * 25.4 / 72.0;
    } else if (w == 0) {
        w = h * image.width / image.height;
    } else if (h == 0) {
        h = w * image.height / image.width;
    }
    Record(PdfOpKind::Image, x, y, w, h, nullptr, 0);
    // An image has no text, so its textOffset holds the index into m_images. It is set after
    // Record, which fills the field with the text position.
    m_pages.back().ops.back().textOffset = static_cast<uint32_t>(index);
    return true;
}

// Pages count from 1, and a number out of range gives an empty list. Styles and image paths are
// resolved into each entry, while texts are as recorded, with the page-count alias still in them.
std::vector<PdfRecordedOp> PdfDocument::PageOps(int pageNo) const
{
    std::vector<PdfRecordedOp> out;
    if (pageNo < 1 || pageNo > PageNo()) return out;
    const Page& page = m_pages[pageNo - 1];
    out.reserve(page.ops.size());
    for (const Op& op : page.ops) {
        const Style& s = m_styles[op.style];
        PdfRecordedOp r;
        r.kind = op.kind;
        r.x = op.x;
        r.y = op.y;
        r.w = op.w;
        r.h = op.h;
        if (op.kind == PdfOpKind::Image)
            r.text = std::string(m_images[op.textOffset].path.utf8_str());
        else
            r.text = page.text.substr(op.textOffset, op.textLength);
        r.border = op.border;
        r.align = op.align;
        r.fill = (op.flags & kFill) != 0;
        r.draw = (op.flags & kDraw) != 0;
        r.family = s.family;
        r.bold = s.bold;
        r.italic = s.italic;
        r.underline = s.underline;
        r.size = s.size;
        r.textColour = s.text;
        r.fillColour = s.fill;
        r.drawColour = s.draw;
        r.lineWidth = s.lineWidth;
        out.push_back(std::move(r));
    }
    return out;
}

bool PdfDocument::SaveAsFile(const wxString& path)
{
    Close();
    bool ok = Render(path);
    // A failed save deletes what is at path, so that a file cut short is not taken for a finished
    // document.
    if (!ok && wxFileExists(path)) wxRemoveFile(path);
    return ok;
}

namespace {

// True when the file ends with the end-of-file marker every saved document ends with (and a line end or two).
bool EndsWithEof(const wxString& path)
{
    std::FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f) return false;
    char tail[16] = {};
    size_t n = 0;
    // Seeking 16 bytes back from the end fails on a shorter file, which is then read from its
    // start.
    if (std::fseek(f, -static_cast<long>(sizeof tail), SEEK_END) == 0 || std::fseek(f, 0, SEEK_SET) == 0)
        n = std::fread(tail, 1, sizeof tail, f);
    std::fclose(f);
    return std::string(tail, n).find("%%EOF") != std::string::npos;
}

struct RenderError
{
    HPDF_STATUS code = HPDF_OK;
};

void OnHaruError(HPDF_STATUS error, HPDF_STATUS, void* data)
{
    RenderError* state = static_cast<RenderError*>(data);
    // The first error is kept, since those after it may just follow from it. The handler returns
    // normally, so Render itself has to look at the code.
    if (state->code == HPDF_OK) state->code = error;
}

// Writes one page's operations, changing the graphics state only when it differs. Outlines (borders, lines,
// unfilled rectangles) are gathered and stroked as one path when something is filled or drawn over them, when
// their colour or width changes and at the end of the page: the page keeps one text object instead of one per
// bordered cell, and borders that continue each other (a title row's top and bottom rules) become one line.
class PageWriter
{
public:
    PageWriter(HPDF_Doc doc, HPDF_Page page, double pageH, std::vector<HPDF_Font>& fonts)
        : m_doc(doc), m_page(page), m_pageH(pageH), m_fonts(fonts)
    {
        // Square caps reach half the line width past each end, so borders that meet at a corner
        // close it.
        HPDF_Page_SetLineCap(page, HPDF_PROJECTING_SCUARE_END);
    }
    // Render makes one writer per page inside its loop, so outlines still waiting are stroked
    // before the next page or the save.
    ~PageWriter() { Finish(); }

    void Finish()
    {
        // Stroking may need the text object closed and does that itself, but with no outlines
        // waiting it leaves the text open, hence the second call.
        StrokeOutlines();
        EndText();
    }

    void Fill(PdfColour c)
    {
        // The flag is needed because the first colour may equal the default of m_fill. Text and
        // filled shapes share this colour.
        if (m_fillSet && c == m_fill) return;
        HPDF_Page_SetRGBFill(m_page, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
        m_fill = c;
        m_fillSet = true;
    }

    // Stroke colour and width for a path drawn now.
    void Stroke(PdfColour c, double width)
    {
        if (!m_strokeSet || c != m_stroke) {
            HPDF_Page_SetRGBStroke(m_page, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
            m_stroke = c;
            m_strokeSet = true;
        }
        if (width != m_lineWidth) {
            HPDF_Page_SetLineWidth(m_page, static_cast<HPDF_REAL>(width * k));
            m_lineWidth = width;
        }
    }

    // Before anything that paints over what came earlier (fills, images), and outside a text object.
    void StartGraphics()
    {
        StrokeOutlines();
        EndText();
    }

    // Text at x and baseline y (millimetres from the top-left corner).
    void ShowText(double x, double y, const char* text, int font, double size, PdfColour colour)
    {
        // The text object stays open from one text to the next, and waiting outlines are not
        // stroked here.
        if (!m_inText) {
            HPDF_Page_BeginText(m_page);
            m_inText = true;
        }
        if (font != m_font || size != m_size) {
            // Fonts are fetched on first use and kept in Render's vector, which the writers of
            // later pages share.
            if (!m_fonts[font]) m_fonts[font] = HPDF_GetFont(m_doc, kFontNames[font], "WinAnsiEncoding");
            HPDF_Page_SetFontAndSize(m_page, m_fonts[font], static_cast<HPDF_REAL>(size));
            m_font = font;
            m_size = size;
        }
        Fill(colour);
        // PDF measures up from the bottom edge: y 20 on a page 297 high becomes 277 before
        // conversion to points.
        HPDF_Page_TextOut(m_page, static_cast<HPDF_REAL>(x * k), static_cast<HPDF_REAL>((m_pageH - y) * k), text);
    }

    // A rectangle's path, to be filled or stroked at once by the caller.
    void Rectangle(double x, double y, double w, double h)
    {
        // PDF wants the lower-left corner, so the height is subtracted as well.
        HPDF_Page_Rectangle(m_page, static_cast<HPDF_REAL>(x * k), static_cast<HPDF_REAL>((m_pageH - y - h) * k),
                            static_cast<HPDF_REAL>(w * k), static_cast<HPDF_REAL>(h * k));
    }

    // Outlines stroked later, in the given colour and width.
    void OutlineLine(double x1, double y1, double x2, double y2, PdfColour c, double width)
    {
        Outline outline{false, x1, y1, x2, y2};
        const bool horizontal = y1 == y2, vertical = x1 == x2;
        // Ends are put in left-to-right or top-to-bottom order, so that joining needs to compare
        // just the end of one line with the start of the other.
        if (horizontal && x2 < x1) std::swap(outline.x1, outline.x2);
        if (vertical && y2 < y1) std::swap(outline.y1, outline.y2);
        // Square caps: a line that continues another one draws the same as the two joined.
        if (Gather(c, width) && horizontal != vertical) {
            const size_t from = m_outlines.size() > kJoinWindow ? m_outlines.size() - kJoinWindow : 0;
            // Searches the latest outlines, newest first: with 20 waiting it looks at 19 down to
            // 4.
            for (size_t i = m_outlines.size(); i-- > from;) {
                Outline& o = m_outlines[i];
                if (o.rect) continue;
                if (horizontal && o.y1 == o.y2 && o.x1 != o.x2 && Near(o.y1, outline.y1)) {
                    // A rule from 10 to 50 followed by one from 50 to 90 at the same height
                    // becomes 10 to 90, and nothing is added.
                    if (Near(o.x2, outline.x1)) { o.x2 = std::max(o.x2, outline.x2); return; }
                    if (Near(o.x1, outline.x2)) { o.x1 = std::min(o.x1, outline.x1); return; }
                }
                if (vertical && o.x1 == o.x2 && o.y1 != o.y2 && Near(o.x1, outline.x1)) {
                    if (Near(o.y2, outline.y1)) { o.y2 = std::max(o.y2, outline.y2); return; }
                    if (Near(o.y1, outline.y2)) { o.y1 = std::min(o.y1, outline.y1); return; }
                }
            }
        }
        AddOutline(outline);
    }
    void OutlineRect(double x, double y, double w, double h, PdfColour c, double width)
    {
        // The result does not matter here; the call strokes outlines of another colour or width
        // first and sets the new ones.
        Gather(c, width);
        AddOutline(Outline{true, x, y, w, h});
    }

private:
    struct Outline
    {
        bool rect;
        double x1, y1, x2, y2; // a rectangle's x, y, width and height
    };
    // Limits the search for a line to join, so that a page with many borders does not compare each
    // one with all before it.
    static constexpr size_t kJoinWindow = 16;
    // A thousandth of a millimetre, enough to absorb the float rounding of recorded positions.
    static bool Near(double a, double b) { return std::abs(a - b) < 1e-3; }

    // Makes the gathered outlines the given colour and width; false when there were none before.
    bool Gather(PdfColour c, double width)
    {
        // Must come before the new colour and width are stored, because StrokeOutlines uses the
        // stored ones.
        if (!m_outlines.empty() && (c != m_outlineColour || width != m_outlineWidth)) StrokeOutlines();
        m_outlineColour = c;
        m_outlineWidth = width;
        return !m_outlines.empty();
    }
    void AddOutline(const Outline& outline) { m_outlines.push_back(outline); }

    void StrokeOutlines()
    {
        if (m_outlines.empty()) return;
        // A path may not be built inside a PDF text object.
        EndText();
        Stroke(m_outlineColour, m_outlineWidth);
        for (const Outline& o : m_outlines) {
            if (o.rect) {
                Rectangle(o.x1, o.y1, o.x2, o.y2);
                continue;
            }
            HPDF_Page_MoveTo(m_page, static_cast<HPDF_REAL>(o.x1 * k), static_cast<HPDF_REAL>((m_pageH - o.y1) * k));
            HPDF_Page_LineTo(m_page, static_cast<HPDF_REAL>(o.x2 * k), static_cast<HPDF_REAL>((m_pageH - o.y2) * k));
        }
        HPDF_Page_Stroke(m_page);
        m_outlines.clear();
    }

    void EndText()
    {
        if (!m_inText) return;
        HPDF_Page_EndText(m_page);
        m_inText = false;
    }

    HPDF_Doc m_doc;
    HPDF_Page m_page;
    double m_pageH;
    std::vector<HPDF_Font>& m_fonts;
    bool m_inText = false;
    int m_font = -1;
    double m_size = 0;
    PdfColour m_fill, m_stroke;
    bool m_fillSet = false, m_strokeSet = false;
    // No real width is negative, so the first stroke on a page sets its width. The same holds for
    // m_font at -1: what is remembered here is valid for one page.
    double m_lineWidth = -1;
    std::vector<Outline> m_outlines;
    PdfColour m_outlineColour;
    double m_outlineWidth = 0;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // An empty search text would be found at every position and the loop would not end.
    if (from.empty()) return text;
    // Goes on behind the inserted text, so a replacement containing the search text is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Replays the recorded pages into a new libharu document and saves it. The pages are not changed,
// and fonts and images are loaded on first use and shared by the pages. The result is false when
// the library reports an error or the file's end is missing.
bool PdfDocument::Render(const wxString& path)
{
    RenderError error;
    HPDF_Doc doc = HPDF_New(OnHaruError, &error);
    if (!doc) return false;
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    if (!m_author.empty()) HPDF_SetInfoAttr(doc, HPDF_INFO_AUTHOR, ToLatin1CString(m_author).c_str());
    if (!m_title.empty()) HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, ToLatin1CString(m_title).c_str());
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "ZELVO");

    std::vector<HPDF_Font> fonts(12, nullptr);
    std::vector<HPDF_Image> images(m_images.size(), nullptr);
    const std::string alias = ToLatin1CString(m_alias);
    // The page count is final here, because SaveAsFile closes the document first.
    const std::string total = std::to_string(m_pages.size());
    const FontMetrics& metrics = Metrics();
    std::string replaced;

    for (const Page& page : m_pages) {
        if (error.code != HPDF_OK) break;
        HPDF_Page hpage = HPDF_AddPage(doc);
        HPDF_Page_SetWidth(hpage, static_cast<HPDF_REAL>(m_pageW * k));
        HPDF_Page_SetHeight(hpage, static_cast<HPDF_REAL>(m_pageH * k));
        PageWriter out(doc, hpage, m_pageH, fonts);
        // The alias is looked for once in the whole page, not in every text: the texts lie in op order, each
        // ending in a NUL, so an occurrence belongs to the text around it.
        const std::string_view texts(page.text.data(), page.textSize);
        // With no alias the position is npos, which is below no text's end, so the replacement is
        // skipped throughout.
        size_t nextAlias = alias.empty() ? std::string_view::npos : texts.find(alias);
        for (const Op& op : page.ops) {
            const Style& s = m_styles[op.style];
            // The recorded text, NUL-terminated in the page's buffer; the alias replaced where it occurs.
            const char* text = "";
            size_t length = 0;
            if (op.kind != PdfOpKind::Image && op.textLength) {
                text = page.text.data() + op.textOffset;
                length = op.textLength;
                const size_t end = static_cast<size_t>(op.textOffset) + op.textLength;
                // Earlier operations have moved nextAlias past their own ends, so a position below
                // this end lies in this text. The replacement happens before measuring, so
                // right-aligned and centred texts are placed by the real page count.
                if (nextAlias < end) {
                    replaced = ReplaceAll(std::string(text, length), alias, total);
                    text = replaced.c_str();
                    length = replaced.size();
                    nextAlias = texts.find(alias, end);
                }
            }
            const int font = FontIndex(s.family, s.bold, s.italic);
            const uint16_t* glyphs = metrics.width[font];
            const double fontH = s.size / k;
            // Same sum as StringWidthBytes, but in the recorded style and not the document's
            // current one.
            auto width = [&](const char* t, size_t n) {
                uint32_t sum = 0;
                for (size_t i = 0; i < n; ++i) sum += glyphs[static_cast<unsigned char>(t[i])];
                return sum * s.size / 1000.0 / k;
            };
            // A filled bar in the text colour: at a font height of 4 mm it is 0.2 mm thick and
            // starts 0.4 mm below the baseline.
            auto underline = [&](double x, double baseline, double w) {
                out.StartGraphics();
                out.Fill(s.text);
                out.Rectangle(x, baseline + 0.1 * fontH, w, 0.05 * fontH);
                HPDF_Page_Fill(hpage);
            };
            switch (op.kind) {
            case PdfOpKind::Cell: {
                const bool fill = (op.flags & kFill) != 0;
                if (fill) {
                    out.StartGraphics();
                    out.Fill(s.fill);
                    // Colours and width are set before the rectangle, since the graphics state may
                    // not change between building a path and painting it. A partial border is
                    // drawn as lines further down, over the fill.
                    if (op.border == PDF_BORDER_FRAME) out.Stroke(s.draw, s.lineWidth);
                    out.Rectangle(op.x, op.y, op.w, op.h);
                    if (op.border == PDF_BORDER_FRAME)
                        HPDF_Page_FillStroke(hpage);
                    else
                        HPDF_Page_Fill(hpage);
                } else if (op.border == PDF_BORDER_FRAME) {
                    out.OutlineRect(op.x, op.y, op.w, op.h, s.draw, s.lineWidth);
                }
                if (op.border && op.border != PDF_BORDER_FRAME) {
                    const double x1 = op.x, y1 = op.y, x2 = static_cast<double>(op.x) + op.w,
                                 y2 = static_cast<double>(op.y) + op.h;
                    if (op.border & PDF_BORDER_LEFT) out.OutlineLine(x1, y1, x1, y2, s.draw, s.lineWidth);
                    if (op.border & PDF_BORDER_TOP) out.OutlineLine(x1, y1, x2, y1, s.draw, s.lineWidth);
                    if (op.border & PDF_BORDER_RIGHT) out.OutlineLine(x2, y1, x2, y2, s.draw, s.lineWidth);
                    if (op.border & PDF_BORDER_BOTTOM) out.OutlineLine(x1, y2, x2, y2, s.draw, s.lineWidth);
                }
                if (!length) break;
                // Centres the text by eye: a cell at y 100 of height 10 with a font height of 4
                // gets its baseline at 100 + 5 + 1.2 = 106.2.
                const double baseline = op.y + 0.5 * op.h + 0.3 * fontH;
                if (op.align == PDF_ALIGN_JUSTIFY) {
                    const double tw = width(text, length);
                    const long spaces = std::count(text, text + length, ' ');
                    const double room = op.w - 2 * s.cellMargin - tw;
                    // A line with no blank, or one that already fills the cell, falls through to
                    // the left-aligned case.
                    if (spaces > 0 && room > 0) {
                        // Justified: each word placed by itself, the room shared among the blanks.
                        const double extra = room / spaces, space = width(" ", 1);
                        double x = op.x + s.cellMargin;
                        const std::string all(text, length);
                        size_t start = 0;
                        // Runs once more after the last blank and ends when start passes the size.
                        // Blanks in a row give empty words that draw nothing but still move x by a
                        // blank and its share. With 6 mm of room and 3 blanks the share is 2 mm.
                        while (start <= all.size()) {
                            size_t end = all.find(' ', start);
                            if (end == std::string::npos) end = all.size();
                            const std::string word = all.substr(start, end - start);
                            if (!word.empty()) out.ShowText(x, baseline, word.c_str(), font, s.size, s.text);
                            x += width(word.data(), word.size()) + space + extra;
                            start = end + 1;
                        }
                        // One bar under the full line, covering the widened blanks too.
                        if (s.underline) underline(op.x + s.cellMargin, baseline, op.w - 2 * s.cellMargin);
                        break;
                    }
                }
                // Left-aligned text needs no width unless it is underlined. Summed here rather than through
                // width(): right-aligned and centred columns measure every cell of a table.
                double dx = s.cellMargin, tw = 0;
                // A justified text that could not be stretched gets here too and keeps dx at the
                // cell margin.
                if (op.align == PDF_ALIGN_RIGHT || op.align == PDF_ALIGN_CENTER || s.underline) {
                    uint32_t sum = 0;
                    for (size_t i = 0; i < length; ++i) sum += glyphs[static_cast<unsigned char>(text[i])];
                    tw = sum * s.size / 1000.0 / k;
                }
                if (op.align == PDF_ALIGN_RIGHT)
                    dx = op.w - s.cellMargin - tw;
                else if (op.align == PDF_ALIGN_CENTER)
                    dx = (op.w - tw) / 2;
                out.ShowText(op.x + dx, baseline, text, font, s.size, s.text);
                if (s.underline) underline(op.x + dx, baseline, tw);
                break;
            }
            case PdfOpKind::Text:
                if (!length) break;
                out.ShowText(op.x, op.y, text, font, s.size, s.text);
                if (s.underline) underline(op.x, op.y, width(text, length));
                break;
            case PdfOpKind::Line:
                out.OutlineLine(op.x, op.y, op.w, op.h, s.draw, s.lineWidth);
                break;
            case PdfOpKind::Rect: {
                const bool fill = (op.flags & kFill) != 0, draw = (op.flags & kDraw) != 0;
                if (!fill) {
                    out.OutlineRect(op.x, op.y, op.w, op.h, s.draw, s.lineWidth);
                    break;
                }
                // Outlines gathered so far are stroked first, so the fill covers them as in the
                // recorded order.
                out.StartGraphics();
                out.Fill(s.fill);
                if (draw) out.Stroke(s.draw, s.lineWidth);
                out.Rectangle(op.x, op.y, op.w, op.h);
                if (draw)
                    HPDF_Page_FillStroke(hpage);
                else
                    HPDF_Page_Fill(hpage);
                break;
            }
            case PdfOpKind::Image: {
                uint32_t index = op.textOffset;
                // Loaded at its first use and kept for the whole document, so a logo on each page
                // is loaded once.
                if (!images[index]) {
                    wxCharBuffer file = m_images[index].path.fn_str();
                    images[index] = m_images[index].png ? HPDF_LoadPngImageFromFile(doc, file)
                                                        : HPDF_LoadJpegImageFromFile(doc, file);
                }
                if (!images[index]) break;
                out.StartGraphics();
                HPDF_Page_DrawImage(hpage, images[index], static_cast<HPDF_REAL>(op.x * k),
                                    static_cast<HPDF_REAL>((m_pageH - op.y - op.h) * k), static_cast<HPDF_REAL>(op.w * k),
                                    static_cast<HPDF_REAL>(op.h * k));
                break;
            }
            }
        }
    }
    // Saving can itself raise an error, so the code is read again afterwards.
    if (error.code == HPDF_OK) HPDF_SaveToFile(doc, path.fn_str());
    bool ok = error.code == HPDF_OK;
    // The library does not check the close that writes out its last buffer, which is all of a small document:
    // on a full disk the file comes out empty or cut short, so its end is read back.
    if (ok && !EndsWithEof(path)) {
        LogLine("No se pudo escribir el PDF completo");
        ok = false;
    }
    if (!ok) {
        char line[96];
        // When just the check of the file's end failed, the code is still HPDF_OK and this second
        // line shows zero.
        std::snprintf(line, sizeof line, "No se pudo escribir el PDF (error 0x%04lX)", static_cast<unsigned long>(error.code));
        LogLine(line);
    }
    // Also releases the fonts, images and pages that belong to the document; the page writers are
    // gone by now.
    HPDF_Free(doc);
    return ok;
}
