// The menu bar against the menu command table: every menu, item, sub-menu and separator in order, each
// command's module number and dialog, and the pruning by operation level.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <wx/menu.h>
#include "shell/MenuCommands.h"

namespace {

// Compares the bar made by BuildMenuBar with two tables written out by hand: one gives the shape
// of each menu as a line of text, the other what each command id means. Outline turns a menu tree
// into such a line, while Collect flattens the tree into a map from id to item and counts what it
// passes. Dialog commands are looked up apart from the bar, so those without a menu item are
// checked too. Each test builds its own bar, and item pointers are good only while that bar lives.
struct ExpectedMenu
{
    const char* caption;
    const char* outline; // item ids, "-" separators, "[Caption: ... ]" sub-menus
};

// The rows are in the order of the bar and are compared by position, so a new menu belongs at its
// place here. Captions keep their & marks. The 5006 that ends the first row is wxID_EXIT.
const ExpectedMenu kMenus[] = {
    {"&Inicio", "1 - 2 3 4 5 6 [Direcciones: 7 8 ] - 9 - 5006"},
    {"Promoción", "10 11 12 - 13 14 - 15"},
    {"&Caja", "16 - 17 18 19 - [Reportes: 20 21 22 23 24 25 26 ]"},
    {"&Tesorería", "27 - 28 29 - 30"},
    {"&Préstamos", "31 - 32 33 - [Reportes: 34 35 36 37 38 39 40 41 42 ]"},
    {"Contabilidad", "43 - 44 45 46 47 48 [Devengamiento: 49 50 51 52 ] - [Estados financieros: 53 54 55 56 57 58 59 60 61 62 ] [Reportes auxiliares: 63 64 65 66 67 68 69 70 ] [Reportes regulatorios: [Mensuales: 71 80 81 ] [Trimestrales: 72 73 74 75 76 77 78 79 ] ] [Reportes federación: 82 83 84 - 85 86 87 - 88 ]"},
    {"&Inversiones", "91 - [Reportes: 92 93 ]"},
    {"Cobranza", "94 95 96 97 98 - [Reportes: 99 100 101 102 103 104 ]"},
    {"Prevención", "105 106 107 108 109 - [Reportes: 111 112 113 114 ]"},
    {"Ayuda", "115 - 116"},
};

// One command seen from both sides: its menu item and its row in the command table. Either side
// can be missing, and the null pointers say which.
struct ExpectedCommand
{
    int id;
    int module;            // 0: no permission check
    const char* dialog;    // nullptr: not a dialog command
    const char* caption;   // nullptr: no menu item
};

// The order of the rows does not matter to the test. Several commands may share a module, as 49 to
// 52 share 638, so a module number does not identify a command.
const ExpectedCommand kCommands[] = {
    {89, 648, "dlgRCaptacionComite2", nullptr},
    {90, 649, "dlgRCarteraComite2", nullptr},
    {110, 1105, "dlgRRiesgoComun", nullptr},
    {1, 0, nullptr, "Conectar"},
    {2, 101, "dlgSucursalGrid", "Catálogo de sucursales"},
    {3, 102, "dlgUsuarioGrid", "Catálogo de usuarios"},
    {4, 108, "dlgCambioPassword", "Cambio de password"},
    {5, 103, "dlgConexionesActivasGrid", "Conexiones activas"},
    {6, 104, "dlgInhabilesGrid", "Catálogo de días inhábiles"},
    {7, 106, "dlgGColonias", "Colonias"},
    {8, 107, "dlgGMunicipios", "Municipios"},
    {9, 110, "dlgOcupacionGrid", "Ocupaciones"},
    {wxID_EXIT, 0, nullptr, "&Salir"},
    {10, 200, "dlgClienteGrid", "Expedientes"},
    {11, 201, "dlgGrupoGrid", "Grupos"},
    {12, 202, "dlgEmpresasGrid", "Empresas"},
    {13, 203, "dlgSimuladorProductosGrid", "Simulador de productos"},
    {14, 204, "dlgApertura", "Apertura de cuentas"},
    {15, 205, "dlgAltasBajasGrid", "Reporte de expedientes"},
    {16, 300, "dlgProductopGrid", "Tipo de movimientos"},
    {17, 301, "dlgCaja", "Registro movimientos"},
    {18, 302, "dlgCorteCaja", "Corte de caja"},
    {19, 316, "dlgAutorizacionGrid", "Autorizaciones"},
    {20, 303, "dlgTabulacionGrid", "Tabulación"},
    {21, 304, "dlgEstadisticoGrid", "Estadístico de cuentas"},
    {22, 305, "dlgFoliosGrid", "Folios"},
    {23, 306, "dlgParteSocialGrid", "Parte social"},
    {24, 307, "dlgSaldosClientesGrid", "Saldos de movimientos"},
    {25, 308, "dlgEstadoCuenta", "Estado de cuenta"},
    {26, 313, "dlgRAnaliticoMovs", "Analitico de movimientos"},
    {27, 400, "dlgChequerasGrid", "Chequeras"},
    {28, 401, "dlgGMoviBanco", "Movimientos tesorería"},
    {29, 402, "dlgConciliacion", "Conciliación"},
    {30, 403, "dlgRMovsTesoreria", "Reporte de movimientos"},
    {31, 500, "dlgProductoaGrid", "Catálogo de productos"},
    {32, 501, "dlgPrestamoGrid", "Préstamos"},
    {33, 510, "dlgPrestamoGridM", "Ministrados"},
    {34, 502, "dlgSaldosPrestamosGrid", "Saldos de préstamos"},
    {35, 503, "dlgPrestamosGrid", "Préstamos"},
    {36, 504, "dlgCirculoF", "Circulo de crédito fisicas"},
    {37, 507, "dlgSaldosPrestamos2", "Saldos de préstamos por estatus "},
    {38, 508, "dlgPrestamosAseguradora", "Préstamos para aseguradora"},
    {39, 509, "dlgPrestamosFinanciera", "Préstamos para financiera"},
    {40, 513, "dlgRPatmir", "Patmir"},
    {41, 514, "dlgBuroF", "Buro de crédito fiscas"},
    {42, 515, "dlgBuroM", "Buro de crédito morales"},
    {43, 600, "dlgCatalogoGrid", "Catálogo de cuentas"},
    {44, 601, "dlgPolizas", "Pólizas"},
    {45, 602, "dlgPeriodo", "Periodos"},
    {46, 603, "dlgTraspasaSaldos", "Traspaso de saldos de cuentas"},
    {47, 605, "dlgEjercicio", "Ejercicio"},
    {48, 606, "dlgREstadoEntidad", "Estado de la entidad"},
    {49, 638, "dlgDevengamientoAhorro", "Ahorros"},
    {50, 638, "dlgDevengamientoInversion", "Inversiones"},
    {51, 638, "dlgDevengamientoPrestamo", "Prestamos"},
    {52, 638, "dlgRInteresDev", "Reporte de interes devengado de prestamos"},
    {53, 608, "dlgBalanzaGrid", "Balanza comprobación"},
    {54, 609, "dlgBalanceGeneralGrid", "Balance general"},
    {55, 610, "dlgEdoResultadosGrid", "Estado de resultados"},
    {56, 611, "dlgOrigenAplicacion", "Origen y aplicación"},
    {57, 612, "dlgCambiosCapital", "Cambios en el capital"},
    {58, 613, "dlgRazonesFinancieras", "Razones financieras"},
    {59, 614, "dlgBalanceGralxEjercicioGrid", "Balance gral. x ejercicio"},
    {60, 615, "dlgBalanceGralxSucursalGrid", "Balance gral. sucursales"},
    {61, 616, "dlgEdoResultadosEj", "Edo. resultados x ejercicio"},
    {62, 617, "dlgEdoResultadosSuc", "Edo. resultados sucursales"},
    {63, 618, "dlgReporteCatalogo", "Catálogo de cuentas"},
    {64, 619, "dlgReporteAuxiliarMov", "Auxiliar de movimientos"},
    {65, 620, "dlgReporteDiario", "Reporte de diario"},
    {66, 621, "dlgRAnexosdelCatalogo", "Anexos del catálogo"},
    {67, 622, "dlgRLibrodeMayor", "Mayor general"},
    {68, 623, "dlgSaldoCtasGrid", "Saldos de cuentas"},
    {69, 634, "dlgRValidacionCifras", "Validacion de cifras"},
    {70, 654, "dlgReporteAuxiliarMovAudi", "Auxiliar de movimientos Auditoria"},
    {71, 625, "dlgR01A0111", "R01 A-0111 Catálogo mínimo"},
    {80, 634, "dlgR20A2011", "R20 A-2011 Coeficiente de liquidez"},
    {81, 635, "dlgR21A2111", "R21 A-2111 Requerimiento de capital por riesgos"},
    {72, 626, "dlgR03C0331", "R03 C-0331 Resultados de titulos valuados a valor razonable y conservados al vencimiento"},
    {73, 627, "dlgR04A0411", "R04 A-0411 Cartera por tipo de crédito"},
    {74, 628, "dlgR04B0417", "R04 B-0417 Calificación de la cartera de crédito y estimación preventiva para riesgos crediticios"},
    {75, 629, "dlgR04C0451", "R04 C-0451 Desagregado de créditos para el consumo, la vivienda y el comercio"},
    {76, 630, "dlgR08A0811", "R08 A-0811 Captación tradicional y préstamos bancarios y de otros organismos "},
    {77, 631, "dlgR08A0815", "R08 A-0815 Captación tradicional y préstamos bancarios y de otros organismos estratificada por plazos al vencimiento"},
    {78, 632, "dlgR08B0821", "R08 B-0821 Captación tradicional por localidad"},
    {79, 633, "dlgR09C0922", "R09 C-0922 Desagregado de gastos de operación y promoción"},
    {82, 641, "dlgRProductosCaptacion", "Productos captación"},
    {83, 642, "dlgRAnaliticoCaptacion", "Analítico de captación"},
    {84, 643, "dlgRCaptacionComite", "Captación comite de supervisión"},
    {85, 644, "dlgRProductosColocacion", "Productos colocación"},
    {86, 645, "dlgRAnaliticoCreditos", "Analítico de crédito"},
    {87, 646, "dlgRCarteraComite", "Cartera comite de supervisión"},
    {88, 647, "dlgRCaptacionSocial", "Captación social"},
    {91, 700, "dlgProcesaInv", "Procesar vencimientos"},
    {92, 701, "dlgRSaldosInversiones", "Saldos de inversiones"},
    {93, 702, "dlgRInversiones", "Inversiones"},
    {94, 800, "dlgConsultaSaldos", "Consulta de saldos"},
    {95, 801, "dlgGGestion", "Gestión de cobranza"},
    {96, 802, "dlgTablonGrid", "Tablón de avisos"},
    {97, 808, "dlgCartasCobranza", "Cartas para cobranza"},
    {98, 809, "dlgAsignacionGestores", "Asignacion de gestores"},
    {99, 804, "dlgRecuperacionFecha", "Recuperación por fechas"},
    {100, 805, "dlgCobranzaEsperada", "Cobranza esperada"},
    {101, 806, "dlgCarteraVencidaGrid", "Cartera en mora"},
    {102, 810, "dlgRTablonAvisos", "Tablon Avisos"},
    {103, 811, "dlgRBonificaciones", "Bonificaciones"},
    {104, 812, "dlgRGestion", "Gestion"},
    {105, 1100, "dlgParametrosPrevencion", "Parametros de prevención"},
    {106, 1101, "dlgClientePLDGrid", "Conoce a tu cliente"},
    {107, 1102, "dlgAnalisisAlertas", "Analisis de Alertas"},
    {108, 1103, "dlgPersonasExpuestas", "Listas"},
    {109, 1104, "dlgMonitoreoOperaciones", "Monitoreo de operaciones"},
    {111, 1106, "dlgROPR", "Operaciones relevantes"},
    {112, 1107, "dlgROPI", "Operaciones inusuales"},
    {113, 1108, "dlgROPP", "Operaciones preocupantes"},
    {114, 1109, "dlgRValorDolar", "Valor del dolar"},
    {115, 0, nullptr, "Ayuda\tF1"},
    {116, 0, nullptr, "Acerca"},
};

// Captions are compared as UTF-8 bytes, the form the accented literals in the tables have.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Appends the menu to out in the notation of kMenus. A sub-menu with items 7 and 8 comes out as
// "[Direcciones: 7 8 ]", with a space before the closing bracket. Plain items appear by id only;
// their captions are checked elsewhere.
void Outline(wxMenu* menu, std::string& out)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // The space goes before every entry but the first, so a line neither starts nor ends with
        // one.
        if (!out.empty()) out += " ";
        if (item->IsSeparator()) out += "-";
        else if (wxMenu* sub = item->GetSubMenu()) {
            out += "[" + Utf8(item->GetItemLabel()) + ":";
            // The recursion writes to a fresh string, so the first entry inside the brackets gets
            // no extra space in front of it.
            std::string inner;
            Outline(sub, inner);
            out += " " + inner + " ]";
        } else out += std::to_string(item->GetId());
    }
}

