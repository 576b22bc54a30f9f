// The natural-person credit-bureau tape: a header from the first row, one tagged record per row (name,
// address and account segments, then "9903FIN") and a trailer from the last row, as one text of Latin-1
// bytes. The program adds only the framing: every value goes in as rburof returns it.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

// The 50 captions of the report's grid (columns 0 to 49 of rburof), and the header line of
// "rburof_excel.csv", whose names differ from them in places.
extern const char* const kBuroFCaptions[50];
extern const char* const kBuroFExcelHeader;

// A value of a row: the Latin-1 bytes of column col of row row ("" when the row has no such column).
using BuroFCell = std::function<std::string(int row, int col)>;

struct BuroFTape
{
    std::string text;  // the tape, without its line end; empty when refused
    wxString error;    // why the tape was refused; empty when it was built
    bool Built() const { return error.empty(); }
};

// The tape of rows rows. A value of 100 characters or more would need a three-digit length, which the bureau
// does not read: the tape is refused, naming the row (from 1) and the column.
BuroFTape BuildBuroFTape(int rows, const BuroFCell& cell);
BuroFTape BuildBuroFTape(const std::vector<std::vector<std::string>>& rows);
