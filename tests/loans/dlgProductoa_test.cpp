// The loan product editor against the demo catalogue: opening new and stored products, the save with its
// echo and the catalogue kept in step, numbers as typed and as stored, the catalogue choices, the account
// lists and searches, the flags, and the database's refusals.
#include "common/AccountChoice.h"
#include "common/Help.h"
#include "common/dlgBusquedaCuenta.h"
#include "loans/ProductoaTestSupport.h"
#include "loans/dlgProductoa.h"
#include "model/ProductoASupport.h"
#include "support/LedgerCheck.h"
#include <algorithm>
#include <functional>
#include <thread>
#include <vector>
#include <wx/checkbox.h>

namespace {

const int kGuardar = 10041;
const int kClasificacion = 10040, kFinalidad = 10034, kReciprocidad = 10028, kTipoTabla = 10029;
const int kGastoCobranza = 10030, kSeguro = 10031, kMoratorio = 10032, kInteres = 10033;
const int kCatalogos[] = {kClasificacion, kFinalidad, kReciprocidad, kTipoTabla,
                          kGastoCobranza, kSeguro,    kMoratorio,    kInteres};

// The search tool of an account column (1 to 22).
int BuscarCuenta(int column)
{
    return 10041 + column;
}

// The accounts of the demo's individual product, in column order: all postable.
const char *const kCuentasPI[22] = {"130201", "140201", "160101", "160102", "160103", "160103", "150102", "230103",
                                    "230102", "410102", "410104", "410102", "410104", "610102", "610102", "520101",
                                    "610102", "540107", "540107", "620102", "620102", "610102"};

// Enter in the account search before any row is picked.
class SearchAccountEnter : public wxExpectModalBase<dlgBusquedaCuenta, SearchAccountEnter>
{
protected:
    int OnInvoked(dlgBusquedaCuenta *dlg) const override
    {
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(dlg);
        dlg->ProcessWindowEvent(enter);
        return dlg->GetReturnCode();
    }
    wxString GetDefaultDescription() const override { return "the account search"; }
};

using Editor = WindowPtr<dlgProductoa>;

Editor Open(int position)
{
    return Editor(new dlgProductoa(nullptr, position));
}

void Type(wxTextCtrl *field, const char *text)
{
    field->ChangeValue(wxString::FromUTF8(text));
}

std::vector<wxTextCtrl *> TextFields(const dlgProductoa *d)
{
    return {d->Producto(),     d->Descripcion(),  d->TasaNormal(),       d->TasaMoratorio(),
            d->Tantos(),       d->DiasTraspaso(), d->PorcentajeSeguro(), d->NoAvales(),
            d->MontoInicial(), d->MontoFinal(),   d->PlazoMaximo()};
}

std::vector<wxCheckBox *> Flags(const dlgProductoa *d)
{
    return {d->AplicaIVA(), d->AplicaIDE(), d->AplicaSeguro(), d->CobraAmortizacionCompleta(), d->Activo()};
}

void PickAccount(dlgProductoa *d, int column, const char *code, const char *separator)
{
    const int entry = EntryStartingWith(d->Cuenta(column), (std::string(code) + separator).c_str());
    ASSERT_GE(entry, 0) << code;
    PickEntry(d->Cuenta(column), entry);
}

// A new product the database accepts: its key, a description, nothing else.
void FillValid(dlgProductoa *d, const char *key)
{
    Type(d->Producto(), key);
    Type(d->Descripcion(), "credito de prueba");
}

void SaveExpectingSuccess(dlgProductoa *d)
{
    d->SetReturnCode(0);
    wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(d->GetReturnCode(), wxID_OK);
}

void SaveExpectingError(dlgProductoa *d, const char *message)
{
    d->SetReturnCode(0);
    wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", message));
    EXPECT_EQ(d->GetReturnCode(), 0) << "the window stays open";
}

// The save answered No: the form is taken into the working copy and nothing else happens.
void TakeAnsweringNo(dlgProductoa *d)
{
    wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
}

bool HasCommand(const EchoCapture &echo, const char *start)
{
    for (const std::string &c : echo.Commands())
        if (c.rfind(start, 0) == 0)
            return true;
    return false;
}

} // namespace

class dlgProductoaTest : public ProductoaTest
{
protected:
    // A product with PI's accounts and values under another key, holding no loan.
    void CopyPI(const char *key)
    {
        AdminExec(std::string("INSERT INTO productoa SELECT (jsonb_populate_record(a, jsonb_build_object('producto', '") +
                  key + "'))).* FROM productoa a WHERE producto = 'PI'");
        LoadCatalogProductosA();
    }
};

