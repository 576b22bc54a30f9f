// Result readers.
#include "common/Result.h"
#include <cstdlib>
#include <cstring>
#include "common/Text.h"

// A null result counts as having no rows, so a loop over it simply does nothing.
int ResultRows(const PGresult* r) { return r ? PQntuples(r) : 0; }
int ResultColumns(const PGresult* r) { return r ? PQnfields(r) : 0; }

namespace {
struct Shape
{
    const PGresult* result;
    unsigned rows, columns;
};
// Each thread remembers one shape of its own, and a null result means none is remembered.
thread_local Shape known{nullptr, 0, 0};
} // namespace

// A null result leaves the remembered shape alone; any other replaces it, even one that an outer
// scope still uses.
KnownResultShape::KnownResultShape(const PGresult* result) : m_result(result)
{
    if (result) known = {result, static_cast<unsigned>(PQntuples(result)), static_cast<unsigned>(PQnfields(result))};
}

KnownResultShape::~KnownResultShape() { ForgetResultShape(m_result); }

void ForgetResultShape(const PGresult* result)
{
    // Only the shape of this very result is dropped, so an outer scope that ends cannot wipe the
    // shape of another result.
    if (result && known.result == result) known = {nullptr, 0, 0};
}

const char* ResultValue(int row, int column, const PGresult* r)
{
    if (r && r == known.result) {
        // A negative row or column turns into a number above any count.
        if (static_cast<unsigned>(row) >= known.rows || static_cast<unsigned>(column) >= known.columns) return "";
    } else if (!r || row < 0 || column < 0 || row >= PQntuples(r) || column >= PQnfields(r)) {
        return "";
    }
    // The text belongs to the result and is valid only until that result is freed.
    const char* v = PQgetvalue(r, row, column);
    return v ? v : "";
}

int32_t ResultInt(int row, int column, const PGresult* r)
{
    const char* v = ResultValue(row, column, r);
    // Ids and counts are short plain numbers: read digit by digit (a catalogue reads several per row); any
    // other text is read as strtol reads it.
    const char* p = v + (*v == '-');
    // Nine digits at most, since 999999999 still fits in 32 bits. "-42" is read here as 42 and
    // negated; "12.5" stops at the point and goes to strtol, which gives 12, and an empty cell
    // gives 0 the same way.
    int32_t n = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits) n = n * 10 + (*p - '0');
    if (*p == '\0' && digits > 0) return *v == '-' ? -n : n;
    return static_cast<int32_t>(std::strtol(v, nullptr, 10));
}

int64_t ResultInt64(int row, int column, const PGresult* r)
{
    return std::strtoll(ResultValue(row, column, r), nullptr, 10);
}

double ResultAmount(int row, int column, const PGresult* r) { return ParseAmount(ResultValue(row, column, r)).Valor; }

cFecha ResultDate(int row, int column, const PGresult* r)
{
    cFecha f;
    f.Parse(ResultValue(row, column, r));
    return f;
}

bool ResultFlag(int row, int column, const PGresult* r)
{
    const char* v = ResultValue(row, column, r);
    return v[0] == '1' && v[1] == '\0'; // exactly "1"
}

wxString ResultString(int row, int column, const PGresult* r) { return FromLatin1(ResultValue(row, column, r)); }

PGresult* OwnedResult::TakeSessionResult()
{
    PGresult* r = SessionResult;
    // Clearing the session's pointer leaves a single owner: the caller must free the result or
    // hand it to an OwnedResult.
    SessionResult = nullptr;
    return r;
}
