// The savings product editor against the demo catalogue: opening, saving new and existing products, the
// database's refusals, the choices and the account searches.
#include "common/AccountChoice.h"
#include "common/Help.h"
#include "savings/ProductoTestSupport.h"
#include "savings/dlgProductop.h"
#include <functional>
#include <map>
#include <thread>
#include <vector>
#include <wx/checkbox.h>

namespace {

const int kGuardar = 10025;
const int kBuscarMovimiento = 10027; // also F3
const int kBuscarISR = 10028;
const int kBuscarIDE = 10029;

using Editor = WindowPtr<dlgProductop>;

Editor Open(int position)
{
    return Editor(new dlgProductop(nullptr, position));
}

// The 27 columns of a stored product as sproductop returns them.
std::vector<std::string> StoredRow(const char* code)
{
    RunCommand(FormatCommand("SELECT * FROM sproductop('%s');", code), Echo::None);
    std::vector<std::string> row;
    if (ResultRows() > 0)
        for (int c = 0; c < 27; ++c)
            row.push_back(ResultValue(0, c));
    SetSessionResult(nullptr);
    return row;
}

void Type(wxTextCtrl* field, const char* text)
{
    field->ChangeValue(wxString::FromUTF8(text));
}

void PickAccount(dlgProductop* dlg, dlgProductop::Cuenta c, const char* code)
{
    const int entry = EntryStartingWith(dlg->CuentaChoice(c), (std::string(code) + " ").c_str());
    ASSERT_GE(entry, 0) << code;
    PickEntry(dlg->CuentaChoice(c), entry);
}

// A new product that the database accepts: ordinary savings with its movement account, no tax flags.
void FillValid(dlgProductop* dlg, const char* code, bool pickClassification = true)
{
    Type(dlg->Producto(), code);
    Type(dlg->Descripcion(), "ahorro de prueba");
    if (pickClassification)
        PickEntry(dlg->Clasificacion(), 0);
    Type(dlg->Tasa(), "2.5");
    Type(dlg->PlazoInicial(), "0");
    Type(dlg->PlazoFinal(), "0");
    Type(dlg->PlazoDefault(), "0");
    Type(dlg->MontoInicial(), "0");
    Type(dlg->MontoFinal(), "0");
    for (int id = 10015; id <= 10023; ++id)
        dlg->Flag(id)->SetValue(false);
    dlg->Flag(10023)->SetValue(true);
    for (int c = 0; c < dlgProductop::kCuentas; ++c)
        SetChoiceText(dlg->CuentaChoice(static_cast<dlgProductop::Cuenta>(c)), "");
    PickAccount(dlg, dlgProductop::kMovimiento, "210101");
}

void SaveExpectingSuccess(dlgProductop* dlg)
{
    dlg->SetReturnCode(0);
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
}

} // namespace

class dlgProductopTest : public ProductoTest
{
};

