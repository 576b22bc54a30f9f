// The catalogue, product and ledger editors opened on a stored record and saved as they open, then with one
// choice moved away and back (so the window writes the record whole): every table the editor can write must
// hold afterwards exactly what it held before, row by row and column by column.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "accounting/dlgCatalogo.h"
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgSucursal.h"
#include "loans/dlgProductoa.h"
#include "savings/dlgProductop.h"
#include "support/EditorFixtures.h"
#include "support/LedgerCheck.h"
#include "support/SecondBranch.h"
#include "support/SaveAnswers.h"
#include "treasury/dlgChequera.h"

namespace {

// A drop-down list moved to the next entry and back, each with its event, as a user undoing a pick does it;
// false when the list shows none of its entries.
bool PickAwayAndBack(wxOwnerDrawnComboBox* list)
{
    const int n = static_cast<int>(list->GetCount());
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (list->GetString(i) == list->GetValue()) at = i;
    if (at < 0 || n < 2) return false;
    PickEntry(list, (at + 1) % n);
    PickEntry(list, at);
    return true;
}

// A field typed over and typed back.
// The window opened, touched or not, and saved through its tool.
template <class D> void SaveAsOpened(D* d, int saveId, const std::function<void(D*)>& touch, bool touched)
{
    if (touched) touch(d);
    AnswerEveryBoxKeepErrors boxes;
    SendCommand(d, saveId);
    for (const std::string& e : boxes.errors) ADD_FAILURE() << e;
}

// One editor: the tables it can write, the records it is opened on (the demo's and some made here as its
// window makes them) and how one of them is opened and saved.
struct Editor
{
    const char* what;
    std::vector<PastDateReport> tables;
    std::function<std::vector<std::string>()> records;
    std::function<void(const std::string& record, bool touched)> save;
};

class SaveUnchangedTest : public HeadOfficeEditorTest
{
protected:
    void Check(const Editor& e)
    {
        SCOPED_TRACE(e.what);
        const std::vector<std::string> records = e.records();
        ASSERT_FALSE(records.empty());
        for (const std::string& record : records) {
            for (bool touched : {false, true}) {
                SCOPED_TRACE(record + (touched ? " (a choice moved and back)" : " (as opened)"));
                LoadCatalogs();
                const Taken before = TakeReports(e.tables);
                e.save(record, touched);
                ExpectReportsAsBefore(e.tables, before);
            }
        }
    }

    std::string Municipio(int estado, const char* nombre) const
    {
        return AdminScalar("SELECT municipioid FROM municipio WHERE estadoid = " + std::to_string(estado) +
                           " AND nombre = '" + nombre + "'");
    }
};

} // namespace

