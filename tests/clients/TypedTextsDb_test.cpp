// The editors of employers and groups typed texts that are hard on a program talking to a database: each is
// stored as the window's rule makes it (nothing cut, nothing escaped twice, nothing refused for its bytes) and
// shown the same when the record is opened again.
#include "clients/ClienteFileSupport.h"
#include "clients/GrupoEmpresaTestSupport.h"
#include "clients/dlgBeneficiario.h"
#include "clients/dlgClienteMoral.h"
#include "clients/dlgEmpresa.h"
#include "clients/dlgGrupo.h"
#include "model/cContrato.h"
#include "savings/dlgContrato.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs typed texts through the windows that edit employers, groups, clients, companies and
// contract beneficiaries. A test lists its fields with Typed, giving the caption, greatest length,
// whether it may be blank, the storing rule, the control and the query for the stored value. The
// list goes into a TypedEditor with a function that opens the window, the save command's id and a
// query over the whole table, and CheckTypedTexts takes that with a TypedDb. The client and
// beneficiary fixtures hide this behind their own Check. Beneficiaries also replace the typing and
// reading steps, because their fields sit in a second box opened from the contract's window.
class TypedTextsTest : public GrupoEmpresaTest
{
protected:

    TypedDb Db() const
    {
        // Only the two catalogs that the employer and group windows need are named here; the
        // client fixtures pass LoadCatalogs instead.
        return AdminReads([] {
            LoadCatalogGrupos();
            LoadCatalogEmpresas();
        });
    }
};

// The body is empty because googletest groups tests by fixture class: deriving gives the payment
// hour test a suite of its own while it still inherits Db.
class TypedGroupTest : public TypedTextsTest
{
};

class TypedFileTest : public ClienteFileTest
{
protected:

    // A client's file as the client list opens it; each field typed in a fresh window.
    template <class File = dlgCliente>
    void Check(const std::vector<TypedField> &fields, int32_t clienteId = kCliente, int guardar = 10031)
    {
        // Casting the row alias c to text puts every column of a client on one line, so the query
        // shows a change in any column of any client, and not just in the field typed. The
        // ordering keeps two readings comparable.
        const TypedEditor e = {"cliente",
                               [this, clienteId] {
                                   // The window takes a row and not a client id, so the row is
                                   // looked up again each time a window is opened.
                                   const int row = RowOf(clienteId);
                                   return WindowPtr<wxWindow>(new File(&owner, row));
                               },
                               guardar,
                               "SELECT c::text FROM cliente c ORDER BY clienteid",
                               fields,
                               {}};
        CheckTypedTexts(AdminReads([] { LoadCatalogs(); }),
                        e);
    }

    // Builds the query for one stored value: Of("rfc", 8) gives "SELECT rfc FROM cliente WHERE
    // clienteid = 8". The column goes in unquoted, so it must be a plain column name. The id must
    // be the one given to Check, or the test would type into one client and read another; both
    // default to kCliente.
    static std::string Of(const char *column, int32_t clienteId = kCliente)
    {
        return std::string("SELECT ") + column + " FROM cliente WHERE clienteid = " + std::to_string(clienteId);
    }

    // A member with an apostrophe in his surname.
    static constexpr int32_t kCliente = 5;
};

// Split in two so that each stays well inside a suite's time on a loaded machine.
class TypedFileNamesTest : public TypedFileTest
{
};
class TypedFileContactTest : public TypedFileTest
{
};
// Like its neighbours, adds no members: Check, Of and kCliente come from TypedFileTest, and only
// the suite's name differs.
class TypedFileKeysTest : public TypedFileTest
{
};
class TypedFileNumbersTest : public TypedFileTest
{
};
class TypedFilePhonesTest : public TypedFileTest
{
};
class TypedFileJobTest : public TypedFileTest
{
};
class TypedFileSpouseTest : public TypedFileTest
{
};
class TypedCompanyFileTest : public TypedFileTest
{
protected:
    // A company with empty lists.
    static constexpr int32_t kEmpresa = 8;
    // The company window saves with another command than the member's 10031, so tests on
    // dlgClienteMoral must pass this after kEmpresa and not rely on Check's default.
    static constexpr int kGuardarMoral = 10019;
};

