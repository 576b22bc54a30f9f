// dlgPrestamo on cPrestamo (sprestamo / iprestamo / uprestamo and the loan's lines), the client lookups,
// and the lookups of cycle, scoring, bureau rating and reciprocity.
#include "loans/dlgPrestamo.h"
#include <cstdint>
#include <string>
#include <wx/dateevt.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "loans/LoanForm.h"
#include "loans/dlgAval.h"
#include "loans/dlgGarantia.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cCliente.h"
#include "servicing/dlgMinistraciones.h"

using namespace loanform;

namespace {

// The event table binds handlers by these ids. kTextId and kLabelId have no entry there and
// several fields share kTextId, so a handler added for it would run for the client key, the
// remarks and others alike.
const int kLabelId = 10004;
const int kTextId = 10005;
const int kGuardarId = 10006;
const int kProductoId = 10007, kEstatusId = 10008, kPromotorId = 10009, kGestorId = 10010;
const int kFinalidadId = 10011, kCondicionPagoId = 10012;
const int kFechaId = 10013, kFechaEntregaId = 10014, kFechaVencimientoId = 10015, kFechaPrimerPagoId = 10016;
const int kQuincenalId = 10017, kExpedienteId = 10018;
const int kNoAmortizacionesId = 10019, kPeriodoDiasId = 10020, kMesesId = 10021, kDiaPagoId = 10022;
const int kMontoId = 10023;
const int kNuevoAvalId = 10024, kEditarAvalId = 10025, kEliminarAvalId = 10026;
const int kBuscarId = 10027;
const int kNuevaGarantiaId = 10030, kEditarGarantiaId = 10031, kEliminarGarantiaId = 10032;
const int kMinistracionesId = 10033;
const int kAyudaId = 10034;
const int kPrestamosSlot = 38; // rows of the last LoadCatalogPrestamos

const wxColour kRojo(255, 0, 0);

// Two texts of "Clave:" that name the same client, as the key search matches them (blanks around and case aside).
bool SameKey(const wxString& a, const wxString& b)
{
    // Blanks inside the key still count: " ab1 " equals "AB1", but "AB 1" does not.
    return a.Strip(wxString::both).Upper() == b.Strip(wxString::both).Upper();
}

// With from2000 the picker accepts dates from 1 January 2000 to 12 December 2050. The delivery
// date is built without that range; the due date and the first payment date have it.
wxDatePickerCtrl* DatePicker(wxWindow* parent, int id, bool from2000)
{
    wxDatePickerCtrl* picker = MakeReportDatePicker(parent, id);
    if (from2000) picker->SetRange(wxDateTime(1, wxDateTime::Jan, 2000), wxDateTime(12, wxDateTime::Dec, 2050));
    return picker;
}

} // namespace

// The grid entries carry no id, so one handler serves both the guarantors' and the guarantees'
// grid and has to ask the event which grid sent it. The EVT_TEXT handlers run on SetValue as well
// as on typing, but not on ChangeValue; that difference decides which of the two calls is used
// when a field is filled from code.
wxBEGIN_EVENT_TABLE(dlgPrestamo, SolicitudPrestamoDialog)
    EVT_TOOL(kGuardarId, dlgPrestamo::OnGuardar)
    EVT_MENU(kAyudaId, dlgPrestamo::OnAyuda)
    EVT_COMBOBOX(kProductoId, dlgPrestamo::OnProducto)
    EVT_COMBOBOX(kEstatusId, dlgPrestamo::OnEstatus)
    EVT_COMBOBOX(kPromotorId, dlgPrestamo::OnPromotor)
    EVT_COMBOBOX(kGestorId, dlgPrestamo::OnGestor)
    EVT_COMBOBOX(kFinalidadId, dlgPrestamo::OnFinalidad)
    EVT_COMBOBOX(kCondicionPagoId, dlgPrestamo::OnCondicionPago)
    EVT_DATE_CHANGED(kFechaId, dlgPrestamo::OnFecha)
    EVT_DATE_CHANGED(kFechaEntregaId, dlgPrestamo::OnFechaEntrega)
    EVT_DATE_CHANGED(kFechaVencimientoId, dlgPrestamo::OnFechaVencimiento)
    EVT_DATE_CHANGED(kFechaPrimerPagoId, dlgPrestamo::OnFechaPrimerPago)
    EVT_GRID_CELL_CHANGED(dlgPrestamo::OnCeldaCambiada)
    EVT_TEXT(kNoAmortizacionesId, dlgPrestamo::OnNoAmortizaciones)
    EVT_TEXT(kPeriodoDiasId, dlgPrestamo::OnPeriodoDias)
    EVT_TEXT(kMesesId, dlgPrestamo::OnMeses)
    EVT_TEXT(kDiaPagoId, dlgPrestamo::OnDiaPago)
    EVT_TEXT(kMontoId, dlgPrestamo::OnMonto)
    EVT_CHECKBOX(kQuincenalId, dlgPrestamo::OnQuincenal)
    EVT_GRID_CELL_RIGHT_CLICK(dlgPrestamo::OnClickDerechoCelda)
    EVT_TOOL(kBuscarId, dlgPrestamo::OnBuscar)
    EVT_TOOL(kNuevoAvalId, dlgPrestamo::OnNuevoAval)
    EVT_TOOL(kEditarAvalId, dlgPrestamo::OnEditarAval)
    EVT_TOOL(kEliminarAvalId, dlgPrestamo::OnEliminarAval)
    EVT_TOOL(kNuevaGarantiaId, dlgPrestamo::OnNuevaGarantia)
    EVT_TOOL(kEditarGarantiaId, dlgPrestamo::OnEditarGarantia)
    EVT_TOOL(kEliminarGarantiaId, dlgPrestamo::OnEliminarGarantia)
    EVT_GRID_CELL_LEFT_CLICK(dlgPrestamo::OnClickCelda)
    EVT_GRID_CELL_LEFT_DCLICK(dlgPrestamo::OnDobleClickCelda)
    EVT_TOOL(kMinistracionesId, dlgPrestamo::OnMinistraciones)
wxEND_EVENT_TABLE()

