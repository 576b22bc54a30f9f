// The guarantee editor: the type rule, the values it stores in the loan's list, and the borrower's contract
// a savings guarantee pledges.
#include <string>
#include <vector>
#include "loans/LineasTestSupport.h"
#include "support/TypedFigures.h"

namespace {

using GarantiaWindow = WindowPtr<dlgGarantia>;

// The catalogue position of a type id.
int PositionOf(int32_t tipo)
{
    int position = 0;
    for (const auto& entry : CatalogoTipoGarantia) {
        if (entry.first == tipo) return position;
        ++position;
    }
    return -1;
}

struct Estado
{
    bool inmueble, vehiculo, fechas, contrato;
    bool operator==(const Estado& o) const
    {
        return inmueble == o.inmueble && vehiculo == o.vehiculo && fechas == o.fechas && contrato == o.contrato;
    }
};

std::ostream& operator<<(std::ostream& out, const Estado& e)
{
    return out << "{" << e.inmueble << e.vehiculo << e.fechas << e.contrato << "}";
}

// What the form lets the user fill: each group is open only when every field of it is.
Estado EstadoOf(const dlgGarantia* d)
{
    auto open = [](std::initializer_list<wxTextCtrl*> fields) {
        bool all = true;
        for (wxTextCtrl* f : fields) all = all && f->IsEditable();
        return all;
    };
    return {open({d->NombrePropietario(), d->Ubicacion(), d->NoTomo(), d->NoRegistro(), d->ValorComercial()}),
            open({d->MarcaAuto(), d->TipoAuto(), d->ModeloAuto(), d->ValorEBC(), d->NoSerie(), d->NoMotor(),
                  d->NoPolizaSeguro()}),
            d->FechaAvaluo()->IsEnabled() && d->UltimoAvaluo()->IsEnabled(), d->Contrato()->IsEnabled()};
}

} // namespace

class GarantiaTest : public LineasTest
{
};

TEST_F(GarantiaTest, TheTypeOpensItsFieldsAndATypeOutsideTheRuleChangesOnlyTheType)
{
    const Estado todo{true, true, true, true};
    const struct
    {
        int32_t tipo;
        Estado estado;
    } cases[] = {
        {1, {false, false, false, false}}, {2, {false, false, false, true}}, {3, {false, false, false, false}},
        {4, {false, false, false, true}},  {5, {false, false, false, true}}, {6, {false, false, false, true}},
        {7, {false, true, true, false}},   {8, {true, false, true, false}},
    };
    cPrestamo p;
    for (const auto& c : cases) {
        GarantiaWindow d(new dlgGarantia(nullptr, &p, 2, -1));
        EXPECT_EQ(EstadoOf(d.get()), todo) << "every field open until a type is chosen";
        EchoCapture echo;
        PickEntry(d->TipoGarantia(), PositionOf(c.tipo));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{std::to_string(PositionOf(c.tipo)),
                                                          "Tipo garantia " + std::to_string(c.tipo)}));
        EXPECT_EQ(d->Garantia().TipoGarantiaID, c.tipo);
        EXPECT_EQ(d->Garantia().Modified, 1);
        EXPECT_EQ(EstadoOf(d.get()), c.estado) << "type " << c.tipo;
        // A pledge of savings is worth what is typed, so its value stays open with the contract.
        EXPECT_EQ(d->ValorComercial()->IsEditable(), c.estado.inmueble || c.estado.contrato) << "type " << c.tipo;
        EXPECT_EQ(d->MarcaAuto()->GetBackgroundColour(), c.estado.vehiculo ? wxColour(255, 255, 255)
                                                                            : wxColour(237, 236, 235));
    }
    // A type the rule does not know: stored, the form as the type before left it.
    CatalogoTipoGarantia[9].Id = 9;
    CopyBounded(CatalogoTipoGarantia[9].Descripcion, "OTRA");
    GarantiaWindow d(new dlgGarantia(nullptr, &p, 2, -1));
    PickEntry(d->TipoGarantia(), PositionOf(7));
    PickEntry(d->TipoGarantia(), PositionOf(9));
    EXPECT_EQ(d->Garantia().TipoGarantiaID, 9);
    EXPECT_EQ(EstadoOf(d.get()), (Estado{false, true, true, false}));
}

