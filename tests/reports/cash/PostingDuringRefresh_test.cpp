// Documents built from several commands while a teller keeps posting: another teller's deposit commits right
// after the first command of a refresh, and every part of the document (the cash cut's and the analytic
// report's summary, count and detail; the balance sheet's months) shows it, or none does. A refresh that fails
// halfway leaves no transaction open.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "cashdesk/dlgCorteCaja.h"
#include "common/cImporte.h"
#include "reports/cash/CajaReportesTestSupport.h"
#include "reports/cash/dlgRAnaliticoMovs.h"
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"

namespace {

const int kActualizar = 10007;
const double kDeposito = 5000;

double Amount(const wxString& shown) { return ParseAmount(shown).Valor; }

// The deposit column of the summary's deposit row, and the count's total.
double SummaryDeposits(const wxGrid* resumen)
{
    double sum = 0;
    for (int r = 0; r < resumen->GetNumberRows(); ++r)
        if (resumen->GetCellValue(r, 0) == "DEP") sum += Amount(resumen->GetCellValue(r, 2));
    return sum;
}
double CountTotal(const wxGrid* tabulacion)
{
    double sum = 0;
    for (int r = 0; r < tabulacion->GetNumberRows(); ++r) sum += Amount(tabulacion->GetCellValue(r, 2));
    return sum;
}

struct Document
{
    const char* name;
    std::function<wxWindow*()> open; // on the fixture day's filters
    const char* second;              // the echo of the refresh's second command
    // The figures the deposit must move together.
    std::function<std::vector<double>(wxWindow*)> parts;
    // A function the refresh calls after its first command, made to fail: its name, arguments and result.
    const char *failing, *failingArgs, *failingResult;
};

class PostingDuringRefreshTest : public CajaReportTest
{
protected:
    // Another teller's deposit, counted as a transfer, registered on a connection of its own and committed.
    void DepositElsewhere()
    {
        PGconn* other = OpenConnection(false);
        ASSERT_EQ(PQstatus(other), CONNECTION_OK);
        const std::string importe = std::to_string(kDeposito);
        auto step = [other](const std::string& sql) {
            const std::string v = ExecOn(other, sql);
            EXPECT_NE(v.rfind("ERROR", 0), 0u) << sql << ": " << v;
            return v;
        };
        step("BEGIN");
        const std::string n = step("SELECT * FROM utransaccionid(1)");
        step("SELECT * FROM fdeposito(" + n + ", " + std::to_string(m_cuenta.clienteID) + ", 0, " +
             std::to_string(m_cuenta.contratoID) + ", 'ADM', '2026-06-15', 'AA', " + importe + ", 0, 'DEPOSITO', 0)");
        step("SELECT itabulacion(1, 15, 1, " + importe + ", " + importe + ", '', '', '', " + n + ")");
        step("COMMIT");
        PQfinish(other);
    }

    static bool Idle() { return TransactionDepth == 0 && PQtransactionStatus(SessionConnection) == PQTRANS_IDLE; }

    ContratoDemo m_cuenta;
};

std::string Shown(const std::vector<double>& figures)
{
    std::string text;
    for (double f : figures) text += (text.empty() ? "" : " ") + std::to_string(f);
    return text;
}

TEST_F(PostingDuringRefreshTest, EveryPartOfTheDocumentHasTheDepositOrNoneHas)
{
    m_cuenta = Contrato("AA");
    ASSERT_GT(m_cuenta.contratoID, 0);
    const std::vector<Document> documents = {
        {"corte de caja",
         [] {
             auto* d = new dlgCorteCaja(nullptr);
             ChooseDate(d->Fecha(), 2026, 6, 15);
             return d;
         },
         "select * from rcortecajatabulacion(",
         [](wxWindow* w) {
             auto* d = static_cast<dlgCorteCaja*>(w);
             double detail = 0;
             for (const ReportRow& row : d->DetailRows())
                 if (row[1] == "TOTAL") detail = Amount(row[6]);
             return std::vector<double>{SummaryDeposits(d->Resumen()), CountTotal(d->Tabulacion()), detail};
         },
         "rcortecajadetalle", "integer, text, text", "TABLE (tp text)"},
        {"analitico de movimientos",
         [] {
             auto* d = new dlgRAnaliticoMovs(nullptr);
             ChooseDate(d->FechaInicial(), 2026, 6, 15);
             ChooseDate(d->FechaFinal(), 2026, 6, 15);
             return d;
         },
         "select * from ranaliticomovstabulacion(",
         [](wxWindow* w) {
             auto* d = static_cast<dlgRAnaliticoMovs*>(w);
             double detail = 0;
             for (const ReportRow& row : d->DetailRows())
                 if (row[0] == "DEP") detail += Amount(row[6]);
             return std::vector<double>{SummaryDeposits(d->Resumen()), CountTotal(d->Tabulacion()), detail};
         },
         "ranaliticomovsdetalle", "integer, text, text, text", "TABLE (tp text)"},
        {"balance general por ejercicio",
         [] {
             auto* d = new dlgBalanceGralxEjercicioGrid(nullptr);
             d->Ejercicio()->ChangeValue("2026");
             d->Miles()->SetValue(false);
             return d;
         },
         "select * from rbalance_sdoperiodo(1,2026,7,",
         [](wxWindow* w) {
             // The cash the deposit brought in, at the end of June and of every month after it.
             std::vector<double> months;
             for (const ReportRow& row : static_cast<dlgBalanceGralxEjercicioGrid*>(w)->Report().Rows())
                 if (row[0] == "DISPONIBILIDADES")
                     for (size_t col = 6; col <= 13; ++col) months.push_back(Amount(row[col]));
             return months;
         },
         "rbalance_sdoperiodo", "integer, integer, integer, integer", "TABLE (importe numeric)"},
    };
    for (const Document& doc : documents) {
        SCOPED_TRACE(doc.name);
        WindowPtr<wxWindow> w(doc.open());
        NO_DIALOG(SendCommand(w.get(), kActualizar));
        const std::vector<double> before = doc.parts(w.get());
        ASSERT_FALSE(before.empty());

        int deposits = 0;
        {
            EchoHook hook([&](const std::string& line) {
                if (deposits == 0 && line.rfind(doc.second, 0) == 0) {
                    ++deposits;
                    DepositElsewhere();
                }
            });
            NO_DIALOG(SendCommand(w.get(), kActualizar));
        }
        ASSERT_EQ(deposits, 1) << "the refresh sends " << doc.second;
        EXPECT_TRUE(Idle());
        std::vector<double> moved = doc.parts(w.get());
        ASSERT_EQ(moved.size(), before.size());
        for (size_t i = 0; i < moved.size(); ++i) moved[i] -= before[i];
        EXPECT_EQ(Shown(moved), Shown(std::vector<double>(moved.size(), moved[0]))) << "one state in every part";

        // The next refresh has the deposit in every part.
        NO_DIALOG(SendCommand(w.get(), kActualizar));
        std::vector<double> after = doc.parts(w.get());
        for (size_t i = 0; i < after.size(); ++i) after[i] -= before[i];
        EXPECT_EQ(Shown(after), Shown(std::vector<double>(after.size(), kDeposito)));

        FailFunction(doc.failing, doc.failingArgs, doc.failingResult, "Consulta no disponible");
        wxTEST_DIALOG(SendCommand(w.get(), kActualizar), ExpectMessage("Error", "Consulta no disponible"));
        EXPECT_TRUE(Idle()) << "a refresh that failed halfway is rolled back";
    }
}

} // namespace
