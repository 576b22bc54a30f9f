// The bulk deposit load under the virtual display: a file chosen with F5 fills the grid (refused rows shown
// with their reason), a second file replaces it, F10 queues what may be added; and a transaction of loaded
// deposits, a loan disbursement and an investment funding posted together.
#include <gtest/gtest.h>
#include <fstream>
#include <wx/filefn.h>
#include "CajaTestSupport.h"
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "savings/dlgInversion.h"
#include "support/DialogInput.h"
#include "support/DocumentFiles.h"

namespace {

// The load's file dialog answered as the user does: its filter checked, then a file chosen or the dialog left
// another way.
ChooseFile ChooseDepositFile(const std::string& path, int answer = wxID_OK)
{
    return ChooseFile(path, answer, "CSV Archivos (*.csv)|*.csv;*.CSV;*.txt");
}

} // namespace

class CargaDepositosTest : public CajaTest
{
protected:
    // A file of the working directory with these bytes; its full path.
    std::string File(const std::string& name, const std::string& bytes) const
    {
        // The path is absolute, built from the current directory in UTF-8, because the dialog
        // checks echo this full path as well as the bare file name.
        const std::string path = std::string(wxGetCwd().utf8_str()) + "/" + name;
        // Binary mode keeps the line ends and Latin-1 bytes exactly as given. The stream is a
        // temporary, so it is flushed and closed when this statement ends, and the dialog can then
        // read the whole file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::unique_ptr<dlgCargaDepositos> Open()
    {
        return std::make_unique<dlgCargaDepositos>(&owner, 2, wxString::FromUTF8(Key(2).c_str()));
    }
    std::string Cell(dlgCargaDepositos& d, int row, int col) const { return Utf8(d.Grid()->GetCellValue(row, col)); }
    bool Marked(dlgCargaDepositos& d, int row) const
    {
        // Only the ColClave cell is looked at, and any colour other than the grid's default counts
        // as a mark, so the tests do not depend on which colour is used.
        return d.Grid()->GetCellBackgroundColour(row, dlgCargaDepositos::ColClave) != d.Grid()->GetDefaultCellBackgroundColour();
    }
    // The disbursement and funding dialogs receive the address of this object. As a fixture member
    // it outlives the dialogs, which are locals of the test body.
    cTransaccion t;
};

TEST_F(CargaDepositosTest, TheFileFillsTheGridAndF10QueuesOnlyTheRowsThatMayBeAdded)
{
    const std::string k2 = Key(2), k3 = Key(3), k4 = Key(4);
    // Each line tries one case: a thousands separator with a Latin-1 letter, an unknown key, a
    // date without leading zeros, a negative amount, an impossible date and a missing field. The
    // literal is split after \xD1 because A is also a hex digit and would otherwise be taken into
    // the escape.
    const std::string path = File("carga-nomina.csv", k2 + "|AA|1,250.50|05/03/2016|NOMINA PE\xD1" "A\r\n" +
                                                          "MTZ-NO-EXISTE|AA|100|05/03/2016|X\r\n" +
                                                          k3 + "|PS|500|5/3/2016|PARTE SOCIAL\r\n" +
                                                          k4 + "|AA|-50|05/03/2016|NEGATIVO\r\n" +
                                                          k4 + "|AA|75|31/02/2016|FECHA\r\n" +
                                                          k4 + "|AA|80|05/03/2016\r\n");
    // Capturing starts before the dialog is built, since the client's key is expected as the first
    // line echoed on opening.
    EchoCapture echo;
    auto d = Open();
    EXPECT_EQ(Utf8(d->GetTitle()), "Carga");
    EXPECT_EQ(echo.Lines().at(0), k2);
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
    // Zero width hides the two id columns, yet their cells are still filled: the first row's ids
    // are read back from them below.
    EXPECT_EQ(d->Grid()->GetColSize(dlgCargaDepositos::ColClienteID), 0);
    EXPECT_EQ(d->Grid()->GetColSize(dlgCargaDepositos::ColContratoID), 0);
    EXPECT_EQ(Utf8(d->Grid()->GetColLabelValue(dlgCargaDepositos::ColImporte)), "Importe");

    wxTEST_DIALOG(SendCommand(d.get(), dlgCargaDepositos::kSeleccionarId), ChooseDepositFile(path));
    EXPECT_NE(echo.Text().find(path + "\ncarga-nomina.csv\n"), std::string::npos);
    // Refused lines keep their rows, so six lines give six rows. This stops the test on failure
    // because the cell reads below need those rows.
    ASSERT_EQ(d->Grid()->GetNumberRows(), 6);
    // The first row, as the file gave it and as the database found it.
    const std::vector<std::string> first = {
        "2", std::to_string(Contract(2, "AA")), "1", k2, "MARÍA GUADALUPE HERNÁNDEZ LÓPEZ", "AA", "1,250.50",
        "05/03/2016", "NOMINA PEÑA", ""};
    // The expected values stand in column order, so a column added to the dialog needs an entry
    // here too, or first[c] would read past the end of the vector.
    for (int c = 0; c < dlgCargaDepositos::NumColumnas; ++c) EXPECT_EQ(Cell(*d, 0, c), first[c]) << c;
    EXPECT_FALSE(Marked(*d, 0));
    // The others show why they will not be added.
    EXPECT_EQ(Cell(*d, 1, dlgCargaDepositos::ColObservaciones), "La clave MTZ-NO-EXISTE no es de ningún cliente");
    EXPECT_EQ(Cell(*d, 1, dlgCargaDepositos::ColNombre), "");
    // The date is rewritten with two-digit day and month: 5/3/2016 in the file becomes 05/03/2016
    // in the grid.
    EXPECT_EQ(Cell(*d, 2, dlgCargaDepositos::ColFecha), "05/03/2016");
    EXPECT_EQ(Cell(*d, 2, dlgCargaDepositos::ColObservaciones), "");
    EXPECT_EQ(Cell(*d, 3, dlgCargaDepositos::ColImporte), "-50.00");
    EXPECT_EQ(Cell(*d, 3, dlgCargaDepositos::ColObservaciones), "No se agrega: el importe debe ser mayor a cero");
    EXPECT_EQ(Cell(*d, 4, dlgCargaDepositos::ColObservaciones), "La fecha \"31/02/2016\" no es válida");
    // A date that cannot be read leaves a single space in the cell, not an empty string.
    EXPECT_EQ(Cell(*d, 4, dlgCargaDepositos::ColFecha), " ");
    EXPECT_EQ(Cell(*d, 5, dlgCargaDepositos::ColNumero), "6");
    EXPECT_EQ(Cell(*d, 5, dlgCargaDepositos::ColObservaciones), "La línea tiene 4 campos, se esperan 5");
    for (int r : {1, 3, 4, 5}) EXPECT_TRUE(Marked(*d, r)) << r;
    EXPECT_FALSE(Marked(*d, 2));

    // With entry 1 taken, the two accepted rows must get entries 2 and 3, which makes three in
    // all; a queue restarted at 1 would lose the earlier deposit.
    PendingDeposits[1] = cDeposito(); // something already pending
    echo.Clear();
    SendCommand(d.get(), dlgCargaDepositos::kGuardarId);
    EXPECT_EQ(echo.Lines().at(0), "deposito");
    ASSERT_EQ(PendingDeposits.size(), 3u);
    const cDeposito& a = PendingDeposits[2];
    EXPECT_EQ(a.ClienteID, 2);
    EXPECT_EQ(a.ContratoID, Contract(2, "AA"));
    EXPECT_EQ(a.ReferenciaID, 0);
    EXPECT_EQ(std::string(a.Serie), "CAJ");
    EXPECT_EQ(std::string(a.Fecha.Texto), "05/03/2016");
    EXPECT_EQ(std::string(a.Producto), "AA");
    EXPECT_EQ(a.Importe, 1250.50);
    // No cash is assigned when the row is queued. In the posting test below, the recorded deposits
    // have efectivo equal to importe.
    EXPECT_EQ(a.Efectivo, 0.0);
    EXPECT_EQ(a.Costo, 0.0);
    EXPECT_EQ(std::string(a.Clave), k2);
    // The queued text is Latin-1, as in the file, while the grid showed the same concept as UTF-8.
    EXPECT_EQ(std::string(a.Concepto), Latin1("NOMINA PEÑA"));
    // This is the file's third line. The refused second line uses up no number, so the queue has
    // no gap.
    EXPECT_EQ(PendingDeposits[3].ClienteID, 3);
    EXPECT_EQ(PendingDeposits[3].ContratoID, Contract(3, "PS"));
    EXPECT_FALSE(d->IsShown());
}

TEST_F(CargaDepositosTest, EachLoadReplacesTheLastAndAFileNotChosenChangesNothing)
{
    const std::string k2 = Key(2), k3 = Key(3);
    auto d = Open();
    wxTEST_DIALOG(SendCommand(d.get(), dlgCargaDepositos::kSeleccionarId),
                  ChooseDepositFile(File("carga-larga.csv", k2 + "|AA|1|01/12/2026|A\nX|AA|2|01/12/2026|B\n" + k3 +
                                                         "|AA|3|01/12/2026|C\n")));
    ASSERT_EQ(d->Grid()->GetNumberRows(), 3);
    // The check after the second load means something only if this row, with the unknown key X,
    // was marked first.
    ASSERT_TRUE(Marked(*d, 1));
    wxTEST_DIALOG(SendCommand(d.get(), dlgCargaDepositos::kSeleccionarId),
                  ChooseDepositFile(File("carga-corta.txt", k3 + "|AA|7|01/12/2026|D\n" + k2 + "|AA|8|01/12/2026|E\n")));
    // Two rows, not five: the second file's rows take the place of the first's three.
    ASSERT_EQ(d->Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Cell(*d, 0, dlgCargaDepositos::ColImporte), "7.00");
    EXPECT_EQ(Cell(*d, 1, dlgCargaDepositos::ColConcepto), "E");
    EXPECT_FALSE(Marked(*d, 1)) << "the mark of the earlier file's second row stays behind";
    wxTEST_DIALOG(SendCommand(d.get(), dlgCargaDepositos::kSeleccionarId), ChooseDepositFile("", wxID_CANCEL));
    EXPECT_EQ(d->Grid()->GetNumberRows(), 2);
    // The file dialog is accepted with a path that does not exist, so a message box must follow,
    // and the rows already loaded must survive.
    wxTEST_DIALOG(SendCommand(d.get(), dlgCargaDepositos::kSeleccionarId),
                  ChooseDepositFile(std::string(wxGetCwd().utf8_str()) + "/no-existe.csv"),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(d->Grid()->GetNumberRows(), 2);
    SendCommand(d.get(), dlgCargaDepositos::kGuardarId);
    ASSERT_EQ(PendingDeposits.size(), 2u);
    EXPECT_EQ(PendingDeposits[1].Importe, 7.0);
    EXPECT_EQ(PendingDeposits[2].Importe, 8.0);
}

// The client or the contract look-up failing shows the server's message; no row has its client and contract
// then, so every row is marked and F10 queues nothing.
TEST_F(CargaDepositosTest, AFailedLookUpLeavesNoRowToAdd)
{
    const std::string archivo = Key(2) + "|AA|100|01/12/2026|A\n" + Key(3) + "|PS|50|01/12/2026|B\n";
    // Each case names a database function with its argument and result types. Only one look-up
    // fails per pass, yet both passes must refuse both rows.
    const struct
    {
        const char *funcion, *argumentos, *resultado;
    } casos[] = {
        {"scliente", "text", "SETOF vcliente"},
        {"fcontratocargadep", "integer, text", "TABLE (contratoid integer, nocontrato integer, productopid varchar)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcion);
        FailFunction(c.funcion, c.argumentos, c.resultado, "consulta no disponible");
        auto d = Open();
        // LoadBytes takes the contents directly, so the error message is the only dialog to
        // answer.
        wxTEST_DIALOG(d->LoadBytes(archivo), ExpectMessage("Error", "consulta no disponible"));
        ASSERT_EQ(d->Grid()->GetNumberRows(), 2);
        for (int r = 0; r < 2; ++r) {
            EXPECT_FALSE(d->Renglones()[r].SeAgrega()) << r;
            EXPECT_TRUE(Marked(*d, r)) << r;
            EXPECT_EQ(Cell(*d, r, dlgCargaDepositos::ColObservaciones),
                      "No se agrega: no se buscó el cliente ni su contrato");
        }
        SendCommand(d.get(), dlgCargaDepositos::kGuardarId);
        EXPECT_TRUE(PendingDeposits.empty());
        // The stub is dropped before the next pass, so that scliente no longer fails when
        // fcontratocargadep is tried. PostgreSQL tells overloaded functions apart by argument
        // types, hence the list in the statement.
        AdminExec(std::string("DROP FUNCTION zt_stub.") + c.funcion + "(" + c.argumentos + ")");
    }
}

// Loaded deposits, a loan disbursement and an investment funding registered as one transaction: every
// movement posted, the ledger and the contract balances consistent (checked as each test ends).
TEST_F(CargaDepositosTest, LoadedDepositsPostWithADisbursementAndAFunding)
{
    const std::string k3 = Key(3), k4 = Key(4);
    auto carga = Open();
    // Client 3 appears twice, so two separate deposits, 300 and 150.25, go to the same AA
    // contract.
    carga->LoadBytes(k3 + "|AA|300|01/12/2026|NOMINA\n" + k4 + "|PS|200|01/12/2026|PARTE SOCIAL\n" + k3 +
                     "|AA|150.25|01/12/2026|BONO\n");
    SendCommand(carga.get(), dlgCargaDepositos::kGuardarId);
    ASSERT_EQ(PendingDeposits.size(), 3u);

    auto dispersion = std::make_unique<dlgDispercionIndividual>(&owner, 2, &t, wxString::FromUTF8(Key(2).c_str()));
    PickEntry(dispersion->Prestamos(), EntryStartingWith(dispersion->Prestamos(), "PI"));
    PickEntry(dispersion->Contratos(), 0);
    SendCommand(dispersion.get(), dlgDispercionIndividual::kGuardarId);
    ASSERT_EQ(PendingDisbursements.size(), 1u);

    auto inversion = std::make_unique<dlgInversion>(&owner, 2, &t, wxString::FromUTF8(Key(2).c_str()));
    PickEntry(inversion->Contratos(), 0);
    SendCommand(inversion.get(), dlgInversion::kGuardarId);
    ASSERT_EQ(PendingInvestmentDeposits.size(), 1u);

    // The balance is read before posting, as the base for the comparison below.
    const double aa3 = std::stod(Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(3, "AA"))));
    // The amount is the cash of the whole transaction: 300 + 200 + 150.25 in deposits plus 10000
    // for the investment gives 10650.25. The 15000 disbursement adds nothing, as its efectivo is
    // 0.
    const int32_t transaccion = Post(10650.25);
    ASSERT_GT(transaccion, 0);
    const std::string n = std::to_string(transaccion);
    // Ordering by movement id also checks the posting order: deposits as queued, then the
    // disbursement, then the investment. IDE movements are left out here and accounted for in the
    // balance check.
    EXPECT_EQ(Scalar("SELECT string_agg(tipo || ' ' || importe || ' ' || efectivo, ', ' ORDER BY movimientocontratoid) "
                     "FROM movimientocontrato WHERE transaccionid = " + n + " AND tipo <> 'IDE'"),
              "DEP 300.00 300.00, DEP 200.00 200.00, DEP 150.25 150.25, DIS 15000.00 0.00, INV 10000.00 10000.00");
    // The balance must rise by 300 + 150.25 = 450.25, less any IDE charged to this contract. The
    // sum is negated to turn negative movements into a positive charge: a total of -4.50 would
    // take off 4.50. With no such rows the sum is NULL, and coalesce makes it 0.
    EXPECT_EQ(std::stod(Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(3, "AA")))),
              aa3 + 450.25 - std::stod(Scalar("SELECT coalesce(-sum(importe), 0) FROM movimientocontrato WHERE tipo = "
                                             "'IDE' AND transaccionid = " + n + " AND contratoid = " +
                                             std::to_string(Contract(3, "AA")))));
    // Posting must also leave the funded contract and the disbursed loan in the expected status,
    // beyond recording their movements.
    EXPECT_EQ(Scalar("SELECT estatuscontratoid FROM contrato WHERE clienteid = 2 AND productopid = 'PF'"), "1");
    EXPECT_EQ(Scalar("SELECT estatusprestamoid FROM prestamo WHERE clienteid = 2 AND grupoid = 1"), "3");
}
