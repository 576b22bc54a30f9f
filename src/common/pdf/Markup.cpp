// The markup renderer: a small XML reader, the layout of paragraphs and tables, and their drawing.
#include "common/pdf/Markup.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <wx/filename.h>
#include "common/Resources.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/PdfDocument.h"

namespace {

// ---------------------------------------------------------------------------------------------------------
// Reading

struct XmlNode
{
    // A text node uses only text and offset; an element uses name, attrs, children and offset.
    bool isText = false;
    std::string name; // lower case
    std::vector<std::pair<std::string, std::string>> attrs;
    std::string text;
    std::vector<XmlNode> children;
    size_t offset = 0; // where it starts in the markup, for messages

    // Gives a null pointer when the attribute is missing, which the Parse functions below accept.
    // With a repeated attribute the first one counts. The name to look for must be in lower case,
    // as the reader stores names that way.
    const std::string* Attr(const char* attr) const
    {
        for (const auto& a : attrs)
            if (a.first == attr) return &a.second;
        return nullptr;
    }
};

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The no-break space (0xA0) is not in this list, so AddText keeps it inside a word and no line
// breaks there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

class XmlReader
{
public:
    // Only references are kept, so the markup and the error string must outlive the reader. The
    // builder also uses the reader later, through Where, to place its own messages.
    XmlReader(const std::string& s, std::string& error) : m_s(s), m_error(error) {}

    // The root is a nameless holder for whatever stands at the top level; the empty closing name
    // tells Content that the end of the text, not an end tag, finishes it.
    bool Read(XmlNode& root) { return Content(root, std::string(), 0); }

    // "línea n" of an offset, for messages.
    std::string Where(size_t offset) const
    {
        size_t line = 1 + std::count(m_s.begin(), m_s.begin() + std::min(offset, m_s.size()), '\n');
        return Latin1("línea ") + std::to_string(line);
    }

private:
    // Returns false so that callers can report and give up in one statement; the message takes the
    // line of the current position.
    bool Fail(const std::string& what)
    {
        m_error = Where(m_pos) + ": " + what;
        return false;
    }
    // Near the end of the text the comparison covers fewer characters and simply does not match.
    // m_pos must not be past the end, or compare throws.
    bool StartsWith(const char* p) const { return m_s.compare(m_pos, std::strlen(p), p) == 0; }
    void SkipSpace()
    {
        while (m_pos < m_s.size() && IsSpace(m_s[m_pos])) ++m_pos;
    }
    // Returns an empty string, without moving, when no name character stands here; callers take
    // that as a syntax error. Lower case makes <B> and </b> a pair.
    std::string Name()
    {
        size_t start = m_pos;
        while (m_pos < m_s.size() && IsNameChar(m_s[m_pos])) ++m_pos;
        return Lower(m_s.substr(start, m_pos - start));
    }

