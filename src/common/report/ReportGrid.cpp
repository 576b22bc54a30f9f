// Report grid set-up and fill.
#include "common/report/ReportGrid.h"
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <dlfcn.h>
#include <pango/pangocairo.h>
#include "common/Result.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/generic/gridctrl.h>
#include <wx/generic/gridsel.h>

const char* const kSumasCaption = "SUMAS .....";

namespace {

const wxColour kNegative(255, 0, 0);

// The grid column of each store column, -1 for the columns kept in the store only.
std::vector<int> GridColumns(const std::vector<ReportColumn>& columns)
{
    std::vector<int> out;
    int next = 0;
    for (const ReportColumn& c : columns) out.push_back(c.inGrid ? next++ : -1);
    return out;
}

// The store column of each column, -1 for the columns shown in the grid only.
std::vector<int> StoreColumns(const std::vector<ReportColumn>& columns)
{
    std::vector<int> out;
    int next = 0;
    for (const ReportColumn& c : columns) out.push_back(c.inStore ? next++ : -1);
    return out;
}

// The database's date text "yyyy-mm-dd" of a day that is there ("0000-00-00" is none).
bool IsIsoDay(const char* raw)
{
    for (int i = 0; i < 10; ++i) {
        const bool digit = raw[i] >= '0' && raw[i] <= '9';
        if ((i == 4 || i == 7) ? raw[i] != '-' : !digit) return false;
    }
    return raw[10] == '\0' && std::strcmp(raw, "0000-00-00") != 0;
}

// The toolkit's cairo context makes a new Pango context and layout, and shapes the text again, for every measure
// and every draw of a text: that was most of a report's repaint. Here a line is shaped once and kept, by text and
// font, on one Pango context that follows the cairo target's font options and transformation as the toolkit's
// fresh contexts do, and drawn as the toolkit draws it. Only the grid's painting thread uses it.
class ShapedLines
{
public:
    ShapedLines() = default;
    ShapedLines(const ShapedLines&) = delete;
    ShapedLines& operator=(const ShapedLines&) = delete;
    ~ShapedLines() { Reset(); }

    // The line shaped for cr in the font as the toolkit scales it; null where the toolkit must draw it (an
    // underlined or struck-through font, which it draws with attributes of its own, or no font scaling known).
    PangoLayout* Get(cairo_t* cr, const wxFont& font, const wxString& text)
    {
        float scaling = 1.0f;
        if (!font.IsOk() || font.GetUnderlined() || font.GetStrikethrough() || !FontScaling(&scaling)) return nullptr;
        Follow(cr);
        const int slot = FontSlot(font, scaling);
        const size_t hash = std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length())) ^
                            (static_cast<size_t>(slot) * 0x9E3779B97F4A7C15ull);
        const auto found = m_index.equal_range(hash);
        for (auto at = found.first; at != found.second; ++at) {
            const auto line = at->second;
            if (line->slot != slot || line->text != text) continue;
            m_lines.splice(m_lines.begin(), m_lines, line);
            return line->layout;
        }
        PangoLayout* layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, m_fonts[static_cast<size_t>(slot)].shaped);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        m_lines.push_front(Line{slot, text, hash, layout});
        m_index.emplace(hash, m_lines.begin());
        if (m_lines.size() > kLines) Drop(std::prev(m_lines.end()));
        return layout;
    }

