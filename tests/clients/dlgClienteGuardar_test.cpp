// The natural-person file's save and field handlers on the demo data: a new file end to end, the checks in
// their order, the status and branch key rules, the marriage rule, the spouse, the server's age, RFC and CURP,
// and the mended faults.
#include <gtest/gtest.h>
#include <functional>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgClienteGrid.h"
#include "common/Session.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

namespace {

const int kGuardar = 10031;
const int kBuscarConyuge = 10035;
const int kRFC = 10037;
const int kCURP = 10042;

void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

class ClienteGuardarTest : public ClienteFileTest
{
protected:
    int Count() { return std::stoi(AdminScalar("SELECT count(*) FROM cliente")); }

    // The steps that complete a new file, each with the message F10 shows while it is missing.
    struct Paso
    {
        const char* mensaje;
        std::function<void(dlgCliente&)> completa;
    };
    std::vector<Paso> Pasos()
    {
        return {
            {"No ha especificado el Promotor",
             [](dlgCliente& d) { Choose(d.Promotor(), PositionOf(CatalogoUsuarios, std::string("ADM"))); }},
            {"No ha especificado la Sucursal", [](dlgCliente& d) { Choose(d.Sucursal(), 0); }},
            {"No ha especificado el Tipo de Persona", [](dlgCliente& d) { Choose(d.TipoPersona(), 0); }},
            {"No ha especificado el Estatus para la Solicitud", [](dlgCliente& d) { Choose(d.Estatus(), 1); }},
            {"No ha especificado la Ocupacion, Actividad o Giro", [](dlgCliente& d) { Choose(d.Ocupacion(), 0); }},
            {"No ha especificado el Apellido Paterno", [](dlgCliente& d) { d.Paterno()->SetValue("d'angelo"); }},
            {"No ha especificado el Nombre",
             [](dlgCliente& d) { d.Nombre()->SetValue(wxString::FromUTF8("lucía")); }},
            {"No ha especificado la CURP", [](dlgCliente& d) { Command(&d, kCURP); }},
            {"No ha especificado la Calle", [](dlgCliente& d) { d.Calle()->SetValue("calle 5 sur"); }},
            {"No ha especificado el Numero Exterior", [](dlgCliente& d) { d.NoExterior()->SetValue("12-b"); }},
            {"No ha especificado el RFC", [](dlgCliente& d) { Command(&d, kRFC); }},
            {"No ha especificado el No. de IFE", [](dlgCliente& d) { d.IFE()->SetValue("dnrl9001"); }},
            {"No ha especificado el Estado de Nacimiento",
             [](dlgCliente& d) { Choose(d.Nacimiento().Estado(), PositionOf(CatalogoEstados, 21)); }},
            {"No ha especificado el Municipio de Nacimiento",
             [](dlgCliente& d) { Choose(d.Nacimiento().Municipio(), 0); }},
            {"No ha especificado el Estado",
             [](dlgCliente& d) { Choose(d.Domicilio().Estado(), PositionOf(CatalogoEstados, 21)); }},
            {"No ha especificado el Municipio", [](dlgCliente& d) { Choose(d.Domicilio().Municipio(), 0); }},
            {"No ha especificado la Colonia", [](dlgCliente& d) { Choose(d.Domicilio().Colonia(), 0); }},
            {"No ha especificado la Localidad", [](dlgCliente& d) { Choose(d.Domicilio().Localidad(), 0); }},
            {"No ha especificado el Tipo de Cliente", [](dlgCliente& d) { Choose(d.TipoCliente(), 0); }},
            {"No ha especificado el Motivo de Ingreso", [](dlgCliente& d) { Choose(d.MotivoIngreso(), 0); }},
            {"No ha especificado el Medio por el que se Entero", [](dlgCliente& d) { Choose(d.MedioSeEntero(), 0); }},
        };
    }

    // A new file typed in lower case, complete: every step of Pasos done.
    std::unique_ptr<dlgCliente> NewComplete()
    {
        std::unique_ptr<dlgCliente> d(new dlgCliente(&owner, -1));
        for (const Paso& p : Pasos()) p.completa(*d);
        return d;
    }
};

} // namespace

