// Latin-1 conversions.
#include "common/Text.h"
#include <cstring>

std::string ToLatin1CString(const wxString& text)
{
    const size_t size = text.length();
    std::string out(size, '?');
#if wxUSE_UNICODE_WCHAR
    // The string's own characters, read in place: a report's files convert millions of cells.
    const wchar_t* wide = text.wx_str();
    for (size_t i = 0; i < size; ++i) {
        const unsigned long v = static_cast<unsigned long>(wide[i]);
        if (v < 256 && v != 0) out[i] = static_cast<char>(v);
    }
#else
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i) {
        const unsigned long v = (*it).GetValue();
        if (v < 256 && v != 0) out[i] = static_cast<char>(v);
    }
#endif
    return out;
}

namespace {
wxString WidenLatin1(const char* text, size_t size)
{
    wxString wide;
    AssignLatin1(wide, text, size);
    return wide;
}
} // namespace

wxString FromLatin1(const char* text)
{
    if (!text) return wxString();
    return WidenLatin1(text, std::strlen(text));
}

wxString FromLatin1(const std::string& text) { return WidenLatin1(text.data(), text.size()); }

// Latin-1 is the first 256 code points: each byte widens to its character, with no converter in between
// (lists fill thousands of cells this way).
void AssignLatin1(wxString& target, const char* text, size_t size)
{
    wchar_t small[128];
    std::wstring large;
    wchar_t* wide = small;
    if (size > sizeof small / sizeof small[0]) {
        large.resize(size);
        wide = &large[0];
    }
    for (size_t i = 0; i < size; ++i) wide[i] = static_cast<unsigned char>(text[i]);
    target.assign(wide, size);
}

void CopyBounded(char* field, size_t size, const char* text)
{
    if (size == 0) return;
    if (!text) text = "";
    size_t n = strnlen(text, size - 1);
    memcpy(field, text, n);
    field[n] = '\0';
}

std::string ToLatin1Upper(const wxString& text)
{
    // The capitals of 'ÿ' and 'µ' are not Latin-1: as '?' they would be stored without a word, so they go as
    // typed and the database refuses the text with its own message.
    wxString upper = text.Upper();
    wxString::iterator to = upper.begin();
    for (wxString::const_iterator from = text.begin(); from != text.end() && to != upper.end(); ++from, ++to)
        if ((*to).GetValue() > 0xFF && (*from).GetValue() <= 0xFF) *to = *from;
    return ToLatin1CString(upper);
}

std::string Latin1(const char* utf8) { return ToLatin1CString(wxString::FromUTF8(utf8)); }

namespace {

bool StartsWith(const std::string& bytes, const char* mark, size_t size)
{
    return bytes.size() >= size && bytes.compare(0, size, mark, size) == 0;
}

// Units of 2 or 4 bytes in the given order; a unit cut short at the end is dropped, a code that is no
// character (a lone surrogate, beyond U+10FFFF) becomes U+FFFD.
wxString DecodeUnits(const std::string& bytes, size_t from, size_t width, bool bigEndian)
{
    std::wstring out;
    out.reserve((bytes.size() - from) / width);
    auto unit = [&](size_t at) {
        unsigned long v = 0;
        for (size_t k = 0; k < width; ++k) {
            const unsigned long b = static_cast<unsigned char>(bytes[at + (bigEndian ? k : width - 1 - k)]);
            v = (v << 8) | b;
        }
        return v;
    };
    for (size_t at = from; at + width <= bytes.size(); at += width) {
        unsigned long v = unit(at);
        if (width == 2 && v >= 0xD800 && v < 0xDC00 && at + 2 * width <= bytes.size()) {
            const unsigned long low = unit(at + width);
            if (low >= 0xDC00 && low < 0xE000) {
                v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
                at += width;
            }
        }
        if ((v >= 0xD800 && v < 0xE000) || v > 0x10FFFF) v = 0xFFFD;
        out.push_back(static_cast<wchar_t>(v));
    }
    return wxString(out);
}

} // namespace

wxString DecodeTextBytes(const std::string& bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        const wxString text = wxString::FromUTF8(bytes.data() + 3, bytes.size() - 3);
        return text.empty() ? FromLatin1(bytes.substr(3)) : text;
    }
    if (StartsWith(bytes, "\xFF\xFE\0\0", 4)) return DecodeUnits(bytes, 4, 4, false);
    if (StartsWith(bytes, "\0\0\xFE\xFF", 4)) return DecodeUnits(bytes, 4, 4, true);
    if (StartsWith(bytes, "\xFF\xFE", 2)) return DecodeUnits(bytes, 2, 2, false);
    if (StartsWith(bytes, "\xFE\xFF", 2)) return DecodeUnits(bytes, 2, 2, true);
    if (bytes.empty()) return wxString();
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    return text.empty() ? FromLatin1(bytes) : text;
}
