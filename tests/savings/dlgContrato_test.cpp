// The contract editor on the demo data: a new contract from its product's defaults with its beneficiaries in one
// transaction, the server's refusals, the numbers drawn at the save, a stored contract's closed form, the
// cancellation of an investment awaiting its funding, and the classification table.
#include <gtest/gtest.h>
#include "common/Guarded.h"
#include "savings/ContratoTestSupport.h"
#include "support/GridCursor.h"

namespace {

// The ten controls of the form, by name, and whether they are on.
std::string EnabledControls(const dlgContrato& d)
{
    const std::pair<const char*, wxWindow*> controls[] = {
        {"Promotor", d.Promotor()},     {"Producto", d.Producto()}, {"NoContrato", d.NoContrato()},
        {"Fecha", d.FechaContrato()},   {"Vence", d.Vencimiento()}, {"Monto", d.Monto()},
        {"Tasa", d.Tasa()},             {"Accion", d.Accion()},     {"CtaEje", d.CuentaEje()},
        {"Estatus", d.Estatus()}};
    std::string on;
    for (const auto& c : controls)
        if (c.second->IsEnabled()) on += std::string(on.empty() ? "" : " ") + c.first;
    return on;
}

std::string Day(const wxDatePickerCtrl* picker) { return Utf8(picker->GetValue().FormatISODate()); }

} // namespace

class dlgContratoTest : public ContratoTest
{
protected:
    int Count(const char* table) const { return Number(std::string("SELECT count(*) FROM ") + table); }
};

// The classification decides which controls a product turns on: as data, and as the editor shows them.
TEST_F(dlgContratoTest, TheClassificationTableDecidesTheControls)
{
    struct Case
    {
        int clasificacion;
        ControlesContrato controles;
    } cases[] = {
        {1, {false, true, false, false, false}},
        {2, {false, true, true, true, false}},
        {3, {false, false, false, false, false}},
        {0, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clasificacion);
        const ControlesContrato got = ControlesPorClasificacion(c.clasificacion);
        EXPECT_EQ(got.noContrato, c.controles.noContrato);
        EXPECT_EQ(got.fechaContrato, c.controles.fechaContrato);
        EXPECT_EQ(got.condiciones, c.controles.condiciones);
        EXPECT_EQ(got.estatusAlAbrir, c.controles.estatusAlAbrir);
        EXPECT_EQ(got.estatusAlElegir, c.controles.estatusAlElegir);
    }
    // A new contract: nothing but the promoter and the product until a product is chosen.
    struct Product
    {
        const char* code;
        const char* enabled;
        const char* estatus;
    } products[] = {
        {"AA ", "Promotor Producto Fecha", "ACTIVO"},
        {"PS ", "Promotor Producto", "ACTIVO"},
        {"PF ", "Promotor Producto Fecha Vence Monto Tasa Accion CtaEje", "POR DEPOSITAR"},
    };
    for (const Product& p : products) {
        SCOPED_TRACE(p.code);
        dlgContrato d(&owner, 5, 0, Loaded(0));
        EXPECT_EQ(EnabledControls(d), "Promotor Producto");
        PickEntry(d.Producto(), EntryStartingWith(d.Producto(), p.code));
        EXPECT_EQ(EnabledControls(d), p.enabled);
        EXPECT_EQ(Utf8(d.Estatus()->GetValue()), p.estatus);
    }
}

