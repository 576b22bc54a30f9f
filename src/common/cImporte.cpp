// Money amounts: rounding, parsing and the display text with thousands separators.
#include "common/cImporte.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "common/Process.h"
#include "common/Text.h"

namespace {

double RoundCents(double x)
{
    // Cents of a number near the largest double overflow to infinity: it reads 0 like infinity itself.
    const double cents = std::floor(x * 100.0 + 0.5) / 100.0;
    return std::isfinite(cents) ? cents : 0;
}

// Accepts what strtod accepts in the "C" locale for plain decimals only: blanks, a sign, digits with an
// optional '.', an optional exponent; stops at the first character that does not fit.
double ReadDecimal(const char* text)
{
    // Exact powers of ten: a number of at most 15 digits is an exact integer over one of them, and one
    // division of two exact doubles rounds as strtod does, without strtod's cost (catalogues read
    // thousands of amounts).
    static const double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    const char* start = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    uint64_t mantissa = 0;
    int count = 0, fraction = 0;
    while (*p >= '0' && *p <= '9') {
        if (count < 18) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        ++p;
        ++count;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            if (count < 18) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            ++p;
            ++count;
            ++fraction;
        }
    }
    if (count == 0) return 0;
    bool exponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9') ++q;
            p = q;
            exponent = true;
        }
    }
    if (!exponent && count <= 15) {
        const double v = static_cast<double>(mantissa) / kPow10[fraction];
        return negative ? -v : v;
    }
    // strtod reads exactly the checked span when nothing follows it (the usual column text); otherwise
    // only the span is handed over, so it cannot read on into a hexadecimal or "inf" form.
    CNumericScope c; // a decimal point, whatever the locale
    double v = *p == '\0' ? std::strtod(start, nullptr) : std::strtod(std::string(start, p).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

} // namespace

double ParseDecimal(const char* text) { return ReadDecimal(text ? text : ""); }

cImporte RoundAmount(double x)
{
    cImporte a;
    a.Valor = RoundCents(x);
    return a;
}

cImporte& cImporte::ParseAmount(const char* text)
{
    if (!text) text = "";
    if (!std::strchr(text, ',')) {
        Valor = RoundCents(ReadDecimal(text));
        return *this;
    }
    std::string copy;
    for (const char* p = text; *p; ++p)
        if (*p != ',') copy.push_back(*p);
    Valor = RoundCents(ReadDecimal(copy.c_str()));
    return *this;
}

cImporte& cImporte::ParseAmount(const wxString& text) { return ParseAmount(ToLatin1CString(text).c_str()); }

cImporte ParseAmount(const wxString& text) { return cImporte().ParseAmount(text); }
cImporte ParseAmount(const char* text) { return cImporte().ParseAmount(text); }

bool IsAmountText(const wxString& text)
{
    const std::string s = ToLatin1CString(text);
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) return true;
    if (s[i] == '+' || s[i] == '-') ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size() && s[i] != ' '; ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else if (s[i] != ',')
            return false;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    return digits > 0 && i == s.size();
}

namespace {

// A whole number of cents written as the format below writes it, digit by digit with the separators.
std::string CentsToString(long long cents)
{
    const bool negative = cents < 0;
    unsigned long long v = static_cast<unsigned long long>(negative ? -cents : cents);
    char buf[40];
    char* end = buf + sizeof buf;
    char* p = end;
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    *--p = '.';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v > 0);
    if (negative) *--p = '-';
    return std::string(p, end);
}

} // namespace

std::string AmountToString(double amount)
{
    // Amounts already rounded to cents (every one a row or a record holds) are written without the format:
    // lists of thousands of amounts draw in the time it takes to copy them. Below 1e13 the nearest double to
    // a number of cents prints as exactly those cents, so both ways give one text; -0 keeps the format's sign.
    if (std::fabs(amount) < 1e13 && RoundCents(amount) == amount && !(amount == 0 && std::signbit(amount)))
        return CentsToString(std::llround(amount * 100));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%-15.2f", amount);
    std::string s(buf);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.size() < 3) return s;
    long p = static_cast<long>(s.size()) - 3;
    long d = p - (amount < 0 || s[0] == '-' ? 1 : 0);
    if (d >= 1) {
        long times = (d - 1) / 3;
        for (long k = 1; k <= times; ++k) s.insert(static_cast<size_t>(p - 3 * k), 1, ',');
    }
    return s;
}

// The text is ASCII: widened as such, without the locale's converter.
wxString cImporte::FormatAmount() const
{
    const std::string text = AmountToString(Valor);
    return wxString::FromAscii(text.data(), text.size());
}
wxString AmountToText(cImporte amount) { return amount.FormatAmount(); }
wxString AmountToText(double amount) { return RoundAmount(amount).FormatAmount(); }