dlgPrestamo::dlgPrestamo(wxWindow* parent, long prestamoID, int ministraciones)
    : SolicitudPrestamoDialog(parent, "Prestamo individual")
{
    // Set before any page is built, because BuildDatosCredito reads it to decide whether the
    // tranches row exists.
    m_ministraciones = ministraciones;
    m_prestamo.Clear();
    // An id of -1 asks for a new loan; another id is looked up as a stored one.
    const bool nuevo = prestamoID == -1;
    if (!nuevo) {
        AssignField(m_prestamo.PrestamoID, prestamoID, m_prestamo.Modified);
        // On a failed read the window does not open (see ShowModal).
        m_loadFailed = !LoadStoredLoan();
        LogLine("EstatusPrestamoID " + std::to_string(m_prestamo.EstatusID));
        // Another user may have deleted it meanwhile: nothing of it, nor of the loan opened before, is shown.
        m_inexistente = m_prestamo.NotFound || m_prestamo.PrestamoID < 1;
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId, " F10 Guardar"), wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    top->Add(box, wxSizerFlags().Border(wxALL, 5).CentreHorizontal());
    m_notebook = new wxNotebook(this, wxID_ANY);
    top->Add(m_notebook, wxSizerFlags(1).Expand());
    // Comes after the read above: FillEstatus, called from here, chooses the statuses and the lock
    // from m_prestamo and m_inexistente.
    BuildEncabezado(box);
    BuildDatosCredito(m_notebook);
    BuildEstadisticos(m_notebook);
    static const char* const kGarantiaColumnas[] = {"No.", "Tipo Garantia"};
    static const int kGarantiaAnchos[] = {80, 350};
    // BuildLineas returns the grid and hands back its tool bar through the last argument. The
    // column count passed must not exceed the length of the two arrays.
    m_garantias = BuildLineas(m_notebook, kNuevaGarantiaId, kEditarGarantiaId, kEliminarGarantiaId,
                              wxString::FromUTF8("Garantías"), kGarantiaColumnas, kGarantiaAnchos, 2, m_garantiasTools);
    static const char* const kAvalColumnas[] = {"No.", "Clave", "Nombre"};
    static const int kAvalAnchos[] = {80, 140, 350};
    m_avales =
        BuildLineas(m_notebook, kNuevoAvalId, kEditarAvalId, kEliminarAvalId, "Avales", kAvalColumnas, kAvalAnchos, 3,
                    m_avalesTools);
    // The tools act on the row the grid highlights, also when the keyboard moved it after a click.
    FollowGridRow(m_garantias, [this](int row) { m_renglonGarantia = row; });
    FollowGridRow(m_avales, [this](int row) { m_renglonAval = row; });
    BuildAdicionales(m_notebook);
    BuildObservaciones(m_notebook);
    m_notebook->SetSelection(0);

    SetSizerAndFit(top);
    // Taken after the fit, so the window cannot be made smaller than the size its controls need.
    SetMinSize(GetSize());
    Centre(wxBOTH);

    // Zero means no client yet. This has to stand before ShowPrestamo, which puts the stored
    // loan's client here.
    m_idCliente = 0;
    m_renglonAval = m_renglonGarantia = -1;
    if (nuevo) {
        m_prestamo.Clear();
        // NotFound is what makes OnGuardar draw a new application number and call Insert instead
        // of Update.
        m_prestamo.NotFound = 1;
        m_estatusInicial = 0;
        m_nuevo = 1;
        // Nothing is read for a new loan, so lines already in these containers would turn up in
        // the grids at the first refill and be taken for lines of this one.
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        LogLine("EstatusNoEditable" + std::to_string(m_bloqueado));
        SetDefaultPromotor();
    } else if (!m_inexistente) {
        m_nuevo = 0;
        ShowPrestamo();
        FillAvales();
        FillGarantias();
        // Last on purpose: ShowPrestamo enables the period field again, and its SetValue calls run
        // typing handlers, so a lock applied earlier would be partly undone.
        if (m_bloqueado) Lock();
    } else {
        m_nuevo = 0;
    }
    // The field exists only when the window was built with m_ministraciones above 1, hence the
    // pointer test.
    if (m_noMinistraciones && !m_inexistente)
        m_noMinistraciones->ChangeValue(Number(m_prestamo.NoMinistraciones));

    InstallAccelerators();
    m_clave->SetFocus();
    // The client chooser leaves its choice in these globals; emptied here, a choice made in
    // another window is not carried into this one.
    gClaveCliente.clear();
    gNombreCompletoCliente.clear();
}

dlgPrestamo::~dlgPrestamo() = default;

