// The company credit-bureau tape: a header from the first row, then for every later row the company,
// shareholder, credit, detail and guarantor segments, and the totals from the last row, as one text of
// Latin-1 bytes. The program adds only the framing (tags and closing blanks): rburom returns every value at
// its field's width, so the bureau's fixed positions hold.
#pragma once
#include <string>
#include <vector>
#include "reports/loans/BuroFTape.h"

// The 102 captions of the report's grid (columns 0 to 101 of rburom).
extern const char* const kBuroMCaptions[102];

// The tape of rows rows (no line end); empty when there is no row. A value a row lacks reads as empty.
std::string BuildBuroMTape(int rows, const BuroFCell& cell);
std::string BuildBuroMTape(const std::vector<std::vector<std::string>>& rows);
