// The guarantor editor: new and edited guarantors in the loan's list, the company, address and amounts it
// stores, the client lookups, the read-only mode and the "Avala" list of the loans a person backs.
#include <iterator>
#include <string>
#include <tuple>
#include <vector>
#include "common/Guarded.h"
#include "loans/LineasTestSupport.h"
#include "support/FilterRow.h"
#include "support/LongGivenNames.h"
#include "support/TypedFigures.h"

namespace {

using AvalWindow = WindowPtr<dlgAval>;

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

} // namespace

class AvalTest : public LineasTest
{
protected:
    // The demo loan with its lines in the edit buffers.
    cPrestamo LoadDemoLoan() const
    {
        cPrestamo p;
        p.PrestamoID = static_cast<int32_t>(DemoLoan());
        p.Load();
        return p;
    }
};

TEST_F(AvalTest, ANewGuarantorTakesTheNextKeyTheCompanyItsListShowsAndTheNumbersAsRead)
{
    // Keys 0 to 2, the second removed: the list still counts it.
    for (int k = 0; k < 3; ++k) {
        PrestamoAvales[k].Clear();
        CopyBounded(PrestamoAvales[k].Nombre, ("AVAL " + std::to_string(k)).c_str());
    }
    PrestamoAvales[1].Deleted = 1;
    // The list shows another company first than the reserved one: that is the company stored.
    CatalogoEmpresas.erase(1);
    const int32_t primera = CatalogoEmpresas.begin()->first;
    cPrestamo p;
    EchoCapture echo;
    AvalWindow d(new dlgAval(nullptr, &p, -1));
    EXPECT_EQ(Utf8(d->GetTitle()), "Aval");
    ASSERT_EQ(d->Notebook()->GetPageCount(), 4u);
    EXPECT_EQ(Utf8(d->Notebook()->GetPageText(3)), "Observaciones");
    EXPECT_FALSE(d->Edicion());
    EXPECT_EQ(d->Aval().EmpresaID, primera);
    EXPECT_EQ(Utf8(d->Empresa()->GetValue()), Utf8(FromLatin1(CatalogoEmpresas.begin()->second.Nombre)));

    FillGuarantor(d.get(), "JUAN CARLOS", "RUIZ", "SOTO");
    EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72000") << "the colonia's C.P.";
    d->CodigoPostal()->ChangeValue("06700");
    d->IngresoMensual()->ChangeValue("1,250.50");
    d->GastoMensual()->ChangeValue("abc");
    d->TieneTrabajo()->SetValue(true);
    EXPECT_EQ(SaveLine(d.get()), wxID_CANCEL);
    EXPECT_TRUE(Contains(echo.Lines(), "insertando aval a prestamo 3"));
    EXPECT_EQ(p.Modified, 1);
    ASSERT_EQ(PrestamoAvales.size(), 4u);
    const cAval& a = PrestamoAvales.at(3);
    EXPECT_STREQ(a.Nombre, "JUAN CARLOS");
    EXPECT_EQ(a.EmpresaID, primera);
    EXPECT_EQ(a.CodigoPostal, 6700);
    EXPECT_DOUBLE_EQ(a.IngresoMensual, 1250.5);
    EXPECT_DOUBLE_EQ(a.IngresoExtra, 0);
    EXPECT_DOUBLE_EQ(a.GastoMensual, 0);
    EXPECT_EQ(a.TieneTrabajo, 1);
    EXPECT_EQ(a.ClienteID, 0);
    EXPECT_EQ(std::make_tuple(a.EstadoID, a.MunicipioID, a.ColoniaID), std::make_tuple(21, 1, 1));
    EXPECT_STREQ(PrestamoAvales.at(2).Nombre, "AVAL 2") << "the others untouched";

    // Picking another company stores it.
    AvalWindow e(new dlgAval(nullptr, &p, -1));
    PickEntry(e->Empresa(), 1);
    EXPECT_EQ(e->Aval().EmpresaID, std::next(CatalogoEmpresas.begin())->first);
}

