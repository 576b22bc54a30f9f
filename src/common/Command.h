// The one command formatter: printf-style formats as the callers quote them, arguments formatted by their
// real type, texts escaped for the session connection so a stored function receives them unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <wx/string.h>
#include "common/Text.h"

struct CommandArg
{
    enum Kind { Integer, Unsigned, Real, Text } kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    std::string s;

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    CommandArg(T v) : kind(Integer), i(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    CommandArg(T v) : kind(Unsigned), u(v) {}
    CommandArg(double v) : kind(Real), d(v) {}
    CommandArg(float v) : kind(Real), d(v) {}
    CommandArg(const char* v) : kind(Text), s(v ? v : "") {}
    CommandArg(char* v) : kind(Text), s(v ? v : "") {}
    CommandArg(const std::string& v) : kind(Text), s(v) {}
    CommandArg(const wxString& v) : kind(Text), s(ToLatin1CString(v)) {}
};

// Formats with the given arguments; "%s" texts are escaped after width and precision are applied.
// A conversion that does not match its argument's kind, or a missing argument, is a programming error
// and throws std::logic_error.
std::string FormatCommandArgs(const char* format, const CommandArg* args, size_t count);

template <class... A> std::string FormatCommand(const char* format, const A&... args)
{
    const CommandArg list[] = {CommandArg(args)..., CommandArg(0)};
    return FormatCommandArgs(format, list, sizeof...(args));
}

// Escapes a Latin-1 text for use between single quotes on the session connection.
std::string EscapeText(const std::string& text);