TEST_F(dlgProductopTest, OpensAProductWithEveryFieldAndTheListsOfTheCatalogues)
{
    EchoCapture echo;
    Editor dlg = Open(PositionOf("PF"));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"query SELECT * FROM sproductop('PF');", "Cuenta PF"}))
        << "opening reads the product as stored";
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Producto de captación");
    EXPECT_EQ(Utf8(dlg->Notebook()->GetPageText(0)), "Generales");
    EXPECT_EQ(Utf8(dlg->Notebook()->GetPageText(1)), "Parámetros");
    EXPECT_EQ(dlg->Notebook()->GetSelection(), 0);

    EXPECT_EQ(Utf8(dlg->Producto()->GetValue()), "PF");
    EXPECT_FALSE(dlg->Producto()->IsEditable()) << "the code of a stored product is its key";
    EXPECT_EQ(Utf8(dlg->Clasificacion()->GetValue()), "INVERSION");
    EXPECT_EQ(Utf8(dlg->Descripcion()->GetValue()), "INVERSION A PLAZO FIJO");
    EXPECT_EQ(Utf8(dlg->Tasa()->GetValue()), "6.50");
    EXPECT_EQ(Utf8(dlg->PlazoInicial()->GetValue()), "28");
    EXPECT_EQ(Utf8(dlg->PlazoFinal()->GetValue()), "360");
    EXPECT_EQ(Utf8(dlg->PlazoDefault()->GetValue()), "90");
    EXPECT_EQ(Utf8(dlg->MontoInicial()->GetValue()), "1,000.00");
    EXPECT_EQ(Utf8(dlg->MontoFinal()->GetValue()), "5,000,000.00");
    EXPECT_EQ(Utf8(dlg->Rendimiento()->GetValue()), "AA AHORRO ORDINARIO");
    struct
    {
        dlgProductop::Cuenta cuenta;
        const char* shown;
    } cuentas[] = {{dlgProductop::kMovimiento, "210201"},
                   {dlgProductop::kISR, "230101"},
                   {dlgProductop::kIDE, ""},
                   {dlgProductop::kIntPagado, "510102"},
                   {dlgProductop::kOrdenDeudor, "610102"},
                   {dlgProductop::kOrdenAcreedor, "620102"},
                   {dlgProductop::kIntDevengado, "510102"},
                   {dlgProductop::kIntDevNoPagado, "210202"}};
    for (const auto& c : cuentas)
        EXPECT_EQ(Utf8(dlg->CuentaChoice(c.cuenta)->GetValue()), c.shown) << c.cuenta;
    struct
    {
        int id;
        const char* caption;
        bool ticked;
    } flags[] = {{10015, "Maneja Saldo", true},
                 {10016, "Acepta Depósitos", true},
                 {10017, "Acepta Retiros", true},
                 {10018, "Aplica IDE", false},
                 {10019, "Aplica ISR", true},
                 {10020, "Maneja Cuenta Orden", false},
                 {10021, "Retiro Rendimiento Mensual", false},
                 {10022, "Autorización Retiro", false},
                 {10023, "Activo", true}};
    for (const auto& f : flags) {
        EXPECT_EQ(Utf8(dlg->Flag(f.id)->GetLabel()), f.caption);
        EXPECT_EQ(dlg->Flag(f.id)->GetValue(), f.ticked) << f.caption;
    }

    // The lists: the classifications in key order; "<NO APLICA>" and every product, the edited one included;
    // the chart of accounts as code, blank and name.
    ASSERT_EQ(dlg->Clasificacion()->GetCount(), 3u);
    EXPECT_EQ(Utf8(dlg->Clasificacion()->GetString(2)), "PARTE SOCIAL");
    ASSERT_EQ(dlg->Rendimiento()->GetCount(), CatalogoProductosP.size() + 1);
    EXPECT_EQ(Utf8(dlg->Rendimiento()->GetString(0)), "<NO APLICA>");
    EXPECT_GE(EntryStartingWith(dlg->Rendimiento(), "PF INVERSION A PLAZO FIJO"), 1);
    wxOwnerDrawnComboBox* movimiento = dlg->CuentaChoice(dlgProductop::kMovimiento);
    EXPECT_EQ(movimiento->GetCount(), CatalogoCuentas.size());
    const int entry = EntryStartingWith(movimiento, "210101 ");
    ASSERT_GE(entry, 0);
    EXPECT_EQ(Utf8(movimiento->GetString(entry)), "210101 DEPOSITOS DE AHORRO ORDINARIO");

    Editor fresh = Open(-1);
    EXPECT_TRUE(fresh->Producto()->IsEditable());
    EXPECT_EQ(Utf8(fresh->Tasa()->GetValue()), "") << "a new product shows no zeros";
    EXPECT_EQ(Utf8(fresh->Rendimiento()->GetValue()), "");
    EXPECT_EQ(fresh->Record().NotFound, 1);
}