// The guarantor's C.P. as a user may type it: kept as the number the window reads; one beyond what the record
// holds is refused in Spanish and no guarantor kept (clamped, it would be stored as another number).
TEST_F(AvalTest, TheCodigoPostalIsKeptAsReadOrRefused)
{
    cPrestamo p;
    const LineFigureEditor e = {
        [&p] {
            PrestamoAvales.clear();
            auto *d = new dlgAval(nullptr, &p, -1);
            FillGuarantor(d, "JUAN", "RUIZ");
            return WindowPtr<wxWindow>(d);
        },
        kGuardarLinea, [] { return std::to_string(PrestamoAvales.size()); },
        [] { return PrestamoAvales.empty() ? -1.0 : PrestamoAvales.rbegin()->second.CodigoPostal; }};
    CheckTypedLineFigures(e, {"C.P.", 10, FigureRule::Whole, INT32_MIN, INT32_MAX, "2147483647", "9999999999",
                              [](wxWindow *w) { return static_cast<dlgAval *>(w)->CodigoPostal(); }, ""});
}

TEST_F(AvalTest, NoAndAMissingChoiceLeaveTheListAloneAndAStateChoiceClearsTheAddressBelowIt)
{
    cPrestamo p;
    AvalWindow d(new dlgAval(nullptr, &p, -1));
    FillGuarantor(d.get(), "ANA", "LUNA");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardarLinea), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_TRUE(PrestamoAvales.empty());
    EXPECT_EQ(p.Modified, 0);

    // Another state: the municipio and the colonia go with the old one, and their lists are emptied.
    Pick(d->Address().Estado(), "TLAXCALA");
    EXPECT_EQ(std::make_tuple(d->Aval().EstadoID, d->Aval().MunicipioID, d->Aval().ColoniaID),
              std::make_tuple(29, 0, 0));
    EXPECT_EQ(d->Address().Colonia()->GetCount(), 0u);
    EXPECT_EQ(Utf8(d->Address().Municipio()->GetString(0)), "TLAXCALA");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardarLinea), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el Municipio"));
    EXPECT_TRUE(PrestamoAvales.empty()) << "the window stays open and nothing is added";
    // Another municipio: the colonia goes.
    Pick(d->Address().Municipio(), "TLAXCALA");
    Pick(d->Address().Colonia(), "TLAXCALA CENTRO");
    Pick(d->Address().Municipio(), "APIZACO");
    EXPECT_EQ(std::make_tuple(d->Aval().MunicipioID, d->Aval().ColoniaID), std::make_tuple(10, 0));
    wxTEST_DIALOG(SendCommand(d.get(), kGuardarLinea), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado la Colonia"));

    AvalWindow v(new dlgAval(nullptr, &p, -1));
    v->Nombre()->ChangeValue("SIN VIVIENDA");
    wxTEST_DIALOG(SendCommand(v.get(), kGuardarLinea), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el tipo de vivienda"));
    EXPECT_TRUE(PrestamoAvales.empty());
    EXPECT_EQ(p.Modified, 0);
}

TEST_F(AvalTest, AStoredGuarantorShowsItselfAndAnUnchangedSaveLeavesTheLoanUnchanged)
{
    // Key 0 works at the textile plant, key 1 is a member, key 2 is not a client.
    cPrestamo p = LoadDemoLoan();
    ASSERT_EQ(PrestamoAvales.size(), 3u);
    EchoCapture echo;
    AvalWindow d(new dlgAval(nullptr, &p, 1));
    EXPECT_TRUE(d->Edicion());
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"buscando partida 1", "lClienteAvalID -> 3", "ClienteID -> 3",
                                        "select * from fbuscaclavecliente(3)"}));
    EXPECT_TRUE(Contains(lines, "MuncipioIDAval 1"));
    EXPECT_TRUE(Contains(lines, "ColoniaIDAval 4"));
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), Clave(3));
    EXPECT_EQ(d->ClaveBuffer(), Clave(3));
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "JOSÉ LUIS");
    EXPECT_EQ(Utf8(d->Address().Estado()->GetValue()), "PUEBLA");
    EXPECT_EQ(Utf8(d->Address().Colonia()->GetValue()), "HUEXOTITLA");
    EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72534");
    EXPECT_EQ(Utf8(d->IngresoMensual()->GetValue()), "18,000.00");
    EXPECT_EQ(Utf8(d->TipoVivienda()->GetValue()), "PROPIA");
    EXPECT_TRUE(d->TieneTrabajo()->GetValue());
    EXPECT_EQ(Utf8(d->Parentesco()->GetValue()), "VECINO");

    echo.Clear();
    EXPECT_EQ(SaveLine(d.get()), wxID_CANCEL);
    EXPECT_TRUE(Contains(echo.Lines(), "Edicion actualizando partida 1"));
    EXPECT_FALSE(Contains(echo.Lines(), "si hubo cambios"));
    EXPECT_EQ(p.Modified, 0);
    EXPECT_EQ(PrestamoAvales.at(1).ClienteID, 3);

    AvalWindow e(new dlgAval(nullptr, &p, 1));
    e->Parentesco()->ChangeValue("COMPADRE");
    echo.Clear();
    SaveLine(e.get());
    EXPECT_TRUE(Contains(echo.Lines(), "si hubo cambios"));
    EXPECT_EQ(p.Modified, 1);
    EXPECT_STREQ(PrestamoAvales.at(1).Parentesco, "COMPADRE");

    // The guarantor who is not a client: no key, and no lookup for it.
    echo.Clear();
    AvalWindow n(new dlgAval(nullptr, &p, 2));
    EXPECT_EQ(Utf8(n->Clave()->GetValue()), "");
    EXPECT_EQ(Utf8(n->Nombre()->GetValue()), "JOSÉ ÁNGEL");
    EXPECT_EQ(echo.Text().find("fbuscaclavecliente"), std::string::npos);
}

