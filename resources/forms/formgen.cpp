// Generates the blank AcroForm PDFs of the printed forms from their field lists (fields/*.form).
//
//   zelvo_formgen FIELDS_DIR OUTPUT_DIR          writes OUTPUT_DIR/<form>.pdf for every FIELDS_DIR/<form>.form
//   zelvo_formgen --check FIELDS_DIR OUTPUT_DIR  fails when a committed form differs from its field list
//
// A field list is UTF-8 text, one statement a line ('#' starts a comment); lengths in millimetres:
//   titulo TEXT            the form's title, large and centred (also the document title)
//   subtitulo TEXT         a centred line under the title
//   seccion TEXT           a section band
//   campo NAME WIDTH "Label" [LINES] [izq|cen|der]
//                          a text field with its label above; fields stand side by side until the line is
//                          full; LINES > 1 makes a multi-line field
//   renglon                ends the current line of fields
//   texto TEXT             a paragraph of fixed text
//   tabla NAME             a table of fields, ended by "fin"; inside it:
//     columna WIDTH "Title" [izq|cen|der]
//     fila "Label"         a row whose first column prints the label; its other columns are the fields
//                          NAME_<row>_<column> (rows and columns counted from 1, the label column not counted)
//     filas N              N rows whose every column is a field NAME_<row>_<column>
//   firmas "Label" ["Label" ...]   signature lines side by side
//   espacio MM             vertical space
//   pagina                 a new page
//   incluye FILE           the statements of another file of FIELDS_DIR (fragments are named _*.inc)
// The output is deterministic, so the committed PDFs can be checked against their lists.
#include <hpdf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns each field list into a PDF written by hand as text, with libharu used only to measure the
// fonts. ReadInto converts every line to Latin-1, splits it with Words and passes it to
// Form::Statement, following included files into the same Form. The Form keeps a cursor that moves
// down the page, appends drawing operators to the current page's stream and records the fields.
// Fields of one line wait in m_row until EndRow lays them out, so whatever draws below them has to
// close the row first. Form::Pdf then numbers the objects and joins everything, and main writes
// the result or compares it with the file on disk.
const double kPageW = 612, kPageH = 792, kMargin = 42;
// Points per millimetre: 100 mm become 283.46 points. The usable width of 528 points is thus about
// 186.27 mm.
const double kPt = 72.0 / 25.4;

// Widths in thousandths of the font size, indexed by the character's byte. Entry 0 stays at zero
// because measuring starts at 1.
struct Metrics
{
    unsigned short regular[256], bold[256];
};

const Metrics& FontMetrics()
{
    // Measured once, on the first call. The libharu document serves only to reach its fonts and is
    // freed as soon as the widths are copied.
    static Metrics m = [] {
        Metrics r{};
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        HPDF_Font f1 = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
        HPDF_Font f2 = HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding");
        for (int c = 1; c < 256; ++c) {
            HPDF_BYTE b = static_cast<HPDF_BYTE>(c);
            r.regular[c] = static_cast<unsigned short>(HPDF_Font_TextWidth(f1, &b, 1).width);
            r.bold[c] = static_cast<unsigned short>(HPDF_Font_TextWidth(f2, &b, 1).width);
        }
        HPDF_Free(doc);
        return r;
    }();
    return m;
}

// Expects one byte per character, so text must have gone through ToLatin1. A sum of 2000 at size 8
// is 16 points.
double Width(const std::string& latin1, double size, bool bold)
{
    const unsigned short* w = bold ? FontMetrics().bold : FontMetrics().regular;
    double sum = 0;
    for (unsigned char c : latin1) sum += w[c];
    return sum * size / 1000.0;
}