TEST_F(dlgProductopTest, NewProductFromTheListsAndTheSearchIsStoredInCapitalsWithItsRateRounded)
{
    const int32_t count = CatalogRowCounts[33];
    Editor dlg = Open(-1);
    Type(dlg->Producto(), "ab1");
    Type(dlg->Descripcion(), "ahorro básico");
    PickEntry(dlg->Clasificacion(), 0);
    Type(dlg->Tasa(), "1.125");
    Type(dlg->PlazoInicial(), "30 días");
    Type(dlg->PlazoFinal(), "365");
    Type(dlg->PlazoDefault(), "90");
    Type(dlg->MontoInicial(), "100");
    Type(dlg->MontoFinal(), "250,000.50");
    PickEntry(dlg->Rendimiento(), EntryStartingWith(dlg->Rendimiento(), "AA "));
    dlg->Flag(10019)->SetValue(true); // Aplica ISR
    dlg->Flag(10023)->SetValue(true); // Activo
    PickAccount(dlg.get(), dlgProductop::kMovimiento, "210102");
    wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarISR), SearchAccount("230101"));
    EXPECT_EQ(Utf8(dlg->CuentaChoice(dlgProductop::kISR)->GetValue()), "230101");
    PickAccount(dlg.get(), dlgProductop::kIntPagado, "510101");

    EchoCapture echo;
    SaveExpectingSuccess(dlg.get());
    ASSERT_FALSE(echo.Commands().empty());
    EXPECT_EQ(echo.Commands().front(),
              Latin1("select iproductopc('AB1', '210102', '230101', '', '510101', '', '', 1, 'AA', 'AHORRO BÁSICO', 0, "
                     "0, 0, 0, 1, 0, 1.130000, 30, 365, 100.000000, 250000.500000, 90, 0,'','', 0, 1);"));
    EXPECT_EQ(Stored("AB1", "tasa"), "1.1300");
    EXPECT_EQ(Stored("AB1", "descripcion"), Latin1("AHORRO BÁSICO"));
    EXPECT_EQ(Stored("AB1", "rtrim(cuentaisr)"), "230101");
    EXPECT_EQ(Stored("AB1", "productorendimiento"), "AA");
    const cProductoP* entry = CatalogEntry(CatalogoProductosP, std::string("AB1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_DOUBLE_EQ(entry->Tasa, 1.13);
    EXPECT_EQ(CatalogRowCounts[33], count + 1);
}

// Each refusal of the database comes back as its message; the editor stays open with what was typed, the
// catalogue is as it was, and once corrected the same editor saves.
TEST_F(dlgProductopTest, RefusalsKeepTheEditorOpenUntilCorrected)
{
    struct Case
    {
        const char* what;
        std::function<void(dlgProductop*)> spoil; // after FillValid; nullptr: nothing typed at all
        const char* message;
    } cases[] = {
        {"nothing typed", nullptr, "No ha especificado el Producto"},
        {"duplicate", [](dlgProductop* d) { Type(d->Producto(), "aa"); }, "El producto AA ya existe"},
        {"description", [](dlgProductop* d) { Type(d->Descripcion(), "  "); }, "No ha especificado la Descripción"},
        {"movement account", [](dlgProductop* d) { SetChoiceText(d->CuentaChoice(dlgProductop::kMovimiento), ""); },
         "No ha especificado la Cuenta Movimiento"},
        {"ISR account", [](dlgProductop* d) { d->Flag(10019)->SetValue(true); },
         "No ha especificado la Cuenta ISR (el producto Aplica ISR)"},
        {"IDE account", [](dlgProductop* d) { d->Flag(10018)->SetValue(true); },
         "No ha especificado la Cuenta IDE (el producto Aplica IDE)"},
        {"interest paid", [](dlgProductop* d) { PickEntry(d->Clasificacion(), 1); },
         "No ha especificado la Cuenta Int. Pagado (producto de inversión)"},
        {"not postable", [](dlgProductop* d) { PickAccount(d, dlgProductop::kISR, "2101"); },
         "La cuenta 2101 no es afectable"},
        {"terms",
         [](dlgProductop* d) {
             Type(d->PlazoInicial(), "90");
             Type(d->PlazoFinal(), "30");
         },
         "El plazo inicial no puede ser mayor que el plazo final"},
        {"amounts",
         [](dlgProductop* d) {
             Type(d->MontoInicial(), "500");
             Type(d->MontoFinal(), "100");
         },
         "El monto inicial no puede ser mayor que el monto final"},
        {"rate", [](dlgProductop* d) { Type(d->Tasa(), "-1"); }, "La tasa no puede ser negativa"},
        {"a letter whose capital is no Latin-1 letter", [](dlgProductop* d) { Type(d->Descripcion(), "ahorro µ"); },
         "El texto \"AHORRO µ\" tiene un carácter que no se puede guardar (U+039C)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = "T" + std::to_string(++n);
        const std::string before = ProductCount();
        const size_t entries = CatalogoProductosP.size();
        const int32_t count = CatalogRowCounts[33];
        Editor dlg = Open(-1);
        if (c.spoil) {
            FillValid(dlg.get(), code.c_str());
            c.spoil(dlg.get());
        }
        const wxString typed = dlg->Descripcion()->GetValue();
        dlg->SetReturnCode(0);
        wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", c.message));
        EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the editor stays open";
        EXPECT_EQ(dlg->Descripcion()->GetValue(), typed);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(ProductCount(), before);
        EXPECT_EQ(CatalogoProductosP.size(), entries);
        EXPECT_EQ(CatalogRowCounts[33], count);

        FillValid(dlg.get(), code.c_str());
        SaveExpectingSuccess(dlg.get());
        EXPECT_EQ(Stored(code.c_str(), "productopid"), code);
        EXPECT_EQ(CatalogRowCounts[33], count + 1);
    }

    // A product saved without a classification picked.
    Editor dlg = Open(-1);
    FillValid(dlg.get(), "SC", false);
    wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado la Clasificación"));
    // No to the question sends nothing and keeps what was typed.
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_TRUE(echo.Commands().empty());
    EXPECT_EQ(Utf8(dlg->Producto()->GetValue()), "SC");
}

TEST_F(dlgProductopTest, AStoredProductSavesOnlyWhatChangedAndKeepsEverythingElse)
{
    // Unchanged, every demo product saves without a command, its blank-padded account codes included.
    for (const auto& entry : std::map<std::string, cProductoP>(CatalogoProductosP)) {
        SCOPED_TRACE(entry.first);
        Editor dlg = Open(PositionOf(entry.first.c_str()));
        EchoCapture echo;
        SaveExpectingSuccess(dlg.get());
        EXPECT_TRUE(echo.Commands().empty()) << echo.Text();
        EXPECT_EQ(dlg->Record().Modified, 0);
    }
    const cProductoP* aa = CatalogEntry(CatalogoProductosP, std::string("AA"));
    ASSERT_NE(aa, nullptr);
    EXPECT_EQ(std::string(aa->CuentaISR), "230101" + std::string(34, ' '));

    // A changed rate goes out with every other field as loaded; the row comes back the same but for it.
    const std::vector<std::string> before = StoredRow("AA");
    Editor dlg = Open(PositionOf("AA"));
    EXPECT_EQ(Utf8(dlg->CuentaChoice(dlgProductop::kISR)->GetValue()), "230101");
    Type(dlg->Tasa(), "2.349");
    EchoCapture echo;
    SaveExpectingSuccess(dlg.get());
    ASSERT_EQ(echo.Commands().size(), 1u);
    const std::string padded = "'210101" + std::string(34, ' ') + "'";
    EXPECT_EQ(echo.Commands()[0].rfind("select uproductopc('AA', " + padded + ", ", 0), 0u) << "the accounts as loaded";
    std::vector<std::string> after = StoredRow("AA");
    ASSERT_EQ(after.size(), 27u);
    EXPECT_EQ(after[16], "2.3500");
    after[16] = before[16];
    EXPECT_EQ(after, before);
    EXPECT_DOUBLE_EQ(CatalogEntry(CatalogoProductosP, std::string("AA"))->Tasa, 2.35);

    // Every flag flips and comes back, on a copy of AA with no contract (AA's keep its Maneja Saldo).
    AdminExec("INSERT INTO productop SELECT (jsonb_populate_record(p, "
              "'{\"productopid\": \"QA\", \"descripcion\": \"AHORRO SIN CONTRATOS\"}')).* "
              "FROM productop p WHERE p.productopid = 'AA'");
    LoadCatalogProductosP();
    const std::vector<std::string> copy = StoredRow("QA");
    Editor again = Open(PositionOf("QA"));
    for (int id = 10015; id <= 10023; ++id)
        again->Flag(id)->SetValue(!again->Flag(id)->GetValue());
    SaveExpectingSuccess(again.get());
    const std::vector<std::string> flipped = StoredRow("QA");
    for (int column : {10, 11, 12, 13, 14, 15, 22, 25, 26})
        EXPECT_NE(flipped[column], copy[column]) << "column " << column;
}

TEST_F(dlgProductopTest, AProductGoneMeanwhileIsRefusedByItsCode)
{
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, clasificacionproductoid, descripcion, activo) "
              "VALUES ('QQ', '210101', 1, 'TEMPORAL', true)");
    LoadCatalogProductosP();
    Editor dlg = Open(PositionOf("QQ"));
    AdminExec("DELETE FROM productop WHERE productopid = 'QQ'");
    Type(dlg->Tasa(), "3");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El producto QQ no existe"));
    ASSERT_EQ(echo.Commands().size(), 1u);
    EXPECT_EQ(echo.Commands()[0].substr(0, 25), "select uproductopc('QQ', ");
    EXPECT_EQ(Stored("QQ", "productopid"), "");
    EXPECT_DOUBLE_EQ(CatalogEntry(CatalogoProductosP, std::string("QQ"))->Tasa, 0) << "the catalogue is untouched";

    // The function refuses an unknown code when called directly, too.
    try {
        RunCommand(echo.Commands()[0]);
        ADD_FAILURE() << "an unknown product was updated";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), "El producto QQ no existe");
    }
}

