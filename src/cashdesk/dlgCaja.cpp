// dlgCaja: the teller window.
#include "cashdesk/dlgCaja.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "cashdesk/MovimientosPendientes.h"
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgImprimirF.h"
#include "cashdesk/dlgReimprimir.h"
#include "cashdesk/dlgRetiroi.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/dlgBusqueda.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cChequera.h"
#include "model/cCliente.h"
#include "model/cMoviBanco.h"
#include "model/cPermisoModulo.h"
#include "model/cPoliza.h"
#include "model/cProductoP.h"
#include "model/cUsuario.h"
#include "reports/portfolio/dlgConsultaFoto.h"
#include "reports/portfolio/dlgConsultaH.h"
#include "reports/portfolio/dlgConsultaPR.h"
#include "shell/Help.h"

// Runs one client's counter transaction from the search to the printed folio. OnBuscar fixes the
// client, the deposit and withdrawal windows add pending items, and RefreshMovements lists them
// and sets the total. RecountCash recounts the cash received and the change against that total,
// and OnRegistrar checks the result before it posts the items in one database transaction, with a
// bank movement when an account was picked. The pending lists and catalogues live outside the
// class; an m_clienteID of 0 means no client. FinishRegistration then clears the window for the
// next one.
wxBEGIN_EVENT_TABLE(dlgCaja, wxDialog)
    EVT_TOOL(dlgCaja::kBuscar, dlgCaja::OnBuscar)
    EVT_TOOL(dlgCaja::kDeposito, dlgCaja::OnDeposito)
    EVT_TOOL(dlgCaja::kRetiro, dlgCaja::OnRetiro)
    EVT_TOOL(dlgCaja::kCancelar, dlgCaja::OnCancelar)
    EVT_TOOL(dlgCaja::kVerPrestamos, dlgCaja::OnVerPrestamos)
    EVT_TOOL(dlgCaja::kVerHaberes, dlgCaja::OnVerHaberes)
    EVT_TOOL(dlgCaja::kReimprimir, dlgCaja::OnReimprimir)
    EVT_TOOL(dlgCaja::kFoto, dlgCaja::OnFoto)
    EVT_TOOL(dlgCaja::kRegistrar, dlgCaja::OnRegistrar)
    EVT_MENU(dlgCaja::kAyuda, dlgCaja::OnAyuda)
    EVT_GRID_CELL_CHANGED(dlgCaja::RecountCash)
wxEND_EVENT_TABLE()

namespace {

// Rows each grid starts with. The count grids stay at 16, two of them for cheque and transfer,
// which leaves 14 for denominations; the movements grid grows when more lines are pending.
const int kFilas = 16;
const wxColour kFondoCaja(237, 236, 235);
const wxColour kFondoCaptura(255, 255, 200);
const char* const kSinCliente = "Debe seleccionar primeramente al cliente !!!";
const char* const kSinAcceso = "No tiene acceso a la opción !!!";
const char* const kNegativo = "Capture cantidades positivas, Verifique !!!";
const char* const kTabulacion = "Debe capturar correctamente su tabulación, Verifique !!!";
const char* const kSinCuenta = "La cuenta de banco o caja no se ha seleccionado, Verifique!!!";
// OnRegistrar compares the picked text with this one to post without a bank movement, so it has to
// stay equal to the first entry BuildLayout puts in the account list.
const char* const kCaja = "<CAJA>";
// The clearing account that offsets a transaction sent to a bank account: client 1's contract of product "RE".
const int32_t kClientePuente = 1;
const char* const kProductoPuente = "RE";

wxTextCtrl* CajaSoloLectura(wxWindow* parent, int ancho)
{
    auto* t = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(ancho, -1), wxTE_READONLY);
    t->SetBackgroundColour(kFondoCaja);
    return t;
}

wxTextCtrl* CajaImporte(wxWindow* parent, const wxColour& letra, const wxColour& fondo)
{
    auto* t = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY | wxTE_RIGHT);
    t->SetMaxLength(12);
    SetWidthInUnits(t, 13);
    t->SetForegroundColour(letra);
    t->SetBackgroundColour(fondo);
    return t;
}

wxStaticText* Blanco(wxWindow* parent) { return new wxStaticText(parent, wxID_ANY, " "); }

wxStaticText* Rotulo(wxWindow* parent, const char* texto)
{
    return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(texto), wxDefaultPosition, wxDefaultSize,
                            wxALIGN_RIGHT);
}

void Celda(wxGrid* grid, int fila, int columna, const wxString& texto, bool soloLectura, int alineacion,
           const wxColour* fondo = nullptr)
{
    grid->SetCellValue(fila, columna, texto);
    grid->SetReadOnly(fila, columna, soloLectura);
    grid->SetCellAlignment(fila, columna, alineacion, wxALIGN_CENTRE);
    if (fondo) grid->SetCellBackgroundColour(fila, columna, *fondo);
}

} // namespace

// ResetTransaction writes into the controls that BuildLayout creates, so the order is fixed. The
// two search globals are emptied so that a client picked in an earlier search is not taken for
// this window's, and the key box starts with gHomoclave.
dlgCaja::dlgCaja(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Registro de movimientos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    BuildLayout();
    ResetTransaction();
    m_transaccion.Clear();
    m_clave->SetFocus();
    gClaveCliente.clear();
    gNombreCompletoCliente.clear();
    m_clave->ChangeValue(gHomoclave);
}