TEST_F(SaveUnchangedTest, AdministrationCataloguesSavedAsOpenedKeepEveryRow)
{
    const std::string puebla = Municipio(21, "PUEBLA");
    ASSERT_FALSE(puebla.empty());
    const Editor editors[] = {
        {"ocupacion",
         {{"ocupacion", "SELECT * FROM ocupacion ORDER BY 1", {0}, {}}},
         [&] {
             const std::vector<std::string> made = {AdminScalar("SELECT iocupacionc('COMERCIANTE DE ARTÍCULOS D''ÉPOCA')"),
                                                    AdminScalar("SELECT iocupacionc('Ñ')")};
             return std::vector<std::string>{made[0], made[1], AdminScalar("SELECT min(ocupacionid) FROM ocupacion")};
         },
         [](const std::string& id, bool touched) {
             WindowPtr<dlgOcupacion> d(new dlgOcupacion(nullptr, std::stoi(id)));
             SaveAsOpened<dlgOcupacion>(d.get(), CatalogEditor::kGuardar,
                                        [](dlgOcupacion* w) { TypeAwayAndBack(w->Descripcion()); }, touched);
         }},
        {"municipio",
         {{"municipio", "SELECT * FROM municipio ORDER BY 1", {0}, {}}},
         [&] {
             return std::vector<std::string>{AdminScalar("SELECT imunicipioc(21, 'SAN JOSÉ D''ARCO')"), puebla};
         },
         [](const std::string& id, bool touched) {
             WindowPtr<dlgMunicipio> d(new dlgMunicipio(nullptr, std::stoi(id), 21));
             SaveAsOpened<dlgMunicipio>(d.get(), CatalogEditor::kGuardar,
                                        [](dlgMunicipio* w) { TypeAwayAndBack(w->Nombre()); }, touched);
         }},
        {"colonia",
         {{"colonia", "SELECT * FROM colonia WHERE municipioid = " + puebla + " ORDER BY 1", {0}, {}}},
         [&] {
             return std::vector<std::string>{
                 AdminScalar("SELECT icoloniac(21, " + puebla + ", 'LA PAZ DE O''HIGGINS', 72160)"),
                 AdminScalar("SELECT icoloniac(21, " + puebla + ", 'AMPLIACIÓN 2A. SECCIÓN', 72001)"),
                 AdminScalar("SELECT min(coloniaid) FROM colonia WHERE municipioid = " + puebla)};
         },
         [puebla](const std::string& id, bool touched) {
             WindowPtr<dlgColonia> d(new dlgColonia(nullptr, std::stoi(id), std::stoi(puebla)));
             SaveAsOpened<dlgColonia>(d.get(), CatalogEditor::kGuardar,
                                      [](dlgColonia* w) { TypeAwayAndBack(w->CodigoPostal()); }, touched);
         }},
        // A day that is not working moves the instalments due on it: the schedules are the editor's writes too.
        {"inhabil",
         {{"inhabil", "SELECT * FROM inhabil ORDER BY 1", {0}, {}},
          {"amortizacion", "SELECT * FROM amortizacion ORDER BY prestamoid, noamortizacion", {0, 1}, {}},
          {"prestamo", "SELECT prestamoid, fechavencimiento, estatusprestamoid FROM prestamo ORDER BY 1", {0}, {}}},
         [&] {
             return std::vector<std::string>{
                 AdminScalar("SELECT iinhabil(1, to_char(date_trunc('month', current_date) + interval '3 month' "
                             "- interval '1 day', 'YYYY-MM-DD'), 'CIERRE DE MES ÁGIL')"),
                 AdminScalar("SELECT iinhabil(1, '2024-02-29', 'DÍA D''ASUETO')"),
                 AdminScalar("SELECT min(inhabilid) FROM inhabil")};
         },
         [](const std::string& id, bool touched) {
             WindowPtr<dlgInhabil> d(new dlgInhabil(nullptr, PositionIn(CatalogoInhabiles, std::stoi(id))));
             SaveAsOpened<dlgInhabil>(
                 d.get(), 10005,
                 [](dlgInhabil* w) {
                     const wxDateTime day = w->Fecha()->GetValue();
                     const wxDateTime next = day + wxDateSpan::Day();
                     ChooseDate(w->Fecha(), next.GetYear(), next.GetMonth() + 1, next.GetDay());
                     ChooseDate(w->Fecha(), day.GetYear(), day.GetMonth() + 1, day.GetDay());
                 },
                 touched);
         }},
        {"sucursal",
         {{"sucursal", "SELECT * FROM sucursal ORDER BY 1", {0}, {}},
          {"esquemas", "SELECT nspname FROM pg_namespace ORDER BY 1", {0}, {}}},
         [&] {
             AddSecondBranch(m_dbName);
             // The tests' second branch is a bare row; here it holds what the window requires of a branch.
             AdminExec("UPDATE sucursal SET host = 'TEHUACAN.LOCAL', basedatos = 'ZELVO', calle = 'AV. INDEPENDENCIA', "
                       "noexterior = '7', razonsocial = 'CAJA POPULAR SAN RAFAEL', rfc = 'CPS9803126K4', "
                       "gerente = 'JOSÉ PÉREZ', contador = 'ANA O''BRIEN' WHERE sucursalid = 2");
             // Rates of more decimals than an amount shows: the window must send them back as they are.
             AdminExec("UPDATE sucursal SET tasaisr = 0.123456, tasaiva = 15.9999 WHERE sucursalid = 1");
             return std::vector<std::string>{"1", std::to_string(SecondBranch::SucursalID)};
         },
         [](const std::string& id, bool touched) {
             WindowPtr<dlgSucursal> d(new dlgSucursal(nullptr, PositionIn(CatalogoSucursales, std::stoi(id))));
             // Opened on the branch, not empty as a new one (whose save writes nothing).
             ASSERT_FALSE(d->Text("Nombre:")->GetValue().empty());
             SaveAsOpened<dlgSucursal>(d.get(), 10011,
                                       [](dlgSucursal* w) {
                                           // A branch with no region shows none to move.
                                           if (!PickAwayAndBack(w->Region())) TypeAwayAndBack(w->Text("Telefono:"));
                                       }, touched);
         }},
    };
    for (const Editor& e : editors) Check(e);
}

