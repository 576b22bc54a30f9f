// The disbursed-loan list under the virtual display on the demo data: opening from the menu, the columns of
// the loan given in tranches, the loan window with its tranche count, the refills, and the amortisation table
// of the selected loan drawn, joined by pdftk and opened, its balance the loan's after each row however many
// tranches were delivered.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "common/Seams.h"
#include "common/cImporte.h"
#include "common/pdf/PdfTestTools.h"
#include "loans/dlgPrestamo.h"
#include "servicing/LoanListTestSupport.h"
#include "servicing/dlgPrestamoGridM.h"

namespace {

const int kNuevo = 0, kActualizar = 1, kEditar = 3, kTabla = 7;
const char* const kFormError = "Error al generar formato, Verifique !!!";

void Command(wxDialog& dlg, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(event);
}

void Click(dlgPrestamoGridM& dlg, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGridEvent click(dlg.Grid()->GetId(), type, dlg.Grid(), row, 2);
    dlg.Grid()->ProcessWindowEvent(click);
}

std::vector<std::string> Row(const dlgPrestamoGridM& dlg, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < dlg.Grid()->GetNumberCols(); ++c) cells.push_back(Utf8(dlg.Grid()->GetCellValue(row, c)));
    return cells;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrestamoGridMTest : public LoanListTest
{
protected:
    // The demo loan given in tranches and its first tranche's loan, the one delivered.
    int32_t TrancheLoan() const
    {
        return static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE noministraciones = 3"));
    }
    int32_t FirstTranche() const
    {
        return static_cast<int32_t>(Number("SELECT prestamoid FROM ministracion WHERE noministracion = 1 AND "
                                           "prestamopadreid = " + Id(TrancheLoan())));
    }
};

} // namespace

TEST_F(PrestamoGridMTest, MinistradosListsTheLoanGivenInTranchesWithWhatWasDisbursed)
{
    EchoCapture echo;
    wxTEST_DIALOG(Choose(33), ExpectDialogClass("dlgPrestamoGridM", [&](wxDialog* d) {
                      auto* list = dynamic_cast<dlgPrestamoGridM*>(d);
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(Utf8(list->GetTitle()), "Prestamos Ministrados");
                      EXPECT_EQ(list->ToolBar()->GetToolsCount(), 14u);
                      ASSERT_EQ(list->Grid()->GetNumberRows(), 1);
                      EXPECT_EQ(Utf8(list->Grid()->GetColLabelValue(5)), "Ministr.");
                      EXPECT_EQ(list->Grid()->GetColSize(0), 0);
                      EXPECT_EQ(Row(*list, 0),
                                (std::vector<std::string>{
                                    Id(TrancheLoan()), LoanField(TrancheLoan(), "nosolicitud"),
                                    LoanField(TrancheLoan(), "noprestamo"),
                                    LoanField(TrancheLoan(), "to_char(fecha, 'DD/MM/YYYY')"),
                                    "ABARROTES LA GUADALUPANA, S.A. DE C.V.", "3", "30,000.00", "10,000.00",
                                    "20,000.00"}));
                      int horizontal = 0, vertical = 0;
                      list->Grid()->GetCellAlignment(0, 7, &horizontal, &vertical);
                      EXPECT_EQ(horizontal, wxALIGN_RIGHT);
                      EXPECT_EQ(list->List().SelectedRow, -1);
                  }));
    EXPECT_TRUE(Contains(echo.Text(), "Llena Grid de prestamos\nselect * from sprestamogridm();\n"));
}