    // An entity at m_pos (after '&'), appended to out.
    bool Entity(std::string& out)
    {
        // The semicolon must come within 10 characters after the '&'. Without this limit a bare
        // '&' would be paired with some semicolon far along in the text.
        size_t end = m_s.find(';', m_pos);
        if (end == std::string::npos || end - m_pos > 10) return Fail(Latin1("'&' sin escapar (escriba &amp;)"));
        std::string name = m_s.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        long code = -1;
        if (name == "amp") code = '&';
        else if (name == "lt") code = '<';
        else if (name == "gt") code = '>';
        else if (name == "quot") code = '"';
        else if (name == "apos") code = '\'';
        else if (name == "nbsp") code = 0xA0;
        else if (name.size() > 1 && name[0] == '#') {
            char* stop = nullptr;
            bool hex = name[1] == 'x' || name[1] == 'X';
            // For &#233; the digits start at position 1 and are read in base 10; for &#xE9; they
            // start at position 2 and are read in base 16. Both give 233. Leftover characters or a
            // code of 0 or less make the reference invalid.
            code = std::strtol(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
            if (*stop || code <= 0) return Fail(Latin1("referencia de carácter inválida &") + name + ";");
        } else {
            return Fail("entidad desconocida &" + name + ";");
        }
        // The text is held as one byte per character, so a code of 256 or more cannot be kept and
        // becomes a question mark: &#8364; gives '?'.
        out.push_back(code < 256 ? static_cast<char>(code) : '?');
        return true;
    }

    // Reads the children of one element, up to its end tag or, with an empty closing name, up to
    // the end of the text. Each nested element calls it again, so on success m_pos stands just
    // after the end tag it consumed. On failure the error is already set and the tree is partly
    // built, so it must not be used.
    bool Content(XmlNode& parent, const std::string& closing, int depth)
    {
        // Limits the recursion, here and in the builder that later walks the same tree: 64
        // elements may be open inside one another, and the content of a 65th is refused.
        if (depth > 64) return Fail("marcado demasiado anidado");
        std::string text;
        size_t textStart = m_pos;
        // Turns the text gathered so far into a child node. It runs before a tag is handled, so
        // text and elements keep their order in the children.
        auto flushText = [&] {
            if (text.empty()) return;
            if (!parent.children.empty() && parent.children.back().isText) {
                parent.children.back().text += text;
            } else {
                XmlNode node;
                node.isText = true;
                node.text = text;
                node.offset = textStart;
                parent.children.push_back(std::move(node));
            }
            text.clear();
        };
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (c == '&') {
                ++m_pos;
                if (!Entity(text)) return false;
                continue;
            }
            if (c != '<') {
                if (text.empty()) textStart = m_pos;
                text.push_back(c);
                ++m_pos;
                continue;
            }
            // Comments, CDATA and instructions leave the gathered text open: "ab<!-- x -->cd"
            // reads as the one text "abcd", without a break inside the word. Comments and CDATA
            // must be tested before the plain "<!" below, which would match them too and refuse
            // them.
            if (StartsWith("<!--")) {
                size_t end = m_s.find("-->", m_pos + 4);
                if (end == std::string::npos) return Fail("comentario sin cerrar");
                m_pos = end + 3;
                continue;
            }
            if (StartsWith("<![CDATA[")) {
                size_t end = m_s.find("]]>", m_pos + 9);
                if (end == std::string::npos) return Fail("CDATA sin cerrar");
                // The 9 is the length of the opening mark. The content is copied as it stands, so
                // an '&' or '<' in it needs no escape.
                text += m_s.substr(m_pos + 9, end - m_pos - 9);
                m_pos = end + 3;
                continue;
            }
            if (StartsWith("<?")) {
                size_t end = m_s.find("?>", m_pos + 2);
                if (end == std::string::npos) return Fail(Latin1("instrucción sin cerrar"));
                m_pos = end + 2;
                continue;
            }
            if (StartsWith("<!")) return Fail(Latin1("declaración no admitida"));
            flushText();
            if (StartsWith("</")) {
                m_pos += 2;
                std::string name = Name();
                SkipSpace();
                if (m_pos >= m_s.size() || m_s[m_pos] != '>') return Fail("se esperaba '>' tras </" + name);
                // At the top level no element is open, so any end tag there is an error; inside an
                // element the tag must close the innermost one, so <b><i></b> is refused.
                if (closing.empty()) return Fail("</" + name + "> sin apertura");
                if (name != closing) return Fail("se esperaba </" + closing + "> y hay </" + name + ">");
                ++m_pos;
                return true;
            }
            XmlNode element;
            element.offset = m_pos;
            ++m_pos;
            element.name = Name();
            if (element.name.empty()) return Fail(Latin1("'<' sin escapar (escriba &lt;)"));
            bool empty = false;
            for (;;) {
                SkipSpace();
                if (m_pos >= m_s.size()) return Fail("etiqueta <" + element.name + "> sin cerrar");
                // Tested before a name is read, because '/' is not a name character and would be
                // reported as an invalid attribute.
                if (StartsWith("/>")) {
                    m_pos += 2;
                    empty = true;
                    break;
                }
                if (m_s[m_pos] == '>') {
                    ++m_pos;
                    break;
                }
                std::string attr = Name();
                if (attr.empty()) return Fail(Latin1("atributo inválido en <") + element.name + ">");
                SkipSpace();
                if (m_pos >= m_s.size() || m_s[m_pos] != '=') return Fail("falta '=' tras " + attr);
                ++m_pos;
                SkipSpace();
                if (m_pos >= m_s.size() || (m_s[m_pos] != '"' && m_s[m_pos] != '\'')) return Fail("falta comilla en " + attr);
                // The value runs to the same kind of quote that opened it, so the other kind may
                // stand inside. Entities are decoded here as in text.
                char quote = m_s[m_pos++];
                std::string value;
                while (m_pos < m_s.size() && m_s[m_pos] != quote) {
                    if (m_s[m_pos] == '<') return Fail("'<' dentro del atributo " + attr);
                    if (m_s[m_pos] == '&') {
                        ++m_pos;
                        if (!Entity(value)) return false;
                    } else {
                        value.push_back(m_s[m_pos++]);
                    }
                }
                if (m_pos >= m_s.size()) return Fail("atributo " + attr + " sin cerrar");
                ++m_pos;
                element.attrs.emplace_back(attr, value);
            }
            // An element written as <br/> has no content to read. One written as <br> opens an
            // element and needs its </br>.
            if (!empty && !Content(element, element.name, depth + 1)) return false;
            parent.children.push_back(std::move(element));
            textStart = m_pos;
        }
        flushText();
        if (!closing.empty()) return Fail("falta </" + closing + ">");
        return true;
    }

