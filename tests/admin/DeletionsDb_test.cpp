// The administration's lists deleting through "Eliminar" as a user confirming every box: a record the demo
// holds in use stays, refused in Spanish with every table as it was; one not in use goes with its own
// children only, and no row of any table still names it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "accounting/dlgCatalogoGrid.h"
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgInhabilesGrid.h"
#include "admin/dlgOcupacionGrid.h"
#include "admin/dlgSucursalGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include "loans/dlgProductoaGrid.h"
#include "savings/dlgProductopGrid.h"
#include "support/Deletions.h"
#include "support/DialogInput.h"
#include "support/SecondBranch.h"

namespace {

const int kEliminar = 2;

std::string Trimmed(const wxString& s) { return Utf8(wxString(s).Trim()); }

int RowWith(wxGrid* grid, const std::string& key)
{
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (Trimmed(grid->GetCellValue(r, 0)) == key) return r;
    return -1;
}

// The row clicked as a user does (the grid's cursor with it), then "Eliminar".
void DeleteRow(wxWindow* window, wxGrid* grid, const std::string& key)
{
    const int row = RowWith(grid, key);
    ASSERT_GE(row, 0) << key;
    grid->SetGridCursor(row, 0);
    ClickCell(grid, row);
    SendCommand(window, kEliminar);
}

template <class W> Deletion InList(W* list, const std::string& what, const std::string& key,
                                   std::function<bool()> offered)
{
    return {what, [list, key] { DeleteRow(list, list->List().Grid(), key); },
            [list, key] { return RowWith(list->List().Grid(), key) >= 0; }, offered};
}

std::string Serie(const std::string& s)
{
    char key[4];
    std::snprintf(key, sizeof key, "%-3.3s", s.c_str());
    return key;
}

// The columns that name a user: its serie in the operations and logs, its role in the prevention notes.
const char* const kUserColumns = "^serie|^usuario";

} // namespace

class DeletionsTest : public DeletionsFixture<UsuarioWindowTest>
{
protected:
    void SetUp() override
    {
        DeletionsFixture<UsuarioWindowTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ::LoadCatalogs();
    }
};

// The cashier has cash operations, the collector follow-ups and notices: both stay. A user with nothing but
// its permissions goes with them and its role; its serie is kept as one that was used.
TEST_F(DeletionsTest, AUserWithOperationsStaysAndOneWithoutGoesWithItsPermissions)
{
    const std::string login = RoleName("baja");
    MakeUser(login, "clave", "BAJ", 1, {108, 101});
    LoadCatalogUsuarios();
    WindowPtr<dlgUsuarioGrid> list(new dlgUsuarioGrid(nullptr));
    auto user = [&](const std::string& serie) {
        return InList(list.get(), "usuario " + serie, serie,
                      [serie] { return CatalogoUsuarios.count(Serie(serie)) > 0; });
    };
    ExpectRefused(user("CJA"), "no se puede eliminar");
    ExpectRefused(user("GES"), "no se puede eliminar");
    EXPECT_EQ(AdminScalar("SELECT rolcanlogin FROM pg_roles WHERE rolname = 'gestor'"), "t");

    ExpectDeleted(user("BAJ"), "public.usuario", {"public.permisomodulo"}, {{"BAJ", kUserColumns}, {login, kUserColumns}},
                  {"public.seriebaja"});
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_roles WHERE rolname = '" + login + "'"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM seriebaja WHERE serie = 'BAJ'"), "1");
}

// An occupation of clients stays; a new one goes.
TEST_F(DeletionsTest, AnOccupationOfClientsStaysAndANewOneGoes)
{
    const std::string used = AdminScalar("SELECT min(ocupacionid) FROM cliente WHERE ocupacionid > 1");
    const std::string spouses =
        AdminScalar("SELECT min(ocupacionconyugeid) FROM cliente WHERE ocupacionconyugeid > 1 AND ocupacionconyugeid "
                    "NOT IN (SELECT ocupacionid FROM cliente)");
    const std::string made = AdminScalar("SELECT iocupacionc('AFILADOR DE CUCHILLOS')");
    ::LoadCatalogs();
    WindowPtr<dlgOcupacionGrid> list(new dlgOcupacionGrid(nullptr));
    auto ocupacion = [&](const std::string& id) {
        return InList(list.get(), "ocupacion " + id, id,
                      [id] { return CatalogoOcupaciones.count(std::stoi(id)) > 0; });
    };
    ASSERT_FALSE(used.empty());
    ExpectRefused(ocupacion(used), "no se puede eliminar");
    if (!spouses.empty()) ExpectRefused(ocupacion(spouses), "no se puede eliminar");
    ExpectDeleted(ocupacion(made), "public.ocupacion", {}, {{made, "ocupacion"}});
}

