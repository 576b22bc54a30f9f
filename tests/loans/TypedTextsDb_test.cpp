// A loan's guarantors and guarantees typed texts that are hard on a program talking to a database, each in its
// own box inside the loan's window and written by the loan's save: stored as the box's rule makes them
// (nothing cut, nothing escaped twice, nothing refused for its bytes) and shown the same when opened again.
#include "loans/LineasTestSupport.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TypedLinesTest : public LineasTest
{
protected:
    void SetUp() override
    {
        LineasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KeepAdminConnection();
    }

    // The line of a table of the demo loan (its row in the loan's grid, in id order) typed in its box.
    template <class Line>
    void Check(const char *table, const char *where, wxGrid *(dlgPrestamo::*grid)() const, int editar,
               const std::vector<TypedField> &fields)
    {
        const long loan = DemoLoan();
        const std::string id = AdminScalar(std::string("SELECT min(") + table + "id) FROM " + table +
                                           " WHERE prestamoid = " + std::to_string(loan) + " AND " + where);
        ASSERT_FALSE(id.empty());
        const int row = std::stoi(AdminScalar(std::string("SELECT count(*) FROM ") + table + " WHERE prestamoid = " +
                                              std::to_string(loan) + " AND " + table + "id < " + id));
        TypedEditor e = {table,
                         [loan] {
                             AnswerAllBoxes notices;
                             return WindowPtr<wxWindow>(new dlgPrestamo(nullptr, loan, 1));
                         },
                         kGuardar,
                         std::string("SELECT t::text FROM ") + table + " t ORDER BY 1",
                         {},
                         {}};
        for (TypedField f : fields) {
            f.column = "SELECT " + f.column + " FROM " + table + " WHERE " + table + "id = " + id;
            e.fields.push_back(f);
        }
        const auto pick = [grid, row](wxWindow *w) { ClickCell((static_cast<dlgPrestamo *>(w)->*grid)(), row); };
        e.typeAndSave = [pick, editar](wxWindow *w, const TypedField &f, const wxString &text) {
            pick(w);
            DriveLine<Line> line([&](Line *l) {
                f.field(l)->ChangeValue(text);
                SendCommand(l, kGuardarLinea);
            });
            SendCommand(w, editar);
            EXPECT_EQ(line.driven, 1);
            SendCommand(w, kGuardar);
        };
        e.shown = [pick, editar](wxWindow *w, const TypedField &f) {
            pick(w);
            wxString shown;
            DriveLine<Line> line([&](Line *l) { shown = f.field(l)->GetValue(); });
            SendCommand(w, editar);
            return shown;
        };
        CheckTypedTexts({[this](const std::string &sql) { return AdminScalar(sql); },
                         [this](const std::string &sql) { return AdminLines(sql); },
                         [] {
                             LoadCatalogEstados();
                             LoadCatalogEmpresas();
                         }},
                        e);
    }

    template <class Line, class Get> static std::function<wxTextCtrl *(wxWindow *)> Field(Get get)
    {
        return [get](wxWindow *w) { return (static_cast<Line *>(w)->*get)(); };
    }
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedGuarantorTest : public TypedLinesTest
{
};
class TypedGuaranteeTest : public TypedLinesTest
{
};

} // namespace

TEST_F(TypedGuarantorTest, AGuarantorsNamesAddressAndRemarksAreStoredAndShownAsTyped)
{
    // Stored as typed; nothing refuses a guarantor without a name.
    Check<dlgAval>(
        "aval", "true", &dlgPrestamo::AvalesGrid, kEditarAval,
        {
            {"Nombre", 80, true, TypedRule::AsTyped, Field<dlgAval>(&dlgAval::Nombre), "nombre"},
            {"Paterno", 20, true, TypedRule::AsTyped, Field<dlgAval>(&dlgAval::Paterno), "paterno"},
            {"Calle", 50, true, TypedRule::AsTyped, Field<dlgAval>(&dlgAval::Calle), "calle"},
            {"Referencia Domicilio", 50, true, TypedRule::AsTyped, Field<dlgAval>(&dlgAval::Referencia),
             "referenciadomicilio"},
            {"Observaciones", 254, true, TypedRule::AsTyped, Field<dlgAval>(&dlgAval::Observaciones), "observaciones"},
        });
}

TEST_F(TypedGuaranteeTest, ACarsOwnerBrandAndNumbersAreStoredAndShownAsTyped)
{
    // The owner keeps his case and loses the blanks after him; the car's brand and numbers go in capitals.
    Check<dlgGarantia>(
        "garantia", "tipogarantiaid = 7", &dlgPrestamo::GarantiasGrid, kEditarGarantia,
        {
            {"Nombre Propietario", 70, true, TypedRule::RightTrimmedAsTyped,
             Field<dlgGarantia>(&dlgGarantia::NombrePropietario), "nombrepropietario"},
            {"Marca Auto", 20, true, TypedRule::Capitals, Field<dlgGarantia>(&dlgGarantia::MarcaAuto), "marcaauto"},
            {"No. Serie", 25, true, TypedRule::Capitals, Field<dlgGarantia>(&dlgGarantia::NoSerie), "noserie"},
            {"No. Póliza Seguro", 25, true, TypedRule::Capitals, Field<dlgGarantia>(&dlgGarantia::NoPolizaSeguro),
             "nopolizaseguro"},
        });
}
