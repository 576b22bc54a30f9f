// Application numbers between branches: one series serves every branch and the printed forms find an
// application by its group and number alone, so a number one branch holds is refused to another client's
// application at another branch (stored before, or saved at the same moment); a group whose members belong
// to both branches keeps one number.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "common/Command.h"
#include "common/Text.h"
#include "support/DbFixture.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"

namespace {

// A new application (status 1, no loan number) as the loan windows send it: individual loans on PI, a
// group 3 member's on PG.
std::string Application(int32_t grupo, int32_t cliente, int32_t solicitud)
{
    if (grupo == 1)
        return FormatCommand("select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 1, 1, 1, 1, '', 12, 36.0, 72.0, "
                             "'2026-03-02', '', '2026-04-01', 0, 30, 0, 0, 0, 0.0, 0.0, 0, 0, '', 0, 0, '', 0.0, 1, 0, "
                             "'ADM', 5000.0, '2026-02-25', %li, 4, '', '', '', '', '', '', 1);",
                             cliente, solicitud);
    return FormatCommand("select iprestamo('PG', 'ADM', 'ADM', %li, 0, %li, 1, 1, 1, 1, '', 16, 48.0, 96.0, "
                         "'2026-03-02', '', '2026-03-09', 1, 7, 4, 0, 0, 0.0, 0.0, 0, 0, '', 0, 0, '', 0.0, 1, 0, "
                         "'ADM', 5000.0, '2026-02-25', %li, 4, '', '', '', '', '', '', 1);",
                         grupo, cliente, solicitud);
}

} // namespace

class NumeroSolicitudTest : public DbTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) ExpectLoanRowsConsistent(m_dbName);
        DbTest::TearDown();
    }
};

TEST_F(NumeroSolicitudTest, AnotherBranchCannotGiveTheNumberToAnotherApplication)
{
    AddSecondBranch(m_dbName);
    const int32_t sucursal2 = std::stoi(AdminScalar("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2"));
    // Two head-office clients of no group.
    auto sinGrupo = [&](int k) {
        return std::stoi(AdminScalar("SELECT c.clienteid FROM cliente c WHERE c.sucursalid = 1 AND c.clienteid > 1 "
                                     "AND NOT EXISTS (SELECT 1 FROM integrante i WHERE i.clienteid = c.clienteid) "
                                     "ORDER BY c.clienteid OFFSET " + std::to_string(k) + " LIMIT 1"));
    };
    // A member of the demo's group 3 at each branch.
    AdminExec("INSERT INTO integrante (clienteid, grupoid, nointegrante) VALUES (" + std::to_string(sucursal2) +
              ", 3, 9)");
    const struct Case
    {
        const char* name;
        int32_t grupo;
        int32_t matriz; // the head office's client
        bool stillOpen; // the head office's save has not committed when the branch's starts
        const char* refusal; // %i: the number; empty: the branch's save is stored
    } cases[] = {
        {"another client's, stored before", 1, sinGrupo(0), false,
         "La solicitud %i ya pertenece a otro cliente o grupo"},
        {"another client's, saved at the same moment", 1, sinGrupo(1), true,
         "La solicitud %i acaba de ser registrada por otro usuario: guarde de nuevo para tomar otro número"},
        {"one group's members at both branches", 3, 3, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both windows were shown the same number.
        const int32_t n = std::stoi(AdminScalar("SELECT fnosolicitudprestamosiguiente(1)"));
        PGconn* cabecera = OpenConnection();
        ASSERT_EQ(ExecOn(cabecera, "BEGIN"), "");
        const std::string id = ExecOn(cabecera, Application(c.grupo, c.matriz, n));
        ASSERT_EQ(id.find("ERROR"), std::string::npos) << id;
        if (!c.stillOpen) {
            ASSERT_EQ(ExecOn(cabecera, "COMMIT"), "");
        }
        PGconn* sucursal = OpenConnection();
        SqlOutcome o;
        std::thread t([&] { o = RunOn(sucursal, Application(c.grupo, sucursal2, n)); });
        if (c.stillOpen) {
            EXPECT_TRUE(WaitsOnLock(sucursal));
            EXPECT_EQ(ExecOn(cabecera, "COMMIT"), "");
        }
        t.join();
        PQfinish(sucursal);
        PQfinish(cabecera);
        const std::string numero = std::to_string(n);
        if (*c.refusal) {
            EXPECT_FALSE(o.ok);
            std::string expected = c.refusal;
            expected.replace(expected.find("%i"), 2, numero);
            EXPECT_EQ(o.text, Latin1(expected.c_str()));
            // The individual table of the head office's loan prints that loan alone.
            EXPECT_EQ(AdminScalar("SELECT string_agg(prestamoid::text, ' ') FROM sintegrantesprestamo(1, " + numero +
                                  ")"),
                      id);
        } else {
            EXPECT_TRUE(o.ok) << o.text;
            EXPECT_EQ(AdminScalar("SELECT string_agg(DISTINCT p.sucursalid::text, ' ') FROM prestamo p WHERE "
                                  "p.grupoid = 3 AND p.nosolicitud = " + numero),
                      "1 2");
        }
    }
}