// A loan product with loans and a savings product with contracts stay; products with neither go, their
// schedules of charges with them.
TEST_F(DeletionsTest, ProductsInUseStayAndUnusedProductsGo)
{
    // A savings product as the demo's but of a code nothing names.
    AdminExec("INSERT INTO productop SELECT (jsonb_populate_record(NULL::productop, to_jsonb(p) || "
              "'{\"productopid\": \"ZD\", \"productorendimiento\": null}')).* FROM productop p WHERE productopid = 'SM'");
    ::LoadCatalogs();
    {
        WindowPtr<dlgProductoaGrid> list(new dlgProductoaGrid(nullptr));
        auto producto = [&](const std::string& code) {
            return InList(list.get(), "productoa " + code, code,
                          [code] { return CatalogoProductosA.count(code) > 0; });
        };
        ExpectRefused(producto("PI"), "no se puede eliminar");
        ExpectDeleted(producto("PIT"), "public.productoa", {"public.cedulaproductoa"}, {{"PIT", "producto"}});
    }
    {
        WindowPtr<dlgProductopGrid> list(new dlgProductopGrid(nullptr));
        auto producto = [&](const std::string& code) {
            return InList(list.get(), "productop " + code, code,
                          [code] { return CatalogoProductosP.count(code) > 0; });
        };
        ExpectRefused(producto("AA"), "no se puede eliminar");
        ExpectRefused(producto("SM"), "no se puede eliminar");
        ExpectDeleted(producto("ZD"), "public.productop", {"public.cedulaproductop"},
                      {{"ZD", "producto|reciprocidad"}});
    }
}

// The accounts: one with lines and the ones the regulatory reports map stay; a new
// account of no use goes.
TEST_F(DeletionsTest, AccountsInUseStayAndAnAccountOfNoUseGoes)
{
    // Two accounts beside the last expense: one the regulatory expenses report maps, one nothing names.
    for (const char* cuenta : {"540190", "540191"})
        AdminExec(std::string("INSERT INTO catalogo SELECT (jsonb_populate_record(NULL::catalogo, to_jsonb(c) || "
                              "'{\"cuenta\": \"") + cuenta + "\", \"nombre\": \"GASTO " + cuenta +
                  "\"}')).* FROM catalogo c WHERE cuenta = '540106'");
    AdminExec("INSERT INTO gastoregulatorio SELECT (jsonb_populate_record(NULL::gastoregulatorio, to_jsonb(g) || "
              "'{\"cuenta\": \"540190\"}')).* FROM gastoregulatorio g WHERE cuenta = '540106' LIMIT 1");
    ::LoadCatalogs();
    auto* grid = new dlgCatalogoGrid(nullptr);
    WindowPtr<dlgCatalogoGrid> list(grid);
    auto cuenta = [&](const std::string& code) {
        return Deletion{"cuenta " + code, [grid, code] { DeleteRow(grid, grid->Grid(), code); },
                        [grid, code] { return RowWith(grid->Grid(), code) >= 0; },
                        [code] { return CatalogoCuentas.count(CuentaKey(code.c_str())) > 0; }};
    };
    ExpectRefused(cuenta("110201"), "no puede borrarse");
    ExpectRefused(cuenta("540106"), "no puede borrarse");
    ExpectRefused(cuenta("540190"), "no puede borrarse");
    ExpectDeleted(cuenta("540191"), "public.catalogo", {}, {{"540191", "cuenta|acumula"}});
}