TEST_F(dlgProductopTest, AnAccountSearchClosedWithoutAChoiceChangesNothing)
{
    Editor dlg = Open(PositionOf("AA"));
    wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarISR), SearchAccount("230102"));
    EXPECT_EQ(Utf8(dlg->CuentaChoice(dlgProductop::kISR)->GetValue()), "230102");
    wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarIDE), SearchAccount("230101"));
    EXPECT_EQ(Utf8(dlg->CuentaChoice(dlgProductop::kIDE)->GetValue()), "230101");
    // The last search chose 230101; closing the next one takes nothing from it.
    wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarISR), SearchAccount(nullptr));
    EXPECT_EQ(Utf8(dlg->CuentaChoice(dlgProductop::kISR)->GetValue()), "230102");
    wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarMovimiento), SearchAccount(nullptr));
    EXPECT_EQ(Utf8(dlg->CuentaChoice(dlgProductop::kMovimiento)->GetValue()), "210101");

    SaveExpectingSuccess(dlg.get());
    EXPECT_EQ(Stored("AA", "rtrim(cuentaisr)"), "230102");
    EXPECT_EQ(Stored("AA", "rtrim(cuentaide)"), "230101");
    EXPECT_EQ(Stored("AA", "rtrim(cuentamovimiento)"), "210101");
}

