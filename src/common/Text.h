// Latin-1 conversions: every text crosses to the database and to Latin-1 files as ISO-8859-1 bytes.
#pragma once
#include <string>
#include <wx/string.h>

// Converts to 8-bit ISO-8859-1; a character outside Latin-1 becomes '?', never dropped.
std::string ToLatin1CString(const wxString& text);
// Reads 8-bit ISO-8859-1 text (as the database sends it) into a toolkit string.
wxString FromLatin1(const char* text);
wxString FromLatin1(const std::string& text);
// The same into an existing string, whose storage is reused when it is large enough.
void AssignLatin1(wxString& target, const char* text, size_t size);

// A text in capitals, character by character, as the catalogues store their names (ISO-8859-1).
std::string ToLatin1Upper(const wxString& text);

// A message written in the (UTF-8) source, as the Latin-1 text that the program raises and stores.
std::string Latin1(const char* utf8);

// Copies text into a fixed field of N bytes, cut to N-1 bytes and always terminated.
void CopyBounded(char* field, size_t size, const char* text);
template <size_t N> inline void CopyBounded(char (&field)[N], const char* text) { CopyBounded(field, N, text); }
template <size_t N> inline void CopyBounded(char (&field)[N], const std::string& text) { CopyBounded(field, N, text.c_str()); }

// The text of a file whose encoding nobody states: a byte-order mark selects its Unicode encoding (UTF-8,
// UTF-16 or UTF-32, either byte order; the mark itself is dropped); without one the bytes are UTF-8 when they
// are valid UTF-8, and ISO-8859-1 otherwise.
wxString DecodeTextBytes(const std::string& bytes);
