// Test support of the risk-profile and watch-list windows: the report test's database (its private working
// directory and the zt_stub schema for failing stand-ins) with the risk levels loaded, clicks on a list's
// rows, and a list's column as UTF-8 texts.
#pragma once
#include <string>
#include <vector>
#include <wx/grid.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

class PldListTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSerie = "ADM";
        gSucursalID = 1;
        LoadCatalogNivelRiesgo();
    }
    void TearDown() override
    {
        ResetTestClock();
        ReportTest::TearDown();
    }

    // A click on a cell of the row, as the user gives it (the double click opens the row's record).
    static void ClickRow(wxGrid* grid, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        wxGridEvent event(grid->GetId(), type, grid, row, 1);
        grid->ProcessWindowEvent(event);
    }
    static std::vector<std::string> Column(wxGrid* grid, int col)
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid->GetNumberRows(); ++r) out.push_back(Utf8(grid->GetCellValue(r, col)));
        return out;
    }
    // The row whose column holds the text (UTF-8); -1 when none does.
    static int RowOf(wxGrid* grid, int col, const std::string& text)
    {
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (Utf8(grid->GetCellValue(r, col)) == text) return r;
        return -1;
    }
    // A client's key as stored, without blanks.
    std::string Key(int clienteId) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(clienteId));
    }
};
