// The teller window's cash count and registration under the virtual display: the count grids as the teller
// types them, F10 to the cash box and to a bank account, the folio and its print, the refusals that write
// nothing, the server's refusals (balance, future date, missing or closed period, a withdrawal without its
// authorisation) that roll everything back and keep the window, and the retry after them.
#include "CajaTestSupport.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgImprimirF.h"
#include "cashdesk/dlgPideAutorizacion.h"
#include "cashdesk/dlgRetiroi.h"
#include "common/FolioReceipts.h"
#include "common/cImporte.h"
#include "model/cPoliza.h"
#include "support/DemoLogin.h"
#include "support/DialogInput.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <wx/datectrl.h>

namespace {

const char* const kTabulacion = "Debe capturar correctamente su tabulación, Verifique !!!";
const char* const kNegativo = "Capture cantidades positivas, Verifique !!!";
const char* const kSinCuenta = "La cuenta de banco o caja no se ha seleccionado, Verifique!!!";
const char* const kBanco = "0123456789"; // the demo's BANORTE account

// The count grid row of an instrument: cheque and transfer first, then the denominations by descending id.
int Fila(int instrumento)
{
    return 16 - instrumento;
}

// A cell typed by the teller: the text, then the grid's changed-cell event.
void Type(wxGrid* g, int row, int col, const char* text)
{
    g->SetCellValue(row, col, wxString::FromUTF8(text));
    wxGridEvent changed(g->GetId(), wxEVT_GRID_CELL_CHANGED, g, row, col);
    g->ProcessWindowEvent(changed);
}

std::string Text(const wxTextCtrl* t)
{
    return Utf8(t->GetValue());
}

} // namespace

class CajaRegistroTest : public CajaTest
{
protected:
    // The demo administrator at the window: every module, so the date picker is enabled.
    void AsAdministrator()
    {
        ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(DemoLogin("LOGIN_USER")));
        gSerie = "ADM";
    }

    // Client 2's deposit of 1,234.50 into savings, paid by a transfer and registered to the bank account; its
    // folio.
    std::string DepositSentToTheBank(dlgCaja& c)
    {
        Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
        CaptureDeposit(c, "AA", "1,234.50");
        Type(c.Recibido(), 1, dlgCaja::ColCantidad, "1,234.50");
        PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
        const std::string folio = NextFolio("ADM");
        Register(c, "ADM");
        return folio;
    }

    // F4, the chooser's F2 and a deposit typed into the first contract of a product.
    void CaptureDeposit(dlgCaja& c, const char* product, const char* amount)
    {
        const std::string prefix = std::string(product) + " ";
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([](dlgDepositoi* chooser) {
                          SendCommand(chooser, dlgDepositoi::kNormal);
                          return wxID_OK;
                      }),
                      DriveDialog<dlgDepositoNormal>([&](dlgDepositoNormal* d) {
                          const int entry = EntryStartingWith(d->Contratos(), prefix.c_str());
                          EXPECT_GE(entry, 0) << product;
                          PickEntry(d->Contratos(), entry);
                          d->Cantidad()->ChangeValue(amount);
                          SendCommand(d, 10009);
                          return wxID_OK;
                      }));
    }
    // F5 and a withdrawal typed from the first contract of a product that needs no code.
    void CaptureWithdrawal(dlgCaja& c, const char* product, const char* amount)
    {
        const std::string prefix = std::string(product) + " ";
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRetiro), DriveDialog<dlgRetiroi>([&](dlgRetiroi* r) {
                          const int entry = EntryStartingWith(r->Contratos(), prefix.c_str());
                          EXPECT_GE(entry, 0) << product;
                          PickEntry(r->Contratos(), entry);
                          r->Cantidad()->ChangeValue(amount);
                          SendCommand(r, FormaContrato::kGuardarId);
                          return wxID_OK;
                      }));
    }
    // A withdrawal queued as the withdrawal window queues one.
    void QueueWithdrawal(int32_t client, const char* product, double amount)
    {
        cRetiro r;
        r.ClienteID = client;
        r.ContratoID = Contract(client, product);
        CopyBounded(r.Serie, ToLatin1CString(gSerie));
        CopyBounded(r.Producto, product);
        CopyBounded(r.Clave, Key(client));
        r.Importe = amount;
        PendingWithdrawals[static_cast<int>(PendingWithdrawals.size()) + 1] = r;
    }
    // What registrations write, counted, so a refusal can be seen to write nothing.
    std::string Rows() const
    {
        return Scalar("SELECT (SELECT count(*) FROM transaccion) || '/' || (SELECT count(*) FROM movimientocontrato) "
                      "|| '/' || (SELECT count(*) FROM tabulacion) || '/' || (SELECT count(*) FROM poliza) || '/' || "
                      "(SELECT count(*) FROM movibanco) || '/' || (SELECT count(*) FROM folio) || '/' || "
                      "(SELECT count(*) FROM registrocaja)");
    }
    // Today as the database reads it.
    cFecha Hoy() const
    {
        const std::string t = Scalar("SELECT to_char(current_date, 'YYYY-MM-DD')");
        return cFecha().Set(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
    }
    std::string NextFolio(const char* serie) const
    {
        return Scalar(std::string("SELECT folio + 1 FROM usuario WHERE serie = '") + serie + "'");
    }
    std::string TransactionOfFolio(const char* serie, const std::string& folio) const
    {
        return Scalar(std::string("SELECT transaccionid FROM folio WHERE serie = '") + serie +
                      "' AND folio = " + folio);
    }
    // F10 answered Yes, the folio box (the transaction's folios) and the print window on the first folio.
    void Register(dlgCaja& c, const char* serie, int folios = 1)
    {
        const std::string folio = NextFolio(serie);
        std::string mensaje = std::string(serie) + "-" + folio;
        for (int i = 1; i < folios; ++i) mensaje += "," + std::to_string(std::stoi(folio) + i);
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", mensaje.c_str()),
                      DriveDialog<dlgImprimirF>([folio](dlgImprimirF* print) {
                          EXPECT_EQ(Utf8(print->Folio()->GetValue()), folio);
                          return wxID_CANCEL;
                      }));
    }
    // F10 answered Yes and refused by the server with this text: nothing written, the window as it was.
    void Refused(dlgCaja& c, const std::string& message)
    {
        const std::string rows = Rows();
        const size_t deposits = PendingDeposits.size(), withdrawals = PendingWithdrawals.size();
        const std::string clave = Text(c.Clave()), nombre = Text(c.Nombre()), total = Text(c.Total());
        const long cliente = c.ClienteID();
        wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", message.c_str()));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(PendingDeposits.size(), deposits);
        EXPECT_EQ(PendingWithdrawals.size(), withdrawals);
        EXPECT_FALSE(PendingTabulation.empty());
        EXPECT_EQ(Text(c.Clave()), clave);
        EXPECT_EQ(Text(c.Nombre()), nombre);
        EXPECT_EQ(Text(c.Total()), total);
        EXPECT_EQ(c.ClienteID(), cliente);
    }
    // A demo loan authorised and not yet disbursed, disbursed today into its client's savings account in a
    // transaction of its own, so its instalments are there to pay and nothing of it has accrued.
    struct DemoLoan
    {
        std::string prestamo;
        int32_t cliente = 0;
    };
    void DisburseADemoLoanToday(DemoLoan& l)
    {
        const std::string loan = " FROM prestamo p JOIN contrato c ON c.clienteid = p.clienteid AND c.productopid = "
                                 "'AA' WHERE p.estatusprestamoid = 2 ORDER BY p.prestamoid LIMIT 1";
        l.prestamo = Scalar("SELECT p.prestamoid" + loan);
        ASSERT_FALSE(l.prestamo.empty()) << "the demo data has no authorised loan";
        l.cliente = std::stoi(Scalar("SELECT p.clienteid" + loan));
        AdminExec("UPDATE prestamo SET fechaprimerpago = NULL WHERE prestamoid = " + l.prestamo);
        cDispersaCredito d;
        d.ClienteID = l.cliente;
        d.ContratoID = Contract(l.cliente, "AA");
        CopyBounded(d.Serie, "ADM");
        CopyBounded(d.Producto, "AA");
        CopyBounded(d.Clave, Key(l.cliente));
        d.PrestamoID = std::stoi(l.prestamo);
        d.ImporteDispersado = std::stod(Scalar("SELECT monto FROM prestamo WHERE prestamoid = " + l.prestamo));
        PendingDisbursements[1] = d;
        Post(0);
    }
    // What instalment n of the loan asks for.
    double Instalment(const DemoLoan& l, int n) const
    {
        return std::stod(Scalar("SELECT capital + interes + iva + otros + seguro FROM amortizacion WHERE "
                                "noamortizacion = " + std::to_string(n) + " AND prestamoid = " + l.prestamo));
    }
    // Instalment n of the loan, queued as the payment window queues it; returns its amount.
    double QueueInstalment(const DemoLoan& l, int n)
    {
        const std::string cuota =
            " FROM amortizacion WHERE noamortizacion = " + std::to_string(n) + " AND prestamoid = " + l.prestamo;
        cAbonoPrestamo a;
        a.ClienteID = l.cliente;
        a.IdRenglon = std::stoi(l.prestamo);
        a.Prestamo.PrestamoID = a.IdRenglon;
        a.Numero = a.NoPago = n;
        CopyBounded(a.Serie, "ADM");
        CopyBounded(a.Clave, Key(l.cliente));
        a.Capital = std::stod(Scalar("SELECT capital" + cuota));
        a.Interes = std::stod(Scalar("SELECT interes" + cuota));
        a.IVA = std::stod(Scalar("SELECT iva" + cuota));
        a.Otros = std::stod(Scalar("SELECT otros + seguro" + cuota));
        a.SubTotal = Instalment(l, n);
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
        return a.SubTotal;
    }
    // A deposit another teller registers meanwhile on a connection of its own, counted as a transfer.
    void DepositElsewhere(int32_t client, const char* product, double amount)
    {
        PGconn* other = OpenConnection(false);
        ASSERT_EQ(PQstatus(other), CONNECTION_OK);
        const std::string importe = std::to_string(amount);
        auto exec = [other](const std::string& sql) {
            PGresult* r = PQexec(other, sql.c_str());
            EXPECT_TRUE(PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK)
                << sql << ": " << PQresultErrorMessage(r);
            std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
            PQclear(r);
            return v;
        };
        exec("BEGIN");
        const std::string n = exec("SELECT * FROM utransaccionid(1)");
        exec("SELECT * FROM fdeposito(" + n + ", " + std::to_string(client) + ", 0, " +
             std::to_string(Contract(client, product)) + ", 'ADM', '" + Scalar("SELECT current_date") + "', '" +
             product + "', " + importe + ", 0, 'DEPOSITO', 0)");
        exec("SELECT itabulacion(1, 15, 1, " + importe + ", " + importe + ", '', '', '', " + n + ")");
        exec("COMMIT");
        PQfinish(other);
    }
};

