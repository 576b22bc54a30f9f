// ReportRowStore: the rows of a report window as display texts, one per column in column order; the grid
// shows them and the PDF and CSV exports print exactly them.
#pragma once
#include "common/pdf/ReportTables.h"

using ReportRowStore = ReportRows;
