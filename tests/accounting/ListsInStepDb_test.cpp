// The chart of accounts opened as its menu command opens it, an account renamed and one added through its
// editor: the chart shows the saved values at once, in code order, and the journal entry line's account
// picker (fed by the catalogue read at the login), its account search and the account lists of the other
// editors offer the new names only.
#include "accounting/dlgCatalogo.h"
#include "accounting/dlgCatalogoGrid.h"
#include "accounting/dlgMoviPoliza.h"
#include "admin/dlgUsuario.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "model/cPoliza.h"
#include "savings/dlgProductop.h"
#include "support/ListsInStep.h"
#include "treasury/dlgChequera.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kNuevo = 0, kEditar = 1;
const int kGuardar = 10010;

std::string Trim(const wxString &s)
{
    return Utf8(wxString(s).Trim());
}

// The chart's rows as "code|postable|name", blanks of the code trimmed.
std::vector<std::string> ChartRows(wxGrid *grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(Trim(grid->GetCellValue(r, 0)) + "|" + Utf8(grid->GetCellValue(r, 1)) + "|" +
                       Utf8(grid->GetCellValue(r, 2)));
    return rows;
}

int RowOfCode(const std::vector<std::string> &rows, const std::string &code)
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].rfind(code + "|", 0) == 0)
            return static_cast<int>(r);
    return -1;
}

// Chooses an entry of a combo as the user does: the selection, then the combo's event.
void Choose(wxOwnerDrawnComboBox *combo, int position)
{
    ASSERT_GE(position, 0);
    combo->SetSelection(position);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(position);
    combo->ProcessWindowEvent(event);
}

} // namespace

class ListsInStepAccountingTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogsAsTheLoginDoes();
    }
};

// A postable account renamed and one added under CAJA: the chart, the journal entry line's account picker, the
// account search, and the account lists of the checkbook, savings product and user windows.
TEST_F(ListsInStepAccountingTest, AnAccountRenamedOrAddedShowsInTheChartAndInTheJournalEntryPickers)
{
    auto list = OpenFromMenu<dlgCatalogoGrid>(43);
    ASSERT_TRUE(list);
    wxGrid *grid = list->Grid();
    const std::vector<std::string> before = ChartRows(grid);
    const int row = RowOfCode(before, "110101");
    ASSERT_GE(row, 0);
    ASSERT_EQ(before[row], "110101|*|CAJA GENERAL");

    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgCatalogo>([](dlgCatalogo *d) {
                      EXPECT_EQ(Utf8(d->NombreText()->GetValue()), "CAJA GENERAL");
                      d->NombreText()->ChangeValue(wxString::FromUTF8("caja general d'oficina"));
                      SaveAnsweringEveryBox(d, kGuardar);
                      return wxID_OK;
                  }));
    std::vector<std::string> expected = before;
    expected[row] = "110101|*|CAJA GENERAL D'OFICINA";
    EXPECT_EQ(ChartRows(grid), expected);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgCatalogo>([](dlgCatalogo *d) {
                      d->CuentaText()->ChangeValue("110109");
                      Choose(d->Acumula(), EntryStartingWith(d->Acumula(), "1101 "));
                      d->NombreText()->ChangeValue(wxString::FromUTF8("caja de cobranza peñasco"));
                      Choose(d->Rubro(), 0);
                      Choose(d->Naturaleza(), 0);
                      Choose(d->Tipo(), 1);
                      SaveAnsweringEveryBox(d, kGuardar);
                      return wxID_OK;
                  }));
    const std::vector<std::string> after = ChartRows(grid);
    ASSERT_EQ(after.size(), before.size() + 1);
    const int at = RowOfCode(after, "110109");
    ASSERT_GE(at, 0);
    EXPECT_EQ(after[at], "110109|*|CAJA DE COBRANZA PEÑASCO");
    std::vector<std::string> withNew = expected;
    withNew.insert(withNew.begin() + at, after[at]);
    EXPECT_EQ(after, withNew) << "in code order, nothing else moved";

    // Refused: no name; the chart as it was.
    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgCatalogo>([](dlgCatalogo *d) {
                      d->NombreText()->ChangeValue("");
                      AnswerEveryBoxKeepErrors boxes;
                      SendCommand(d, kGuardar);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "an account needs a name";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(ChartRows(grid), after);

    {
        SCOPED_TRACE("journal entry line");
        cPoliza poliza;
        WindowPtr<dlgMoviPoliza> d(new dlgMoviPoliza(nullptr, &poliza, -1));
        ExpectOffers(d->Cuenta(), {"110101 CAJA GENERAL D'OFICINA", "110109 CAJA DE COBRANZA PEÑASCO"},
                     {"110101 CAJA GENERAL"});
    }
    {
        SCOPED_TRACE("account search");
        WindowPtr<dlgBusquedaCuenta> d(new dlgBusquedaCuenta(nullptr));
        d->Patron()->ChangeValue("1101");
        SendCommand(d.get(), 0);
        std::vector<std::string> found;
        for (int r = 0; r < d->Grid()->GetNumberRows(); ++r)
            found.push_back(Trim(d->Grid()->GetCellValue(r, 0)) + "|" + Utf8(d->Grid()->GetCellValue(r, 2)));
        EXPECT_EQ(CountRows(found, "110101|CAJA GENERAL D'OFICINA"), 1);
        EXPECT_EQ(CountRows(found, "110109|CAJA DE COBRANZA PEÑASCO"), 1);
        EXPECT_EQ(CountRows(found, "110101|CAJA GENERAL"), 0);
    }
    // The account lists of the other editors, "code name".
    const std::vector<std::string> offered = {"110101 CAJA GENERAL D'OFICINA", "110109 CAJA DE COBRANZA PEÑASCO"};
    const std::vector<std::string> gone = {"110101 CAJA GENERAL"};
    {
        SCOPED_TRACE("checkbook window");
        WindowPtr<dlgChequera> d(new dlgChequera(nullptr, -1));
        ExpectOffers(d->Cuenta(), offered, gone);
    }
    {
        SCOPED_TRACE("savings product");
        WindowPtr<dlgProductop> d(new dlgProductop(nullptr, -1));
        ExpectOffers(d->CuentaChoice(dlgProductop::kMovimiento), offered, gone);
    }
    {
        SCOPED_TRACE("user window");
        WindowPtr<dlgUsuario> d(new dlgUsuario(nullptr, -1));
        ExpectOffers(d->Cuenta(), offered, gone);
    }
}
