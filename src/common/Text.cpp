// Latin-1 conversions.
#include "common/Text.h"
#include <cstring>

std::string ToLatin1CString(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUniChar c = *it;
        unsigned long v = c.GetValue();
        out.push_back(v < 256 && v != 0 ? static_cast<char>(v) : '?');
    }
    return out;
}

namespace {
// Latin-1 is the first 256 code points: each byte widens to its character, with no converter in between
// (lists fill thousands of cells this way).
wxString WidenLatin1(const char* text, size_t size)
{
    wchar_t small[128];
    std::wstring large;
    wchar_t* wide = small;
    if (size > sizeof small / sizeof small[0]) {
        large.resize(size);
        wide = &large[0];
    }
    for (size_t i = 0; i < size; ++i) wide[i] = static_cast<unsigned char>(text[i]);
    return wxString(wide, size);
}
} // namespace

wxString FromLatin1(const char* text)
{
    if (!text) return wxString();
    return WidenLatin1(text, std::strlen(text));
}

wxString FromLatin1(const std::string& text) { return WidenLatin1(text.data(), text.size()); }

void CopyBounded(char* field, size_t size, const char* text)
{
    if (size == 0) return;
    if (!text) text = "";
    size_t n = strnlen(text, size - 1);
    memcpy(field, text, n);
    field[n] = '\0';
}

std::string Latin1(const char* utf8) { return ToLatin1CString(wxString::FromUTF8(utf8)); }
