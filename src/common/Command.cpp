// The command formatter.
#include "common/Command.h"
#include "common/Process.h"
#include "common/Session.h"
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

// Uses libpq's own escaping while the session connection is up, and falls through to plain quote
// doubling when there is no connection or libpq reports an error. The surrounding quotes are left
// to the caller: O'Brien comes back as O''Brien, and an empty text stays empty.
std::string EscapeText(const std::string& text)
{
    std::string out;
    if (SessionConnection && PQstatus(SessionConnection) == CONNECTION_OK) {
        // libpq asks for twice the length plus a terminator, since each byte may become two: a
        // 7-byte text gets 15 bytes. The returned n leaves the terminator out.
        std::vector<char> buf(text.size() * 2 + 1);
        int error = 0;
        size_t n = PQescapeStringConn(SessionConnection, buf.data(), text.c_str(), text.size(), &error);
        if (!error) return std::string(buf.data(), n);
    }
    // No usable connection: standard-conforming strings only need doubled quotes.
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    return out;
}

namespace {


// Runs snprintf twice, first to measure and then to write. The value travels as a variadic
// argument, so T has to match the conversion: callers pair "lld" with long long and "llu" with
// unsigned long long.
template <class T> std::string FormatOne(const std::string& conversion, T value)
{
    int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
    if (n < 0) throw std::logic_error("bad conversion " + conversion);
    // The second call also writes a terminator, hence the extra byte that the resize drops. 42
    // under "%5lld" measures 5, is written into 6 bytes and ends up 5 long.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&out[0], out.size(), conversion.c_str(), value);
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

// Copies plain text through and replaces each conversion with the next argument, strictly left to
// right. A width or precision written as * is not supported and ends in a logic_error.
std::string FormatCommandArgs(const char* format, const CommandArg* args, size_t count)
{
    std::string out;
    size_t next = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        if (p[1] == '%') {
            out.push_back('%');
            p += 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        const char* start = p++;
        std::string flags;
        while (*p && strchr("-+ #0", *p)) flags.push_back(*p++);
        std::string width;
        while (*p >= '0' && *p <= '9') width.push_back(*p++);
        std::string precision;
        // Kept apart from the digits because "%.f" means no decimals while "%f" means the default
        // six.
        bool hasPrecision = false;
        if (*p == '.') {
            hasPrecision = true;
            ++p;
            while (*p >= '0' && *p <= '9') precision.push_back(*p++);
        }
        while (*p && strchr("hlLqjzt", *p)) ++p; // the real type decides the length, not the format
        char conv = *p;
        if (!conv) throw std::logic_error(std::string("incomplete conversion in ") + format);
        ++p;
        // Tested before the array is read: FormatCommand puts a filler element after the counted
        // arguments, and it must not be printed.
        if (next >= count) throw std::logic_error(std::string("missing argument for ") + start);
        const CommandArg& a = args[next++];
        // The length modifier is left out here and each case adds the one that fits the stored
        // type, so "%05ld" becomes "%05" and then "%05lld".
        std::string base = "%" + flags + width + (hasPrecision ? "." + precision : std::string());
        switch (conv) {
        case 'd':
        case 'i':
            if (a.kind == CommandArg::Integer) out += FormatOne(base + "lld", a.i);
            else if (a.kind == CommandArg::Unsigned) out += FormatOne(base + "llu", a.u);
            else throw std::logic_error(std::string("integer conversion for a non-integer in ") + format);
            break;
        case 'u':
        case 'x':
        case 'X':
            // A signed value is reinterpreted as 64-bit unsigned: 255 under "%x" gives ff, and -1
            // gives sixteen f's.
            if (a.kind == CommandArg::Integer) out += FormatOne(base + "ll" + conv, static_cast<unsigned long long>(a.i));
            else if (a.kind == CommandArg::Unsigned) out += FormatOne(base + "ll" + conv, a.u);
            else throw std::logic_error(std::string("integer conversion for a non-integer in ") + format);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            // Whole numbers are accepted and converted to double, so 3 under "%.2f" gives 3.00;
            // only a text is refused.
            double v;
            if (a.kind == CommandArg::Real) v = a.d;
            else if (a.kind == CommandArg::Integer) v = static_cast<double>(a.i);
            else if (a.kind == CommandArg::Unsigned) v = static_cast<double>(a.u);
            else throw std::logic_error(std::string("real conversion for a text in ") + format);
            CNumericScope c; // a decimal point, whatever the locale
            out += FormatOne(base + conv, v);
            break;
        }
        case 'c':
            if (a.kind == CommandArg::Integer || a.kind == CommandArg::Unsigned) {
                // The argument is a character code. Code 39 is the single quote, which leaves here
                // doubled.
                char c = static_cast<char>(a.kind == CommandArg::Integer ? a.i : static_cast<long long>(a.u));
                out += EscapeText(FormatOne(base + "c", c));
            } else {
                throw std::logic_error(std::string("character conversion for a non-integer in ") + format);
            }
            break;
        case 's':
            // "%.3s" with a'bcd first keeps a'b and then escapes it to a''b, so the output may be
            // longer than the precision.
            if (a.kind != CommandArg::Text) throw std::logic_error(std::string("text conversion for a number in ") + format);
            // Width and precision count the typed characters; the escaping comes after.
            out += EscapeText(FormatOne(base + "s", a.s.c_str()));
            break;
        default:
            throw std::logic_error(std::string("unsupported conversion in ") + format);
        }
    }
    // A surplus argument is an error too, so a format that has lost a conversion cannot silently
    // drop a value.
    if (next != count) throw std::logic_error(std::string("too many arguments for ") + format);
    return out;
}