TEST_F(CajaRegistroTest, TypingACountRecountsTheBoxesAndRefusesNegatives)
{
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    cDeposito d;
    CopyBounded(d.Clave, Key(2));
    CopyBounded(d.Producto, "AA");
    d.Importe = 850;
    PendingDeposits[1] = d;
    c.RefreshMovements();

    Type(c.Recibido(), Fila(2), dlgCaja::ColPiezas, "3"); // three of 500.00
    EXPECT_EQ(Utf8(c.Recibido()->GetCellValue(Fila(2), dlgCaja::ColCantidad)), "1,500.00");
    EXPECT_EQ(Text(c.RecibidoTotal()), "1,500.00");
    EXPECT_EQ(Text(c.CambioTotal()), "650.00");
    Type(c.Recibido(), Fila(2), dlgCaja::ColPiezas, "2x");
    EXPECT_EQ(Text(c.RecibidoTotal()), "1,000.00");
    Type(c.Cambio(), Fila(4), dlgCaja::ColPiezas, "1"); // 100.00 back
    Type(c.Cambio(), Fila(5), dlgCaja::ColPiezas, "1"); // 50.00 back
    EXPECT_EQ(Text(c.Entregado()), "150.00");
    EXPECT_EQ(Text(c.EfectivoNeto()), "850.00");
    EXPECT_EQ(Text(c.CambioTotal()), "150.00");

    // A negative count, or a negative cheque, is refused at once and emptied: the boxes stay as they were.
    const std::string recibido = Text(c.RecibidoTotal()), neto = Text(c.EfectivoNeto());
    wxTEST_DIALOG(Type(c.Recibido(), Fila(1), dlgCaja::ColPiezas, "-2"), ExpectMessage("Error", kNegativo));
    EXPECT_EQ(c.Recibido()->GetCellValue(Fila(1), dlgCaja::ColPiezas), "");
    EXPECT_EQ(Utf8(c.Recibido()->GetCellValue(Fila(1), dlgCaja::ColCantidad)), "0.00");
    wxTEST_DIALOG(Type(c.Cambio(), 0, dlgCaja::ColCantidad, "-300.00"), ExpectMessage("Error", kNegativo));
    EXPECT_EQ(c.Cambio()->GetCellValue(0, dlgCaja::ColCantidad), "");
    EXPECT_EQ(Text(c.RecibidoTotal()), recibido);
    EXPECT_EQ(Text(c.EfectivoNeto()), neto);
    // A cheque counts its amount; the movement grid's cells recount too, with nothing else.
    Type(c.Recibido(), 0, dlgCaja::ColCantidad, "25.50");
    EXPECT_EQ(Text(c.RecibidoTotal()), "1,025.50");
    Type(c.Movimientos(), 0, 0, Key(2).c_str());
    EXPECT_EQ(Text(c.RecibidoTotal()), "1,025.50");
    EXPECT_EQ(PendingDeposits.size(), 1u);
}

// F10 pressed while a count cell is still being typed: the check and the count lines take what the cell's editor
// holds, as if the teller had left the cell first. A correction that breaks a matching count is refused; one that
// completes it registers with the typed count.
TEST_F(CajaRegistroTest, F10TakesTheCountStillBeingTyped)
{
    struct Case
    {
        const char* name;
        const char* stored; // 500.00 notes the grid holds
        const char* typed;  // and what the open editor holds by F10
        bool registers;
    };
    for (const Case& k : {Case{"a correction that breaks the count", "2", "1", false},
                          Case{"a correction that completes the count", "1", "2", true}}) {
        SCOPED_TRACE(k.name);
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
        CaptureDeposit(c, "AA", "1,000.00");
        wxGrid* g = c.Recibido();
        Type(g, Fila(2), dlgCaja::ColPiezas, k.stored);
        PickEntry(c.Cuenta(), 0);

        g->SetGridCursor(Fila(2), dlgCaja::ColPiezas);
        g->EnableCellEditControl();
        ASSERT_TRUE(g->IsCellEditControlShown());
        wxGridCellEditor* editor = g->GetCellEditor(Fila(2), dlgCaja::ColPiezas);
        auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(control, nullptr);
        control->SetValue(k.typed);

        const std::string rows = Rows(), folio = NextFolio("CAJ");
        if (k.registers) {
            Register(c, "CAJ");
            const std::string n = TransactionOfFolio("CAJ", folio);
            ASSERT_FALSE(n.empty());
            EXPECT_EQ(Scalar("SELECT string_agg(instrumentoid || ':' || cantidad || ':' || importe, ' ') FROM "
                             "tabulacion WHERE sucursalid = 1 AND transaccionid = " + n),
                      "2:2.00:1000.00");
        } else {
            wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Error", kTabulacion));
            EXPECT_EQ(Rows(), rows);
            EXPECT_TRUE(PendingTabulation.empty());
            EXPECT_EQ(Text(c.EfectivoNeto()), "500.00");
        }
        EXPECT_FALSE(g->IsCellEditControlEnabled());
        w.reset();
    }
}