TEST_F(dlgProductoaTest, NewProductOpensEmptyWithEveryCatalogueInKeyOrder)
{
    Editor d = Open(-1);
    EXPECT_EQ(Utf8(d->GetTitle()), "Productos de Préstamo");
    ASSERT_EQ(d->Notebook()->GetPageCount(), 2u);
    EXPECT_EQ(d->Notebook()->GetSelection(), 0);
    EXPECT_EQ(Utf8(d->Notebook()->GetPageText(0)), "Generales");
    EXPECT_EQ(Utf8(d->Notebook()->GetPageText(1)), "Cuentas");
    EXPECT_EQ(d->Record().NotFound, 1);
    SendCommand(d.get(), 10065); // F1
    EXPECT_EQ(LastHelpTopic(), 51);
    for (wxTextCtrl *field : TextFields(d.get())) {
        EXPECT_EQ(Utf8(field->GetValue()), "") << "no 0 or 0.00 shown";
        EXPECT_TRUE(field->IsEditable());
    }
    for (wxCheckBox *flag : Flags(d.get()))
        EXPECT_FALSE(flag->GetValue()) << Utf8(flag->GetLabel());
    for (int id : kCatalogos)
        EXPECT_EQ(Utf8(d->Catalogo(id)->GetValue()), "") << id;
    for (int c = 1; c <= dlgProductoa::kCuentas; ++c)
        EXPECT_EQ(Utf8(d->Cuenta(c)->GetValue()), "") << c;

    // Item n of each list is the n-th entry of its map.
    auto expectList = [](wxOwnerDrawnComboBox *list, const std::vector<std::string> &texts) {
        ASSERT_EQ(list->GetCount(), texts.size());
        for (unsigned i = 0; i < texts.size(); ++i)
            EXPECT_EQ(ToLatin1CString(list->GetString(i)), texts[i]) << i;
    };
    std::vector<std::string> texts;
    for (const auto &e : CatalogoClasificacionCredito)
        texts.push_back(e.second.Descripcion);
    expectList(d->Catalogo(kClasificacion), texts);
    texts.clear();
    for (const auto &e : CatalogoFinalidad)
        texts.push_back(e.second.Descripcion);
    expectList(d->Catalogo(kFinalidad), texts);
    texts.clear();
    for (const auto &e : CatalogoTipoTablaAmortizacion)
        texts.push_back(e.second.Descripcion);
    expectList(d->Catalogo(kTipoTabla), texts);
    texts.clear();
    for (const auto &e : CatalogoProductosP)
        texts.push_back(e.second.Descripcion);
    expectList(d->Catalogo(kReciprocidad), texts);
    texts.clear();
    for (const auto &e : CatalogoFormulas)
        texts.push_back(e.second.Clave);
    for (int id : {kGastoCobranza, kSeguro, kMoratorio, kInteres})
        expectList(d->Catalogo(id), texts);
    EXPECT_GE(texts.size(), 6u);

    // Account lists: code, separator, the first 40 characters of the name; one blank in the first four
    // lists, three in the other eighteen.
    for (int c = 1; c <= dlgProductoa::kCuentas; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(d->Cuenta(c)->GetCount(), CatalogoCuentas.size());
        const std::string separator = c <= 4 ? " " : "   ";
        EXPECT_NE(d->Cuenta(c)->FindString("120101" + separator + "PAGARES BANCARIOS CON RENDIMIENTO LIQUID", true),
                  wxNOT_FOUND);
        EXPECT_NE(d->Cuenta(c)->FindString("130201" + separator + "CREDITOS PERSONALES VIGENTES", true), wxNOT_FOUND);
    }
}

TEST_F(dlgProductoaTest, StoredProductShowsItsValuesAndItsKeyCannotChange)
{
    EchoCapture echo;
    Editor d = Open(PositionOf("PI"));
    EXPECT_EQ(echo.Lines().back(), "Cuenta PI");
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{"SELECT * FROM sproductoa('PI');"})
        << "opening reads the product as stored";
    EXPECT_EQ(d->Record().NotFound, 0);
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "PI");
    EXPECT_FALSE(d->Producto()->IsEditable());
    EXPECT_EQ(Utf8(d->Descripcion()->GetValue()), "CREDITO INDIVIDUAL");
    EXPECT_EQ(Utf8(d->TasaNormal()->GetValue()), "36.00");
    EXPECT_EQ(Utf8(d->TasaMoratorio()->GetValue()), "72.00");
    EXPECT_EQ(Utf8(d->PorcentajeSeguro()->GetValue()), "0.00");
    EXPECT_EQ(Utf8(d->MontoInicial()->GetValue()), "1,000.00");
    EXPECT_EQ(Utf8(d->MontoFinal()->GetValue()), "150,000.00");
    EXPECT_EQ(Utf8(d->Tantos()->GetValue()), "10");
    EXPECT_EQ(Utf8(d->DiasTraspaso()->GetValue()), "90");
    EXPECT_EQ(Utf8(d->NoAvales()->GetValue()), "1");
    EXPECT_EQ(Utf8(d->PlazoMaximo()->GetValue()), "24");
    EXPECT_TRUE(d->AplicaIVA()->GetValue());
    EXPECT_FALSE(d->AplicaIDE()->GetValue());
    EXPECT_FALSE(d->AplicaSeguro()->GetValue());
    EXPECT_FALSE(d->CobraAmortizacionCompleta()->GetValue());
    EXPECT_TRUE(d->Activo()->GetValue());
    EXPECT_EQ(Utf8(d->Catalogo(kClasificacion)->GetValue()), "CONSUMO");
    EXPECT_EQ(Utf8(d->Catalogo(kFinalidad)->GetValue()), "CAPITAL DE TRABAJO");
    EXPECT_EQ(Utf8(d->Catalogo(kTipoTabla)->GetValue()), "PAGOS FIJOS");
    EXPECT_EQ(Utf8(d->Catalogo(kGastoCobranza)->GetValue()), "GASTO DE COBRANZA FIJO");
    EXPECT_EQ(Utf8(d->Catalogo(kSeguro)->GetValue()), "SEGURO SOBRE MONTO");
    EXPECT_EQ(Utf8(d->Catalogo(kMoratorio)->GetValue()), "MORATORIO SOBRE CAPITAL VENCIDO");
    EXPECT_EQ(Utf8(d->Catalogo(kInteres)->GetValue()), "SALDOS INSOLUTOS");
    // The savings product's key, although its list holds descriptions.
    EXPECT_EQ(Utf8(d->Catalogo(kReciprocidad)->GetValue()), "AA");
    // The bare code, although the stored one is blank-padded and the lists hold code and name.
    for (int c = 1; c <= dlgProductoa::kCuentas; ++c)
        EXPECT_EQ(Utf8(d->Cuenta(c)->GetValue()), kCuentasPI[c - 1]) << c;
}