private:
    // Enough for every cell and label a large report window shows, and more.
    static const size_t kLines = 4096;
    static const size_t kFonts = 32;

    struct Line
    {
        int slot;
        wxString text;
        size_t hash;
        PangoLayout* layout;
    };
    struct Font
    {
        PangoFontDescription* given;  // the font's own description
        float scaling;
        PangoFontDescription* shaped; // as the toolkit scales it before laying the text out
    };

    // The factor the toolkit's cairo context scales every font by, from the screen's resolution as GTK holds it
    // (the desktop's font scaling). GDK is loaded with the toolkit, which builds against it; the program does not.
    static bool FontScaling(float* scaling)
    {
        using Screen = void* (*)();
        using Resolution = double (*)(void*);
        static const auto screen = reinterpret_cast<Screen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
        static const auto resolution = reinterpret_cast<Resolution>(dlsym(RTLD_DEFAULT, "gdk_screen_get_resolution"));
        if (!screen || !resolution) return false;
        void* const s = screen();
        *scaling = s ? static_cast<float>(resolution(s) / 96.0) : 1.0f;
        return true;
    }

    // The context takes what a fresh one made for cr would take: the default font map, the target's font options
    // merged with cr's, and cr's transformation. Updating it marks every layout for shaping anew, so it is done
    // only when one of them changed.
    void Follow(cairo_t* cr)
    {
        PangoFontMap* const map = pango_cairo_font_map_get_default();
        if (map != m_map) {
            Reset();
            m_map = map;
            m_context = pango_font_map_create_context(map);
        }
        cairo_font_options_t* const options = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), options);
        cairo_font_options_t* const own = cairo_font_options_create();
        cairo_get_font_options(cr, own);
        cairo_font_options_merge(options, own);
        cairo_font_options_destroy(own);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        const bool same = m_options && cairo_font_options_equal(options, m_options) && matrix.xx == m_matrix.xx &&
                          matrix.yx == m_matrix.yx && matrix.xy == m_matrix.xy && matrix.yy == m_matrix.yy;
        if (same) {
            cairo_font_options_destroy(options);
            return;
        }
        if (m_options) cairo_font_options_destroy(m_options);
        m_options = options;
        m_matrix = matrix;
        pango_cairo_update_context(cr, m_context);
    }

    int FontSlot(const wxFont& font, float scaling)
    {
        const PangoFontDescription* given = font.GetNativeFontInfo()->description;
        auto same = [&](const Font& f) { return f.scaling == scaling && pango_font_description_equal(f.given, given); };
        if (m_lastFont < m_fonts.size() && same(m_fonts[m_lastFont])) return static_cast<int>(m_lastFont);
        for (size_t f = 0; f < m_fonts.size(); ++f)
            if (same(m_fonts[f])) return static_cast<int>(m_lastFont = f);
        if (m_fonts.size() >= kFonts) {
            // Fonts come and go only with the user's settings: start over.
            PangoFontMap* const map = m_map;
            PangoContext* const context = m_context;
            m_map = nullptr;
            m_context = nullptr;
            Reset();
            m_map = map;
            m_context = context;
        }
        // The toolkit scales only when the factor is not 1.
        const wxFont scaled = scaling == 1.0f ? font : font.Scaled(scaling);
        m_fonts.push_back(Font{pango_font_description_copy(given), scaling,
                               pango_font_description_copy(scaled.GetNativeFontInfo()->description)});
        m_lastFont = m_fonts.size() - 1;
        return static_cast<int>(m_lastFont);
    }

    void Drop(std::list<Line>::iterator line)
    {
        const auto found = m_index.equal_range(line->hash);
        for (auto at = found.first; at != found.second; ++at)
            if (at->second == line) {
                m_index.erase(at);
                break;
            }
        g_object_unref(line->layout);
        m_lines.erase(line);
    }

    // Everything let go, the context and font map included.
    void Reset()
    {
        for (Line& line : m_lines) g_object_unref(line.layout);
        m_lines.clear();
        m_index.clear();
        for (Font& f : m_fonts) {
            pango_font_description_free(f.given);
            pango_font_description_free(f.shaped);
        }
        m_fonts.clear();
        m_lastFont = 0;
        if (m_options) cairo_font_options_destroy(m_options);
        m_options = nullptr;
        if (m_context) g_object_unref(m_context);
        m_context = nullptr;
        m_map = nullptr;
    }

    PangoFontMap* m_map = nullptr;
    PangoContext* m_context = nullptr;
    cairo_font_options_t* m_options = nullptr;
    cairo_matrix_t m_matrix{};
    std::vector<Font> m_fonts;
    size_t m_lastFont = 0;
    std::list<Line> m_lines; // the most recently drawn first
    std::unordered_multimap<size_t, std::list<Line>::iterator> m_index;
};

ShapedLines& KeptLines()
{
    static ShapedLines lines;
    return lines;
}

// One line of text as the toolkit's device context measures and draws it.
class TextLine
{
public:
    // Drawn in that font, which the DC has when it is drawn, and in the DC's text colour.
    TextLine(wxDC& dc, const wxFont& font, const wxString& text) : m_dc(dc), m_font(font), m_text(text)
    {
        wxGraphicsContext* const gc = dc.GetGraphicsContext();
        if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return;
        m_gc = gc;
        m_cr = static_cast<cairo_t*>(gc->GetNativeContext());
        if (m_cr && !text.empty()) m_layout = KeptLines().Get(m_cr, font, text);
    }

    void Measure(wxCoord* width, wxCoord* height)
    {
        if (!m_layout) {
            m_dc.SetFont(m_font);
            m_dc.GetTextExtent(m_text, width, height);
            return;
        }
        int w = 0, h = 0;
        pango_layout_get_pixel_size(m_layout, &w, &h);
        *width = w;
        *height = h;
    }

    // Whether it is drawn from its shaped layout, in the colour given to Draw rather than the DC's.
    bool Shaped() const { return m_layout && m_dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT; }