TEST_F(CajaRegistroTest, ACountedTransactionRegistersToTheCashBoxAndTheWindowStartsOver)
{
    const std::string aa = Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(3, "AA")));
    const std::string ps = Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(3, "PS")));
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
    CaptureDeposit(c, "AA", "1,000.00");
    CaptureDeposit(c, "PS", "500");
    CaptureWithdrawal(c, "AA", "200");
    ASSERT_EQ(PendingDeposits.size(), 2u);
    ASSERT_EQ(PendingWithdrawals.size(), 1u);
    EXPECT_EQ(Text(c.Total()), "1,300.00");
    Type(c.Recibido(), Fila(2), dlgCaja::ColPiezas, "3"); // 1,500.00 received
    Type(c.Cambio(), Fila(3), dlgCaja::ColPiezas, "1");   // 200.00 back
    ASSERT_EQ(Text(c.EfectivoNeto()), "1,300.00");
    PickEntry(c.Cuenta(), 0);
    ASSERT_EQ(Utf8(c.Cuenta()->GetValue()), "<CAJA>");

    const std::string folio = NextFolio("CAJ");
    EchoCapture echo;
    Register(c, "CAJ");
    const std::string n = TransactionOfFolio("CAJ", folio);
    ASSERT_FALSE(n.empty());
    EXPECT_NE(echo.Text().find("SELECT * FROM sfoliotransaccion(" + n + ");"), std::string::npos);

    // The balances moved, and the count lines are the grids row by row: 1 x 200.00 out, 3 x 500.00 in.
    EXPECT_EQ(ParseAmount(
                  Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(3, "AA"))).c_str())
                  .Valor,
              RoundAmount(ParseAmount(aa.c_str()).Valor + 800).Valor);
    EXPECT_EQ(ParseAmount(
                  Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(3, "PS"))).c_str())
                  .Valor,
              RoundAmount(ParseAmount(ps.c_str()).Valor + 500).Valor);
    EXPECT_EQ(Scalar("SELECT string_agg(instrumentoid || ':' || cantidad || ':' || valor || ':' || importe, ' ' "
                     "ORDER BY tabulacionid) FROM tabulacion WHERE sucursalid = 1 AND transaccionid = " +
                     n),
              "3:-1.00:200.00:-200.00 2:3.00:500.00:1500.00");
    // The cash share of the deposits is the counted cash: 1,300 of them.
    EXPECT_EQ(Scalar("SELECT sum(efectivo) FROM movimientocontrato WHERE tipo = 'DEP' AND transaccionid = " + n),
              "1300.00");

    // The window starts over for the next client.
    EXPECT_EQ(Text(c.Clave()), "MTZ");
    EXPECT_EQ(c.ClienteID(), 0);
    EXPECT_EQ(Text(c.Nombre()), "");
    EXPECT_EQ(Text(c.Total()), "");
    EXPECT_EQ(Text(c.Folio()), std::to_string(std::stoi(folio) + 1));
    EXPECT_EQ(c.Movimientos()->GetNumberRows(), 16);
    EXPECT_EQ(c.Movimientos()->GetCellValue(0, 0), "");
    EXPECT_EQ(c.Recibido()->GetCellValue(Fila(2), dlgCaja::ColPiezas), "");
    EXPECT_TRUE(PendingDeposits.empty());
    EXPECT_TRUE(PendingWithdrawals.empty());
    EXPECT_TRUE(PendingTabulation.empty());
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kDeposito),
                  ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));
}

TEST_F(CajaRegistroTest, RefusalsBeforeTheDatabaseWriteNothing)
{
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    const std::string rows = Rows();
    // Nothing pending: F10 does nothing, whatever the count says.
    SendCommand(&c, dlgCaja::kRegistrar);

    CaptureDeposit(c, "AA", "850.00");
    Type(c.Recibido(), Fila(2), dlgCaja::ColPiezas, "1");  // 500.00
    Type(c.Recibido(), Fila(3), dlgCaja::ColPiezas, "1");  // 200.00
    Type(c.Recibido(), Fila(4), dlgCaja::ColPiezas, "1");  // 100.00
    Type(c.Recibido(), Fila(6), dlgCaja::ColPiezas, "2");  // 2 x 20.00
    Type(c.Recibido(), Fila(11), dlgCaja::ColPiezas, "9"); // 9 x 1.00
    Type(c.Recibido(), Fila(12), dlgCaja::ColPiezas, "1"); // 0.50
    Type(c.Recibido(), Fila(13), dlgCaja::ColPiezas, "2"); // 0.40
    Type(c.Recibido(), Fila(14), dlgCaja::ColPiezas, "0");
    ASSERT_EQ(Text(c.EfectivoNeto()), "849.90");
    Type(c.Recibido(), Fila(14), dlgCaja::ColPiezas, "0x");
    Type(c.Recibido(), 0, dlgCaja::ColCantidad, "0.09"); // a cheque: 849.99 against 850.00
    ASSERT_EQ(Text(c.EfectivoNeto()), "849.99");
    PickEntry(c.Cuenta(), 0);
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Error", kTabulacion));
    EXPECT_TRUE(PendingTabulation.empty());

    // The count matches: No to "Registrar ?" writes nothing and keeps everything typed.
    Type(c.Recibido(), 0, dlgCaja::ColCantidad, "0.10");
    ASSERT_EQ(Text(c.EfectivoNeto()), "850.00");
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(PendingTabulation.size(), 8u); // built before the question, kept until the next attempt
    EXPECT_EQ(PendingDeposits.size(), 1u);
    EXPECT_EQ(c.ClienteID(), 2);

    // No account chosen: the teller is told to choose one, and nothing is written.
    c.Cuenta()->SetSelection(wxNOT_FOUND);
    c.Cuenta()->SetValue("");
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", kSinCuenta));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(PendingDeposits.size(), 1u);
    EXPECT_EQ(Text(c.Total()), "850.00");

    // Without the registration module nothing happens either.
    AdminExec("UPDATE permisomodulo SET permiso = 0 WHERE serie = 'CAJ' AND moduloid = 312");
    PickEntry(c.Cuenta(), 0);
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Error", "No tiene acceso a la opción !!!"));
    EXPECT_EQ(Rows(), rows);
}

TEST_F(CajaRegistroTest, ADisbursementAloneRegistersWithAnUntouchedCount)
{
    AsAdministrator();
    const int32_t prestamo = 5; // an authorised loan of client 2, not yet delivered
    ASSERT_EQ(Scalar("SELECT clienteid || '/' || estatusprestamoid FROM prestamo WHERE prestamoid = 5"), "2/2");
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    cDispersaCredito d;
    d.ClienteID = 2;
    d.ContratoID = Contract(2, "AA");
    CopyBounded(d.Serie, "ADM");
    CopyBounded(d.Producto, "AA");
    CopyBounded(d.Clave, Key(2));
    d.PrestamoID = prestamo;
    d.ImporteDispersado = ParseAmount(Scalar("SELECT monto FROM prestamo WHERE prestamoid = 5").c_str()).Valor;
    PendingDisbursements[1] = d;
    c.RefreshMovements();
    EXPECT_EQ(Text(c.Total()), "0.00");
    // Nothing counted: the empty net box reads 0.00 like the total.
    EXPECT_EQ(Text(c.EfectivoNeto()), "");
    PickEntry(c.Cuenta(), 0);
    const std::string folio = NextFolio("ADM");
    Register(c, "ADM");
    const std::string n = TransactionOfFolio("ADM", folio);
    EXPECT_EQ(Scalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = 5"), "3");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tabulacion WHERE transaccionid = " + n), "0");
    EXPECT_EQ(Text(c.Clave()), "MTZ");
}

