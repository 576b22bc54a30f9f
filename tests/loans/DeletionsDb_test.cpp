// A loan's guarantor and guarantees removed through the application's "Eliminar" and the loan saved, every
// box confirmed: of a loan not yet paid out they go (the loan noting the change in its log) and no row of any
// table names them; of a loan paid out and owed the save is refused in Spanish and every table stays as it was.
#include <gtest/gtest.h>
#include <string>
#include "loans/LineasTestSupport.h"
#include "support/Deletions.h"

class DeletionsTest : public DeletionsFixture<LineasTest>
{
protected:

    // The line of a loan (`tabla` aval or garantia, its id `id`) removed in a window opened on the loan.
    Deletion Line(long prestamo, const std::string& tabla, const std::string& id)
    {
        const bool aval = tabla == "aval";
        auto row = [this, prestamo, tabla, id] {
            return std::stoi(AdminScalar("SELECT count(*) FROM " + tabla + " WHERE prestamoid = " +
                                         std::to_string(prestamo) + " AND " + tabla + "id < " + id));
        };
        auto stored = [this, tabla, id] {
            return AdminScalar("SELECT count(*) FROM " + tabla + " WHERE " + tabla + "id = " + id) != "0";
        };
        return {tabla + " " + id,
                [prestamo, aval, row] {
                    LoanWindow d = Open(prestamo);
                    wxGrid* grid = aval ? d->AvalesGrid() : d->GarantiasGrid();
                    const int r = row();
                    ASSERT_LT(r, grid->GetNumberRows());
                    ClickCell(grid, r);
                    SendCommand(d.get(), aval ? kEliminarAval : kEliminarGarantia);
                    SendCommand(d.get(), kGuardar);
                },
                [prestamo, aval, stored] {
                    LoanWindow d = Open(prestamo);
                    return stored() && (aval ? d->AvalesGrid() : d->GarantiasGrid())->GetNumberRows() > 0;
                },
                stored};
    }
    std::string First(const std::string& tabla, long prestamo) const
    {
        return AdminScalar("SELECT min(" + tabla + "id) FROM " + tabla + " WHERE prestamoid = " +
                           std::to_string(prestamo));
    }
};

TEST_F(DeletionsTest, TheLinesOfALoanPaidOutStayAndOfALoanNotPaidOutGo)
{
    const long pagado = static_cast<long>(Number("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00017'"));
    AdminExec("SELECT igarantia(" + std::to_string(pagado) +
              ", 8, 0, 0, 'TITULAR', 'CALLE 5 NORTE 12', '', '', 350000, 0, '', 0, 0, 0, '', '', '', '', '')");
    ExpectRefused(Line(pagado, "aval", First("aval", pagado)), "no puede retirarse");
    ExpectRefused(Line(pagado, "garantia", First("garantia", pagado)), "no puede retirarse");

    const long autorizado = DemoLoan();
    const std::string aval = First("aval", autorizado);
    ASSERT_FALSE(aval.empty());
    ExpectDeleted(Line(autorizado, "aval", aval), "public.aval", {"public.prestamo"}, {{aval, "^avalid$"}},
                  {"public.prestamo", "public.logprestamo"});
    const std::string garantia = First("garantia", autorizado);
    ASSERT_FALSE(garantia.empty());
    ExpectDeleted(Line(autorizado, "garantia", garantia), "public.garantia", {"public.prestamo"},
                  {{garantia, "^garantiaid$"}}, {"public.prestamo", "public.logprestamo"});
}