    // Drawn with its top left corner at x, y, over what is there, clipped to a rectangle; a shaped line in that
    // colour, any other in the DC's font and text colour.
    void Draw(const wxRect& clip, int x, int y, const wxColour& colour)
    {
        if (!Shaped()) {
            wxDCClipper clipper(m_dc, clip);
            // The device context would measure the text once more after drawing it, for a bounding box that no
            // grid reads; with a text background it fills one, which only the toolkit does.
            if (!m_gc || m_dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT) {
                m_dc.DrawText(m_text, x, y);
                return;
            }
            const wxCompositionMode mode = m_gc->GetCompositionMode();
            m_gc->SetCompositionMode(wxCOMPOSITION_OVER);
            m_gc->DrawText(m_text, x, y);
            m_gc->SetCompositionMode(mode);
            return;
        }
        // The device context's clipping keeps an account of its own besides cairo's and cost more than the text;
        // the same rectangle clipped in cairo alone, and let go after, gives the same pixels.
        cairo_save(m_cr);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(m_cr);
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(m_cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_move_to(m_cr, x, y);
        pango_cairo_show_layout(m_cr, m_layout);
        cairo_restore(m_cr);
    }

private:
    wxDC& m_dc;
    const wxFont m_font;
    const wxString& m_text;
    wxGraphicsContext* m_gc = nullptr;
    cairo_t* m_cr = nullptr;
    PangoLayout* m_layout = nullptr;
};

// The toolkit's placement of a block of text in a rectangle, margin included; an alignment it does not name is
// top or left.
wxPoint PlaceText(const wxRect& rect, wxCoord width, wxCoord height, int hAlign, int vAlign)
{
    const int margin = 1;
    int x, y;
    switch (vAlign) {
    case wxALIGN_BOTTOM: y = rect.y + (rect.height - height - margin); break;
    case wxALIGN_CENTRE: y = rect.y + ((rect.height - height) / 2); break;
    default: y = rect.y + margin; break;
    }
    switch (hAlign) {
    case wxALIGN_RIGHT: x = rect.x + (rect.width - width - margin); break;
    case wxALIGN_CENTRE: x = rect.x + ((rect.width - width) / 2); break;
    default: x = rect.x + margin; break;
    }
    return {x, y};
}

// The grid's own text renderer lays every text out five times for one paint: three measures before drawing it
// (whether it spills into the empty cell beside it, the block of lines, the line) and one after, for the device
// context's bounding box. Here a single line is placed as that renderer places it, with its shaped layout, and
// measured only where its alignment or an empty cell beside it needs the size; a text that does spill, several
// lines, a span or an ellipsis are left to it.
class ReportCellRenderer : public wxGridCellStringRenderer
{
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell, int row, int col,
              bool isSelected) override
    {
        const wxString text = grid.GetCellValue(row, col);
        const Path path = PathOf(grid, attr, text, row, col);
        if (path == Path::Toolkit) {
            wxGridCellStringRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
            return;
        }
        TextLine line(dc, attr.GetFont(), text);
        wxCoord width = 0, height = 0;
        bool pastLastColumn = false;
        if (path == Path::Measured) {
            line.Measure(&width, &height);
            // Too wide beside an empty cell, it spills; too wide in the last column, the toolkit gives it one
            // more pixel (unless that column is the only one).
            if (width > rectCell.width) {
                if (col + 1 < grid.GetNumberCols()) {
                    wxGridCellStringRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
                    return;
                }
                pastLastColumn = grid.GetNumberCols() > 1;
            }
        }
        wxGridCellRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
        // A shaped line takes its colour here: setting the DC's font and colours makes the toolkit build a font of
        // its own for each, and nothing drawn after the cell reads them.
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        if (!line.Shaped()) SetTextColoursAndFont(grid, attr, dc, isSelected);
        if (text.empty()) return;
        wxRect rect = rectCell;
        rect.Inflate(-1);
        if (pastLastColumn) ++rect.width;
        int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_TOP;
        attr.GetNonDefaultAlignment(&hAlign, &vAlign);
        if (path == Path::Plain && (hAlign != wxALIGN_LEFT || vAlign != wxALIGN_TOP)) line.Measure(&width, &height);
        const wxPoint at = PlaceText(rect, width, height, hAlign, vAlign);
        line.Draw(rect, at.x, at.y, TextColour(grid, attr, isSelected));
    }

    wxGridCellRenderer* Clone() const override { return new ReportCellRenderer; }

private:
    // The text colour SetTextColoursAndFont gives the DC.
    static wxColour TextColour(const wxGrid& grid, const wxGridCellAttr& attr, bool isSelected)
    {
        if (!grid.IsThisEnabled()) return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
        return isSelected ? grid.GetSelectionForeground() : attr.GetTextColour();
    }

    // Plain: one line that cannot spill (overflow off, nothing to show, or the next cell of its row filled: the
    // toolkit spills only into empty cells). Measured: one line beside an empty cell or in the last column,
    // which spills or widens only when wider than its cell. Toolkit: a span, an ellipsis or several lines.
    enum class Path { Plain, Measured, Toolkit };

    static Path PathOf(wxGrid& grid, const wxGridCellAttr& attr, const wxString& text, int row, int col)
    {
        int rows = 1, cols = 1;
        attr.GetSize(&rows, &cols);
        if (rows != 1 || cols != 1 || attr.GetFitMode().GetEllipsizeMode() != wxELLIPSIZE_NONE || !grid.GetTable())
            return Path::Toolkit;
        if (text.find_first_of("\r\n") != wxString::npos) return Path::Toolkit;
        if (text.empty() || !attr.CanOverflow()) return Path::Plain;
        if (col + 1 >= grid.GetNumberCols()) return Path::Measured;
        int nextRows = 1, nextCols = 1;
        grid.GetCellSize(row, col + 1, &nextRows, &nextCols);
        return grid.GetTable()->IsEmptyCell(row + std::min(nextRows, 0), col + 1) ? Path::Measured : Path::Plain;
    }
};