// A folio list longer than the database's folio text (27 characters) still shows in the box whole: the text
// alone would end inside a number, or just before a folio it leaves out. A deposit and a group's loans
// disbursed with it, each of them a folio of its own.
TEST_F(CajaRegistroTest, TheFolioBoxNamesEveryFolioOfALongListWhole)
{
    AsAdministrator();
    struct Case
    {
        const char* name;
        int ultimo; // the teller's folio counter before the registration
        std::vector<int32_t> prestamos;
    };
    for (const Case& k : {Case{"cut inside the third number", 10000000, {5, 6}},
                          Case{"cut just before the fourth folio", 1000000, {19, 20, 21}}}) {
        SCOPED_TRACE(k.name);
        AdminExec("UPDATE usuario SET folio = " + std::to_string(k.ultimo) + " WHERE serie = 'ADM'");
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
        CaptureDeposit(c, "AA", "1,000.00");
        for (int32_t prestamo : k.prestamos) {
            const std::string id = std::to_string(prestamo);
            ASSERT_EQ(Scalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + id), "2");
            cDispersaCredito d;
            d.ClienteID = std::stoi(Scalar("SELECT clienteid FROM prestamo WHERE prestamoid = " + id));
            d.ContratoID = Contract(d.ClienteID, "AA");
            CopyBounded(d.Serie, "ADM");
            CopyBounded(d.Producto, "AA");
            CopyBounded(d.Clave, Key(d.ClienteID));
            d.PrestamoID = prestamo;
            d.ImporteDispersado = std::stod(Scalar("SELECT monto FROM prestamo WHERE prestamoid = " + id));
            PendingDisbursements[static_cast<int>(PendingDisbursements.size()) + 1] = d;
        }
        c.RefreshMovements();
        Type(c.Recibido(), Fila(2), dlgCaja::ColPiezas, "2");
        ASSERT_EQ(Text(c.EfectivoNeto()), "1,000.00");
        PickEntry(c.Cuenta(), 0);
        Register(c, "ADM", 1 + static_cast<int>(k.prestamos.size()));
        w.reset();
    }
    ExpectLoanPaymentsConsistent(m_dbName);
}

TEST_F(CajaRegistroTest, ToABankAccountOneEntryOneMovementAndOneOffsetEvenAfterAFailedAttempt)
{
    AsAdministrator();
    // A transfer dated in the previous month, which the administrator's date picker allows.
    const cFecha hoy = Hoy();
    const int anio = hoy.Mes == 1 ? hoy.Anio - 1 : hoy.Anio, mes = hoy.Mes == 1 ? 12 : hoy.Mes - 1;
    const cFecha dia = cFecha().Set(anio, mes, 15);
    const std::string periodo =
        "sucursalid = 1 AND ejercicio = " + std::to_string(anio) + " AND periodo = " + std::to_string(mes);
    const std::string periodoID = Scalar("SELECT periodoid FROM periodo WHERE " + periodo);
    const std::string numero =
        Scalar("SELECT fnopolizasiguiente(1, 'I', " + std::to_string(anio) + ", " + std::to_string(mes) + ")");
    const std::string puente = Scalar("SELECT contratoid FROM contrato WHERE clienteid = 1 AND productopid = 'RE'");
    const std::string banco = Scalar("SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'");

    dlgCaja& c = Open();
    ASSERT_TRUE(c.Fecha()->IsEnabled());
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    CaptureDeposit(c, "AA", "2,345.60");
    c.Fecha()->SetValue(wxDateTime(15, static_cast<wxDateTime::Month>(mes - 1), anio));
    Type(c.Recibido(), 1, dlgCaja::ColCantidad, "2,345.60"); // the transfer, no cash
    ASSERT_EQ(Text(c.EfectivoNeto()), "2,345.60");
    PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));

    // A first attempt fails where the entry is written (the month's period closed meanwhile): nothing stays.
    AdminExec("UPDATE periodo SET abierto = false WHERE " + periodo);
    char cerrado[160];
    std::snprintf(cerrado, sizeof cerrado,
                  "El periodo %02d/%d de la sucursal 1 está cerrado, no pueden registrarse movimientos en él", mes,
                  anio);
    Refused(c, cerrado);
    EXPECT_EQ(PendingWithdrawals.size(), 0u); // the offset built for the attempt is gone again

    AdminExec("UPDATE periodo SET abierto = true WHERE " + periodo);
    const std::string folio = NextFolio("ADM");
    EchoCapture echo;
    Register(c, "ADM");
    const std::string n = TransactionOfFolio("ADM", folio);
    ASSERT_FALSE(n.empty());
    // Number and period come from the transaction's date.
    const std::vector<std::string> commands = echo.Commands();
    EXPECT_NE(
        std::find(commands.begin(), commands.end(),
                  "SELECT * FROM fnopolizasiguiente(1,'I'," + std::to_string(anio) + "," + std::to_string(mes) + ");"),
        commands.end())
        << echo.Text();

    // One bank movement of the checkbook, linked to the transaction, booked by a balanced two-line entry.
    ASSERT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE transaccionid = " + n), "1");
    const std::string poliza = Scalar("SELECT polizaid FROM movibanco WHERE transaccionid = " + n);
    EXPECT_EQ(Scalar("SELECT fecha || ' ' || importe || ' ' || tipomovimiento || ' ' || nodocumento || ' ' || "
                     "beneficiario || ' ' || periodoid FROM movibanco WHERE transaccionid = " +
                     n),
              std::string(dia.TextoSQL) + " -1.00 DE DEP ENTIDAD " + periodoID);
    EXPECT_EQ(Scalar("SELECT tipo || numero || ' ' || periodoid || ' ' || fecha || ' ' || origen FROM poliza "
                     "WHERE polizaid = " +
                     poliza),
              "I" + numero + " " + periodoID + " " + dia.TextoSQL + " BANCO");
    EXPECT_EQ(Scalar("SELECT string_agg(rtrim(cuenta) || ':' || cargo || ':' || abono, ' ' ORDER BY movipolizaid) "
                     "FROM movipoliza WHERE polizaid = " +
                     poliza),
              "110201:2345.60:0.00 230203:0.00:2345.60");
    EXPECT_EQ(Scalar("SELECT movipolizacargoid = (SELECT min(movipolizaid) FROM movipoliza WHERE polizaid = " + poliza +
                     ") FROM movibanco WHERE transaccionid = " + n),
              "t");
    EXPECT_EQ(ParseAmount(Scalar("SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'").c_str()).Valor,
              RoundAmount(ParseAmount(banco.c_str()).Valor + 2345.60).Valor);
    // Exactly one offsetting withdrawal from the clearing contract.
    EXPECT_EQ(Scalar("SELECT count(*) || ' ' || sum(importe) FROM movimientocontrato WHERE tipo = 'RET' AND "
                     "contratoid = " +
                     puente + " AND transaccionid = " + n),
              "1 -2345.60");
    EXPECT_EQ(Scalar("SELECT count(*) FROM movimientocontrato WHERE transaccionid = " + n + " AND fecha <> '" +
                     dia.TextoSQL + "'"),
              "0");
    EXPECT_EQ(Text(c.Clave()), "MTZ");
}