TEST_F(dlgProductoaTest, FieldsHoldNoMoreThanTheirWidth)
{
    Editor d = Open(-1);
    struct
    {
        wxTextCtrl *field;
        size_t length;
    } cases[] = {{d->Producto(), 4},    {d->Descripcion(), 40},  {d->MontoInicial(), 14},
                 {d->MontoFinal(), 14}, {d->TasaNormal(), 10},   {d->TasaMoratorio(), 10},
                 {d->Tantos(), 10},     {d->DiasTraspaso(), 10}, {d->PorcentajeSeguro(), 10},
                 {d->NoAvales(), 10},   {d->PlazoMaximo(), 10}};
    for (const auto &c : cases) {
        c.field->Clear();
        for (int i = 0; i < 60; ++i)
            c.field->WriteText("7");
        EXPECT_EQ(c.field->GetValue().length(), c.length);
    }
}

// The must-show run: a new product typed in small letters with its 22 accounts chosen through the searches.
TEST_F(dlgProductoaTest, NewProductWithItsAccountsFromTheSearchIsStoredInCapitals)
{
    const int countBefore = CatalogRowCounts[36];
    const size_t mapBefore = CatalogoProductosA.size();
    Editor d = Open(-1);
    Type(d->Producto(), "ab1");
    Type(d->Descripcion(), "crédito de prueba");
    PickEntry(d->Catalogo(kClasificacion), 0); // CONSUMO, classification 1
    d->Activo()->SetValue(true);
    Type(d->MontoInicial(), "500");
    Type(d->MontoFinal(), "20,000");
    Type(d->PlazoMaximo(), "12");
    d->Notebook()->SetSelection(1);
    for (int c = 1; c <= dlgProductoa::kCuentas; ++c) {
        wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(c)), SearchAccount(kCuentasPI[c - 1]));
        EXPECT_EQ(Utf8(d->Cuenta(c)->GetValue()), kCuentasPI[c - 1]) << c;
    }

    EchoCapture echo;
    SaveExpectingSuccess(d.get());
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_EQ(lines.front(), std::to_string(countBefore));
    auto at = [&](const char *line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    ASSERT_LT(at("Actualizo no de productos"), static_cast<long>(lines.size()));
    EXPECT_LT(at("Termina Alta"), at("Inserto en map"));
    EXPECT_LT(at("Inserto en map"), at("Actualizo no de productos"));
    EXPECT_TRUE(HasCommand(echo, "select * from iproductoac('AB1', '130201', '140201', "));

    EXPECT_EQ(CatalogRowCounts[36], countBefore + 1);
    EXPECT_EQ(CatalogoProductosA.size(), mapBefore + 1);
    const cProductoA *stored = CatalogEntry(CatalogoProductosA, std::string("AB1"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->NotFound, 0);
    EXPECT_EQ(stored->Modified, 0);
    EXPECT_EQ(Stored("AB1", "descripcion"), Latin1("CRÉDITO DE PRUEBA"));
    EXPECT_EQ(Stored("AB1", "montofinal"), "20000.00");
    EXPECT_EQ(Stored("AB1", "clasificacioncreditoid"), "1");
    EXPECT_EQ(Stored("AB1", "rtrim(cuentaactivovigente)"), "130201");
    EXPECT_EQ(Stored("AB1", "rtrim(cuentaordendeudormoratorio)"), "610102");
    EXPECT_EQ(Stored("AB1", "rtrim(cuentagastosreserva)"), "520101");

    // The individual loan window offers the active products of classification 1 from this catalogue.
    std::vector<std::string> individual;
    for (const auto &e : CatalogoProductosA)
        if (e.second.ClasificacionCreditoID == 1 && e.second.Activo)
            individual.push_back(e.first);
    EXPECT_EQ(individual, (std::vector<std::string>{"AB1", "PI"}));
}

TEST_F(dlgProductoaTest, NumbersAsTypedAndAsStored)
{
    Editor d = Open(-1);
    FillValid(d.get(), "n1");
    struct
    {
        wxTextCtrl *field;
        const char *typed;
        std::function<double(const cProductoA &)> held;
        double expected;
    } cases[] = {
        {d->TasaNormal(), "12.3456", [](const cProductoA &r) { return r.TasaNormal; }, 12.35},
        {d->TasaMoratorio(), "7.5 %", [](const cProductoA &r) { return r.TasaMoratorio; }, 7.5},
        {d->PorcentajeSeguro(), "", [](const cProductoA &r) { return r.PorcentajeSeguro; }, 0},
        {d->MontoInicial(), "1,500.5", [](const cProductoA &r) { return r.MontoInicial; }, 1500.5},
        {d->MontoFinal(), "abc", [](const cProductoA &r) { return r.MontoFinal; }, 0},
        {d->PlazoMaximo(), "36 meses", [](const cProductoA &r) { return r.PlazoMaximo; }, 36},
        {d->Tantos(), "", [](const cProductoA &r) { return r.Tantos; }, 0},
        {d->NoAvales(), " 2 avales", [](const cProductoA &r) { return r.NoAvales; }, 2},
        {d->DiasTraspaso(), "-5", [](const cProductoA &r) { return r.DiasTraspaso; }, -5},
    };
    for (const auto &c : cases)
        Type(c.field, c.typed);
    TakeAnsweringNo(d.get());
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(c.held(d->Record()), c.expected) << c.typed;

    // The database refuses the negative days; corrected, what is stored is what the form gave.
    SaveExpectingError(d.get(), "Los plazos, montos y cantidades no pueden ser negativos");
    Type(d->DiasTraspaso(), "90");
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(Stored("N1", "tasanormal"), "12.3500");
    EXPECT_EQ(Stored("N1", "tasamoratorio"), "7.5000");
    EXPECT_EQ(Stored("N1", "montoinicial"), "1500.50");
    EXPECT_EQ(Stored("N1", "montofinal"), "0.00");
    EXPECT_EQ(Stored("N1", "plazomaximo"), "36");
    EXPECT_EQ(Stored("N1", "noavales"), "2");
    EXPECT_EQ(Stored("N1", "diastraspaso"), "90");

    // Reopened, the numbers show as stored.
    Editor again = Open(PositionOf("N1"));
    EXPECT_EQ(Utf8(again->TasaNormal()->GetValue()), "12.35");
    EXPECT_EQ(Utf8(again->MontoInicial()->GetValue()), "1,500.50");
    EXPECT_EQ(Utf8(again->MontoFinal()->GetValue()), "0.00");
    EXPECT_EQ(Utf8(again->PlazoMaximo()->GetValue()), "36");
    EXPECT_EQ(Utf8(again->Tantos()->GetValue()), "0");
}

TEST_F(dlgProductoaTest, CatalogueChoicesEchoThePositionThenTheKeyAndGoOutWithTheSave)
{
    Editor d = Open(-1);
    FillValid(d.get(), "ch");
    struct
    {
        int id, position;
        const char *echoed;
        std::function<int32_t(const cProductoA &)> held;
        const char *column;
        const char *stored;
    } cases[] = {
        {kFinalidad, 2, "Finalidad 3", [](const cProductoA &r) { return r.FinalidadID; }, "finalidadid", "3"},
        {kClasificacion, 1, "ClasificacionCredito 2", [](const cProductoA &r) { return r.ClasificacionCreditoID; },
         "clasificacioncreditoid", "2"},
        {kTipoTabla, 1, "Tipo Tabla 2", [](const cProductoA &r) { return r.TipoTablaAmortizacionID; },
         "tipotablaamortizacionid", "2"},
        {kGastoCobranza, 3, "Gasto Cobranza 4", [](const cProductoA &r) { return r.GastoCobranzaID; },
         "gastocobranzaid", "4"},
        {kSeguro, 4, "Seguro 5", [](const cProductoA &r) { return r.SeguroID; }, "seguroid", "5"},
        {kMoratorio, 2, "Moratorio 3", [](const cProductoA &r) { return r.MoratorioID; }, "moratorioid", "3"},
        {kInteres, 0, "Interes 1", [](const cProductoA &r) { return r.InteresID; }, "interesid", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.echoed);
        EchoCapture echo;
        PickEntry(d->Catalogo(c.id), c.position);
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{std::to_string(c.position), c.echoed}));
        EXPECT_EQ(c.held(d->Record()), std::stoi(c.stored));
        // A position past the end, or no selection, changes nothing.
        EchoCapture past;
        wxCommandEvent none(wxEVT_COMBOBOX, c.id);
        none.SetInt(static_cast<int>(d->Catalogo(c.id)->GetCount()));
        d->Catalogo(c.id)->ProcessWindowEvent(none);
        none.SetInt(-1);
        d->Catalogo(c.id)->ProcessWindowEvent(none);
        EXPECT_EQ(past.Lines(), (std::vector<std::string>{std::to_string(d->Catalogo(c.id)->GetCount()), "-1"}));
        EXPECT_EQ(c.held(d->Record()), std::stoi(c.stored));
    }
    EchoCapture echo;
    const int pf = static_cast<int>(std::distance(CatalogoProductosP.begin(), CatalogoProductosP.find("PF")));
    PickEntry(d->Catalogo(kReciprocidad), pf);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{std::to_string(pf), "Productosp PF"}));
    EXPECT_STREQ(d->Record().CuentaReciprocidad, "PF");

    // No to the question keeps the choices in the working copy; a later save sends them.
    TakeAnsweringNo(d.get());
    EXPECT_EQ(d->Record().FinalidadID, 3);
    EXPECT_EQ(ProductCount(), "2");
    SaveExpectingSuccess(d.get());
    for (const auto &c : cases)
        EXPECT_EQ(Stored("CH", c.column), c.stored) << c.column;
    EXPECT_EQ(Stored("CH", "cuentareciprocidad"), "PF");
}