// For a loan that could not be shown the window returns wxID_CANCEL without opening, so callers
// handle it like a cancelled dialog. The message is given only when the read itself went through
// and found nothing. The return code is set too, so that GetReturnCode agrees with the value
// returned.
int dlgPrestamo::ShowModal()
{
    if (m_inexistente) {
        if (!m_loadFailed) ShowErrorBox(wxString::FromUTF8("El préstamo no existe"));
        SetReturnCode(wxID_CANCEL);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

void dlgPrestamo::BuildEncabezado(wxSizer* box)
{
    // The sizer passed must be a wxStaticBoxSizer, since the cast is unchecked. The controls are
    // made children of its static box, not of the dialog.
    wxWindow* area = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    box->Add(grid);

    // Typing here runs no handler: the client changes only through F3. Until then m_claveBuscada
    // keeps the key last searched, and OnGuardar compares the two.
    m_clave = Field(area, kTextId, 20, 21);
    wxToolBar* buscar = MakeFieldTool(area, kBuscarId, " F3 Buscar", " F3 Buscar", "buscar");
    grid->Add(Label(area, "Clave:"), Cell());
    grid->Add(FieldWithTool(m_clave, buscar), wxSizerFlags().CentreVertical());
    m_nombre = GreyField(area, 30, 31);
    AddEmpty(grid, area, 1);
    grid->Add(m_nombre, Cell());

    BuildProducto(area, grid, kProductoId, 1);
    BuildFecha(area, grid, kFechaId);

    m_estatus = Choice(area, kEstatusId, 300, wxArrayString());
    // Needs m_estatus already created; it also sets m_bloqueado, which the constructor reads later
    // to decide on Lock.
    FillEstatus();
    AddPairCells(grid, Label(area, "Estatus:"), m_estatus);
    m_noSolicitud = GreyField(area, 10, 11, wxTE_RIGHT);
    AddPairCells(grid, Label(area, "No. de Solicitud:"), m_noSolicitud);
    m_noPrestamo = GreyField(area, 20, 21, wxTE_RIGHT);
    AddPairCells(grid, Label(area, "No. de Prestamo:"), m_noPrestamo);
    m_ciclo = GreyField(area, 10, 11, wxTE_RIGHT);
    AddPairCells(grid, Label(area, "Ciclo:"), m_ciclo);

    wxArrayString usuarios;
    for (const auto& entry : CatalogoUsuarios) usuarios.Add(FromLatin1(entry.second.Nombre));
    BuildPromotorGestor(area, grid, kPromotorId, kGestorId, usuarios);
}

void dlgPrestamo::FillEstatus()
{
    // A loan not found is no new application: every status, its terms locked.
    const int32_t estatus = m_prestamo.PrestamoID > 0 ? m_prestamo.EstatusID : 0;
    // An id of 0 or below alone does not make a loan new, since a stored loan that has vanished
    // may leave the same value. A fresh window gives nuevo true and estatus 0; stored loan 57 in
    // status 2 gives nuevo false and estatus 2; a missing loan gives nuevo false.
    const bool nuevo = m_prestamo.PrestamoID <= 0 && !m_inexistente;
    m_bloqueado = FillLoanStatuses(m_estatus, nuevo, estatus) ? 1 : 0;
}

void dlgPrestamo::BuildDatosCredito(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 4, 5);
    wxWindow* a = page.area;
    wxFlexGridSizer* g = page.grid;

    // Has its own id because each edit that leaves text in it works out the reciprocity again
    // through OnMonto.
    m_monto = YellowField(a, kMontoId, 15, 16, wxTE_RIGHT);
    m_monto->SetForegroundColour(kExpedienteAzul);
    AddPairCells(g, Label(a, "Monto:"), m_monto);
    m_reciprocidad = GreyField(a, 15, 16, wxTE_RIGHT, kRojo);
    AddPairCells(g, Label(a, "Reciprocidad:"), m_reciprocidad);

    BuildFinalidadCondicion(a, g, kFinalidadId, kCondicionPagoId, 450);

    m_noAmortizaciones = YellowField(a, kNoAmortizacionesId, 4, 11);
    AddPairCells(g, Label(a, "No. de Amortizaciones:"), m_noAmortizaciones);
    AddEmpty(g, a, 2);

    m_periodoDias = Field(a, kPeriodoDiasId, 4, 11);
    m_periodoDias->Disable(); // until the number of payments is typed
    AddPairCells(g, Label(a, "Periodo Días:"), m_periodoDias);
    m_destino = Field(a, kLabelId, 50, 51);
    AddPairCells(g, Label(a, "Destino:"), m_destino);

    m_noPagosGracia = Field(a, kTextId, 2, 11);
    m_noPagosGracia->Disable();
    AddPairCells(g, Label(a, "No. de Pagos de Gracia:"), m_noPagosGracia);
    // The tranches row takes two cells, the caption and the field with its tool. The other branch
    // fills the same two with blanks, so the controls added afterwards keep their columns.
    if (m_ministraciones > 1) {
        m_noMinistraciones = YellowField(a, kTextId, 2, 11);
        m_noMinistraciones->ChangeValue("1");
        m_ministracionesTool = MakeFieldTool(a, kMinistracionesId, "Ministraciones", " Ministraciones", "liquidar");
        g->Add(Label(a, "Ministraciones:"), Cell());
        g->Add(FieldWithTool(m_noMinistraciones, m_ministracionesTool), wxSizerFlags().CentreVertical());
    } else {
        AddEmpty(g, a, 2);
    }

    BuildMesesDiaPago(a, g, kMesesId, kDiaPagoId, kQuincenalId);
    AddEmpty(g, a, 2);

    m_fechaEntrega = DatePicker(a, kFechaEntregaId, false);
    AddPairCells(g, Label(a, "Fecha de Entrega:"), m_fechaEntrega);
    m_fechaVencimiento = DatePicker(a, kFechaVencimientoId, true);
    m_fechaVencimiento->Disable();
    AddPairCells(g, Label(a, "Fecha de Vencimiento:"), m_fechaVencimiento);
    m_fechaPrimerPago = DatePicker(a, kFechaPrimerPagoId, true);
    AddPairCells(g, Label(a, "Fecha de 1er Pago:"), m_fechaPrimerPago);
    AddEmpty(g, a, 2);

    BuildTasas(a, g, kTextId);
    AddEmpty(g, a, 4);

    static_cast<wxNotebook*>(book)->AddPage(page.panel, "     " + wxString::FromUTF8("Datos Crédito"), true);
}

void dlgPrestamo::BuildEstadisticos(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2, 5);
    wxWindow* a = page.area;
    wxFlexGridSizer* g = page.grid;
    // The rating fields are more than display: TakeControls reads their text back into the loan,
    // so whatever is shown here at the moment of saving is what gets stored.
    m_calificacionBuro = GreyField(a, 10, 11, wxTE_RIGHT);
    AddPairCells(g, Label(a, "Calificación Buro:"), m_calificacionBuro);
    AddEmpty(g, a, 2);
    m_calificacionScoring = GreyField(a, 10, 11, wxTE_RIGHT);
    AddPairCells(g, Label(a, "Calificación Scoring:"), m_calificacionScoring);
    AddEmpty(g, a, 2);
    m_expedienteCompleto = new wxCheckBox(a, kExpedienteId, wxEmptyString);
    AddCheckCells(g, Label(a, "Expediente Completo:"), m_expedienteCompleto);
    AddEmpty(g, a, 2);
    static_cast<wxNotebook*>(book)->AddPage(page.panel, wxString::FromUTF8("Estadísticos"));
}

// Builds one notebook page with a tool bar of three tools over a grid, used for both guarantors
// and guarantees. columnas and anchos must each hold at least count entries. The book must be a
// wxNotebook, as the cast at the end is unchecked.
wxGrid* dlgPrestamo::BuildLineas(wxWindow* book, int nuevo, int editar, int eliminar, const wxString& titulo,
                                 const char* const* columnas, const int* anchos, int count, wxToolBar*& tools)
{
    auto* panel = new wxPanel(book);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, wxEmptyString);
    wxWindow* a = box->GetStaticBox();
    tools = MakeReportToolBar(a);
    AddReportTool(tools, nuevo, " Nuevo", " Nuevo", "nuevo");
    AddReportTool(tools, editar, " Editar", " Editar", "editar");
    AddReportTool(tools, eliminar, " Eliminar", " Eliminar", "borrar");
    tools->Realize();
    box->Add(tools, wxSizerFlags().Expand());
    auto* grid = new wxGrid(a, wxID_ANY, wxDefaultPosition, wxSize(600, 300), wxWANTS_CHARS);
    // The grid starts with one blank row. It stands for no line: LineOfRow recognises it by its
    // empty first cell, so the edit and delete tools answer that nothing is selected.
    grid->CreateGrid(1, count);
    grid->SetRowLabelSize(0);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (int c = 0; c < count; ++c) {
        grid->SetColLabelValue(c, columnas[c]);
        grid->SetColSize(c, anchos[c]);
    }
    box->Add(grid, wxSizerFlags(1).Expand());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, wxSizerFlags(1).Expand());
    panel->SetSizer(outer);
    static_cast<wxNotebook*>(book)->AddPage(panel, titulo);
    return grid;
}