// The route is picked per client: after a registration sent to a bank account, and after a new client search,
// the account list is back to nothing picked, as the window opens. The next client's cash deposit is refused
// until a route is chosen and, sent to the cash box, leaves the bank and the clearing contract alone.
TEST_F(CajaRegistroTest, EveryClientStartsWithNoAccountPickedSoCashNeverFollowsTheLastBankRoute)
{
    AsAdministrator();
    const std::string puente = Scalar("SELECT contratoid FROM contrato WHERE clienteid = 1 AND productopid = 'RE'");
    const std::string banco = "SELECT (SELECT count(*) FROM movibanco) || '/' || (SELECT count(*) FROM "
                              "movimientocontrato WHERE tipo = 'RET' AND contratoid = " + puente + ")";
    dlgCaja& c = Open();
    EXPECT_EQ(Utf8(c.Cuenta()->GetValue()), "");
    DepositSentToTheBank(c);
    const std::string enviado = Scalar(banco);
    EXPECT_EQ(Utf8(c.Cuenta()->GetValue()), "");
    EXPECT_EQ(c.Cuenta()->GetSelection(), wxNOT_FOUND);

    // The next client's cash, counted in notes. Stopped here while a route is still picked: F10 would book the
    // cash to the bank.
    auto captureCash = [&] {
        Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
        CaptureDeposit(c, "AA", "1,000.00");
        Type(c.Recibido(), Fila(2), dlgCaja::ColPiezas, "2");
        ASSERT_EQ(Text(c.EfectivoNeto()), "1,000.00");
        ASSERT_EQ(Utf8(c.Cuenta()->GetValue()), "");
    };
    ASSERT_NO_FATAL_FAILURE(captureCash());
    const std::string rows = Rows();
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRegistrar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", kSinCuenta));
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(PendingWithdrawals.empty());

    // A bank account picked and then a new search: forgotten too.
    PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
    ASSERT_NO_FATAL_FAILURE(captureCash());
    PickEntry(c.Cuenta(), 0);
    Register(c, "ADM");
    EXPECT_EQ(Scalar(banco), enviado);
}

// Sent to a bank account, the entry's concept and the bank line are filed under the key of the client the search
// found, whatever the key box holds by F10: another client's key typed to see his photo, or the next client's key
// begun (lower case).
TEST_F(CajaRegistroTest, ABankRouteEntryIsFiledUnderTheFoundClientsKey)
{
    AsAdministrator();
    const std::string clave = Key(2);
    const struct
    {
        const char* name;
        std::string typed;
    } cases[] = {{"another client's key", Key(3)}, {"the next key begun", "mtz00"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(clave.c_str()), 2);
        CaptureDeposit(c, "AA", "1,234.50");
        c.Clave()->ChangeValue(wxString::FromUTF8(k.typed.c_str()));
        ASSERT_EQ(c.ClienteID(), 2);
        Type(c.Recibido(), 1, dlgCaja::ColCantidad, "1,234.50");
        PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
        const std::string folio = NextFolio("ADM");
        Register(c, "ADM");
        const std::string n = TransactionOfFolio("ADM", folio);
        ASSERT_FALSE(n.empty());
        const std::string banco = " FROM movibanco b JOIN poliza p ON p.polizaid = b.polizaid JOIN movipoliza m ON "
                                  "m.movipolizaid = b.movipolizacargoid WHERE b.transaccionid = " + n;
        EXPECT_EQ(Scalar("SELECT split_part(p.concepto, '-', 1) || '-' || split_part(p.concepto, '-', 2)" + banco),
                  "PAGO-" + clave);
        EXPECT_EQ(Scalar("SELECT m.referencia || ' ' || split_part(m.concepto, '-', 1)" + banco), clave + " " + clave);
        w.reset();
    }
}

// Cancelling the folio of a registration sent to a bank account takes back the deposit, the offsetting
// withdrawal from the clearing contract and the bank movement with its entry.
TEST_F(CajaRegistroTest, ACancelledBankRouteFolioTakesBackItsBankMovementAndItsOffset)
{
    AsAdministrator();
    const std::string puente = Scalar("SELECT contratoid FROM contrato WHERE clienteid = 1 AND productopid = 'RE'");
    const std::string saldos = "SELECT (SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789') || '/' || "
                               "(SELECT saldo FROM contrato WHERE contratoid = " + puente + ") || '/' || "
                               "(SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(2, "AA")) +
                               ")";
    const std::string before = Scalar(saldos);
    dlgCaja& c = Open();
    const std::string folio = DepositSentToTheBank(c);
    const std::string n = TransactionOfFolio("ADM", folio);
    ASSERT_NE(Scalar(saldos), before);
    ASSERT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " + n), "1");

    dlgCancelarFolio cancelar(&c);
    cancelar.Folio()->ChangeValue(folio);
    wxTEST_DIALOG(
        {
            wxCommandEvent tool(wxEVT_TOOL, 1);
            cancelar.OnCancelar(tool);
        },
        ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES), ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar(saldos), before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE cancelado AND transaccionid = " + n), "1");
    EXPECT_EQ(Scalar("SELECT cancelado FROM folio WHERE serie = 'ADM' AND folio = " + folio), "1");
}

// Sent to a bank account, a transaction's ordinary folio holds the offset and the bank deposit of the whole
// transaction, its loan payments' money included: cancelled alone it would leave the bank without the money the
// payment kept and the till's cash account with money it never took in. It is refused while a payment's folio
// stands, and cancelled after it, everything is as before: the bank, the clearing contract, the savings, the
// cash account and the loan. With a deposit beside the payment, and with the payment alone.
TEST_F(CajaRegistroTest, ABankRouteFolioGoesAfterTheLoanPaymentFoliosOfItsTransaction)
{
    AsAdministrator();
    DemoLoan l;
    ASSERT_NO_FATAL_FAILURE(DisburseADemoLoanToday(l));
    const std::string& prestamo = l.prestamo;
    const int32_t cliente = l.cliente;
    const double pago = Instalment(l, 1);
    const std::string estado =
        "SELECT concat_ws('/', (SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'), "
        "(SELECT sum(cargo - abono) FROM movipoliza WHERE cuenta = '110201'), "
        "(SELECT saldo FROM contrato WHERE clienteid = 1 AND productopid = 'RE'), "
        "(SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(Contract(cliente, "AA")) + "), "
        "(SELECT sum(m.cargo - m.abono) FROM movipoliza m "
        " WHERE m.cuenta = (SELECT cuenta FROM usuario WHERE serie = 'ADM')), "
        "(SELECT saldoinsoluto || ':' || estatusprestamoid FROM prestamo WHERE prestamoid = " + prestamo + "))";

    struct Case
    {
        const char* name;
        const char* deposito; // beside the payment, or none
        double importe;
    };
    for (const Case& k :
         {Case{"a deposit and a loan payment", "1,000.00", 1000}, Case{"a loan payment alone", nullptr, 0}}) {
        SCOPED_TRACE(k.name);
        const std::string before = Scalar(estado);
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(Key(cliente).c_str()), cliente);
        if (k.deposito) CaptureDeposit(c, "AA", k.deposito);
        QueueInstalment(l, 1);
        c.RefreshMovements();
        Type(c.Recibido(), 1, dlgCaja::ColCantidad, ToLatin1CString(AmountToText(k.importe + pago)).c_str());
        ASSERT_EQ(Text(c.EfectivoNeto()), Text(c.Total()));
        PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
        const std::string primero = NextFolio("ADM");
        Register(c, "ADM", 2);
        const std::string n = TransactionOfFolio("ADM", primero);
        const std::string folios = " FROM folio WHERE sucursalid = 1 AND serie = 'ADM' AND transaccionid = " + n;
        const std::string ordinario = Scalar("SELECT folio" + folios + " AND tipo = 2");
        const std::string abono = Scalar("SELECT folio" + folios + " AND tipo = 3");
        ASSERT_FALSE(ordinario.empty());
        ASSERT_FALSE(abono.empty());
        const std::string registered = Scalar(estado);
        ASSERT_NE(registered, before);

        auto cancel = [&](const std::string& folio, const std::string& refusal) {
            dlgCancelarFolio cancelar(&c);
            cancelar.Folio()->ChangeValue(folio);
            cancelar.Concepto()->ChangeValue("ERROR DE CAPTURA");
            wxTEST_DIALOG(
                {
                    wxCommandEvent tool(wxEVT_TOOL, 1);
                    cancelar.OnCancelar(tool);
                },
                ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                refusal.empty() ? ExpectMessage("Información", "Registro Exitoso")
                                : ExpectMessage("Error", refusal.c_str()));
        };
        cancel(ordinario, "El folio ADM-" + ordinario + " no puede cancelarse: su transacción se envió a banco y " +
                              "tiene otros folios vigentes (ADM-" + abono + "); cancélelos primero");
        EXPECT_EQ(Scalar(estado), registered);
        EXPECT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " + n), "1");
        EXPECT_EQ(Scalar("SELECT sum(cancelado)" + folios), "0");

        cancel(abono, "");
        cancel(ordinario, "");
        EXPECT_EQ(Scalar(estado), before);
        EXPECT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE cancelado AND transaccionid = " + n), "1");
        w.reset();
    }
    ExpectLoanPaymentsConsistent(m_dbName);
}

