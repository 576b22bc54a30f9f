// A contract's beneficiary removed through the contract editor's "Eliminar" and the contract saved, every
// box confirmed: the beneficiary goes, the others stay, and no row of any table still names it.
#include <gtest/gtest.h>
#include <string>
#include "savings/ContratoTestSupport.h"
#include "support/Deletions.h"

namespace {

// Searching backwards from position 0 makes this a prefix test on column 1: "ROSA" finds "ROSA
// MARÍA PEÑA RAMÍREZ" but not "ANA ROSA". The first match wins, and -1 means no row.
int RowNamed(wxGrid* grid, const std::string& nombre)
{
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (Utf8(grid->GetCellValue(r, 1)).rfind(nombre, 0) == 0) return r;
    return -1;
}

} // namespace

class DeletionsTest : public DeletionsFixture<ContratoTest>
{
};

TEST_F(DeletionsTest, ABeneficiaryRemovedAndTheContractSavedLeavesNothingNamingIt)
{
    const long id = ContratoDe(3, "PF");
    // Read before the removal, because the later checks need the id once the row itself can no
    // longer be looked up by name.
    const std::string rosa = Scalar("SELECT beneficiarioid FROM beneficiario WHERE contratoid = " + std::to_string(id) +
                                    " AND nombre LIKE 'ROSA%'");
    // An empty id would leave the queries built from it below incomplete.
    ASSERT_FALSE(rosa.empty());
    // Each row is taken as whole-row text, so a change in any column shows, and ordering by id
    // keeps the two readings comparable.
    const std::string others = "SELECT string_agg(x::text, ',' ORDER BY beneficiarioid) FROM beneficiario x "
                               "WHERE contratoid = " + std::to_string(id) + " AND beneficiarioid <> " + rosa;
    const std::string kept = Scalar(others);
    // As a new editor of the contract shows it.
    auto shown = [&] {
        // The contract is loaded again on each call, so the answer doesn't come from the dialog
        // that did the removal.
        dlgContrato d(&owner, 3, id, Loaded(id));
        return RowNamed(d.Beneficiarios(), "ROSA") >= 0;
    };
    const Deletion beneficiario{"beneficiario " + rosa,
                                [&] {
                                    dlgContrato d(&owner, 3, id, Loaded(id));
                                    const int row = RowNamed(d.Beneficiarios(), "ROSA");
                                    // A failure here leaves only this lambda, before -1 can reach
                                    // the click; the test body itself goes on.
                                    ASSERT_GE(row, 0);
                                    ClickCell(d.Beneficiarios(), row);
                                    SendCommand(&d, kEliminarPartida);
                                    SendCommand(&d, kGuardarContrato);
                                },
                                shown,
                                [&] { return Scalar("SELECT count(*) FROM sbeneficiarios(" + std::to_string(id) +
                                                    ") WHERE beneficiarioid = " + rosa) != "0"; }};
    ExpectDeleted(beneficiario, "public.beneficiario", {"public.contrato"}, {{rosa, "^beneficiarioid$"}},
                  {"public.contrato"});
    EXPECT_EQ(Scalar(others), kept) << "the others as they were";
}