// The column labels as the toolkit's label renderer draws them, a single line with its shaped layout: the toolkit
// measures each label three times and draws it on every repaint of the labels, and every refresh repaints them.
// Several lines, a disabled grid (a shadowed label) and upright labels are left to it.
class ReportLabelRenderer : public wxGridColumnHeaderRendererDefault
{
public:
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                   int vertAlign, int textOrientation) const override
    {
        if (textOrientation != wxHORIZONTAL || !grid.IsEnabled() || value.empty() ||
            value.find_first_of("\r\n") != wxString::npos) {
            wxGridColumnHeaderRendererDefault::DrawLabel(grid, dc, value, rect, horizAlign, vertAlign, textOrientation);
            return;
        }
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxFont font = grid.GetLabelFont();
        dc.SetFont(font);
        dc.SetTextForeground(grid.GetLabelTextColour());
        TextLine line(dc, font, value);
        wxCoord width = 0, height = 0;
        line.Measure(&width, &height);
        const wxPoint at = PlaceText(rect, width, height, horizAlign, vertAlign);
        line.Draw(rect, at.x, at.y, grid.GetLabelTextColour());
    }
};

// A report table's attributes, kept as the toolkit keeps them, and its column labels' renderer.
class ReportAttrProvider : public wxGridCellAttrProvider
{
public:
    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int) override { return m_labels; }

private:
    ReportLabelRenderer m_labels;
};

} // namespace

std::string FormatReportBytes(ReportCell kind, const char* raw)
{
    if (!raw) raw = "";
    switch (kind) {
    case ReportCell::Amount: return AmountToString(ParseAmount(raw).Valor);
    case ReportCell::Date: {
        // A list of thousands of dates turns each one around as cFecha would write it.
        if (IsIsoDay(raw)) return {raw[8], raw[9], '/', raw[5], raw[6], '/', raw[0], raw[1], raw[2], raw[3]};
        cFecha date;
        date.Parse(raw);
        return DisplayDate(date);
    }
    case ReportCell::Text:
    case ReportCell::Check: break;
    }
    return raw;
}

wxString FormatReportCell(ReportCell kind, const char* raw) { return FromLatin1(FormatReportBytes(kind, raw)); }
ReportColumn PlainAmountColumn(const wxString& caption, int source, int width)
{
    ReportColumn column{caption, width, ReportCell::Text, source};
    column.format = [](const char* raw) { return FormatReportCell(ReportCell::Amount, raw); };
    column.right = true;
    return column;
}

ReportColumn RightTextColumn(const wxString& caption, int source, int width)
{
    ReportColumn column{caption, width, ReportCell::Text, source};
    column.right = true;
    return column;
}

void ReportGridTable::SetColumns(const std::vector<ReportColumn>& columns)
{
    m_storeColumn.clear();
    const std::vector<int> kept = StoreColumns(columns);
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].inGrid) m_storeColumn.push_back(kept[c]);
}

const wxString* ReportGridTable::Cell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_rows || static_cast<size_t>(row) >= m_store.size() ||
        static_cast<size_t>(col) >= m_storeColumn.size())
        return nullptr;
    const int at = m_storeColumn[static_cast<size_t>(col)];
    const ReportRow& cells = m_store[static_cast<size_t>(row)];
    return at >= 0 && static_cast<size_t>(at) < cells.size() ? &cells[static_cast<size_t>(at)] : nullptr;
}

wxString ReportGridTable::GetValue(int row, int col)
{
    if (!m_edits.empty()) {
        auto edited = m_edits.find({row, col});
        if (edited != m_edits.end()) return edited->second;
    }
    const wxString* cell = Cell(row, col);
    return cell ? *cell : wxString();
}

void ReportGridTable::SetValue(int row, int col, const wxString& value)
{
    if (row >= 0 && col >= 0 && row < m_rows) m_edits[{row, col}] = value;
}

bool ReportGridTable::IsEmptyCell(int row, int col)
{
    if (m_edits.count({row, col})) return m_edits[{row, col}].empty();
    const wxString* cell = Cell(row, col);
    return !cell || cell->empty();
}

void ReportGridTable::Notify(int message, int first, int second)
{
    if (!GetView()) return;
    wxGridTableMessage msg(this, message, first, second);
    GetView()->ProcessTableMessage(msg);
}

bool ReportGridTable::InsertRows(size_t pos, size_t numRows)
{
    if (pos > static_cast<size_t>(m_rows)) return false;
    m_rows += static_cast<int>(numRows);
    m_edits.clear();
    if (pos * m_words < m_negative.size())
        m_negative.insert(m_negative.begin() + static_cast<std::ptrdiff_t>(pos * m_words), numRows * m_words, 0);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(numRows));
    return true;
}

bool ReportGridTable::AppendRows(size_t numRows)
{
    m_rows += static_cast<int>(numRows);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(numRows), 0);
    return true;
}