void dlgPrestamo::BuildAdicionales(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2, 5);
    wxWindow* a = page.area;
    wxFlexGridSizer* g = page.grid;
    // Each entry holds the address of a member pointer, so the loop both creates the field and
    // stores it in its member. A field left out of this table would stay uncreated, while
    // TakeControls reads all four.
    const struct
    {
        const char* caption;
        wxTextCtrl** field;
    } rows[] = {{"Cliente Financiera:", &m_clienteFinanciera},
                {"Linea Financiera:", &m_lineaFinanciera},
                {"Disposición Financiera:", &m_disposicionFinanciera},
                {"Contrato Financiera:", &m_contratoFinanciera}};
    for (const auto& row : rows) {
        *row.field = Field(a, kTextId, 50, 51);
        AddPairCells(g, Label(a, row.caption), *row.field);
        AddEmpty(g, a, 2);
    }
    static_cast<wxNotebook*>(book)->AddPage(page.panel, "Adicionales");
}

void dlgPrestamo::BuildObservaciones(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2, 5);
    wxWindow* a = page.area;
    m_observaciones = new wxTextCtrl(a, kTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    SetWidthInUnits(m_observaciones, 71);
    // The remarks are held to 255 characters as they are typed.
    LimitTextLength(m_observaciones, 255);
    AddPairCells(page.grid, Label(a, "Observaciones:"), m_observaciones);
    AddEmpty(page.grid, a, 2);
    static_cast<wxNotebook*>(book)->AddPage(page.panel, "Observaciones");
}

// Fills the window from the loan already read into m_prestamo. The order counts: client first,
// then the fields whose handlers do lookups, then the stored figures over whatever those handlers
// worked out.
void dlgPrestamo::ShowPrestamo()
{
    LogLine("Entro a llenar dialogo ");
    // The key of a stored loan is not typed over. F3 still works on the text shown, and finding
    // the same client again leaves the stored ratings alone.
    m_clave->Disable();
    m_idCliente = m_prestamo.ClienteID;
    cCliente cliente;
    cliente.Clear();
    cliente.ClienteID = m_prestamo.ClienteID;
    try {
        cliente.Load();
    } catch (const ZelvoError& e) {
        LogLine(e.Text()); // the client's key and name stay empty
        cliente.Clear();
    }
    // A client not found is emptied as well, so the key and name come out blank and not half
    // filled.
    if (cliente.NotFound) cliente.Clear();
    m_clave->ChangeValue(FromLatin1(cliente.Clave));
    // Must be set before the amount below: its SetValue runs OnMonto, and the reciprocity is
    // looked up by this key. It also lets OnGuardar accept the key shown without a new search.
    m_claveBuscada = m_clave->GetValue();
    // PersonaID 2 is shown by its RazonSocial alone. Other clients appear as Paterno, Materno,
    // Nombre, whereas the guarantors' grid puts Nombre first.
    if (cliente.PersonaID == 2)
        m_nombre->ChangeValue(FromLatin1(cliente.RazonSocial));
    else
        m_nombre->ChangeValue(FromLatin1(cliente.Paterno) + " " + FromLatin1(cliente.Materno) + " " +
                              FromLatin1(cliente.Nombre));
    ShowChoiceText(m_producto, ProductDescription(m_prestamo.Producto));
    ShowChoiceText(m_estatus, DescriptionOf(CatalogoEstatusPrestamo, m_prestamo.EstatusID));
    // Keeps the status as it was stored, whatever is chosen later in the window. OnGuardar needs
    // it to tell a loan that is leaving status 1 from one that had already left it.
    m_estatusInicial = m_prestamo.EstatusID;
    m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(m_prestamo.NoSolicitud)));
    m_noPrestamo->ChangeValue(FromLatin1(m_prestamo.NoPrestamo));
    m_ciclo->ChangeValue(Number(m_prestamo.Ciclo));
    ShowChoiceText(m_promotor, UserName(m_prestamo.Promotor));
    ShowChoiceText(m_gestor, UserName(m_prestamo.Gestor));
    // Typed-text handlers run on these as on the user's typing; the stored values are shown after them.
    const wxString monto = Amount(m_prestamo.Monto);
    // SetValue, not ChangeValue, so OnMonto runs and the reciprocity is worked out for this client
    // and amount.
    m_monto->SetValue(monto);
    // Its commas and cents may make a stored amount longer than the field takes typed: blank, the next save
    // would refuse the loan for want of an amount.
    ShowFigure(m_monto, monto);
    // Puts the stored figure back over the one OnMonto has just worked out, so opening a loan and
    // saving another change does not alter its reciprocity, provided that lookup succeeded.
    ShowFigure(m_reciprocidad, Amount(m_prestamo.Reciprocidad));
    ShowChoiceText(m_finalidad, DescriptionOf(CatalogoFinalidad, m_prestamo.FinalidadID));
    ShowChoiceText(m_condicionPago, DescriptionOf(CatalogoCondicionPago, m_prestamo.CondicionPagoID));
    ShowTerms(m_prestamo, Terms());
    // BuildDatosCredito left this field disabled until a number of payments is given; a stored
    // loan has its terms already. Lock may disable it again afterwards.
    m_periodoDias->Enable();
    m_calificacionBuro->ChangeValue(Number(m_prestamo.CalificacionBuro));
    m_calificacionScoring->ChangeValue(Number(static_cast<long>(m_prestamo.CalificacionScoring)));
    m_clienteFinanciera->ChangeValue(FromLatin1(m_prestamo.ClienteFinanciera));
    m_lineaFinanciera->ChangeValue(FromLatin1(m_prestamo.LineaFinanciera));
    m_disposicionFinanciera->ChangeValue(FromLatin1(m_prestamo.DisposicionFinanciera));
    m_contratoFinanciera->ChangeValue(FromLatin1(m_prestamo.ContratoFinanciera));
    m_destino->ChangeValue(FromLatin1(m_prestamo.Destino));
    m_observaciones->ChangeValue(FromLatin1(m_prestamo.Observaciones));
}

