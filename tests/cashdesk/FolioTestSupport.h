// Test support of the folio windows: a real posting of the accented demo client at a fixed day and fixed
// numbers (two deposits, a withdrawal, a loan disbursement and a loan payment: receipts of folio types 2, 1 and
// 3), the raw print jobs captured, the print dialog answered, and the receipts' golden files.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/printdlg.h>
#include <wx/toolbar.h>
#include "cashdesk/dlgCancelarFolio.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "model/cTransaccionSupport.h"
#include "support/Capture.h"
#include "support/Golden.h"
#include "support/DialogInput.h"

// Answers the print dialog: OK with a printer chosen, or Cancel.
class PrintDialogAnswer : public wxExpectModalBase<wxDialog>
{
public:
    explicit PrintDialogAnswer(int answer, const char* printer = "CAJA1") : m_answer(answer), m_printer(printer) {}

protected:
    int OnInvoked(wxDialog* dlg) const override
    {
        if (auto* print = dynamic_cast<wxPrintDialogBase*>(dlg); print && m_answer == wxID_OK)
            print->GetPrintDialogData().GetPrintData().SetPrinterName(m_printer);
        return m_answer;
    }

private:
    int m_answer;
    const char* m_printer;
};

// One raw print job as the printing seam received it.
struct ReceiptJob
{
    std::string queue, name, bytes;
};

class FolioTest : public CashTest
{
protected:
    static constexpr const char* kFormError = "Error al generar formato, Verifique !!!";

    static std::string Str(long v) { return std::to_string(v); }

    // Compares with a golden file of tests/cashdesk/golden; on a difference the actual bytes are left beside
    // the test's files.
    static void ExpectGolden(const std::string& actual, const std::string& name)
    {
        ExpectGoldenFile(actual, "cashdesk", name);
    }

    // A tool of a folio window, as its click calls it.
    template <class D> static void Tool(D& dlg, void (D::*handler)(wxCommandEvent&), int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        (dlg.*handler)(event);
    }
    static wxToolBar* ToolBarOf(wxWindow& dlg)
    {
        for (wxWindow* child : dlg.GetChildren())
            if (auto* tools = dynamic_cast<wxToolBar*>(child)) return tools;
        return nullptr;
    }