// Deposits, withdrawals, cancellations and maturities all book on the product's movement account as it is
// at the time: while a contract of the product holds money the account stays, or the money would be
// credited to one account and taken from another.
TEST_F(dlgProductopTest, TheMovementAccountStaysWhileAContractHoldsMoney)
{
    for (const char* code : {"AA", "PF", "SM"}) {
        SCOPED_TRACE(code);
        ASSERT_NE(AdminScalar(std::string("SELECT count(*) FROM contrato WHERE saldo <> 0 AND productopid = '") +
                              code + "'"),
                  "0");
        const std::vector<std::string> before = StoredRow(code);
        const std::string entry = CatalogEntry(CatalogoProductosP, std::string(code))->CuentaMovimiento;
        Editor dlg = Open(PositionOf(code));
        wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarMovimiento), SearchAccount("230203"));
        dlg->SetReturnCode(0);
        wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", (std::string("El producto ") + code +
                                              " tiene contratos con saldo, no puede cambiarse la Cuenta Movimiento")
                                                 .c_str()));
        EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the editor stays open";
        EXPECT_EQ(StoredRow(code), before);
        EXPECT_EQ(CatalogEntry(CatalogoProductosP, std::string(code))->CuentaMovimiento, entry);
        EXPECT_EQ(TransactionDepth, 0);
    }
    // RE has a contract, with nothing in it: its movement account changes.
    ASSERT_NE(AdminScalar("SELECT count(*) FROM contrato WHERE productopid = 'RE'"), "0");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM contrato WHERE productopid = 'RE' AND saldo <> 0"), "0");
    Editor dlg = Open(PositionOf("RE"));
    wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarMovimiento), SearchAccount("210102"));
    SaveExpectingSuccess(dlg.get());
    EXPECT_EQ(Stored("RE", "rtrim(cuentamovimiento)"), "210102");
}