// Closes the product, status, amount, payment terms, delivery and first payment dates, rates and
// the file check box. It leaves alone the promoter, the manager, the purpose, the destination, the
// remarks and the tools of the two grids. Disabling does not empty a control, so TakeControls
// still reads the locked values and stores them as they stand.
void dlgPrestamo::Lock()
{
    wxWindow* const terms[] = {m_producto,         m_estatus,        m_monto,           m_condicionPago,
                               m_noAmortizaciones, m_periodoDias,    m_fechaEntrega,    m_fechaPrimerPago,
                               m_tasaNormal,       m_tasaMoratorio,  m_expedienteCompleto};
    for (wxWindow* control : terms) control->Disable();
}

void dlgPrestamo::InstallAccelerators()
{
    SetSaveSearchHelpKeys(this, kGuardarId, kBuscarId, kAyudaId);
}

// ---- Choices

int32_t dlgPrestamo::SucursalDelProducto()
{
    // A product takes the branch of the loan's client.
    cCliente cliente;
    cliente.Clear();
    cliente.ClienteID = static_cast<int32_t>(m_idCliente);
    // Nothing is caught here: a ZelvoError from the read goes on to the caller, which has to guard
    // the call.
    cliente.Load();
    return cliente.SucursalID;
}

// Works from the product in m_prestamo and the client in m_idCliente, so both must be set before
// the call. It replaces the ratings on screen, also those of a stored loan, and the next save
// takes the new ones.
void dlgPrestamo::MuestraProducto()
{
    ShowRatings();
    ShowReciprocidad();
}

// ---- Dates and terms

void dlgPrestamo::OnFechaEntrega(wxDateEvent&)
{
    // The date goes into the loan even when the schedule cannot be worked out yet.
    m_prestamo.SetFechaEntrega(ReportDate(m_fechaEntrega));
    // Without both the number of payments and the period there is nothing to calculate from;
    // typing the missing one later runs ApplyScheduleDates from its own handler.
    if (!ScheduleTermsGiven(m_noAmortizaciones, m_periodoDias)) return;
    ApplyScheduleDates();
}

// These handlers end the event without Skip, so it is not passed on to outer windows. Typing the
// months or the payment day, or ticking the fortnightly box, sets off no recalculation.
void dlgPrestamo::OnCeldaCambiada(wxGridEvent&) {}
void dlgPrestamo::OnMeses(wxCommandEvent&) {}
void dlgPrestamo::OnDiaPago(wxCommandEvent&) {}
void dlgPrestamo::OnQuincenal(wxCommandEvent&) {}
void dlgPrestamo::OnClickDerechoCelda(wxGridEvent& event) { event.Skip(); }

// The first count typed opens the period field. Clearing the count later does not close it again:
// the handler returns before touching anything, and the dates stay as last worked out.
void dlgPrestamo::OnNoAmortizaciones(wxCommandEvent&)
{
    if (Unset(m_noAmortizaciones)) return;
    m_periodoDias->SetBackgroundColour(kExpedienteAmarillo);
    m_periodoDias->Enable();
    ApplyScheduleDates();
}

void dlgPrestamo::OnPeriodoDias(wxCommandEvent&)
{
    if (Unset(m_periodoDias)) return;
    ApplyScheduleDates();
}

void dlgPrestamo::OnMonto(wxCommandEvent&)
{
    // An emptied field starts no lookup, so retyping an amount from scratch does not ask for the
    // reciprocity of nothing.
    if (m_monto->GetValue().empty()) return;
    ShowReciprocidad();
}

// ---- Client and ratings

void dlgPrestamo::OnBuscar(wxCommandEvent&)
{
    // Remembered to see at the end whether the search changed the client. An empty key opens the
    // chooser and a typed one is matched directly; both branches leave the result in m_idCliente,
    // with 0 for none, and the steps after them are common.
    const long anterior = m_idCliente;
    LogLine("Busca cliente");
    LogLine(Latin1Of(m_clave));
    if (m_clave->GetValue().empty()) {
        LogLine("Presentar dialogo y seleccionar ");
        // Emptied before the chooser opens, so that a name left by an earlier choice cannot be
        // shown for this one.
        gClaveCliente.clear();
        gNombreCompletoCliente.clear();
        const wxString clave = ChooseClientKey(this);
        m_clave->ChangeValue(clave);
        // When the chooser gives back no key the name is blanked too, whatever the global holds.
        m_nombre->ChangeValue(clave.empty() ? wxString() : gNombreCompletoCliente);
        cCliente cliente;
        cliente.Clear();
        try {
            cliente.LoadByClave(ToLatin1CString(clave).c_str());
        } catch (const ZelvoError& e) {
            ShowErrorBox(e.Text());
            cliente.Clear();
        }
        // Zero stands for no client: OnGuardar refuses such a loan, and OnNuevaGarantia will not
        // open the editor for it.
        m_idCliente = cliente.NotFound ? 0 : cliente.ClienteID;
        LogLine(".ClienteID  " + std::to_string(m_idCliente));
        ShowClientNotices(m_idCliente);
    } else {
        LogLine("Buscar cliente en base a la captura ");
        ClientKeyMatch match;
        try {
            // After an error the code carries on with match as it was constructed, so the test on
            // clienteId below decides that case as well.
            match = MatchClientKey(Latin1Of(m_clave));
        } catch (const ZelvoError& e) {
            ShowErrorBox(e.Text());
        }
        if (match.clienteId <= 0) {
            // What showed the previous client goes with it.
            m_nombre->ChangeValue("NO ENCONTRADO");
            m_idCliente = 0;
        } else {
            m_idCliente = match.clienteId;
            m_nombre->ChangeValue(match.nombre);
            LogLine("ClienteID " + std::to_string(m_idCliente));
            ShowClientNotices(m_idCliente);
        }
    }
    // Read back from the control after either branch, so it holds the key the client was searched
    // by. It is set even when nothing was found, and before ShowReciprocidad, which looks up by
    // it.
    m_claveBuscada = m_clave->GetValue();
    // The ratings the save stores are the client's just found, never the previous one's (nor a stored loan's
    // replaced when its own client is found again).
    if (m_idCliente != anterior) {
        // With client 12 before: finding 12 again does not come here, finding 15 looks its ratings
        // up, and finding nobody gives 0 and blanks them.
        if (m_idCliente > 0)
            ShowRatings();
        else
            ClearRatings();
    }
    // Runs even when the client is the same, unlike the ratings, because it depends on the amount
    // and the product as well.
    ShowReciprocidad();
}