TEST_F(dlgProductoaTest, AnAccountPickedFromTheListIsStoredUpToTheFirstBlank)
{
    Editor d = Open(-1);
    FillValid(d.get(), "ac");
    PickAccount(d.get(), 1, "130201", " ");
    PickAccount(d.get(), 10, "410102", "   ");
    EXPECT_EQ(Utf8(d->Cuenta(1)->GetValue()), "130201 CREDITOS PERSONALES VIGENTES");
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(Stored("AC", "rtrim(cuentaactivovigente)"), "130201");
    EXPECT_EQ(Stored("AC", "rtrim(cuentainteresnormal)"), "410102");
    EXPECT_EQ(Stored("AC", "coalesce(cuentaactivovencida, 'none')"), "none");
    EXPECT_STREQ(CatalogoProductosA.at("AC").CuentaActivoVigente, "130201");
}

TEST_F(dlgProductoaTest, EachFlagReachesItsOwnColumn)
{
    const char *const columns[] = {"aplicaiva", "aplicaide", "aplicaseguro", "cobraamortizacioncompleta", "activo"};
    const char *const keys[] = {"F1", "F2", "F3", "F4", "F5"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(columns[i]);
        Editor d = Open(-1);
        FillValid(d.get(), keys[i]);
        Flags(d.get())[i]->SetValue(true);
        SaveExpectingSuccess(d.get());
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(Stored(keys[i], columns[j]), i == j ? "true" : "false") << columns[j];
    }
}