// Sent to a bank account, a registration's receipts are the client's own: the offsetting withdrawal from the
// clearing contract (client 1's, on the ordinary folio) is on none of them, the deposit is the receipt's total
// and words, the only balances are the client's, and a folio holding nothing but the offset prints no receipt.
// The cash cut and the folio report name the client and keep the offset in their amounts (the till took no
// cash). A deposit alone, beside a loan payment, and a payment alone; text, form data and reprint markup.
TEST_F(CajaRegistroTest, ABankRouteReceiptIsTheClientsOwn)
{
    AsAdministrator();
    DemoLoan l;
    ASSERT_NO_FATAL_FAILURE(DisburseADemoLoanToday(l));
    const std::string hoy = Hoy().TextoSQL;
    const std::string clave = Key(l.cliente);
    const std::string cuenta = " FROM contrato WHERE contratoid = " + std::to_string(Contract(l.cliente, "AA"));
    // The first column of the first row a command returns on the session ("" for none).
    auto drawn = [](const std::string& command) {
        RunCommand(command, Echo::None);
        const std::string text = ResultRows() > 0 ? ResultValue(0, 0) : "";
        SetSessionResult(nullptr);
        return text;
    };
    auto has = [](const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; };

    struct Case
    {
        const char* name;
        const char* deposito; // typed, or none
        double importe;
        int cuota; // the instalment paid beside it, or none
        size_t recibos;
    };
    for (const Case& k : {Case{"a deposit alone", "1,000.00", 1000, 0, 1},
                          Case{"a deposit and a loan payment", "1,000.00", 1000, 1, 2},
                          Case{"a loan payment alone", nullptr, 0, 2, 1}}) {
        SCOPED_TRACE(k.name);
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(clave.c_str()), l.cliente);
        if (k.deposito) CaptureDeposit(c, "AA", k.deposito);
        const double pago = k.cuota ? QueueInstalment(l, k.cuota) : 0;
        c.RefreshMovements();
        Type(c.Recibido(), 1, dlgCaja::ColCantidad, ToLatin1CString(AmountToText(k.importe + pago)).c_str());
        ASSERT_EQ(Text(c.EfectivoNeto()), Text(c.Total()));
        PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
        const std::string primero = NextFolio("ADM");
        Register(c, "ADM", k.cuota ? 2 : 1);
        const std::string n = TransactionOfFolio("ADM", primero);
        const std::string ordinario = Scalar("SELECT folio FROM folio WHERE sucursalid = 1 AND serie = 'ADM' AND "
                                             "tipo = 2 AND transaccionid = " + n);
        ASSERT_FALSE(ordinario.empty());
        ASSERT_EQ(Scalar("SELECT count(*) FROM movimientocontrato m JOIN folio f USING (folioid) WHERE m.clienteid = 1 "
                         "AND f.serie = 'ADM' AND f.folio = " + ordinario),
                  "1")
            << "the offset is on the ordinary folio";

        // The receipts the folio print draws: one per folio of the client.
        const FolioType tipo = LookUpFolio(std::stoi(primero), "ADM", Hoy());
        std::vector<int32_t> recibos;
        {
            MovementList movimientos(tipo.TransaccionID, "ADM");
            for (const ReceiptStart& r : GroupReceiptKeys(movimientos.Keys())) recibos.push_back(r.Key);
        }
        EXPECT_EQ(recibos.size(), k.recibos);
        EXPECT_EQ(std::count(recibos.begin(), recibos.end(), std::stoi(ordinario)), k.deposito ? 1 : 0);

        const std::string clave3 = n + ", 'ADM', " + ordinario;
        const std::string texto = drawn("select * from rfoliot(" + clave3 + ");");
        const std::string fdf = drawn("select * from rfolio(" + clave3 + ");");
        const std::string markup = drawn("select cuerpo from rfolioxml(" + n + ", 'ADM');");
        size_t folios = 0;
        for (size_t at = markup.find("FOLIO ADM-"); at != std::string::npos; at = markup.find("FOLIO ADM-", at + 1))
            ++folios;
        EXPECT_EQ(folios, k.recibos) << markup;
        EXPECT_FALSE(has(markup, "NO ES CLIENTE")) << markup;
        EXPECT_FALSE(has(markup, "<td>RETIRO</td>")) << markup;
        if (!k.deposito) {
            EXPECT_EQ(texto, "") << "a folio holding only the offset is no receipt";
            EXPECT_EQ(fdf, "");
        } else {
            const std::string total = std::string("TOTAL") + std::string(27, ' ') + "1,000.00\r\n";
            EXPECT_TRUE(has(texto, total)) << texto;
            EXPECT_TRUE(has(texto, "\r\nUN MIL PESOS 00/100 M.N.\r\n")) << texto;
            EXPECT_FALSE(has(texto, "ENTREGADO")) << texto;
            EXPECT_FALSE(has(texto, "\r\nRETIRO ")) << texto;
            EXPECT_FALSE(has(texto, "RE 0")) << texto;
            // The client's account is the only balance, as it stands after the deposit.
            const std::string saldo = Scalar("SELECT zimportetexto(saldo)" + cuenta);
            std::vector<std::string> saldos;
            std::istringstream lines(texto);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("SALDO ", 0) == 0) saldos.push_back(line);
            EXPECT_EQ(saldos, std::vector<std::string>{
                                  Scalar("SELECT zrenglon('SALDO ' || zcontratotexto(contratoid), zimportetexto(saldo))" +
                                         cuenta) + "\r"})
                << texto;
            EXPECT_TRUE(has(fdf, "/T (total) /V (1,000.00)")) << fdf;
            EXPECT_TRUE(has(fdf, "/T (totalletra) /V (UN MIL PESOS 00/100 M.N.)")) << fdf;
            EXPECT_TRUE(has(fdf, "/T (saldo) /V (" + saldo + ")")) << fdf;
            EXPECT_FALSE(has(fdf, "/V (RETIRO)")) << fdf;
            EXPECT_TRUE(has(markup, "<b>TOTAL</b></td><td align=\"right\"><b>1,000.00</b>")) << markup;
        }

        // The cut and the folio report: the client's key; the offset stays in the amounts.
        auto sql = [](double v) { return std::to_string(std::llround(v * 100)) + " / 100.0"; };
        EXPECT_EQ(Scalar("SELECT clave || ' ' || (deposito = " + sql(k.importe) + " AND retiro = " +
                         sql(k.importe + pago) + ") FROM rcortecajadetalle(1, '" + hoy + "', 'ADM') WHERE folio = '" +
                         ordinario + "'"),
                  clave + " true");
        EXPECT_EQ(Scalar("SELECT clave || ' ' || (monto = " + sql(-pago) + ") FROM rfolios(1, '" + hoy + "', '" + hoy +
                         "', 'ADM', 0) WHERE folio = " + ordinario),
                  clave + " true");
        w.reset();
    }
    ExpectLoanPaymentsConsistent(m_dbName);
}

