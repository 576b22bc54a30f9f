// The application's guarantors and guarantees: the grids and their tools, the lines stored with the loan's
// save (or nothing of it when a line is refused), and the tranche tool.
#include <functional>
#include <string>
#include <vector>
#include "loans/LineasTestSupport.h"
#include "servicing/dlgMinistraciones.h"
#include "support/GridCursor.h"
#include "support/LedgerCheck.h"

namespace {

cAval Named(const char* nombre)
{
    cAval a;
    a.Clear();
    CopyBounded(a.Nombre, nombre);
    return a;
}

} // namespace

class PrestamoLineasTest : public LineasTest
{
protected:
    int64_t Avales(long prestamoID) const
    {
        return Number("SELECT count(*) FROM aval WHERE prestamoid = " + std::to_string(prestamoID));
    }
    int64_t Garantias(long prestamoID) const
    {
        return Number("SELECT count(*) FROM garantia WHERE prestamoid = " + std::to_string(prestamoID));
    }
    long LastLoanOf(int clienteID) const
    {
        return static_cast<long>(Number("SELECT coalesce(max(prestamoid), 0) FROM prestamo WHERE clienteid = " +
                                        std::to_string(clienteID)));
    }
};

TEST_F(PrestamoLineasTest, ARemovedGuarantorLeavesTheRowsOfTheOthersWithTheirKeys)
{
    LoanWindow d = Open();
    for (int k = 0; k < 3; ++k) PrestamoAvales[k] = Named(("AVAL" + std::to_string(k)).c_str());
    EchoCapture echo;
    d->FillAvales();
    EXPECT_EQ(echo.Lines().at(0), "Total de Avales 3");
    EXPECT_EQ(Column(d->AvalesGrid(), 0), (std::vector<std::string>{"1", "2", "3"}));

    // "Eliminar Partida ?" answered No: nothing changes.
    d->Prestamo().Modified = 0;
    ClickCell(d->AvalesGrid(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarAval), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_NO));
    EXPECT_EQ(PrestamoAvales.at(0).Deleted, 0);
    EXPECT_EQ(d->Prestamo().Modified, 0);
    EXPECT_EQ(d->AvalesGrid()->GetNumberRows(), 3);

    echo.Clear();
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarAval), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"Eliminar Aval", "Eliminar renglon ---- 1", "Borrar   0", "AVAL0",
                                        "Total de Avales 3"}));
    EXPECT_EQ(PrestamoAvales.at(0).Deleted, 1);
    EXPECT_EQ(d->Prestamo().Modified, 1);
    EXPECT_EQ(Column(d->AvalesGrid(), 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(d->AvalesGrid(), 2), (std::vector<std::string>{"AVAL1  ", "AVAL2  "}));
    EXPECT_EQ(d->RenglonAval(), -1) << "the refill forgets the selection";
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarAval), ExpectMessage("Error", "Seleccione el registro"));

    // The row numbered 2 is key 2; the row numbered 1 opens key 1.
    ClickCell(d->AvalesGrid(), 1);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarAval), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    EXPECT_EQ(PrestamoAvales.at(2).Deleted, 1);
    EXPECT_EQ(PrestamoAvales.at(1).Deleted, 0);
    ClickCell(d->AvalesGrid(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEditarAval), DriveDialog<dlgAval>([](dlgAval* a) {
                      EXPECT_STREQ(a->Aval().Nombre, "AVAL1");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(Column(d->AvalesGrid(), 2), (std::vector<std::string>{"AVAL1  "})) << "closed without saving";

    // A new one after the removals: key 3, the last row.
    AddGuarantor(d.get(), "NUEVO", "AVAL");
    ASSERT_EQ(PrestamoAvales.size(), 4u);
    EXPECT_STREQ(PrestamoAvales.at(3).Nombre, "NUEVO");
    EXPECT_EQ(Column(d->AvalesGrid(), 2), (std::vector<std::string>{"AVAL1  ", "NUEVO AVAL "}));
}

TEST_F(PrestamoLineasTest, EachGridKeepsItsOwnSelection)
{
    LoanWindow d = Open();
    for (int k = 0; k < 2; ++k) {
        PrestamoAvales[k] = Named(("AVAL" + std::to_string(k)).c_str());
        PrestamoGarantias[k].Clear();
        PrestamoGarantias[k].TipoGarantiaID = 8;
    }
    d->FillAvales();
    d->FillGarantias();
    EXPECT_EQ(Column(d->GarantiasGrid(), 1), (std::vector<std::string>{"HIPOTECARIA: INMUEBLE", "HIPOTECARIA: INMUEBLE"}));
    // A click in the guarantees grid chooses no guarantor, and the reverse.
    ClickCell(d->GarantiasGrid(), 1);
    EXPECT_EQ(d->RenglonGarantia(), 1);
    wxTEST_DIALOG(SendCommand(d.get(), kEditarAval), ExpectMessage("Error", "Seleccione el registro"));
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarAval), ExpectMessage("Error", "Seleccione el registro"));
    ClickCell(d->AvalesGrid(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarGarantia), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    EXPECT_EQ(PrestamoGarantias.at(1).Deleted, 1) << "the guarantee of its own grid's row";
    EXPECT_EQ(PrestamoAvales.at(0).Deleted, 0);
    EXPECT_EQ(d->RenglonAval(), 0);

    // A double click opens the line of the grid clicked.
    wxTEST_DIALOG(ClickCell(d->AvalesGrid(), 1, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgAval>([](dlgAval* a) {
                      EXPECT_STREQ(a->Aval().Nombre, "AVAL1");
                      return wxID_CANCEL;
                  }));
    // A guarantee edited opens whatever the client (none chosen yet).
    ClickCell(d->GarantiasGrid(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEditarGarantia), DriveDialog<dlgGarantia>([](dlgGarantia* g) {
                      EXPECT_TRUE(g->Edicion());
                      return wxID_CANCEL;
                  }));
}

// A row clicked and then left with the arrow key: Editar and Eliminar act on the row the grid highlights, in
// either grid.
TEST_F(PrestamoLineasTest, TheToolsActOnTheRowTheKeyboardMovedToAfterAClick)
{
    const struct
    {
        const char* what;
        wxGrid* (dlgPrestamo::*grid)() const;
        int editar, eliminar;
        std::function<int32_t(int32_t)> eliminado; // the line of a key, Deleted
    } cases[] = {
        {"guarantors", &dlgPrestamo::AvalesGrid, kEditarAval, kEliminarAval,
         [](int32_t k) { return static_cast<int32_t>(PrestamoAvales.at(k).Deleted); }},
        {"guarantees", &dlgPrestamo::GarantiasGrid, kEditarGarantia, kEliminarGarantia,
         [](int32_t k) { return static_cast<int32_t>(PrestamoGarantias.at(k).Deleted); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoanWindow d = Open();
        for (int k = 0; k < 3; ++k) {
            PrestamoAvales[k] = Named(("AVAL" + std::to_string(k)).c_str());
            PrestamoGarantias[k].Clear();
            PrestamoGarantias[k].TipoGarantiaID = 8;
            PrestamoGarantias[k].ValorComercial = 1000 * (k + 1);
        }
        d->FillAvales();
        d->FillGarantias();
        wxGrid* grid = (d.get()->*c.grid)();
        const auto clickFirstAndGoDown = [&] {
            ClickThenArrowDown(grid, 0, 1);
            ASSERT_EQ(grid->GetGridCursorRow(), 1);
        };

        clickFirstAndGoDown();
        int32_t opened = -1;
        if (c.editar == kEditarAval) {
            wxTEST_DIALOG(SendCommand(d.get(), c.editar), DriveDialog<dlgAval>([&](dlgAval* a) {
                              opened = a->Aval().Nombre == std::string("AVAL1") ? 1 : 0;
                              return wxID_CANCEL;
                          }));
        } else {
            wxTEST_DIALOG(SendCommand(d.get(), c.editar), DriveDialog<dlgGarantia>([&](dlgGarantia* g) {
                              opened = static_cast<int32_t>(g->Garantia().ValorComercial / 1000) - 1;
                              return wxID_CANCEL;
                          }));
        }
        EXPECT_EQ(opened, 1) << "Editar opens the highlighted line";

        clickFirstAndGoDown();
        wxTEST_DIALOG(SendCommand(d.get(), c.eliminar), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
        EXPECT_EQ(c.eliminado(0), 0);
        EXPECT_EQ(c.eliminado(1), 1);
        EXPECT_EQ(c.eliminado(2), 0);
    }
}

TEST_F(PrestamoLineasTest, TheStoredLoanShowsItsLinesAndTheToolsRefuseWhatCannotBeDone)
{
    EchoCapture echo;
    LoanWindow d = Open(DemoLoan(), 2);
    EXPECT_EQ(Column(d->AvalesGrid(), 1), (std::vector<std::string>{"", Clave(3), ""}));
    EXPECT_EQ(Column(d->AvalesGrid(), 2), (std::vector<std::string>{"HUGO LIMÓN PÉREZ", "JOSÉ LUIS PEÑA RAMÍREZ",
                                                                    "JOSÉ ÁNGEL MUÑOZ PEÑA"}));
    EXPECT_EQ(Column(d->GarantiasGrid(), 1), (std::vector<std::string>{"HIPOTECARIA: INMUEBLE", "PRENDARIA: VEHÍCULO",
                                                                        "LÍQUIDA: PARTE SOCIAL"}));
    // One key lookup: the guarantor who is a client.
    size_t lookups = 0;
    for (const std::string& line : echo.Lines())
        if (line.rfind("select * from fbuscaclavecliente(", 0) == 0) ++lookups;
    EXPECT_EQ(lookups, 1u);
    EXPECT_EQ(d->ClaveClienteAval(), Clave(3));

    // The stored loan opens its tranche list.
    wxTEST_DIALOG(SendCommand(d.get(), kMinistraciones),
                  DriveDialog<dlgMinistraciones>([](dlgMinistraciones*) { return wxID_CANCEL; }));

    // A new application: no guarantee without a client, no tranches before it is stored.
    LoanWindow n = Open(-1, 2);
    wxTEST_DIALOG(SendCommand(n.get(), kNuevaGarantia),
                  ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));
    wxTEST_DIALOG(SendCommand(n.get(), kMinistraciones),
                  ExpectMessage("Error", "El prestamo aun no esta guardado, Verifique !!!"));
    wxTEST_DIALOG(SendCommand(n.get(), kEditarGarantia), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_TRUE(PrestamoGarantias.empty());
}

TEST_F(PrestamoLineasTest, TheLinesAreStoredWithTheLoanAndAFailedSaveStoresNothing)
{
    // The second guarantor's insert fails while the loan's destination says so.
    AdminExec("CREATE FUNCTION public.zfallaaval() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.nombre = 'SEGUNDO' AND (SELECT destino FROM prestamo WHERE prestamoid = NEW.prestamoid) = "
              "'FALLA' THEN RAISE EXCEPTION 'Falla de prueba'; END IF; RETURN NEW; END $$");
    AdminExec("CREATE TRIGGER zfallaaval BEFORE INSERT ON aval FOR EACH ROW EXECUTE FUNCTION public.zfallaaval()");
    LoanWindow d = Open();
    FillNewApplication(d.get());
    AddGuarantor(d.get(), "PRIMERO", "UNO");
    AddGuarantor(d.get(), "QUITADO", "DOS");
    AddGuarantor(d.get(), "SEGUNDO", "TRES");
    AddGuarantee(d.get(), 7, "");
    ClickCell(d->AvalesGrid(), 1);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarAval), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));

    Type(d->Destino(), "FALLA");
    const int64_t before = LoanCount();
    const int64_t avales = Number("SELECT count(*) FROM aval");
    const int64_t garantias = Number("SELECT count(*) FROM garantia");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "Falla de prueba"));
    EXPECT_EQ(LoanCount(), before);
    EXPECT_EQ(Number("SELECT count(*) FROM aval"), avales);
    EXPECT_EQ(Number("SELECT count(*) FROM garantia"), garantias);
    EXPECT_EQ(TransactionDepth, 0);

    Type(d->Destino(), "TALLER");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const long id = LastLoanOf(15);
    EXPECT_EQ(LoanCount(), before + 1);
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',' ORDER BY avalid) FROM aval WHERE prestamoid = " +
                          std::to_string(id)),
              "PRIMERO,SEGUNDO");
    EXPECT_EQ(AdminScalar("SELECT string_agg(tipogarantiaid::text, ',') FROM garantia WHERE prestamoid = " +
                          std::to_string(id)),
              "7");

    // Reopened: the grids show what was stored; one removed and saved, it is gone.
    LoanWindow e = Open(id);
    EXPECT_EQ(Column(e->AvalesGrid(), 2), (std::vector<std::string>{"PRIMERO UNO ", "SEGUNDO TRES "}));
    EXPECT_EQ(Column(e->GarantiasGrid(), 1), (std::vector<std::string>{"PRENDARIA: VEHÍCULO"}));
    ClickCell(e->AvalesGrid(), 0);
    wxTEST_DIALOG(SendCommand(e.get(), kEliminarAval), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(AdminScalar("SELECT string_agg(nombre, ',') FROM aval WHERE prestamoid = " + std::to_string(id)),
              "SEGUNDO");
    EXPECT_EQ(Garantias(id), 1);
}

