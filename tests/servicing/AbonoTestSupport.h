// Shared set-up of the loan payment tests: the demo teller, the demo client whose loan is in arrears, loans of
// a test's own on fixed dates, the posting of what a window queued, and the invariants after each test; and
// the payment windows opened as the cash desk's chooser opens them and driven through their handlers.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "model/cTransaccion.h"
#include "servicing/PagoPrestamo.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

// Amounts in whole cents, as the checks compute them on their own.
inline int64_t CentsOf(const std::string& amount)
{
    if (amount.empty()) return 0;
    const bool negative = amount[0] == '-';
    const std::string digits = negative ? amount.substr(1) : amount;
    const size_t dot = digits.find('.');
    int64_t whole = std::stoll(digits.substr(0, dot));
    int64_t frac = 0;
    if (dot != std::string::npos) {
        std::string f = digits.substr(dot + 1) + "00";
        frac = std::stoll(f.substr(0, 2));
    }
    return (negative ? -1 : 1) * (whole * 100 + frac);
}

// num / den rounded half-up, num >= 0.
inline int64_t HalfUp(int64_t num, int64_t den) { return (2 * num + den) / (2 * den); }

// One result row as text, amounts read as cents.
struct Fila
{
    std::vector<std::string> c;
    int64_t Amount(int col) const { return CentsOf(c[col]); }
};

inline std::vector<Fila> PaymentRows(const std::string& sql)
{
    RunCommand(sql, Echo::None);
    std::vector<Fila> rows;
    for (int r = 0; r < ResultRows(); ++r) {
        Fila f;
        for (int col = 0; col < ResultColumns(); ++col) f.c.push_back(ResultValue(r, col));
        rows.push_back(f);
    }
    SetSessionResult(nullptr);
    return rows;
}

// The amounts due of a payment row of the individual or group windows (the employer's has no balance: saldo
// -1).
inline RenglonAdeudo Adeudo(const Fila& f, int saldo = 19)
{
    RenglonAdeudo a;
    a.capital = f.Amount(5);
    a.interes = f.Amount(6);
    a.moratorio = f.Amount(7);
    a.otros = f.Amount(8);
    a.iva = f.Amount(9);
    a.subtotal = f.Amount(10);
    a.saldo = saldo >= 0 ? f.Amount(saldo) : 0;
    return a;
}

inline std::string Money(int64_t cents)
{
    char buffer[32];
    const long long whole = std::llabs(static_cast<long long>(cents));
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "", whole / 100, whole % 100);
    return buffer;
}

class AbonoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        gSerie = "ADM";
        cTransaccion().Clear();
    }
    void TearDown() override
    {
        if (TransactionDepth > 0) RollbackTransaction();
        cTransaccion().Clear();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    int64_t Number(const std::string& sql) const
    {
        std::string v = AdminScalar(sql);
        return v.empty() ? 0 : std::stoll(v);
    }
    int64_t Cents(const std::string& sql) const { return CentsOf(AdminScalar(sql)); }

    cFecha Today() const
    {
        std::string t = AdminScalar("SELECT to_char(current_date, 'YYYY-MM-DD')");
        return cFecha().Set(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
    }

    // The demo client whose individual loan has an instalment in arrears and the next one due soon.
    int32_t DemoLoan() const
    {
        return static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid IN (3, 4)"));
    }
    int32_t DemoClient() const
    {
        return static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE prestamoid = " + Id(DemoLoan())));
    }
    std::string ClientKey(int32_t client) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + Id(client));
    }
    std::string LoanNumber(int32_t loan) const
    {
        return AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Id(loan));
    }
    static std::string Id(int64_t v) { return std::to_string(v); }

    // A loan of the test's own, individual, authorised and disbursed on fixed dates, 36 % a year, 72 % late.
    int32_t OwnLoan(int32_t client, double amount, int n, const std::string& entrega, const std::string& primer,
                    int periododias = 30)
    {
        RunCommand(FormatCommand(
                       "select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '', %i, 36, 72, '%s', '', '%s', 1, "
                       "%i, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, '%s', 0, 4, '', '', '', '', "
                       "'CAPITAL', '', 1);",
                       client, n, entrega.c_str(), primer.c_str(), periododias, amount, entrega.c_str()),
                   Echo::None);
        int32_t loan = ResultInt(0, 0);
        SetSessionResult(nullptr);
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, %li, "
                                 "%f);",
                                 0, client, 0, 0, "ADM", entrega.c_str(), "AA", 0.0, 0.0, loan, amount),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return loan;
    }

    // Registers what the payment windows queued, as the cash desk does, on the given date.
    void Post(const cFecha& fecha)
    {
        cTransaccion t;
        t.SetFecha(fecha);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        m_transaccion = t.TransaccionID;
        t.Clear();
    }

    // "" when the refusal raised nothing, else the message.
    std::string Raised(const std::string& sql)
    {
        try {
            BeginTransaction();
            RunCommand(sql, Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
        return "";
    }

    // The payment line fabonoprestamo receives for a row, as the cash desk posts it outside a transaction.
    std::string Line(int32_t client, int32_t loan, const std::string& fecha, const PartesPago& p, int nopago)
    {
        return FormatCommand("select * from fabonoprestamo(0, %li, 1, 0, %li, 'ADM', '%s', %s, %s, %s, %s, %s, %s, 0, "
                             "0, 0, 0, %s, '', %i);",
                             client, loan, fecha.c_str(), Money(p.capital).c_str(), Money(p.interes).c_str(),
                             Money(p.moratorio).c_str(), Money(p.iva).c_str(), Money(p.importe).c_str(),
                             Money(p.importe).c_str(), Money(p.otros).c_str(), nopago);
    }
    // Applies a line inside a savepoint of the open transaction and undoes it: "" when accepted.
    std::string TryLine(const std::string& sql)
    {
        RunCommand("SAVEPOINT linea;", Echo::None);
        std::string error;
        try {
            RunCommand(sql, Echo::None);
        } catch (const ZelvoError& e) {
            error = e.Text();
        }
        RunCommand("ROLLBACK TO SAVEPOINT linea;", Echo::None);
        SetSessionResult(nullptr);
        return error;
    }

    int32_t m_transaccion = 0;
};

inline int64_t CellCents(wxGrid* g, int r, int c) { return ACentavos(ParseAmount(g->GetCellValue(r, c)).Valor); }

inline wxString Amount(int64_t cents) { return AmountToText(DeCentavos(cents)); }

// The amounts due that a row of a payment window's grid shows: Capital to SubTotal are columns 5 to 10 in all of
// them; the balance is read from its column where the window has one.
inline RenglonAdeudo GridDue(wxGrid* g, int r, int saldo = -1)
{
    RenglonAdeudo a;
    a.capital = CellCents(g, r, 5);
    a.interes = CellCents(g, r, 6);
    a.moratorio = CellCents(g, r, 7);
    a.otros = CellCents(g, r, 8);
    a.iva = CellCents(g, r, 9);
    a.subtotal = CellCents(g, r, 10);
    a.saldo = saldo >= 0 ? CellCents(g, r, saldo) : 0;
    return a;
}

// Every cell of the grid, to see that a refused command changed nothing.
inline std::vector<std::string> Cells(wxGrid* g)
{
    std::vector<std::string> cells;
    for (int r = 0; r < g->GetNumberRows(); ++r)
        for (int c = 0; c < g->GetNumberCols(); ++c) cells.push_back(Utf8(g->GetCellValue(r, c)));
    return cells;
}

// A payment window (individual, group or employer) as the cash desk's chooser opens it, over a frame of its
// own, and the teller's moves on it.
template <class Window> class AbonoWindowTest : public AbonoTest
{
protected:
    void TearDown() override
    {
        dlg.reset();
        AbonoTest::TearDown();
    }

    Window& Open(int32_t client, const cFecha& fecha)
    {
        dlg = std::make_unique<Window>(&owner, client, wxString::FromUTF8(ClientKey(client).c_str()), fecha);
        return *dlg;
    }
    // The loan list's entry.
    void Choose(int index) { PickEntry(dlg->PrestamoChoice(), index); }
    void Tool(int id) { SendCommand(dlg.get(), id); }
    void Edit(int row, int col, const wxString& value)
    {
        dlg->Grid()->SetCellValue(row, col, value);
        wxGridEvent event(dlg->Grid()->GetId(), wxEVT_GRID_CELL_CHANGED, dlg->Grid(), row, col);
        dlg->Grid()->ProcessWindowEvent(event);
    }
    void Spread(int64_t cents)
    {
        dlg->AbonoField()->SetValue(Amount(cents));
        Tool(10006);
    }
    // F10 inside the window's modal loop, as the teller presses it: the window ends with 1.
    void Save()
    {
        dlg->CallAfter([this] { Tool(10007); });
        EXPECT_EQ(dlg->ShowModal(), 1);
    }

    wxFrame owner{nullptr, wxID_ANY, "caja"};
    std::unique_ptr<Window> dlg;
};