bool ReportGridTable::DeleteRows(size_t pos, size_t numRows)
{
    if (pos >= static_cast<size_t>(m_rows)) return false;
    numRows = std::min(numRows, static_cast<size_t>(m_rows) - pos);
    m_rows -= static_cast<int>(numRows);
    m_edits.clear(); // the rows they were typed over are gone or moved
    if (pos == 0 && numRows * m_words >= m_negative.size()) {
        m_negative.clear();
    } else if (pos * m_words < m_negative.size()) {
        const auto from = m_negative.begin() + static_cast<std::ptrdiff_t>(pos * m_words);
        m_negative.erase(from, from + static_cast<std::ptrdiff_t>(std::min(numRows * m_words,
                                                                            m_negative.size() - pos * m_words)));
    }
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(numRows));
    return true;
}

bool ReportGridTable::AppendCols(size_t numCols)
{
    m_labels.resize(m_labels.size() + numCols);
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(numCols), 0);
    return true;
}

wxString ReportGridTable::GetColLabelValue(int col)
{
    if (col >= 0 && static_cast<size_t>(col) < m_labels.size()) return m_labels[static_cast<size_t>(col)];
    return wxString();
}

void ReportGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && static_cast<size_t>(col) < m_labels.size()) m_labels[static_cast<size_t>(col)] = label;
}

bool ReportGridTable::IsNegative(int row, int col) const
{
    if (row < 0 || col < 0) return false;
    const size_t word = static_cast<size_t>(row) * m_words + static_cast<size_t>(col) / 64;
    return static_cast<size_t>(col) / 64 < m_words && word < m_negative.size() &&
           (m_negative[word] >> (static_cast<unsigned>(col) % 64) & 1) != 0;
}

void ReportGridTable::MarkNegative(int row, int col)
{
    if (row < 0 || col < 0 || row >= m_rows) return;
    const size_t words = static_cast<size_t>(col) / 64 + 1;
    if (words > m_words) {
        // A column beyond the marks' width: every row takes the new width.
        std::vector<uint64_t> wider(m_negative.size() / std::max<size_t>(m_words, 1) * words, 0);
        for (size_t w = 0; w < m_negative.size(); ++w) wider[w / m_words * words + w % m_words] = m_negative[w];
        m_negative.swap(wider);
        m_words = words;
    }
    const size_t word = static_cast<size_t>(row) * m_words + static_cast<size_t>(col) / 64;
    if (word >= m_negative.size()) m_negative.resize((static_cast<size_t>(row) + 1) * m_words, 0);
    m_negative[word] |= uint64_t(1) << (static_cast<unsigned>(col) % 64);
}

wxGridCellAttr* ReportGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    wxGridCellAttr* attr = wxGridTableBase::GetAttr(row, col, kind);
    // Only the attribute a cell is drawn and read with turns red: the cell's own (which the grid's setters
    // change in place) stays the one stored.
    if (kind != wxGridCellAttr::Any || !IsNegative(row, col)) return attr;
    wxGridCellAttr* red = attr ? attr->Clone() : new wxGridCellAttr;
    if (attr) attr->DecRef();
    red->SetTextColour(kNegative);
    return red;
}

void MarkNegativeCell(wxGrid* grid, int row, int col)
{
    if (!grid) return;
    if (auto* table = dynamic_cast<ReportGridTable*>(grid->GetTable()))
        table->MarkNegative(row, col);
    else
        grid->SetCellTextColour(row, col, kNegative);
}

bool ReportGridView::Look::operator==(const Look& o) const
{
    return text == o.text && textColour == o.textColour && background == o.background && h == o.h && v == o.v &&
           rows == o.rows && cols == o.cols && overflow == o.overflow && readOnly == o.readOnly &&
           selected == o.selected && current == o.current && font == o.font;
}

ReportGridView::Sight ReportGridView::InSight() const
{
    Sight sight;
    const wxSize size = GetGridWindow()->GetClientSize();
    if (!IsShownOnScreen() || size.x <= 0 || size.y <= 0 || GetNumberRows() <= 0 || GetNumberCols() <= 0)
        return sight;
    int x = 0, y = 0;
    CalcUnscrolledPosition(0, 0, &x, &y);
    sight.top = YToRow(y, true);
    sight.bottom = YToRow(y + size.y - 1, true);
    sight.left = XToCol(x, true);
    sight.right = XToCol(x + size.x - 1, true);
    if (sight.left > sight.right) std::swap(sight.left, sight.right);
    return sight;
}

ReportGridView::Look ReportGridView::LookOf(int row, int col) const
{
    Look look;
    look.text = GetCellValue(row, col);
    const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
    look.textColour = attr->GetTextColour();
    look.background = attr->GetBackgroundColour();
    look.font = attr->GetFont();
    attr->GetAlignment(&look.h, &look.v);
    attr->GetSize(&look.rows, &look.cols);
    look.overflow = attr->CanOverflow();
    look.readOnly = attr->IsReadOnly();
    look.selected = IsInSelection(row, col);
    look.current = m_currentCellCoords == wxGridCellCoords(row, col);
    return look;
}

