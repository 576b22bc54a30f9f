// Date value: parsing by position, the two-digit-year rule and calendar arithmetic.
#include "common/cFecha.h"
#include "common/Seams.h"
#include <cstdio>
#include <cstring>
#include <climits>

namespace {

// Turns date texts and numbers into cFecha values, keeps both texts in step with the numbers, and
// does calendar arithmetic. Set, Parse and CopyFrom fill the three numbers and end in
// RebuildTexts; none of them validates, so IsValid has to be asked separately. The arithmetic
// builds its results through Make and therefore Set, so the two-digit-year rule applies to
// computed dates too. It answers DefaultDate for an invalid start. Longer jumps go through a day
// number and back instead of stepping.
int32_t ApplyTwoDigitYear(int32_t year)
{
    if (year < 25) return 2000 + year; // 0 to 24, and any negative year
    // 25 becomes 1925 and 99 becomes 1999, while 24 has already become 2024 above.
    if (year < 100) return 1900 + year;
    return year;
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table unchecked, so callers must have established 1 to 12 first, as
// IsValid does.
int MonthLength(int64_t y, int m)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : lengths[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Counts years from March, so that a leap day falls at the end of the year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down and keep
    // yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

// Does not validate, which lets NextDay and PreviousDay build a candidate such as day 32 and then
// test it.
cFecha Make(int64_t y, int64_t m, int64_t d)
{
    cFecha f;
    f.Set(static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
    return f;
}

// atoi over the positions [from, from+len) of the first ten characters.
int32_t ReadGroup(const char* text, size_t length, size_t from, size_t len)
{
    char buf[11] = {0};
    if (from < length) {
        // Cuts the group at the end of the text; a group that starts beyond the end leaves the
        // buffer empty and reads 0.
        size_t n = length - from < len ? length - from : len;
        memcpy(buf, text + from, n);
    }
    const char* p = buf;
    while (*p == ' ' || *p == '\t') ++p;
    int sign = 1;
    if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
    int32_t v = 0;
    while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
    return sign * v;
}

} // namespace

void cFecha::RebuildTexts()
{
    // Every record copy and every row read rebuilds its dates: the usual range is written digit by digit,
    // exactly as the formats would write it; anything else goes through the formats themselves.
    if (Anio >= 0 && Anio <= 9999 && Mes >= 0 && Mes <= 99 && Dia >= 0 && Dia <= 99) {
        // Writes exactly two digits, so the value must be 0 to 99; the range test above ensures
        // this, also for both halves of the year.
        auto two = [](char* out, int32_t v) {
            out[0] = static_cast<char>('0' + v / 10);
            out[1] = static_cast<char>('0' + v % 10);
        };
        char year[4];
        two(year, Anio / 100);
        two(year + 2, Anio % 100);
        std::memcpy(TextoSQL, year, 4);
        TextoSQL[4] = '-';
        two(TextoSQL + 5, Mes);
        TextoSQL[7] = '-';
        two(TextoSQL + 8, Dia);
        TextoSQL[10] = '\0';
        two(Texto, Dia);
        Texto[2] = '/';
        two(Texto + 3, Mes);
        Texto[5] = '/';
        std::memcpy(Texto + 6, year, 4);
        Texto[10] = '\0';
        return;
    }
    // Negative or wide numbers can need more room than the digit-by-digit layout; snprintf cuts
    // them to the field and still terminates it.
    std::snprintf(TextoSQL, sizeof TextoSQL, "%04d-%02d-%02d", Anio, Mes, Dia);
    std::snprintf(Texto, sizeof Texto, "%02d/%02d/%04d", Dia, Mes, Anio);
}

cFecha& cFecha::Set(int32_t anio, int32_t mes, int32_t dia)
{
    Anio = ApplyTwoDigitYear(anio);
    Mes = mes;
    Dia = dia;
    RebuildTexts();
    return *this;
}

cFecha& cFecha::Parse(const char* text)
{
    if (!text) text = "";
    // Looks at ten characters at most, so a time following the date is ignored.
    size_t length = strnlen(text, 10);
    const auto digit = [text](int i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length test comes first, so the fixed positions are read only when all ten characters
    // exist.
    if (length == 10 && text[4] == '-' && text[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) &&
        digit(5) && digit(6) && digit(8) && digit(9)) {
        // The database's own form, as every date column comes: read straight from its digits.
        const auto value = [text](int i) { return text[i] - '0'; };
        Anio = value(0) * 1000 + value(1) * 100 + value(2) * 10 + value(3);
        Mes = value(5) * 10 + value(6);
        Dia = value(8) * 10 + value(9);
    } else if (length == 0) {
        // A null or empty text gives the zero date, which IsValid rejects and DisplayDate shows as
        // a blank.
        Anio = Mes = Dia = 0;
    } else if (length > 4 && text[4] >= '0' && text[4] <= '9') {
        // Position 4 tells the forms apart: in "05/03/2024" it is the month's second digit, in
        // "2024/03/05" a separator. The year is stored as written, without Set's rule, so
        // "05/03/24" gives year 24.
        Dia = ReadGroup(text, length, 0, 2);
        Mes = ReadGroup(text, length, 3, 2);
        Anio = ReadGroup(text, length, 6, 4);
    } else {
        // Short texts land here as well: "2024" gives year 2024 with month and day 0.
        Anio = ReadGroup(text, length, 0, 4);
        Mes = ReadGroup(text, length, 5, 2);
        Dia = ReadGroup(text, length, 8, 2);
    }
    RebuildTexts();
    return *this;
}

bool cFecha::IsValid() const
{
    // The month must be checked before MonthLength uses it as an index.
    if (Anio < 0 || Mes < 1 || Mes > 12 || Dia < 1 || Dia > 31) return false;
    return Dia <= MonthLength(Anio, Mes);
}

cFecha& cFecha::CopyFrom(const cFecha& source)
{
    // Copies the numbers directly, because going through Set would turn a stored year 24 into
    // 2024.
    Anio = source.Anio;
    Mes = source.Mes;
    Dia = source.Dia;
    RebuildTexts();
    return *this;
}

bool cFecha::IsBefore(const cFecha& other) const
{
    // An invalid date on either side gives false, so false does not mean "same day or later".
    if (!IsValid() || !other.IsValid()) return false;
    if (Anio != other.Anio) return Anio < other.Anio;
    if (Mes != other.Mes) return Mes < other.Mes;
    return Dia < other.Dia;
}

cFecha cFecha::NextDay() const
{
    if (!IsValid()) return DefaultDate();
    // Tries the next day, then the first of the next month, then January 1. From 2023-02-28, day
    // 29 fails and 2023-03-01 is taken; from December 31 both tries fail.
    cFecha c = Make(Anio, Mes, Dia + 1);
    if (c.IsValid()) return c;
    c = Make(Anio, Mes + 1, 1);
    if (c.IsValid()) return c;
    return Make(static_cast<int64_t>(Anio) + 1, 1, 1);
}

cFecha cFecha::PreviousDay() const
{
    if (!IsValid()) return DefaultDate();
    cFecha c = Make(Anio, Mes, Dia - 1);
    if (c.IsValid()) return c;
    // The first valid day counting down is the month's last: from 2023-03-01, days 31 to 29 fail
    // and 28 holds. In January month 0 never validates, which leads to December 31 below.
    for (int d = 31; d >= 28; --d) {
        c = Make(Anio, Mes - 1, d);
        if (c.IsValid()) return c;
    }
    return Make(static_cast<int64_t>(Anio) - 1, 12, 31);
}

// Day arithmetic in constant time. Stepping one day at a time passes every candidate through Set, so
// the first step widens a two-digit year, and a step back from 0100-01-01 lands on 1999-12-31; both
// effects are kept.
cFecha cFecha::AddDays(int32_t n) const
{
    if (!IsValid()) return DefaultDate();
    // INT32_MIN has no positive counterpart, so it is capped at INT32_MAX, one day less.
    if (n < 0) return SubtractDays(n == INT32_MIN ? INT32_MAX : -n);
    if (n == 0) return *this;
    cFecha d = NextDay();
    // NextDay has used up one day, hence n - 1: 2024-02-28 plus 2 goes to 02-29 and then one day
    // on to 03-01.
    int64_t days = DaysFromCivil(d.Anio, d.Mes, d.Dia) + (n - 1);
    int64_t y, m, dd;
    CivilFromDays(days, y, m, dd);
    return Make(y, m, dd);
}

cFecha cFecha::SubtractDays(int32_t n) const
{
    if (!IsValid()) return DefaultDate();
    if (n < 0) return AddDays(n == INT32_MIN ? INT32_MAX : -n);
    if (n == 0) return *this;
    cFecha d = PreviousDay();
    int64_t left = n - 1;
    const int64_t boundary = DaysFromCivil(100, 1, 1);
    while (left > 0) {
        int64_t day = DaysFromCivil(d.Anio, d.Mes, d.Dia);
        // Jumps directly unless the target lies before 0100-01-01. For 0100-01-03 minus 4, d is
        // 0100-01-02 with 3 left: one day reaches the boundary, one wraps to 1999-12-31, and the
        // next pass ends on 1999-12-30.
        if (d.Anio >= 100 && day - left < boundary) {
            // Walk to 0100-01-01, then take the step that wraps to 1999-12-31.
            left -= day - boundary;
            d = Make(100, 1, 1).PreviousDay();
            --left;
            continue;
        }
        int64_t y, m, dd;
        CivilFromDays(day - left, y, m, dd);
        d = Make(y, m, dd);
        left = 0;
    }
    return d;
}

cFecha& cFecha::Today()
{
    wxDateTime now = CurrentTime();
    // wxDateTime numbers its months from 0.
    return Set(now.GetYear(), static_cast<int32_t>(now.GetMonth()) + 1, now.GetDay());
}

const char* DisplayDate(const cFecha& date)
{
    // The result may point into the date itself, so it must not outlive it.
    return std::strcmp(date.Texto, "00/00/0000") == 0 ? " " : date.Texto;
}

cFecha DefaultDate()
{
    cFecha f;
    f.Set(1900, 1, 1);
    return f;
}