// Still to disburse are the tranches the till can still pay out: neither a tranche cancelled or rejected, nor any
// tranche of a loan cancelled or rejected. What was disbursed stays.
TEST_F(PrestamoGridMTest, StillToDisburseLeavesOutWhatCanNoLongerBePaidOut)
{
    const struct
    {
        const char* what;
        int loan, second, third; // statuses
        const char* porMinistrar;
    } cases[] = {
        {"as planned", 2, 2, 2, "20,000.00"},
        {"the third cancelled", 2, 2, 5, "10,000.00"},
        {"the second rejected", 2, 7, 2, "10,000.00"},
        {"both left out", 2, 7, 5, "0.00"},
        {"the loan cancelled", 5, 2, 2, "0.00"},
        {"the loan rejected", 7, 2, 2, "0.00"},
    };
    const std::string loan = Id(TrancheLoan());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec(FormatCommand("UPDATE ministracion SET estatusid = CASE noministracion WHEN 2 THEN %i WHEN 3 THEN %i "
                                "ELSE estatusid END WHERE prestamopadreid = %s",
                                c.second, c.third, loan.c_str()));
        AdminExec(FormatCommand("UPDATE prestamo SET estatusprestamoid = %i WHERE prestamoid = %s", c.loan,
                                loan.c_str()));
        dlgPrestamoGridM dlg(m_frame);
        ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
        EXPECT_EQ(Row(dlg, 0)[7], "10,000.00");
        EXPECT_EQ(Row(dlg, 0)[8], c.porMinistrar);
    }
}

TEST_F(PrestamoGridMTest, EditOpensTheLoanWindowWithTheRowsTrancheCount)
{
    dlgPrestamoGridM dlg(m_frame);
    wxTEST_DIALOG(Command(dlg, kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    Click(dlg, 0);
    EXPECT_EQ(dlg.List().SelectedPrestamoID, TrancheLoan());
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg, kEditar), DriveDialog<dlgPrestamo>([&](dlgPrestamo* loan) {
                      EXPECT_EQ(loan->Ministraciones(), 3);
                      EXPECT_EQ(loan->Prestamo().PrestamoID, TrancheLoan());
                      EXPECT_EQ(Utf8(loan->NoMinistraciones()->GetValue()), "3");
                      EXPECT_EQ(PrestamoMinistraciones.size(), 3u);
                      return wxID_CANCEL;
                  }));
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{Id(TrancheLoan()), "20,000.00", "Ministraciones 3"}));
    EXPECT_EQ(dlg.List().SelectedRow, -1) << "refilled";
    Click(dlg, 0);
    wxTEST_DIALOG(Click(dlg, 0, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgPrestamo>([](dlgPrestamo* loan) {
                      EXPECT_EQ(loan->Ministraciones(), 3);
                      return wxID_CANCEL;
                  }));
    // A new loan from this list works with tranches.
    wxTEST_DIALOG(Command(dlg, kNuevo), DriveDialog<dlgPrestamo>([](dlgPrestamo* loan) {
                      EXPECT_EQ(loan->Nuevo(), 1);
                      EXPECT_EQ(loan->Ministraciones(), 2);
                      EXPECT_NE(loan->NoMinistraciones(), nullptr);
                      return wxID_CANCEL;
                  }));
}