// A guarantor whose client's key cannot be read opens with an empty key; a save keeps his client. A key then
// typed and refused (no client has it) is what unlinks him.
TEST_F(AvalTest, AClientWhoseKeyCannotBeReadStaysTheGuarantors)
{
    cPrestamo p = LoadDemoLoan();
    FailFunction("fbuscaclavecliente", "integer", "TABLE (clave text)", "claves no disponibles");
    AvalWindow d;
    wxTEST_DIALOG(d.reset(new dlgAval(nullptr, &p, 1)), ExpectMessage("Error", "claves no disponibles"));
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), "");
    d->Parentesco()->ChangeValue("COMPADRE");
    SaveLine(d.get());
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(PrestamoAvales.at(1).ClienteID, 3);

    AvalWindow e;
    wxTEST_DIALOG(e.reset(new dlgAval(nullptr, &p, 1)), ExpectMessage("Error", "claves no disponibles"));
    e->Clave()->ChangeValue("ZZ-999");
    wxTEST_DIALOG(SendCommand(e.get(), kBuscarAval), ChooseClient(nullptr));
    SaveLine(e.get());
    EXPECT_EQ(PrestamoAvales.at(1).ClienteID, 0);
}

TEST_F(AvalTest, ATypedKeyBringsTheNamesAndAClientChosenInTheSearchBringsTheWholeFile)
{
    cPrestamo p;
    AvalWindow d(new dlgAval(nullptr, &p, -1));
    d->Clave()->ChangeValue(wxString::FromUTF8(Clave(4)));
    SendCommand(d.get(), kBuscarAval);
    EXPECT_EQ(Utf8(d->Paterno()->GetValue()), "MARTÍNEZ");
    EXPECT_EQ(Utf8(d->Materno()->GetValue()), "SÁNCHEZ");
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "ANA ISABEL");
    EXPECT_EQ(Utf8(d->Calle()->GetValue()), "") << "only the names";
    EXPECT_EQ(d->Aval().EstadoID, 0);

    // From an empty key, the search's choice brings the address, phones, housing, work and amounts.
    AvalWindow s(new dlgAval(nullptr, &p, -1));
    wxTEST_DIALOG(SendCommand(s.get(), kBuscarAval), ChooseClient("PEÑA"));
    EXPECT_EQ(Utf8(s->Clave()->GetValue()), Clave(3));
    EXPECT_EQ(Utf8(s->Nombre()->GetValue()), "JOSÉ LUIS");
    EXPECT_EQ(Utf8(s->Calle()->GetValue()), "PRIV. 16 DE SEPTIEMBRE");
    EXPECT_EQ(Utf8(s->NoInterior()->GetValue()), "B");
    EXPECT_EQ(Utf8(s->Referencia()->GetValue()), "CASA AZUL CON PORTÓN NEGRO");
    EXPECT_EQ(Utf8(s->Address().Colonia()->GetValue()), "HUEXOTITLA");
    EXPECT_EQ(Utf8(s->CodigoPostal()->GetValue()), "72534");
    EXPECT_EQ(Utf8(s->TelefonoCasa()->GetValue()), "2222310045");
    EXPECT_EQ(Utf8(s->TipoVivienda()->GetValue()), "PROPIA");
    EXPECT_EQ(Utf8(s->IngresoMensual()->GetValue()), "18,000.00");
    EXPECT_EQ(Utf8(s->GastoMensual()->GetValue()), "11,000.00");
    EXPECT_EQ(std::make_tuple(s->Aval().EstadoID, s->Aval().MunicipioID, s->Aval().ColoniaID,
                              s->Aval().TipoViviendaID),
              std::make_tuple(21, 1, 4, 1));
    SaveLine(s.get());
    ASSERT_EQ(PrestamoAvales.size(), 1u);
    EXPECT_EQ(PrestamoAvales.at(0).ClienteID, 3);
    EXPECT_EQ(PrestamoAvales.at(0).CodigoPostal, 72534);
    EXPECT_STREQ(PrestamoAvales.at(0).Calle, "PRIV. 16 DE SEPTIEMBRE");

    // A key no client has, the search closed: no client is linked and what was typed stays.
    AvalWindow k(new dlgAval(nullptr, &p, -1));
    FillGuarantor(k.get(), "PEDRO", "SOLIS");
    k->Clave()->ChangeValue("NO-EXISTE");
    wxTEST_DIALOG(SendCommand(k.get(), kBuscarAval), ChooseClient(nullptr));
    EXPECT_EQ(Utf8(k->Clave()->GetValue()), "");
    EXPECT_EQ(Utf8(k->Nombre()->GetValue()), "PEDRO");
    SaveLine(k.get());
    EXPECT_EQ(PrestamoAvales.at(1).ClienteID, 0);
}