// What a product's contracts are stays while one of them is not cancelled, whether it holds money, awaits its
// funding or has matured: its class (savings take deposits and withdrawals, investments are funded once and paid
// out at maturity) and whether it keeps a balance (withdrawals and cancelled folios weigh the balance and the
// pledges only then). A product whose contracts were all cancelled changes both.
TEST_F(dlgProductopTest, WhatItsContractsAreStaysWhileOneIsNotCancelled)
{
    // QC, an investment as PF is, with one contract of client 2 in the status each case sets.
    AdminExec("INSERT INTO productop SELECT (jsonb_populate_record(p, "
              "'{\"productopid\": \"QC\", \"descripcion\": \"INVERSION DE PRUEBA\"}')).* "
              "FROM productop p WHERE p.productopid = 'PF'");
    AdminExec("INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato, "
              "fechavencimiento, fechaultimopagointeres, estatuscontratoid) "
              "VALUES (1, 'ADM', 'QC', 2, 'ADM', 990001, '2026-03-16', '2026-06-16', '2026-03-16', 4)");
    LoadCatalogProductosP();

    const int kManejaSaldo = 10015;
    const struct Case
    {
        const char* code;
        int estatus; // of QC's contract; 0 for the demo's own
        int clase;   // the entry picked: 0 AHORRO, 1 INVERSION, 2 PARTE SOCIAL; -1 Maneja Saldo flipped instead
        bool taken;
    } cases[] = {
        {"AA", 0, 2, false}, // savings with money in them
        {"AA", 0, -1, false},
        {"PF", 0, 0, false}, // funded investments, and one awaiting its funding
        {"PF", 0, -1, false},
        {"PS", 0, 0, false},
        {"RE", 0, 2, false}, // a contract with nothing in it, of a product that keeps no balance
        {"RE", 0, -1, false},
        {"QC", 4, 0, false},
        {"QC", 4, -1, false},
        {"QC", 1, 0, false},
        {"QC", 1, -1, false},
        {"QC", 2, 0, false},
        {"QC", 2, -1, false},
        {"QC", 3, -1, true},
        {"QC", 3, 0, true},
    };
    for (const Case& c : cases) {
        const bool flag = c.clase < 0;
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.estatus) + (flag ? " Maneja Saldo" : ""));
        if (c.estatus)
            AdminExec("UPDATE contrato SET estatuscontratoid = " + std::to_string(c.estatus) +
                      " WHERE productopid = 'QC'");
        const std::vector<std::string> before = StoredRow(c.code);
        const int32_t clase = CatalogEntry(CatalogoProductosP, std::string(c.code))->ClasificacionProductoID;
        const int maneja = CatalogEntry(CatalogoProductosP, std::string(c.code))->ManejaSaldo;
        Editor dlg = Open(PositionOf(c.code));
        if (flag)
            dlg->Flag(kManejaSaldo)->SetValue(!dlg->Flag(kManejaSaldo)->GetValue());
        else
            PickEntry(dlg->Clasificacion(), c.clase);
        if (c.taken) {
            SaveExpectingSuccess(dlg.get());
            if (flag)
                EXPECT_NE(StoredRow(c.code).at(10), before.at(10));
            else
                EXPECT_EQ(Stored(c.code, "clasificacionproductoid"), std::to_string(c.clase + 1));
            continue;
        }
        dlg->SetReturnCode(0);
        wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", (std::string("El producto ") + c.code +
                                              (flag ? " tiene contratos sin cancelar, no puede cambiarse Maneja Saldo"
                                                    : " tiene contratos sin cancelar, no puede cambiarse la "
                                                      "Clasificación"))
                                                 .c_str()));
        EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the editor stays open";
        EXPECT_EQ(StoredRow(c.code), before);
        EXPECT_EQ(CatalogEntry(CatalogoProductosP, std::string(c.code))->ClasificacionProductoID, clase);
        EXPECT_EQ(CatalogEntry(CatalogoProductosP, std::string(c.code))->ManejaSaldo, maneja);
        EXPECT_EQ(TransactionDepth, 0);
    }
}

TEST_F(dlgProductopTest, EachAccountsSearchFillsItsOwnListAndHelpShowsItsSection)
{
    Editor dlg = Open(-1);
    for (int c = 0; c < dlgProductop::kCuentas; ++c) {
        wxTEST_DIALOG(SendCommand(dlg.get(), kBuscarMovimiento + c), SearchAccount("230101"));
        for (int other = 0; other < dlgProductop::kCuentas; ++other)
            EXPECT_EQ(Utf8(dlg->CuentaChoice(static_cast<dlgProductop::Cuenta>(other))->GetValue()),
                      other <= c ? "230101" : "")
                << "search " << c << ", list " << other;
    }
    SendCommand(dlg.get(), 10026); // F1
    EXPECT_EQ(LastHelpTopic(), 31);
}