void ReportGridView::NoteLooks()
{
    m_noted = true;
    m_notedRows = GetNumberRows();
    m_sight = InSight();
    m_looks.clear();
    for (int r = m_sight.top; r <= m_sight.bottom; ++r)
        for (int c = m_sight.left; c <= m_sight.right; ++c) m_looks.push_back(LookOf(r, c));
}

bool ReportGridView::CanRewrite(int rows) const
{
    return m_noted && rows == GetNumberRows() && !IsCellEditControlEnabled() && m_rowHeights.IsEmpty() &&
           m_rowAt.IsEmpty() && GetNumberFrozenRows() == 0 && GetNumberFrozenCols() == 0;
}

void ReportGridView::ForgetRows()
{
    const int rows = GetNumberRows();
    ClearAttrCache();
    if (m_selection) m_selection->UpdateRows(0, -rows);
    if (wxGridCellAttrProvider* attrs = GetTable()->GetAttrProvider()) attrs->UpdateAttrRows(0, -rows);
    m_currentCellCoords = wxGridNoCellCoords;
}

void ReportGridView::TakeFirstCell()
{
    ClearAttrCache();
    if (GetNumberRows() <= 0 || GetNumberCols() <= 0) return;
    // As appending rows to a grid without a cursor does: the window hears of the move and may refuse it.
    const wxGridCellCoords first(0, 0);
    const EventResult told = SendEvent(wxEVT_GRID_SELECT_CELL, first);
    if (told != Event_Vetoed && told != Event_CellDeleted) m_currentCellCoords = first;
}

void ReportGridView::RefreshCells(int row, int fromCol, int toCol, bool toEdge)
{
    wxRect rect = CellToRect(row, fromCol);
    if (toCol != fromCol) rect.Union(CellToRect(row, toCol));
    CalcScrolledPosition(rect.x, rect.y, &rect.x, &rect.y);
    if (toEdge) {
        rect.x = std::min(rect.x, 0);
        rect.width = std::max(rect.width, GetGridWindow()->GetClientSize().x - rect.x);
    }
    GetGridWindow()->Refresh(false, &rect);
}

void ReportGridView::RepaintChanged()
{
    if (!m_noted) return;
    m_noted = false;
    const Sight sight = InSight();
    if (GetNumberRows() != m_notedRows || !(sight == m_sight)) {
        Refresh();
        return;
    }
    const int width = sight.right - sight.left + 1;
    std::vector<Look> now(static_cast<size_t>(std::max(width, 0)));
    for (int r = sight.top; r <= sight.bottom; ++r) {
        const Look* was = &m_looks[static_cast<size_t>((r - sight.top) * width)];
        for (int c = 0; c < width; ++c) now[static_cast<size_t>(c)] = LookOf(r, sight.left + c);
        for (int c = 0; c < width; ++c) {
            const Look& a = was[c];
            const Look& b = now[static_cast<size_t>(c)];
            if (a == b) continue;
            // A left-aligned text reaches into the empty cells after it (and past the last column): repainted to
            // the row's end. One that comes or goes changes how far the texts before it reach: the whole row.
            if (a.text.empty() != b.text.empty()) {
                RefreshCells(r, 0, GetNumberCols() - 1, true);
                break;
            }
            const bool lastColumn = sight.left + c + 1 >= GetNumberCols();
            const bool emptyNext = !lastColumn && (c + 1 >= width || was[c + 1].text.empty() ||
                                                   now[static_cast<size_t>(c) + 1].text.empty());
            RefreshCells(r, sight.left + c, sight.left + c, (a.overflow || b.overflow) && (lastColumn || emptyNext));
        }
    }
    m_looks.clear();
}

wxGrid* MakeReportStoreGrid(wxWindow* parent, const wxSize& size, const ReportRowStore& store,
                            const std::vector<ReportColumn>& columns)
{
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, size, wxWANTS_CHARS);
    grid->SetTable(new ReportGridTable(store), true);
    SetUpReportGrid(grid, columns);
    return grid;
}

void SetUpReportGrid(wxGrid* grid, const std::vector<ReportColumn>& columns)
{
    if (auto* table = dynamic_cast<ReportGridTable*>(grid->GetTable())) table->SetColumns(columns);
    UseReportRenderers(grid);
    const std::vector<int> at = GridColumns(columns);
    int shown = 0;
    for (int g : at) shown += g >= 0;
    if (grid->GetNumberCols() < shown) grid->AppendCols(shown - grid->GetNumberCols());
    grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (at[i] < 0) continue;
        grid->SetColLabelValue(at[i], columns[i].caption);
        // A column 0 pixels wide stays out of sight.
        if (columns[i].width == 0) grid->SetColMinimalAcceptableWidth(0);
        grid->SetColSize(at[i], columns[i].width);
        if ((columns[i].kind == ReportCell::Amount && !columns[i].left) || columns[i].right) {
            // Each right-aligned column has an attribute of its own.
            auto* attr = new wxGridCellAttr;
            attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_TOP);
            grid->SetColAttr(at[i], attr);
        } else if (columns[i].centred) {
            auto* attr = new wxGridCellAttr;
            attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
            grid->SetColAttr(at[i], attr);
        }
    }
    grid->SetRowLabelSize(0);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->EnableEditing(false);
}