    const std::string& m_s;
    std::string& m_error;
    size_t m_pos = 0;
};

// ---------------------------------------------------------------------------------------------------------
// What the markup says, ready to lay out

struct InlineStyle
{
    PdfFamily family = PdfFamily::Helvetica;
    bool bold = false, italic = false, underline = false;
    double size = 8;
    PdfColour colour;
    // Two uses depend on this: Painter skips setting a font already in use, and DrawLine joins
    // neighbouring pieces of equal style. A new field that changes the look must be compared here
    // too.
    bool operator==(const InlineStyle& o) const
    {
        return family == o.family && bold == o.bold && italic == o.italic && underline == o.underline &&
               size == o.size && colour == o.colour;
    }
};

struct Fragment
{
    // One word or part of a word, without blanks, as single-byte characters; empty for a line
    // break.
    std::string text;
    InlineStyle style;
    bool spaceBefore = false; // a line may break before it
    bool lineBreak = false;   // <br/>
};

struct Paragraph
{
    std::vector<Fragment> items;
    int align = PDF_ALIGN_LEFT;
    InlineStyle base; // the style an empty line takes its height from
};

struct TableCell
{
    Paragraph content;
    // Row keeps this at 1 or more; LayRow adds up that many column widths.
    int colspan = 1;
    // A combination of the PDF_BORDER bits; 0 draws no line.
    int border = 0;
    bool filled = false;
    PdfColour background;
};

struct TableRow
{
    std::vector<TableCell> cells;
    // Set for rows inside <thead>. These are drawn before the others and again at the top of each
    // page the table continues on.
    bool head = false;
};

struct Table
{
    std::vector<double> widths; // < 0: not given
    std::vector<TableRow> rows;
    double padding = 1;
    int align = PDF_ALIGN_LEFT;
};

struct Block
{
    // The kind decides which of the fields below have a meaning; the others keep their defaults.
    enum Kind { Text, Rule, Picture, Grid } kind = Text;
    Paragraph para;
    double width = 0, height = 0; // rule width; picture size (0 = from the image)
    int align = PDF_ALIGN_LEFT;
    InlineStyle style; // rule: its line height
    wxString path;
    int pixelsW = 0, pixelsH = 0;
    Table table;
};

// A missing or unknown value gives the fallback, so a wrong alignment does not stop the document.
int ParseAlign(const std::string* value, int fallback)
{
    if (!value) return fallback;
    std::string v = Lower(*value);
    if (v == "left") return PDF_ALIGN_LEFT;
    if (v == "center" || v == "centre") return PDF_ALIGN_CENTER;
    if (v == "right") return PDF_ALIGN_RIGHT;
    if (v == "justify") return PDF_ALIGN_JUSTIFY;
    return fallback;
}

// Accepts a number of 0 or more with an optional "mm" after it: "20", "20mm" and "20 mm" all give
// 20. "50%" and "-3" are refused. On failure out is left as it was, and callers rely on that by
// setting their default first.
bool ParseNumber(const std::string* value, double& out)
{
    if (!value) return false;
    char* end = nullptr;
    double v = std::strtod(value->c_str(), &end);
    while (end && IsSpace(*end)) ++end;
    if (end == value->c_str() || (end && *end && std::strcmp(end, "mm") != 0) || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

bool ParseColour(const std::string* value, PdfColour& out)
{
    if (!value || value->empty() || (*value)[0] != '#') return false;
    std::string hex = value->substr(1);
    // The short form doubles each digit: "#f80" becomes ff8800, that is 255, 136, 0.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    // The casts keep the lowest 8 bits of each shifted value, so for ff8800 the shift by 16 leaves
    // ff, the shift by 8 leaves 88 and the plain value leaves 00.
    out = PdfColour{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    return true;
}

// "1" means the whole frame. Otherwise each letter adds its side and other characters are passed
// over, so "LTR" gives left, top and right, while "0" and an empty value give no border.
int ParseBorder(const std::string& value)
{
    std::string v = Lower(value);
    if (v == "1") return PDF_BORDER_FRAME;
    int border = 0;
    for (char c : v) {
        if (c == 'l') border |= PDF_BORDER_LEFT;
        if (c == 't') border |= PDF_BORDER_TOP;
        if (c == 'r') border |= PDF_BORDER_RIGHT;
        if (c == 'b') border |= PDF_BORDER_BOTTOM;
    }
    return border;
}

// Turns the read markup into blocks; also checks the images, so that a document that would fail half-way
// fails before anything is drawn.
class Builder
{
public:
    Builder(PdfDocument& doc, const XmlReader& reader, std::string& error) : m_doc(doc), m_reader(reader), m_error(error) {}

    // The last Flush is needed because text after the last block tag is still waiting in
    // m_current.
    bool Build(const XmlNode& root, const InlineStyle& style)
    {
        m_current.base = style;
        if (!Children(root, style, false)) return false;
        Flush();
        return true;
    }

    // In document order. Drawing keeps pointers into these blocks, so the list must stay unchanged
    // while it is drawn.
    std::vector<Block> blocks;

private:
    bool Fail(const XmlNode& node, const std::string& what)
    {
        m_error = m_reader.Where(node.offset) + ": " + what;
        return false;
    }

    // For markup that can be left out without harm to the rest: it is logged and the work goes on,
    // whereas Fail stops the whole document.
    void Ignore(const XmlNode& node, const std::string& what)
    {
        LogLine(Latin1("Marcado, ") + m_reader.Where(node.offset) + ": " + what);
    }

    // Closes the running paragraph and stores it as a block. Blank text between two block tags
    // leaves no items, so it makes no empty paragraph. Alignment and base style stay in m_current
    // for the text that follows.
    void Flush()
    {
        if (!m_current.items.empty()) {
            Block block;
            block.kind = Block::Text;
            block.para = m_current;
            blocks.push_back(std::move(block));
        }
        m_current.items.clear();
        m_pendingSpace = false;
    }

    // Words of a text, whitespace collapsed: a word after a blank (or first on its line) may start a new line;
    // a word glued to the one before (a style change inside a word) may not.
    void AddText(const std::string& text, const InlineStyle& style, Paragraph& para)
    {
        std::string word;
        // A blank at the end of one text node counts for the next one. In "foo <b>bar</b>baz" the
        // blank after foo is carried to bar, which may start a new line, while baz has none before
        // it and stays glued to bar.
        bool gap = m_pendingSpace;
        auto endWord = [&] {
            if (word.empty()) return;
            Fragment f;
            f.text = word;
            f.style = style;
            // The first word of a paragraph or after a break counts as having a blank before it,
            // so a line may start with it; Lay gives no width to a blank at the start of a line.
            f.spaceBefore = gap || para.items.empty() || para.items.back().lineBreak;
            para.items.push_back(std::move(f));
            word.clear();
            gap = false;
        };
        for (char c : text) {
            if (IsSpace(c)) {
                endWord();
                gap = true;
            } else {
                word.push_back(c);
            }
        }
        endWord();
        m_pendingSpace = gap;
    }

    static void BreakLine(Paragraph& para, const InlineStyle& style)
    {
        Fragment f;
        f.lineBreak = true;
        f.style = style;
        para.items.push_back(f);
    }

    // A line already ended is not ended twice: an empty line would show.
    static void EndOpenLine(Paragraph& para, const InlineStyle& style)
    {
        if (!para.items.empty() && !para.items.back().lineBreak) BreakLine(para, style);
    }

    bool Children(const XmlNode& node, const InlineStyle& style, bool inCell)
    {
        for (const XmlNode& child : node.children)
            if (!Node(child, style, inCell)) return false;
        return true;
    }

    // Inline tags change a copy of the style and pass it down, so the change ends with the
    // element. Block tags close the running paragraph first. A tag that is not known is logged and
    // its content is still used.
    bool Node(const XmlNode& node, const InlineStyle& style, bool inCell)
    {
        // With inCell set, m_cell must point to the cell being filled; Row sets it before it comes
        // here and clears it afterwards.
        Paragraph& para = inCell ? *m_cell : m_current;
        if (node.isText) {
            AddText(node.text, style, para);
            return true;
        }
        const std::string& n = node.name;
        InlineStyle inner = style;
        if (n == "b" || n == "strong") {
            inner.bold = true;
            return Children(node, inner, inCell);
        }
        if (n == "i" || n == "em") {
            inner.italic = true;
            return Children(node, inner, inCell);
        }
        if (n == "u") {
            inner.underline = true;
            return Children(node, inner, inCell);
        }
        if (n == "font") {
            // An unknown face, size or colour is logged and the inherited value stays, so one
            // wrong attribute does not cost the others.
            if (const std::string* face = node.Attr("face")) {
                std::string f = Lower(*face);
                if (f == "arial" || f == "helvetica") inner.family = PdfFamily::Helvetica;
                else if (f == "times") inner.family = PdfFamily::Times;
                else if (f == "courier") inner.family = PdfFamily::Courier;
                else Ignore(node, "tipo de letra desconocido " + *face);
            }
            double size;
            if (ParseNumber(node.Attr("size"), size) && size > 0) inner.size = size;
            else if (node.Attr("size")) Ignore(node, Latin1("tamaño inválido ") + *node.Attr("size"));
            PdfColour colour;
            if (ParseColour(node.Attr("color"), colour)) inner.colour = colour;
            else if (node.Attr("color")) Ignore(node, "color inválido " + *node.Attr("color"));
            return Children(node, inner, inCell);
        }
        if (n == "br") {
            BreakLine(para, style);
            // A blank just before the break is dropped, as it would mean nothing at the start of
            // the next line.
            m_pendingSpace = false;
            return true;
        }
        if (n == "p") {
            if (inCell) {
                // Inside a cell a paragraph is a line of its own.
                EndOpenLine(para, style);
                if (!Children(node, style, true)) return false;
                EndOpenLine(para, style);
                m_pendingSpace = false;
                return true;
            }
            Flush();
            // Text before the <p> has been flushed with its own alignment. The saved values come
            // back after the element, so loose text behind </p> follows the surroundings again,
            // also when paragraphs are nested.
            int savedAlign = m_current.align;
            InlineStyle savedBase = m_current.base;
            m_current.align = ParseAlign(node.Attr("align"), PDF_ALIGN_LEFT);
            m_current.base = style;
            if (!Children(node, style, false)) return false;
            Flush();
            m_current.align = savedAlign;
            m_current.base = savedBase;
            return true;
        }
        if (n == "hr" || n == "img" || n == "table") {
            // Refused because these add blocks of their own to the page, while a cell holds a
            // single paragraph. It also means one m_cell pointer is enough, since cells cannot
            // nest.
            if (inCell) return Fail(node, "<" + n + "> no se admite dentro de una celda");
            Flush();
            if (n == "hr") return Rule(node, style);
            if (n == "img") return Picture(node);
            return Grid(node, style);
        }
        // Grid and Row take these tags directly from a table's children, so meeting one here means
        // it stands in the wrong place.
        if (n == "tr" || n == "td" || n == "th" || n == "thead" || n == "tbody" || n == "colgroup" || n == "col")
            return Fail(node, "<" + n + "> fuera de una tabla");
        Ignore(node, "se ignora la etiqueta <" + n + ">");
        return Children(node, style, inCell);
    }

    bool Rule(const XmlNode& node, const InlineStyle& style)
    {
        Block block;
        block.kind = Block::Rule;
        block.style = style;
        // Without a usable width the value stays 0, which the drawing takes as the full width.
        ParseNumber(node.Attr("width"), block.width);
        block.align = ParseAlign(node.Attr("align"), PDF_ALIGN_LEFT);
        blocks.push_back(std::move(block));
        return true;
    }

    bool Picture(const XmlNode& node)
    {
        const std::string* src = node.Attr("src");
        if (!src || src->empty()) return Fail(node, "<img> sin src");
        wxString name = FromLatin1(*src);
        wxString path = name;
        // A relative name is looked for in the resource folder first and, if it is not there, used
        // as given, relative to the working directory.
        if (!wxFileName(name).IsAbsolute()) {
            path = ResourcePath(name);
            if (!wxFileExists(path)) path = name;
        }
        Block block;
        block.kind = Block::Picture;
        block.path = path;
        // Reading the size here serves twice: an unreadable image stops the document before
        // drawing starts, and the pixel counts are at hand when the picture's size is worked out.
        if (!m_doc.ImageSize(path, block.pixelsW, block.pixelsH))
            return Fail(node, "no se puede leer la imagen " + *src);
        ParseNumber(node.Attr("width"), block.width);
        ParseNumber(node.Attr("height"), block.height);
        block.align = ParseAlign(node.Attr("align"), PDF_ALIGN_LEFT);
        blocks.push_back(std::move(block));
        return true;
    }

    // Adds one row to the table. Blank text between cells is skipped, but any other text there is
    // an error, since it would have no place in the grid.
    bool Row(const XmlNode& tr, const InlineStyle& style, bool head, int tableBorder, Table& table)
    {
        TableRow row;
        row.head = head;
        PdfColour rowBackground;
        bool rowFilled = ParseColour(tr.Attr("bgcolor"), rowBackground);
        for (const XmlNode& td : tr.children) {
            if (td.isText) {
                if (td.text.find_first_not_of(" \t\r\n") != std::string::npos)
                    return Fail(td, "texto fuera de una celda");
                continue;
            }
            if (td.name != "td" && td.name != "th") return Fail(td, "<" + td.name + "> dentro de <tr>");
            TableCell cell;
            InlineStyle cellStyle = style;
            // A header cell is bold and centred unless its own markup says otherwise. The style is
            // a copy, so the cells after it are not affected.
            if (td.name == "th") cellStyle.bold = true;
            cell.content.base = cellStyle;
            cell.content.align = ParseAlign(td.Attr("align"), td.name == "th" ? PDF_ALIGN_CENTER : PDF_ALIGN_LEFT);
            double span = 1;
            // A span below 1 or unreadable leaves 1, and a fraction is cut: 2.7 gives 2.
            if (ParseNumber(td.Attr("colspan"), span) && span >= 1) cell.colspan = static_cast<int>(span);
            // A cell's own border attribute replaces the table's, also when it gives no sides:
            // border="0" takes the lines off that cell alone.
            cell.border = td.Attr("border") ? ParseBorder(*td.Attr("border")) : tableBorder;
            cell.filled = ParseColour(td.Attr("bgcolor"), cell.background);
            // The row's colour serves only where the cell has no valid colour of its own.
            if (!cell.filled && rowFilled) {
                cell.filled = true;
                cell.background = rowBackground;
            }
            m_cell = &cell.content;
            // A blank left over from the cell before must not reach this one. The pointer is
            // cleared after the content is read because cell is a local that is moved into the row
            // below.
            m_pendingSpace = false;
            bool ok = Children(td, cellStyle, true);
            m_cell = nullptr;
            if (!ok) return false;
            row.cells.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
        return true;
    }

    // Rows are stored in the order they are read, whether they stand in <thead>, in <tbody> or
    // directly in the table; only those of <thead> are marked as head.
    bool Grid(const XmlNode& node, const InlineStyle& style)
    {
        Block block;
        block.kind = Block::Grid;
        Table& table = block.table;
        int border = node.Attr("border") ? ParseBorder(*node.Attr("border")) : 0;
        double padding;
        if (ParseNumber(node.Attr("cellpadding"), padding)) table.padding = padding;
        table.align = ParseAlign(node.Attr("align"), PDF_ALIGN_LEFT);
        for (const XmlNode& part : node.children) {
            if (part.isText) {
                if (part.text.find_first_not_of(" \t\r\n") != std::string::npos)
                    return Fail(part, "texto fuera de una celda");
                continue;
            }
            if (part.name == "colgroup") {
                for (const XmlNode& col : part.children) {
                    if (col.isText) continue;
                    if (col.name != "col") return Fail(col, "<" + col.name + "> dentro de <colgroup>");
                    // -1 marks a column without a given width, which ColumnWidths later fills with
                    // a share of what is left. A <col> with width 20 and span 3 gives three
                    // columns of 20.
                    double width = -1, span = 1;
                    ParseNumber(col.Attr("width"), width);
                    if (!ParseNumber(col.Attr("span"), span) || span < 1) span = 1;
                    for (int i = 0; i < static_cast<int>(span); ++i) table.widths.push_back(width);
                }
            } else if (part.name == "thead" || part.name == "tbody") {
                for (const XmlNode& tr : part.children) {
                    if (tr.isText) continue;
                    if (tr.name != "tr") return Fail(tr, "<" + tr.name + "> dentro de <" + part.name + ">");
                    if (!Row(tr, style, part.name == "thead", border, table)) return false;
                }
            } else if (part.name == "tr") {
                if (!Row(part, style, false, border, table)) return false;
            } else {
                return Fail(part, "<" + part.name + "> dentro de <table>");
            }
        }
        blocks.push_back(std::move(block));
        return true;
    }

    PdfDocument& m_doc;
    const XmlReader& m_reader;
    std::string& m_error;
    Paragraph m_current;
    Paragraph* m_cell = nullptr;
    bool m_pendingSpace = false;
};

// ---------------------------------------------------------------------------------------------------------
// Layout and drawing

const char* FamilyName(PdfFamily family)
{
    return family == PdfFamily::Times ? "Times" : family == PdfFamily::Courier ? "Courier" : "Helvetica";
}

// Turns the size in points into millimetres, the unit of the page's other measures.
double FontHeight(const InlineStyle& s) { return s.size / PdfDocument::kPointsPerMm; }
double LineHeightOf(const InlineStyle& s) { return 1.25 * FontHeight(s); }

struct Piece
{
    // Points into the paragraph's own items, so the paragraph must outlive the laid lines and must
    // not change in between.
    const Fragment* fragment;
    std::string text; // the part of the fragment on this line
    // x counts from the start of the line and includes the blank before the piece; DrawLine adds
    // the left edge, the alignment and the stretch.
    double x, width;
    bool gap;         // a blank before it
};

struct LaidLine
{
    std::vector<Piece> pieces;
    double width = 0, height = 0, fontHeight = 0;
    // True when a <br/> ended the line; such a line is not stretched in justified text.
    bool hardBreak = false;
};

class Painter
{
public:
    explicit Painter(PdfDocument& doc) : m_doc(doc) {}

    // Sets font and colour only when they differ from the last ones set. Underline is no part of
    // the font style here because DrawLine draws it as a thin bar. Code that changes the
    // document's font or text colour past this method would make the remembered style wrong.
    void Use(const InlineStyle& s)
    {
        if (m_inUse && s == m_style) return;
        wxString style;
        if (s.bold) style += "B";
        if (s.italic) style += "I";
        m_doc.SetFont(FamilyName(s.family), style, s.size);
        m_doc.SetTextColour(s.colour.r, s.colour.g, s.colour.b);
        m_style = s;
        m_inUse = true;
    }

    double Width(const std::string& text, const InlineStyle& s)
    {
        // The document measures with its current font, so the style must be in use first.
        Use(s);
        return m_doc.StringWidthBytes(text);
    }

    // Breaks a paragraph into lines no wider than width where blanks allow it. Positions are
    // relative to each line, so the result can be drawn at any height, and more than once. A
    // paragraph without items gives no lines at all.
    std::vector<LaidLine> Lay(const Paragraph& para, double width)
    {
        std::vector<LaidLine> lines;
        LaidLine line;
        auto close = [&](bool hard, const InlineStyle& style) {
            // An empty line, as between two <br/>, has no piece to take a height from, so it gets
            // that of the style in force.
            if (line.pieces.empty()) {
                line.height = LineHeightOf(style);
                line.fontHeight = FontHeight(style);
            }
            line.hardBreak = hard;
            lines.push_back(std::move(line));
            line = LaidLine();
        };
        auto place = [&](const Fragment& f, const std::string& text, double w, bool gap) {
            // A blank counts only between two pieces. At the start of a line it is dropped, so
            // wrapped lines begin flush at the edge.
            double space = gap && !line.pieces.empty() ? Width(" ", f.style) : 0;
            Piece piece{&f, text, line.width + space, w, gap && !line.pieces.empty()};
            line.width += space + w;
            // The tallest piece decides for the whole line, so mixed sizes do not run into the
            // lines above or below.
            line.height = std::max(line.height, LineHeightOf(f.style));
            line.fontHeight = std::max(line.fontHeight, FontHeight(f.style));
            line.pieces.push_back(std::move(piece));
        };
        const std::vector<Fragment>& items = para.items;
        for (size_t i = 0; i < items.size(); ++i) {
            const Fragment& f = items[i];
            if (f.lineBreak) {
                close(true, f.style);
                continue;
            }
            double w = Width(f.text, f.style);
            if (f.spaceBefore && !line.pieces.empty()) {
                // Fragments glued to this one (no blank between) move to the next line with it.
                double group = w;
                for (size_t j = i + 1; j < items.size() && !items[j].lineBreak && !items[j].spaceBefore; ++j)
                    group += Width(items[j].text, items[j].style);
                // With a width of 50, 30 already used, a blank of 2, a word of 10 and a glued part
                // of 12, the sum is 54, so both parts go to the next line together. Testing the
                // word alone (42) would split them.
                if (line.width + Width(" ", f.style) + group > width) close(false, f.style);
            }
            if (line.pieces.empty() && w > width) {
                // A word wider than the line is cut where it must.
                std::string rest = f.text;
                while (!rest.empty()) {
                    // At least one character is taken per line even if it is too wide, or the loop
                    // would not end in a very narrow cell. The last part leaves its line open, so
                    // the next word can follow on it.
                    size_t n = 1;
                    while (n < rest.size() && Width(rest.substr(0, n + 1), f.style) <= width) ++n;
                    std::string part = rest.substr(0, n);
                    rest.erase(0, n);
                    place(f, part, Width(part, f.style), false);
                    if (!rest.empty()) close(false, f.style);
                }
                continue;
            }
            place(f, f.text, w, f.spaceBefore);
        }
        // Only a line with pieces is closed here, so a <br/> at the very end adds no empty line:
        // "a<br/>" gives one line and "a<br/><br/>" gives two.
        if (!line.pieces.empty()) close(false, para.base);
        return lines;
    }

    // The lowest y that content may reach before the bottom margin begins.
    double BreakLine() const { return m_doc.GetPageHeight() - m_doc.GetBreakMargin(); }
    bool Breaks() const { return m_doc.GetAutoPageBreak(); }

    // Starts a new page when the height does not fit below y (and y is not already the top of the page).
    void Room(double& y, double height)
    {
        // The test against the page top lets something taller than a page be drawn where it is;
        // without it a new page would be started that has no more room than the last. The small
        // tolerance absorbs rounding. With automatic breaks off in the document, no page is added.
        if (Breaks() && y + height > BreakLine() && y > m_pageTop + 1e-6) {
            m_doc.AddPage();
            // Makes the next Use set font and colour again on the new page instead of relying on
            // what was set on the old one.
            m_inUse = false;
            y = m_doc.GetY();
            m_pageTop = y;
        }
    }
    void SetPageTop(double y) { m_pageTop = y; }

    // Draws one laid line with its top-left corner at x, y. last marks the final line of a
    // paragraph, which is not stretched in justified text.
    void DrawLine(const LaidLine& line, double x, double y, double width, int align, bool last)
    {
        double offset = 0, extra = 0;
        int gaps = 0;
        for (const Piece& p : line.pieces) gaps += p.gap ? 1 : 0;
        if (align == PDF_ALIGN_CENTER) offset = (width - line.width) / 2;
        else if (align == PDF_ALIGN_RIGHT) offset = width - line.width;
        else if (align == PDF_ALIGN_JUSTIFY && !last && !line.hardBreak && gaps > 0) extra = (width - line.width) / gaps;
        // The baseline comes from the line's largest height, so pieces of different sizes stand on
        // one line. For a single size the height is 1.25 font heights, which puts the baseline
        // 0.625 + 0.3 = 0.925 font heights below the top.
        double baseline = y + 0.5 * line.height + 0.3 * line.fontHeight;
        double shift = 0;
        size_t i = 0;
        while (i < line.pieces.size()) {
            const Piece& first = line.pieces[i];
            // The stretch adds up along the line: with 3 per gap, the piece after the third gap
            // moves right by 9.
            if (first.gap) shift += extra;
            std::string text = first.text;
            double start = x + offset + first.x + shift;
            size_t j = i + 1;
            // Pieces of one style run together as one text when nothing is spread between them.
            while (extra == 0 && j < line.pieces.size() && line.pieces[j].fragment->style == first.fragment->style) {
                if (line.pieces[j].gap) text += ' ';
                text += line.pieces[j].text;
                ++j;
            }
            // The style includes underline, so a joined run is underlined as one bar that also
            // covers its blanks. In stretched text each piece has its own bar.
            const InlineStyle& s = first.fragment->style;
            Use(s);
            m_doc.TextBytes(start, baseline, text);
            if (s.underline) {
                double w = m_doc.StringWidthBytes(text);
                m_doc.SetFillColour(s.colour.r, s.colour.g, s.colour.b);
                m_doc.Rect(start, baseline + 0.1 * FontHeight(s), w, 0.05 * FontHeight(s), "F");
            }
            i = j;
        }
        // Kept for Draw, which hands the height of the last line drawn to the document at the end.
        m_lastHeight = line.height;
    }

    double LastHeight() const { return m_lastHeight; }

private:
    PdfDocument& m_doc;
    InlineStyle m_style;
    bool m_inUse = false;
    double m_pageTop = 0;
    double m_lastHeight = 0;
};

struct LaidCell
{
    // Points into the table, as row does in LaidRow; the blocks must stay in place while the table
    // is drawn.
    const TableCell* cell;
    // x is the position on the page, since LayRow starts from the table's left edge.
    double x, width;
    std::vector<LaidLine> lines;
};

struct LaidRow
{
    const TableRow* row;
    std::vector<LaidCell> cells;
    double height = 0;
};

class Renderer
{
public:
    Renderer(PdfDocument& doc) : m_doc(doc), m_paint(doc) {}

    // Goes down the page with its own y and leaves the document's cursor alone until the end,
    // where it is set below the last block. Room may change y to the top of a new page, so each
    // block asks for room before it draws and adds its height afterwards.
    void Draw(const std::vector<Block>& blocks)
    {
        double left = m_doc.GetLeftMargin();
        double width = m_doc.GetPageWidth() - m_doc.GetRightMargin() - left;
        double y = m_doc.GetY();
        m_paint.SetPageTop(y);
        for (const Block& block : blocks) {
            switch (block.kind) {
            case Block::Text: {
                std::vector<LaidLine> lines = m_paint.Lay(block.para, width);
                for (size_t i = 0; i < lines.size(); ++i) {
                    // Room is asked for line by line, so a long paragraph runs on over the page
                    // break.
                    m_paint.Room(y, lines[i].height);
                    m_paint.DrawLine(lines[i], left, y, width, block.para.align, i + 1 == lines.size());
                    y += lines[i].height;
                }
                break;
            }
            case Block::Rule: {
                double h = LineHeightOf(block.style);
                m_paint.Room(y, h);
                // A rule wider than the space between the margins is cut to that space. The line
                // runs through the middle of one text line's height, which leaves some air above
                // and below.
                double w = block.width > 0 ? std::min(block.width, width) : width;
                double x = left + (block.align == PDF_ALIGN_CENTER ? (width - w) / 2 : block.align == PDF_ALIGN_RIGHT ? width - w : 0);
                m_doc.SetDrawColour(0);
                m_doc.SetLineWidth(0.2);
                m_doc.Line(x, y + h / 2, x + w, y + h / 2);
                y += h;
                break;
            }
            case Block::Picture: {
                double w = block.width, h = block.height;
                // With no size given, one pixel counts as one point: 144 pixels give 50.8 mm. With
                // one side given, the other follows from the pixel proportions; with both given,
                // the picture may be distorted.
                if (w == 0 && h == 0) {
                    w = block.pixelsW * 25.4 / 72.0;
                    h = block.pixelsH * 25.4 / 72.0;
                } else if (w == 0) {
                    w = h * block.pixelsW / block.pixelsH;
                } else if (h == 0) {
                    h = w * block.pixelsH / block.pixelsW;
                }
                if (w > width) {
                    // The height is scaled before the width is overwritten, because the ratio
                    // needs the old width: 200 x 100 on a line of 180 becomes 180 x 90.
                    h = h * width / w;
                    w = width;
                }
                m_paint.Room(y, h);
                double x = left + (block.align == PDF_ALIGN_CENTER ? (width - w) / 2 : block.align == PDF_ALIGN_RIGHT ? width - w : 0);
                m_doc.Image(block.path, x, y, w, h);
                y += h;
                break;
            }
            case Block::Grid:
                DrawTable(block.table, left, width, y);
                break;
            }
        }
        m_doc.SetXY(left, y);
        if (m_paint.LastHeight() > 0) m_doc.SetLineHeight(m_paint.LastHeight());
    }

private:
    // The number of columns is the larger of the declared ones and the longest row with its spans
    // counted, so each cell finds its columns in the list.
    std::vector<double> ColumnWidths(const Table& table, double available)
    {
        size_t columns = table.widths.size();
        for (const TableRow& row : table.rows) {
            size_t n = 0;
            for (const TableCell& c : row.cells) n += c.colspan;
            columns = std::max(columns, n);
        }
        std::vector<double> widths(columns, -1);
        double given = 0;
        size_t open = 0;
        for (size_t c = 0; c < columns; ++c) {
            if (c < table.widths.size() && table.widths[c] >= 0) {
                widths[c] = table.widths[c];
                given += widths[c];
            } else {
                ++open;
            }
        }
        // What is left goes in equal parts to the columns without a width: of 190, with 40 and 30
        // given and two open, each gets 60. The minimum of 10 keeps such columns usable when
        // little is left, and the table may then be wider than the space available.
        double share = open ? std::max(10.0, (available - given) / open) : 0;
        for (double& w : widths)
            if (w < 0) w = share;
        return widths;
    }

    // Lays the cells side by side from x0 and finds the row's height, which is that of its tallest
    // cell with padding above and below. No y is involved, so a head row is laid once and drawn on
    // several pages.
    LaidRow LayRow(const TableRow& row, const std::vector<double>& widths, double x0, double padding)
    {
        LaidRow laid;
        laid.row = &row;
        size_t column = 0;
        double x = x0;
        for (const TableCell& cell : row.cells) {
            double w = 0;
            // A cell covers as many columns as its span says: with columns of 30, 40 and 50, a
            // first cell of span 2 is 70 wide and the next one starts at column 2.
            for (int s = 0; s < cell.colspan && column < widths.size(); ++s) w += widths[column++];
            // Padding wider than the cell would give a negative width, so the text width is held
            // at 0 or more.
            LaidCell lc{&cell, x, w, m_paint.Lay(cell.content, std::max(0.0, w - 2 * padding))};
            double h = 0;
            for (const LaidLine& l : lc.lines) h += l.height;
            // An empty cell still takes the height of one line, so a row of empty cells does not
            // collapse.
            if (lc.lines.empty()) h = LineHeightOf(cell.content.base);
            laid.height = std::max(laid.height, h + 2 * padding);
            x += w;
            laid.cells.push_back(std::move(lc));
        }
        return laid;
    }

    // Within a cell the background comes first, then the borders, then the text, so that nothing
    // is covered. Background and borders use the height of the whole row, so neighbouring cells
    // end level; the text starts at the top of its cell.
    void DrawRow(const LaidRow& row, double y, double padding)
    {
        for (const LaidCell& c : row.cells) {
            if (c.cell->filled) {
                m_doc.SetFillColour(c.cell->background.r, c.cell->background.g, c.cell->background.b);
                m_doc.Rect(c.x, y, c.width, row.height, "F");
            }
            int b = c.cell->border;
            if (b) {
                m_doc.SetDrawColour(0);
                m_doc.SetLineWidth(0.2);
                if (b & PDF_BORDER_LEFT) m_doc.Line(c.x, y, c.x, y + row.height);
                if (b & PDF_BORDER_TOP) m_doc.Line(c.x, y, c.x + c.width, y);
                if (b & PDF_BORDER_RIGHT) m_doc.Line(c.x + c.width, y, c.x + c.width, y + row.height);
                if (b & PDF_BORDER_BOTTOM) m_doc.Line(c.x, y + row.height, c.x + c.width, y + row.height);
            }
            double ly = y + padding;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                m_paint.DrawLine(c.lines[i], c.x + padding, ly, std::max(0.0, c.width - 2 * padding),
                                 c.cell->content.align, i + 1 == c.lines.size());
                ly += c.lines[i].height;
            }
        }
    }

    // Lays all rows first, then draws them. y belongs to the caller and ends below the last row.
    // Rows are not split: one that does not fit goes to the next page whole.
    void DrawTable(const Table& table, double left, double available, double& y)
    {
        std::vector<double> widths = ColumnWidths(table, available);
        double total = 0;
        for (double w : widths) total += w;
        double x0 = left;
        // The shift uses the total of the columns, so the table is placed as one piece.
        if (table.align == PDF_ALIGN_CENTER) x0 += (available - total) / 2;
        else if (table.align == PDF_ALIGN_RIGHT) x0 += available - total;
        std::vector<LaidRow> head, body;
        for (const TableRow& row : table.rows)
            (row.head ? head : body).push_back(LayRow(row, widths, x0, table.padding));
        double headHeight = 0;
        for (const LaidRow& r : head) headHeight += r.height;
        // The head and the first row stay together.
        m_paint.Room(y, headHeight + (body.empty() ? 0 : body.front().height));
        for (const LaidRow& r : head) {
            DrawRow(r, y, table.padding);
            y += r.height;
        }
        for (const LaidRow& r : body) {
            double before = y;
            m_paint.Room(y, r.height);
            if (y != before) {
                // A new page: the head again at its top.
                for (const LaidRow& h : head) {
                    DrawRow(h, y, table.padding);
                    y += h.height;
                }
                // The space below the repeated head now counts as the top of the page. Without
                // this, a row too tall for the rest of the page would start another page each time
                // the next Room is asked.
                m_paint.SetPageTop(y);
            }
            DrawRow(r, y, table.padding);
            y += r.height;
        }
    }

    PdfDocument& m_doc;
    Painter m_paint;
};

} // namespace

// Works in three steps: the reader makes a tree, the builder turns it into blocks and checks
// images, and the renderer draws. The first two report through error and return before a page is
// added, so malformed markup or an unreadable image leaves no half-drawn document. The current
// font and colour of the document are the starting style.
bool RenderMarkup(PdfDocument& doc, const std::string& markup, std::string& error)
{
    error.clear();
    XmlNode root;
    // Declared here because the builder uses it for line numbers after the reading is done.
    XmlReader reader(markup, error);
    if (!reader.Read(root)) return false;

    InlineStyle base;
    base.family = doc.GetFontFamily();
    base.bold = doc.IsBold();
    base.italic = doc.IsItalic();
    base.underline = doc.IsUnderline();
    base.size = doc.GetFontSize();
    base.colour = doc.GetTextColour();
    Builder builder(doc, reader, error);
    if (!builder.Build(root, base)) return false;

    // What the drawing changes comes back as it was.
    PdfColour fill = doc.GetFillColour(), draw = doc.GetDrawColour();
    double lineWidth = doc.GetLineWidth();
    if (doc.PageNo() == 0) doc.AddPage();
    Renderer(doc).Draw(builder.blocks);
    // Painter has changed the font along the way, so it is rebuilt from the starting style. The
    // underline goes back to the document here, although the drawing itself does not use that
    // flag.
    wxString style;
    if (base.bold) style += "B";
    if (base.italic) style += "I";
    if (base.underline) style += "U";
    doc.SetFont(FamilyName(base.family), style, base.size);
    doc.SetTextColour(base.colour.r, base.colour.g, base.colour.b);
    doc.SetFillColour(fill.r, fill.g, fill.b);
    doc.SetDrawColour(draw.r, draw.g, draw.b);
    doc.SetLineWidth(lineWidth);
    return true;
}