// A contract's first beneficiary, typed in its box, the box saved and then the contract.
class TypedBeneficiaryTest : public ClienteFileTest
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        // The base SetUp may have skipped or failed the test, and a return there ends only that
        // function. Without this check the catalog load would go on with a fixture that is not
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Loaded after the base SetUp has finished, and before any test opens a beneficiary's box.
        LoadCatalogEstados();
        BeneficiariosContrato.clear();
    }
    void TearDown() override
    {
        // The list is a global that outlives the test, so it is emptied here as well as in SetUp.
        // googletest calls TearDown even when SetUp skipped or failed, so this also runs after the
        // early return there.
        BeneficiariosContrato.clear();
        ClienteFileTest::TearDown();
    }

    // The ids belong to two windows: the first two commands are sent to the contract's window, the
    // last to the beneficiary's box. An id means something only within its window; 10005 is also
    // the save command of the group's window.
    static constexpr int kGuardarContrato = 10005, kEditarBeneficiario = 10015, kGuardarLinea = 1002;

    void Check(const std::vector<TypedField> &fields)
    {
        // An investment awaiting its funding with three beneficiaries.
        const long id =
            std::stol(AdminScalar("SELECT min(contratoid) FROM contrato WHERE clienteid = 3 AND productopid = 'PF'"));
        // Must agree with the client in the query above and in Of, which both pick the lowest
        // contract of client 3 with product PF.
        const long cliente = 3;
        // Each opening loads the contract anew, so the window starts from what the database holds
        // and not from an object kept since the last save. The id is set after Clear and is all
        // that Load is given to find the contract by.
        const auto open = [id, cliente] {
            cContrato c;
            c.Clear();
            c.ContratoID = static_cast<int32_t>(id);
            c.Load();
            return WindowPtr<wxWindow>(new dlgContrato(nullptr, cliente, id, c));
        };
        // Puts the grid on row 0 before the edit command, which carries no row itself. The cast
        // holds because the opener above creates a dlgContrato.
        const auto first = [](wxWindow *w) { ClickCell(static_cast<dlgContrato *>(w)->Beneficiarios(), 0); };
        TypedEditor e = {"beneficiario",   open,
                         kGuardarContrato, "SELECT b::text FROM beneficiario b ORDER BY beneficiarioid",
                         fields,           {}};
        // Replaces the plain typing step, since f.field expects a dlgBeneficiario and the window
        // opened is a dlgContrato. Two saves are needed, in this order: the box's own, then the
        // contract's.
        e.typeAndSave = [first](wxWindow *w, const TypedField &f, const wxString &text) {
            first(w);
            // Set up before the command that opens the box, because the lambda has to be waiting
            // when the box appears. It types the text and sends the save to the box, not to the
            // contract.
            DriveLine<dlgBeneficiario> line([&](dlgBeneficiario *b) {
                f.field(b)->ChangeValue(text);
                SendCommand(b, kGuardarLinea);
            });
            SendCommand(w, kEditarBeneficiario);
            // Proves the box came up exactly once; otherwise nothing would have been typed and the
            // contract's save would prove nothing.
            EXPECT_EQ(line.driven, 1);
            SendCommand(w, kGuardarContrato);
        };
        // Reads the value back from the box of a reopened contract, choosing row 0 as the typing
        // step did. No save is sent, so reading changes nothing in the contract. The text is
        // filled in while the edit command runs, hence the return after it.
        e.shown = [first](wxWindow *w, const TypedField &f) {
            first(w);
            wxString shown;
            DriveLine<dlgBeneficiario> line([&](dlgBeneficiario *b) { shown = f.field(b)->GetValue(); });
            SendCommand(w, kEditarBeneficiario);
            return shown;
        };
        CheckTypedTexts(AdminReads([] { LoadCatalogs(); }),
                        e);
    }
    // Reads from the beneficiary with the lowest id, which has to be the one in the grid's first
    // row, where Check types. The subquery names the same contract as Check does.
    static std::string Of(const char *column)
    {
        return std::string("SELECT ") + column +
               " FROM beneficiario WHERE contratoid = (SELECT min(contratoid) FROM contrato WHERE clienteid = 3 AND "
               "productopid = 'PF') ORDER BY beneficiarioid LIMIT 1";
    }
};

