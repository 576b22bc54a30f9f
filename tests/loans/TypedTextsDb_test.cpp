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
        CheckTypedTexts(AdminReads([] {
                            LoadCatalogEstados();
                            LoadCatalogEmpresas();
                        }),
                        e);
    }
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedGuarantorTest : public TypedLinesTest
{
};
class TypedGuaranteeTest : public TypedLinesTest
{
};
class TypedGuarantorAddressTest : public TypedLinesTest
{
};
class TypedGuarantorPhonesTest : public TypedLinesTest
{
};
class TypedPropertyTest : public TypedLinesTest
{
};

} // namespace

TEST_F(TypedGuarantorTest, AGuarantorsNamesAddressAndRemarksAreStoredAndShownAsTyped)
{
    // Stored as typed; nothing refuses a guarantor without a name.
    Check<dlgAval>(
        "aval", "true", &dlgPrestamo::AvalesGrid, kEditarAval,
        {
            Typed("Nombre", 80, true, TypedRule::AsTyped, &dlgAval::Nombre, "nombre"),
            Typed("Paterno", 20, true, TypedRule::AsTyped, &dlgAval::Paterno, "paterno"),
            Typed("Calle", 50, true, TypedRule::AsTyped, &dlgAval::Calle, "calle"),
            Typed("Referencia Domicilio", 50, true, TypedRule::AsTyped, &dlgAval::Referencia, "referenciadomicilio"),
            Typed("Observaciones", 254, true, TypedRule::AsTyped, &dlgAval::Observaciones, "observaciones"),
        });
}

TEST_F(TypedGuaranteeTest, ACarsOwnerBrandAndNumbersAreStoredAndShownAsTyped)
{
    // The owner keeps his case and loses the blanks after him; the car's brand and numbers go in capitals.
    Check<dlgGarantia>(
        "garantia", "tipogarantiaid = 7", &dlgPrestamo::GarantiasGrid, kEditarGarantia,
        {
            Typed("Nombre Propietario", 70, true, TypedRule::RightTrimmedAsTyped, &dlgGarantia::NombrePropietario,
                  "nombrepropietario"),
            Typed("Marca Auto", 20, true, TypedRule::Capitals, &dlgGarantia::MarcaAuto, "marcaauto"),
            Typed("No. Serie", 25, true, TypedRule::Capitals, &dlgGarantia::NoSerie, "noserie"),
            Typed("No. Póliza Seguro", 25, true, TypedRule::Capitals, &dlgGarantia::NoPolizaSeguro, "nopolizaseguro"),
        });
}

TEST_F(TypedGuarantorAddressTest, AGuarantorsOtherNamesAndAddressAreStoredAndShownAsTyped)
{
    Check<dlgAval>("aval", "true", &dlgPrestamo::AvalesGrid, kEditarAval,
                   {
                       Typed("Materno", 20, true, TypedRule::AsTyped, &dlgAval::Materno, "materno"),
                       Typed("Parentesco", 20, true, TypedRule::AsTyped, &dlgAval::Parentesco, "parentesco"),
                       Typed("No. Ext.", 10, true, TypedRule::AsTyped, &dlgAval::NoExterior, "noexterior"),
                       Typed("No. Int.", 10, true, TypedRule::AsTyped, &dlgAval::NoInterior, "nointerior"),
                       Typed("Entre Calles", 50, true, TypedRule::AsTyped, &dlgAval::EntreCalles, "entrecalles"),
                   });
}

TEST_F(TypedGuarantorPhonesTest, AGuarantorsPhonesAndHoursAreStoredAndShownAsTyped)
{
    Check<dlgAval>(
        "aval", "true", &dlgPrestamo::AvalesGrid, kEditarAval,
        {
            Typed("Teléfono Casa", 20, true, TypedRule::AsTyped, &dlgAval::TelefonoCasa, "telefonocasa"),
            Typed("Horario de Domicilio", 20, true, TypedRule::AsTyped, &dlgAval::HorarioDomicilio, "horariodomicilio"),
            Typed("Celular", 20, true, TypedRule::AsTyped, &dlgAval::Celular, "celular"),
            Typed("Teléfono Recados", 20, true, TypedRule::AsTyped, &dlgAval::TelefonoRecados, "telefonorecados"),
            Typed("Telefono del Trabajo", 20, true, TypedRule::AsTyped, &dlgAval::TelefonoTrabajo, "telefonotrabajo"),
            Typed("Horario de Trabajo", 20, true, TypedRule::AsTyped, &dlgAval::HorarioTrabajo, "horariotrabajo"),
        });
}

TEST_F(TypedPropertyTest, AHousesLocationAndRegistryAreStoredAndShownAsTyped)
{
    // The blanks after them dropped, every other character kept.
    Check<dlgGarantia>(
        "garantia", "tipogarantiaid = 8", &dlgPrestamo::GarantiasGrid, kEditarGarantia,
        {
            Typed("Ubicación del Inmueble", 120, true, TypedRule::RightTrimmedAsTyped, &dlgGarantia::Ubicacion,
                  "ubicacion"),
            Typed("No. Tomo", 20, true, TypedRule::RightTrimmedAsTyped, &dlgGarantia::NoTomo, "notomo"),
            Typed("No. Registro", 20, true, TypedRule::RightTrimmedAsTyped, &dlgGarantia::NoRegistro, "noregistro"),
        });
}

TEST_F(TypedGuaranteeTest, ACarsEngineNumberIsStoredAndShownAsTyped)
{
    Check<dlgGarantia>("garantia", "tipogarantiaid = 7", &dlgPrestamo::GarantiasGrid, kEditarGarantia,
                       {Typed("No. Motor", 25, true, TypedRule::Capitals, &dlgGarantia::NoMotor, "nomotor").AsKey()});
}