TEST_F(PrestamoGridMTest, ARefillToFewerRowsLeavesNoStaleRow)
{
    const int32_t application = LoanOf(3);
    AdminExec("UPDATE prestamo SET noministraciones = 2 WHERE prestamoid = " + Id(application));
    dlgPrestamoGridM dlg(m_frame);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Row(dlg, 0)[0], Id(application)) << "in the order of the loans";
    EXPECT_EQ(Row(dlg, 0)[7], "0.00");
    EXPECT_EQ(Row(dlg, 0)[8], "8,000.00");
    Click(dlg, 1);
    AdminExec("UPDATE prestamo SET noministraciones = 1 WHERE prestamoid = " + Id(application));
    Command(dlg, kActualizar);
    ASSERT_EQ(dlg.Grid()->GetNumberRows(), 1);
    EXPECT_EQ(dlg.List().SelectedRow, -1);
    wxTEST_DIALOG(Command(dlg, kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    AdminExec("CREATE FUNCTION zt_stub.sprestamogridm() RETURNS TABLE (prestamoid integer) LANGUAGE plpgsql AS $$ "
              "BEGIN RAISE EXCEPTION 'listado no disponible'; END $$;");
    wxTEST_DIALOG(Command(dlg, kActualizar), ExpectMessage("Error", "listado no disponible"));
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
}

TEST_F(PrestamoGridMTest, TheAmortisationTableShowsTheStoredScheduleWithItsTotals)
{
    dlgPrestamoGridM dlg(m_frame);
    wxTEST_DIALOG(Command(dlg, kTabla), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_TRUE(OpenedDocuments().empty());
    Click(dlg, 0);
    const std::string solicitud = LoanField(TrancheLoan(), "lpad(nosolicitud::text, 5, '0')");
    // A table of an earlier run of this application, and an older copy: both go before drawing.
    for (const std::string& name : {"ta" + solicitud + "-03.pdf", std::string("tablas.pdf")}) {
        wxFile f(name, wxFile::write);
        f.Write("viejo");
    }
    EchoCapture echo;
    NO_DIALOG(Command(dlg, kTabla));
    EXPECT_TRUE(Contains(echo.Text(), "pdftk ta" + solicitud + "-*.pdf cat output tablas.pdf dont_ask\n"));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(Utf8(OpenedDocuments()[0]), "tablas.pdf");
    EXPECT_FALSE(wxFileExists("ta" + solicitud + "-03.pdf"));
    EXPECT_TRUE(wxFileExists("ta" + solicitud + "-00.pdf"));

    // The header: the loan's general data, the monthly rate a twelfth of the yearly one.
    const ReportRows& header = dlg.RenglonesEncabezado();
    ASSERT_EQ(header.size(), 10u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CLAVE:", "MTZ000006"}, {"PRESTAMO:", LoanField(TrancheLoan(), "noprestamo")},
        {"NOMBRE:", "ABARROTES LA GUADALUPANA, S.A. DE C.V."}, {"PROMOTOR:", "ADMINISTRADOR DEL SISTEMA"},
        {"MONTO:", "30,000.00"}, {"TASA MENSUAL:", "3.00%"}, {"NUMERO DE PAGOS:", "12"},
        {"TIPO DE PAGO:", "30 DIAS"}, {"PLAZO:", "360 DIAS"}, {"", ""}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Utf8(header[i][0]), expected[i].first) << i;
        EXPECT_EQ(Utf8(header[i][1]), expected[i].second) << i;
    }

    // The lines: the first tranche's stored schedule to the cent, "Saldo" the balance before less the capital.
    const std::string schedule = AdminScalar(
        "SELECT string_agg(concat_ws(' ', noamortizacion, fechavencimiento, capital, interes, iva, "
        "capital + interes + iva + seguro + otros, saldoinicial - capital), '|' ORDER BY fechavencimiento) "
        "FROM amortizacion WHERE prestamoid = " + Id(FirstTranche()));
    const ReportRows& lines = dlg.RenglonesTabla();
    ASSERT_EQ(lines.size(), 13u);
    std::string shown;
    double sums[4] = {0, 0, 0, 0};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string line;
        for (size_t c = 0; c < 7; ++c) {
            std::string cell = Utf8(lines[i][c]);
            if (c >= 2) cell.erase(std::remove(cell.begin(), cell.end(), ','), cell.end());
            line += (c ? " " : "") + cell;
            if (c >= 2 && c <= 5) sums[c - 2] += std::stod(cell);
        }
        shown += (i ? "|" : "") + line;
    }
    EXPECT_EQ(shown, schedule);
    const ReportRow& totals = lines.back();
    EXPECT_EQ(Utf8(totals[0]) + Utf8(totals[1]) + Utf8(totals[6]), "");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Utf8(totals[c + 2]), Utf8(AmountToText(RoundAmount(sums[c])))) << c;
    EXPECT_EQ(Utf8(totals[2]), "10,000.00") << "the capital is the tranche's";

    // What the PDF holds.
    const std::string text = PdfText("tablas.pdf");
    EXPECT_TRUE(Contains(text, "TABLA DE AMORTIZACION INDIVIDUAL"));
    for (const auto& [label, value] : expected) {
        EXPECT_TRUE(Contains(text, label)) << label;
        EXPECT_TRUE(Contains(text, value)) << value;
    }
    for (const ReportRow& line : lines)
        for (const wxString& cell : line) EXPECT_TRUE(Contains(text, Utf8(cell))) << Utf8(cell);
    EXPECT_TRUE(Contains(text, "FIRMA:"));
}

