// The menu command table and the menu bar built from it.
#include "shell/MenuCommands.h"
#include <map>
#include <vector>
#include "accounting/dlgCatalogoGrid.h"
#include "accounting/dlgDevengamientoAhorro.h"
#include "accounting/dlgDevengamientoInversion.h"
#include "accounting/dlgDevengamientoPrestamo.h"
#include "accounting/dlgEjercicio.h"
#include "accounting/dlgPeriodo.h"
#include "accounting/dlgPolizas.h"
#include "accounting/dlgTraspasaSaldos.h"
#include "admin/dlgCambioPassword.h"
#include "admin/dlgConexionesActivasGrid.h"
#include "admin/dlgGColonias.h"
#include "admin/dlgGMunicipios.h"
#include "admin/dlgInhabilesGrid.h"
#include "admin/dlgOcupacionGrid.h"
#include "admin/dlgSucursalGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include "cashdesk/dlgAutorizacionGrid.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCorteCaja.h"
#include "clients/dlgAltasBajasGrid.h"
#include "clients/dlgClienteGrid.h"
#include "clients/dlgEmpresasGrid.h"
#include "clients/dlgGrupoGrid.h"
#include "collections/dlgAsignacionGestores.h"
#include "collections/dlgCartasCobranza.h"
#include "collections/dlgGGestion.h"
#include "collections/dlgRBonificaciones.h"
#include "collections/dlgRTablonAvisos.h"
#include "collections/dlgTablonGrid.h"
#include "loans/dlgProductoaGrid.h"
#include "prevention/dlgAnalisisAlertas.h"
#include "prevention/dlgClientePLDGrid.h"
#include "prevention/dlgMonitoreoOperaciones.h"
#include "prevention/dlgParametrosPrevencion.h"
#include "prevention/dlgPersonasExpuestas.h"
#include "prevention/dlgROPI.h"
#include "prevention/dlgROPP.h"
#include "prevention/dlgROPR.h"
#include "prevention/dlgRValorDolar.h"
#include "reports/cash/dlgEstadisticoGrid.h"
#include "reports/cash/dlgEstadoCuenta.h"
#include "reports/cash/dlgFoliosGrid.h"
#include "reports/cash/dlgParteSocialGrid.h"
#include "reports/cash/dlgRAnaliticoMovs.h"
#include "reports/cash/dlgSaldosClientesGrid.h"
#include "reports/cash/dlgTabulacionGrid.h"
#include "reports/financial/dlgBalanceGeneralGrid.h"
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "reports/financial/dlgBalanzaGrid.h"
#include "reports/financial/dlgCambiosCapital.h"
#include "reports/financial/dlgEdoResultadosEj.h"
#include "reports/financial/dlgEdoResultadosGrid.h"
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "reports/financial/dlgOrigenAplicacion.h"
#include "reports/financial/dlgRAnexosdelCatalogo.h"
#include "reports/financial/dlgREstadoEntidad.h"
#include "reports/financial/dlgRInteresDev.h"
#include "reports/financial/dlgRLibrodeMayor.h"
#include "reports/financial/dlgRValidacionCifras.h"
#include "reports/financial/dlgRazonesFinancieras.h"
#include "reports/financial/dlgReporteAuxiliarMov.h"
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"
#include "reports/financial/dlgReporteCatalogo.h"
#include "reports/financial/dlgReporteDiario.h"
#include "reports/financial/dlgSaldoCtasGrid.h"
#include "reports/loans/dlgBuroF.h"
#include "reports/loans/dlgBuroM.h"
#include "reports/loans/dlgCirculoF.h"
#include "reports/loans/dlgPrestamosAseguradora.h"
#include "reports/loans/dlgPrestamosFinanciera.h"
#include "reports/loans/dlgPrestamosGrid.h"
#include "reports/loans/dlgRPatmir.h"
#include "reports/loans/dlgRRiesgoComun.h"
#include "reports/loans/dlgSaldosPrestamos2.h"
#include "reports/loans/dlgSaldosPrestamosGrid.h"
#include "reports/portfolio/dlgCarteraVencidaGrid.h"
#include "reports/portfolio/dlgCobranzaEsperada.h"
#include "reports/portfolio/dlgConsultaSaldos.h"
#include "reports/portfolio/dlgRGestion.h"
#include "reports/portfolio/dlgRecuperacionFecha.h"
#include "reports/regulatory/dlgR01A0111.h"
#include "reports/regulatory/dlgR03C0331.h"
#include "reports/regulatory/dlgR04A0411.h"
#include "reports/regulatory/dlgR04B0417.h"
#include "reports/regulatory/dlgR04C0451.h"
#include "reports/regulatory/dlgR08A0811.h"
#include "reports/regulatory/dlgR08A0815.h"
#include "reports/regulatory/dlgR08B0821.h"
#include "reports/regulatory/dlgR09C0922.h"
#include "reports/regulatory/dlgR20A2011.h"
#include "reports/regulatory/dlgR21A2111.h"
#include "reports/regulatory/dlgRAnaliticoCaptacion.h"
#include "reports/regulatory/dlgRAnaliticoCreditos.h"
#include "reports/regulatory/dlgRCaptacionComite.h"
#include "reports/regulatory/dlgRCaptacionComite2.h"
#include "reports/regulatory/dlgRCaptacionSocial.h"
#include "reports/regulatory/dlgRCarteraComite.h"
#include "reports/regulatory/dlgRCarteraComite2.h"
#include "reports/regulatory/dlgRProductosCaptacion.h"
#include "reports/regulatory/dlgRProductosColocacion.h"
#include "savings/dlgApertura.h"
#include "savings/dlgProcesaInv.h"
#include "savings/dlgProductopGrid.h"
#include "savings/dlgRInversiones.h"
#include "savings/dlgRSaldosInversiones.h"
#include "savings/dlgSimuladorProductosGrid.h"
#include "servicing/dlgPrestamoGrid.h"
#include "servicing/dlgPrestamoGridM.h"
#include "treasury/dlgChequerasGrid.h"
#include "treasury/dlgConciliacion.h"
#include "treasury/dlgGMoviBanco.h"
#include "treasury/dlgRMovsTesoreria.h"