// Every check in its order, each refusing with nothing written; "No" keeps the window and what was typed; Yes
// stores the file in capitals, puts it into CatalogoClientes, and the list shows it after its reload.
TEST_F(ClienteGuardarTest, ANewFileIsCheckedInOrderThenStoredInCapitalsAndListed)
{
    SetTestClock(2031, 5, 20);
    // No user and no branch to start with, so the first two checks can fail too.
    gSerie = "ZZZ";
    gSucursalID = 0;
    dlgCliente dlg(&owner, -1);
    gSerie = "ADM";
    gSucursalID = 1;
    const int before = Count();
    for (const Paso& p : Pasos()) {
        SCOPED_TRACE(p.mensaje);
        wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Error", p.mensaje));
        EXPECT_EQ(Count(), before);
        EXPECT_EQ(TransactionDepth, 0);
        p.completa(dlg);
    }
    EXPECT_EQ(Text(dlg.Clave()).substr(0, 3), "MTZ") << "a member draws the branch's next key";
    dlg.Correo()->SetValue("lucia.dangelo@correo.mx");
    dlg.IngresoMensual()->SetValue("1,234.50");
    dlg.DependientesEconomicos()->SetValue("3x");
    dlg.PeriodoAhorro()->SetValue("xx");
    dlg.Observaciones()->SetValue(wxString::FromUTF8("vende pan en la esquina, señora"));

    wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(Text(dlg.Paterno()), "d'angelo") << "No keeps what was typed";
    EXPECT_NE(dlg.GetReturnCode(), wxID_OK);

    const int32_t listed = CatalogRowCounts[34];
    wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    ASSERT_EQ(Count(), before + 1);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK) << "the window closes";
    const int32_t id = dlg.Cliente().ClienteID;
    const std::string row = AdminScalar(
        "SELECT concat_ws('|', paterno, nombre, correo, ingresomensual, dependienteseconomicos, periodoahorro, "
        "observaciones, usuario, promotor, estatusclienteid, curp = '" + std::string(dlg.Cliente().CURP) +
        "', fechasolicitud) FROM cliente WHERE clienteid = " + std::to_string(id));
    EXPECT_EQ(Utf8(FromLatin1(row)), "D'ANGELO|LUCíA|LUCIA.DANGELO@CORREO.MX|1234.50|3|0|VENDE PAN EN LA ESQUINA, "
                                     "SEñORA|ADM|ADM|2|t|2031-05-20");
    EXPECT_EQ(AdminScalar("SELECT clave FROM cliente WHERE clienteid = " + std::to_string(id)), Text(dlg.Clave()))
        << "the key drawn is the one stored";
    ASSERT_EQ(CatalogoClientes.count(id), 1u);
    EXPECT_STREQ(CatalogoClientes.at(id).Paterno, "D'ANGELO");
    EXPECT_EQ(CatalogRowCounts[34], listed + 1);

    dlgClienteGrid list(&owner);
    bool shown = false;
    for (int r = 0; r < list.Grid()->GetNumberRows(); ++r)
        shown = shown || list.Grid()->GetCellValue(r, 0) == wxString::Format("%i", id);
    EXPECT_TRUE(shown) << "the list shows the new file after its reload";
}

// A required text typed as blanks only is as missing as an empty one: F10 shows that field's message, asks
// nothing and writes no file.
TEST_F(ClienteGuardarTest, ARequiredTextOfBlanksOnlyIsMissing)
{
    struct Case
    {
        const char* mensaje;
        wxTextCtrl* (dlgCliente::*campo)() const;
    } cases[] = {
        {"No ha especificado el Apellido Paterno", &dlgCliente::Paterno},
        {"No ha especificado el Nombre", &dlgCliente::Nombre},
        {"No ha especificado la CURP", &dlgCliente::CURP},
        {"No ha especificado la Calle", &dlgCliente::Calle},
        {"No ha especificado el Numero Exterior", &dlgCliente::NoExterior},
        {"No ha especificado el RFC", &dlgCliente::RFC},
        {"No ha especificado el No. de IFE", &dlgCliente::IFE},
    };
    const int before = Count();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mensaje);
        auto dlg = NewComplete();
        (dlg.get()->*k.campo)()->SetValue("   ");
        wxTEST_DIALOG(Command(dlg.get(), kGuardar), ExpectMessage("Error", k.mensaje));
        EXPECT_EQ(Count(), before);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the window stays";
    }
}