void dlgPrestamo::LoadCiclo(long clienteID)
{
    // Only keeps the result in m_cicloCliente; ShowRatings is what puts it on screen. The %li in
    // the query stands for the client's id, which is a long. The two lookups below work the same
    // way.
    m_cicloCliente = RatingLookup(clienteID, "Busca Ciclo", "Buscar ciclo ", "select * from fcicloprestamo(%li)");
}

void dlgPrestamo::LoadCalificacionScoring(long clienteID)
{
    m_scoringCliente = RatingLookup(clienteID, "Busca Calificacion Scoring", "Buscar Calficiacion Scoring ",
                                    "select * from fcalificacionscoring(%li)");
}

void dlgPrestamo::LoadCalificacionBuro(long clienteID)
{
    m_buroCliente = RatingLookup(clienteID, "Busca Calificacion Buro", "Buscar Calficiacion Buro ",
                                 "select * from fcalificacionburo(%li)");
}

// Each field is written right after its own lookup. The id comes from m_idCliente, so the client
// has to be settled first.
void dlgPrestamo::ShowRatings()
{
    LoadCiclo(m_idCliente);
    m_ciclo->ChangeValue(Number(m_cicloCliente));
    LoadCalificacionBuro(m_idCliente);
    m_calificacionBuro->ChangeValue(Number(m_buroCliente));
    LoadCalificacionScoring(m_idCliente);
    m_calificacionScoring->ChangeValue(Number(m_scoringCliente));
}

void dlgPrestamo::ClearRatings()
{
    // The fields are emptied along with the members, since the save reads the fields; zeroing the
    // members alone would leave the previous client's ratings to be stored.
    m_cicloCliente = m_scoringCliente = m_buroCliente = 0;
    m_ciclo->ChangeValue(wxEmptyString);
    m_calificacionBuro->ChangeValue(wxEmptyString);
    m_calificacionScoring->ChangeValue(wxEmptyString);
}

void dlgPrestamo::ShowReciprocidad()
{
    // Worked out for the client the save stores, whatever has been typed in "Clave:" since. A failed lookup
    // leaves the figure shown as it was, and the save works it out again before storing it.
    m_reciprocidadPendiente = !RunGuarded([this] {
        // Leaves its result in m_reciprocidadCalculada. The field is written only after it
        // returns, so an error skips that step and RunGuarded reports failure, which raises the
        // pending flag.
        ComputeReciprocidad(AmountOf(m_monto), ToLatin1CString(m_claveBuscada), m_prestamo.Producto);
        m_reciprocidad->ChangeValue(Amount(m_reciprocidadCalculada));
    });
}

// ---- Save

void dlgPrestamo::TakeControls()
{
    // Copies the window into the loan. AssignField is given the Modified flag, which OnGuardar
    // tests right after; a plain assignment would bypass it and the change could go unsaved.
    // EstatusID and Producto are not copied here by name: OnGuardar uses both before this call, so
    // they must be in the loan already.
    cPrestamo& p = m_prestamo;
    p.SetUsuario(ToLatin1CString(gSerie).c_str());
    AssignField(p.ClienteID, m_idCliente, p.Modified);
    // GrupoID, TipoIntegrante and, further down, Columna12 get the same fixed values for every
    // loan saved through this window.
    AssignField(p.GrupoID, 1, p.Modified);
    AssignField(p.TipoIntegrante, 4, p.Modified);
    AssignField(p.NoSolicitud, IntegerOf(m_noSolicitud), p.Modified);
    p.SetNoPrestamo(Latin1Of(m_noPrestamo).c_str());
    TakeTerms(p, Terms());
    // Taken from the text shown, not from m_reciprocidadCalculada, so a stored figure that
    // ShowPrestamo put back is kept.
    AssignField(p.Reciprocidad, AmountOf(m_reciprocidad), p.Modified);
    AssignField(p.Monto, AmountOf(m_monto), p.Modified);
    AssignField(p.Columna12, 1, p.Modified);
    AssignField(p.CalificacionScoring, AmountOf(m_calificacionScoring), p.Modified);
    AssignField(p.CalificacionBuro, IntegerOf(m_calificacionBuro), p.Modified);
    AssignField(p.Ciclo, IntegerOf(m_ciclo), p.Modified);
    p.SetClienteFinanciera(Latin1Of(m_clienteFinanciera).c_str());
    p.SetLineaFinanciera(Latin1Of(m_lineaFinanciera).c_str());
    p.SetDisposicionFinanciera(Latin1Of(m_disposicionFinanciera).c_str());
    p.SetContratoFinanciera(Latin1Of(m_contratoFinanciera).c_str());
    p.SetDestino(Latin1Of(m_destino).c_str());
    p.SetObservaciones(Latin1Of(m_observaciones).c_str());
    // Without the tranches row (the ordinary loan list) a stored loan keeps its tranches; only a new one is 1.
    if (m_ministraciones > 1 && m_noMinistraciones)
        AssignField(p.NoMinistraciones, IntegerOf(m_noMinistraciones), p.Modified);
    else if (p.NotFound)
        AssignField(p.NoMinistraciones, 1, p.Modified);
}

