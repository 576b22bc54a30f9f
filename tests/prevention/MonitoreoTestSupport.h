// Test support of the operations monitoring, the alert analysis and the dollar value: March 2016 with an
// operation for each monitoring rule and operations near each rule that meet none, posted through the cash
// desk's functions, and the statements the session sends, read through a relay.
#pragma once
#include <mutex>
#include <string>
#include <vector>
#include "prevention/PldTestSupport.h"
#include "support/TcpRelay.h"

class MonitoreoTest : public PldTest
{
protected:
    // The operations of March 2016 (a rate of 20.0000 each weekday; 7,500.00 dollars, so 112,500.00 pesos are
    // three quarters of the relevant amount; three deposits a month allowed). Listed, by date:
    //   04/03 the fourth deposit of the month of client 9 (a deposit of February does not count);
    //   10/03 a deposit of client 3, of the highest risk level from noon that day;
    //   14/03 112,500.00 of client 2 in cash;
    //   16/03 and 17/03 a deposit and a withdrawal of Miguel Ángel Torres Vázquez (7), on a watch list as
    //         "miguel angel torres vazquez";
    //   18/03 a deposit of Abarrotes La Guadalupana (8), on the demo's own list.
    // Not listed: client 3 before and after its high level, a cent less cash, a large amount not in cash.
    void March2016()
    {
        // Numbers of their own, whatever the demo's history has drawn.
        AdminExec("UPDATE sucursal SET transaccionid = 7000 WHERE sucursalid = 1;"
                  "UPDATE usuario SET folio = 7000 WHERE serie = 'ADM'");
        Parameters("montousd = 7500, abonosperiodo = 3");
        MarchRates("20.0000");
        AdminExec("INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES (3, 3, '2016-03-10 12:00');"
                  "INSERT INTO listapld (tipolistapldid, nombre, paterno, materno) VALUES "
                  "(1, 'miguel angel', 'torres', 'vazquez'), (1, 'MIGUEL', 'TORRES', 'VAZQUEZ');");
        RecordedDeposit(2016, 2, 25, 9, 100, 100);
        for (int dia = 1; dia <= 4; ++dia) RecordedDeposit(2016, 3, dia, 9, 100 * dia, 100 * dia);
        RecordedDeposit(2016, 3, 9, 3, 500, 500);
        RecordedDeposit(2016, 3, 10, 3, 600, 600);
        RecordedDeposit(2016, 3, 14, 2, 112500, 112500);
        RecordedDeposit(2016, 3, 15, 2, 200000, 112499.99);
        RecordedDeposit(2016, 3, 15, 4, 300000, 0);
        RecordedDeposit(2016, 3, 16, 7, 1000, 1000);
        Post(2016, 3, 17, {{'R', 7, 250}}, -250);
        RecordedDeposit(2016, 3, 18, 8, 2000, 2000);
        AdminExec("UPDATE clientepld SET nivelriesgoid = 1, actualizado = '2016-03-20 08:00' WHERE clienteid = 3");
        RecordedDeposit(2016, 3, 22, 3, 700, 700);
    }

    // The operation id of a client's movement of a day (the latest when there are several).
    std::string OperationOf(int32_t cliente, const std::string& fecha) const
    {
        return AdminScalar("SELECT max(movimientocontratoid) * 10 + 1 FROM movimientocontrato WHERE tipo <> 'IDE' "
                           "AND clienteid = " + Str(cliente) + " AND fecha = '" + fecha + "'");
    }

};

// The statements that go through it: a session opened with its connection parameters is read as it sends.
class StatementLog
{
public:
    StatementLog()
        : m_relay([this](const std::string& statement) {
              std::lock_guard<std::mutex> lock(m_mutex);
              m_statements.push_back(statement);
              return TcpRelay::Action::Forward;
          })
    {
    }
    bool Ready() const { return m_relay.Ready(); }
    std::string ConnInfo(const std::string& dbName) const { return m_relay.ConnInfo(dbName); }
    // The statements sent so far that start with one of the prefixes.
    std::vector<std::string> Sent(const std::vector<std::string>& prefixes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        for (const std::string& s : m_statements)
            for (const std::string& p : prefixes)
                if (s.rfind(p, 0) == 0) {
                    out.push_back(s);
                    break;
                }
        return out;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statements.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_statements;
    TcpRelay m_relay;
};