TEST_F(PrestamoLineasTest, TheDatabaseRefusesAGuaranteeWithoutItsContractTypeOrValue)
{
    CatalogoTipoGarantia[9].Id = 9;
    CopyBounded(CatalogoTipoGarantia[9].Descripcion, "OTRA");
    const int ajeno = ContractOf(2, "AA");
    const int ahorro = ContractOf(15, "AA");
    const int propio = ContractOf(15, "PS");
    ASSERT_GT(propio, 0);
    const struct
    {
        const char* what;
        int32_t tipo;
        int contrato;
        double valor;
        std::string message;
    } cases[] = {
        {"a savings guarantee without its contract", 4, 0, 1000, "No ha especificado el contrato de la garantía"},
        {"another client's contract", 2, ajeno, 1000,
         "El contrato " + std::to_string(ajeno) + " no es del cliente del préstamo"},
        {"a type the catalogue lacks", 9, 0, 0, "El tipo de garantía 9 no existe"},
        // A pledge of nothing would hold none of the savings back.
        {"savings pledged for nothing", 2, ahorro, 0, "No ha especificado el valor de la garantía"},
        {"a social share pledged for nothing", 4, propio, 0, "No ha especificado el valor de la garantía"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoanWindow d = Open();
        FillNewApplication(d.get());
        cGarantia& g = PrestamoGarantias[0];
        g.Clear();
        g.TipoGarantiaID = c.tipo;
        g.ContratoID = c.contrato;
        g.ValorComercial = c.valor;
        g.Modified = 1;
        d->Prestamo().Modified = 1;
        const int64_t before = LoanCount();
        const int64_t garantias = Number("SELECT count(*) FROM garantia");
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", c.message.c_str()));
        EXPECT_EQ(LoanCount(), before);
        EXPECT_EQ(Number("SELECT count(*) FROM garantia"), garantias);
    }

    // The borrower's own contract chosen in the editor with no value typed: the save asks for one.
    LoanWindow d = Open();
    FillNewApplication(d.get());
    wxTEST_DIALOG(SendCommand(d.get(), kNuevaGarantia), DriveDialog<dlgGarantia>([&](dlgGarantia* g) {
                      PickEntry(g->TipoGarantia(), 3);
                      EXPECT_TRUE(g->ValorComercial()->IsEditable());
                      for (size_t i = 0; i < g->Contratos().size(); ++i)
                          if (g->Contratos()[i] == propio) PickEntry(g->Contrato(), static_cast<int>(i));
                      return SaveLine(g);
                  }));
    const int64_t before = LoanCount();
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el valor de la garantía"));
    EXPECT_EQ(LoanCount(), before);
    // The value typed is pledged.
    ClickCell(d->GarantiasGrid(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEditarGarantia), DriveDialog<dlgGarantia>([&](dlgGarantia* g) {
                      g->ValorComercial()->ChangeValue("2,500.00");
                      return SaveLine(g);
                  }));
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const long id = LastLoanOf(15);
    const auto stored = [&] {
        return AdminScalar("SELECT tipogarantiaid || '/' || contratoid || '/' || valorcomercial FROM garantia "
                           "WHERE prestamoid = " + std::to_string(id));
    };
    EXPECT_EQ(stored(), "4/" + std::to_string(propio) + "/2500.00");

    // Nor can a stored pledge be brought down to nothing.
    LoanWindow e = Open(id);
    ClickCell(e->GarantiasGrid(), 0);
    wxTEST_DIALOG(SendCommand(e.get(), kEditarGarantia), DriveDialog<dlgGarantia>([&](dlgGarantia* g) {
                      g->ValorComercial()->ChangeValue("");
                      return SaveLine(g);
                  }));
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el valor de la garantía"));
    EXPECT_EQ(stored(), "4/" + std::to_string(propio) + "/2500.00");
    EXPECT_EQ(TransactionDepth, 0);
}

// Only a contract in force holds money a pledge can keep. The borrower's savings account and his investment in
// force are pledged; his investment waiting for its funding, one cancelled before it was funded and one matured
// and paid out are refused: the save shows why and writes nothing.
TEST_F(PrestamoLineasTest, OnlyAContractInForceIsPledged)
{
    // Client 15's investments of 10,000.00 opened some days ago for a term, funded at the till on their opening
    // day as the demo's are, and paid out by the maturity process.
    const auto abre = [&](int hace, int plazo) {
        return AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, 15, 'ADM', 0, 0, (current_date - " +
                           std::to_string(hace) + ")::text, (current_date + " + std::to_string(plazo - hace) +
                           ")::text, 10000, 6.50, 1, '', 0, 0, 0, 4)");
    };
    const auto fondea = [&](const std::string& id) {
        AdminExec("SELECT * FROM fdeposito(ztransaccionsiguiente(1), 15, 0, " + id +
                  ", 'CAJ', (SELECT fechacontrato::text FROM contrato WHERE contratoid = " + id +
                  "), 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    };
    const std::string vigente = abre(0, 90);
    fondea(vigente);
    const std::string pendiente = abre(0, 90);
    const std::string cancelada = abre(0, 90);
    AdminExec("SELECT ucontrato(c.contratoid, c.sucursalid, c.promotor, c.productopid, c.dato4, c.clienteid, "
              "c.usuario, c.dato7, c.nocontrato, c.fechacontrato::text, c.fechavencimiento::text, c.monto, c.tasa, "
              "c.accionvencimiento, c.fechaultimopagointeres::text, c.dato15, c.dato16, c.cuentaeje, 3) "
              "FROM contrato c WHERE c.contratoid = " + cancelada);
    const std::string vencida = abre(40, 30);
    fondea(vencida);
    AdminExec("SELECT * FROM fretiroinversion('" + Clave(15) + "', " + vencida +
              ", 'ADM', to_char(current_date, 'DD/MM/YYYY'), 'PF', 0, 0, 0, 0, 0)");
    const std::string ids = vigente + ", " + pendiente + ", " + cancelada + ", " + vencida;
    ASSERT_EQ(AdminScalar("SELECT string_agg(estatuscontratoid::text, ' ' ORDER BY array_position(ARRAY[" + ids +
                          "], contratoid)) FROM contrato WHERE contratoid IN (" + ids + ")"),
              "1 4 3 2");

    const auto refusal = [](const std::string& contrato, const char* estatus) {
        return "El contrato " + contrato + " está " + estatus + ": solo un contrato activo puede darse en garantía";
    };
    const struct
    {
        const char* what;
        int32_t tipo;
        std::string contrato;
        std::string message; // empty: pledged
    } cases[] = {
        {"the savings account", 2, std::to_string(ContractOf(15, "AA")), ""},
        {"an investment in force", 5, vigente, ""},
        {"an investment waiting for its funding", 5, pendiente, refusal(pendiente, "por depositar")},
        {"an investment cancelled before its funding", 5, cancelada, refusal(cancelada, "cancelado")},
        {"an investment matured and paid out", 5, vencida, refusal(vencida, "vencido")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoanWindow d = Open();
        FillNewApplication(d.get());
        cGarantia& g = PrestamoGarantias[0];
        g.Clear();
        g.TipoGarantiaID = c.tipo;
        g.ContratoID = std::stoi(c.contrato);
        g.ValorComercial = 1000;
        g.Modified = 1;
        d->Prestamo().Modified = 1;
        const int64_t before = LoanCount();
        const std::string pledges = "SELECT count(*) FROM garantia WHERE contratoid = " + c.contrato;
        if (c.message.empty()) {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
            EXPECT_EQ(AdminScalar(pledges + " AND prestamoid = " + std::to_string(LastLoanOf(15))), "1");
        } else {
            wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", c.message.c_str()));
            EXPECT_EQ(LoanCount(), before);
            EXPECT_EQ(AdminScalar(pledges), "0");
        }
        EXPECT_EQ(TransactionDepth, 0);
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
}

// A disbursed loan's guarantee on savings removed in the window: the save shows the server's refusal, writes
// nothing and leaves the window open; a save that leaves the guarantee alone goes through.
TEST_F(PrestamoLineasTest, RemovingThePledgeOfADisbursedLoanIsRefusedAndTheWindowSaysWhy)
{
    const long id = static_cast<long>(Number("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00003'"));
    const int ahorro = ContractOf(10, "AA");
    AdminExec("SELECT igarantia(" + std::to_string(id) + ", 2, " + std::to_string(ahorro) +
              ", 0, 'TITULAR', '', '', '', 10000, 0, '', 0, 0, 0, '', '', '', '', '')");
    const auto stored = [&] {
        return AdminScalar("SELECT string_agg(tipogarantiaid || '/' || contratoid || '/' || valorcomercial, ',') "
                           "FROM garantia WHERE prestamoid = " + std::to_string(id));
    };
    const std::string before = stored();
    ASSERT_EQ(before, "2/" + std::to_string(ahorro) + "/10000.00");
    const std::string numero = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " +
                                           std::to_string(ahorro));

    LoanWindow d = Open(id);
    ASSERT_EQ(d->GarantiasGrid()->GetNumberRows(), 1);
    ClickCell(d->GarantiasGrid(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEliminarGarantia),
                  ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    const std::string message = "El préstamo PI00003 ya fue entregado: la garantía sobre el contrato " + numero +
                                " no puede retirarse ni reducirse mientras no se liquide";
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", message.c_str()));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(d->Prestamo().Modified, 1) << "the removal is still there to undo or save again";

    LoanWindow e = Open(id);
    Type(e->Destino(), "CAPITAL DE TRABAJO Y EQUIPO");
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(LoanField(id, "destino"), "CAPITAL DE TRABAJO Y EQUIPO");
    EXPECT_EQ(stored(), before);
}

// A guarantor or a property of a loan paid out and owed removed in the window: the save shows the server's refusal,
// writes nothing and leaves the window open with the removal still there.
TEST_F(PrestamoLineasTest, RemovingAGuarantorOrAPropertyOfALoanPaidOutIsRefusedAndTheWindowSaysWhy)
{
    const long id = static_cast<long>(Number("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00017'"));
    AdminExec("SELECT igarantia(" + std::to_string(id) +
              ", 8, 0, 0, 'TITULAR', 'CALLE 5 NORTE 12', '', '', 350000, 0, '', 0, 0, 0, '', '', '', '', '')");
    const auto stored = [&] {
        return AdminScalar("SELECT (SELECT string_agg(nombre, ',' ORDER BY avalid) FROM aval WHERE prestamoid = " +
                           std::to_string(id) + ") || ' / ' || (SELECT string_agg(tipogarantiaid::text, ',') FROM "
                           "garantia WHERE prestamoid = " + std::to_string(id) + ")");
    };
    const std::string before = stored();
    ASSERT_EQ(before, Latin1("JORGE,GUADALUPE,ÓSCAR / 8"));
    const struct
    {
        const char* what;
        int tool;
        wxGrid* (dlgPrestamo::*grid)() const;
        const char* message;
    } cases[] = {
        {"a guarantor", kEliminarAval, &dlgPrestamo::AvalesGrid,
         "El préstamo PI00017 ya fue entregado: el aval JORGE GÓMEZ FLORES no puede retirarse ni cambiarse mientras "
         "no se liquide"},
        {"a property", kEliminarGarantia, &dlgPrestamo::GarantiasGrid,
         "El préstamo PI00017 ya fue entregado: la garantía HIPOTECARIA: INMUEBLE no puede retirarse ni cambiarse de "
         "tipo mientras no se liquide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoanWindow d = Open(id);
        ClickCell((d.get()->*c.grid)(), 0);
        wxTEST_DIALOG(SendCommand(d.get(), c.tool), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", c.message));
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(d->Prestamo().Modified, 1) << "the removal is still there to undo or save again";
    }
}