// A separate suite for the representative's fields that keeps kEmpresa and kGuardarMoral from the
// company fixture.
class TypedCompanyRepresentativeTest : public TypedCompanyFileTest
{
};
// Inherits SetUp and TearDown too, so the states are loaded and the beneficiary list emptied
// around this suite's test as well.
class TypedBeneficiaryNumberTest : public TypedBeneficiaryTest
{
};

} // namespace

TEST_F(TypedTextsTest, AnEmployersNameAndAddressAreStoredAndShownAsTyped)
{
    // The same employer is written out again in the condition below; change both together.
    const int32_t id = 2;
    // Fixes the table and condition once, so that each field below names only its column.
    const auto of = ColumnOf("empresa", "empresaid = 2");
    const TypedEditor e = {
        "empresa",
        [id] { return WindowPtr<wxWindow>(new dlgEmpresa(nullptr, CatalogPositionOf(CatalogoEmpresas, id))); },
        10010,
        "SELECT e::text FROM empresa e ORDER BY empresaid",
        {
            Typed("Nombre", 50, false, TypedRule::TrimmedCapitalsAtoZ, &dlgEmpresa::Nombre, of("nombre")),
            Typed("Calle", 40, false, TypedRule::CapitalsAtoZ, &dlgEmpresa::Calle, of("calle")),
            Typed("No. Ext.", 10, false, TypedRule::CapitalsAtoZ, &dlgEmpresa::NoExterior, of("noexterior")),
            Typed("No. Int.", 10, true, TypedRule::CapitalsAtoZ, &dlgEmpresa::NoInterior, of("nointerior")),
            Typed("Entre Calles", 40, true, TypedRule::CapitalsAtoZ, &dlgEmpresa::EntreCalles, of("entrecalles")),
            Typed("Referencia", 50, true, TypedRule::CapitalsAtoZ, &dlgEmpresa::Referencia, of("referenciadomicilio")),
        },
        {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedTextsTest, AGroupsNameIsStoredAndShownAsTyped)
{
    // The 2 given to the window and the grupoid = 2 in the query must stay on the same group. The
    // name's rule is TrimmedCapitals, not the a to z form used for employers.
    const TypedEditor e = {"grupo",
                           [] { return WindowPtr<wxWindow>(new dlgGrupo(nullptr, 2)); },
                           10005,
                           "SELECT g::text FROM grupo g ORDER BY grupoid",
                           {Typed("Nombre", 50, false, TypedRule::TrimmedCapitals, &dlgGrupo::Nombre,
                                  "SELECT nombre FROM grupo WHERE grupoid = 2")},
                           {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedFileNamesTest, AMembersNamesAndAddressAreStoredAndShownAsTyped)
{
    // Of the four only the mother's surname may be left blank.
    Check({
        Typed("Paterno", 20, false, TypedRule::CapitalsAtoZ, &dlgCliente::Paterno, Of("paterno")),
        Typed("Materno", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::Materno, Of("materno")),
        Typed("Nombre", 80, false, TypedRule::CapitalsAtoZ, &dlgCliente::Nombre, Of("nombre")),
        Typed("Calle", 50, false, TypedRule::CapitalsAtoZ, &dlgCliente::Calle, Of("calle")),
    });
}

TEST_F(TypedFileContactTest, AMembersReferencesMailJobAndRemarksAreStoredAndShownAsTyped)
{
    Check({
        Typed("Entre Calles", 50, true, TypedRule::CapitalsAtoZ, &dlgCliente::EntreCalles, Of("entrecalles")),
        Typed("Referencia Domicilio", 50, true, TypedRule::CapitalsAtoZ, &dlgCliente::ReferenciaDomicilio,
              Of("referenciadomicilio")),
        Typed("Correo Electronico", 80, true, TypedRule::CapitalsAtoZ, &dlgCliente::Correo, Of("correo")),
        Typed("Puesto", 40, true, TypedRule::CapitalsAtoZ, &dlgCliente::Puesto, Of("puesto")),
        Typed("Observaciones", 254, true, TypedRule::CapitalsAtoZ, &dlgCliente::Observaciones, Of("observaciones")),
    });
}

// The company's phone is read from telefonocasa, the column that holds the home phone in a
// member's file, since both kinds of client are rows of cliente.
TEST_F(TypedCompanyFileTest, ACompanysNameAndPhoneAreStoredAndShownAsTyped)
{
    // The company's name is coloured as required, but nothing refuses a file without it.
    Check<dlgClienteMoral>(
        {
            Typed("Razón Social", 100, true, TypedRule::CapitalsAtoZ, &dlgClienteMoral::RazonSocial,
                  Of("razonsocial", kEmpresa)),
            Typed("Teléfono", 20, true, TypedRule::CapitalsAtoZ, &dlgClienteMoral::Telefono,
                  Of("telefonocasa", kEmpresa)),
        },
        kEmpresa, kGuardarMoral);
}

TEST_F(TypedBeneficiaryTest, ABeneficiarysNamesAndAddressAreStoredAndShownAsTyped)
{
    // Names keep their case and lose the blanks after them; the address is in capitals a to z.
    Check({
        Typed("Nombre", 80, false, TypedRule::RightTrimmedAsTyped, &dlgBeneficiario::Nombre, Of("nombre")),
        Typed("Parentesco", 20, false, TypedRule::RightTrimmedAsTyped, &dlgBeneficiario::Parentesco, Of("parentesco")),
        Typed("Paterno", 20, false, TypedRule::RightTrimmedAsTyped, &dlgBeneficiario::Paterno, Of("paterno")),
        Typed("Materno", 20, true, TypedRule::RightTrimmedAsTyped, &dlgBeneficiario::Materno, Of("materno")),
        Typed("Calle", 50, true, TypedRule::CapitalsAtoZ, &dlgBeneficiario::Calle, Of("calle")),
        Typed("Referencia Domicilio", 50, true, TypedRule::CapitalsAtoZ, &dlgBeneficiario::ReferenciaDomicilio,
              Of("referenciadomicilio")),
        Typed("Entre Calles", 50, true, TypedRule::CapitalsAtoZ, &dlgBeneficiario::EntreCalles, Of("entrecalles")),
        Typed("No. Ext.", 10, true, TypedRule::CapitalsAtoZ, &dlgBeneficiario::NoExterior, Of("noexterior")),
        Typed("Teléfono Casa", 20, true, TypedRule::CapitalsAtoZ, &dlgBeneficiario::TelefonoCasa, Of("telefonocasa")),
    });
}

TEST_F(TypedFileKeysTest, AMembersRfcCurpAndIdAreStoredAndShownAsTyped)
{
    // Any key is taken, in capitals a to z; none may be left blank.
    Check({
        Typed("RFC", 20, false, TypedRule::CapitalsAtoZ, &dlgCliente::RFC, Of("rfc")).AsKey(),
        Typed("CURP", 20, false, TypedRule::CapitalsAtoZ, &dlgCliente::CURP, Of("curp")).AsKey(),
        Typed("No. de IFE", 20, false, TypedRule::CapitalsAtoZ, &dlgCliente::IFE, Of("ife")).AsKey(),
    });
}

TEST_F(TypedCompanyFileTest, ACompanysRfcAndItsRepresentativesKeysAreStoredAndShownAsTyped)
{
    // The window class must be spelled out: File appears only inside Check's body, so it cannot be
    // deduced from the arguments, and the default would open a dlgCliente.
    Check<dlgClienteMoral>(
        {
            Typed("RFC", 20, false, TypedRule::CapitalsAtoZ, &dlgClienteMoral::RFC, Of("rfc", kEmpresa)).AsKey(),
            Typed("CURP Rep. Legal", 20, false, TypedRule::CapitalsAtoZ, &dlgClienteMoral::CURP, Of("curp", kEmpresa))
                .AsKey(),
            Typed("No. de IFE Rep. Legal", 20, false, TypedRule::CapitalsAtoZ, &dlgClienteMoral::IFE,
                  Of("ife", kEmpresa))
                .AsKey(),
        },
        kEmpresa, kGuardarMoral);
}

TEST_F(TypedFileNumbersTest, AMembersHouseNumbersAreStoredAndShownAsTyped)
{
    Check({
        Typed("No. Ext.", 10, false, TypedRule::CapitalsAtoZ, &dlgCliente::NoExterior, Of("noexterior")),
        Typed("No. Int.", 10, true, TypedRule::CapitalsAtoZ, &dlgCliente::NoInterior, Of("nointerior")),
    });
}

// Phones follow the same text rule as names, so they are tried with texts and not only digits. The
// time at the home has room for 10 characters, the phones for 20.
TEST_F(TypedFilePhonesTest, AMembersPhonesAndTimeThereAreStoredAndShownAsTyped)
{
    Check({
        Typed("Teléfono Casa", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::TelefonoCasa, Of("telefonocasa")),
        Typed("Celular", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::Celular, Of("celular")),
        Typed("Teléfono Recados", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::TelefonoRecados,
              Of("telefonorecados")),
        Typed("Tiempo en Vivienda", 10, true, TypedRule::CapitalsAtoZ, &dlgCliente::TiempoVivienda,
              Of("tiempovivienda")),
    });
}

TEST_F(TypedFileJobTest, AMembersWorkPhoneHoursAndDependantsAreStoredAndShownAsTyped)
{
    Check({
        Typed("Telefono del Trabajo", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::TelefonoTrabajo,
              Of("telefonotrabajo")),
        Typed("Horario de Trabajo", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::HorarioTrabajo,
              Of("horariotrabajo")),
        Typed("Horario de Domicilio", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::HorarioDomicilio,
              Of("horariodomicilio")),
        Typed("Edades Dependientes", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::EdadesDependientes,
              Of("edadesdependientes")),
    });
}

// The spouse has no row of their own here: the four values are columns of the member's row, and
// each may be blank.
TEST_F(TypedFileSpouseTest, AMembersSpouseIsStoredAndShownAsTyped)
{
    Check({
        Typed("Paterno Cónyuge", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::PaternoConyuge, Of("paternoconyuge")),
        Typed("Materno Cónyuge", 20, true, TypedRule::CapitalsAtoZ, &dlgCliente::MaternoConyuge, Of("maternoconyuge")),
        Typed("Nombre Cónyuge", 80, true, TypedRule::CapitalsAtoZ, &dlgCliente::NombreConyuge, Of("nombreconyuge")),
        Typed("Puesto Cónyuge", 40, true, TypedRule::CapitalsAtoZ, &dlgCliente::PuestoConyuge, Of("puestoconyuge")),
    });
}

// A company's row keeps its representative in paterno, materno and nombre, the columns that hold a
// member's own name; the company's name is in razonsocial.
TEST_F(TypedCompanyRepresentativeTest, ACompanysRepresentativeAndMailAreStoredAndShownAsTyped)
{
    Check<dlgClienteMoral>(
        {
            Typed("Parteno Rep. Legal", 20, false, TypedRule::CapitalsAtoZ, &dlgClienteMoral::Paterno,
                  Of("paterno", kEmpresa)),
            Typed("Materno Rep. Legal", 20, true, TypedRule::CapitalsAtoZ, &dlgClienteMoral::Materno,
                  Of("materno", kEmpresa)),
            Typed("Nombre Rep. Legal", 80, false, TypedRule::CapitalsAtoZ, &dlgClienteMoral::Nombre,
                  Of("nombre", kEmpresa)),
            Typed("Correo Electrónico", 80, true, TypedRule::CapitalsAtoZ, &dlgClienteMoral::Correo,
                  Of("correo", kEmpresa)),
        },
        kEmpresa, kGuardarMoral);
}

TEST_F(TypedBeneficiaryNumberTest, ABeneficiarysInnerNumberIsStoredAndShownAsTyped)
{
    Check({Typed("No. Int.", 10, true, TypedRule::CapitalsAtoZ, &dlgBeneficiario::NoInterior, Of("nointerior"))});
}

TEST_F(TypedGroupTest, AGroupsPaymentHourIsStoredAndShownAsTyped)
{
    // Five characters in capitals, whatever they are; never blank.
    const TypedEditor e = {"grupo",
                           [] { return WindowPtr<wxWindow>(new dlgGrupo(nullptr, 2)); },
                           10005,
                           "SELECT g::text FROM grupo g ORDER BY grupoid",
                           {Typed("Hora de Pago", 5, false, TypedRule::Capitals, &dlgGrupo::HoraPago,
                                  "SELECT horapago FROM grupo WHERE grupoid = 2")
                                .AsKey()},
                           {}};
    CheckTypedTexts(Db(), e);
}
