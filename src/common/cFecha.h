// cFecha: the one date type: year, month, day and their display and database texts.
#pragma once
#include <cstdint>

struct cFecha
{
    char Texto[12];    // "%02d/%02d/%04d", day first
    int32_t Anio;
    int32_t Mes;
    int32_t Dia;
    char TextoSQL[20]; // "%04d-%02d-%02d"

    cFecha& Set(int32_t anio, int32_t mes, int32_t dia); // two-digit-year rule, no validation
    cFecha& Parse(const char* text);                     // "dd/mm/yyyy" or "yyyy-mm-dd", by position
    bool IsValid() const;
    cFecha& CopyFrom(const cFecha& source);
    bool IsBefore(const cFecha& other) const;
    cFecha NextDay() const;
    cFecha PreviousDay() const;
    cFecha AddDays(int32_t n) const;
    cFecha SubtractDays(int32_t n) const;
    cFecha& Today(); // through the clock seam

    // Rebuilds both texts from the numbers (database text first).
    void RebuildTexts();
};

// " " for the empty date "00/00/0000", else the display text.
const char* DisplayDate(const cFecha& date);

// A date set to 1900-01-01, the cleared value of every entity date.
cFecha DefaultDate();