TEST_F(SaveUnchangedTest, ProductsAccountsAndCheckbooksSavedAsOpenedKeepEveryRow)
{
    const Editor editors[] = {
        {"productop",
         {{"productop", "SELECT * FROM productop ORDER BY 1", {0}, {}}},
         [this] {
             // A rate of more decimals than an amount shows.
             AdminExec("UPDATE productop SET tasa = 6.1234 WHERE productopid = 'PF'");
             return std::vector<std::string>{"AA", "PF", "PS", "RE"};
         },
         [](const std::string& code, bool touched) {
             WindowPtr<dlgProductop> d(new dlgProductop(nullptr, PositionIn(CatalogoProductosP, code)));
             SaveAsOpened<dlgProductop>(d.get(), 10025,
                                        [](dlgProductop* w) { EXPECT_TRUE(PickAwayAndBack(w->Clasificacion())); },
                                        touched);
         }},
        {"productoa",
         {{"productoa", "SELECT * FROM productoa ORDER BY 1", {0}, {}}},
         [this] {
             AdminExec("UPDATE productoa SET tasanormal = 12.3456, tasamoratorio = 24.0001, porcentajeseguro = 1.125 "
                       "WHERE producto = 'PI'");
             return std::vector<std::string>{"PI", "PG"};
         },
         [](const std::string& code, bool touched) {
             WindowPtr<dlgProductoa> d(new dlgProductoa(nullptr, PositionIn(CatalogoProductosA, code)));
             SaveAsOpened<dlgProductoa>(d.get(), 10041,
                                        [](dlgProductoa* w) { EXPECT_TRUE(PickAwayAndBack(w->Catalogo(10029))); },
                                        touched);
         }},
        // The date of the last change is a stamp each write of the account puts.
        {"catalogo",
         {{"catalogo", "SELECT cuenta, acumulaa, nombre, rubro, naturaleza, tipo, dato6, dato7, ctamayor FROM catalogo "
                       "ORDER BY 1", {0}, {}}},
         [this] {
             // An account of each level of the chart.
             std::vector<std::string> out;
             for (const std::vector<std::string>& row :
                  AdminRows("SELECT DISTINCT ON (ctamayor, tipo) rtrim(cuenta) FROM catalogo ORDER BY ctamayor, tipo, cuenta"))
                 out.push_back(row[0]);
             return out;
         },
         [](const std::string& code, bool touched) {
             WindowPtr<dlgCatalogo> d(new dlgCatalogo(nullptr, PositionIn(CatalogoCuentas, CuentaKey(code.c_str()))));
             SaveAsOpened<dlgCatalogo>(d.get(), 10010,
                                       [](dlgCatalogo* w) { EXPECT_TRUE(PickAwayAndBack(w->Naturaleza())); }, touched);
         }},
        {"chequera",
         {{"chequera", "SELECT * FROM chequera ORDER BY 1", {0}, {}}},
         [this] {
             std::vector<std::string> out;
             for (const std::vector<std::string>& row : AdminRows("SELECT chequeraid FROM chequera ORDER BY 1"))
                 out.push_back(row[0]);
             return out;
         },
         [](const std::string& id, bool touched) {
             WindowPtr<dlgChequera> d(new dlgChequera(nullptr, PositionIn(CatalogoChequeras, std::stoi(id))));
             SaveAsOpened<dlgChequera>(d.get(), 10005,
                                       [](dlgChequera* w) {
                                           const wxDateTime day = w->FechaInicio()->GetValue();
                                           const wxDateTime next = day + wxDateSpan::Day();
                                           ChooseDate(w->FechaInicio(), next.GetYear(), next.GetMonth() + 1,
                                                      next.GetDay());
                                           ChooseDate(w->FechaInicio(), day.GetYear(), day.GetMonth() + 1,
                                                      day.GetDay());
                                       }, touched);
         }},
    };
    for (const Editor& e : editors) Check(e);
    ExpectLedgerConsistent(m_dbName);
}