// Adds to the map and the counters it is given and never clears them, so calling it for each menu
// in turn gives totals for the whole bar. Start with an empty map and zeros.
void Collect(wxMenu* menu, std::map<int, wxMenuItem*>& items, int& subMenus, int& separators)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) ++separators;
        else if (wxMenu* sub = item->GetSubMenu()) {
            // The sub-menu is counted but not put in the map, which therefore holds only items
            // that can be chosen.
            ++subMenus;
            Collect(sub, items, subMenus, separators);
        } else {
            // emplace keeps the first item and reports false for a repeated id, so duplicates are
            // caught here and also leave the map one short.
            EXPECT_TRUE(items.emplace(item->GetId(), item).second) << "id twice: " << item->GetId();
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        }
    }
}

// A sub-menu that was not found counts as empty, so it shows up as a wrong count instead of a null
// access.
size_t ItemsIn(wxMenu* menu) { return menu ? menu->GetMenuItemCount() : 0; }

} // namespace

TEST(MenuBar, MenusItemsSubMenusAndSeparatorsInOrder)
{
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar());
    // Fatal on a mismatch, because the loop below uses the index of one list to read the other.
    ASSERT_EQ(bar->GetMenuCount(), std::size(kMenus));
    for (size_t i = 0; i < std::size(kMenus); ++i) {
        EXPECT_EQ(Utf8(bar->GetMenuLabel(i)), kMenus[i].caption);
        std::string outline;
        Outline(bar->GetMenu(i), outline);
        EXPECT_EQ(outline, kMenus[i].outline) << kMenus[i].caption;
    }
    std::map<int, wxMenuItem*> items;
    int subMenus = 0, separators = 0;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) Collect(bar->GetMenu(i), items, subMenus, separators);
    // Ids 1 to 116 without 89, 90 and 110 make 113, and the exit item makes 114.
    EXPECT_EQ(items.size(), 114u);
    // Seven of these are in Contabilidad, where Mensuales and Trimestrales lie inside another
    // sub-menu; six other menus have one each.
    EXPECT_EQ(subMenus, 13);
    // Contabilidad has four, two of them inside Reportes federación. Separators within sub-menus
    // count like the rest.
    EXPECT_EQ(separators, 19);
}