// A new investment on 1 March: the session user, the previewed number, today twice; the product gives 30 May
// and its rate; two beneficiaries go with it in the save and a third removed first does not.
TEST_F(dlgContratoTest, ANewInvestmentTakesItsProductsTermsAndItsBeneficiaries)
{
    SetTestClock(2031, 3, 1);
    const std::string next = Scalar("SELECT fcontratosiguiente()");
    const int contratos = Count("contrato"), beneficiarios = Count("beneficiario");
    EchoCapture echo;
    dlgContrato d(&owner, 5, 0, Loaded(0));
    EXPECT_EQ(Utf8(d.GetTitle()), "Apertura de cuenta o contrato");
    EXPECT_EQ(Utf8(d.Promotor()->GetValue()), Utf8(FromLatin1(CatalogoUsuarios.at("ADM").Nombre)));
    EXPECT_STREQ(d.Contrato().Serie, "ADM");
    EXPECT_EQ(Utf8(d.NoContrato()->GetValue()), next);
    EXPECT_EQ(Day(d.FechaContrato()), "2031-03-01");
    EXPECT_EQ(Day(d.Vencimiento()), "2031-03-01");
    EXPECT_EQ(d.Estatus()->GetCount(), CatalogoEstatusContrato.size());
    EXPECT_EQ(Utf8(d.Estatus()->GetValue()), "ACTIVO");
    EXPECT_EQ(Utf8(d.Accion()->GetValue()), "");
    EXPECT_EQ(d.Beneficiarios()->GetNumberRows(), 1) << "one empty row to start";
    EXPECT_TRUE(Contains(echo.Lines(), "SELECT * from fcontratosiguiente();"));
    EXPECT_TRUE(Contains(echo.Lines(), "PromotorADM"));
    // Editing before any row is clicked.
    wxTEST_DIALOG(SendCommand(&d, kEditarPartida), ExpectMessage("Error", "Seleccione el registro"));

    echo.Clear();
    PickEntry(d.Producto(), EntryStartingWith(d.Producto(), "PF "));
    EXPECT_EQ(d.Clasificacion(), 2);
    EXPECT_EQ(Day(d.Vencimiento()), "2031-05-30");
    EXPECT_EQ(Utf8(d.Tasa()->GetValue()), "6.50");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"1", "query SELECT * FROM sproductop('PF');", "PF", "2",
                                                      "Fecha Vencimiento 30/05/2031"}));
    d.Monto()->SetValue("25,000");
    PickEntry(d.Accion(), 3);
    EXPECT_EQ(d.Contrato().AccionVencimiento, 3);
    // Changing the contract date afterwards does not move the maturity.
    d.FechaContrato()->SetValue(wxDateTime(2, wxDateTime::Mar, 2031));
    EXPECT_EQ(Day(d.Vencimiento()), "2031-05-30");
    d.FechaContrato()->SetValue(wxDateTime(1, wxDateTime::Mar, 2031));

    wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("Ana", "Ruiz", "ESPOSA", "60"));
    wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("Luis", "O'Brien", "HIJO", "40"));
    wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("Pedro", "Paz", "SOBRINO", "10"));
    EXPECT_EQ(GridRows(d.Beneficiarios(), 3), (std::vector<std::string>{"1|Ana Ruiz |60.00", "2|Luis O'Brien |40.00",
                                                                      "3|Pedro Paz |10.00"}));
    ClickCell(d.Beneficiarios(), 2);
    wxTEST_DIALOG(SendCommand(&d, kEliminarPartida), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    EXPECT_EQ(GridRows(d.Beneficiarios(), 3), (std::vector<std::string>{"1|Ana Ruiz |60.00", "2|Luis O'Brien |40.00"}));
    EXPECT_EQ(d.BeneficiarioRow(), -1) << "the rows moved: nothing stays picked";
    EXPECT_EQ(BeneficiariosContrato.size(), 3u);
    EXPECT_EQ(BeneficiariosContrato.at(2).Deleted, 1);

    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Count("contrato"), contratos) << "No writes nothing";
    EXPECT_NE(d.GetReturnCode(), wxID_OK);

    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(d.GetReturnCode(), wxID_OK);
    ASSERT_EQ(Count("contrato"), contratos + 1);
    const long id = d.Contrato().ContratoID;
    EXPECT_EQ(Scalar("SELECT concat_ws('|', sucursalid, promotor, productopid, clienteid, usuario, nocontrato, "
                     "fechacontrato, fechavencimiento, monto, tasa, accionvencimiento, fechaultimopagointeres, "
                     "estatuscontratoid) FROM contrato WHERE contratoid = " + std::to_string(id)),
              "1|ADM|PF|5|ADM|" + next + "|2031-03-01|2031-05-30|25000.00|6.5000|3|2031-03-01|4");
    EXPECT_EQ(Count("beneficiario"), beneficiarios + 2);
    EXPECT_EQ(Scalar("SELECT string_agg(nombre || ' ' || paterno || ' ' || porcentaje, ', ' ORDER BY beneficiarioid) "
                     "FROM beneficiario WHERE contratoid = " + std::to_string(id)),
              "Ana Ruiz 60.00, Luis O'Brien 40.00");
}

