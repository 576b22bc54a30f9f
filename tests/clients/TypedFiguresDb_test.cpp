// A member's income, expenses, savings pledge, dependants and savings period typed as a user may type them, and
// a member's birth date and a company's founding date set as a user sets them: each stored as the file reads it
// and shows it, and shown the same when the file is opened again.
#include "clients/ClienteFileSupport.h"
#include "clients/dlgClienteMoral.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr double kInt = 2147483647.0;
// The largest figure of numeric(18,2), as near as a double comes.
constexpr double kAmount182 = 9999999999999999.99;

class TypedFileFiguresTest : public ClienteFileTest
{
protected:
    // A client's file as the client list opens it, in a fresh window each time.
    template <class File = dlgCliente>
    FigureEditor Editor(std::vector<FigureField> fields, int32_t clienteId = kCliente, int guardar = 10031)
    {
        return {"cliente",
                [this, clienteId] {
                    const int row = RowOf(clienteId);
                    return WindowPtr<wxWindow>(new File(&owner, row));
                },
                guardar, "SELECT c::text FROM cliente c ORDER BY clienteid", std::move(fields)};
    }
    TypedDb Db() const
    {
        return AdminReads([] { LoadCatalogs(); });
    }
    static std::string Of(const char *column, int32_t clienteId = kCliente)
    {
        return std::string("SELECT ") + column + " FROM cliente WHERE clienteid = " + std::to_string(clienteId);
    }

    static constexpr int32_t kCliente = 5;
    // A company.
    static constexpr int32_t kEmpresa = 8;
    static constexpr int kGuardarMoral = 10019;
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedFileExpensesTest : public TypedFileFiguresTest
{
};
class TypedFileCountsTest : public TypedFileFiguresTest
{
};

std::function<wxTextCtrl *(wxWindow *)> Get(wxTextCtrl *(dlgCliente::*get)() const)
{
    return [get](wxWindow *w) { return (static_cast<dlgCliente *>(w)->*get)(); };
}

// The amounts take 10 characters typed; the largest shows with its commas and cents as 16, which the file must
// still show whole when opened again (blank, the next save would store 0). The file takes any sign.
FigureField Amount(const char *caption, wxTextCtrl *(dlgCliente::*get)() const, std::string column)
{
    return {caption, 10, FigureRule::Amount, -kAmount182, kAmount182, "9999999999", "", Get(get), std::move(column)};
}

} // namespace

TEST_F(TypedFileFiguresTest, AMembersIncomeIsStoredAsShown)
{
    CheckTypedFigures(Db(), Editor({
                                Amount("Ingreso Mensual", &dlgCliente::IngresoMensual, Of("ingresomensual")),
                                Amount("Ingreso Extra", &dlgCliente::IngresoExtra, Of("ingresoextra")),
                            }));
}

TEST_F(TypedFileExpensesTest, AMembersExpensesAndSavingsPledgeAreStoredAsShown)
{
    CheckTypedFigures(Db(), Editor({
                                Amount("Gasto Mensual", &dlgCliente::GastoMensual, Of("gastomensual")),
                                Amount("Compromiso de Ahorro", &dlgCliente::CompromisoAhorro, Of("compromisoahorro")),
                            }));
}

TEST_F(TypedFileCountsTest, AMembersDependantsAndSavingsPeriodAreStoredAsShown)
{
    CheckTypedFigures(Db(), Editor({
                                {"Dependientes Economicos", 3, FigureRule::Whole, -kInt - 1, kInt, "999", "",
                                 Get(&dlgCliente::DependientesEconomicos), Of("dependienteseconomicos")},
                                {"Periodo Ahorro", 3, FigureRule::Whole, -kInt - 1, kInt, "999", "",
                                 Get(&dlgCliente::PeriodoAhorro), Of("periodoahorro")},
                            }));
}

TEST_F(TypedFileCountsTest, AMembersBirthDateAndACompanysFoundingDateAreStoredAndShownOnTheDaySet)
{
    CheckPickedDates(Db(), Editor({}),
                     {"Fecha de Nacimiento",
                      [](wxWindow *w) { return static_cast<dlgCliente *>(w)->FechaNacimiento(); },
                      Of("fechanacimiento")});
    CheckPickedDates(Db(), Editor<dlgClienteMoral>({}, kEmpresa, kGuardarMoral),
                     {"Fecha de Constitución",
                      [](wxWindow *w) { return static_cast<dlgClienteMoral *>(w)->FechaConstitucion(); },
                      Of("fechanacimiento", kEmpresa)});
}

// Counts stored longer than the fields take typed (by another program, say) open whole, and a save of the file
// as it opened keeps them rather than storing 0.
TEST_F(TypedFileCountsTest, CountsLongerThanTheirFieldsOpenWholeAndASaveKeepsThem)
{
    AdminExec("UPDATE cliente SET dependienteseconomicos = 12345, periodoahorro = -2147483648 WHERE clienteid = " +
              std::to_string(kCliente));
    const FigureEditor e = Editor({});
    {
        WindowPtr<wxWindow> w = e.open();
        auto *d = static_cast<dlgCliente *>(w.get());
        EXPECT_EQ(Utf8(d->DependientesEconomicos()->GetValue()), "12345");
        EXPECT_EQ(Utf8(d->PeriodoAhorro()->GetValue()), "-2147483648");
        AnswerAllBoxes boxes;
        SendCommand(d, e.saveId);
        EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
    }
    EXPECT_EQ(AdminScalar(Of("dependienteseconomicos || '|' || periodoahorro")), "12345|-2147483648");
}