TEST(MenuBar, CaptionsModulesAndDialogsOfEveryCommand)
{
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar());
    std::set<int> dialogIds;
    for (const ExpectedCommand& c : kCommands) {
        SCOPED_TRACE(c.id);
        // FindItem searches the sub-menus as well, so an item is found at any depth, and null
        // means it is nowhere on the bar.
        wxMenuItem* item = bar->FindItem(c.id);
        if (c.caption) {
            ASSERT_NE(item, nullptr);
            // GetItemLabel returns the caption with its & mark and the accelerator after the tab,
            // so the table holds "&Salir" and "Ayuda\tF1" in full.
            EXPECT_EQ(Utf8(item->GetItemLabel()), c.caption);
        } else {
            EXPECT_EQ(item, nullptr) << "commands 89, 90 and 110 have no menu item";
        }
        // The lookup does not go through the bar, so 89, 90 and 110 must be found here although
        // the bar has no item for them.
        const MenuRow* row = FindDialogCommand(c.id);
        if (c.dialog) {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->module, c.module);
            EXPECT_STREQ(row->className, c.dialog);
            dialogIds.insert(c.id);
        } else {
            EXPECT_EQ(row, nullptr);
        }
    }
    // Every id from 2 to 114 opens a dialog; 1, 115, 116 and the exit id do something else.
    EXPECT_EQ(dialogIds.size(), 113u);
    // 113 different ids with 2 as the lowest and 114 as the highest leave no room for a gap: 114 -
    // 2 + 1 = 113.
    EXPECT_EQ(*dialogIds.begin(), 2);
    EXPECT_EQ(*dialogIds.rbegin(), 114);
}