TEST_F(PrestamoGridMTest, AFailedJoinOrAMissingLoanOpensNothingAndLeavesNoOlderTable)
{
    dlgPrestamoGridM dlg(m_frame);
    Click(dlg, 0);
    NO_DIALOG(Command(dlg, kTabla));
    ASSERT_TRUE(wxFileExists("tablas.pdf"));
    ClearOpenedDocuments();

    // pdftk fails: nothing opens, and the copy of the run before is gone.
    SetRunExternalProgramHook([](const std::vector<wxString>&) { return 1; });
    wxTEST_DIALOG(Command(dlg, kTabla), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("tablas.pdf"));
    SetRunExternalProgramHook(nullptr);

    // A loan without general data: the message, and nothing drawn.
    AdminExec("CREATE FUNCTION zt_stub.sgeneralesprestamo(integer) RETURNS TABLE (clave text) LANGUAGE sql AS "
              "$$ SELECT 'X'::text WHERE false $$;");
    const std::string solicitud = LoanField(TrancheLoan(), "lpad(nosolicitud::text, 5, '0')");
    wxTEST_DIALOG(Command(dlg, kTabla), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("ta" + solicitud + "-00.pdf"));
    EXPECT_TRUE(dlg.RenglonesTabla().empty());
}

// A loan given in tranches owes what its delivered tranches still owe: each row's "Saldo" is the loan's balance
// after it (the capital of the rows below it, in the printed order), not its tranche's; it reaches 0.00 on the
// last row only. The table drawn from markup shows the balance before each row, the same way. A loan of its own
// keeps its stored balances.
TEST_F(PrestamoGridMTest, TheTableOfALoanInTranchesShowsTheLoansBalance)
{
    const std::string parent = Id(TrancheLoan());
    for (int delivered : {1, 2}) {
        SCOPED_TRACE(delivered);
        if (delivered == 2)
            AdminScalar("SELECT fdispersacredito(0, 8, 0, 0, 'ADM', to_char(current_date, 'YYYY-MM-DD'), 'AA', 0, 0, "
                        "prestamoid, 10000) FROM ministracion WHERE noministracion = 2 AND prestamopadreid = " +
                        parent);
        dlgPrestamoGridM dlg(m_frame);
        Click(dlg, 0);
        NO_DIALOG(Command(dlg, kTabla));
        const ReportRows& lines = dlg.RenglonesTabla();
        ASSERT_EQ(lines.size(), 12u * delivered + 1);
        auto amount = [](const wxString& cell) {
            std::string text = Utf8(cell);
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            return std::stod(text);
        };
        double owed = 10000.0 * delivered;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            owed -= amount(lines[i][2]);
            EXPECT_NEAR(amount(lines[i][6]), owed, 0.005) << "row " << i;
        }
        EXPECT_EQ(Utf8(lines[lines.size() - 2][6]), "0.00");

        // The markup table: the third cell of each row, the balance before it.
        const std::string markup = AdminScalar("SELECT marcado FROM ftablaindividualxml(" + parent + ")");
        std::vector<double> before;
        for (size_t at = markup.find("<tr><td align=\"center\">"); at != std::string::npos;
             at = markup.find("<tr><td align=\"center\">", at + 1)) {
            size_t cell = at;
            for (int k = 0; k < 3; ++k) cell = markup.find("<td", cell + 1);
            cell = markup.find('>', cell) + 1;
            before.push_back(amount(wxString(markup.substr(cell, markup.find('<', cell) - cell))));
        }
        ASSERT_EQ(before.size(), 12u * delivered);
        owed = 10000.0 * delivered;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(before[i], owed, 0.005) << "row " << i;
            owed -= amount(lines[i][2]);
        }
    }
    const std::string single = Id(LoanOf(10));
    EXPECT_EQ(AdminScalar("SELECT string_agg(saldoinicial::text, ' ' ORDER BY fechavencimiento) FROM samortizacion(" +
                          single + ", 0)"),
              AdminScalar("SELECT string_agg(saldoinicial::text, ' ' ORDER BY fechavencimiento) FROM amortizacion "
                          "WHERE prestamoid = " + single));
}