// F10 on a stored file with nothing changed asks nothing; the same file last saved by another user asks.
TEST_F(ClienteGuardarTest, AnUnchangedFileAsksNothingUnlessAnotherUserSavedItLast)
{
    auto dlg = OpenStored(3);
    EchoCapture echo;
    Command(dlg.get(), kGuardar); // an unexpected box would fail the test
    EXPECT_EQ(dlg->Cliente().Modified, 0);
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);

    AdminExec("UPDATE cliente SET usuario = 'CJA' WHERE clienteid = 3");
    const std::string logged = AdminScalar("SELECT count(*) FROM logcliente WHERE clienteid = 3");
    auto other = OpenStored(3);
    wxTEST_DIALOG(Command(other.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(other->GetReturnCode(), wxID_OK);
    EXPECT_EQ(AdminScalar("SELECT usuario FROM cliente WHERE clienteid = 3"), "ADM");
    EXPECT_EQ(std::stoi(AdminScalar("SELECT count(*) FROM logcliente WHERE clienteid = 3")), std::stoi(logged) + 1)
        << "every save is logged";
}

// Clerk A opens a member's file from the list; clerk B records the member's withdrawal meanwhile. A's save of
// an address is refused with the message the way other refused saves show, the window stays, nothing is
// written and the withdrawal stays. Opened again (the list reloads), it saves keeping the withdrawal, and a
// second save in that window goes through after its own.
TEST_F(ClienteGuardarTest, AFileSavedOverAnotherClerksWithdrawalIsRefusedAndTheWithdrawalStays)
{
    auto dlg = OpenStored(5);
    ASSERT_EQ(dlg->Cliente().EstatusClienteID, 2);
    AdminExec("UPDATE cliente SET estatusclienteid = 3 WHERE clienteid = 5; "
              "INSERT INTO clientebaja (clienteid, motivobajaid, serie) VALUES (5, 2, 'CJA')");
    const std::string row = "SELECT cliente::text FROM cliente WHERE clienteid = 5";
    const std::string stored = AdminScalar(row);
    dlg->Calle()->SetValue("calle 9 oriente");
    wxTEST_DIALOG(Command(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo"));
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the window stays";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(AdminScalar(row), stored);

    auto again = OpenStored(5);
    again->Calle()->SetValue("calle 9 oriente");
    wxTEST_DIALOG(Command(again.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(again->GetReturnCode(), wxID_OK);
    EXPECT_EQ(AdminScalar("SELECT estatusclienteid || ' ' || calle FROM cliente WHERE clienteid = 5"),
              "3 CALLE 9 ORIENTE");
    again->Celular()->SetValue("2221112222");
    wxTEST_DIALOG(Command(again.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT celular || ' ' || calle FROM cliente WHERE clienteid = 5"),
              "2221112222 CALLE 9 ORIENTE");
}

// A member is withdrawn (BAJA, a reason, F10, Yes) only once no loan of his is authorised, in force or past
// due, and no such loan of another member has him as guarantor: otherwise the server's reason shows, the
// window stays and nothing is written. A settled or cancelled loan, a guarantee of a settled loan and the
// balances of his accounts hold nothing back, and the balances stay where they are.
TEST_F(ClienteGuardarTest, AMemberLeavesOnlyWhenNoLoanHeOwesOrGuaranteesStands)
{
    const std::string prestamoDe16 = AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 16");
    const std::string prestamosDe5 =
        AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 5 AND estatusprestamoid = 2") + ", " +
        AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 5 AND estatusprestamoid = 3");
    const std::string prestamoDe20 =
        AdminScalar("SELECT min(noprestamo) FROM prestamo WHERE clienteid = 20 AND estatusprestamoid = 3");
    // A demo guarantee's address and company, for a member made guarantor of a loan.
    auto aval = [](int clienteId, const std::string& noPrestamo) {
        return "INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, nombre, paterno, coloniaid, "
               "municipioid, estadoid) SELECT a.empresaid, p.prestamoid, c.clienteid, a.tipoviviendaid, c.nombre, "
               "c.paterno, a.coloniaid, a.municipioid, a.estadoid FROM aval a, prestamo p, cliente c WHERE a.avalid = "
               "(SELECT min(avalid) FROM aval) AND p.noprestamo = '" + noPrestamo + "' AND c.clienteid = " +
               std::to_string(clienteId);
    };
    const std::string debe = "El socio tiene préstamos sin liquidar (";
    const std::string avala = "El socio es aval de préstamos sin liquidar (";
    const std::string noBaja = "), no puede darse de baja";
    struct Case
    {
        const char* what;
        int32_t clienteId;
        std::string prepare; // SQL run first, '' for none
        std::string refused; // the message, '' when the withdrawal goes through
    } cases[] = {
        {"a loan in force", 16, "", debe + prestamoDe16 + noBaja},
        {"a past-due loan", 16, "UPDATE prestamo SET estatusprestamoid = 4 WHERE clienteid = 16",
         debe + prestamoDe16 + noBaja},
        {"an authorised loan not paid out yet", 16, "UPDATE prestamo SET estatusprestamoid = 2 WHERE clienteid = 16",
         debe + prestamoDe16 + noBaja},
        {"an authorised group loan and one in force", 5, "", debe + prestamosDe5 + noBaja},
        {"guarantor of another member's loan in force", 4, aval(4, prestamoDe20), avala + prestamoDe20 + noBaja},
        {"a cancelled loan", 16, "UPDATE prestamo SET estatusprestamoid = 5 WHERE clienteid = 16", ""},
        {"a settled loan and savings", 15, "", ""},
        // The loan granted in tranches stays authorised; what is owed is its tranche loans.
        {"a loan in tranches whose tranche loans are settled", 8,
         "UPDATE prestamo SET estatusprestamoid = 6 WHERE clienteid = 8 AND estatusprestamoid <> 6 AND "
         "prestamoid <> (SELECT prestamoid FROM prestamo WHERE clienteid = 8 AND noministraciones > 1 AND "
         "prestamopadreid IS NULL)",
         ""},
        {"guarantor of a settled loan", 17,
         aval(17, AdminScalar("SELECT noprestamo FROM prestamo WHERE clienteid = 15 AND estatusprestamoid = 6")), ""},
    };
    const int motivo = 1; // the second reason of the list
    const int32_t motivoId = std::next(CatalogoMotivoBaja.begin(), motivo)->first;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (!k.prepare.empty()) AdminExec(k.prepare);
        const std::string id = std::to_string(k.clienteId);
        const std::string written = "SELECT (SELECT k::text FROM cliente k WHERE clienteid = " + id +
                                    ") || (SELECT count(*) FROM logcliente WHERE clienteid = " + id +
                                    ") || (SELECT count(*) FROM clientebaja WHERE clienteid = " + id + ")";
        const std::string saldos = "SELECT string_agg(contratoid || ':' || saldo, ' ' ORDER BY contratoid) FROM "
                                   "contrato WHERE clienteid = " + id;
        const std::string before = AdminScalar(written), balances = AdminScalar(saldos);
        auto dlg = OpenStored(k.clienteId);
        ASSERT_EQ(Items(dlg->Estatus()), std::vector<std::string>{"BAJA"});
        Choose(dlg->Estatus(), 0);
        Choose(dlg->MotivoBaja(), motivo);
        if (k.refused.empty()) {
            wxTEST_DIALOG(Command(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
            EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
            EXPECT_EQ(AdminScalar("SELECT estatusclienteid FROM cliente WHERE clienteid = " + id), "3");
            EXPECT_EQ(AdminScalar("SELECT fultimomotivobajaid(" + id + ")"), std::to_string(motivoId));
        } else {
            wxTEST_DIALOG(Command(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", k.refused.c_str()));
            EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the window stays";
            EXPECT_EQ(AdminScalar(written), before) << "nothing written";
        }
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(AdminScalar(saldos), balances);
    }
}

// Status 1 or 4 shows one blank, status 2 draws the branch's next key and keeps a real one; a branch change
// under status 2 draws that branch's key; a refused key shows the server's text and leaves "Clave:".
TEST_F(ClienteGuardarTest, TheStatusAndTheBranchDecideTheKey)
{
    AddSecondBranch(m_dbName);
    LoadCatalogSucursales();
    dlgCliente dlg(&owner, -1);
    const std::string next = AdminScalar("SELECT fclaveclientesiguiente(1)");
    Choose(dlg.Estatus(), 0); // SOLICITUD
    EXPECT_EQ(Text(dlg.Clave()), " ");
    Choose(dlg.Estatus(), 1); // SOCIO
    EXPECT_EQ(Text(dlg.Clave()), next);
    EXPECT_EQ(dlg.Cliente().Clave, next);
    dlg.Clave()->ChangeValue("MTZ000777");
    Choose(dlg.Estatus(), 1);
    EXPECT_EQ(Text(dlg.Clave()), "MTZ000777") << "a real key stays";

    Choose(dlg.Sucursal(), PositionOf(CatalogoSucursales, SecondBranch::SucursalID));
    EXPECT_EQ(dlg.Cliente().SucursalID, SecondBranch::SucursalID);
    EXPECT_EQ(Text(dlg.Clave()), AdminScalar("SELECT fclaveclientesiguiente(2)"));
    EXPECT_EQ(Text(dlg.Clave()).substr(0, 3), "THN");

    // The server refuses the next key: "Error" with its text, the field as it was.
    AdminExec("CREATE FUNCTION zt_stub.fclaveclientesiguiente(integer) RETURNS text LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'Sin claves disponibles'; END $$;");
    const wxString shown = dlg.Clave()->GetValue();
    wxTEST_DIALOG(Choose(dlg.Sucursal(), PositionOf(CatalogoSucursales, 1)),
                  ExpectMessage("Error", "Sin claves disponibles"));
    EXPECT_EQ(dlg.Clave()->GetValue(), shown);
    Choose(dlg.Estatus(), 0);
    dlg.Clave()->ChangeValue("");
    wxTEST_DIALOG(Choose(dlg.Estatus(), 1), ExpectMessage("Error", "Sin claves disponibles"));
    EXPECT_EQ(Text(dlg.Clave()), "");
    EXPECT_STREQ(dlg.Cliente().Clave, next.c_str()) << "the record keeps its key";
    EXPECT_EQ(TransactionDepth, 0);

    // Saved with status 1, the key is one blank.
    Choose(dlg.Estatus(), 0);
    for (const Paso& p : Pasos())
        if (std::string(p.mensaje).find("Estatus") == std::string::npos) p.completa(dlg);
    Choose(dlg.Estatus(), 0);
    wxTEST_DIALOG(Command(&dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT '[' || clave || ']' FROM cliente WHERE clienteid = " +
                          std::to_string(dlg.Cliente().ClienteID)),
              "[ ]");
}

// Estado civil 2 offers every régimen but 1; another offers 1 alone and a régimen no longer allowed goes.
TEST_F(ClienteGuardarTest, TheMarriageRuleRefillsAndResetsTheRegime)
{
    auto dlg = OpenStored(3); // married, SOCIEDAD CONYUGAL
    const int32_t casado = 2;
    ASSERT_EQ(dlg->Cliente().EstadoCivilID, casado);
    const int32_t regimen = dlg->Cliente().RegimenBienesID;
    ASSERT_NE(regimen, 1);
    Choose(dlg->EstadoCivil(), PositionOf(CatalogoEstadoCivil, 1)); // single
    EXPECT_EQ(Items(dlg->RegimenBienes()), std::vector<std::string>{"NO APLICA"});
    EXPECT_EQ(dlg->Cliente().RegimenBienesID, 1) << "the one entry left";
    EXPECT_EQ(Text(dlg->RegimenBienes()), "NO APLICA");
    EXPECT_TRUE(dlg->RegimenBienes()->IsEnabled());

    Choose(dlg->EstadoCivil(), PositionOf(CatalogoEstadoCivil, casado));
    EXPECT_EQ(Items(dlg->RegimenBienes()), (std::vector<std::string>{"SOCIEDAD CONYUGAL", "SEPARACION DE BIENES"}));
    EXPECT_EQ(dlg->Cliente().RegimenBienesID, 0) << "NO APLICA is no régimen of a marriage";
    EXPECT_EQ(Text(dlg->RegimenBienes()), "");
    Choose(dlg->RegimenBienes(), 1);
    EXPECT_EQ(dlg->Cliente().RegimenBienesID, 3);
    Choose(dlg->EstadoCivil(), PositionOf(CatalogoEstadoCivil, casado));
    EXPECT_EQ(dlg->Cliente().RegimenBienesID, 3) << "an allowed régimen stays";
    EXPECT_EQ(Text(dlg->RegimenBienes()), "SEPARACION DE BIENES");

    // A new file's régimen list turns on with the first choice.
    dlgCliente nuevo(&owner, -1);
    Choose(nuevo.EstadoCivil(), PositionOf(CatalogoEstadoCivil, 1));
    EXPECT_TRUE(nuevo.RegimenBienes()->IsEnabled());
    EXPECT_EQ(nuevo.RegimenBienes()->GetBackgroundColour(), wxColour(255, 255, 200));
}

// The other lists write their ids as they resolve: by position, or by text; the echo as the window gives it.
TEST_F(ClienteGuardarTest, TheListsWriteTheirIdsAndEcho)
{
    auto dlg = OpenStored(5);
    EchoCapture echo;
    Choose(dlg->Sexo(), 0);
    Choose(dlg->Ocupacion(), 1);
    Choose(dlg->TipoPersona(), 1);
    Choose(dlg->Estatus(), 0); // a member may only be withdrawn
    Choose(dlg->MotivoBaja(), 0);
    const cCliente& c = dlg->Cliente();
    EXPECT_EQ(c.Sexo, 0);
    EXPECT_EQ(c.OcupacionID, std::next(CatalogoOcupacionesPorNombre.begin())->second.OcupacionID);
    EXPECT_EQ(c.PersonaID, 2);
    EXPECT_EQ(c.EstatusClienteID, 3);
    EXPECT_TRUE(dlg->MotivoBaja()->IsEnabled());
    EXPECT_EQ(c.MotivoBajaID, CatalogoMotivoBaja.begin()->first);
    const std::string ocupacion = std::to_string(c.OcupacionID);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sexo 0", "1", "Ocupacion " + ocupacion, "1", "Valor Combo MORAL",
                                                      "Valor Combo MORAL", "Persona 2", "0", "Estatus Cliente 3", "0",
                                                      "MotivoBaja" + std::to_string(c.MotivoBajaID)}));
}

// The birth date asks the server for the age; RFC and CURP send the names as typed, quotes escaped.
TEST_F(ClienteGuardarTest, AgeRfcAndCurpComeFromTheServer)
{
    dlgCliente dlg(&owner, -1);
    dlg.Paterno()->SetValue("d'angelo");
    dlg.Materno()->SetValue("ruiz");
    dlg.Nombre()->SetValue("francesca");
    dlg.FechaNacimiento()->SetValue(wxDateTime(19, wxDateTime::May, 1987));
    EchoCapture echo;
    wxDateEvent changed(dlg.FechaNacimiento(), dlg.FechaNacimiento()->GetValue(), wxEVT_DATE_CHANGED);
    dlg.FechaNacimiento()->ProcessWindowEvent(changed);
    EXPECT_EQ(Text(dlg.Edad()), AdminScalar("SELECT fedad('1987-05-19')"));
    EXPECT_STREQ(dlg.Cliente().FechaNacimiento.TextoSQL, "1987-05-19");
    Command(&dlg, kRFC);
    EXPECT_EQ(Text(dlg.RFC()), "DARF870519MV2");
    Choose(dlg.Sexo(), 1);
    Choose(dlg.Nacimiento().Estado(), PositionOf(CatalogoEstados, 21));
    Command(&dlg, kCURP);
    EXPECT_EQ(Text(dlg.CURP()), AdminScalar("SELECT fcurp('D''ANGELO', 'RUIZ', 'FRANCESCA', '1987-05-19', 1, 21)"));
    EXPECT_EQ(Text(dlg.CURP()).substr(0, 13), "DARF870519MPL");
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, "select * from fedad('1987-05-19')"));
    EXPECT_TRUE(Contains(lines, "select * from frfc('d''angelo', 'ruiz', 'francesca', '1987-05-19')"));
    EXPECT_TRUE(Contains(lines, "select * from fcurp('d''angelo', 'ruiz', 'francesca', '1987-05-19', 1, 21)"));
}

// The spouse: the search fills the names, a search closed without a choice changes nothing, a key of no
// client is saved as 0 and said so.
TEST_F(ClienteGuardarTest, TheSpouseComesFromTheSearchOrTheTypedKey)
{
    auto dlg = OpenStored(4); // married to client 3
    dlg->ClaveConyugeField()->ChangeValue("");
    wxTEST_DIALOG(Command(dlg.get(), kBuscarConyuge), SearchAndChoose(nullptr));
    EXPECT_EQ(Text(dlg->PaternoConyuge()), "PEÑA") << "closed without a choice: nothing changes";

    wxTEST_DIALOG(Command(dlg.get(), kBuscarConyuge), SearchAndChoose("torres"));
    const std::string torres = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 7");
    EXPECT_EQ(Text(dlg->ClaveConyugeField()), torres);
    EXPECT_EQ(Text(dlg->PaternoConyuge()), "TORRES");
    EXPECT_EQ(Text(dlg->NombreConyuge()), "MIGUEL ÁNGEL");

    // A typed key is looked up in capitals at save.
    dlg->ClaveConyugeField()->ChangeValue(wxString(torres).Lower());
    wxTEST_DIALOG(Command(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT clienteconyugeid FROM cliente WHERE clienteid = 4"), "7");

    auto again = OpenStored(4);
    again->ClaveConyugeField()->ChangeValue("zz-999");
    wxTEST_DIALOG(Command(again.get(), kGuardar),
                  ExpectMessage("Información", "La clave ZZ-999 no corresponde a un cliente"),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT coalesce(clienteconyugeid, 0) FROM cliente WHERE clienteid = 4"), "0");
}

// A spouse whose key cannot be read opens with an empty key; the next save keeps him, and a key typed then
// still names the spouse the save takes.
TEST_F(ClienteGuardarTest, ASpouseWhoseKeyCannotBeReadStaysTheSpouse)
{
    FailFunction("fbuscaclavecliente", "integer", "TABLE (clave text)", "claves no disponibles");
    std::unique_ptr<dlgCliente> dlg;
    wxTEST_DIALOG(dlg = OpenStored(4), ExpectMessage("Error", "claves no disponibles"));
    EXPECT_EQ(Text(dlg->ClaveConyugeField()), "");
    EXPECT_EQ(Text(dlg->PaternoConyuge()), "PEÑA");
    dlg->Puesto()->ChangeValue("CAJERO");
    wxTEST_DIALOG(Command(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT clienteconyugeid || ' ' || puesto FROM cliente WHERE clienteid = 4"), "3 CAJERO");

    std::unique_ptr<dlgCliente> again;
    wxTEST_DIALOG(again = OpenStored(4), ExpectMessage("Error", "claves no disponibles"));
    again->ClaveConyugeField()->ChangeValue(AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 7"));
    wxTEST_DIALOG(Command(again.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT clienteconyugeid FROM cliente WHERE clienteid = 4"), "7");
}