TEST_F(dlgProductoaTest, AnUnchangedSaveSendsNothingAndEveryFlagSurvivesLoadAndSave)
{
    // A product with every flag the other way from PI's, and PG with the full instalment charged.
    AdminExec("INSERT INTO productoa (producto, descripcion, aplicaiva, aplicaseguro, aplicaide, "
              "cobraamortizacioncompleta, activo, tasanormal, montofinal, cuentaactivovigente) "
              "VALUES ('TF', 'TODAS LAS BANDERAS', false, true, true, true, false, 12.5, 1234567.89, '130201')");
    LoadCatalogProductosA();
    for (const char *key : {"PI", "PG", "TF"}) {
        SCOPED_TRACE(key);
        const std::string before = StoredRow(key);
        const std::vector<std::string> entry = ProductFields(CatalogoProductosA.at(key));
        Editor d = Open(PositionOf(key));
        EchoCapture echo;
        SaveExpectingSuccess(d.get());
        EXPECT_FALSE(HasCommand(echo, "select * from uproductoac(")) << echo.Text();
        EXPECT_EQ(StoredRow(key), before);
        EXPECT_EQ(ProductFields(CatalogoProductosA.at(key)), entry);
    }
    // A change goes out with every flag as it was.
    Editor d = Open(PositionOf("TF"));
    Type(d->TasaNormal(), "13");
    EchoCapture echo;
    SaveExpectingSuccess(d.get());
    EXPECT_TRUE(HasCommand(echo, "select * from uproductoac('TF', "));
    EXPECT_EQ(Stored("TF", "tasanormal"), "13.0000");
    for (const char *column : {"aplicaiva", "activo"})
        EXPECT_EQ(Stored("TF", column), "false") << column;
    for (const char *column : {"aplicaseguro", "aplicaide", "cobraamortizacioncompleta"})
        EXPECT_EQ(Stored("TF", column), "true") << column;
    EXPECT_EQ(Stored("TF", "montofinal"), "1234567.89");
    EXPECT_DOUBLE_EQ(CatalogoProductosA.at("TF").TasaNormal, 13);
}

TEST_F(dlgProductoaTest, AStoredProductIsUpdatedInTheDatabaseAndInTheCatalogue)
{
    const int countBefore = CatalogRowCounts[36];
    Editor d = Open(PositionOf("PG"));
    Type(d->TasaNormal(), "50");
    Type(d->Descripcion(), "credito grupal");
    EchoCapture echo;
    SaveExpectingSuccess(d.get());
    EXPECT_TRUE(HasCommand(echo, "select * from uproductoac('PG', "));
    EXPECT_EQ(Stored("PG", "tasanormal"), "50.0000");
    EXPECT_EQ(Stored("PG", "descripcion"), "CREDITO GRUPAL");
    EXPECT_EQ(CatalogRowCounts[36], countBefore);
    EXPECT_EQ(CatalogoProductosA.size(), 2u);
    EXPECT_STREQ(CatalogoProductosA.at("PG").Descripcion, "CREDITO GRUPAL");
    EXPECT_DOUBLE_EQ(CatalogoProductosA.at("PG").TasaNormal, 50);
}