// Given names of 41 to 80 characters copied from the client file by F3 reach the field, the guarantor's record
// and the loan's stored guarantor whole, by a typed key as by the search's choice.
TEST_F(AvalTest, AClientsLongGivenNamesFoundByF3AreSavedWhole)
{
    const auto& cases = kLongGivenNames;
    ASSERT_EQ(cases[0].nombre.size(), 41u);
    ASSERT_EQ(cases[1].nombre.size(), 80u);
    cPrestamo p = LoadDemoLoan();
    for (const auto& c : cases) {
        AdminExec("UPDATE cliente SET nombre = '" + c.nombre + "', paterno = 'VILLAGOMEZ' WHERE clienteid = 4");
        AvalWindow d(new dlgAval(nullptr, &p, -1));
        FillGuarantor(d.get(), "OTRO", "NOMBRE");
        if (c.typed) {
            d->Clave()->ChangeValue(wxString::FromUTF8(Clave(4)));
            SendCommand(d.get(), kBuscarAval);
        } else {
            wxTEST_DIALOG(SendCommand(d.get(), kBuscarAval), ChooseClient("VILLAGOMEZ"));
        }
        ASSERT_EQ(Utf8(d->Nombre()->GetValue()), c.nombre) << c.route;
        SaveLine(d.get());
        const cAval& a = PrestamoAvales.rbegin()->second;
        EXPECT_EQ(a.ClienteID, 4) << c.route;
        EXPECT_EQ(std::string(a.Nombre), c.nombre) << c.route;
    }
    ASSERT_TRUE(RunGuarded([&] { p.Update(); }));
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',' ORDER BY avalid) FROM aval WHERE clienteid = 4 AND "
                          "prestamoid = " + std::to_string(p.PrestamoID)),
              cases[0].nombre + "," + cases[1].nombre);
}

