// Test support of the accruals: a client, savings contracts and investments of the test's own at the second
// branch on fixed days of 2026 (the only ones there, so the month lists of that branch hold exactly them),
// loans of the test's own, and the loans' daily rule computed here on its own from the schedule's dates and
// interest, with the invariants checked after each test.
#pragma once
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>
#include "servicing/AbonoTestSupport.h"
#include "support/SecondBranch.h"

class DevengamientoTest : public AbonoTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) ExpectContractBalancesConsistent(m_dbName);
        AbonoTest::TearDown();
    }

    // The client of the second branch that the savings and investments belong to: "ÁVILA NÚÑEZ JOSÉ ÁNGEL".
    int32_t ClienteTehuacan()
    {
        AddSecondBranch(m_dbName);
        AdminExec(Latin1(u8"INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, clave, nombre, "
                         u8"paterno, materno, razonsocial, fechasolicitud) VALUES (9101, 2, 1, 2, 'TEH-000101', "
                         u8"'JOSÉ ÁNGEL', 'ÁVILA', 'NÚÑEZ', '', '2026-01-02') ON CONFLICT (clienteid) DO NOTHING"));
        return 9101;
    }
    // A savings contract ("AA") of the client at the second branch at a yearly rate, opened on a day.
    int32_t Ahorro(int32_t cliente, const char* tasa, const char* apertura) const
    {
        return std::stoi(AdminScalar(std::string("SELECT icontrato(2, 'TH1', 'AA', 0, ") + std::to_string(cliente) +
                                     ", 'TH1', 0, 0, '" + apertura + "', '" + apertura + "', 0, " + tasa +
                                     ", 0, '', 0, 0, 0, 1)"));
    }
    // A deposit (amount above 0) or a withdrawal (below 0) at the second branch's till on a day.
    void Movimiento(int32_t cliente, int32_t contrato, const char* fecha, const char* importe) const
    {
        const bool retiro = importe[0] == '-';
        const std::string monto = retiro ? importe + 1 : importe;
        AdminExec(std::string("SELECT ") + (retiro ? "fretiro" : "fdeposito") + "(ztransaccionsiguiente(2), " +
                  std::to_string(cliente) + ", 0, " + std::to_string(contrato) + ", 'TH1', '" + fecha + "', 'AA', " +
                  monto + ", " + monto + ", 'PRUEBA', 0)");
    }
    // An investment ("PF") of the client at the second branch, funded at its till on a day for so many days.
    int32_t Inversion(int32_t cliente, const char* monto, const char* tasa, const char* fondeo, int dias) const
    {
        const std::string id = AdminScalar(std::string("SELECT icontrato(2, 'TH1', 'PF', 0, ") +
                                           std::to_string(cliente) + ", 'TH1', 0, 0, '" + fondeo + "', (date '" +
                                           fondeo + "' + " + std::to_string(dias) + ")::text, " + monto + ", " +
                                           tasa + ", 1, '', 0, 0, 0, 4)");
        AdminExec("SELECT fdeposito(ztransaccionsiguiente(2), " + std::to_string(cliente) + ", 0, " + id +
                  ", 'TH1', '" + fondeo + "', 'PF', " + monto + ", " + monto + ", 'DEPOSITO DE INVERSION')");
        return std::stoi(id);
    }

    // Days as numbers (days since 2000-01-01) and back, as the database counts them.
    int64_t Day(const std::string& iso) const { return Number("SELECT date '" + iso + "' - date '2000-01-01'"); }
    std::string Dmy(int64_t day) const
    {
        return AdminScalar("SELECT to_char(date '2000-01-01' + " + Id(day) + ", 'DD/MM/YYYY')");
    }
    std::string Iso(int64_t day) const { return AdminScalar("SELECT (date '2000-01-01' + " + Id(day) + ")::text"); }

    // The daily rule on its own, for a loan without payments: each instalment's interest spread over the days
    // of its period, truncated to the cent, the rest on its due date; a day's class from the days since the
    // first due date (current, in arrears up to 90, past due beyond).
    struct Accrual
    {
        int64_t first = -1, last = -1;  // the days of the span that accrued
        int64_t cents[3] = {0, 0, 0};   // current, in arrears, past due
        int atraso = 0, clase = 0;      // at the last of them
        int64_t Total() const { return cents[0] + cents[1] + cents[2]; }
    };
    Accrual Expected(int32_t loan, int64_t from, int64_t to) const
    {
        const int64_t entrega = Number("SELECT fechaentrega - date '2000-01-01' FROM prestamo WHERE prestamoid = " +
                                       Id(loan));
        std::stringstream rows(AdminScalar("SELECT string_agg((fechavencimiento - date '2000-01-01') || ' ' || "
                                           "(interes * 100)::bigint, ' ' ORDER BY noamortizacion) FROM amortizacion "
                                           "WHERE prestamoid = " + Id(loan)));
        std::vector<std::pair<int64_t, int64_t>> cuotas;
        for (int64_t due, interes; rows >> due >> interes;) cuotas.emplace_back(due, interes);
        Accrual a;
        int64_t previous = entrega;
        for (const auto& [due, interes] : cuotas) {
            const int64_t n = due > previous ? due - previous : 1;
            const int64_t daily = interes / n;
            for (int64_t k = 1; k <= n; ++k) {
                const int64_t day = due - n + k;
                if (day < from || day > to) continue;
                const int64_t atraso = day > cuotas.front().first ? day - cuotas.front().first : 0;
                const int clase = atraso == 0 ? 0 : atraso <= 90 ? 1 : 2;
                a.cents[clase] += k == n ? interes - daily * (n - 1) : daily;
                if (a.first < 0) a.first = day;
                a.last = day;
                a.atraso = static_cast<int>(atraso);
                a.clase = clase;
            }
            previous = due;
        }
        return a;
    }
};