TEST(MenuBar, HelpTextsAcceleratorAndSharedCaptions)
{
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar());
    std::map<int, wxMenuItem*> items;
    int subMenus = 0, separators = 0;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) Collect(bar->GetMenu(i), items, subMenus, separators);
    // Only two items carry a help text; the rest must have an empty one.
    for (const auto& [id, item] : items) {
        std::string help = Utf8(item->GetHelp());
        if (id == 1) EXPECT_EQ(help, "Conectarse al aplicativo.");
        else if (id == wxID_EXIT) EXPECT_EQ(help, "Salir del Programa");
        else EXPECT_EQ(help, "") << id;
    }
    // GetAccel returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<wxAcceleratorEntry> f1(items.at(115)->GetAccel());
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->GetKeyCode(), WXK_F1);
    // Equal captions in different menus are different commands with their own modules.
    EXPECT_EQ(FindDialogCommand(50)->module, 638);
    EXPECT_STREQ(FindDialogCommand(50)->className, "dlgDevengamientoInversion");
    EXPECT_EQ(FindDialogCommand(93)->module, 702);
    EXPECT_STREQ(FindDialogCommand(93)->className, "dlgRInversiones");
    // Both captions end in a space that belongs to the expected text, so trimming them would
    // change the menu.
    EXPECT_EQ(Utf8(items.at(37)->GetItemLabel()).back(), ' ');
    EXPECT_EQ(Utf8(items.at(76)->GetItemLabel()).back(), ' ');
}