// Transaction numbers repeat across branches and a teller keeps his serie when moved to another one: cancelling
// his new branch's folio under the number of an old bank-route registration leaves that bank movement, its
// entry and the checkbook as they were.
TEST_F(CajaRegistroTest, CancellingAFolioLeavesTheBankMovementOfAnotherBranchsSameTransactionNumber)
{
    AsAdministrator();
    AddSecondBranch(m_dbName);
    dlgCaja& c = Open();
    const std::string folio = DepositSentToTheBank(c);
    const std::string n = TransactionOfFolio("ADM", folio);
    const std::string banco = "SELECT concat_ws('/', (SELECT count(*) FROM movibanco WHERE cancelado), "
                              "(SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'), "
                              "(SELECT count(*) FROM poliza WHERE cancelada), "
                              "(SELECT sum(cargo - abono) FROM movipoliza WHERE cuenta = '110201'))";
    const std::string before = Scalar(banco);

    // The users window moves ADM to the second branch, whose pool reaches the same number.
    AdminExec("UPDATE usuario SET sucursalid = " + std::to_string(SecondBranch::SucursalID) + " WHERE serie = 'ADM'");
    PGconn* other = OpenConnection(false);
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    auto exec = [other](const std::string& sql) {
        PGresult* r = PQexec(other, sql.c_str());
        EXPECT_TRUE(PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK)
            << sql << ": " << PQresultErrorMessage(r);
        std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return v;
    };
    const std::string hoy = Scalar("SELECT current_date");
    exec("BEGIN");
    exec("SELECT * FROM fdeposito(" + n + ", 3, 0, " + std::to_string(Contract(3, "AA")) + ", 'ADM', '" + hoy +
         "', 'AA', 300, 0, 'DEPOSITO', 0)");
    exec("SELECT itabulacion(" + std::to_string(SecondBranch::SucursalID) + ", 15, 1, 300, 300, '', '', '', " + n +
         ")");
    exec("COMMIT");
    const std::string otro =
        Scalar("SELECT folio FROM folio WHERE serie = 'ADM' AND sucursalid = 2 AND transaccionid = " + n);
    ASSERT_FALSE(otro.empty());
    exec("SELECT fcancelafolio('" + hoy + "', 'ADM', " + otro + ", 'ERROR DE CAPTURA', 'ADM')");
    PQfinish(other);

    EXPECT_EQ(Scalar("SELECT cancelado FROM folio WHERE serie = 'ADM' AND folio = " + otro), "1");
    EXPECT_EQ(Scalar(banco), before) << "the first branch's bank deposit stands";
    EXPECT_EQ(Scalar("SELECT count(*) FROM movibanco WHERE NOT cancelado AND transaccionid = " + n), "1");
}

// A cancellation reverses the cash on the account the folio's entry took, though the users window gave the
// teller another till account meanwhile: for a deposit and for a loan payment, every account of the posting and
// of its reversal nets to zero, the new till account untouched.
TEST_F(CajaRegistroTest, ACancellationCreditsTheCashAccountThePostingDebited)
{
    AsAdministrator();
    DemoLoan l;
    ASSERT_NO_FATAL_FAILURE(DisburseADemoLoanToday(l));
    struct Case
    {
        const char* name;
        const char* deposito; // or a loan payment
    };
    for (const Case& k : {Case{"a deposit", "1,000.00"}, Case{"a loan payment", nullptr}}) {
        SCOPED_TRACE(k.name);
        AdminExec("UPDATE usuario SET cuenta = '110101' WHERE serie = 'ADM'");
        const std::string nueva = "SELECT coalesce(sum(cargo - abono), 0) FROM movipoliza WHERE cuenta = '110102'";
        const std::string fondo = Scalar(nueva);
        dlgCaja& c = Open();
        Search(c, wxString::FromUTF8(Key(l.cliente).c_str()), l.cliente);
        const double importe = k.deposito ? 1000 : QueueInstalment(l, 1);
        if (k.deposito) CaptureDeposit(c, "AA", k.deposito);
        c.RefreshMovements();
        Type(c.Recibido(), 1, dlgCaja::ColCantidad, ToLatin1CString(AmountToText(importe)).c_str());
        ASSERT_EQ(Text(c.EfectivoNeto()), Text(c.Total()));
        PickEntry(c.Cuenta(), 0);
        const std::string folio = NextFolio("ADM");
        Register(c, "ADM");
        const std::string n = TransactionOfFolio("ADM", folio);

        AdminExec("UPDATE usuario SET cuenta = '110102' WHERE serie = 'ADM'");
        CancelFolio(c, folio);
        EXPECT_EQ(Scalar("SELECT coalesce(string_agg(rtrim(m.cuenta) || ':' || s, ' '), '') FROM ("
                         " SELECT m.cuenta, sum(m.cargo - m.abono) AS s FROM movipoliza m"
                         " WHERE m.polizaid IN ((SELECT polizaid FROM transaccion WHERE sucursalid = 1 AND "
                         "transaccionid = " + n + "), (SELECT c.polizaid FROM cancelacionfolio c JOIN folio f USING "
                         "(folioid) WHERE f.serie = 'ADM' AND f.folio = " + folio + "))"
                         " GROUP BY m.cuenta HAVING sum(m.cargo - m.abono) <> 0) m"),
                  "");
        EXPECT_EQ(Scalar(nueva), fondo);
        w.reset();
    }
    ExpectLoanPaymentsConsistent(m_dbName);
}

TEST_F(CajaRegistroTest, TheServersRefusalsRollEverythingBackAndACorrectionRegisters)
{
    AsAdministrator();
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
    const int32_t contrato = Contract(3, "AA");
    const double saldo = ParseAmount(Scalar("SELECT saldo - zsaldocomprometido(k) FROM contrato k WHERE contratoid = " +
                                            std::to_string(contrato))
                                         .c_str())
                             .Valor;
    QueueWithdrawal(3, "AA", saldo + 100);
    c.RefreshMovements();
    Type(c.Cambio(), 1, dlgCaja::ColCantidad, ToLatin1CString(AmountToText(saldo + 100)).c_str()); // paid by transfer
    ASSERT_EQ(Text(c.EfectivoNeto()), Text(c.Total()));
    PickEntry(c.Cuenta(), 0);

    // Above the balance.
    Refused(c,
            Scalar("SELECT 'Saldo insuficiente en el contrato ' || nocontrato || ': disponible ' || "
                   "greatest((saldo - zsaldocomprometido(k))::numeric(18,2), 0) FROM contrato k WHERE contratoid = " +
                   std::to_string(contrato)));
    // Corrected: another teller's deposit covers it. Then a date after today.
    DepositElsewhere(3, "AA", 150);
    const cFecha hoy = Hoy();
    c.Fecha()->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(hoy.Dia),
                                   static_cast<wxDateTime::Month>(hoy.Mes - 1), hoy.Anio) +
                        wxDateSpan::Day());
    Refused(c, "La fecha de la transacción no puede ser posterior a hoy");
    // A day before the demo's first fiscal year has no period.
    c.Fecha()->SetValue(wxDateTime(16, wxDateTime::Mar, 2025));
    Refused(c, "No existe el periodo contable 03/2025 de la sucursal 1");
    // Corrected to today, whose period the fixture has closed.
    c.Fecha()->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(hoy.Dia),
                                   static_cast<wxDateTime::Month>(hoy.Mes - 1), hoy.Anio));
    const std::string periodo =
        "sucursalid = 1 AND ejercicio = " + std::to_string(hoy.Anio) + " AND periodo = " + std::to_string(hoy.Mes);
    AdminExec("UPDATE periodo SET abierto = false WHERE " + periodo);
    char cerrado[160];
    std::snprintf(cerrado, sizeof cerrado,
                  "El periodo %02d/%d de la sucursal 1 está cerrado, no pueden registrarse movimientos en él", hoy.Mes,
                  hoy.Anio);
    Refused(c, cerrado);

    AdminExec("UPDATE periodo SET abierto = true WHERE " + periodo);
    const std::string folio = NextFolio("ADM");
    Register(c, "ADM");
    const std::string n = TransactionOfFolio("ADM", folio);
    EXPECT_EQ(Scalar("SELECT count(*) FROM movimientocontrato WHERE tipo = 'RET' AND transaccionid = " + n), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM registrocaja WHERE transaccionid = " + n), "1");
}

