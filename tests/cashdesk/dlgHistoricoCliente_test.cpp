// The client movement history on real postings of a demo client without a history of his own: a disbursement,
// a day of deposits and a withdrawal, a loan payment and a cancelled folio; the grid, the CSV (UTF-8, byte for byte) and the PDF;
// an investment funded by a bank deposit and that deposit cancelled; a client without movements; and a history
// call that fails.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgHistoricoCliente.h"
#include "support/DialogInput.h"
#include "FolioTestSupport.h"

namespace {

const char* const kHeader = "FECHA|SERIE|FOLIO|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL|DESCRIPCION\r\n";

class HistoryTest : public FolioTest
{
protected:
    void Pdf(dlgHistoricoCliente& dlg) { Tool(dlg, &dlgHistoricoCliente::OnExportPdf, dlgHistoricoCliente::kPdf); }
    void Csv(dlgHistoricoCliente& dlg) { Tool(dlg, &dlgHistoricoCliente::OnExportCsv, dlgHistoricoCliente::kCsv); }
};

TEST_F(HistoryTest, ADayOfTheTillWithACancelledFolio)
{
    // A client with the two accounts and no history of his own, so the file holds this day's rows alone.
    ASSERT_NO_FATAL_FAILURE(Prepare(
        "SELECT min(c.clienteid) FROM cliente c WHERE c.clienteid > 1 AND (SELECT count(DISTINCT k.productopid) FROM "
        "contrato k WHERE k.clienteid = c.clienteid AND k.estatuscontratoid = 1 AND k.productopid IN ('AA', 'PS')) = 2 "
        "AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.clienteid = c.clienteid) AND NOT EXISTS (SELECT 1 "
        "FROM prestamo p WHERE p.clienteid = c.clienteid)"));
    // Given names first; the database's Latin-1 read as the PDF's text shows it.
    const std::string nombre =
        Utf8(FromLatin1(AdminScalar("SELECT concat_ws(' ', btrim(nombre), btrim(paterno), btrim(materno)) FROM "
                                    "cliente WHERE clienteid = " + Str(cliente))));
    // Whichever client that is, his two accounts carry the same numbers in the file.
    AdminExec("UPDATE contrato SET nocontrato = 900001 WHERE contratoid = " + Str(cuenta.contratoID));
    AdminExec("UPDATE contrato SET nocontrato = 900002 WHERE contratoid = " + Str(parteSocial.contratoID));
    ASSERT_NO_FATAL_FAILURE(PostTheDay());
    gSerie = "ADM";
    EchoCapture echo;
    dlgHistoricoCliente dlg(nullptr, cliente);
    EXPECT_EQ(dlg.GetTitle(), "Historico de movimientos");
    EXPECT_TRUE(Contains(echo.Lines(), "select * from shistoricocliente(" + Str(cliente) + ");"));
    const ReportRowStore& rows = dlg.Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), static_cast<int>(rows.size()));
    // The totals row last, the sum of the rows above it, column by column.
    const ReportRow& totals = rows.back();
    EXPECT_EQ(Utf8(totals[11]), "TOTALES");
    for (int col = 3; col <= 10; ++col) {
        double sum = 0;
        for (size_t r = 0; r + 1 < rows.size(); ++r) sum += ParseAmount(rows[r][col]).Valor;
        EXPECT_NEAR(ParseAmount(totals[col]).Valor, sum, 0.001) << col;
    }
    // The cancelled deposit shows under its folio, reversed, and nets out.
    bool cancelled = false;
    for (const ReportRow& row : rows)
        if (Utf8(row[11]).rfind("CANCELACION DE DEPOSITO PS ", 0) == 0) {
            cancelled = true;
            EXPECT_EQ(Utf8(row[0]), "15/06/2026");
            EXPECT_EQ(Utf8(row[2]), "4204");
            EXPECT_EQ(Utf8(row[3]), "-100.00");
        }
    EXPECT_TRUE(cancelled);

    NO_DIALOG(Csv(dlg));
    ExpectGolden(FileBytes("historicomovimientos.csv"), "historicomovimientos.csv");
    NO_DIALOG(Pdf(dlg));
    ASSERT_EQ(OpenedDocuments().size(), 2u);
    EXPECT_EQ(OpenedDocuments()[1], "historicomovimientos.pdf");
    const std::string text = PdfText("historicomovimientos.pdf");
    for (const std::string& expected : {std::string("HISTORICO DE MOVIMIENTOS"), std::string("CLAVE:"),
                                        std::string("NOMBRE:"), nombre, std::string("1,234,567.50"),
                                        std::string("CANCELACION DE DEPOSITO"), std::string("TOTALES")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// The first investment waiting for its funding, funded today by a bank deposit of its whole amount and that
// deposit cancelled (before the investment matures), as the treasury's deposit window saves and cancels them:
// the funding and its cancellation are in the deposit column, so every row and the totals row foot.
TEST_F(HistoryTest, ABankFundedInvestmentAndItsCancellationAreDeposits)
{
    const std::vector<std::vector<std::string>> inversion =
        AdminRows("SELECT k.contratoid, k.clienteid, k.monto FROM contrato k JOIN productop q USING (productopid) "
                  "WHERE k.estatuscontratoid = 4 AND q.clasificacionproductoid = 2 ORDER BY k.contratoid LIMIT 1");
    ASSERT_EQ(inversion.size(), 1u);
    const std::string contrato = inversion[0][0];
    const double monto = std::stod(inversion[0][2]);
    // One transaction: the entry must balance when it commits.
    AdminExec("DO $$ DECLARE q chequera%ROWTYPE; k record; vperiodo integer; vpoliza integer; vlinea integer; BEGIN "
              "SELECT * INTO q FROM chequera WHERE nocuenta = '0123456789'; "
              "SELECT c.contratoid, c.clienteid, c.monto, p.cuentamovimiento INTO k FROM contrato c JOIN productop p "
              "USING (productopid) WHERE c.contratoid = " + contrato + "; "
              "SELECT f.periodoid INTO vperiodo FROM fperiodoid(1, extract(year FROM current_date)::integer, "
              "extract(month FROM current_date)::integer) f; "
              "vpoliza := ipoliza(1, 'ADM', vperiodo, current_date::text, 'I', 0, 0, 'P', 'DEPOSITO A INVERSION'); "
              "vlinea := imovipoliza(1, vperiodo, vpoliza, q.cuenta, k.monto, 0, 'FICHA 1', 'DEPOSITO', 0); "
              "PERFORM imovipoliza(1, vperiodo, vpoliza, k.cuentamovimiento, 0, k.monto, 'FICHA 1', 'DEPOSITO', 0); "
              "PERFORM imovibanco(k.clienteid, k.contratoid, 0, 'ADM', 0, current_date, vperiodo, vpoliza, "
              "q.chequeraid, vlinea, 0, '', 'FICHA 1', 'CLIENTE', '01', k.monto, 0); END $$");
    const std::string movimiento = AdminScalar("SELECT movibancoid FROM movibanco WHERE contratoid = " + contrato);
    ASSERT_FALSE(movimiento.empty());
    AdminScalar("SELECT pcancelamovibanco(" + movimiento + ")");
    ASSERT_EQ(AdminScalar("SELECT string_agg(tipo, ',' ORDER BY movimientocontratoid) FROM movimientocontrato "
                          "WHERE contratoid = " + contrato),
              "INB,CIB");

    dlgHistoricoCliente dlg(nullptr, std::stoi(inversion[0][1]));
    const ReportRowStore& rows = dlg.Rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(Utf8(rows.back()[11]), "TOTALES");
    auto amount = [](const wxString& text) { return ParseAmount(text).Valor; };
    for (const ReportRow& row : rows)
        EXPECT_NEAR(amount(row[10]), amount(row[3]) - amount(row[4]) + amount(row[5]) + amount(row[6]) +
                                         amount(row[7]) - amount(row[8]) - amount(row[9]),
                    0.001)
            << Utf8(row[11]);
    const struct
    {
        const char* descripcion;
        double deposito;
    } bancarios[] = {{"DEPOSITO BANCARIO DE INVERSION ", monto}, {"CANCELACION DE DEPOSITO BANCARIO ", -monto}};
    for (const auto& b : bancarios) {
        SCOPED_TRACE(b.descripcion);
        int found = 0;
        for (const ReportRow& row : rows)
            if (Utf8(row[11]).rfind(b.descripcion, 0) == 0) {
                ++found;
                EXPECT_NEAR(amount(row[3]), b.deposito, 0.001);
                EXPECT_NEAR(amount(row[4]), 0, 0.001);
            }
        EXPECT_EQ(found, 1);
    }
    ExpectInvestmentsConsistent(m_dbName);
}

TEST_F(HistoryTest, AClientWithoutMovementsHasAnEmptyGridAOneLineCsvAndTheClientBlock)
{
    const std::string id = AdminScalar(
        "SELECT min(c.clienteid) FROM cliente c WHERE c.clienteid > 1 AND NOT EXISTS (SELECT 1 FROM movimientocontrato "
        "m WHERE m.clienteid = c.clienteid) AND NOT EXISTS (SELECT 1 FROM abonoprestamo b WHERE b.clienteid = "
        "c.clienteid)");
    ASSERT_FALSE(id.empty());
    const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + id);
    dlgHistoricoCliente dlg(nullptr, std::stoi(id));
    EXPECT_EQ(dlg.Grid()->GetNumberRows(), 0);
    NO_DIALOG(Csv(dlg));
    EXPECT_EQ(FileBytes("historicomovimientos.csv"), kHeader);
    NO_DIALOG(Pdf(dlg));
    const std::string text = PdfText("historicomovimientos.pdf");
    for (const std::string& expected : {std::string("CLAVE:"), clave, std::string("NOMBRE:"), std::string("FECHA"),
                                        std::string("DESCRIPCION")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(HistoryTest, AFailedCallShowsTheServersMessageAndExportsNothing)
{
    AdminExec("CREATE OR REPLACE FUNCTION shistoricocliente(pclienteid integer) RETURNS TABLE (fecha date, serie text, "
              "folio text, deposito numeric, retiro numeric, interes numeric, moratorio numeric, iva numeric, isr "
              "numeric, ide numeric, total numeric, descripcion text) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'El historico no se puede consultar'; END $$");
    std::unique_ptr<dlgHistoricoCliente> dlg;
    wxTEST_DIALOG(dlg.reset(new dlgHistoricoCliente(nullptr, 2)),
                  ExpectMessage("Error", "El historico no se puede consultar"));
    EXPECT_EQ(dlg->Grid()->GetNumberRows(), 0);
    NO_DIALOG(Csv(*dlg));
    NO_DIALOG(Pdf(*dlg));
    EXPECT_FALSE(wxFileExists("historicomovimientos.csv"));
    EXPECT_FALSE(wxFileExists("historicomovimientos.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

} // namespace