TEST_F(AvalTest, TheReadOnlyEditorChangesNothingAndRemarksKeepToTheirSize)
{
    cPrestamo p = LoadDemoLoan();
    const cAval antes = PrestamoAvales.at(2);
    AvalWindow d(new dlgAval(nullptr, &p, 2, true));
    EXPECT_FALSE(d->ToolBar()->GetToolEnabled(kGuardarLinea));
    d->Parentesco()->ChangeValue("OTRO");
    {
        BoxRecorder boxes;
        SendCommand(d.get(), kGuardarLinea);
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_STREQ(PrestamoAvales.at(2).Parentesco, antes.Parentesco);
    EXPECT_EQ(p.Modified, 0);

    // "Observaciones:" takes 254 characters, the size of the record's field.
    AvalWindow o(new dlgAval(nullptr, &p, 2));
    o->Observaciones()->SetValue(wxString(300, 'X'));
    while (o->Observaciones()->GetValue().length() > 254) wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(o->Observaciones()->GetValue().length(), 254u);
    SaveLine(o.get());
    EXPECT_EQ(std::string(PrestamoAvales.at(2).Observaciones), std::string(254, 'X'));
}

TEST_F(AvalTest, AvalaListsTheLoansOfTheNamesWhateverTheirCaseAccentsAndBlanks)
{
    const std::string numero = LoanField(DemoLoan(), "noprestamo");
    ASSERT_FALSE(numero.empty());
    EchoCapture echo;
    WindowPtr<dlgAvala> a(new dlgAvala(nullptr, "munoz", " pena", "jose  angel"));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid",
                                                      "select * from saval_avala(0, 'munoz', ' pena', 'jose  angel');"}));
    EXPECT_EQ(Utf8(a->GetTitle()), "Avala");
    wxGrid* grid = a->Grid();
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Prestamo");
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), Clave(2));
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 1)), numero);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 2)), "AUTORIZADO");
    EXPECT_FALSE(grid->IsEditable());

    // Nobody of those names, and three empty names: no row, not even the one the grid was made with.
    for (const char* paterno : {"MUÑOZ PEÑA", ""}) {
        WindowPtr<dlgAvala> none(new dlgAvala(nullptr, wxString::FromUTF8(paterno), "", ""));
        EXPECT_EQ(none->Grid()->GetNumberRows(), 0) << paterno;
        EXPECT_EQ(none->Grid()->GetNumberCols(), 3);
    }
    // A name with a quote reaches the database unchanged.
    WindowPtr<dlgAvala> quoted(new dlgAvala(nullptr, "O'BRIEN", "", ""));
    EXPECT_EQ(quoted->Grid()->GetNumberRows(), 0);

    // From the editor, with the names as they stand in the form.
    cPrestamo p;
    AvalWindow d(new dlgAval(nullptr, &p, -1));
    d->Paterno()->ChangeValue(wxString::FromUTF8("Peña"));
    d->Nombre()->ChangeValue(wxString::FromUTF8("José Luis"));
    wxTEST_DIALOG(SendCommand(d.get(), kAvala), DriveDialog<dlgAvala>([&](dlgAvala* list) {
                      EXPECT_EQ(list->Grid()->GetNumberRows(), 1);
                      EXPECT_EQ(Utf8(list->Grid()->GetCellValue(0, 1)), numero);
                      return wxID_CANCEL;
                  }));
}

// A loan paid out in tranches shows in "Avala" as its most pressing part stands: what its guarantor answers for
// is the tranche loans' debt, not the loan's authorisation.
TEST_F(AvalTest, AvalaShowsALoanInTranchesAsItsMostPressingPart)
{
    const long loan = static_cast<long>(Number("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00010'"));
    const std::string id = std::to_string(loan);
    AdminExec("SELECT iaval(1, " + id + ", 0, 1, 'ANSELMO', 'QUIROGA', 'VELA', 'CALLE 9 SUR', '1507', '', '', '', "
              "72000, '', '', '', '', 0, 0, '', '', 0, 0, 0, '', 'COMPADRE', 1, 1, 21)");
    const std::vector<std::string> tranches = {
        AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00010-M01'"),
        AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00010-M02'"),
        AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00010-M03'")};
    // The loan's status, its tranche loans' and their tranches' in the tranche editor (5 cancelled, 7 rejected).
    const struct Case
    {
        const char* what;
        int loan;
        int tranches[3];
        int editor[3];
        const char* shown;
    } cases[] = {
        {"the first tranche in force, the others to pay out", 2, {3, 2, 2}, {2, 2, 2}, "VIGENTE"},
        {"one tranche past due", 2, {3, 4, 2}, {2, 2, 2}, "VENCIDO"},
        {"nothing paid out yet", 2, {2, 2, 2}, {2, 2, 2}, "AUTORIZADO"},
        {"one tranche repaid, the others to pay out", 2, {6, 2, 2}, {2, 2, 2}, "AUTORIZADO"},
        {"every tranche repaid", 2, {6, 6, 6}, {2, 2, 2}, "LIQUIDADO"},
        {"one tranche repaid, the others cancelled or rejected", 2, {6, 2, 2}, {2, 5, 7}, "LIQUIDADO"},
        {"still an application", 1, {2, 2, 2}, {2, 2, 2}, "SOLICITUD"},
        {"cancelled with a tranche in force", 5, {3, 2, 2}, {2, 2, 2}, "VIGENTE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.loan) + " WHERE prestamoid = " + id);
        for (size_t k = 0; k < tranches.size(); ++k) {
            AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.tranches[k]) +
                      " WHERE prestamoid = " + tranches[k]);
            AdminExec("UPDATE ministracion SET estatusid = " + std::to_string(c.editor[k]) + " WHERE prestamoid = " +
                      tranches[k]);
        }
        WindowPtr<dlgAvala> a(new dlgAvala(nullptr, "QUIROGA", "VELA", "ANSELMO"));
        ASSERT_EQ(a->Grid()->GetNumberRows(), 1); // the loan once, not its tranche loans
        EXPECT_EQ(Utf8(a->Grid()->GetCellValue(0, 1)), "PI00010");
        EXPECT_EQ(Utf8(a->Grid()->GetCellValue(0, 2)), c.shown);
    }
}