// Another workstation changed the product after this one read the catalogue: the editor shows it as stored, and
// a save of the description alone keeps the other user's late-interest rate, insurance and active flag.
TEST_F(dlgProductoaTest, AStoredProductOpensAsStoredNowNotAsTheCatalogueReadIt)
{
    AdminExec("UPDATE productoa SET tasamoratorio = 80, porcentajeseguro = 2, activo = false WHERE producto = 'PG'");
    Editor d = Open(PositionOf("PG"));
    EXPECT_EQ(Utf8(d->TasaMoratorio()->GetValue()), "80.00");
    EXPECT_EQ(Utf8(d->PorcentajeSeguro()->GetValue()), "2.00");
    Type(d->Descripcion(), "credito grupal");
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(Stored("PG", "concat_ws('|', descripcion, tasamoratorio, porcentajeseguro, activo)"),
              "CREDITO GRUPAL|80.0000|2.0000|f");
}

TEST_F(dlgProductoaTest, AnEmptyNewProductIsRefusedAndTheCatalogueGainsNothing)
{
    const int countBefore = CatalogRowCounts[36];
    Editor d = Open(-1);
    EchoCapture echo;
    SaveExpectingError(d.get(), "No ha especificado el Producto");
    EXPECT_TRUE(HasCommand(echo, "select * from iproductoac('', ")) << "a new product always inserts";
    EXPECT_EQ(CatalogRowCounts[36], countBefore);
    EXPECT_EQ(CatalogoProductosA.size(), 2u);
    EXPECT_EQ(CatalogoProductosA.count(""), 0u);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(d->Record().NotFound, 1);
    // The same window saves once the key and description are typed; blanks around them are dropped, as the
    // database drops them, so the catalogue entry's key is the stored one.
    FillValid(d.get(), " e1 ");
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(CatalogRowCounts[36], countBefore + 1);
    EXPECT_EQ(ProductCount(), "3");
    EXPECT_EQ(Stored("E1", "producto"), "E1");
    ASSERT_EQ(CatalogoProductosA.count("E1"), 1u);
    EXPECT_STREQ(CatalogoProductosA.at("E1").Producto, "E1");
}

TEST_F(dlgProductoaTest, TheDatabasesRefusalsReachTheUserAndChangeNothing)
{
    // A formula removed since the catalogue was loaded is still offered; the database knows better.
    AdminExec("DELETE FROM formula WHERE formulaid = 6");
    struct
    {
        const char *key;
        std::function<void(dlgProductoa *)> input;
        const char *message;
    } cases[] = {
        {"R1", [](dlgProductoa *d) { Type(d->Descripcion(), ""); }, "No ha especificado la Descripción del Producto"},
        {"R2", [](dlgProductoa *d) { PickEntry(d->Catalogo(kInteres), 5); }, "La fórmula 6 de Interés no existe"},
        {"R3", [](dlgProductoa *d) { PickAccount(d, 1, "1302", " "); }, "La cuenta 1302 no es afectable"},
        {"R4",
         [](dlgProductoa *d) {
             Type(d->MontoInicial(), "5000");
             Type(d->MontoFinal(), "100");
         },
         "El monto inicial no puede ser mayor que el monto final"},
        // Its capital is no Latin-1 letter: refused, not stored as '?'.
        {"R5", [](dlgProductoa *d) { Type(d->Descripcion(), "crédito ÿ"); },
         "El texto \"CRÉDITO ÿ\" tiene un carácter que no se puede guardar (U+0178)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const int countBefore = CatalogRowCounts[36];
        Editor d = Open(-1);
        FillValid(d.get(), c.key);
        c.input(d.get());
        SaveExpectingError(d.get(), c.message);
        EXPECT_EQ(CatalogRowCounts[36], countBefore);
        EXPECT_EQ(CatalogoProductosA.size(), 2u);
        EXPECT_EQ(ProductCount(), "2");
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(d->Record().NotFound, 1) << "a second save sends the insert again";
    }
    // An existing product keeps its catalogue entry when the update is refused.
    const std::vector<std::string> entry = ProductFields(CatalogoProductosA.at("PI"));
    Editor d = Open(PositionOf("PI"));
    PickAccount(d.get(), 5, "1302", "   ");
    SaveExpectingError(d.get(), "La cuenta 1302 no es afectable");
    EXPECT_EQ(ProductFields(CatalogoProductosA.at("PI")), entry);
    EXPECT_EQ(Stored("PI", "rtrim(cuentamoratoriodevengadovigente)"), "160103");
    // Corrected in the same window, it saves.
    PickAccount(d.get(), 5, "160101", "   ");
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(Stored("PI", "rtrim(cuentamoratoriodevengadovigente)"), "160101");
}

TEST_F(dlgProductoaTest, AnAccountSearchWithoutAChoiceLeavesTheListAsItWas)
{
    // PI's loans owe on its portfolio account, which therefore stays; its copy holds no loan.
    CopyPI("PJ");
    Editor d = Open(PositionOf("PJ"));
    wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(1)), SearchAccount("130101"));
    EXPECT_EQ(Utf8(d->Cuenta(1)->GetValue()), "130101");
    // Closed without a choice: the earlier search's account does not come back.
    wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(2)), SearchAccount(nullptr));
    EXPECT_EQ(Utf8(d->Cuenta(2)->GetValue()), "140201");
    EXPECT_EQ(Utf8(AccountSelection), "") << "each search starts from no choice";
    // Enter with no row picked ends the search as a choice of nothing: the list stays too.
    AccountSelection = "130101";
    wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(3)), SearchAccountEnter());
    EXPECT_EQ(Utf8(d->Cuenta(3)->GetValue()), "160101");
    // A search changes only its list until the save.
    EXPECT_STREQ(d->Record().CuentaActivoVigente, CatalogoProductosA.at("PJ").CuentaActivoVigente);
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(Stored("PJ", "rtrim(cuentaactivovigente)"), "130101");
    EXPECT_EQ(Stored("PJ", "rtrim(cuentaactivovencida)"), "140201");
    EXPECT_EQ(Stored("PJ", "rtrim(cuentanormaldevengadovigente)"), "160101");
}

