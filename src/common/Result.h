// Reading a result by row and column position, checked: a cell past the end reads as an empty text.
#pragma once
#include <cstdint>
#include <string>
#include <libpq-fe.h>
#include <wx/string.h>
#include "common/Session.h"
#include "common/cFecha.h"
#include "common/cImporte.h"

int ResultRows(const PGresult* result = SessionResult);
int ResultColumns(const PGresult* result = SessionResult);
// The raw 8-bit text of a cell; "" when the row or column does not exist or the value is NULL.
const char* ResultValue(int row, int column, const PGresult* result = SessionResult);
// Decimal conversion in the manner of atol: an empty cell gives 0.
int32_t ResultInt(int row, int column, const PGresult* result = SessionResult);
int64_t ResultInt64(int row, int column, const PGresult* result = SessionResult);
double ResultAmount(int row, int column, const PGresult* result = SessionResult); // ParseAmount
cFecha ResultDate(int row, int column, const PGresult* result = SessionResult);   // cFecha::Parse
bool ResultFlag(int row, int column, const PGresult* result = SessionResult);     // text equals "1"
wxString ResultString(int row, int column, const PGresult* result = SessionResult);

// While one lives, the cells of its result are checked against the rows and columns counted once, instead of
// asking libpq for them on every cell: a catalogue's load reads hundreds of thousands of cells. Meanwhile the
// result is freed only through SetSessionResult or OwnedResult, which forget the count. One scope at a time:
// a scope within another leaves the outer one's result read the ordinary way.
class KnownResultShape
{
public:
    explicit KnownResultShape(const PGresult* result);
    ~KnownResultShape();
    KnownResultShape(const KnownResultShape&) = delete;
    KnownResultShape& operator=(const KnownResultShape&) = delete;

private:
    const PGresult* m_result;
};
// Called before a result is freed: a count kept for it must not outlive it (the next result may be made at the
// same address).
void ForgetResultShape(const PGresult* result);

// Owns a result that a caller keeps beside SessionResult; frees it on every path.
class OwnedResult
{
public:
    explicit OwnedResult(PGresult* result = nullptr) : m_result(result) {}
    ~OwnedResult()
    {
        if (!m_result) return;
        ForgetResultShape(m_result);
        PQclear(m_result);
    }
    OwnedResult(const OwnedResult&) = delete;
    OwnedResult& operator=(const OwnedResult&) = delete;
    PGresult* get() const { return m_result; }
    // Lets the held result go and holds another.
    void reset(PGresult* result = nullptr)
    {
        if (m_result && m_result != result) {
            ForgetResultShape(m_result);
            PQclear(m_result);
        }
        m_result = result;
    }
    // Takes SessionResult over, leaving the session without one.
    static PGresult* TakeSessionResult();

private:
    PGresult* m_result;
};
