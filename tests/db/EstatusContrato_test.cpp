// The contract statuses as the program lists them, on a new database and after an install over an existing one
// that still holds the name status 2 had before ("BLOQUEADO").
#include <gtest/gtest.h>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "support/DbFixture.h"

namespace {

std::string Estatus()
{
    RunCommand("SELECT * FROM sestatuscontrato(null);", Echo::None);
    std::string all;
    for (int r = 0; r < ResultRows(); ++r)
        all += std::string(r ? ", " : "") + ResultValue(r, 0) + " " + ResultValue(r, 1);
    SetSessionResult(nullptr);
    return all;
}

class EstatusContratoTest : public DbTest
{
};

} // namespace

TEST_F(EstatusContratoTest, StatusTwoIsTheMaturedInvestmentAlsoAfterAnInstallOverAnOldDatabase)
{
    const char* const kEstatus = "1 ACTIVO, 2 VENCIDO, 3 CANCELADO, 4 POR DEPOSITAR";
    EXPECT_EQ(Estatus(), kEstatus);

    AdminExec("UPDATE estatuscontrato SET descripcion = 'BLOQUEADO' WHERE estatuscontratoid = 2");
    ASSERT_TRUE(InstallOver());
    EXPECT_EQ(Estatus(), kEstatus);
}