// Runs in a fixed order: draw numbers, settle the reciprocity, copy the controls, check, ask,
// write. All of it is inside RunGuarded, so an error at any step skips the rest, including the
// closing, and the window stays open with what was typed.
void dlgPrestamo::OnGuardar(wxCommandEvent&)
{
    if (m_inexistente) return;
    m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(m_prestamo.NoSolicitud)));
    LogLine(std::to_string(CatalogRowCounts[kPrestamosSlot]));
    RunGuarded([this] {
        // The numbers a new or newly authorised loan takes are drawn again at every save.
        if (m_prestamo.NotFound) {
            m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(m_prestamo.NextNoSolicitud())));
            // A loan number is given only in status 2. A new loan saved in status 1 has the field
            // blanked, and gets its number when it is later moved to 2.
            m_noPrestamo->ChangeValue(m_prestamo.EstatusID == 2 ? FromLatin1(m_prestamo.NextNoPrestamo())
                                                                : wxString());
        } else if (m_estatusInicial == 1) {
            // Stored in status 1 and now 2: a number is drawn. Stored in 1 and still 1: blank.
            // Stored in another status: this branch is skipped and the number shown is kept.
            m_noPrestamo->ChangeValue(m_prestamo.EstatusID == 2 ? FromLatin1(m_prestamo.NextNoPrestamo())
                                                                : wxString());
        }
        // A hold whose lookup failed is not stored for an amount it was not worked out for: worked out now, or
        // the save stops with the lookup's message.
        if (m_reciprocidadPendiente) {
            ComputeReciprocidad(AmountOf(m_monto), ToLatin1CString(m_claveBuscada), m_prestamo.Producto);
            m_reciprocidad->ChangeValue(Amount(m_reciprocidadCalculada));
            // Cleared only once the figure has been worked out; if the lookup fails again, the
            // flag stays up and the next save tries once more.
            m_reciprocidadPendiente = false;
        }
        // Has to follow the steps above, because it reads the numbers and the reciprocity from the
        // fields they have just filled.
        TakeControls();
        // With nothing changed the save ends silently and the window stays open.
        if (!m_prestamo.Modified) return;
        // Raise leaves the whole guarded block. The test is on the loan and not on m_idCliente, so
        // it must come after TakeControls.
        if (m_prestamo.ClienteID <= 0) ::Raise("No ha especificado el Cliente");
        // A key typed after the search is not the client found: the loan would go to one and show the other.
        if (!SameKey(m_clave->GetValue(), m_claveBuscada))
            ::Raise(Latin1("La clave del cliente cambió después de la búsqueda, búsquelo de nuevo (F3)"));
        // Checked before the question, so the user is asked to confirm only a loan that can be
        // stored.
        m_prestamo.Validate();
        // A refusal leaves the window open and writes nothing, though the loan in memory already
        // holds the values copied from the controls.
        if (!AskRegistrar()) return;
        if (m_prestamo.NotFound)
            m_prestamo.Insert();
        else
            m_prestamo.Update();
        // Reached only when the write raised no error, so success is not announced, nor the window
        // closed, for a loan that was not stored.
        ShowRegistroExitoso(wxString::FromUTF8("Información"));
        Close(true);
    });
}

// ---- Guarantors, guarantees and tranches

void dlgPrestamo::FindClaveCliente(long clienteID)
{
    // The :: picks the free function, since the bare name would find this method. The key is left
    // in m_claveClienteAval, where the next call overwrites it, so FillAvales reads it at once.
    m_claveClienteAval = ToLatin1CString(::FindClaveCliente(static_cast<int32_t>(clienteID)));
}

// Rebuilds the grid from PrestamoAvales. It must run after any change to that container, or the
// rows and m_avalKeys no longer match it.
void dlgPrestamo::FillAvales()
{
    if (m_avales->GetNumberRows() > 0) m_avales->DeleteRows(0, m_avales->GetNumberRows());
    m_avalKeys.clear();
    LogLine("Total de Avales " + std::to_string(PrestamoAvales.size()));
    int r = 0;
    for (const auto& [key, aval] : PrestamoAvales) {
        // A removed line stays in the container with its mark and is just left out of the grid; r
        // does not advance, so no gap appears.
        if (aval.Deleted) continue;
        if (m_avales->GetNumberRows() < r + 1) m_avales->AppendRows(1);
        m_avales->SetCellValue(r, 0, wxString::Format("%i", r + 1));
        wxString clave;
        // A guarantor may have no client record behind it; its key cell is then blank and no
        // lookup is made.
        if (aval.ClienteID >= 1) {
            FindClaveCliente(aval.ClienteID);
            clave = FromLatin1(m_claveClienteAval);
        }
        m_avales->SetCellValue(r, 1, clave);
        m_avales->SetCellValue(r, 2, FromLatin1(aval.Nombre) + " " + FromLatin1(aval.Paterno) + " " +
                                         FromLatin1(aval.Materno));
        m_avalKeys.push_back(key);
        ++r;
    }
    // The cells are for reading only: changes go through the editor dialog, which works on the
    // container and not on the grid's text.
    m_avales->EnableEditing(false);
    m_avales->ForceRefresh();
    // The rows added moved the grid's cursor: no line is chosen until the user picks one.
    m_renglonAval = -1;
}

void dlgPrestamo::FillGarantias()
{
    if (m_garantias->GetNumberRows() > 0) m_garantias->DeleteRows(0, m_garantias->GetNumberRows());
    // Keeps rows and keys in step just as FillAvales does, with the same skipping of deleted
    // lines.
    m_garantiaKeys.clear();
    LogLine("Total de Garantias " + std::to_string(PrestamoGarantias.size()));
    int r = 0;
    for (const auto& [key, garantia] : PrestamoGarantias) {
        if (garantia.Deleted) continue;
        if (m_garantias->GetNumberRows() < r + 1) m_garantias->AppendRows(1);
        m_garantias->SetCellValue(r, 0, wxString::Format("%i", r + 1));
        // A type the catalogue lacks shows its number.
        const cCatalogo* tipo = CatalogEntry(CatalogoTipoGarantia, garantia.TipoGarantiaID);
        // Type 9, if absent from the catalogue, appears as "9", so the line can still be told
        // apart and edited.
        m_garantias->SetCellValue(r, 1, tipo ? FromLatin1(tipo->Descripcion)
                                             : wxString::Format("%i", static_cast<int>(garantia.TipoGarantiaID)));
        m_garantias->SetReadOnly(r, 1);
        m_garantiaKeys.push_back(key);
        ++r;
    }
    m_garantias->EnableEditing(false);
    m_garantias->ForceRefresh();
    // The rows added moved the grid's cursor: no line is chosen until the user picks one.
    m_renglonGarantia = -1;
}

// Turns a grid row into the key of its line, or -1 when it shows none: no row chosen, a row past
// the end, or the blank starting row. With keys {1, 3}, row 1 gives 3 and row 2 gives -1. The test
// for a negative row comes first, because converted to size_t it would become a huge index.
int32_t dlgPrestamo::LineOfRow(const wxGrid* grid, int row, const std::vector<int32_t>& keys)
{
    if (row < 0 || row >= grid->GetNumberRows() || static_cast<size_t>(row) >= keys.size()) return -1;
    if (grid->GetCellValue(row, 0).empty()) return -1;
    return keys[static_cast<size_t>(row)];
}