TEST_F(dlgProductopTest, YieldChoiceStoresACodeOrNone)
{
    // "<NO APLICA>" stores no yield product (on a savings product: an investment needs one).
    AdminExec("UPDATE productop SET productorendimiento = 'AA' WHERE productopid = 'SM'");
    LoadCatalogProductosP();
    Editor sm = Open(PositionOf("SM"));
    EchoCapture echo;
    PickEntry(sm->Rendimiento(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"0", "<NO"}));
    SaveExpectingSuccess(sm.get());
    EXPECT_EQ(Stored("SM", "productorendimiento"), "");

    // A yield product missing from the catalogue shows nothing and stays stored when the choice is left alone.
    AdminExec("UPDATE productop SET productorendimiento = 'AA' WHERE productopid = 'PF'");
    LoadCatalogProductosP();
    CatalogoProductosP.erase("AA");
    Editor missing = Open(PositionOf("PF"));
    EXPECT_EQ(Utf8(missing->Rendimiento()->GetValue()), "");
    Type(missing->Tasa(), "7");
    SaveExpectingSuccess(missing.get());
    EXPECT_EQ(Stored("PF", "productorendimiento"), "AA");
    EXPECT_EQ(Stored("PF", "tasa"), "7.0000");

    // A yield product deleted after the editor opened is refused by the database.
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, clasificacionproductoid, descripcion) "
              "VALUES ('YY', '210101', 1, 'DESTINO')");
    LoadCatalogProductosP();
    Editor dlg = Open(-1);
    FillValid(dlg.get(), "RD");
    AdminExec("DELETE FROM productop WHERE productopid = 'YY'");
    PickEntry(dlg->Rendimiento(), EntryStartingWith(dlg->Rendimiento(), "YY "));
    wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El producto de rendimiento YY no existe"));
    PickEntry(dlg->Rendimiento(), EntryStartingWith(dlg->Rendimiento(), "RE "));
    SaveExpectingSuccess(dlg.get());
    EXPECT_EQ(Stored("RD", "productorendimiento"), "RE");
}

// A key may hold a blank: the product picked is the one stored, not another whose key is its first word.
TEST_F(dlgProductopTest, AYieldProductWhoseKeyHasABlankIsStoredWhole)
{
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, clasificacionproductoid, descripcion) "
              "VALUES ('Y', '210101', 1, 'UNO'), ('Y 2', '210101', 1, 'DOS')");
    LoadCatalogProductosP();
    Editor dlg = Open(-1);
    FillValid(dlg.get(), "RB");
    PickEntry(dlg->Rendimiento(), EntryStartingWith(dlg->Rendimiento(), "Y 2 DOS"));
    SaveExpectingSuccess(dlg.get());
    EXPECT_EQ(Stored("RB", "productorendimiento"), "Y 2");
    Editor again = Open(PositionOf("RB"));
    EXPECT_EQ(Utf8(again->Rendimiento()->GetValue()), "Y 2 DOS");
}