// Another workstation raised the investment product's rate and shortened its term after this one read the
// catalogue: a new investment proposes them and is written with them, not with the copy read earlier.
TEST_F(dlgContratoTest, ANewInvestmentTakesItsProductAsStoredNow)
{
    SetTestClock(2031, 3, 1);
    AdminExec("UPDATE productop SET tasa = 7.25, plazodefault = 60 WHERE productopid = 'PF'");
    dlgContrato d(&owner, 6, 0, Loaded(0));
    PickEntry(d.Producto(), EntryStartingWith(d.Producto(), "PF "));
    EXPECT_EQ(Utf8(d.Tasa()->GetValue()), "7.25");
    EXPECT_EQ(Day(d.Vencimiento()), "2031-04-30");
    wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("ROSA", "CRUZ", "MADRE", "100"));
    d.Monto()->SetValue("2,000");
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT fechavencimiento || '|' || tasa FROM contrato WHERE contratoid = " +
                     std::to_string(d.Contrato().ContratoID)),
              "2031-04-30|7.2500");
}

// The server refuses an amount outside the product's range: its message, the editor open, nothing written; the
// corrected save goes through. A maturity before the contract date is refused before anything is asked.
TEST_F(dlgContratoTest, RefusalsLeaveTheEditorOpenAndNothingWritten)
{
    const int contratos = Count("contrato"), beneficiarios = Count("beneficiario");
    dlgContrato d(&owner, 6, 0, Loaded(0));
    PickEntry(d.Producto(), EntryStartingWith(d.Producto(), "PF "));
    wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("ROSA", "CRUZ", "MADRE", "100"));
    d.Monto()->SetValue("500");
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El monto de la inversión debe estar entre 1,000.00 y 5,000,000.00"));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Count("contrato"), contratos);
    EXPECT_EQ(Count("beneficiario"), beneficiarios);
    EXPECT_NE(d.GetReturnCode(), wxID_OK);
    EXPECT_EQ(d.Contrato().NotFound, 1) << "still a new contract";

    d.Vencimiento()->SetValue(d.FechaContrato()->GetValue() - wxDateSpan::Day());
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato),
                  ExpectMessage("Error", "La fecha de vencimiento no puede ser menor que la del contrato"));
    d.Vencimiento()->SetValue(d.FechaContrato()->GetValue() + wxDateSpan::Days(60));

    d.Monto()->SetValue("1,500.50");
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Count("contrato"), contratos + 1);
    EXPECT_EQ(Count("beneficiario"), beneficiarios + 1);
    EXPECT_EQ(Scalar("SELECT monto FROM contrato WHERE contratoid = " + std::to_string(d.Contrato().ContratoID)),
              "1500.50");
}