TEST_F(GarantiaTest, ANewGuaranteeTakesTheNextKeyAndTheValuesAsTheFormReadsThem)
{
    for (int k = 0; k < 3; ++k) PrestamoGarantias[k].Clear();
    PrestamoGarantias[1].Deleted = 1;
    SetTestClock(2026, 5, 14);
    cPrestamo p;
    GarantiaWindow d(new dlgGarantia(nullptr, &p, 2, -1));
    EXPECT_EQ(Utf8(d->GetTitle()), "Garantia");
    PickEntry(d->TipoGarantia(), PositionOf(8));
    d->NombrePropietario()->ChangeValue("  MARIA LOPEZ  ");
    d->ValorComercial()->ChangeValue("1,250.50");
    d->ValorEBC()->ChangeValue("");
    // Locked fields are saved as they read.
    d->MarcaAuto()->ChangeValue("nissan");
    d->TipoAuto()->ChangeValue("sedan");
    d->ModeloAuto()->ChangeValue("12x");
    d->NoSerie()->ChangeValue("abc123");
    EchoCapture echo;
    EXPECT_EQ(SaveLine(d.get()), wxID_CANCEL);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Guardando ", "insertando garantia al prestamo 3"}));
    EXPECT_EQ(p.Modified, 1);
    ASSERT_EQ(PrestamoGarantias.size(), 4u);
    const cGarantia& g = PrestamoGarantias.at(3);
    EXPECT_EQ(g.TipoGarantiaID, 8);
    EXPECT_STREQ(g.NombrePropietario, "  MARIA LOPEZ");
    EXPECT_DOUBLE_EQ(g.ValorComercial, 1250.5);
    EXPECT_DOUBLE_EQ(g.ValorEBC, 0);
    EXPECT_STREQ(g.MarcaAuto, "NISSAN");
    EXPECT_EQ(g.TipoAuto, 0);
    EXPECT_EQ(g.ModeloAuto, 12);
    EXPECT_STREQ(g.NoSerie, "ABC123");
    EXPECT_STREQ(g.FechaAvaluo.TextoSQL, "2026-05-14") << "today, unless changed";
    EXPECT_EQ(g.NotFound, 1) << "new until the loan's save writes it";
    EXPECT_EQ(g.ContratoID, 0);

    // Edited without a change: the same entry back, the loan untouched; a change marks it.
    cPrestamo q;
    GarantiaWindow e(new dlgGarantia(nullptr, &q, 2, 3));
    EXPECT_TRUE(e->Edicion());
    EXPECT_EQ(Utf8(e->TipoGarantia()->GetValue()), "HIPOTECARIA: INMUEBLE");
    EXPECT_EQ(Utf8(e->ValorComercial()->GetValue()), "1,250.50");
    PrestamoGarantias.at(3).Modified = 0;
    GarantiaWindow same(new dlgGarantia(nullptr, &q, 2, 3));
    SaveLine(same.get());
    EXPECT_EQ(q.Modified, 0);
    GarantiaWindow changed(new dlgGarantia(nullptr, &q, 2, 3));
    changed->NoTomo()->ChangeValue("7");
    SaveLine(changed.get());
    EXPECT_EQ(q.Modified, 1);
    EXPECT_STREQ(PrestamoGarantias.at(3).NoTomo, "7");
}

// A vehicle's type and model as a user may type them: kept as the number the window reads; one beyond what the
// record holds is refused in Spanish and no guarantee kept (clamped, it would be stored as another number).
TEST_F(GarantiaTest, AVehiclesTypeAndModelAreKeptAsReadOrRefused)
{
    cPrestamo p;
    const LineFigureEditor e = {
        [&p] {
            PrestamoGarantias.clear();
            auto *d = new dlgGarantia(nullptr, &p, 2, -1);
            PickEntry(d->TipoGarantia(), PositionOf(7));
            d->MarcaAuto()->ChangeValue("nissan");
            return WindowPtr<wxWindow>(d);
        },
        kGuardarLinea, [] { return std::to_string(PrestamoGarantias.size()); }, {}};
    const auto of = [](wxTextCtrl *(dlgGarantia::*get)() const) {
        return [get](wxWindow *w) { return (static_cast<dlgGarantia *>(w)->*get)(); };
    };
    const double lowest = INT32_MIN, highest = INT32_MAX;
    LineFigureEditor tipo = e, modelo = e;
    tipo.kept = [] { return PrestamoGarantias.empty() ? -1.0 : PrestamoGarantias.rbegin()->second.TipoAuto; };
    modelo.kept = [] { return PrestamoGarantias.empty() ? -1.0 : PrestamoGarantias.rbegin()->second.ModeloAuto; };
    CheckTypedLineFigures(tipo, {"Tipo Auto", 20, FigureRule::Whole, lowest, highest, "2147483647", "2147483648",
                                 of(&dlgGarantia::TipoAuto), ""});
    CheckTypedLineFigures(modelo, {"Modelo Auto", 20, FigureRule::Whole, lowest, highest, "2147483647",
                                   "99999999999999999999", of(&dlgGarantia::ModeloAuto), ""});
}

TEST_F(GarantiaTest, TheChosenContractIsPledgedAndChosenAgainWhenTheGuaranteeIsEdited)
{
    cPrestamo p;
    EchoCapture echo;
    GarantiaWindow d(new dlgGarantia(nullptr, &p, 2, -1));
    EXPECT_EQ(echo.Lines().at(0), "SELECT * from scontratoxcliente(2);");
    const int ps = ContractOf(2, "PS");
    const std::string numero = AdminScalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " +
                                           std::to_string(ps));
    int position = -1;
    for (unsigned i = 0; i < d->Contrato()->GetCount(); ++i)
        if (Utf8(d->Contrato()->GetString(i)) == "PS " + numero) position = static_cast<int>(i);
    ASSERT_GE(position, 0) << "PS " << numero;
    EXPECT_EQ(d->Contratos().at(static_cast<size_t>(position)), ps);

    PickEntry(d->TipoGarantia(), PositionOf(4));
    PickEntry(d->Contrato(), position);
    EXPECT_EQ(d->Garantia().ContratoID, ps);
    SaveLine(d.get());
    EXPECT_EQ(PrestamoGarantias.at(0).ContratoID, ps);

    GarantiaWindow e(new dlgGarantia(nullptr, &p, 2, 0));
    EXPECT_EQ(e->Contrato()->GetSelection(), position);
    // A type that pledges no contract lets it go.
    PickEntry(e->TipoGarantia(), PositionOf(8));
    EXPECT_EQ(e->Garantia().ContratoID, 0);
    EXPECT_EQ(Utf8(e->Contrato()->GetValue()), "");

    // A client without contracts: an empty list.
    GarantiaWindow n(new dlgGarantia(nullptr, &p, 0, -1));
    EXPECT_EQ(n->Contrato()->GetCount(), 0u);
}