wxGrid* dlgCaja::MakeGrid(int columns)
{
    auto* grid = new wxGrid(this, wxID_ANY);
    grid->CreateGrid(kFilas, columns);
    grid->SetRowLabelSize(0);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetColMinimalAcceptableWidth(0);
    return grid;
}

void dlgCaja::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* cliente = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = cliente->GetStaticBox();
    const wxSizerFlags centrado = wxSizerFlags().Align(wxALIGN_CENTER_VERTICAL).Border(wxALL, 2);
    cliente->Add(new wxStaticText(area, wxID_ANY, "Clave:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                 centrado);
    m_clave = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    m_clave->SetMaxLength(20); // a pending line holds 20 characters of key
    cliente->Add(m_clave, centrado);
    m_nombre = CajaSoloLectura(area, 350);
    cliente->Add(m_nombre, centrado);
    m_segundo = CajaSoloLectura(area, 200);
    cliente->Add(m_segundo, centrado);
    m_fecha = MakeReportDatePicker(area, wxID_ANY);
    cPermisoModulo permiso;
    // Only a user with access to module 315 can change the date; for others it stays at the one
    // ResetTransaction sets.
    m_fecha->Enable(CheckModuleAccess(gSerie, 315, permiso) == 1);
    cliente->Add(m_fecha, centrado);
    m_folio = CajaSoloLectura(area, 85);
    cliente->Add(m_folio, centrado);
    top->Add(cliente, wxSizerFlags().Expand().Border(wxALL, 2));

    m_toolbar = MakeReportToolBar(this, true);
    const ListTool herramientas[] = {
        {kBuscar, "F3-Buscar", "Buscar", "buscar"},
        {kDeposito, "F4-Depósito", "Depósito", "nuevo"},
        {kRetiro, "F5-Retiro", "Retiro", "editar"},
        {kCancelar, "F7-Cancelar", "Cancelar", "borrar"},
        {kVerPrestamos, "F8-Ver Prest.", "Consulta Prestamos", "expediente"},
        {kVerHaberes, "F9-Ver Haberes", "Consulta haberes", "calcular"},
        {kReimprimir, "Reimprimir", "Reimprimir", "imprimir"},
        {kFoto, "Foto", "Ver Foto", "foto"},
        {kRegistrar, "F10-Registrar", "Realizar el registro de la transacción", "guardar"},
    };
    for (const auto& h : herramientas)
        AddReportTool(m_toolbar, h.id, wxString::FromUTF8(h.label), wxString::FromUTF8(h.help), h.picture);
    // A wxToolBar lays out its added tools on Realize, so this has to follow the loop.
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* rejillas = new wxBoxSizer(wxHORIZONTAL);
    m_movimientos = MakeGrid(5);
    const struct
    {
        const char* titulo;
        int ancho;
    } movimientos[] = {{"Clave", 100}, {"TM", 50}, {"Movimiento", 200}, {"Deposito  ", 100}, {"Retiro    ", 100}};
    for (int c = 0; c < 5; ++c) {
        m_movimientos->SetColLabelValue(c, movimientos[c].titulo);
        m_movimientos->SetColSize(c, movimientos[c].ancho);
    }
    rejillas->Add(m_movimientos, wxSizerFlags(1).Expand().Border(wxALL, 2));
    m_recibido = MakeGrid(4);
    m_cambio = MakeGrid(4);
    for (wxGrid* g : {m_recibido, m_cambio}) {
        const char* titulos[4] = {"#", "Valor", "Cantidad", ""};
        // The untitled fourth column has width 0: it carries the instrument id, which the teller
        // does not see but ReadCount takes from the cell.
        const int anchos[4] = {40, 70, 100, 0};
        for (int c = 0; c < 4; ++c) {
            g->SetColLabelValue(c, titulos[c]);
            g->SetColSize(c, anchos[c]);
        }
        rejillas->Add(g, wxSizerFlags().Expand().Border(wxALL, 2));
    }
    top->Add(rejillas, wxSizerFlags(1).Expand());

    auto* totales = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* caja = totales->GetStaticBox();
    const wxColour azul(0, 0, 255), amarillo(255, 255, 0), rojo(255, 0, 0), blanco(255, 255, 255);
    m_depositosMes = CajaImporte(caja, amarillo, rojo);
    m_ide = CajaImporte(caja, amarillo, rojo);
    m_depositos = CajaImporte(caja, azul, kFondoCaja);
    m_retiros = CajaImporte(caja, azul, kFondoCaja);
    m_total = CajaImporte(caja, azul, kFondoCaja);
    m_recibidoTotal = CajaImporte(caja, azul, kFondoCaja);
    m_entregado = CajaImporte(caja, azul, kFondoCaja);
    m_efectivoNeto = CajaImporte(caja, azul, kFondoCaja);
    m_cambioTotal = CajaImporte(caja, blanco, azul);

    wxArrayString cuentas;
    cuentas.Add("<CAJA>");
    // The account number is both the text shown and the key by which RegisterToBank finds the
    // chequera again, so the two places have to convert it in the same way.
    for (const auto& [id, chequera] : CatalogoChequeras) cuentas.Add(FromLatin1(chequera.NoCuenta));
    m_cuenta = MakeReportChoice(caja, wxID_ANY, 170, cuentas);
    m_cuenta->SetBackgroundColour(kFondoCaptura);

    // The fillers keep related boxes under each other: the total stands below the withdrawals, the
    // net cash below the cash received and the change below the amount handed over. Moving a cell
    // in one row shifts that row against the other.
    auto* celdas = new wxFlexGridSizer(2, 11, 2, 4);
    wxWindow* fila1[11] = {Rotulo(caja, "Deps. Efectivo:"), m_depositosMes, m_cuenta, m_depositos, m_retiros,
                           Blanco(caja), Blanco(caja), m_recibidoTotal, Blanco(caja), Blanco(caja), m_entregado};
    wxWindow* fila2[11] = {Rotulo(caja, "IDE Cobrado:"), m_ide, Blanco(caja), Rotulo(caja, "Total ...."), m_total,
                           Blanco(caja), Blanco(caja), m_efectivoNeto, Blanco(caja),
                           new wxStaticText(caja, wxID_ANY, "Cambio"), m_cambioTotal};
    for (wxWindow* w : fila1) celdas->Add(w, wxSizerFlags().Align(wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT));
    for (wxWindow* w : fila2) celdas->Add(w, wxSizerFlags().Align(wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT));
    totales->Add(celdas, wxSizerFlags().Border(wxALL, 2));
    top->Add(totales, wxSizerFlags().Expand().Border(wxALL, 2));

    SetFunctionKeys(this, {{WXK_F3, kBuscar},
                           {WXK_F4, kDeposito},
                           {WXK_F5, kRetiro},
                           {WXK_F7, kCancelar},
                           {WXK_F8, kVerPrestamos},
                           {WXK_F9, kVerHaberes},
                           {WXK_F10, kRegistrar},
                           {WXK_F1, kAyuda}});

    SetSizerAndFit(top);
    Centre(wxBOTH);
}

// Rebuilds the count rows from the catalogue, walked from its last entry to its first. Rows 0 and
// 1 use up two entries of that walk but take nothing from them: their texts and ids are written
// here, 16 for cheque and 15 for transfer. With a catalogue of 14 entries, rows 0 to 13 are filled
// and rows 14 and 15 stay blank.
void dlgCaja::FillCountGrid(wxGrid* grid)
{
    // Deleting the rows drops their cell attributes along with the text, so read-only marks and
    // colours start afresh too.
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->AppendRows(kFilas);
    int fila = 0;
    for (auto it = CatalogoInstrumentos.rbegin(); it != CatalogoInstrumentos.rend() && fila < kFilas; ++it, ++fila) {
        const cInstrumento& instrumento = it->second;
        if (fila < 2) {
            // The cheque and transfer rows take an amount; their ids are fixed.
            Celda(grid, fila, ColPiezas, "1", true, wxALIGN_LEFT);
            Celda(grid, fila, ColValor, fila == 0 ? "CHEQUE" : "TRANSF.", true, wxALIGN_LEFT);
            Celda(grid, fila, ColCantidad, wxEmptyString, false, wxALIGN_RIGHT, &kFondoCaptura);
            Celda(grid, fila, ColInstrumento, fila == 0 ? "16" : "15", true, wxALIGN_LEFT);
        } else {
            // In a denomination row the teller types the pieces; the amount cell is read-only
            // because ShowCount writes it.
            Celda(grid, fila, ColPiezas, wxEmptyString, false, wxALIGN_LEFT, &kFondoCaptura);
            Celda(grid, fila, ColValor, AmountToText(instrumento.Valor), true, wxALIGN_RIGHT);
            Celda(grid, fila, ColCantidad, wxEmptyString, true, wxALIGN_RIGHT);
            Celda(grid, fila, ColInstrumento, wxString::Format("%d", static_cast<int>(instrumento.InstrumentoID)), true,
                  wxALIGN_LEFT);
        }
    }
    grid->ForceRefresh();
}

void dlgCaja::FillCountGrids()
{
    FillCountGrid(m_recibido);
    FillCountGrid(m_cambio);
}

// Empties the grids and boxes for a new transaction, takes the next folio for the session's series
// and sets the date. It does not touch m_transaccion, m_clienteID or m_claveCliente, so OnBuscar
// and FinishRegistration clear these themselves. The key box also keeps its text, which OnBuscar
// reads after the reset.
void dlgCaja::ResetTransaction()
{
    FillCountGrids();
    if (m_movimientos->GetNumberRows() > 0) m_movimientos->DeleteRows(0, m_movimientos->GetNumberRows());
    m_movimientos->AppendRows(kFilas);
    m_movimientos->ForceRefresh();
    for (wxTextCtrl* t : {m_nombre, m_segundo, m_depositosMes, m_ide, m_depositos, m_retiros, m_total,
                          m_recibidoTotal, m_entregado, m_efectivoNeto, m_cambioTotal})
        t->ChangeValue(wxEmptyString);
    // The route is part of the transaction: a bank account left picked would send the next client's cash to
    // the bank, so every client starts with nothing picked and the teller chooses again.
    m_cuenta->SetSelection(wxNOT_FOUND);
    cUsuario usuario;
    m_folio->ChangeValue(FromLatin1(usuario.NextFolio(ToLatin1CString(gSerie).c_str())));
    // A window left open overnight dates the next transaction today, not on the day it was opened.
    wxDateTime hoy = CurrentTime();
    hoy.ResetTime();
    m_fecha->SetValue(hoy);
    m_clave->SetFocus();
}

cFecha dlgCaja::FechaOperacion() const { return ReportDate(m_fecha); }

void dlgCaja::RefreshMovements()
{
    const MovimientosPendientes lista = ListaMovimientosPendientes();
    int fila = 0;
    for (const MovimientoPendiente& m : lista.filas) {
        if (fila >= m_movimientos->GetNumberRows()) m_movimientos->AppendRows(1);
        Celda(m_movimientos, fila, 0, FromLatin1(m.clave), true, wxALIGN_LEFT);
        Celda(m_movimientos, fila, 1, FromLatin1(m.tm), true, wxALIGN_LEFT);
        if (m.movimiento) Celda(m_movimientos, fila, 2, FromLatin1(*m.movimiento), true, wxALIGN_LEFT);
        // A line may lack either amount; its cell then stays blank instead of showing a zero.
        Celda(m_movimientos, fila, 3, m.deposito ? AmountToText(*m.deposito) : wxString(), true, wxALIGN_RIGHT);
        Celda(m_movimientos, fila, 4, m.retiro ? AmountToText(*m.retiro) : wxString(), true, wxALIGN_RIGHT);
        ++fila;
    }
    m_movimientos->ForceRefresh();
    m_depositos->ChangeValue(AmountToText(RoundAmount(lista.depositos)));
    m_retiros->ChangeValue(AmountToText(RoundAmount(lista.retiros)));
    // This box is more than display: RecountCash, the check in OnRegistrar and RegisterToBank read
    // the total back from its text.
    m_total->ChangeValue(AmountToText(RoundAmount(lista.Total())));
}

// Looks a client up by key and, on a hit, sets m_clienteID, the two name boxes and m_claveCliente.
// On a miss it returns false and changes none of them; the caller decides what to clear. The
// session result is released on both ways out.
bool dlgCaja::LoadClient(const wxString& key)
{
    RunCommand(FormatCommand("SELECT * from fclientexclave('%s');", key.Upper()), Echo::Bare);
    if (ResultRows() < 1) {
        SetSessionResult(nullptr);
        return false;
    }
    LogLine("Encontro cliente");
    m_clienteID = ResultInt(0, 0);
    m_nombre->ChangeValue(ResultString(0, 1));
    m_segundo->ChangeValue(ResultString(0, 2));
    m_claveCliente = key.Upper().Strip(wxString::both);
    SetSessionResult(nullptr);
    return true;
}

// Goes back to having no client: the id of 0 is what HasClient refuses, and the key box returns to
// gHomoclave.
void dlgCaja::ClearClient()
{
    m_clienteID = 0;
    m_claveCliente.clear();
    m_clave->ChangeValue(gHomoclave);
    m_nombre->ChangeValue(wxEmptyString);
    m_segundo->ChangeValue(wxEmptyString);
}

// OnBuscar also calls this with m_clienteID at 0, after ClearClient; when no row comes back both
// boxes show a zero amount.
void dlgCaja::ShowMonthlyCash()
{
    LogLine("Depositos en efectivo");
    RunCommand(FormatCommand("SELECT * from fdepositomensualefectivo(%li);", m_clienteID), Echo::Bare);
    // Without a row the client has nothing this month.
    const bool fila = ResultRows() > 0;
    m_depositosMes->ChangeValue(AmountToText(fila ? ParseAmount(ResultValue(0, 0)).Valor : 0.0));
    m_ide->ChangeValue(AmountToText(fila ? ParseAmount(ResultValue(0, 1)).Valor : 0.0));
    SetSessionResult(nullptr);
}

void dlgCaja::ShowNotices()
{
    RunCommand(FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", m_clienteID), Echo::Bare);
    // Copied out first: the boxes wait for the teller while other commands may replace the result.
    std::vector<wxString> avisos;
    for (int r = 0; r < ResultRows(); ++r) avisos.push_back(ResultString(r, 0));
    SetSessionResult(nullptr);
    for (const wxString& aviso : avisos) {
        LogLine("Encontro aviso Mostrarlo");
        wxMessageDialog box(this, aviso, "AVISO", wxOK | wxICON_INFORMATION);
        box.ShowModal();
    }
}

void dlgCaja::ShowClientExtras()
{
    ShowMonthlyCash();
    ShowNotices();
}

// Drops the current transaction, then tries the typed key and, if it is empty or unknown, opens
// the search window, which leaves its pick in gClaveCliente. A picked key goes through LoadClient
// as a typed one does, so both ways fill the same fields and show the same notices.
void dlgCaja::OnBuscar(wxCommandEvent&)
{
    ResetTransaction();
    m_transaccion.Clear();
    m_clienteID = 0;
    m_claveCliente.clear();
    LogLine("Buscar cliente en base a la captura ");
    LogLine("Busca cliente");
    const wxString key = m_clave->GetValue().Upper();
    LogLine(ToLatin1CString(key));
    m_nombre->ChangeValue(wxEmptyString);
    m_segundo->ChangeValue(wxEmptyString);
    const bool ok = RunGuarded([&] {
        if (!key.empty() && LoadClient(key)) {
            ShowClientExtras();
            return;
        }
        LogLine("Presentar dialogo y seleccionar ");
        // Emptied first, so that an empty value after the window closes means nothing was picked;
        // an older key would be loaded as if it had just been chosen.
        gClaveCliente.clear();
        {
            dlgBusqueda busqueda(this);
            busqueda.ShowModal();
        }
        m_clave->ChangeValue(gClaveCliente);
        if (!gClaveCliente.empty() && LoadClient(gClaveCliente)) {
            ShowClientExtras();
            return;
        }
        // Nothing picked, or a pick that is no client: no client.
        ClearClient();
        ShowMonthlyCash();
    });
    // An error can come after LoadClient has set the id, for example in ShowNotices. Id and key go
    // back to none, so that no item can be added for a client loaded halfway.
    if (!ok) {
        m_clienteID = 0;
        m_claveCliente.clear();
    }
}

bool dlgCaja::HasClient()
{
    if (m_clienteID >= 1) return true;
    ShowErrorBox(wxString::FromUTF8(kSinCliente));
    return false;
}

// Only a result of 1 grants access; other values show the refusal. The message is already given
// here, so callers just return.
bool dlgCaja::Allowed(int module)
{
    cPermisoModulo permiso;
    if (CheckModuleAccess(gSerie, module, permiso) == 1) return true;
    ShowErrorBox(wxString::FromUTF8(kSinAcceso));
    return false;
}

// The window receives a pointer to m_transaccion, so what it changes there outlasts it. The list
// is refreshed whatever the outcome, since it is rebuilt from what is pending and not from the
// window's return code.
void dlgCaja::OnDeposito(wxCommandEvent&)
{
    LogLine("Deposito");
    if (HasClient()) {
        const cFecha fecha = FechaOperacion();
        dlgDepositoi chooser(this, m_clienteID, &m_transaccion, m_claveCliente, fecha.Anio, fecha.Mes, fecha.Dia);
        chooser.ShowModal();
    }
    RefreshMovements();
}

void dlgCaja::OnRetiro(wxCommandEvent&)
{
    LogLine("Retiro");
    if (HasClient()) {
        dlgRetiroi retiro(this, m_clienteID, &m_transaccion, m_claveCliente);
        retiro.ShowModal();
    }
    RefreshMovements();
}

void dlgCaja::OnCancelar(wxCommandEvent&)
{
    LogLine("Cancelar");
    if (!Allowed(311)) return;
    dlgCancelarFolio cancelar(this);
    cancelar.ShowModal();
}

void dlgCaja::OnVerPrestamos(wxCommandEvent&)
{
    LogLine("consulta haberes");
    // Access is tested first, so a user without it gets that refusal and is not told to pick a
    // client beforehand.
    if (!Allowed(309) || !HasClient()) return;
    dlgConsultaPR consulta(this, m_clienteID);
    consulta.ShowModal();
}

void dlgCaja::OnVerHaberes(wxCommandEvent&)
{
    if (!Allowed(310) || !HasClient()) return;
    dlgConsultaH consulta(this, m_clienteID);
    consulta.ShowModal();
}

void dlgCaja::OnReimprimir(wxCommandEvent&)
{
    LogLine("Reimprimir");
    dlgReimprimir reimprimir(this);
    reimprimir.ShowModal();
}

void dlgCaja::OnFoto(wxCommandEvent&)
{
    LogLine("Ver foto");
    const wxString key = m_clave->GetValue();
    if (key.empty()) return;
    LogLine("Ver foto");
    // The photo's client is looked up on its own: the window's client, boxes and pending items stay.
    long cliente = 0;
    RunGuarded([&] {
        RunCommand(FormatCommand("SELECT * from fclientexclave('%s');", key.Upper()), Echo::Bare);
        if (ResultRows() > 0) {
            LogLine("Encontro cliente");
            cliente = ResultInt(0, 0);
        }
        SetSessionResult(nullptr);
    });
    // The id is still 0 both when no client matched and when the command failed; no photo window
    // opens in either case.
    if (cliente < 1) return;
    dlgConsultaFoto foto(this, cliente);
    foto.ShowModal();
}

void dlgCaja::OnAyuda(wxCommandEvent&) { ShowHelpTopic(32); }

// --- cash count

ConteoCaja dlgCaja::ReadCount() const
{
    // Grids and row arrays are matched by index, 0 for cash received and 1 for change, here and in
    // ShowCount. Cells are copied as text, and the row count is the smaller of the grid's and the
    // array's, so neither is read or written past its end.
    ConteoCaja conteo;
    wxGrid* rejillas[2] = {m_recibido, m_cambio};
    ConteoCaja::Fila* filas[2] = {conteo.recibido, conteo.cambio};
    for (int g = 0; g < 2; ++g) {
        const int n = std::min(rejillas[g]->GetNumberRows(), ConteoCaja::kFilas);
        for (int r = 0; r < n; ++r) {
            filas[g][r].piezas = ToLatin1CString(rejillas[g]->GetCellValue(r, ColPiezas));
            filas[g][r].valor = ToLatin1CString(rejillas[g]->GetCellValue(r, ColValor));
            filas[g][r].cantidad = ToLatin1CString(rejillas[g]->GetCellValue(r, ColCantidad));
            filas[g][r].instrumento = ToLatin1CString(rejillas[g]->GetCellValue(r, ColInstrumento));
        }
    }
    return conteo;
}

void dlgCaja::ShowCount(const ConteoCaja& conteo, const ConteoCaja::Cajas& cajas)
{
    wxGrid* rejillas[2] = {m_recibido, m_cambio};
    const ConteoCaja::Fila* filas[2] = {conteo.recibido, conteo.cambio};
    for (int g = 0; g < 2; ++g) {
        const int n = std::min(rejillas[g]->GetNumberRows(), ConteoCaja::kFilas);
        // Starts at 2 because in rows 0 and 1 this cell holds what the teller typed; from row 2 on
        // it is a result of the count.
        for (int r = 2; r < n; ++r) rejillas[g]->SetCellValue(r, ColCantidad, FromLatin1(filas[g][r].cantidad));
    }
    m_recibidoTotal->ChangeValue(AmountToText(RoundAmount(cajas.recibido)));
    m_entregado->ChangeValue(AmountToText(RoundAmount(cajas.entregado)));
    m_efectivoNeto->ChangeValue(AmountToText(RoundAmount(cajas.neto)));
    m_cambioTotal->ChangeValue(AmountToText(RoundAmount(cajas.cambio)));
    m_recibido->ForceRefresh();
    m_cambio->ForceRefresh();
}

// Runs after a cell edit in any grid of the window; the test on the grid keeps the movements grid
// out of the check for negatives. A refused entry is blanked before ReadCount, so it does not
// enter the count. ShowCount writes cells with SetCellValue, which raises no cell-changed event,
// so the handler does not call itself again.
void dlgCaja::RecountCash(wxGridEvent& event)
{
    wxGrid* grid = wxDynamicCast(event.GetEventObject(), wxGrid);
    const int fila = event.GetRow(), columna = event.GetCol();
    if ((grid == m_recibido || grid == m_cambio) && fila >= 0 && fila < ConteoCaja::kFilas) {
        // Only the editable cell of a row is counted: the amount of cheque and transfer, the pieces of a
        // denomination. A negative one would let the count match while the count lines disagree.
        const bool fija = fila == ConteoCaja::kFilaCheque || fila == ConteoCaja::kFilaTransferencia;
        const int editable = fija ? ColCantidad : ColPiezas;
        if (columna == editable && ConteoCaja::Negativo(fila, ToLatin1CString(grid->GetCellValue(fila, columna)))) {
            grid->SetCellValue(fila, columna, wxEmptyString);
            ShowErrorBox(wxString::FromUTF8(kNegativo));
        }
    }
    ConteoCaja conteo = ReadCount();
    const ConteoCaja::Cajas cajas = conteo.Recount(ParseAmount(m_total->GetValue()).Valor);
    ShowCount(conteo, cajas);
    event.Skip();
}

// Builds the count lines in PendingTabulation and sets the transaction's cash from the same
// reading of the grids. RegisterToBank looks at Efectivo, so this has to run before it.
void dlgCaja::BuildTabulation()
{
    m_transaccion.Efectivo = ReadCount().BuildTabulation(gSucursalID, PendingTabulation);
}

// --- registration

namespace {

// Used for log lines only: %f writes six decimals, so 150.5 reads 150.500000.
std::string Numero(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// Texts joined by hyphens, as the concepts of the registration read.
std::string Une(std::initializer_list<wxString> partes)
{
    wxString texto;
    bool primera = true;
    for (const wxString& parte : partes) {
        // An empty part still gets its hyphen: A1, an empty text and B2 give A1--B2. The flag,
        // unlike a test for an empty texto, keeps the hyphen after an empty first part as well.
        if (!primera) texto += "-";
        texto += parte;
        primera = false;
    }
    return ToLatin1CString(texto);
}

// A new kind of pending item has to be added here too; otherwise OnRegistrar would return without
// a word when only that kind is pending. The count lines are not among the lists tested.
bool PendingEmpty()
{
    return PendingDeposits.empty() && PendingWithdrawals.empty() && PendingDisbursements.empty() &&
           PendingLoanPayments.empty() && PendingInvestmentDeposits.empty();
}

// The amount of a box, in cents, so two boxes compare exactly.
long long Centavos(const wxString& caja)
{
    // Rounding matters here: 0.29 * 100 comes out just below 29 in binary, and a plain cast would
    // cut it to 28.
    return std::llround(ParseAmount(caja).Valor * 100);
}

} // namespace

// Checks access, pending items, the count and the teller's confirmation, in that order, and only
// then opens the database transaction. Three endings follow: no account picked, an error, or
// success. Only success goes on to FinishRegistration; the other two leave the window as it is, so
// the teller can correct it and press F10 again.
void dlgCaja::OnRegistrar(wxCommandEvent&)
{
    LogLine("Registrar");
    cPermisoModulo permiso;
    if (CheckModuleAccess(gSerie, 312, permiso) == 0) {
        ShowErrorBox(wxString::FromUTF8(kSinAcceso));
        return;
    }
    if (PendingEmpty()) return;
    // F10 reaches the window while a count cell may still be open: what the teller typed and sees in it is
    // what the check and the count lines take, so the cell is closed (and recounted) first.
    for (wxGrid* grid : {m_recibido, m_cambio}) grid->DisableCellEditControl();
    if (Centavos(m_efectivoNeto->GetValue()) != Centavos(m_total->GetValue())) {
        ShowErrorBox(wxString::FromUTF8(kTabulacion));
        return;
    }
    BuildTabulation();
    if (!AskRegistrar()) return;

    LogLine("Registrando transaccion");
    const cFecha fecha = FechaOperacion();
    m_transaccion.SetFecha(fecha);
    // The bank route appends its offsetting withdrawal; a failed attempt takes it out again, so a retry
    // posts exactly one.
    const std::map<int, cRetiro> retiros = PendingWithdrawals;
    bool sinCuenta = false;
    const bool registrada = RunGuarded([&] {
        BeginTransaction();
        const wxString cuenta = m_cuenta->GetValue();
        LogLine(ToLatin1CString(cuenta));
        if (cuenta.empty()) {
            // Only noted here and shown after the guarded block, so that no message box waits
            // while the database transaction is open. The return leaves just the lambda and raises
            // nothing, which is why sinCuenta is tested before registrada.
            sinCuenta = true;
            RollbackTransaction();
            return;
        }
        // Set back for each attempt: an id left from a failed one would have LinkBankMovement link
        // a movement that was never committed.
        m_moviBancoID = 0;
        // Has to come before Post, because the withdrawal it adds must be among the items posted.
        // LinkBankMovement in turn comes after Post, as it needs the transaction's id.
        if (cuenta != kCaja) RegisterToBank(cuenta, fecha);
        LogLine("Registrando transaccion");
        m_transaccion.SetFecha(fecha);
        m_transaccion.Post();
        // Linked before the commit: the movement and its transaction stand or fall together.
        if (m_moviBancoID > 0) LinkBankMovement();
        CommitTransaction();
    });
    if (sinCuenta) {
        wxMessageDialog box(this, wxString::FromUTF8(kSinCuenta), "Error", wxOK | wxICON_NONE);
        box.ShowModal();
        return;
    }
    if (!registrada) {
        PendingWithdrawals = retiros;
        return;
    }
    FinishRegistration(fecha);
}

// Sends the total to a bank account within the database transaction OnRegistrar has opened. It
// finds the chequera, adds the offsetting withdrawal, inserts a journal entry of two lines and
// then the bank movement that refers to it, whose id it leaves in m_moviBancoID. What it cannot
// find it raises, which ends the attempt. For a total of 500 the withdrawal is 500, the entry
// debits the bank's account with 500 and credits the account of product RE with 500.
void dlgCaja::RegisterToBank(const wxString& cuenta, const cFecha& fecha)
{
    LogLine("Selecciono alguna cuenta bancaria " + ToLatin1CString(cuenta));
    m_moviBancoID = 0;
    int32_t chequeraID = 0;
    for (const auto& [id, chequera] : CatalogoChequeras) {
        if (FromLatin1(chequera.NoCuenta) != cuenta) continue;
        LogLine("Fijando Chequera ID " + std::to_string(id));
        chequeraID = id;
    }
    const std::string noEncontrada =
        Latin1("No se encontró la chequera de la cuenta ") + ToLatin1CString(cuenta) + ", Verifique !!!";
    if (chequeraID < 1) ::Raise(noEncontrada);
    const double total = ParseAmount(m_total->GetValue()).Valor;
    // The found client's key: the key box may hold another key by now (a photo looked up, the next client).
    const wxString clave = m_claveCliente;

    // The offsetting withdrawal from the clearing contract leaves the transaction's cash at zero.
    LogLine("deposito");
    cCliente puente;
    puente.Clear();
    puente.ClienteID = kClientePuente;
    puente.Load();
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li);", kClientePuente), Echo::Bare);
    int32_t contratoPuente = 0;
    // Takes the first contract whose column 3 is RE; the test on contratoPuente ends the loop at
    // that row.
    for (int r = 0; r < ResultRows() && contratoPuente == 0; ++r)
        if (std::strcmp(ResultValue(r, 3), kProductoPuente) == 0) contratoPuente = ResultInt(r, 0);
    SetSessionResult(nullptr);
    if (puente.NotFound || contratoPuente < 1)
        ::Raise(Latin1("No existe el contrato RE del cliente 1 para los traspasos a bancos, Verifique !!!"));
    cRetiro retiro;
    retiro.ClienteID = kClientePuente;
    retiro.ReferenciaID = 0;
    retiro.ContratoID = contratoPuente;
    CopyBounded(retiro.Serie, ToLatin1CString(gSerie));
    CopyBounded(retiro.Clave, puente.Clave);
    retiro.SetFecha(fecha);
    CopyBounded(retiro.Producto, kProductoPuente);
    retiro.AutorizacionID = 0;
    retiro.Importe = total;
    retiro.Efectivo = 0;
    CopyBounded(retiro.Concepto, Une({"MOVIMIENTO", m_segundo->GetValue(), m_nombre->GetValue()}));
    LogLine(Numero(retiro.Importe));
    // The key is the size plus one, so with two withdrawals pending this one gets 3. That needs
    // the keys to run from 1 without gaps; otherwise it could replace an item of the teller's.
    PendingWithdrawals[static_cast<int>(PendingWithdrawals.size()) + 1] = retiro;

    // The journal entry: numbered and placed in the period of the transaction's own date.
    cPoliza poliza;
    poliza.Clear();
    // The lines of the entry are kept in this global list and not in poliza, so lines of an
    // earlier entry have to go before the two new ones are set.
    MovimientosPoliza.clear();
    poliza.SucursalID = gSucursalID;
    poliza.SetSerie(ToLatin1CString(gSerie).c_str());
    poliza.NextNumero(fecha.Anio, fecha.Mes, "I");
    // NextNumero sets Numero, so the copy can only be made after it.
    poliza.NumeroInterno = poliza.Numero;
    poliza.SetTipoInternoP();
    poliza.SetFecha(fecha);
    poliza.SetTipo("I");
    poliza.LookupPeriodo(fecha.Anio, fecha.Mes);
    poliza.SetConcepto(Une({"PAGO", clave, m_nombre->GetValue(), m_segundo->GetValue()}).c_str());

    cMoviBanco movimiento;
    movimiento.Clear();
    movimiento.SetSerie(ToLatin1CString(gSerie).c_str());
    movimiento.SetFecha(fecha);
    // Taken from the entry, where LookupPeriodo has just set it, so both records fall in the same
    // period.
    movimiento.PeriodoID = poliza.PeriodoID;
    movimiento.ChequeraID = chequeraID;
    movimiento.SetBeneficiario("ENTIDAD");
    movimiento.SetTipoMovimiento("DE");
    movimiento.SetNoDocumento("DEP");
    // -1 is the transfer code: without cash the amount lives on the entry's bank line only.
    movimiento.Importe = static_cast<long>(m_transaccion.Efectivo) > 0 ? total : -1;

    // A reference, so Load refreshes the shared catalogue entry and not a copy. The id came from
    // the same catalogue, so the brackets add no entry. NotFound is reset so that a mark left from
    // before does not decide the test below.
    cChequera& chequera = CatalogoChequeras[chequeraID];
    chequera.NotFound = 0;
    chequera.Load();
    LogLine("ChequeraID " + std::to_string(chequeraID));
    if (chequera.NotFound) ::Raise(noEncontrada);

    cMoviPoliza linea;
    linea.Clear();
    linea.SucursalID = gSucursalID;
    linea.SetCuenta(chequera.Cuenta);
    linea.Cargo = total;
    linea.Abono = 0;
    linea.SetReferencia(ToLatin1CString(clave.Upper()).c_str());
    linea.SetConcepto(Une({clave, m_nombre->GetValue(), m_segundo->GetValue()}).c_str());
    // Copied before linea is changed into the credit line. Reusing linea gives both lines the same
    // branch, reference and concept; only account and amounts differ.
    MovimientosPoliza[0].CopyFrom(linea);
    const cProductoP* producto = ProductoPorCodigo(kProductoPuente);
    if (!producto || producto->CuentaMovimiento[0] == '\0')
        ::Raise(Latin1("No existe el producto RE o su cuenta contable para los traspasos a bancos, Verifique !!!"));
    linea.SetCuenta(producto->CuentaMovimiento);
    linea.Cargo = 0;
    linea.Abono = total;
    MovimientosPoliza[1].CopyFrom(linea);

    LogLine(" Dando de alta poliza");
    poliza.Insert();
    LogLine(" Danto de alta movibanco ");
    // Read after the insert, because the bank movement needs the line's MoviPolizaID as well as
    // the entry's PolizaID.
    const cMoviPoliza& banco = MovimientosPoliza[0];
    LogLine("Valor del Debe " + Numero(banco.Cargo));
    // The id of the bank line goes into one of the two fields and 0 into the other. With a total
    // of 500 the debit is above zero and the id lands in MoviPolizaCargoID; with a total of zero
    // or less it lands in MoviPolizaAbonoID.
    movimiento.MoviPolizaCargoID = banco.Cargo > 0 ? banco.MoviPolizaID : 0;
    movimiento.MoviPolizaAbonoID = banco.Cargo > 0 ? 0 : banco.MoviPolizaID;
    LogLine(" Valor de polizaid " + std::to_string(poliza.PolizaID));
    movimiento.PolizaID = poliza.PolizaID;
    LogLine("ChequeraID " + std::to_string(chequeraID));
    movimiento.InsertAbono();
    m_moviBancoID = movimiento.MoviBancoID;
}

// Writes the transaction's id onto the bank movement through a fresh record that is given just the
// two ids. It relies on Post having run and on m_moviBancoID being above 0, which OnRegistrar
// tests.
void dlgCaja::LinkBankMovement()
{
    cMoviBanco enlace;
    enlace.Clear();
    enlace.MoviBancoID = m_moviBancoID;
    enlace.TransaccionID = m_transaccion.TransaccionID;
    enlace.Modified = 1;
    enlace.UpdateTransaccionID();
}

void dlgCaja::FinishRegistration(const cFecha& fecha)
{
    // The transaction is committed: whatever the folio reads do, the window starts over, so the same items
    // can never be registered twice.
    RunGuarded([&] {
        const std::string folio = m_transaccion.LoadFolio(m_transaccion.TransaccionID);
        {
            wxMessageDialog box(this, FromLatin1(folio), "Mensaje", wxOK | wxICON_NONE);
            box.ShowModal();
        }
        const int32_t inicial = m_transaccion.LoadFolioInicial(m_transaccion.TransaccionID);
        dlgImprimirF imprimir(this, inicial, fecha);
        imprimir.ShowModal();
    });
    // Stands outside the guarded block, so it also runs when a folio could not be read.
    // m_transaccion is cleared only now because the reads above need its TransaccionID.
    m_clave->ChangeValue(gHomoclave);
    m_clienteID = 0;
    m_claveCliente.clear();
    m_moviBancoID = 0;
    m_transaccion.Clear();
    ResetTransaction();
}