// No loan keeps the accounts it was booked to: each posting reads the product's. So the accounts a loan
// carries a balance on (portfolio, accrued interest receivable, the memorandum pair) stay while any loan
// of the product owes; so does the income account while interest accrued to it is unsettled, since a
// settlement takes back from it what was not earned. The others (expense, tax, and those no posting uses)
// change freely.
TEST_F(dlgProductoaTest, TheAccountsItsLoansOweOnStayWhileALoanOwes)
{
    struct
    {
        int column;
        const char *name;
    } held[] = {{1, "Activo Vigente"},
                {3, "Normal Devengado Vigente"},
                {17, "Orden Deudor Normal"},
                {20, "Orden Acreedor Normal"}};
    ASSERT_NE(AdminScalar("SELECT count(*) FROM prestamo WHERE producto = 'PI' AND saldoinsoluto > 0"), "0");
    for (const auto &c : held) {
        SCOPED_TRACE(c.name);
        const std::string before = StoredRow("PI");
        const std::vector<std::string> entry = ProductFields(CatalogoProductosA.at("PI"));
        Editor d = Open(PositionOf("PI"));
        wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(c.column)), SearchAccount("130101"));
        SaveExpectingError(d.get(),
                           (std::string("El producto PI tiene préstamos con saldo, no puede cambiarse la cuenta ") +
                            c.name)
                               .c_str());
        EXPECT_EQ(StoredRow("PI"), before);
        EXPECT_EQ(ProductFields(CatalogoProductosA.at("PI")), entry);
        EXPECT_EQ(TransactionDepth, 0);
    }
    // With no interest accrued and unsettled, income and the accounts no posting of a loan uses change on PI
    // all the same.
    const std::string devengado = "SELECT count(*) FROM prestamo x JOIN amortizacion y USING (prestamoid) "
                                  "WHERE x.producto = 'PI' AND y.interesdevengado <> y.devengadosaldado";
    ASSERT_EQ(AdminScalar(devengado), "0");
    Editor d = Open(PositionOf("PI"));
    wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(10)), SearchAccount("410104"));
    wxTEST_DIALOG(SendCommand(d.get(), BuscarCuenta(2)), SearchAccount("130101"));
    SaveExpectingSuccess(d.get());
    EXPECT_EQ(Stored("PI", "rtrim(cuentainteresnormal)"), "410104");
    EXPECT_EQ(Stored("PI", "rtrim(cuentaactivovencida)"), "130101");

    // Once the accrual books interest of the loan in force longest, income stays; the others still change.
    RunCommand("select * from devengaprestamo(" +
                   AdminScalar("SELECT prestamoid FROM prestamo WHERE producto = 'PI' AND estatusprestamoid = 3 "
                               "ORDER BY fechaentrega, prestamoid LIMIT 1") +
                   ");",
               Echo::None);
    SetSessionResult(nullptr);
    ASSERT_NE(AdminScalar(devengado), "0");
    {
        const std::string before = StoredRow("PI");
        Editor e = Open(PositionOf("PI"));
        wxTEST_DIALOG(SendCommand(e.get(), BuscarCuenta(10)), SearchAccount("410102"));
        SaveExpectingError(e.get(), "El producto PI tiene préstamos con interés devengado sin liquidar, no puede "
                                    "cambiarse la cuenta Interés Normal");
        EXPECT_EQ(StoredRow("PI"), before);
        EXPECT_EQ(TransactionDepth, 0);
        Editor f = Open(PositionOf("PI"));
        wxTEST_DIALOG(SendCommand(f.get(), BuscarCuenta(2)), SearchAccount("140201"));
        SaveExpectingSuccess(f.get());
        EXPECT_EQ(Stored("PI", "rtrim(cuentainteresnormal) || ' ' || rtrim(cuentaactivovencida)"), "410104 140201");
    }
    ExpectLedgerConsistent(m_dbName);

    // Loans paid in full, or never disbursed, hold nothing on the accounts: a product with only those
    // takes the change.
    CopyPI("PK");
    AdminExec("UPDATE prestamo SET producto = 'PK' WHERE producto = 'PI' AND saldoinsoluto = 0");
    ASSERT_NE(AdminScalar("SELECT count(*) FROM prestamo WHERE producto = 'PK' AND estatusprestamoid = 6"), "0");
    for (const auto &c : held) {
        SCOPED_TRACE(c.name);
        Editor k = Open(PositionOf("PK"));
        wxTEST_DIALOG(SendCommand(k.get(), BuscarCuenta(c.column)), SearchAccount("130101"));
        SaveExpectingSuccess(k.get());
    }
    EXPECT_EQ(Stored("PK", "rtrim(cuentaactivovigente) || rtrim(cuentanormaldevengadovigente) || "
                           "rtrim(cuentaordendeudornormal) || rtrim(cuentaordenacreedornormal)"),
              "130101130101130101130101");
}