// A maturity pays capital and interest into the yield product, so the client can take them out: it is a savings
// product other than the product itself, and an investment product names one. A product named so stays savings.
TEST_F(dlgProductopTest, TheYieldProductIsASavingsProductOtherThanItself)
{
    // QI, an investment product as PF is.
    AdminExec("INSERT INTO productop SELECT (jsonb_populate_record(p, "
              "'{\"productopid\": \"QI\", \"descripcion\": \"OTRA INVERSION\"}')).* "
              "FROM productop p WHERE p.productopid = 'PF'");
    // QA, a savings product of no contract, with what an investment product needs besides its class.
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, cuentaintpagado, clasificacionproductoid, "
              "productorendimiento, descripcion, activo) "
              "VALUES ('QA', '210101', '510102', 1, 'AA', 'AHORRO DESTINO', true)");
    LoadCatalogProductosP();

    const struct Case
    {
        const char *code, *yield; // the yield entry picked by its code; "" for "<NO APLICA>"
        const char* message;      // nullptr: saved
    } cases[] = {
        {"PF", "PF", "El producto PF no puede ser su propio producto de rendimiento"},
        {"AA", "AA", "El producto AA no puede ser su propio producto de rendimiento"},
        {"PF", "QI", "El producto de rendimiento QI debe ser un producto de ahorro"},
        {"PF", "PS", "El producto de rendimiento PS debe ser un producto de ahorro"},
        {"SM", "PF", "El producto de rendimiento PF debe ser un producto de ahorro"},
        {"PF", "", "No ha especificado el Producto de Rendimiento (producto de inversión)"},
        {"PF", "QA", nullptr},
        {"QI", "SM", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " -> " + c.yield);
        const std::vector<std::string> before = StoredRow(c.code);
        Editor dlg = Open(PositionOf(c.code));
        PickEntry(dlg->Rendimiento(),
                  *c.yield ? EntryStartingWith(dlg->Rendimiento(), (std::string(c.yield) + " ").c_str()) : 0);
        if (!c.message) {
            SaveExpectingSuccess(dlg.get());
            EXPECT_EQ(Stored(c.code, "productorendimiento"), c.yield);
            continue;
        }
        dlg->SetReturnCode(0);
        wxTEST_DIALOG(SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", c.message));
        EXPECT_NE(dlg->GetReturnCode(), wxID_OK) << "the editor stays open";
        EXPECT_EQ(StoredRow(c.code), before);
    }

    // QA now receives PF's maturities: it may become neither an investment nor social shares.
    for (int clase : {1, 2}) {
        SCOPED_TRACE(clase);
        const std::vector<std::string> before = StoredRow("QA");
        Editor dlg = Open(PositionOf("QA"));
        PickEntry(dlg->Clasificacion(), clase);
        dlg->SetReturnCode(0);
        wxTEST_DIALOG(
            SendCommand(dlg.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
            ExpectMessage("Error", "El producto QA es el producto de rendimiento de PF, debe seguir siendo de ahorro"));
        EXPECT_EQ(StoredRow("QA"), before);
    }
    // Named by nobody any more, it changes.
    AdminExec("UPDATE productop SET productorendimiento = 'AA' WHERE productopid = 'PF'");
    Editor dlg = Open(PositionOf("QA"));
    PickEntry(dlg->Clasificacion(), 2);
    SaveExpectingSuccess(dlg.get());
    EXPECT_EQ(Stored("QA", "clasificacionproductoid"), "3");
}

// Two administrators at once: one names QA as PF's yield product while the other makes QA social shares. The later
// save waits for the earlier one and then refuses, whichever comes first, so QA never ends up named and not savings.
TEST_F(dlgProductopTest, TheYieldRuleHoldsWhenTwoAdministratorsSaveAtOnce)
{
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, clasificacionproductoid, descripcion, activo) "
              "VALUES ('QA', '210101', 1, 'AHORRO DESTINO', true)");
    // A stored product saved again with its class and yield product as given (SQL of the stored row).
    auto guarda = [](const char* code, const char* clase, const char* rendimiento) {
        return std::string("select uproductopc(s.productopid, s.cuentamovimiento, s.cuentaisr, s.cuentaide, "
                           "s.cuentaintpagado, s.cuentaordendeudor, s.cuentaordenacreedor, ") +
               clase + ", " + rendimiento +
               ", s.descripcion, s.manejasaldo, s.aceptadepositos, s.aceptaretiros, s.aplicaide, s.aplicaisr, "
               "s.manejacuentaorden, s.tasa, s.plazoinicial, s.plazofinal, s.montoinicial, s.montofinal, "
               "s.plazodefault, s.retirorendimientomensual, s.cuentaintdevengado, s.cuentaintdevnopagado, "
               "s.autorizacionretiro, s.activo) from sproductop('" + code + "') s;";
    };
    const std::string nombra = guarda("PF", "s.clasificacionproductoid", "'QA'");
    const std::string reclasifica = guarda("QA", "3", "s.productorendimiento");
    const struct
    {
        std::string first, second, refusal;
        const char* stored; // PF's yield product and QA's class afterwards
    } cases[] = {
        {nombra, reclasifica, "El producto QA es el producto de rendimiento de PF, debe seguir siendo de ahorro", "QA 1"},
        {reclasifica, nombra, "El producto de rendimiento QA debe ser un producto de ahorro", "AA 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        AdminExec("UPDATE productop SET productorendimiento = 'AA' WHERE productopid = 'PF'");
        AdminExec("UPDATE productop SET clasificacionproductoid = 1 WHERE productopid = 'QA'");
        BeginTransaction(); // the first administrator's, open until the second one's save waits on it
        RunCommand(c.first, Echo::None);
        SetSessionResult(nullptr);
        PGconn* other = OpenConnection();
        SqlOutcome o;
        std::thread t([&] { o = RunOn(other, c.second); });
        EXPECT_TRUE(WaitsOnLock(other));
        CommitTransaction();
        t.join();
        PQfinish(other);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.text, c.refusal);
        EXPECT_EQ(AdminScalar("SELECT (SELECT productorendimiento FROM productop WHERE productopid = 'PF') || ' ' || "
                              "(SELECT clasificacionproductoid FROM productop WHERE productopid = 'QA')"),
                  c.stored);
    }
}
