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

wxString FromLatin1(const char* text)
{
    if (!text) return wxString();
    return wxString(text, wxConvISO8859_1);
}

wxString FromLatin1(const std::string& text) { return wxString(text.c_str(), wxConvISO8859_1, text.size()); }

void CopyBounded(char* field, size_t size, const char* text)
{
    if (size == 0) return;
    if (!text) text = "";
    size_t n = strnlen(text, size - 1);
    memcpy(field, text, n);
    field[n] = '\0';
}

std::string Latin1(const char* utf8) { return ToLatin1CString(wxString::FromUTF8(utf8)); }
