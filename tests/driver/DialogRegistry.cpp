// The one registry table of the dialog driver. The menu commands' dialogs come from the menu table; every
// other dialog class is listed here as it is built.
#include "driver/DialogRegistry.h"
#include <cstdio>
#include <iterator>
#include "accounting/dlgCatalogo.h"
#include "admin/dlgLogAccesoGrid.h"
#include "admin/dlgUsuario.h"
#include "accounting/dlgCopiarPoliza.h"
#include "accounting/dlgMoviPoliza.h"
#include "accounting/dlgPoliza.h"
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "cashdesk/dlgImprimirF.h"
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgReimprimir.h"
#include "cashdesk/dlgHistoricoCliente.h"
#include "clients/dlgBeneficiario.h"
#include "cashdesk/dlgAutorizacion.h"
#include "cashdesk/dlgPideAutorizacion.h"
#include "cashdesk/dlgRetiroi.h"
#include "clients/dlgCliente.h"
#include "clients/dlgClienteMoral.h"
#include "clients/dlgDocumentos.h"
#include "clients/dlgEmpresa.h"
#include "clients/dlgGrupo.h"
#include "clients/dlgHomonimos.h"
#include "clients/dlgLogCliente.h"
#include "collections/dlgAlerta.h"
#include "collections/dlgGestion.h"
#include "collections/dlgTablon.h"
#include "common/Globals.h"
#include "common/dlgBusqueda.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "loans/dlgAval.h"
#include "loans/dlgAvala.h"
#include "loans/dlgDocumentosP.h"
#include "loans/dlgGarantia.h"
#include "loans/dlgPrestamo.h"
#include "loans/dlgPrestamoGrupal.h"
#include "loans/dlgProductoa.h"
#include "model/Catalogs.h"
#include "model/cPrestamo.h"
#include "model/cContrato.h"
#include "savings/dlgContrato.h"
#include "reports/portfolio/dlgConsultaFoto.h"
#include "reports/portfolio/dlgConsultaH.h"
#include "reports/portfolio/dlgConsultaHD.h"
#include "reports/portfolio/dlgConsultaPR.h"
#include "reports/portfolio/dlgConsultaPRD.h"
#include "reports/portfolio/dlgConsultaPRDGrupal.h"
#include "reports/portfolio/dlgAvaladosConsultaSaldos.h"
#include "reports/portfolio/dlgAvalesConsultaSaldos.h"
#include "reports/portfolio/dlgConsultaDev.h"
#include "reports/portfolio/dlgDevengaCapConsultaSaldos.h"
#include "prevention/dlgClientePLD.h"
#include "prevention/dlgListaPLD.h"
#include "savings/dlgCuentasContratos.h"
#include "savings/dlgInversion.h"
#include "savings/dlgProductop.h"
#include "servicing/dlgAbonoI.h"
#include "servicing/dlgAbonoGrupal.h"
#include "servicing/dlgAbonosAut.h"
#include "servicing/dlgLogPrestamo.h"
#include "servicing/dlgMinistracion.h"
#include "servicing/dlgMinistraciones.h"
#include "shell/MenuCommands.h"
#include "shell/wxZelvoAbout.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgSucursal.h"
#include "admin/dlgColonia.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "treasury/dlgChequera.h"
#include "treasury/dlgMoviBanco.h"
#include "treasury/dlgMoviBancoR.h"
#include "reports/financial/dlgAuxiliarGrid.h"