void UseReportRenderers(wxGrid* grid)
{
    // A table that already keeps attributes keeps them, and the toolkit's labels.
    if (wxGridTableBase* table = grid->GetTable(); table && !table->GetAttrProvider())
        table->SetAttrProvider(new ReportAttrProvider);
    grid->SetDefaultRenderer(new ReportCellRenderer);
}

void ClearReportRows(wxGrid* grid, ReportRowStore& store, ReportRowStore* spare)
{
    if (spare && spare->empty()) {
        spare->swap(store);
    } else if (spare) {
        // Ahead of the older spare rows: the next fill takes them first, row by row.
        spare->insert(spare->begin(), std::make_move_iterator(store.begin()), std::make_move_iterator(store.end()));
    }
    store.clear();
    if (grid && grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
}

namespace {

// The fill of FillReportRows; with rewrite, over as many grid rows as it writes, which it neither deletes nor
// appends.
void FillRows(wxGrid* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns, const PGresult* result,
              const ReportTotals& totals, ReportRowStore* spare, const ReportRowColour& rowColour, bool rewrite)
{
    ClearReportRows(rewrite ? nullptr : grid, store, spare);
    const std::vector<int> at = GridColumns(columns);
    const std::vector<int> kept = StoreColumns(columns);
    const size_t storeWidth = static_cast<size_t>(std::count_if(kept.begin(), kept.end(), [](int k) { return k >= 0; }));
    const int rows = ResultRows(result);
    const bool withTotals = totals.captionColumn >= 0;
    std::vector<double> sums(columns.size(), 0.0);
    store.reserve(static_cast<size_t>(rows) + (withTotals ? 1 : 0));
    // A grid on the store's own table takes no copies, and keeps its red cells as marks.
    ReportGridTable* storeTable = grid ? dynamic_cast<ReportGridTable*>(grid->GetTable()) : nullptr;
    const bool copyTexts = grid && !storeTable;
    if (rewrite && storeTable)
        storeTable->ForgetEditsAndMarks();
    else if (grid && !rewrite)
        grid->AppendRows(rows + (withTotals ? 1 : 0));
    // The spare rows are taken in their order, so that each text lands in the storage of the text the same
    // row had before, most often one of the same length.
    const size_t reused = spare ? std::min(spare->size(), static_cast<size_t>(rows)) : 0;
    const KnownResultShape shape(result);
    for (int r = 0; r < rows; ++r) {
        ReportRow row;
        if (static_cast<size_t>(r) < reused) row = std::move((*spare)[static_cast<size_t>(r)]);
        row.resize(storeWidth);
        for (size_t c = 0; c < columns.size(); ++c) {
            const ReportColumn& col = columns[c];
            if (kept[c] < 0) continue; // an empty column of the grid only
            wxString& text = row[static_cast<size_t>(kept[c])];
            if (col.rowFormat) {
                text = col.rowFormat(result, r);
                if (copyTexts && at[c] >= 0) grid->SetCellValue(r, at[c], text);
                continue;
            }
            const char* raw = ResultValue(r, col.source >= 0 ? col.source : static_cast<int>(c), result);
            // Each amount is read once, for its text, the sums and its colour.
            const double amount = col.kind == ReportCell::Amount ? ParseAmount(raw).Valor : 0;
            if (col.format) {
                text = col.format(raw);
            } else if (col.kind == ReportCell::Text) {
                AssignLatin1(text, raw, std::strlen(raw));
            } else {
                const std::string bytes =
                    col.kind == ReportCell::Amount ? AmountToString(amount) : FormatReportBytes(col.kind, raw);
                AssignLatin1(text, bytes.data(), bytes.size());
            }
            if (col.storeLength > 0 && text.length() > static_cast<size_t>(col.storeLength))
                text.Truncate(static_cast<size_t>(col.storeLength));
            if (copyTexts && at[c] >= 0) grid->SetCellValue(r, at[c], text);
            if (col.kind == ReportCell::Amount) {
                sums[c] += amount;
                if (grid && at[c] >= 0 && amount < 0) {
                    if (storeTable)
                        storeTable->MarkNegative(r, at[c]);
                    else
                        grid->SetCellTextColour(r, at[c], kNegative);
                }
            }
        }
        store.push_back(std::move(row));
        if (grid && rowColour) {
            const wxColour colour = rowColour(result, r);
            if (colour.IsOk())
                for (int c = 0; c < grid->GetNumberCols(); ++c) grid->SetCellBackgroundColour(r, c, colour);
        }
    }
    if (spare) spare->erase(spare->begin(), spare->begin() + static_cast<std::ptrdiff_t>(reused));
    if (withTotals) {
        ReportRow row(storeWidth);
        auto put = [&](size_t c, const wxString& text) {
            if (c >= columns.size()) return;
            if (kept[c] >= 0) row[static_cast<size_t>(kept[c])] = text;
            if (grid && at[c] >= 0) {
                if (copyTexts) grid->SetCellValue(rows, at[c], text);
                grid->SetCellAlignment(rows, at[c], wxALIGN_RIGHT, wxALIGN_TOP);
            }
        };
        put(static_cast<size_t>(totals.captionColumn), kSumasCaption);
        for (int c : totals.columns)
            if (c >= 0 && static_cast<size_t>(c) < sums.size()) put(static_cast<size_t>(c), AmountToText(RoundAmount(sums[c])));
        store.push_back(std::move(row));
    }
}

} // namespace

int ReportRowCount(const PGresult* result, const ReportTotals& totals)
{
    return ResultRows(result) + (totals.captionColumn >= 0 ? 1 : 0);
}

void FillReportRows(wxGrid* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                    const PGresult* result, const ReportTotals& totals, ReportRowStore* spare,
                    const ReportRowColour& rowColour)
{
    // One repaint at the end, not one check per cell; ending the batch recomputes the grid's size and repaints it.
    std::unique_ptr<wxGridUpdateLocker> batch(grid ? new wxGridUpdateLocker(grid) : nullptr);
    FillRows(grid, store, columns, result, totals, spare, rowColour, false);
}

void RewriteReportRows(ReportGridView* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                       const PGresult* result, const ReportTotals& totals, ReportRowStore* spare,
                       const ReportRowColour& rowColour)
{
    grid->ForgetRows();
    FillRows(grid, store, columns, result, totals, spare, rowColour, true);
    grid->TakeFirstCell();
}

ReportRowStore ReportSectionRows(const ReportRowStore& summary, const ReportRowStore& count, size_t width)
{
    auto row = [width](std::initializer_list<std::pair<size_t, wxString>> texts) {
        ReportRow out(std::max<size_t>(width, 9));
        for (const auto& t : texts) out[t.first] = t.second;
        out.resize(width);
        return out;
    };
    auto text = [](const ReportRow& r, size_t i) { return i < r.size() ? r[i] : wxString(); };
    ReportRowStore out;
    out.push_back(row({{0, "TP"}, {1, wxString::FromUTF8("DESCRIPCIÓN")}, {6, "DEPOSITO"}, {7, "RETIRO"}, {8, "SALDO"}}));
    for (const ReportRow& r : summary)
        out.push_back(row({{0, text(r, 0)}, {1, text(r, 1)}, {6, text(r, 2)}, {7, text(r, 3)}, {8, text(r, 4)}}));
    out.push_back(ReportRow(width));
    out.push_back(row({{0, "INSTRUMENTO"}, {6, "CANTIDAD"}, {7, "TOTAL"}}));
    for (const ReportRow& r : count) out.push_back(row({{0, text(r, 0)}, {6, text(r, 1)}, {7, text(r, 2)}}));
    out.push_back(ReportRow(width));
    return out;
}

wxString ReportAmountOrEmpty(const char* raw)
{
    return raw && *raw ? FormatReportCell(ReportCell::Amount, raw) : wxString();
}

ReportRows ReportBlockRows(const PGresult* result, size_t columns, const std::vector<int32_t>* keys)
{
    ReportRows rows;
    const int n = ResultRows(result);
    if (columns == 0 || n == 0) return rows;
    size_t lines = static_cast<size_t>(n) / columns;
    if (keys) {
        // The first block's length: its rows share the first row's key.
        const std::string first = ResultValue(0, 2, result);
        lines = 0;
        while (lines < static_cast<size_t>(n) && first == ResultValue(static_cast<int>(lines), 2, result)) ++lines;
    }
    rows.assign(lines, ReportRow(columns + 1));
    std::vector<size_t> filled(columns, 0);
    int blockStart = 0;
    for (int r = 0; r < n; ++r) {
        size_t column = static_cast<size_t>(r) / std::max<size_t>(lines, 1);
        if (keys) {
            const char* key = ResultValue(r, 2, result);
            if (r > 0 && std::strcmp(key, ResultValue(r - 1, 2, result)) != 0) blockStart = r;
            const auto at = std::find(keys->begin(), keys->end(), std::atoi(key));
            column = at == keys->end() ? columns : static_cast<size_t>(at - keys->begin());
        } else if (r % std::max<size_t>(lines, 1) == 0) {
            blockStart = r;
        }
        // Every block carries the same lines: a block without a column (a branch activated after the window
        // opened) still gives the captions.
        const size_t inBlock = static_cast<size_t>(r - blockStart);
        if (inBlock < lines && rows[inBlock][0].empty())
            rows[inBlock][0] = FromLatin1(ResultValue(r, 0, result));
        if (column >= columns || filled[column] >= lines) continue;
        const size_t line = filled[column]++;
        rows[line][column + 1] = ReportAmountOrEmpty(ResultValue(r, 1, result));
    }
    return rows;
}