// Yields one byte per character, as the width tables and the fonts' encoding need.
std::string ToLatin1(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = utf8[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Joins five bits of the first byte and six of the second: C3 B3 gives 0xC0 | 0x33 =
            // 0xF3, an accented o. Codes from 256 up have no single byte here and become a
            // question mark.
            unsigned code = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            out.push_back(code < 256 ? static_cast<char>(code) : '?');
            ++i;
        } else {
            // A longer sequence becomes one question mark, and its continuation bytes are skipped
            // so that they don't add more.
            out.push_back('?');
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

// Parentheses and backslashes delimit or escape PDF strings, so unescaped ones in a label would
// corrupt the object.
std::string PdfString(const std::string& latin1)
{
    std::string out = "(";
    for (char c : latin1) {
        if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + ")";
}

// Two decimals at most, without trailing zeros: 12.50 becomes 12.5 and 100.00 becomes 100. The
// decimal point is always printed, so stripping zeros stops there and never eats into the integer
// part.
std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value rounds to -0.00 and is written as plain 0.
    return s == "-0" ? "0" : s;
}

struct Field
{
    std::string name, label;
    // Counted from 0, an index into the form's pages.
    int page;
    // Measured from the bottom left corner of the page, with y growing upwards, unlike the layout
    // cursor.
    double x1, y1, x2, y2; // PDF coordinates
    bool multiline;
    // 0 left, 1 centre, 2 right, written unchanged as the field's /Q value.
    int align;
    double size;
};

// A field read but not yet placed: its position and final width depend on the others in its row.
struct PendingField
{
    std::string name, label;
    double width; // points
    int lines, align;
};

struct Column
{
    // In millimetres as read, converted each time the table is drawn, while PendingField already
    // holds points.
    double width;
    std::string title;
    int align;
};

// One form under construction. m_y is the distance from the top of the page to the next free
// position. Text, Box and AddField take such distances and turn them into PDF coordinates.
class Form
{
public:
    // Opens the first page at once, because Out writes to the last page and needs one to exist.
    explicit Form(std::string name) : m_name(std::move(name)) { NewPage(); }

    void Statement(const std::vector<std::string>& words, const std::string& rest, const std::string& where);
    std::string Pdf();
    bool InTable() const { return m_inTable; }

private:
    // Reports the position of the statement being processed, which is why Statement stores it
    // before anything can fail.
    void Fail(const std::string& what) const { throw std::runtime_error(m_where + ": " + what); }
    void NewPage()
    {
        m_pages.emplace_back();
        m_y = kMargin;
        m_x = kMargin;
        m_rowHeight = 0;
    }
    // Lays out the line of fields gathered so far: side by side with 8 points between them, narrowed
    // evenly when the gaps would not fit.
    void EndRow()
    {
        if (!m_row.empty()) {
            double sum = 0, height = 0;
            for (const PendingField& f : m_row) {
                sum += f.width;
                height = std::max(height, f.lines > 1 ? f.lines * 11 + 4.0 : 16.0);
            }
            // Statement admits fields by their widths alone, so the gaps may push the row past the
            // margin. Two fields of 264 points fill the 528; with the gap of 8 the scale is 520 /
            // 528, and each ends up 260 wide.
            double gaps = 8 * (m_row.size() - 1);
            double usable = kPageW - 2 * kMargin;
            double scale = sum + gaps > usable ? (usable - gaps) / sum : 1;
            // Asks for label, box and spacing together before drawing, so a row is never split
            // between pages.
            Need(8 + height + 6);
            double x = kMargin;
            for (const PendingField& f : m_row) {
                double w = f.width * scale;
                double boxH = f.lines > 1 ? f.lines * 11 + 4 : 16;
                // The label shrinks in half-point steps until it fits its field, but never below
                // 4.5.
                double size = 6.5;
                while (size > 4.5 && Width(f.label, size, false) > w) size -= 0.5;
                Out() += "0.3 g\n";
                Text(x, m_y, size, false, f.label);
                // The grey set for the label lasts in the page stream until changed, so black is
                // restored.
                Out() += "0 g\n";
                Box(x, m_y + 8, w, boxH, false, 0);
                AddField(f.name, f.label, x, m_y + 8, w, boxH, f.lines > 1, f.align, f.lines > 1 ? 8 : 9);
                x += w + 8;
            }
            m_y += 8 + height + 6;
            m_row.clear();
        }
        m_x = kMargin;
        m_rowHeight = 0;
    }
    // Starts a new page when the block would pass 750 points, the bottom margin. It must run
    // before the block draws, because it moves m_y and changes the page Out returns.
    void Need(double height)
    {
        if (m_y + height > kPageH - kMargin) NewPage();
    }
    std::string& Out() { return m_pages.back(); }
    // The baseline lies 0.8 of the font size below the top of the text: top 42 at size 13 gives
    // 792 - 42 - 10.4 = 739.6.
    double Base(double top, double size) const { return kPageH - top - size * 0.8; }
    void Text(double x, double top, double size, bool bold, const std::string& text)
    {
        Out() += "BT /" + std::string(bold ? "F2 " : "F1 ") + Num(size) + " Tf " + Num(x) + " " + Num(Base(top, size)) +
                 " Td " + PdfString(text) + " Tj ET\n";
    }
    // The rectangle operator takes the lower left corner, hence the subtraction of h. The grey
    // level matters only for a filled box; the colour goes back to black either way.
    void Box(double x, double top, double w, double h, bool fill, double grey)
    {
        if (fill)
            Out() += Num(grey) + " g " + Num(x) + " " + Num(kPageH - top - h) + " " + Num(w) + " " + Num(h) + " re f 0 g\n";
        else
            Out() += "0.5 w 0.45 G " + Num(x) + " " + Num(kPageH - top - h) + " " + Num(w) + " " + Num(h) + " re S 0 G\n";
    }
    void AddField(const std::string& name, const std::string& label, double x, double top, double w, double h,
                  bool multiline, int align, double size)
    {
        // Names are unique in the whole form, across its pages and tables.
        if (!m_names.insert(name).second) Fail("campo repetido " + name);
        for (char c : name)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) Fail("nombre de campo invalido " + name);
        // The field is set 1.5 points inside the box at the sides and 1 at top and bottom, so it
        // doesn't cover the frame. It belongs to the page open now, so any page break has to come
        // first.
        m_fields.push_back({name, label, static_cast<int>(m_pages.size()) - 1, x + 1.5, kPageH - top - h + 1, x + w - 1.5,
                            kPageH - top - 1, multiline, align, size});
    }
    // Fills each line with as many words as fit. A word wider than the line stays whole on a line
    // of its own, runs of blanks count as one, and empty text gives no lines.
    std::vector<std::string> Wrap(const std::string& text, double width, double size, bool bold) const
    {
        std::vector<std::string> lines;
        std::istringstream words(text);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && Width(candidate, size, bold) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    // The caller chooses what another word means: a column passes 0 and falls back to left, campo
    // passes -1 to recognise an unknown option.
    static int Align(const std::string& word, int fallback)
    {
        if (word == "izq") return 0;
        if (word == "cen") return 1;
        if (word == "der") return 2;
        return fallback;
    }
    void DrawTableHeader();
    void TableRow(const std::string* label);

    std::string m_name, m_title, m_where;
    std::vector<std::string> m_pages;
    std::vector<Field> m_fields;
    std::set<std::string> m_names;
    double m_x = kMargin, m_y = kMargin, m_rowHeight = 0; // m_x and m_rowHeight: kept for the row being laid out
    bool m_inTable = false;
    std::string m_table;
    std::vector<Column> m_columns;
    int m_tableRow = 0;
    std::vector<PendingField> m_row;
};

void Form::DrawTableHeader()
{
    double h = 14;
    // Asks for the header plus one row of 15 points, so a header is not left alone at the foot of
    // a page. The 15 must follow the row height in TableRow.
    Need(h + 15);
    double x = kMargin;
    for (const Column& c : m_columns) {
        double w = c.width * kPt;
        // Filled first and outlined second, as the fill would otherwise cover the frame.
        Box(x, m_y, w, h, true, 0.88);
        Box(x, m_y, w, h, false, 0);
        double size = 6.5;
        while (size > 4.5 && Width(c.title, size, true) > w - 4) size -= 0.5;
        Text(x + (w - Width(c.title, size, true)) / 2, m_y + (h - size) / 2, size, true, c.title);
        x += w;
    }
    m_y += h;
}

// A null label makes every column a field; otherwise the first column prints the label.
void Form::TableRow(const std::string* label)
{
    double h = 15;
    // A table that runs over the page repeats its header on the next one, while the row number
    // goes on, which keeps the field names unique.
    if (m_y + h > kPageH - kMargin) {
        NewPage();
        DrawTableHeader();
    }
    ++m_tableRow;
    double x = kMargin;
    int column = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        double w = c.width * kPt;
        Box(x, m_y, w, h, false, 0);
        if (label && i == 0) {
            double size = 7.5;
            while (size > 5 && Width(*label, size, false) > w - 4) size -= 0.5;
            Text(x + 2, m_y + (h - size) / 2, size, false, *label);
        } else {
            // Counts fields only. In table T, a first row with a label and two more columns gives
            // T_1_1 and T_1_2.
            ++column;
            AddField(m_table + "_" + std::to_string(m_tableRow) + "_" + std::to_string(column),
                     label ? *label + " / " + c.title : c.title, x, m_y, w, h, false, c.align, 8);
        }
        x += w;
    }
    m_y += h;
}

// Takes the statement both as words and as rest, the raw text after the first word. Fixed texts
// use rest, the statements with arguments use the words. Inside a table a separate, smaller set of
// statements applies.
void Form::Statement(const std::vector<std::string>& words, const std::string& rest, const std::string& where)
{
    m_where = where;
    const std::string& key = words[0];
    auto quoted = [&](size_t i) -> std::string {
        if (i >= words.size()) Fail("falta un texto");
        return words[i];
    };
    auto number = [&](size_t i) -> double {
        if (i >= words.size()) Fail("falta un numero");
        char* end = nullptr;
        double v = std::strtod(words[i].c_str(), &end);
        // The whole word must be a number greater than zero, so "12mm" and "0" are both refused.
        if (*end || v <= 0) Fail("numero invalido " + words[i]);
        return v;
    };
    if (m_inTable) {
        if (key == "columna") {
            // The header and the first rows are already drawn with the earlier columns, so the set
            // can no longer change.
            if (m_tableRow > 0) Fail("columna despues de las filas");
            m_columns.push_back({number(1), quoted(2), Align(words.size() > 3 ? words[3] : "", 0)});
            return;
        }
        if (m_columns.empty()) Fail("tabla sin columnas");
        // The header waits for the first row, when all the columns are known.
        if (m_tableRow == 0 && (key == "fila" || key == "filas")) DrawTableHeader();
        if (key == "fila") {
            std::string label = quoted(1);
            TableRow(&label);
        } else if (key == "filas") {
            int n = static_cast<int>(number(1));
            for (int i = 0; i < n; ++i) TableRow(nullptr);
        } else if (key == "fin") {
            m_inTable = false;
            m_y += 6;
        } else {
            Fail("se esperaba columna, fila, filas o fin");
        }
        return;
    }
    if (key == "titulo") {
        // Like the other statements that draw outside a table, it first closes the pending fields,
        // so the page keeps the order of the list.
        EndRow();
        m_title = rest;
        Need(30);
        for (const std::string& line : Wrap(rest, kPageW - 2 * kMargin, 13, true)) {
            Text((kPageW - Width(line, 13, true)) / 2, m_y, 13, true, line);
            m_y += 16;
        }
        m_y += 4;
    } else if (key == "subtitulo") {
        EndRow();
        Need(14);
        for (const std::string& line : Wrap(rest, kPageW - 2 * kMargin, 8.5, false)) {
            Text((kPageW - Width(line, 8.5, false)) / 2, m_y, 8.5, false, line);
            m_y += 11;
        }
        m_y += 4;
    } else if (key == "seccion") {
        EndRow();
        // The band takes 21 points of these 40; the rest keeps room for the start of what follows
        // it on the same page.
        Need(40);
        m_y += 3;
        // Draws the green band and leaves white as the fill colour for the title, after which
        // black is set again.
        Out() += "0.043 0.365 0.231 rg " + Num(kMargin) + " " + Num(kPageH - m_y - 13) + " " +
                 Num(kPageW - 2 * kMargin) + " 13 re f 1 g\n";
        Text(kMargin + 4, m_y + 3, 8, true, rest);
        Out() += "0 g\n";
        m_y += 18;
    } else if (key == "campo") {
        std::string name = quoted(1);
        double w = number(2) * kPt;
        std::string label = quoted(3);
        int lines = 1, align = 0;
        for (size_t i = 4; i < words.size(); ++i) {
            // A word that starts with a digit is the number of lines and any other an alignment,
            // so the two may come in either order.
            if (std::isdigit(static_cast<unsigned char>(words[i][0])))
                lines = static_cast<int>(number(i));
            else
                align = Align(words[i], -1);
            if (align < 0) Fail("opcion desconocida " + words[i]);
        }
        double used = 0;
        for (const PendingField& f : m_row) used += f.width;
        // Compares widths without gaps; EndRow makes room for those. Three fields of 62 mm add up
        // to 527.24 points and share a line, and a fourth of 10 mm starts the next. The 0.01
        // absorbs rounding from the millimetres.
        if (used + w > kPageW - 2 * kMargin + 0.01) EndRow();
        if (w > kPageW - 2 * kMargin + 0.01) Fail("campo mas ancho que la pagina");
        m_row.push_back({name, label, w, lines, align});
    } else if (key == "renglon") {
        EndRow();
    } else if (key == "texto") {
        EndRow();
        for (const std::string& line : Wrap(rest, kPageW - 2 * kMargin, 8, false)) {
            // Room is asked for line by line, so a long paragraph may continue on the next page.
            Need(11);
            Text(kMargin, m_y, 8, false, line);
            m_y += 10.5;
        }
        m_y += 5;
    } else if (key == "tabla") {
        EndRow();
        m_inTable = true;
        m_table = quoted(1);
        // The end of a table leaves its columns in place, so they are cleared here before the next
        // one.
        m_columns.clear();
        m_tableRow = 0;
    } else if (key == "firmas") {
        EndRow();
        size_t n = words.size() - 1;
        // Checked before the division by n below.
        if (n == 0) Fail("firmas sin etiquetas");
        Need(60);
        // Blank space for signing above the line. With the 18 points below it makes 56, within the
        // 60 asked for.
        m_y += 38;
        double slot = (kPageW - 2 * kMargin) / n;
        for (size_t i = 0; i < n; ++i) {
            // The line stops 12 points short of each end of its slot: with two signatures a slot
            // is 264 wide and the first line runs from 54 to 294.
            double x = kMargin + slot * i + 12;
            Out() += "0.5 w " + Num(x) + " " + Num(kPageH - m_y) + " m " + Num(x + slot - 24) + " " + Num(kPageH - m_y) +
                     " l S\n";
            const std::string& label = words[i + 1];
            Text(kMargin + slot * i + (slot - Width(label, 7.5, false)) / 2, m_y + 3, 7.5, false, label);
        }
        m_y += 18;
    } else if (key == "espacio") {
        EndRow();
        m_y += number(1) * kPt;
    } else if (key == "pagina") {
        EndRow();
        NewPage();
    } else {
        Fail("instruccion desconocida " + key);
    }
}

std::string Form::Pdf()
{
    // The last row of fields may still be pending, and drawing it can add a page, so it goes
    // before anything is counted.
    EndRow();
    if (m_title.empty()) throw std::runtime_error(m_name + ": sin titulo");
    // Objects: 1 catalog, 2 pages, 3 form, 4 and 5 fonts, 6 information, then page and content per page,
    // then the fields.
    const int pages = static_cast<int>(m_pages.size());
    // Each page takes two numbers, the page and then its content. With two pages these are 7, 8, 9
    // and 10, and the fields start at 11. Element 0 of objects stays empty, because PDF object 0
    // is the head of the free list.
    auto pageObj = [](int i) { return 7 + 2 * i; };
    const int firstField = 7 + 2 * pages;
    std::vector<std::string> objects(firstField + m_fields.size());
    std::string kids, fields;
    for (int i = 0; i < pages; ++i) kids += std::to_string(pageObj(i)) + " 0 R ";
    for (size_t f = 0; f < m_fields.size(); ++f) fields += std::to_string(firstField + f) + " 0 R ";
    objects[1] = "<< /Type /Catalog /Pages 2 0 R /AcroForm 3 0 R >>";
    objects[2] = "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages) + " >>";
    // No field carries a drawn appearance, so NeedAppearances asks the viewer to build it, using
    // the Helv font named here and in each field's /DA.
    objects[3] = "<< /Fields [ " + fields + "] /DR << /Font << /Helv 4 0 R /HeBo 5 0 R >> >> /DA (/Helv 0 Tf 0 g) "
                 "/NeedAppearances true >>";
    objects[4] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
    // Holds no creation date, which would make every run's output differ and break the comparison
    // made by --check.
    objects[6] = "<< /Title " + PdfString(m_title) + " /Creator (ZELVO) >>";
    for (int i = 0; i < pages; ++i) {
        std::string annots;
        for (size_t f = 0; f < m_fields.size(); ++f)
            if (m_fields[f].page == i) annots += std::to_string(firstField + f) + " 0 R ";
        objects[pageObj(i)] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R "
                              "/F2 5 0 R >> >> /Contents " + std::to_string(pageObj(i) + 1) + " 0 R /Annots [ " +
                              annots + "] >>";
        objects[pageObj(i) + 1] = "<< /Length " + std::to_string(m_pages[i].size()) + " >>\nstream\n" + m_pages[i] +
                                  "endstream";
    }
    for (size_t f = 0; f < m_fields.size(); ++f) {
        const Field& fd = m_fields[f];
        // Field and widget share one dictionary. /F 4 lets the field print, /Ff 4096 makes it
        // multi-line, and /TU shows the label as its description.
        objects[firstField + f] = "<< /Type /Annot /Subtype /Widget /FT /Tx /T " + PdfString(fd.name) + " /TU " +
                                  PdfString(fd.label) + " /Rect [" + Num(fd.x1) + " " + Num(fd.y1) + " " + Num(fd.x2) +
                                  " " + Num(fd.y2) + "] /P " + std::to_string(pageObj(fd.page)) + " 0 R /F 4 /DA (/Helv " +
                                  Num(fd.size) + " Tf 0 g) /Q " + std::to_string(fd.align) +
                                  (fd.multiline ? " /Ff 4096" : "") + " >>";
    }
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets(objects.size(), 0);
    for (size_t i = 1; i < objects.size(); ++i) {
        // Byte position of the object in the file, needed by the cross-reference table, so nothing
        // may be inserted into out before these objects afterwards.
        offsets[i] = out.size();
        out += std::to_string(i) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size()) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < objects.size(); ++i) {
        char line[24];
        // Each entry must be exactly 20 bytes long, including the blank before the line end,
        // because readers locate entries by multiplication.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[i]);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size()) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Splits a statement into words: "quoted texts" are one word each.
std::vector<std::string> Words(const std::string& line, std::string& rest)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // Runs when the second word is about to be read, so rest starts there and keeps its quotes
        // and inner blanks. It stays empty for a statement of one word.
        if (words.size() == 1) rest = line.substr(i);
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // Thrown without a position, which ReadInto adds. There is no escape for a quote
            // inside a quoted text.
            if (end == std::string::npos) throw std::runtime_error("comilla sin cerrar");
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
    return words;
}

void ReadInto(Form& form, const std::string& dir, const std::string& file, int depth)
{
    // The form's own file is depth 0 and includes may go down to depth 4. The limit also stops
    // files that include each other.
    if (depth > 4) throw std::runtime_error(file + ": inclusiones anidadas");
    std::ifstream in(dir + "/" + file);
    if (!in) throw std::runtime_error("no se puede leer " + file);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Converted before splitting, so all later code works with one byte per character.
        std::string line = ToLatin1(raw);
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string where = file + ":" + std::to_string(number);
        std::string rest;
        std::vector<std::string> words;
        try {
            words = Words(line, rest);
        } catch (const std::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
        if (words[0] == "incluye") {
            if (words.size() < 2) throw std::runtime_error(where + ": falta el archivo");
            // The included statements go into the same Form, so they continue its page, its row
            // and even an open table.
            ReadInto(form, dir, words[1], depth + 1);
            continue;
        }
        form.Statement(words, rest, where);
    }
    // Checked only for the outermost file, since a fragment may open a table that its includer
    // closes.
    if (depth == 0 && form.InTable()) throw std::runtime_error(file + ": tabla sin fin");
}

// A file that can't be opened gives an empty string, so under --check a missing PDF counts as
// different.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Exits with 2 for wrong arguments or when no field list is found, with 1 when any form fails or
// differs, and with 0 otherwise.
int main(int argc, char** argv)
{
    bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::fprintf(stderr, "uso: %s [--check] CAMPOS SALIDA\n", argv[0]);
        return 2;
    }
    std::string fieldsDir = argv[check ? 2 : 1], outputDir = argv[check ? 3 : 2];
    std::vector<std::string> forms;
    if (DIR* dir = opendir(fieldsDir.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // Only names ending in .form are taken, which leaves out the included fragments.
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".form") == 0) forms.push_back(name);
        }
        closedir(dir);
    }
    // Directory order is not defined, so sorting keeps the order of processing and of messages
    // stable.
    std::sort(forms.begin(), forms.end());
    if (forms.empty()) {
        std::fprintf(stderr, "no hay listas de campos en %s\n", fieldsDir.c_str());
        return 2;
    }
    int failures = 0;
    for (const std::string& file : forms) {
        std::string name = file.substr(0, file.size() - 5);
        // Each form has its own try, so an error in one is reported and counted while the others
        // are still handled.
        try {
            Form form(name);
            ReadInto(form, fieldsDir, file, 0);
            std::string pdf = form.Pdf();
            std::string target = outputDir + "/" + name + ".pdf";
            if (check) {
                if (ReadFile(target) != pdf) {
                    std::fprintf(stderr, "%s no corresponde a %s (regenere los formatos)\n", target.c_str(), file.c_str());
                    ++failures;
                }
            } else {
                std::ofstream out(target, std::ios::binary);
                out << pdf;
                if (!out) throw std::runtime_error("no se puede escribir " + target);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    if (!check && failures == 0) std::printf("%zu formatos generados\n", forms.size());
    return failures ? 1 : 0;
}