namespace {
using Make = std::function<wxDialog*(wxWindow*, const DriverArgs&)>;

// A window the client list opens with a row (--row): the driver opens no list, so the clients of the
// current month are loaded first, as the list loads them.
template <class Window> Make WithClientRow()
{
    return [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
        cFecha today;
        today.Today();
        LoadCatalogClientes(today.Anio, today.Mes);
        return new Window(p, static_cast<int>(a.row));
    };
}

// The client of the cash desk's item windows: --id (the first demo client, 2, or the one given, when absent)
// and --text, the key as typed at the teller window (the client's own key when absent).
struct CashClient
{
    long id;
    wxString clave;
};
CashClient CashClientOf(const DriverArgs& a, long absent = 2)
{
    CashClient c{a.id > 0 ? a.id : absent, a.text};
    if (c.clave.empty()) {
        RunCommand(FormatCommand("select * from fbuscaclavecliente(%li);", c.id), Echo::None);
        c.clave = ResultString(0, 0);
        SetSessionResult(nullptr);
    }
    return c;
}

// The demo loan with documents: the first client's individual loan (0 when the demo lacks it).
long DemoLoanWithDocuments()
{
    RunCommand("select min(g.prestamoid) from fbuscaclavecliente(2) k, sprestamogridcliente(0, k.clave) g "
               "where g.clasificacion = 'INDIVIDUAL';",
               Echo::None);
    const long id = ResultRows() > 0 ? ResultInt(0, 0) : 0;
    SetSessionResult(nullptr);
    return id;
}

// The pending transaction the item windows add to, the entry's own.
cTransaccion& DriverTransaccion()
{
    static cTransaccion transaccion;
    return transaccion;
}

// The loan the line editors work on, the entry's own: loaded by id (its lines into the edit buffers), or
// empty with empty buffers for 0.
cPrestamo& DriverPrestamo(long prestamoID)
{
    static cPrestamo prestamo;
    prestamo.Clear();
    PrestamoAvales.clear();
    PrestamoGarantias.clear();
    PrestamoMinistraciones.clear();
    if (prestamoID > 0) {
        prestamo.PrestamoID = static_cast<int32_t>(prestamoID);
        prestamo.Load();
    }
    return prestamo;
}

// The place of an id in a catalogue map in key order (a list's row), -1 when the map has no such id.
template <class Map> int PositionOfId(const Map& map, long id)
{
    auto it = map.find(static_cast<typename Map::key_type>(id));
    return it == map.end() ? -1 : static_cast<int>(std::distance(map.begin(), it));
}

// Dialogs that no menu command opens directly: class name and constructor call.
const std::vector<std::pair<const char*, Make>>& OtherDialogs()
{
    static const std::vector<std::pair<const char*, Make>> table = {
        {"dlgAlerta", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgAlerta(p, a.text.empty() ? gSerie : a.text);
         }},
        {"wxZelvoAbout", [](wxWindow* p, const DriverArgs&) -> wxDialog* { return MakeAboutBox(p); }},
        {"dlgBusqueda", [](wxWindow* p, const DriverArgs&) -> wxDialog* { return new dlgBusqueda(p); }},
        {"dlgBusquedaCuenta", [](wxWindow* p, const DriverArgs&) -> wxDialog* { return new dlgBusquedaCuenta(p); }},
        // --id: the folio, dated today (0, the default, prints nothing).
        {"dlgImprimirF", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgImprimirF(p, a.id, cFecha().Today());
         }},
        // --id: the entry (0 for a new one).
        {"dlgPoliza", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             cPoliza poliza;
             MovimientosPoliza.clear();
             if (a.id > 0) {
                 poliza.PolizaID = static_cast<int32_t>(a.id);
                 poliza.Load();
             }
             return new dlgPoliza(p, poliza);
         }},
        // --id: the entry to copy.
        {"dlgCopiarPoliza", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgCopiarPoliza(p, a.id); }},
        // --row: the position of the line (-1 for a new one), over a header kept here as its owner.
        {"dlgMoviPoliza", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             static cPoliza header;
             return new dlgMoviPoliza(p, &header, static_cast<int>(a.row));
         }},
        {"dlgCliente", WithClientRow<dlgCliente>()},
        {"dlgClienteMoral", WithClientRow<dlgClienteMoral>()},
        {"dlgDocumentos", WithClientRow<dlgDocumentos>()},
        // --text: the paternal surname as typed (no other name).
        {"dlgHomonimos", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgHomonimos(p, a.text, wxString(), wxString());
         }},
        {"dlgLogCliente", WithClientRow<dlgLogCliente>()},
        {"dlgCuentasContratos", WithClientRow<dlgCuentasContratos>()},
        // --id: the client; --text: the client key as typed at the cash desk; the date is today's.
        {"dlgAbonoI", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgAbonoI(p, a.id, a.text, cFecha().Today());
         }},
        // The deposit chooser and the normal deposit: see CashClientOf; the chooser dated today.
        {"dlgDepositoi", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             const cFecha hoy = cFecha().Today();
             return new dlgDepositoi(p, c.id, &DriverTransaccion(), c.clave, hoy.Anio, hoy.Mes, hoy.Dia);
         }},
        {"dlgDepositoNormal", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgDepositoNormal(p, c.id, &DriverTransaccion(), c.clave);
         }},
        // --row: the account's position in the chart; -1 (the default) a new account.
        {"dlgCatalogo", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgCatalogo(p, static_cast<int>(a.row));
         }},
        // --id: the loan (0, the default, has no log).
        {"dlgLogPrestamo", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgLogPrestamo(p, a.id); }},
        // --id: the loan (0, the default, a new one); --row: the number of tranches (1 when absent).
        {"dlgPrestamo", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgPrestamo(p, a.id > 0 ? a.id : -1, a.row > 0 ? static_cast<int>(a.row) : 1);
         }},
        // --id: a member's loan of a group application (0, the default, a new application).
        {"dlgPrestamoGrupal", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgPrestamoGrupal(p, a.id > 0 ? a.id : -1);
         }},
        // --id: the loan whose documents are listed (the demo loan with documents when absent).
        {"dlgDocumentosP", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgDocumentosP(p, a.id > 0 ? a.id : DemoLoanWithDocuments());
         }},
        // --row: the product's position in the catalogue; -1, the default, a new product.
        {"dlgProductop", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgProductop(p, static_cast<int>(a.row));
         }},
        // --id: the group; 0, the default, a new one.
        {"dlgGrupo", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgGrupo(p, a.id > 0 ? static_cast<int>(a.id) : -1);
         }},
        // --row: the company's position in key order (-1, the default, a new company).
        {"dlgEmpresa", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgEmpresa(p, static_cast<int>(a.row));
         }},
        // --id: the notice (0, the default, a new notice); its client is the notice's own.
        {"dlgTablon", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             cTablon tablon;
             tablon.Clear();
             if (a.id > 0) {
                 tablon.TablonID = static_cast<int32_t>(a.id);
                 tablon.Load();
             }
             return new dlgTablon(p, tablon, tablon.ClienteID, tablon.TablonID);
         }},
        // --row: the product's position in key order (-1, the default, a new product).
        {"dlgProductoa", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgProductoa(p, static_cast<int>(a.row));
         }},
        // --id: the client whose loans are offered; a new action.
        {"dlgGestion", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             cGestion gestion;
             gestion.Clear();
             return new dlgGestion(p, a.id, 0, gestion);
         }},
        // --id: the loan, loaded into the entry's own record (its lines into the edit buffers); --row: the
        // guarantor's key (-1, the default, a new one).
        {"dlgAval", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgAval(p, &DriverPrestamo(a.id), static_cast<int>(a.row));
         }},
        // The same for a guarantee; the borrower's contracts are listed.
        {"dlgGarantia", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             cPrestamo& prestamo = DriverPrestamo(a.id);
             return new dlgGarantia(p, &prestamo, prestamo.ClienteID, static_cast<int>(a.row));
         }},
        // --id: the loan, its tranches loaded; the list and the editor (--row: the tranche key, -1 a new one).
        {"dlgMinistraciones", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgMinistraciones(p, &DriverPrestamo(a.id));
         }},
        {"dlgMinistracion", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgMinistracion(p, &DriverPrestamo(a.id), static_cast<int>(a.row));
         }},
        // --text: "paterno|materno|nombre" (empty: nothing is found).
        {"dlgAvala", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgAvala(p, a.text.BeforeFirst('|'), a.text.AfterFirst('|').BeforeFirst('|'),
                                 a.text.AfterFirst('|').AfterFirst('|'));
         }},
        // --id: the contract, read with its beneficiaries (0, the default, none); --row: the beneficiary's key
        // (-1, the default, a new one).
        {"dlgBeneficiario", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             static cContrato contrato;
             contrato.Clear();
             BeneficiariosContrato.clear();
             if (a.id > 0) {
                 contrato.ContratoID = static_cast<int32_t>(a.id);
                 contrato.Load();
             }
             return new dlgBeneficiario(p, &contrato, static_cast<int>(a.row));
         }},
        // --id: a stored contract, read with its beneficiaries (0, the default, a new contract without client).
        {"dlgContrato", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             cContrato contrato;
             contrato.Clear();
             BeneficiariosContrato.clear();
             if (a.id > 0) {
                 contrato.ContratoID = static_cast<int32_t>(a.id);
                 contrato.Load();
             }
             const bool stored = !contrato.NotFound;
             return new dlgContrato(p, stored ? contrato.ClienteID : 0, stored ? a.id : 0, contrato);
         }},
        // The authorisation code prompt of a withdrawal (reference 0) and the withdrawal: see CashClientOf.
        {"dlgPideAutorizacion", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgPideAutorizacion(p, CashClientOf(a).id, 0);
         }},
        {"dlgAutorizacion", [](wxWindow* p, const DriverArgs&) -> wxDialog* { return new dlgAutorizacion(p); }},
        {"dlgRetiroi", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgRetiroi(p, c.id, &DriverTransaccion(), c.clave);
         }},
        // --text: the user's serie (none, the default, a new user).
        {"dlgUsuario", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             int row = -1;
             if (!a.text.empty()) {
                 char serie[4];
                 std::snprintf(serie, sizeof serie, "%-3.3s", ToLatin1CString(a.text).c_str());
                 auto it = CatalogoUsuarios.find(serie);
                 if (it != CatalogoUsuarios.end()) row = static_cast<int>(std::distance(CatalogoUsuarios.begin(), it));
             }
             return new dlgUsuario(p, row);
         }},
        // --text: the serie whose access log is read.
        {"dlgLogAccesoGrid", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgLogAccesoGrid(p, a.text); }},
        // The investment funding, the loan disbursements and the bulk deposit load: see CashClientOf.
        {"dlgInversion", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgInversion(p, c.id, &DriverTransaccion(), c.clave);
         }},
        {"dlgDispercionIndividual", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgDispercionIndividual(p, c.id, &DriverTransaccion(), c.clave);
         }},
        {"dlgDispercionGrupal", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgDispercionGrupal(p, c.id, &DriverTransaccion(), c.clave);
         }},
        {"dlgCargaDepositos", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgCargaDepositos(p, c.id, c.clave);
         }},
        // The enquiry windows: --id the client (dlgConsultaPR, dlgConsultaH, dlgConsultaHD, dlgConsultaFoto) or
        // the loan (dlgConsultaPRD, dlgConsultaPRDGrupal); dlgConsultaHD takes the product type from --text and
        // the contract from --row.
        {"dlgConsultaPR", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgConsultaPR(p, a.id); }},
        {"dlgConsultaPRD", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgConsultaPRD(p, a.id); }},
        {"dlgConsultaPRDGrupal", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgConsultaPRDGrupal(p, a.id);
         }},
        {"dlgConsultaH", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgConsultaH(p, a.id); }},
        {"dlgConsultaHD", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgConsultaHD(p, a.id, a.text, a.row > 0 ? a.row : 0);
         }},
        {"dlgConsultaFoto", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgConsultaFoto(p, a.id); }},
        // --id: the risk profile (0, the default, a new one).
        {"dlgClientePLD", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgClientePLD(p, a.id > 0 ? static_cast<int>(a.id) : -1);
         }},
        // --id: the watch-list entry (0, the default, a new one).
        {"dlgListaPLD", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgListaPLD(p, a.id > 0 ? static_cast<int>(a.id) : -1);
         }},
        // The group and employer payments dated today, for the client of CashClientOf: the group's for the
        // president of the demo group with a loan in force (3) when --id is absent.
        {"dlgAbonoGrupal", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a, 3);
             return new dlgAbonoGrupal(p, c.id, c.clave, cFecha().Today());
         }},
        {"dlgAbonosAut", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const CashClient c = CashClientOf(a);
             return new dlgAbonosAut(p, c.id, c.clave, cFecha().Today());
         }},
        // --row: the checkbook's position in the catalogue (-1, the default, a new one).
        {"dlgChequera", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgChequera(p, static_cast<int>(a.row));
         }},
        // --text: the bank account number (the first checkbook's when absent); --id: the deposit (0, a new one).
        {"dlgMoviBanco", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             wxString cuenta = a.text;
             if (cuenta.empty() && !CatalogoChequeras.empty())
                 cuenta = FromLatin1(CatalogoChequeras.begin()->second.NoCuenta);
             return new dlgMoviBanco(p, cuenta, a.id);
         }},
        // --id: the branch (0, the default, a new one).
        {"dlgSucursal", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgSucursal(p, PositionOfId(CatalogoSucursales, a.id));
         }},
        // --id: the non-working day (0, the default, a new one of the login branch).
        {"dlgInhabil", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgInhabil(p, PositionOfId(CatalogoInhabiles, a.id));
         }},
        // --id: the neighbourhood (0, the default, a new one); --row: its municipality (1, Puebla, when absent).
        {"dlgColonia", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgColonia(p, a.id > 0 ? static_cast<int>(a.id) : -1, a.row > 0 ? static_cast<int32_t>(a.row) : 1);
         }},
        // --id: the municipality (0, the default, a new one); --row: its state (21, Puebla, when absent).
        {"dlgMunicipio", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgMunicipio(p, a.id > 0 ? static_cast<int>(a.id) : -1, a.row > 0 ? static_cast<int32_t>(a.row) : 21);
         }},
        // --id: the occupation (0, the default, a new one).
        {"dlgOcupacion", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgOcupacion(p, a.id > 0 ? static_cast<int>(a.id) : -1);
         }},
        {"dlgReimprimir", [](wxWindow* p, const DriverArgs&) -> wxDialog* { return new dlgReimprimir(p); }},
        {"dlgCancelarFolio", [](wxWindow* p, const DriverArgs&) -> wxDialog* { return new dlgCancelarFolio(p); }},
        // --id: the client; without it the demo client of CashClientOf.
        {"dlgHistoricoCliente", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgHistoricoCliente(p, static_cast<int32_t>(CashClientOf(a).id));
         }},
        // --text: the bank account number (the first checkbook's when absent); --id: the withdrawal (0, a new one).
        {"dlgMoviBancoR", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             wxString cuenta = a.text;
             if (cuenta.empty() && !CatalogoChequeras.empty())
                 cuenta = FromLatin1(CatalogoChequeras.begin()->second.NoCuenta);
             return new dlgMoviBancoR(p, cuenta, a.id);
         }},
        // The balance enquiry's detail windows: --id the loan (dlgAvalesConsultaSaldos, dlgConsultaDev), the
        // client (dlgAvaladosConsultaSaldos) or the contract (dlgDevengaCapConsultaSaldos).
        {"dlgAvalesConsultaSaldos", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgAvalesConsultaSaldos(p, a.id);
         }},
        {"dlgAvaladosConsultaSaldos", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgAvaladosConsultaSaldos(p, a.id);
         }},
        {"dlgConsultaDev", [](wxWindow* p, const DriverArgs& a) -> wxDialog* { return new dlgConsultaDev(p, a.id); }},
        {"dlgDevengaCapConsultaSaldos", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             return new dlgDevengaCapConsultaSaldos(p, a.id);
         }},
        // --text: the account; the current year and month, all branches.
        {"dlgAuxiliarGrid", [](wxWindow* p, const DriverArgs& a) -> wxDialog* {
             const cFecha hoy = cFecha().Today();
             return new dlgAuxiliarGrid(p, a.text, hoy.Anio, hoy.Mes, 0);
         }},
    };
    return table;
}
} // namespace

const std::vector<DriverEntry>& RegisteredDialogs()
{
    static const std::vector<DriverEntry> entries = [] {
        std::vector<DriverEntry> list;
        std::size_t count = 0;
        const MenuRow* rows = MenuTable(&count);
        for (std::size_t i = 0; i < count; ++i) {
            const MenuRow& row = rows[i];
            if (row.kind != MenuRow::Dialog && row.kind != MenuRow::Hidden) continue;
            DialogFactory open = row.open;
            list.push_back({row.className, [open](wxWindow* p, const DriverArgs&) { return open(p); }});
        }
        for (const auto& [name, make] : OtherDialogs()) list.push_back({name, make});
        return list;
    }();
    return entries;
}

const DriverEntry* FindRegisteredDialog(const wxString& className)
{
    for (const DriverEntry& e : RegisteredDialogs())
        if (e.className == className) return &e;
    return nullptr;
}