namespace {

// Turns a dialog class into a plain function pointer of type DialogFactory, so one table can hold
// dialogs of unrelated classes. Each class named in a row needs a constructor that can be called
// with just the parent window. The dialog is allocated with new and handed to whoever calls the
// factory.
template <class D> wxDialog* Open(wxWindow* parent) { return new D(parent); }

// The row macros fill MenuRow by position: kind, id, caption, module, open, className, help.
// Reordering or inserting a field in the struct means changing each of them in step, since several
// neighbours share a type and a swap could still compile.
#define MENU(caption) {MenuRow::Menu, 0, caption, 0, nullptr, nullptr, nullptr}
// Differs from MENU in the kind only. BuildMenuBar handles both kinds alike and lets the nesting
// decide whether a menu lands on the bar or inside another menu.
#define SUBMENU(caption) {MenuRow::SubMenu, 0, caption, 0, nullptr, nullptr, nullptr}
// Carries no caption, because BuildMenuBar remembers the one given when the menu was opened.
#define END() {MenuRow::End, 0, nullptr, 0, nullptr, nullptr, nullptr}
#define SEPARATOR() {MenuRow::Separator, 0, nullptr, 0, nullptr, nullptr, nullptr}
// Module stays 0 and the factory null, so FindDialogCommand does not return these rows; their ids
// need a handler of their own. The help text may be nullptr.
#define COMMAND(id, caption, help) {MenuRow::Command, id, caption, 0, nullptr, nullptr, help}
// The class is written once and used twice, as the factory and, through #cls, as text, so the two
// cannot drift apart. Row 2, for example, gets &Open<dlgSucursalGrid> and "dlgSucursalGrid".
#define DIALOG(id, caption, module, cls) {MenuRow::Dialog, id, caption, module, &Open<cls>, #cls, nullptr}
// Like DIALOG but with a null caption: BuildMenuBar adds no item for it, while FindDialogCommand
// still resolves its id.
#define HIDDEN(id, module, cls) {MenuRow::Hidden, id, nullptr, module, &Open<cls>, #cls, nullptr}

// Rows are read in order, and nesting is expressed by pairs: every MENU or SUBMENU needs its own
// END, and items and separators must stand between the two. BuildMenuBar does not check this. Ids
// of Dialog and Hidden rows must be unique, as the lookup index keeps one row per id, but they
// need not ascend: 80 and 81 stand before 72. Module numbers may repeat, as 638 does for ids 49 to
// 52. Ids 72, 78, 79 and 81 and the captions "Mensuales" and "Trimestrales" are also written out
// in PruneMenusByLevel, so change them in both places.
const MenuRow kRows[] = {
    MENU("&Inicio"),
        COMMAND(1, "Conectar", "Conectarse al aplicativo."),
        SEPARATOR(),
        DIALOG(2, "Catálogo de sucursales", 101, dlgSucursalGrid),
        DIALOG(3, "Catálogo de usuarios", 102, dlgUsuarioGrid),
        DIALOG(4, "Cambio de password", 108, dlgCambioPassword),
        DIALOG(5, "Conexiones activas", 103, dlgConexionesActivasGrid),
        DIALOG(6, "Catálogo de días inhábiles", 104, dlgInhabilesGrid),
        SUBMENU("Direcciones"),
            DIALOG(7, "Colonias", 106, dlgGColonias),
            DIALOG(8, "Municipios", 107, dlgGMunicipios),
        END(),
        SEPARATOR(),
        DIALOG(9, "Ocupaciones", 110, dlgOcupacionGrid),
        SEPARATOR(),
        COMMAND(wxID_EXIT, "&Salir", "Salir del Programa"),
    END(),
    MENU("Promoción"),
        DIALOG(10, "Expedientes", 200, dlgClienteGrid),
        DIALOG(11, "Grupos", 201, dlgGrupoGrid),
        DIALOG(12, "Empresas", 202, dlgEmpresasGrid),
        SEPARATOR(),
        DIALOG(13, "Simulador de productos", 203, dlgSimuladorProductosGrid),
        DIALOG(14, "Apertura de cuentas", 204, dlgApertura),
        SEPARATOR(),
        DIALOG(15, "Reporte de expedientes", 205, dlgAltasBajasGrid),
    END(),
    MENU("&Caja"),
        DIALOG(16, "Tipo de movimientos", 300, dlgProductopGrid),
        SEPARATOR(),
        DIALOG(17, "Registro movimientos", 301, dlgCaja),
        DIALOG(18, "Corte de caja", 302, dlgCorteCaja),
        DIALOG(19, "Autorizaciones", 316, dlgAutorizacionGrid),
        SEPARATOR(),
        SUBMENU("Reportes"),
            DIALOG(20, "Tabulación", 303, dlgTabulacionGrid),
            DIALOG(21, "Estadístico de cuentas", 304, dlgEstadisticoGrid),
            DIALOG(22, "Folios", 305, dlgFoliosGrid),
            DIALOG(23, "Parte social", 306, dlgParteSocialGrid),
            DIALOG(24, "Saldos de movimientos", 307, dlgSaldosClientesGrid),
            DIALOG(25, "Estado de cuenta", 308, dlgEstadoCuenta),
            DIALOG(26, "Analitico de movimientos", 313, dlgRAnaliticoMovs),
        END(),
    END(),
    MENU("&Tesorería"),
        DIALOG(27, "Chequeras", 400, dlgChequerasGrid),
        SEPARATOR(),
        DIALOG(28, "Movimientos tesorería", 401, dlgGMoviBanco),
        DIALOG(29, "Conciliación", 402, dlgConciliacion),
        SEPARATOR(),
        DIALOG(30, "Reporte de movimientos", 403, dlgRMovsTesoreria),
    END(),
    MENU("&Préstamos"),
        DIALOG(31, "Catálogo de productos", 500, dlgProductoaGrid),
        SEPARATOR(),
        DIALOG(32, "Préstamos", 501, dlgPrestamoGrid),
        DIALOG(33, "Ministrados", 510, dlgPrestamoGridM),
        SEPARATOR(),
        SUBMENU("Reportes"),
            DIALOG(34, "Saldos de préstamos", 502, dlgSaldosPrestamosGrid),
            DIALOG(35, "Préstamos", 503, dlgPrestamosGrid),
            DIALOG(36, "Circulo de crédito fisicas", 504, dlgCirculoF),
            DIALOG(37, "Saldos de préstamos por estatus ", 507, dlgSaldosPrestamos2),
            DIALOG(38, "Préstamos para aseguradora", 508, dlgPrestamosAseguradora),
            DIALOG(39, "Préstamos para financiera", 509, dlgPrestamosFinanciera),
            DIALOG(40, "Patmir", 513, dlgRPatmir),
            DIALOG(41, "Buro de crédito fiscas", 514, dlgBuroF),
            DIALOG(42, "Buro de crédito morales", 515, dlgBuroM),
        END(),
    END(),
    MENU("Contabilidad"),
        DIALOG(43, "Catálogo de cuentas", 600, dlgCatalogoGrid),
        SEPARATOR(),
        DIALOG(44, "Pólizas", 601, dlgPolizas),
        DIALOG(45, "Periodos", 602, dlgPeriodo),
        DIALOG(46, "Traspaso de saldos de cuentas", 603, dlgTraspasaSaldos),
        DIALOG(47, "Ejercicio", 605, dlgEjercicio),
        DIALOG(48, "Estado de la entidad", 606, dlgREstadoEntidad),
        SUBMENU("Devengamiento"),
            DIALOG(49, "Ahorros", 638, dlgDevengamientoAhorro),
            DIALOG(50, "Inversiones", 638, dlgDevengamientoInversion),
            DIALOG(51, "Prestamos", 638, dlgDevengamientoPrestamo),
            DIALOG(52, "Reporte de interes devengado de prestamos", 638, dlgRInteresDev),
        END(),
        SEPARATOR(),
        SUBMENU("Estados financieros"),
            DIALOG(53, "Balanza comprobación", 608, dlgBalanzaGrid),
            DIALOG(54, "Balance general", 609, dlgBalanceGeneralGrid),
            DIALOG(55, "Estado de resultados", 610, dlgEdoResultadosGrid),
            DIALOG(56, "Origen y aplicación", 611, dlgOrigenAplicacion),
            DIALOG(57, "Cambios en el capital", 612, dlgCambiosCapital),
            DIALOG(58, "Razones financieras", 613, dlgRazonesFinancieras),
            DIALOG(59, "Balance gral. x ejercicio", 614, dlgBalanceGralxEjercicioGrid),
            DIALOG(60, "Balance gral. sucursales", 615, dlgBalanceGralxSucursalGrid),
            DIALOG(61, "Edo. resultados x ejercicio", 616, dlgEdoResultadosEj),
            DIALOG(62, "Edo. resultados sucursales", 617, dlgEdoResultadosSuc),
        END(),
        SUBMENU("Reportes auxiliares"),
            DIALOG(63, "Catálogo de cuentas", 618, dlgReporteCatalogo),
            DIALOG(64, "Auxiliar de movimientos", 619, dlgReporteAuxiliarMov),
            DIALOG(65, "Reporte de diario", 620, dlgReporteDiario),
            DIALOG(66, "Anexos del catálogo", 621, dlgRAnexosdelCatalogo),
            DIALOG(67, "Mayor general", 622, dlgRLibrodeMayor),
            DIALOG(68, "Saldos de cuentas", 623, dlgSaldoCtasGrid),
            DIALOG(69, "Validacion de cifras", 634, dlgRValidacionCifras),
            DIALOG(70, "Auxiliar de movimientos Auditoria", 654, dlgReporteAuxiliarMovAudi),
        END(),
        SUBMENU("Reportes regulatorios"),
            SUBMENU("Mensuales"),
                DIALOG(71, "R01 A-0111 Catálogo mínimo", 625, dlgR01A0111),
                DIALOG(80, "R20 A-2011 Coeficiente de liquidez", 634, dlgR20A2011),
                DIALOG(81, "R21 A-2111 Requerimiento de capital por riesgos", 635, dlgR21A2111),
            END(),
            SUBMENU("Trimestrales"),
                DIALOG(72, "R03 C-0331 Resultados de titulos valuados a valor razonable y conservados al vencimiento", 626, dlgR03C0331),
                DIALOG(73, "R04 A-0411 Cartera por tipo de crédito", 627, dlgR04A0411),
                DIALOG(74, "R04 B-0417 Calificación de la cartera de crédito y estimación preventiva para riesgos crediticios", 628, dlgR04B0417),
                DIALOG(75, "R04 C-0451 Desagregado de créditos para el consumo, la vivienda y el comercio", 629, dlgR04C0451),
                DIALOG(76, "R08 A-0811 Captación tradicional y préstamos bancarios y de otros organismos ", 630, dlgR08A0811),
                DIALOG(77, "R08 A-0815 Captación tradicional y préstamos bancarios y de otros organismos estratificada por plazos al vencimiento", 631, dlgR08A0815),
                DIALOG(78, "R08 B-0821 Captación tradicional por localidad", 632, dlgR08B0821),
                DIALOG(79, "R09 C-0922 Desagregado de gastos de operación y promoción", 633, dlgR09C0922),
            END(),
        END(),
        SUBMENU("Reportes federación"),
            DIALOG(82, "Productos captación", 641, dlgRProductosCaptacion),
            DIALOG(83, "Analítico de captación", 642, dlgRAnaliticoCaptacion),
            DIALOG(84, "Captación comite de supervisión", 643, dlgRCaptacionComite),
            SEPARATOR(),
            DIALOG(85, "Productos colocación", 644, dlgRProductosColocacion),
            DIALOG(86, "Analítico de crédito", 645, dlgRAnaliticoCreditos),
            DIALOG(87, "Cartera comite de supervisión", 646, dlgRCarteraComite),
            SEPARATOR(),
            DIALOG(88, "Captación social", 647, dlgRCaptacionSocial),
        END(),
    END(),
    MENU("&Inversiones"),
        DIALOG(91, "Procesar vencimientos", 700, dlgProcesaInv),
        SEPARATOR(),
        SUBMENU("Reportes"),
            DIALOG(92, "Saldos de inversiones", 701, dlgRSaldosInversiones),
            DIALOG(93, "Inversiones", 702, dlgRInversiones),
        END(),
    END(),
    MENU("Cobranza"),
        DIALOG(94, "Consulta de saldos", 800, dlgConsultaSaldos),
        DIALOG(95, "Gestión de cobranza", 801, dlgGGestion),
        DIALOG(96, "Tablón de avisos", 802, dlgTablonGrid),
        DIALOG(97, "Cartas para cobranza", 808, dlgCartasCobranza),
        DIALOG(98, "Asignacion de gestores", 809, dlgAsignacionGestores),
        SEPARATOR(),
        SUBMENU("Reportes"),
            DIALOG(99, "Recuperación por fechas", 804, dlgRecuperacionFecha),
            DIALOG(100, "Cobranza esperada", 805, dlgCobranzaEsperada),
            DIALOG(101, "Cartera en mora", 806, dlgCarteraVencidaGrid),
            DIALOG(102, "Tablon Avisos", 810, dlgRTablonAvisos),
            DIALOG(103, "Bonificaciones", 811, dlgRBonificaciones),
            DIALOG(104, "Gestion", 812, dlgRGestion),
        END(),
    END(),
    MENU("Prevención"),
        DIALOG(105, "Parametros de prevención", 1100, dlgParametrosPrevencion),
        DIALOG(106, "Conoce a tu cliente", 1101, dlgClientePLDGrid),
        DIALOG(107, "Analisis de Alertas", 1102, dlgAnalisisAlertas),
        DIALOG(108, "Listas", 1103, dlgPersonasExpuestas),
        DIALOG(109, "Monitoreo de operaciones", 1104, dlgMonitoreoOperaciones),
        SEPARATOR(),
        SUBMENU("Reportes"),
            DIALOG(111, "Operaciones relevantes", 1106, dlgROPR),
            DIALOG(112, "Operaciones inusuales", 1107, dlgROPI),
            DIALOG(113, "Operaciones preocupantes", 1108, dlgROPP),
            DIALOG(114, "Valor del dolar", 1109, dlgRValorDolar),
        END(),
    END(),
    MENU("Ayuda"),
        COMMAND(115, "Ayuda\tF1", nullptr),
        SEPARATOR(),
        COMMAND(116, "Acerca", nullptr),
    END(),
    HIDDEN(89, 648, dlgRCaptacionComite2),
    HIDDEN(90, 649, dlgRCarteraComite2),
    HIDDEN(110, 1105, dlgRRiesgoComun),
};

#undef MENU
#undef SUBMENU
#undef END
#undef SEPARATOR
#undef COMMAND
#undef DIALOG
#undef HIDDEN

// The captions hold accented letters as UTF-8 bytes. Converting them explicitly keeps them
// independent of the locale, which an implicit conversion from const char* would use.
wxString Caption(const char* utf8) { return wxString::FromUTF8(utf8); }

// Recursive search below one menu. The menu passed in is not itself compared, since its caption is
// held by its parent item or by the bar, not by the items walked here.
wxMenu* FindSubMenuIn(wxMenu* menu, const wxString& caption)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        wxMenu* sub = item->GetSubMenu();
        // Ordinary commands and separators have no sub-menu and cannot match, even when their
        // label equals the caption: "Préstamos" is also the label of plain commands.
        if (!sub) continue;
        // GetItemLabel returns the label as it was appended, including any & mnemonic, and the
        // comparison is case-sensitive. The caption must therefore be spelled exactly as in the
        // table.
        if (item->GetItemLabel() == caption) return sub;
        // Descends before moving to the next sibling, so the first match in table order wins.
        // "Reportes" occurs under several menus; a search of the whole bar returns the one under
        // "&Caja".
        if (wxMenu* found = FindSubMenuIn(sub, caption)) return found;
    }
    // Also the end of the recursion: a menu without sub-menus falls through to here and the caller
    // goes on with its next item.
    return nullptr;
}

