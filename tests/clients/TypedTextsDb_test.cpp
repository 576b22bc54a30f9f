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

class TypedTextsTest : public GrupoEmpresaTest
{
protected:
    void SetUp() override
    {
        GrupoEmpresaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KeepAdminConnection();
    }

    TypedDb Db() const
    {
        return {[this](const std::string &sql) { return AdminScalar(sql); },
                [this](const std::string &sql) { return AdminLines(sql); },
                [] {
                    LoadCatalogGrupos();
                    LoadCatalogEmpresas();
                }};
    }
};

dlgEmpresa *EmpresaOf(wxWindow *w)
{
    return static_cast<dlgEmpresa *>(w);
}

class TypedFileTest : public ClienteFileTest
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KeepAdminConnection();
    }

    // A client's file as the client list opens it; each field typed in a fresh window.
    template <class File = dlgCliente>
    void Check(const std::vector<TypedField> &fields, int32_t clienteId = kCliente, int guardar = 10031)
    {
        const TypedEditor e = {"cliente",
                               [this, clienteId] {
                                   const int row = RowOf(clienteId);
                                   return WindowPtr<wxWindow>(new File(&owner, row));
                               },
                               guardar,
                               "SELECT c::text FROM cliente c ORDER BY clienteid",
                               fields,
                               {}};
        CheckTypedTexts({[this](const std::string &sql) { return AdminScalar(sql); },
                         [this](const std::string &sql) { return AdminLines(sql); }, [] { LoadCatalogs(); }},
                        e);
    }

    static std::string Of(const char *column, int32_t clienteId = kCliente)
    {
        return std::string("SELECT ") + column + " FROM cliente WHERE clienteid = " + std::to_string(clienteId);
    }
    template <class File = dlgCliente, class Get> static std::function<wxTextCtrl *(wxWindow *)> Field(Get get)
    {
        return [get](wxWindow *w) { return (static_cast<File *>(w)->*get)(); };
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
class TypedCompanyFileTest : public TypedFileTest
{
protected:
    // A company with empty lists.
    static constexpr int32_t kEmpresa = 8;
    static constexpr int kGuardarMoral = 10019;
};

// A contract's first beneficiary, typed in its box, the box saved and then the contract.
class TypedBeneficiaryTest : public ClienteFileTest
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KeepAdminConnection();
        LoadCatalogEstados();
        BeneficiariosContrato.clear();
    }
    void TearDown() override
    {
        BeneficiariosContrato.clear();
        ClienteFileTest::TearDown();
    }

    static constexpr int kGuardarContrato = 10005, kEditarBeneficiario = 10015, kGuardarLinea = 1002;

    void Check(const std::vector<TypedField> &fields)
    {
        // An investment awaiting its funding with three beneficiaries.
        const long id =
            std::stol(AdminScalar("SELECT min(contratoid) FROM contrato WHERE clienteid = 3 AND productopid = 'PF'"));
        const long cliente = 3;
        const auto open = [id, cliente] {
            cContrato c;
            c.Clear();
            c.ContratoID = static_cast<int32_t>(id);
            c.Load();
            return WindowPtr<wxWindow>(new dlgContrato(nullptr, cliente, id, c));
        };
        const auto first = [](wxWindow *w) { ClickCell(static_cast<dlgContrato *>(w)->Beneficiarios(), 0); };
        TypedEditor e = {"beneficiario",   open,
                         kGuardarContrato, "SELECT b::text FROM beneficiario b ORDER BY beneficiarioid",
                         fields,           {}};
        e.typeAndSave = [first](wxWindow *w, const TypedField &f, const wxString &text) {
            first(w);
            DriveLine<dlgBeneficiario> line([&](dlgBeneficiario *b) {
                f.field(b)->ChangeValue(text);
                SendCommand(b, kGuardarLinea);
            });
            SendCommand(w, kEditarBeneficiario);
            EXPECT_EQ(line.driven, 1);
            SendCommand(w, kGuardarContrato);
        };
        e.shown = [first](wxWindow *w, const TypedField &f) {
            first(w);
            wxString shown;
            DriveLine<dlgBeneficiario> line([&](dlgBeneficiario *b) { shown = f.field(b)->GetValue(); });
            SendCommand(w, kEditarBeneficiario);
            return shown;
        };
        CheckTypedTexts({[this](const std::string &sql) { return AdminScalar(sql); },
                         [this](const std::string &sql) { return AdminLines(sql); }, [] { LoadCatalogs(); }},
                        e);
    }
    static std::string Of(const char *column)
    {
        return std::string("SELECT ") + column +
               " FROM beneficiario WHERE contratoid = (SELECT min(contratoid) FROM contrato WHERE clienteid = 3 AND "
               "productopid = 'PF') ORDER BY beneficiarioid LIMIT 1";
    }
    template <class Get> static std::function<wxTextCtrl *(wxWindow *)> Field(Get get)
    {
        return [get](wxWindow *w) { return (static_cast<dlgBeneficiario *>(w)->*get)(); };
    }
};

} // namespace

