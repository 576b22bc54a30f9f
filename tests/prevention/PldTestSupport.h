// Test support of the prevention reports: a database with fiscal year 2016 open, the dollar's rates, and
// operations of the demo clients posted through the cash-posting functions the way the cash desk sends them.
#pragma once
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/report/ReportTestSupport.h"
#include "model/cTransaccion.h"
#include "support/LedgerCheck.h"

class PldTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        gSerie = "ADM";
        cTransaccion().Clear();
        // Fiscal year 2016 of the head office, every period open.
        AdminExec("INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2016) ON CONFLICT DO NOTHING;"
                  "INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie) "
                  "SELECT 1, 2016, n, f.inicial, f.final, true, 'ADM' FROM generate_series(1, 13) n "
                  "CROSS JOIN LATERAL zfechasperiodo(2016, n) f ON CONFLICT DO NOTHING;");
    }
    void TearDown() override
    {
        if (TransactionDepth > 0) RollbackTransaction();
        cTransaccion().Clear();
        if (!IsSkipped() && !m_dbName.empty()) ExpectLedgerConsistent(m_dbName);
        CloseSession();
        for (const auto& teller : m_tellers) AdminExec("DROP ROLE IF EXISTS \"" + teller.second + "\"");
        ReportTest::TearDown();
    }

    // A teller of the head office who is also the demo client `cliente`: a login role of this test alone
    // (roles are cluster-wide) and a user row holding every module. Post with its serie logs in as it.
    void AddTeller(const std::string& serie, int32_t cliente, const std::string& nombre)
    {
        std::string role = "t" + m_dbName.substr(3) + "_" + serie;
        for (char& ch : role) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        m_tellers[serie] = role;
        AdminExec("CREATE ROLE \"" + role + "\" LOGIN PASSWORD 'prueba' IN ROLE zelvo_usuarios");
        AdminExec("INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, "
                  "activo) VALUES ('" + serie + "', 1, " + Str(cliente) + ", 9, '110101', '" + role + "', '" +
                  nombre + "', 1); INSERT INTO permisomodulo (serie, moduloid, permiso) SELECT '" + serie +
                  "', moduloid, 1 FROM modulo");
    }

    static std::string Str(long long v) { return std::to_string(v); }

    // The dollar's rate of a day ("yyyy-mm-dd").
    void Rate(const std::string& fecha, const std::string& rate) const
    {
        AdminExec("INSERT INTO tipocambio (fecha, tipocambio) VALUES ('" + fecha + "', " + rate + ")");
    }
    // The same rate for every weekday of March 2016.
    void MarchRates(const std::string& rate) const
    {
        AdminExec("INSERT INTO tipocambio (fecha, tipocambio) SELECT d::date, " + rate +
                  " FROM generate_series(date '2016-03-01', date '2016-03-31', interval '1 day') d "
                  "WHERE extract(isodow FROM d) < 6");
    }
    void Parameters(const std::string& assignments) const
    {
        AdminExec("UPDATE parametropld SET " + assignments + " WHERE parametropldid = 1");
    }

    // A client's ordinary savings contract.
    int32_t Savings(int32_t cliente) const
    {
        return std::stoi(AdminScalar("SELECT contratoid FROM contrato WHERE productopid = 'AA' AND clienteid = " +
                                     Str(cliente)));
    }

    // One line of a transaction: a deposit ('D') or withdrawal ('R') on the client's ordinary account.
    struct Op
    {
        char kind;
        int32_t cliente;
        double importe;
    };

    // Posts one transaction with cTransaccion::Post, as the teller window registers it: its lines, the cash
    // counted (notes of 1,000, coins of 1 and 0.10; received when positive, change given when negative) and
    // a cheque or transfer received. Returns the transaction number.
    int32_t Post(int anio, int mes, int dia, const std::vector<Op>& ops, double efectivo, double cheque = 0,
                 double transferencia = 0, const char* serie = "ADM")
    {
        cTransaccion t;
        t.SetFecha(cFecha().Set(anio, mes, dia));
        AddLines(ops, serie);
        Count(efectivo);
        if (cheque > 0) CountLine(16, 1, cheque);
        if (transferencia > 0) CountLine(15, 1, transferencia);
        t.Efectivo = std::trunc(efectivo);
        // Another teller's lines are posted on a session of that teller, as the database only lets a user
        // post under its own serie.
        PGconn* own = SessionConnection;
        const wxString ownSerie = gSerie;
        const auto teller = m_tellers.find(serie);
        if (teller != m_tellers.end()) {
            SessionConnection = PQconnectdb((TestConnInfo(m_dbName, false) + " user=" + teller->second +
                                             " password=prueba").c_str());
            EXPECT_EQ(PQstatus(SessionConnection), CONNECTION_OK) << PQerrorMessage(SessionConnection);
            PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
            gSerie = serie;
        }
        int32_t numero = 0;
        try {
            BeginTransaction();
            t.Post();
            CommitTransaction();
            numero = t.TransaccionID;
        } catch (...) {
            RestoreSession(own, ownSerie);
            t.Clear();
            throw;
        }
        RestoreSession(own, ownSerie);
        t.Clear();
        return numero;
    }

    // A deposit whose cash part is recorded on the movement, with no cash count (as a load of deposits
    // posts them): any amount to the cent.
    int32_t RecordedDeposit(int anio, int mes, int dia, int32_t cliente, double importe, double efectivo)
    {
        const cFecha fecha = cFecha().Set(anio, mes, dia);
        BeginTransaction();
        RunCommand("SELECT * FROM utransaccionid(1);", Echo::None);
        const int32_t numero = ResultInt(0, 0);
        RunCommand(FormatCommand("select * from fdeposito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, '%s', %f);",
                                 numero, cliente, 0, Savings(cliente), "ADM", fecha.TextoSQL, "AA", importe, efectivo,
                                 "DEPOSITO", 0.0),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return numero;
    }

    // A loan of one instalment, authorised, delivered on its date and falling due on primerPago.
    int32_t Loan(int32_t cliente, const std::string& entrega, const std::string& primerPago, double monto)
    {
        return std::stoi(AdminScalar(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + Str(cliente) + ", 2, 1, 1, 1, '', 1, 36, 72, '" + entrega +
            "', '" + primerPago + "', '" + primerPago +
            "', 1, 30, 1, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', " + std::to_string(monto) + ", '" + entrega +
            "', 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1)"));
    }
    void Disburse(int32_t prestamo, int32_t cliente, int anio, int mes, int dia)
    {
        cTransaccion t;
        t.SetFecha(cFecha().Set(anio, mes, dia));
        cDispersaCredito d;
        d.ClienteID = cliente;
        d.ContratoID = Savings(cliente);
        CopyBounded(d.Serie, "ADM");
        CopyBounded(d.Producto, "AA");
        d.PrestamoID = prestamo;
        d.ImporteDispersado = std::stod(AdminScalar("SELECT monto FROM prestamo WHERE prestamoid = " + Str(prestamo)));
        PendingDisbursements[1] = d;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }
    // Pays everything the one-instalment loan owes on the day, in cash, or with capital >= 0 only that much
    // of its capital; returns the amount paid. The same transaction may hold deposit or withdrawal lines (ops);
    // with efectivo >= 0 only that much is counted in cash, the rest received by cheque.
    double Settle(int32_t prestamo, int32_t cliente, int anio, int mes, int dia, double capital = -1,
                  const std::vector<Op>& ops = {}, double efectivo = -1)
    {
        const cFecha fecha = cFecha().Set(anio, mes, dia);
        const std::string owed = std::string(" FROM zadeudo(") + Str(prestamo) + ", '" + fecha.TextoSQL + "', 1)";
        cAbonoPrestamo a;
        a.ClienteID = cliente;
        a.Numero = 1;
        a.IdRenglon = prestamo;
        CopyBounded(a.Serie, "ADM");
        a.Capital = capital >= 0 ? capital : std::stod(AdminScalar("SELECT sum(capital)" + owed));
        a.Interes = std::stod(AdminScalar("SELECT sum(interes)" + owed));
        a.Moratorio = std::stod(AdminScalar("SELECT sum(moratorio)" + owed));
        a.IVA = std::stod(AdminScalar("SELECT sum(iva)" + owed));
        a.Otros = std::stod(AdminScalar("SELECT sum(otros)" + owed));
        a.SubTotal = a.Capital + a.Interes + a.Moratorio + a.IVA + a.Otros;
        a.NoPago = 1;
        a.Prestamo.PrestamoID = prestamo;
        PendingLoanPayments[1] = a;
        cTransaccion t;
        t.SetFecha(fecha);
        AddLines(ops, "ADM");
        double total = a.SubTotal;
        for (const Op& op : ops) total += op.kind == 'D' ? op.importe : -op.importe;
        if (efectivo < 0) efectivo = total;
        Count(efectivo);
        if (total - efectivo > 0.005) CountLine(16, 1, std::round((total - efectivo) * 100) / 100);
        t.Efectivo = std::trunc(efectivo);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
        return a.SubTotal;
    }

    // The operation id of the latest contract movement of a client (kind 1) or loan payment (kind 2).
    std::string LastOperation(int32_t cliente, int kind = 1) const
    {
        return kind == 1 ? AdminScalar("SELECT max(movimientocontratoid) * 10 + 1 FROM movimientocontrato WHERE "
                                       "tipo <> 'IDE' AND clienteid = " + Str(cliente))
                         : AdminScalar("SELECT max(abonoprestamoid) * 10 + 2 FROM abonoprestamo WHERE clienteid = " +
                                       Str(cliente));
    }

    // The rows of a select, each its columns joined by '|'.
    static std::vector<std::string> Rows(const std::string& select)
    {
        RunCommand(select, Echo::None);
        std::vector<std::string> rows;
        for (int r = 0; r < ResultRows(); ++r) {
            std::string line;
            for (int c = 0; c < ResultColumns(); ++c) line += (c ? "|" : "") + std::string(ResultValue(r, c));
            rows.push_back(line);
        }
        SetSessionResult(nullptr);
        return rows;
    }
    // The rows of a report, each its 36 fields joined by '|'.
    std::vector<std::string> Report(const std::string& function, int sucursal, const std::string& desde,
                                    const std::string& hasta)
    {
        return Rows(FormatCommand((std::string("select * from ") + function + "(%i,'%s', '%s');").c_str(), sucursal,
                                  desde, hasta));
    }

public:
    // The fields of such a row.
    static std::vector<std::string> Fields(const std::string& line)
    {
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            size_t bar = line.find('|', start);
            fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        return fields;
    }

private:
    // The deposit and withdrawal lines of a transaction, on each client's ordinary account.
    void AddLines(const std::vector<Op>& ops, const char* serie) const
    {
        for (const Op& op : ops) {
            cLineaCaja* head = nullptr;
            if (op.kind == 'D') {
                cDeposito d;
                CopyBounded(d.Concepto, "DEPOSITO");
                head = &(PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = d);
            } else {
                cRetiro r;
                CopyBounded(r.Concepto, "RETIRO");
                head = &(PendingWithdrawals[static_cast<int>(PendingWithdrawals.size()) + 1] = r);
            }
            head->ClienteID = op.cliente;
            head->ContratoID = Savings(op.cliente);
            CopyBounded(head->Serie, serie);
            CopyBounded(head->Producto, "AA");
            head->Importe = op.importe;
        }
    }
    static void RestoreSession(PGconn* own, const wxString& serie)
    {
        if (SessionConnection != own) {
            if (TransactionDepth > 0) RollbackTransaction();
            PQfinish(SessionConnection);
            SessionConnection = own;
        }
        gSerie = serie;
    }
    static void CountLine(int32_t instrumento, double cantidad, double valor)
    {
        cTabulacion l;
        l.MovimientoID = gSucursalID;
        l.InstrumentoID = instrumento;
        l.Cantidad = cantidad;
        l.Valor = valor;
        l.Importe = cantidad * valor;
        l.Modified = 1;
        PendingTabulation[static_cast<int>(PendingTabulation.size()) + 1] = l;
    }
    static void Count(double efectivo)
    {
        const double sign = efectivo < 0 ? -1 : 1;
        long long dimes = std::llround(std::fabs(efectivo) * 10);
        const long long miles = dimes / 10000;
        dimes -= miles * 10000;
        const long long pesos = dimes / 10;
        dimes -= pesos * 10;
        if (miles > 0) CountLine(1, sign * static_cast<double>(miles), 1000);
        if (pesos > 0) CountLine(11, sign * static_cast<double>(pesos), 1);
        if (dimes > 0) CountLine(14, sign * static_cast<double>(dimes), 0.10);
    }

    std::map<std::string, std::string> m_tellers; // serie -> login role
};