// An insured individual loan's table prints, for each instalment, what the till charges for it: the tax column
// carries the tax on the insurance beside that on the interest, and the total both, as the payment window's row
// of that instalment (taken on its payout day, with nothing late). So for the loan in tranches of the list, its
// second tranche paid out once the product is insured, and for a loan of its own.
TEST_F(PrestamoGridMTest, AnInsuredLoansTablePrintsWhatTheTillCharges)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto = 'PI'");
    const std::string parent = Id(TrancheLoan());
    AdminScalar("SELECT fdispersacredito(0, 8, 0, 0, 'ADM', to_char(current_date, 'YYYY-MM-DD'), 'AA', 0, 0, "
                "prestamoid, 10000) FROM ministracion WHERE noministracion = 2 AND prestamopadreid = " + parent);
    const std::string own = Id(LoanOf(2));
    AdminScalar("SELECT fdispersacredito(0, clienteid, 0, 0, 'ADM', fechaentrega::text, 'AA', 0, 0, prestamoid, monto) "
                "FROM prestamo WHERE prestamoid = " + own);
    ASSERT_GT(Number("SELECT count(*) FROM amortizacion WHERE seguro > 0 AND prestamoid IN (" + own +
                     ", (SELECT prestamoid FROM ministracion WHERE noministracion = 2 AND prestamopadreid = " + parent +
                     "))"),
              0);

    struct Case
    {
        const char* what;
        std::string loan;
        std::string schedule; // the loans whose instalments the table shows
        bool listed;          // printed from the list ("Tabla Ind.")
    };
    const Case cases[] = {
        {"in tranches", parent, "SELECT prestamoid FROM ministracion WHERE prestamopadreid = " + parent, true},
        {"of its own", own, own, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "No date tax total" of each instalment as the individual payment window charges it on the payout day.
        const std::string till = AdminScalar(
            "SELECT string_agg(concat_ws(' ', x.noamortizacion, x.fechavencimiento, r.iva, r.subtotal), '|' ORDER BY "
            "x.fechavencimiento, coalesce(m.noministracion, 0), x.noamortizacion) "
            "FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid "
            "LEFT JOIN ministracion m ON m.prestamoid = x.prestamoid "
            "CROSS JOIN LATERAL (SELECT * FROM zadeudo(x.prestamoid, p.fechaentrega, x.noamortizacion) d "
            "                    WHERE d.noamortizacion = x.noamortizacion) d "
            "CROSS JOIN LATERAL zrenglonpago(p, 1, x.noamortizacion, d.capital, d.interes, d.moratorio, d.otros, "
            "                                d.iva, 0) r "
            "WHERE x.prestamoid IN (" + c.schedule + ")");
        std::string printed;
        if (c.listed) {
            dlgPrestamoGridM dlg(m_frame);
            Click(dlg, 0);
            ASSERT_EQ(dlg.List().SelectedPrestamoID, std::stol(c.loan));
            NO_DIALOG(Command(dlg, kTabla));
            const ReportRows& lines = dlg.RenglonesTabla();
            ASSERT_GT(lines.size(), 1u);
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                std::string line;
                for (size_t col : {0, 1, 4, 5}) {
                    std::string cell = Utf8(lines[i][col]);
                    cell.erase(std::remove(cell.begin(), cell.end(), ','), cell.end());
                    line += (col ? " " : "") + cell;
                }
                printed += (i ? "|" : "") + line;
            }
        } else {
            printed = AdminScalar("SELECT string_agg(concat_ws(' ', noamortizacion, fechavencimiento, iva, total), "
                                  "'|' ORDER BY fechavencimiento, noministracion, noamortizacion) FROM samortizacion(" +
                                  c.loan + ", 0)");
        }
        EXPECT_EQ(printed, till);
    }
}