// Destroys a direct item of one sub-menu; an id not found there is passed over.
void RemoveItem(wxMenu* menu, int id)
{
    // FindSubMenu yields nullptr for a caption it cannot find, and callers pass that result on
    // unchecked.
    if (!menu) return;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // Only plain items qualify. An item that holds a sub-menu is skipped whatever its id, so a
        // whole branch cannot be removed through here.
        if (item->GetId() == id && !item->GetSubMenu()) {
            // Destroy takes the item out of the menu and deletes it, whereas Remove would leave
            // the caller owning it. The list being walked has now lost its current node, so the
            // loop must be left at once.
            menu->Destroy(item);
            return;
        }
    }
}

} // namespace

// The count is written without a null check, so the caller must pass a valid pointer. It covers
// all rows, including End, Separator and Hidden, and is therefore larger than the number of
// commands. The array is static: the pointer stays valid for the whole run and must not be freed.
const MenuRow* MenuTable(std::size_t* count)
{
    *count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

// Resolves a command id through an index built from the table. Ids of Command rows, such as 1, 115
// or wxID_EXIT, give nullptr just like unknown ids, so a null result does not mean that the menu
// lacks the command.
const MenuRow* FindDialogCommand(int id)
{
    // Built on the first call and kept; the language guarantees a single initialisation even if
    // several threads arrive together. The stored pointers remain valid because kRows is constant
    // and static.
    static const std::map<int, const MenuRow*> byId = [] {
        std::map<int, const MenuRow*> m;
        // The row must be taken by reference: its address goes into the map, and the address of a
        // loop copy would dangle. Hidden rows are indexed too, which is what makes ids 89, 90 and
        // 110 resolvable without a menu item. Were an id repeated, the later row would replace the
        // earlier one.
        for (const MenuRow& row : kRows)
            if (row.kind == MenuRow::Dialog || row.kind == MenuRow::Hidden) m[row.id] = &row;
        return m;
    }();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// Makes one pass over the table with a stack of open menus. A menu is attached to its parent when
// its End row is reached, so it is already filled by then. The caller receives the new bar and has
// to attach it to a frame or delete it; menus appended to the bar belong to the bar.
wxMenuBar* BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    // Open menus, innermost last, with the caption each sub-menu is appended under.
    std::vector<std::pair<wxMenu*, wxString>> open;
    for (const MenuRow& row : kRows) {
        switch (row.kind) {
        case MenuRow::Menu:
        case MenuRow::SubMenu:
            // The caption is stored beside the menu because wxWidgets wants it at the moment of
            // appending, and the End row that triggers this has none.
            open.emplace_back(new wxMenu, Caption(row.caption));
            break;
        case MenuRow::End: {
            // Copies the pair, since pop_back destroys the stored one and a reference would
            // dangle. An End row without an open menu would read from an empty vector, hence the
            // need for strict pairing in the table.
            auto [menu, caption] = open.back();
            open.pop_back();
            // What is left on the stack tells where the menu belongs. The End of "Direcciones"
            // leaves "&Inicio" open, so it becomes a sub-menu there with an automatic id; the next
            // End leaves nothing open, so "&Inicio" goes on the bar.
            if (open.empty()) bar->Append(menu, caption);
            else open.back().first->Append(wxID_ANY, caption, menu);
            break;
        }
        case MenuRow::Separator:
            // The top of the stack is the innermost open menu, so after a nested End the following
            // rows go back to the parent by themselves.
            open.back().first->AppendSeparator();
            break;
        case MenuRow::Command:
            // Rows 115 and 116 have a null help text, which becomes an empty string here. In
            // "Ayuda\tF1" wxWidgets reads the part after the tab as the keyboard shortcut.
            open.back().first->Append(row.id, Caption(row.caption), row.help ? Caption(row.help) : wxString());
            break;
        case MenuRow::Dialog:
            // No help argument, because the DIALOG macro always sets that field to nullptr.
            open.back().first->Append(row.id, Caption(row.caption));
            break;
        // These rows stand after the last END, when the stack is empty, so this case must not
        // touch open.back().
        case MenuRow::Hidden:
            break;
        }
    }
    return bar;
}

// Tries the menus of the bar from left to right and stops at the first hit. The top-level menus
// themselves are not candidates: asking for "Contabilidad" gives nullptr, asking for "Mensuales"
// finds the sub-menu two levels below it. The bar must not be null.
wxMenu* FindSubMenu(wxMenuBar* bar, const wxString& caption)
{
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (wxMenu* found = FindSubMenuIn(bar->GetMenu(i), caption)) return found;
    return nullptr;
}

// Edits the finished bar in place and leaves the table alone, so FindDialogCommand still resolves
// an id whose item was removed. Repeating a call changes nothing more, but removals add up: going
// from level 1 to level 2 brings no item back, which takes a newly built bar.
void PruneMenusByLevel(wxMenuBar* bar, int level)
{
    // The sub-menus are found by caption because they are appended with automatic ids. If a
    // caption in the table no longer matches, the lookup gives nullptr and RemoveItem quietly
    // removes nothing, leaving the reports visible.
    wxMenu* trimestrales = FindSubMenu(bar, "Trimestrales");
    wxMenu* mensuales = FindSubMenu(bar, "Mensuales");
    switch (level) {
    // Level 1 loses the most, four of the eleven regulatory reports: "Trimestrales" keeps 73 to 77
    // and "Mensuales" keeps 71 and 80.
    case 1:
        RemoveItem(trimestrales, 72);
        RemoveItem(trimestrales, 78);
        RemoveItem(trimestrales, 79);
        // RemoveItem looks at direct items only, so each id must be paired with the sub-menu that
        // lists it; 81 stands under "Mensuales", unlike the three above.
        RemoveItem(mensuales, 81);
        break;
    case 2:
    // Levels 2 and 3 are treated alike and lose only 72, the R03 C-0331 report.
    case 3:
        RemoveItem(trimestrales, 72);
        break;
    // Any other level, 0 and negative values included, keeps the full menu.
    default:
        break;
    }
}
