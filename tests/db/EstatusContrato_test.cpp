// The contract statuses as the program lists them, on a new database and after an install over an existing one
// that still holds the name status 2 had before ("BLOQUEADO").
#include <gtest/gtest.h>
#include <cstdlib>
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
    const char* root = std::getenv("ZELVO_SOURCE");
    ASSERT_NE(root, nullptr);
    const std::string log = "install-" + m_dbName + ".log";
    const std::string install = std::string("'") + root + "/db/install.sh' '" + m_dbName + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << "see " << log;
    EXPECT_EQ(Estatus(), kEstatus);
}