    static bool Contains(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    void SetUp() override
    {
        CashTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ClearOpenedDocuments();
        SetRawPrintHook([this](const std::string& queue, const std::string& name, const std::string& bytes) {
            jobs.push_back({queue, name, bytes});
            return true;
        });
    }
    void TearDown() override
    {
        SetRawPrintHook(nullptr);
        SetRunExternalProgramHook(nullptr);
        if (!IsSkipped() && !m_dbName.empty()) {
            EXPECT_EQ(AdminScalar("SELECT count(*) = count(DISTINCT (serie, folio)) FROM folio"), "t");
            ExpectCountLinesConsistent(m_dbName);
        }
        CashTest::TearDown();
    }

    // A fixed day of the demo year, so the receipts and the day's reports read the same on any day. The demo
    // posts nothing that day, and its postings relative to the install day (up to about 160 days back) never
    // reach it: a day among those, as 16 November was, took in the demo's folios on some days of the year.
    static cFecha Day() { return cFecha().Set(2026, 6, 15); }

    // The teller's counters start at fixed numbers, two authorised loans of the client are filed (the accented
    // demo client unless a query names another), and the first is disbursed in a transaction of its own.
    void Prepare(const std::string& who = std::string())
    {
        AdminExec("UPDATE usuario SET folio = 4200, factura = 700 WHERE serie = 'ADM'");
        AdminExec("UPDATE sucursal SET transaccionid = 9000 WHERE sucursalid = 1");
        cliente = static_cast<int32_t>(
            Number(who.empty() ? Latin1("SELECT clienteid FROM cliente WHERE paterno = 'PEÑA'") : who));
        ASSERT_GT(cliente, 0);
        cuenta.clienteID = cliente;
        cuenta.contratoID = static_cast<int32_t>(
            Number("SELECT contratoid FROM contrato WHERE productopid = 'AA' AND clienteid = " + Str(cliente)));
        parteSocial.clienteID = cliente;
        parteSocial.contratoID = static_cast<int32_t>(
            Number("SELECT contratoid FROM contrato WHERE productopid = 'PS' AND clienteid = " + Str(cliente)));
        ASSERT_GT(cuenta.contratoID, 0);
        ASSERT_GT(parteSocial.contratoID, 0);
        prestamoA = FileLoan("PI90001", 12, 12000);
        prestamoB = FileLoan("PI90002", 6, 5000);
        cTransaccion t;
        t.SetFecha(Day());
        AddDisbursement(prestamoA, 12000);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }

    // Numbers the entries the fixture posts in its month from 1001 in each type, whatever the demo numbered in
    // that month before. For the tests whose files show the entry numbers.
    void NumberFixtureMonthEntriesFrom1001()
    {
        const cFecha day = Day();
        AdminExec("INSERT INTO polizanumero (periodoid, tipo, ultimo) SELECT p.periodoid, t.tipo, 1000 FROM periodo p "
                  "CROSS JOIN (VALUES ('D'), ('I'), ('E'), ('O')) AS t(tipo) WHERE p.ejercicio = " +
                  std::to_string(day.Anio) + " AND p.periodo = " + std::to_string(day.Mes) +
                  " ON CONFLICT (periodoid, tipo) DO UPDATE SET ultimo = 1000");
    }

    int32_t FileLoan(const char* numero, int plazo, double monto)
    {
        RunCommand(FormatCommand("SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, %i, 2, 1, 1, 1, '%s', %i, 36, 72, "
                                 "'2026-06-15', '2027-06-15', '', 1, 30, %i, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
                                 "'ADM', %f, '2026-06-15', 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);",
                                 cliente, numero, plazo, plazo, monto));
        int32_t id = ResultInt(0, 0);
        SetSessionResult(nullptr);
        return id;
    }

    void AddDisbursement(int32_t prestamo, double importe)
    {
        ContratoDemo c = cuenta;
        c.clienteID = cliente;
        CashTest::AddDisbursement(prestamo, c, importe);
    }

    // A payment of one instalment exactly as the schedule asks for it; returns its amount.
    double AddPayment(int32_t prestamo, int instalment) { return CashTest::AddPayment(prestamo, cliente, instalment); }

    // Posts the transaction under test at a fixed time of day; returns it with its first folio.
    cTransaccion Register(double efectivo)
    {
        cTransaccion t;
        t.SetFecha(Day());
        t.Efectivo = efectivo;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.LoadFolioInicial(t.TransaccionID);
        AdminExec("UPDATE transaccion SET fechaalta = '2026-06-15 10:35:00' WHERE transaccionid = " +
                  Str(t.TransaccionID));
        return t;
    }

    // Registers the pending lines and leaves nothing pending for the next registration.
    cTransaccion Post(double efectivo)
    {
        cTransaccion t = Register(efectivo);
        cTransaccion().Clear();
        return t;
    }
    // The folio cancelled through its window on the fixed day, answered Yes; a folio of another serie than the
    // logged-in user's when one is given.
    void CancelFolio(long folio, const char* serie = nullptr)
    {
        dlgCancelarFolio cancelar(nullptr);
        ChooseDate(cancelar.Fecha(), 2026, 6, 15);
        cancelar.Folio()->ChangeValue(std::to_string(folio));
        if (serie) cancelar.Serie()->ChangeValue(serie);
        wxTEST_DIALOG(Tool(cancelar, &dlgCancelarFolio::OnCancelar, 1),
                      ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
    // After Prepare (the disbursement, 4201): two deposits (one of 1,234,567.50) and a withdrawal (4202), a loan
    // payment (4203) and a deposit (4204) cancelled the same day, every cash line counted.
    void PostTheDay()
    {
        AddDeposit(cuenta, "AA", 1234567.50);
        AddDeposit(parteSocial, "PS", 500);
        AddWithdrawal(cuenta, "AA", 250);
        AddCount(1, 1234, 1000);
        AddCount(2, 1, 500);
        AddCount(6, -1, 20);
        AddCount(15, 1, 337.50);
        Post(1234817.50);
        const double pago = AddPayment(prestamoA, 1);
        AddCount(15, 1, pago);
        Post(pago);
        AddDeposit(parteSocial, "PS", 100);
        AddCount(4, 1, 100);
        Post(100);
        CancelFolio(4204);
    }

    // Two deposits, a withdrawal, the second loan's disbursement and the first instalment of the first loan,
    // with a cash count that nets to what was paid in.
    cTransaccion RegisterMixed()
    {
        AddDeposit(cuenta, "AA", 1500.55);
        AddDeposit(parteSocial, "PS", 500);
        AddWithdrawal(cuenta, "AA", 250);
        AddDisbursement(prestamoB, 5000);
        double pago = AddPayment(prestamoA, 1);
        double neto = 1500.55 + 500 - 250 + pago;
        EXPECT_DOUBLE_EQ(neto, 3013.70);
        AddCount(2, 6, 500);
        AddCount(6, 1, 20);
        AddCount(9, -1, 5);
        AddCount(11, -1, 1);
        AddCount(13, -1, 0.20);
        AddCount(14, -1, 0.10);
        return Register(neto);
    }

    TestDirectory m_directory;
    std::vector<ReceiptJob> jobs;
    int32_t cliente = 0, prestamoA = 0, prestamoB = 0;
    ContratoDemo cuenta, parteSocial;
};