// Two editors preview the same number; both save, the second under the next free one.
TEST_F(dlgContratoTest, TwoEditorsPreviewingOneNumberBothSave)
{
    const std::string next = Scalar("SELECT fcontratosiguiente()");
    dlgContrato uno(&owner, 5, 0, Loaded(0));
    dlgContrato dos(&owner, 6, 0, Loaded(0));
    EXPECT_EQ(Utf8(uno.NoContrato()->GetValue()), next);
    EXPECT_EQ(Utf8(dos.NoContrato()->GetValue()), next);
    for (dlgContrato* d : {&uno, &dos}) {
        PickEntry(d->Producto(), EntryStartingWith(d->Producto(), "AA "));
        wxTEST_DIALOG(SendCommand(d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
    const std::string numbers = Scalar("SELECT string_agg(nocontrato::text, ',' ORDER BY contratoid) FROM contrato "
                                       "WHERE contratoid IN (" + std::to_string(uno.Contrato().ContratoID) + ", " +
                                       std::to_string(dos.Contrato().ContratoID) + ")");
    EXPECT_EQ(numbers, next + "," + std::to_string(std::stoi(next) + 1));
}

// An active savings account opens with its form closed; a beneficiary added saves, the account keeps the user
// who registered it and records who changed it. Its terms cannot change: the server refuses them.
TEST_F(dlgContratoTest, AStoredActiveContractTakesBeneficiariesOnly)
{
    const long id = ContratoDe(5, "AA");
    AdminExec("UPDATE contrato SET usuario = 'CJA' WHERE contratoid = " + std::to_string(id));
    dlgContrato d(&owner, 5, id, Loaded(id));
    EXPECT_EQ(EnabledControls(d), "");
    EXPECT_TRUE(d.BeneficiariosTools()->IsEnabled());
    EXPECT_EQ(Utf8(d.Producto()->GetValue()), "AA AHORRO ORDINARIO");
    EXPECT_EQ(Utf8(d.Estatus()->GetValue()), "ACTIVO");
    EXPECT_EQ(d.Estatus()->GetCount(), 0u);
    EXPECT_EQ(d.Beneficiarios()->GetNumberRows(), 0);

    wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("KEVIN", "O'BRIEN", "HERMANO", "100"));
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT concat_ws('|', usuario, usuariomodifico, estatuscontratoid) FROM contrato "
                     "WHERE contratoid = " + std::to_string(id)),
              "CJA|ADM|1");
    EXPECT_EQ(Scalar("SELECT string_agg(nombre, ',') FROM beneficiario WHERE contratoid = " + std::to_string(id)),
              "KEVIN");

    // A term change of an active contract, sent as it would be, is refused and leaves nothing.
    cContrato c = Loaded(id);
    c.SetFechaVencimiento(c.FechaContrato.AddDays(30));
    wxTEST_DIALOG(EXPECT_FALSE(RunGuarded([&] { c.Update(); })),
                  ExpectMessage("Error", "Solo se pueden modificar las condiciones de una inversión por depositar"));
    EXPECT_EQ(Scalar("SELECT fechavencimiento = fechacontrato FROM contrato WHERE contratoid = " + std::to_string(id)),
              "t");
}