TEST_F(CajaRegistroTest, ABankRouteWithoutItsClearingContractStopsBeforeWriting)
{
    AsAdministrator();
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(2).c_str()), 2);
    CaptureDeposit(c, "AA", "100");
    Type(c.Recibido(), Fila(4), dlgCaja::ColPiezas, "1");
    PickEntry(c.Cuenta(), EntryStartingWith(c.Cuenta(), kBanco));
    // Client 1 holds no "RE" contract any more.
    AdminExec("UPDATE contrato SET clienteid = 2 WHERE clienteid = 1 AND productopid = 'RE'");
    Refused(c, "No existe el contrato RE del cliente 1 para los traspasos a bancos, Verifique !!!");
    EXPECT_TRUE(PendingWithdrawals.empty());
    AdminExec("UPDATE contrato SET clienteid = 1 WHERE clienteid = 2 AND productopid = 'RE'");

    // A product "RE" missing from the catalogue stops it too.
    CatalogoProductosP.erase("RE");
    Refused(c, "No existe el producto RE o su cuenta contable para los traspasos a bancos, Verifique !!!");
    LoadCatalogProductosP();
    // An account of the list whose checkbook the catalogue no longer holds.
    CatalogoChequeras.clear();
    Refused(c, "No se encontró la chequera de la cuenta 0123456789, Verifique !!!");
    LoadCatalogChequeras();
}

// The demo opens the fiscal years up to the one after its install day, so a teller can register any day.
TEST_F(CajaRegistroTest, TheDemoOpensEveryYearUpToTheOneAfterItsInstallDay)
{
    const cFecha hoy = Hoy();
    EXPECT_EQ(Scalar("SELECT count(*) || ' ' || min(ejercicio) || ' ' || max(ejercicio) FROM periodo "
                     "WHERE sucursalid = 1 AND abierto"),
              std::to_string(13 * (hoy.Anio + 2 - 2026)) + " 2026 " + std::to_string(hoy.Anio + 1));
    // Installed on a day some years on, as the clock then reads it.
    const int anio = hoy.Anio + 3;
    SetTestClock(anio, 3, 16);
    EXPECT_EQ(Scalar("SELECT zdemoejercicios(1, '" + std::to_string(anio) + "-03-16', 'ADM')"),
              std::to_string(anio + 1));
    EXPECT_EQ(Scalar("SELECT count(*) FROM periodo WHERE sucursalid = 1 AND abierto AND ejercicio BETWEEN 2026 AND " +
                     std::to_string(anio + 1)),
              std::to_string(13 * (anio + 2 - 2026)));
    dlgCaja& c = Open();
    const cFecha dia = c.FechaOperacion();
    EXPECT_EQ(dia.Anio, anio);
    // The period a registration of that day books in is there.
    cPoliza poliza;
    EXPECT_NO_THROW(poliza.LookupPeriodo(dia.Anio, dia.Mes));
    EXPECT_GT(poliza.PeriodoID, 0);
}

// A withdrawal of a product that requires an authorisation, captured with its code through F5, registers; the
// same line with no code, a code stamped for client 0 or for another client, or above the balance does not.
TEST_F(CajaRegistroTest, AWithdrawalRegistersWithItsCodeAndTheDatabaseRefusesItWithoutIt)
{
    const int32_t am = Contract(3, "SM");
    dlgCaja& c = Open();
    Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
    const Codigo code = IssueCode();
    wxTEST_DIALOG(SendCommand(&c, dlgCaja::kRetiro), DriveDialog<dlgRetiroi>([](dlgRetiroi* r) {
                      PickEntry(r->Contratos(), EntryStartingWith(r->Contratos(), "SM "));
                      r->Cantidad()->ChangeValue("300");
                      SendCommand(r, FormaContrato::kGuardarId);
                      return wxID_OK;
                  }),
                  DriveDialog<dlgPideAutorizacion>([&code](dlgPideAutorizacion* p) {
                      p->Clave()->ChangeValue(code.clave);
                      SendCommand(p, dlgPideAutorizacion::kGuardar);
                      return p->GetReturnCode();
                  }));
    ASSERT_EQ(PendingWithdrawals.size(), 1u);
    EXPECT_EQ(Text(c.Total()), "-300.00");
    Type(c.Cambio(), Fila(3), dlgCaja::ColPiezas, "1"); // 200.00 handed over
    Type(c.Cambio(), Fila(4), dlgCaja::ColPiezas, "1"); // 100.00
    ASSERT_EQ(Text(c.EfectivoNeto()), "-300.00");
    PickEntry(c.Cuenta(), 0);
    const std::string folio = NextFolio("CAJ");
    Register(c, "CAJ");
    const std::string n = TransactionOfFolio("CAJ", folio);
    EXPECT_EQ(Scalar("SELECT importe || ' ' || autorizacionid FROM movimientocontrato WHERE tipo = 'RET' AND "
                     "transaccionid = " +
                     n + " AND contratoid = " + std::to_string(am)),
              "-300.00 " + std::to_string(code.id));

    // The same line again, posted with no code, then with codes used for client 0 and for client 2.
    Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
    QueueWithdrawal(3, "SM", 100);
    c.RefreshMovements();
    Type(c.Cambio(), Fila(4), dlgCaja::ColPiezas, "1");
    ASSERT_EQ(Text(c.EfectivoNeto()), "-100.00");
    PickEntry(c.Cuenta(), 0);
    const std::string requiere = "El retiro del producto SM requiere autorización";
    Refused(c, requiere);
    for (int32_t stamped : {0, 2}) {
        SCOPED_TRACE(stamped);
        const Codigo other = IssueCode();
        cAutorizacion used;
        used.AutorizacionID = other.id;
        used.Referencia2 = stamped;
        used.Referencia = 0;
        used.UpdateEstatus();
        PendingWithdrawals[1].AutorizacionID = other.id;
        Refused(c, requiere);
    }
    // A code used for this client lets it through, but not above what the account holds.
    const Codigo mine = IssueCode();
    cAutorizacion used;
    used.AutorizacionID = mine.id;
    used.Referencia2 = 3;
    used.Referencia = 0;
    used.UpdateEstatus();
    Search(c, wxString::FromUTF8(Key(3).c_str()), 3);
    QueueWithdrawal(3, "SM", 3000);
    PendingWithdrawals[1].AutorizacionID = mine.id;
    c.RefreshMovements();
    Type(c.Cambio(), Fila(1), dlgCaja::ColPiezas, "3");
    ASSERT_EQ(Text(c.EfectivoNeto()), "-3,000.00");
    PickEntry(c.Cuenta(), 0);
    Refused(c, Scalar("SELECT 'Saldo insuficiente en el contrato ' || nocontrato || ': disponible ' || saldo "
                      "FROM contrato WHERE contratoid = " +
                      std::to_string(am)));
    EXPECT_EQ(Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(am)), "2200.00");
}