// The head office the session works in stays, and so do a branch with a user and one with a journal entry of
// its own; a branch with nothing goes with its fiscal years and periods, and no row names it.
TEST_F(DeletionsTest, ABranchInUseStaysAndABranchWithNothingGoes)
{
    AddBranch(m_dbName, 3, "ZACATLAN", "ZACATL\xC1N");
    AddBranch(m_dbName, 4, "ATLIXCO", "ATLIXCO");
    // A branch with a journal entry of its own: its row is deleted before the entries are looked at, and the
    // refusal must take that back with everything else.
    AddBranch(m_dbName, 5, "CHOLULA", "CHOLULA");
    AdminExec("DO $$ DECLARE vperiodo integer; vid integer; BEGIN "
              "SELECT p.periodoid INTO vperiodo FROM periodo p WHERE p.sucursalid = 5 AND p.ejercicio = 2026 "
              "AND p.periodo = 3; "
              "vid := ipoliza(5, 'ADM', vperiodo, '2026-03-16', 'D', 1, 1, 'P', 'APERTURA DE CAJA CHOLULA'); "
              "PERFORM imovipoliza(5, vperiodo, vid, '110101', 250, 0, 'CH-1', 'FONDO DE CAJA', 0); "
              "PERFORM imovipoliza(5, vperiodo, vid, '310101', 0, 250, 'CH-1', 'APORTACION', 0); END $$");
    MakeUser(RoleName("zac"), "clave", "ZAC", 1, {108});
    AdminExec("UPDATE usuario SET sucursalid = 3 WHERE serie = 'ZAC'");
    const std::string esquema = AdminScalar("SELECT zesquemasucursal('ATLIXCO')");
    ::LoadCatalogs();
    WindowPtr<dlgSucursalGrid> list(new dlgSucursalGrid(nullptr));
    auto sucursal = [&](int id) {
        const std::string key = std::to_string(id);
        return InList(list.get(), "sucursal " + key, key, [id] { return CatalogoSucursales.count(id) > 0; });
    };
    ExpectRefused(sucursal(1), "No puede eliminar la sucursal");
    ExpectRefused(sucursal(3), "no se puede eliminar");
    ExpectRefused(sucursal(5), "pólizas");
    ExpectDeleted(sucursal(4), "public.sucursal", {"public.ejercicio", "public.periodo", "public.polizanumero",
                                                   "public.numerolibre", "public.numeropiso", "public.logsucursal"},
                  {{"4", "^sucursalid$"}});
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_namespace WHERE nspname = '" + esquema + "'"), "0");
}

// A day made not working moves the instalments due on it; deleted from its list it leaves every table as it
// was before the day was made, the instalments back on their dates.
TEST_F(DeletionsTest, ANonWorkingDayDeletedLeavesEveryTableAsBeforeItWasMade)
{
    const std::string dia = AdminScalar(
        "SELECT to_char(min(a.fechavencimiento), 'YYYY-MM-DD') FROM amortizacion a JOIN prestamo p USING (prestamoid) "
        "WHERE a.fechavencimiento > current_date + 5 AND p.estatusprestamoid = 3 AND extract(isodow FROM "
        "a.fechavencimiento) < 6");
    ASSERT_FALSE(dia.empty());
    const std::string due = "SELECT count(*) FROM amortizacion WHERE fechavencimiento = '" + dia + "'";
    const std::string dueBefore = AdminScalar(due);
    const WholeDatabase before = Whole();
    const std::string made = AdminScalar("SELECT iinhabil(1, '" + dia + "', 'ASUETO DE PRUEBA')");
    ASSERT_NE(AdminScalar(due), dueBefore) << "the day moves no instalment";
    ::LoadCatalogs();
    WindowPtr<dlgInhabilesGrid> list(new dlgInhabilesGrid(nullptr));
    ExpectDeleted(InList(list.get(), "inhabil " + made, made,
                         [made] { return CatalogoInhabiles.count(std::stoi(made)) > 0; }),
                  "public.inhabil", {"public.amortizacion", "public.prestamo"}, {{made, "inhabilid"}},
                  {"public.amortizacion", "public.prestamo"});
    const WholeDatabase after = Whole();
    for (const auto& [table, rows] : RowsOnlyIn(before, after))
        for (const std::string& row : rows) ADD_FAILURE() << table << " lost " << row;
    for (const auto& [table, rows] : RowsOnlyIn(after, before))
        for (const std::string& row : rows) ADD_FAILURE() << table << " gained " << row;
}