TEST_F(TypedTextsTest, AnEmployersNameAndAddressAreStoredAndShownAsTyped)
{
    const int32_t id = 2;
    const std::string column = "SELECT %s FROM empresa WHERE empresaid = 2";
    const auto of = [&](const char *c) {
        std::string sql = column;
        return sql.replace(sql.find("%s"), 2, c);
    };
    const TypedEditor e = {
        "empresa",
        [id] { return WindowPtr<wxWindow>(new dlgEmpresa(nullptr, CatalogPositionOf(CatalogoEmpresas, id))); },
        10010,
        "SELECT e::text FROM empresa e ORDER BY empresaid",
        {
            {"Nombre", 50, false, TypedRule::TrimmedCapitalsAtoZ, [](wxWindow *w) { return EmpresaOf(w)->Nombre(); },
             of("nombre")},
            {"Calle", 40, false, TypedRule::CapitalsAtoZ, [](wxWindow *w) { return EmpresaOf(w)->Calle(); },
             of("calle")},
            {"No. Ext.", 10, false, TypedRule::CapitalsAtoZ, [](wxWindow *w) { return EmpresaOf(w)->NoExterior(); },
             of("noexterior")},
            {"No. Int.", 10, true, TypedRule::CapitalsAtoZ, [](wxWindow *w) { return EmpresaOf(w)->NoInterior(); },
             of("nointerior")},
            {"Entre Calles", 40, true, TypedRule::CapitalsAtoZ, [](wxWindow *w) { return EmpresaOf(w)->EntreCalles(); },
             of("entrecalles")},
            {"Referencia", 50, true, TypedRule::CapitalsAtoZ, [](wxWindow *w) { return EmpresaOf(w)->Referencia(); },
             of("referenciadomicilio")},
        },
        {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedTextsTest, AGroupsNameIsStoredAndShownAsTyped)
{
    const TypedEditor e = {"grupo",
                           [] { return WindowPtr<wxWindow>(new dlgGrupo(nullptr, 2)); },
                           10005,
                           "SELECT g::text FROM grupo g ORDER BY grupoid",
                           {{"Nombre", 50, false, TypedRule::TrimmedCapitals,
                             [](wxWindow *w) { return static_cast<dlgGrupo *>(w)->Nombre(); },
                             "SELECT nombre FROM grupo WHERE grupoid = 2"}},
                           {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedFileNamesTest, AMembersNamesAndAddressAreStoredAndShownAsTyped)
{
    Check({
        {"Paterno", 20, false, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Paterno), Of("paterno")},
        {"Materno", 20, true, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Materno), Of("materno")},
        {"Nombre", 80, false, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Nombre), Of("nombre")},
        {"Calle", 50, false, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Calle), Of("calle")},
    });
}

TEST_F(TypedFileContactTest, AMembersReferencesMailJobAndRemarksAreStoredAndShownAsTyped)
{
    Check({
        {"Entre Calles", 50, true, TypedRule::CapitalsAtoZ, Field(&dlgCliente::EntreCalles), Of("entrecalles")},
        {"Referencia Domicilio", 50, true, TypedRule::CapitalsAtoZ, Field(&dlgCliente::ReferenciaDomicilio),
         Of("referenciadomicilio")},
        {"Correo Electronico", 80, true, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Correo), Of("correo")},
        {"Puesto", 40, true, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Puesto), Of("puesto")},
        {"Observaciones", 254, true, TypedRule::CapitalsAtoZ, Field(&dlgCliente::Observaciones), Of("observaciones")},
    });
}

TEST_F(TypedCompanyFileTest, ACompanysNameAndPhoneAreStoredAndShownAsTyped)
{
    // The company's name is coloured as required, but nothing refuses a file without it.
    Check<dlgClienteMoral>(
        {
            {"Razón Social", 100, true, TypedRule::CapitalsAtoZ, Field<dlgClienteMoral>(&dlgClienteMoral::RazonSocial),
             Of("razonsocial", kEmpresa)},
            {"Teléfono", 20, true, TypedRule::CapitalsAtoZ, Field<dlgClienteMoral>(&dlgClienteMoral::Telefono),
             Of("telefonocasa", kEmpresa)},
        },
        kEmpresa, kGuardarMoral);
}

TEST_F(TypedBeneficiaryTest, ABeneficiarysNamesAndAddressAreStoredAndShownAsTyped)
{
    // Names keep their case and lose the blanks after them; the address is in capitals a to z.
    Check({
        {"Nombre", 80, false, TypedRule::RightTrimmedAsTyped, Field(&dlgBeneficiario::Nombre), Of("nombre")},
        {"Parentesco", 20, false, TypedRule::RightTrimmedAsTyped, Field(&dlgBeneficiario::Parentesco),
         Of("parentesco")},
        {"Paterno", 20, false, TypedRule::RightTrimmedAsTyped, Field(&dlgBeneficiario::Paterno), Of("paterno")},
        {"Materno", 20, true, TypedRule::RightTrimmedAsTyped, Field(&dlgBeneficiario::Materno), Of("materno")},
        {"Calle", 50, true, TypedRule::CapitalsAtoZ, Field(&dlgBeneficiario::Calle), Of("calle")},
        {"Referencia Domicilio", 50, true, TypedRule::CapitalsAtoZ, Field(&dlgBeneficiario::ReferenciaDomicilio),
         Of("referenciadomicilio")},
        {"Entre Calles", 50, true, TypedRule::CapitalsAtoZ, Field(&dlgBeneficiario::EntreCalles), Of("entrecalles")},
        {"No. Ext.", 10, true, TypedRule::CapitalsAtoZ, Field(&dlgBeneficiario::NoExterior), Of("noexterior")},
        {"Teléfono Casa", 20, true, TypedRule::CapitalsAtoZ, Field(&dlgBeneficiario::TelefonoCasa), Of("telefonocasa")},
    });
}