// Each page's controls in the order they are made (the tab order): every field and list before its caption,
// with its id and the characters it takes (at most 40 are typed); the check boxes and tools are left out.
TEST_F(AvalTest, EachPageMakesItsFieldsBeforeTheirCaptionsWithTheirIdsAndSizes)
{
    cPrestamo p = LoadDemoLoan();
    AvalWindow d(new dlgAval(nullptr, &p, -1));
    using Made = std::vector<std::string>;
    const struct
    {
        const char* page;
        wxWindow* area;
        Made made;
    } pages[] = {
        {"Aval", d->Clave()->GetParent(),
         {"1000 ''", "1000 ''", "1001 [20]", "10004 'Clave:'", "1000 ''", "1000 ''", "1000 [20]", "10004 'Paterno: '",
          "1000 [20]", "10004 'Materno: '", "1000 [40]", "10004 'Nombre: '", "1000 ''", "1000 ''", "1000 [20]",
          "10004 'Parentesco:'"}},
        {"Domicilio", d->Calle()->GetParent(),
         {"1000 ''", "1000 ''", "1001 [40]", "10004 'Calle:'", "1001 [10]", "1001 [10]", "10004 'No. Int.:'",
          "10004 'No. Ext.:'", "1001 [40]", "10004 'Entre Calles:'", "1006 list", "1007 list", "1008 list",
          "1001 [10]", "10004 'Colonia:'", "10004 'Municipio:'", "10004 'Estado:'", "10004 'C.P.:'", "1001 [40]",
          "10004 'Referencia Domicilio:'", "1001 [20]", "10004 'Teléfono Casa:'", "1001 [20]",
          "10004 'Horario de Domicilio:'", "1001 [20]", "10004 'Celular:'", "1001 [20]",
          "10004 'Teléfono Recados:'", "1004 list", "10004 'Tipo de Vivienda:'"}},
        {"Trabajo", d->Empresa()->GetParent(),
         {"1000 ''", "1000 ''", "10004 'Tiene Trabajo:'", "10004 'Negocio Propio:'", "1005 list",
          "10004 'Empresa:'", "1001 [20]", "10004 'Telefono del Trabajo:'", "1001 [20]",
          "10004 'Horario de Trabajo:'", "1001 [10]", "10004 'Ingreso Mensual $:'", "1001 [10]",
          "10004 'Ingreso Extra $:'", "1001 [10]", "10004 'Gasto Mensual $:'"}},
        {"Observaciones", d->Observaciones()->GetParent(), {"1000 ''", "10004 'Observaciones:'", "1001 [40]"}},
    };
    for (const auto& page : pages) EXPECT_EQ(FilterRow(page.area), page.made) << page.page;
    // Each check box stands after the caption of the row above it and before its own.
    const wxWindowList& trabajo = d->Empresa()->GetParent()->GetChildren();
    EXPECT_EQ(trabajo.IndexOf(d->TieneTrabajo()), 2);
    EXPECT_EQ(trabajo.IndexOf(d->NegocioPropio()), 4);
}