// Levels 1, 2 and 3 each have a list of reports to keep; the other values tried, 0, 4 and -1,
// leave the bar whole.
TEST(MenuBar, PruningByOperationLevel)
{
    // The sets name the ids that must remain in each of the two sub-menus, not the ones removed.
    struct Case
    {
        int level;
        std::set<int> trimestrales, mensuales;
    };
    const std::set<int> allTrimestrales = {72, 73, 74, 75, 76, 77, 78, 79}, allMensuales = {71, 80, 81};
    // Level 1 loses 72, 78 and 79 from the quarterly reports and 81 from the monthly ones. Levels
    // 2 and 3 lose only 72.
    const Case cases[] = {
        {1, {73, 74, 75, 76, 77}, {71, 80}},
        {2, {73, 74, 75, 76, 77, 78, 79}, allMensuales},
        {3, {73, 74, 75, 76, 77, 78, 79}, allMensuales},
        {0, allTrimestrales, allMensuales},
        {4, allTrimestrales, allMensuales},
        {-1, allTrimestrales, allMensuales},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new bar for every level, because pruning removes items and a bar already pruned cannot
        // show what another level would keep.
        std::unique_ptr<wxMenuBar> bar(BuildMenuBar());
        PruneMenusByLevel(bar.get(), c.level);
        // Separators would enter the set with their own id, so equality also shows that there are
        // none in these two sub-menus.
        auto ids = [](wxMenu* menu) {
            std::set<int> s;
            for (wxMenuItem* item : menu->GetMenuItems()) s.insert(item->GetId());
            return s;
        };
        EXPECT_EQ(ids(FindSubMenu(bar.get(), "Trimestrales")), c.trimestrales);
        EXPECT_EQ(ids(FindSubMenu(bar.get(), "Mensuales")), c.mensuales);
        // Nothing else moves: the other sub-menus and separators stay.
        std::map<int, wxMenuItem*> items;
        int subMenus = 0, separators = 0;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) Collect(bar->GetMenu(i), items, subMenus, separators);
        // The items missing from the bar must be exactly those missing from the two sub-menus. For
        // level 1 that is 114 - (8 - 5) - (3 - 2) = 110, and for level 2 it is 114 - 1 = 113.
        EXPECT_EQ(items.size(), 114u - (allTrimestrales.size() - c.trimestrales.size()) -
                                    (allMensuales.size() - c.mensuales.size()));
        EXPECT_EQ(subMenus, 13);
        EXPECT_EQ(separators, 19);
        // Pruning twice removes nothing more.
        PruneMenusByLevel(bar.get(), c.level);
        // Only Trimestrales is counted again, as every level that removes anything removes
        // something from it.
        EXPECT_EQ(ItemsIn(FindSubMenu(bar.get(), "Trimestrales")), c.trimestrales.size());
    }
}