// Decides whether a line may be removed but does not remove it. It returns -1 both when no line is
// selected and when the user says no, so callers need a single test; marking the line is left to
// them.
int32_t dlgPrestamo::LineToRemove(const wxGrid* grid, int row, const std::vector<int32_t>& keys)
{
    if (row < 0) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return -1;
    }
    // The row may no longer exist in the grid, so the cell is read only after checking the count.
    const wxString numero = row < grid->GetNumberRows() ? grid->GetCellValue(row, 0) : wxString();
    LogLine("Eliminar renglon ---- " + ToLatin1CString(numero));
    const int32_t key = LineOfRow(grid, row, keys);
    if (key < 0) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return -1;
    }
    LogLine("Borrar   " + std::to_string(row));
    if (!AskPregunta("Eliminar Partida ?")) return -1;
    return key;
}

void dlgPrestamo::OnClickCelda(wxGridEvent& event)
{
    // Each grid keeps its own selection: a click in one never chooses a line of the other.
    int& renglon = event.GetEventObject() == m_garantias ? m_renglonGarantia : m_renglonAval;
    renglon = event.GetRow();
    LogLine("Click en tabla el renglon es ahora " + std::to_string(renglon));
    // Skip lets the grid do its own part of the click, such as moving its cursor; without it the
    // highlighted cell would not follow the row stored here.
    event.Skip();
}

void dlgPrestamo::EditAval(int32_t key)
{
    {
        // The inner block destroys the editor before the grid is refilled. A key of -1 opens it
        // for a new line. The refill is done however the dialog was closed, and it also drops the
        // row selection.
        dlgAval editor(this, &m_prestamo, key);
        editor.ShowModal();
    }
    FillAvales();
}

void dlgPrestamo::EditGarantia(int32_t key)
{
    {
        // The guarantee editor is also given the client, which is why OnNuevaGarantia insists on
        // having one.
        dlgGarantia editor(this, &m_prestamo, m_idCliente, key);
        editor.ShowModal();
    }
    FillGarantias();
}

// The key of the selected row's line, the echo of the edit first; -1 (and "Seleccione el registro") when
// the row shows none.
int32_t dlgPrestamo::LineToEdit(const wxGrid* grid, int row, const std::vector<int32_t>& keys, const char* echo)
{
    const int32_t key = LineOfRow(grid, row, keys);
    if (key < 0) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return -1;
    }
    // The row logged is the grid's own, counted from 0, one less than the number the user sees.
    LogLine(echo + std::to_string(row));
    return key;
}

void dlgPrestamo::OnNuevoAval(wxCommandEvent&)
{
    LogLine("Nuevo Aval");
    // Unlike a guarantee, a guarantor can be added before the loan's client has been chosen.
    EditAval(-1);
}

void dlgPrestamo::OnEditarAval(wxCommandEvent&)
{
    LogLine("Editar Aval");
    const int32_t key = LineToEdit(m_avales, m_renglonAval, m_avalKeys, "Editar");
    if (key >= 0) EditAval(key);
}

void dlgPrestamo::OnEliminarAval(wxCommandEvent&)
{
    LogLine("Eliminar Aval");
    const int32_t key = LineToRemove(m_avales, m_renglonAval, m_avalKeys);
    if (key < 0) return;
    // The key comes from m_avalKeys, filled from this same container, so at() finds it; lines are
    // marked and not erased here, which keeps the keys valid.
    cAval& aval = PrestamoAvales.at(key);
    LogLine(aval.Nombre);
    aval.Deleted = 1;
    // Needed because OnGuardar stops when Modified is not set: with no other change, the removal
    // would not be saved.
    m_prestamo.Modified = 1;
    FillAvales();
}

void dlgPrestamo::OnNuevaGarantia(wxCommandEvent&)
{
    LogLine("Nueva Garantia");
    if (m_idCliente >= 1) {
        EditGarantia(-1);
        return;
    }
    ShowErrorBox(wxString("Debe seleccionar primeramente al cliente !!!"));
    // No line was added, but the refill also resets the selected row to none.
    FillGarantias();
}

void dlgPrestamo::OnEditarGarantia(wxCommandEvent&)
{
    LogLine("Editar Garantia");
    const int32_t key = LineToEdit(m_garantias, m_renglonGarantia, m_garantiaKeys, "Editar garantia");
    if (key >= 0) EditGarantia(key);
}

void dlgPrestamo::OnEliminarGarantia(wxCommandEvent&)
{
    LogLine("Eliminar Garantia");
    const int32_t key = LineToRemove(m_garantias, m_renglonGarantia, m_garantiaKeys);
    if (key < 0) return;
    // Marked and not erased, as with guarantors; Modified is raised next so that the save does not
    // pass over it.
    PrestamoGarantias.at(key).Deleted = 1;
    m_prestamo.Modified = 1;
    FillGarantias();
}

void dlgPrestamo::OnDobleClickCelda(wxGridEvent& event)
{
    LogLine("No de carpeta seleccionada ---> " + std::to_string(m_notebook->GetSelection()));
    // The grid that sent the event decides which editor opens, not the notebook page, which is
    // only logged.
    const bool garantias = event.GetEventObject() == m_garantias;
    int& renglon = garantias ? m_renglonGarantia : m_renglonAval;
    // An event without a row keeps the line chosen before; if there was none either, the next test
    // ends the handler.
    if (event.GetRow() >= 0) renglon = event.GetRow();
    if (renglon < 0) return;
    LogLine(garantias ? "Esta seleccionado el grid garantias " : "Esta seleccionado el grid avales  ");
    if (garantias) {
        const int32_t key = LineToEdit(m_garantias, renglon, m_garantiaKeys, "Editar");
        if (key >= 0) EditGarantia(key);
    } else {
        const int32_t key = LineToEdit(m_avales, renglon, m_avalKeys, "Editar");
        if (key >= 0) EditAval(key);
    }
}

void dlgPrestamo::OnMinistraciones(wxCommandEvent&)
{
    // Tranches are opened only for a stored loan. A successful save closes the window without
    // changing m_nuevo, so a new loan has to be opened again to reach them.
    if (m_nuevo == 1) {
        ShowErrorBox(wxString("El prestamo aun no esta guardado, Verifique !!!"));
        return;
    }
    dlgMinistraciones tranches(this, &m_prestamo);
    tranches.ShowModal();
}