// A loan's schedule is written at its payout, and its tax charged at each payment, on the product's table type,
// insurance and tax flag: what the borrower signed for holds only while those stay. So they do while a loan of
// the product is authorised, in force or past due; an application, or a loan cancelled, paid off or rejected,
// holds them no longer. PK, a copy of PI, holds one loan, which goes through every status.
TEST_F(dlgProductoaTest, TheTermsItsLoansAreGrantedOnStayWhileALoanIsAuthorisedOrInForce)
{
    struct
    {
        const char *name;
        std::function<void(dlgProductoa *)> input;
        const char *column, *changed;
    } terms[] = {
        {"Tipo Tabla Amort.", [](dlgProductoa *d) { PickEntry(d->Catalogo(kTipoTabla), 1); },
         "tipotablaamortizacionid", "2"},
        {"Aplica Seguro", [](dlgProductoa *d) { d->AplicaSeguro()->SetValue(true); }, "aplicaseguro", "true"},
        {"% Seguro", [](dlgProductoa *d) { Type(d->PorcentajeSeguro(), "3"); }, "porcentajeseguro", "3.0000"},
        {"Aplica IVA", [](dlgProductoa *d) { d->AplicaIVA()->SetValue(false); }, "aplicaiva", "false"},
    };
    CopyPI("PK");
    const std::string loan = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE producto = 'PI'");
    AdminExec("UPDATE prestamo SET producto = 'PK' WHERE prestamoid = " + loan);
    for (int status = 1; status <= 7; ++status) {
        const bool held = status >= 2 && status <= 4;
        AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(status) + " WHERE prestamoid = " + loan);
        for (const auto &t : terms) {
            SCOPED_TRACE(std::to_string(status) + " " + t.name);
            const std::string before = StoredRow("PK");
            Editor d = Open(PositionOf("PK"));
            t.input(d.get());
            if (held) {
                SaveExpectingError(
                    d.get(),
                    (std::string("El producto PK tiene préstamos autorizados o vigentes, no puede cambiarse ") + t.name)
                        .c_str());
                EXPECT_EQ(StoredRow("PK"), before);
                EXPECT_EQ(TransactionDepth, 0);
                continue;
            }
            SaveExpectingSuccess(d.get());
            EXPECT_EQ(Stored("PK", t.column), t.changed);
            AdminExec("UPDATE productoa k SET tipotablaamortizacionid = i.tipotablaamortizacionid, aplicaseguro = "
                      "i.aplicaseguro, porcentajeseguro = i.porcentajeseguro, aplicaiva = i.aplicaiva FROM productoa "
                      "i WHERE i.producto = 'PI' AND k.producto = 'PK'");
            LoadCatalogProductosA();
        }
    }
}

// The officer authorising PK's application in an open transaction: the change to PK's tax waits for it, and is
// refused once the authorisation is committed; rolled back, the change is made.
TEST_F(dlgProductoaTest, AChangeOfTermsWaitsForAnAuthorisationInFlight)
{
    CopyPI("PK");
    const std::string loan = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE producto = 'PI'");
    AdminExec("UPDATE prestamo SET producto = 'PK' WHERE prestamoid = " + loan);
    for (const char *end : {"COMMIT", "ROLLBACK"}) {
        SCOPED_TRACE(end);
        AdminExec("UPDATE prestamo SET estatusprestamoid = 1 WHERE prestamoid = " + loan);
        const bool refused = std::string(end) == "COMMIT";
        PGconn *other = OpenConnection(true);
        EXPECT_EQ(ExecOn(other, "BEGIN"), "");
        EXPECT_EQ(ExecOn(other, "UPDATE prestamo SET estatusprestamoid = 2 WHERE prestamoid = " + loan), "");
        Editor d = Open(PositionOf("PK"));
        d->AplicaIVA()->SetValue(false);
        bool waited = false;
        std::thread ender([&] {
            waited = WaitsOnLock(SessionConnection);
            ExecOn(other, end);
        });
        if (refused)
            SaveExpectingError(d.get(), "El producto PK tiene préstamos autorizados o vigentes, no puede cambiarse "
                                        "Aplica IVA");
        else
            SaveExpectingSuccess(d.get());
        ender.join();
        PQfinish(other);
        EXPECT_TRUE(waited) << "the save waits for the authorisation";
        EXPECT_EQ(Stored("PK", "aplicaiva"), refused ? "true" : "false");
    }
}