// A beneficiary clicked, then the cursor moved to the third by the arrow keys: Editar opens the highlighted one,
// and Eliminar removes it, as the save then stores; the one clicked keeps its share.
TEST_F(dlgContratoTest, TheBeneficiaryToolsActOnTheRowTheKeyboardMovedToAfterAClick)
{
    const long id = ContratoDe(3, "PF");
    const std::string stored = "SELECT string_agg(split_part(nombre, ' ', 1), ',' ORDER BY beneficiarioid) "
                               "FROM beneficiario WHERE contratoid = " + std::to_string(id);
    ASSERT_EQ(Scalar(stored), "ANA,LUIS,ROSA");
    for (const int tool : {kEditarPartida, kEliminarPartida}) {
        SCOPED_TRACE(tool == kEditarPartida ? "Editar" : "Eliminar");
        dlgContrato d(&owner, 3, id, Loaded(id));
        wxGrid* grid = d.Beneficiarios();
        ClickThenArrowDown(grid, 0, 2);
        ASSERT_EQ(grid->GetGridCursorRow(), 2);
        if (tool == kEditarPartida) {
            wxTEST_DIALOG(SendCommand(&d, tool), DriveDialog<dlgBeneficiario>([](dlgBeneficiario* b) {
                              EXPECT_EQ(b->Partida(), 2);
                              EXPECT_EQ(Utf8(b->Nombre()->GetValue()), "ROSA MARÍA");
                              return wxID_CANCEL;
                          }));
            continue;
        }
        wxTEST_DIALOG(SendCommand(&d, tool), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
        EXPECT_EQ(GridRows(grid, 3), (std::vector<std::string>{"1|ANA ISABEL MARTÍNEZ SÁNCHEZ|50.00",
                                                                "2|LUIS FERNANDO PEÑA MARTÍNEZ|30.00"}));
        wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_EQ(Scalar(stored), "ANA,LUIS");
    }
}

// The demo investment awaiting its funding opens with its terms editable and can be cancelled: its status list
// offers only that.
TEST_F(dlgContratoTest, AnInvestmentAwaitingItsFundingCanBeCancelled)
{
    const long id = ContratoDe(3, "PF");
    dlgContrato d(&owner, 3, id, Loaded(id));
    EXPECT_EQ(EnabledControls(d), "Promotor Producto Fecha Vence Monto Tasa Accion CtaEje Estatus");
    EXPECT_EQ(Utf8(d.Estatus()->GetValue()), "POR DEPOSITAR");
    ASSERT_EQ(d.Estatus()->GetCount(), 1u);
    EXPECT_EQ(Utf8(d.Estatus()->GetString(0)), "CANCELADO");
    EXPECT_EQ(Utf8(d.Monto()->GetValue()), "25,000.00");
    EXPECT_EQ(Utf8(d.Accion()->GetValue()), "Retiro de Capital+Interes");
    EXPECT_EQ(GridRows(d.Beneficiarios(), 3),
              (std::vector<std::string>{"1|ANA ISABEL MARTÍNEZ SÁNCHEZ|50.00", "2|LUIS FERNANDO PEÑA MARTÍNEZ|30.00",
                                        "3|ROSA MARÍA PEÑA RAMÍREZ|20.00"}));
    // Removing two, one after the other, removes exactly those two; the rest is numbered again.
    ClickCell(d.Beneficiarios(), 0);
    wxTEST_DIALOG(SendCommand(&d, kEliminarPartida), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    ClickCell(d.Beneficiarios(), 1);
    wxTEST_DIALOG(SendCommand(&d, kEliminarPartida), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    EXPECT_EQ(GridRows(d.Beneficiarios(), 3), (std::vector<std::string>{"1|LUIS FERNANDO PEÑA MARTÍNEZ|30.00"}));
    // Editing the row that is left through a double click.
    wxTEST_DIALOG(ClickCell(d.Beneficiarios(), 0, wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgBeneficiario>([](dlgBeneficiario* b) {
                      EXPECT_EQ(b->Partida(), 1);
                      return wxID_CANCEL;
                  }));

    PickEntry(d.Estatus(), 0);
    EXPECT_EQ(d.Contrato().Estatus, 3);
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT estatuscontratoid FROM contrato WHERE contratoid = " + std::to_string(id)), "3");
    EXPECT_EQ(Scalar("SELECT string_agg(nombre, ',') FROM beneficiario WHERE contratoid = " + std::to_string(id)),
              "LUIS FERNANDO");
}

// An offer is cancelled with the terms it has, whatever its product became after it was opened: withdrawn, or with
// ranges the offer no longer fits. Terms changed together with the cancellation are refused, the editor open.
TEST_F(dlgContratoTest, AnOfferIsCancelledWhateverItsProductBecame)
{
    auto oferta = [&] {
        return Number("SELECT icontrato(1, 'ADM', 'PF', 0, 6, 'ADM', 0, 0, '2026-03-16', '2026-09-12', 25000, 6.50, "
                      "1, '', 0, 0, 0, 4)");
    };
    const struct
    {
        const char *what, *cambio;
    } cases[] = {
        {"withdrawn", "activo = false"},
        {"a shorter term", "plazofinal = 90"},
        {"a larger amount", "montoinicial = 50000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = oferta();
        AdminExec(std::string("UPDATE productop SET ") + c.cambio + " WHERE productopid = 'PF'");
        dlgContrato d(&owner, 6, id, Loaded(id));
        PickEntry(d.Estatus(), 0);
        wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_EQ(Scalar("SELECT concat_ws('|', estatuscontratoid, monto, fechacontrato, fechavencimiento, "
                         "usuariomodifico) FROM contrato WHERE contratoid = " + std::to_string(id)),
                  "3|25000.00|2026-03-16|2026-09-12|ADM");
        AdminExec("UPDATE productop SET activo = true, plazofinal = 360, montoinicial = 1000 WHERE productopid = 'PF'");
    }

    const long id = oferta();
    dlgContrato d(&owner, 6, id, Loaded(id));
    d.Monto()->SetValue("30,000.00");
    PickEntry(d.Estatus(), 0);
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", ("La inversión " + Scalar("SELECT nocontrato FROM contrato WHERE contratoid = " +
                                                                   std::to_string(id)) +
                                          " se cancela con sus condiciones: deshaga los cambios antes de cancelarla")
                                             .c_str()));
    EXPECT_NE(d.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Scalar("SELECT estatuscontratoid || '|' || monto FROM contrato WHERE contratoid = " + std::to_string(id)),
              "4|25000.00");
    d.Monto()->SetValue("25,000.00");
    wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT estatuscontratoid FROM contrato WHERE contratoid = " + std::to_string(id)), "3");
}

// Picking another product and the first one back: a new contract's status follows each product, a stored offer's
// stays awaiting its funding, and so does its save, whether it is saved with the other product (refused) or only
// after the first is back. Only "CANCELADO" chosen in the list cancels an offer.
TEST_F(dlgContratoTest, PickingAProductNeverChangesAStoredOffersStatus)
{
    struct Case
    {
        const char* what;
        bool stored;
        bool saveInBetween; // saved with the other product before the first is picked back
        const char* shown;  // the status after PF, AA and PF again
    } cases[] = {
        {"a new contract", false, false, "POR DEPOSITAR|ACTIVO|POR DEPOSITAR"},
        {"a stored offer", true, false, "POR DEPOSITAR|POR DEPOSITAR|POR DEPOSITAR"},
        {"a stored offer saved with the other product", true, true, "POR DEPOSITAR|POR DEPOSITAR|POR DEPOSITAR"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BeneficiariosContrato.clear();
        // An offer as its product proposes it: 90 days at 6.50 %.
        const long id = k.stored ? Number("SELECT icontrato(1, 'ADM', 'PF', 0, 6, 'ADM', 0, 0, '2026-03-16', "
                                          "'2026-06-14', 10000, 6.50, 1, '', 0, 0, 0, 4)")
                                 : 0;
        dlgContrato d(&owner, 6, id, Loaded(id));
        if (!k.stored) {
            d.FechaContrato()->SetValue(wxDateTime(16, wxDateTime::Mar, 2026));
            d.Monto()->SetValue("10,000.00");
        }
        std::string shown;
        for (const char* producto : {"PF ", "AA ", "PF "}) {
            if (k.saveInBetween && std::string(producto) == "PF " && !shown.empty()) {
                wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                              ExpectMessage("Error", "El producto AA no es de inversión"));
                EXPECT_NE(d.GetReturnCode(), wxID_OK);
            }
            PickEntry(d.Producto(), EntryStartingWith(d.Producto(), producto));
            shown += (shown.empty() ? "" : "|") + Utf8(d.Estatus()->GetValue());
        }
        EXPECT_EQ(shown, k.shown);
        wxTEST_DIALOG(SendCommand(&d, kNuevaPartida), CaptureBeneficiario("ROSA", "CRUZ", "MADRE", "100"));
        wxTEST_DIALOG(SendCommand(&d, kGuardarContrato), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
        EXPECT_EQ(Scalar("SELECT concat_ws('|', productopid, estatuscontratoid, monto, fechacontrato, fechavencimiento, "
                         "tasa) FROM contrato WHERE contratoid = " + std::to_string(d.Contrato().ContratoID)),
                  "PF|4|10000.00|2026-03-16|2026-06-14|6.5000");
    }
}
