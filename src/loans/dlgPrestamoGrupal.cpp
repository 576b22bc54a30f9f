// dlgPrestamoGrupal on cPrestamo (one loan per member), the group's members (sintegrantesgrupo), the member
// loans of a stored application (sintegrantesprestamo) and the lookups of each member's client, membership,
// cycle, scoring, bureau rating and reciprocity.
#include "loans/dlgPrestamoGrupal.h"
#include "common/EditorKeys.h"
#include <cstdint>
#include <exception>
#include <string>
#include <vector>
#include <wx/accel.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toolbar.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "loans/LoanForm.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cPermisoModulo.h"

using namespace loanform;

namespace {

// kTextId is shared by fields whose typing nobody listens to, such as m_noPagosGracia; a field
// that needs a handler must have an id of its own in the event table.
const int kTextId = 10005;
const int kGuardarId = 10006;
const int kGrupoId = 10007, kProductoId = 10008, kEstatusId = 10009, kPromotorId = 10010, kGestorId = 10011;
const int kFinalidadId = 10012, kCondicionPagoId = 10013;
const int kFechaId = 10014, kFechaEntregaId = 10015, kFechaVencimientoId = 10016, kFechaPrimerPagoId = 10017;
const int kQuincenalId = 10018, kExpedienteId = 10019;
const int kNoAmortizacionesId = 10020, kPeriodoDiasId = 10021, kMesesId = 10022, kDiaPagoId = 10023;
const int kAyudaId = 10024;
const int kModuloAutorizar = 505; // the one permission of the window: status 2
// The array's size less its terminating NUL. The message raised in MemberNumber spells the limit
// out as 23 characters, so a change in the field's size has to reach that text too.
const size_t kNoPrestamoMax = sizeof(cPrestamo::NoPrestamo) - 1;

const char* NombreGrupoOf(const cGrupo& g) { return g.Nombre; }

// The member loans carry no guarantor, guarantee or tranche: nothing a loan opened before left in the
// edit buffers may reach them.
void ClearLoanLines()
{
    // These buffers are shared between windows and are also touched by loading a loan, which is
    // why the saves call this right before Insert or Update and not just once at the start.
    PrestamoAvales.clear();
    PrestamoGarantias.clear();
    PrestamoMinistraciones.clear();
}

// Latin-1 takes one byte per character, so size() on the result counts characters, which
// MemberNumber relies on for its length check.
std::string Upper(const wxString& text) { return ToLatin1Upper(text); }

// A loan in any other status was paid out: its terms belong to its payments.
bool EnSolicitud(int32_t estatus) { return estatus == 1 || estatus == 2 || estatus == 5 || estatus == 7; }

// The look of one grid column, applied by BuildGrid through a column attribute.
struct ColumnLook
{
    const char* label;
    int width;
    int align; // horizontal; every cell is centred vertically
};

// Rows stand in the order of the grid's column numbers, since BuildGrid indexes this table with
// them. "ID." has width 0: the loan id is hidden from the user, yet the save reads it back from
// the cell to know which loan a row stands for.
const ColumnLook kColumns[dlgPrestamoGrupal::NumColumnas] = {
    {"ID.", 0, wxALIGN_CENTRE},         {"No.", 50, wxALIGN_CENTRE},          {"Clave", 100, wxALIGN_LEFT},
    {"Nombre", 150, wxALIGN_LEFT},      {"Monto", 150, wxALIGN_RIGHT},        {"Reciprocidad", 125, wxALIGN_RIGHT},
    {"Calif. Scoring", 120, wxALIGN_CENTRE}, {"Calif. Buro", 100, wxALIGN_CENTRE}, {"Ciclo", 80, wxALIGN_CENTRE},
    {"Integrante", 100, wxALIGN_LEFT},
};

} // namespace

// EVT_TOOL and EVT_MENU are the same event in wxWidgets, so the toolbar button and the save key
// set in InstallAccelerators both reach OnGuardar. EVT_TEXT is sent by SetValue as well as by
// typing, but not by ChangeValue.
wxBEGIN_EVENT_TABLE(dlgPrestamoGrupal, SolicitudPrestamoDialog)
    EVT_TOOL(kGuardarId, dlgPrestamoGrupal::OnGuardar)
    EVT_MENU(kAyudaId, dlgPrestamoGrupal::OnAyuda)
    EVT_COMBOBOX(kGrupoId, dlgPrestamoGrupal::OnGrupo)
    EVT_COMBOBOX(kProductoId, dlgPrestamoGrupal::OnProducto)
    EVT_COMBOBOX(kEstatusId, dlgPrestamoGrupal::OnEstatus)
    EVT_COMBOBOX(kPromotorId, dlgPrestamoGrupal::OnPromotor)
    EVT_COMBOBOX(kGestorId, dlgPrestamoGrupal::OnGestor)
    EVT_COMBOBOX(kFinalidadId, dlgPrestamoGrupal::OnFinalidad)
    EVT_COMBOBOX(kCondicionPagoId, dlgPrestamoGrupal::OnCondicionPago)
    EVT_DATE_CHANGED(kFechaId, dlgPrestamoGrupal::OnFecha)
    EVT_DATE_CHANGED(kFechaEntregaId, dlgPrestamoGrupal::OnFechaEntrega)
    EVT_DATE_CHANGED(kFechaVencimientoId, dlgPrestamoGrupal::OnFechaVencimiento)
    EVT_DATE_CHANGED(kFechaPrimerPagoId, dlgPrestamoGrupal::OnFechaPrimerPago)
    EVT_GRID_CELL_CHANGED(dlgPrestamoGrupal::OnCeldaCambiada)
    EVT_TEXT(kNoAmortizacionesId, dlgPrestamoGrupal::OnNoAmortizaciones)
    EVT_TEXT(kPeriodoDiasId, dlgPrestamoGrupal::OnPeriodoDias)
    EVT_TEXT(kMesesId, dlgPrestamoGrupal::OnMeses)
    EVT_TEXT(kDiaPagoId, dlgPrestamoGrupal::OnDiaPago)
    EVT_CHECKBOX(kQuincenalId, dlgPrestamoGrupal::OnQuincenal)
wxEND_EVENT_TABLE()

dlgPrestamoGrupal::dlgPrestamoGrupal(wxWindow* parent, long prestamoID)
    : SolicitudPrestamoDialog(parent, "Prestamo grupal")
{
    ClearLoanLines();
    m_prestamo.Clear();
    // An id of -1 starts a new application; another id is the loan of one member, from which the
    // group and application number of the rest are taken.
    m_nuevo = prestamoID == -1 ? 1 : 0;
    if (!m_nuevo) {
        AssignField(m_prestamo.PrestamoID, static_cast<int32_t>(prestamoID), m_prestamo.Modified);
        // Loaded before the controls are built, because FillEstatus chooses the statuses and the
        // lock from the stored EstatusID.
        LoadStoredLoan();
        // Cleared a second time, as loading the loan can bring its own lines into the buffers.
        ClearLoanLines();
        LogLine("EstatusPrestamoID " + std::to_string(m_prestamo.EstatusID));
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());
    BuildEncabezado(top);
    BuildCondiciones(top);
    // The descriptions must be collected before BuildGrid, which hands the list to the member
    // type's editor. Their order matters too: FillIntegrantesPrestamo turns a stored type into a
    // position in this list.
    for (const auto& entry : CatalogoTipoIntegrante) m_tiposIntegrante.Add(FromLatin1(entry.second.Descripcion));
    BuildGrid(top);

    SetSizerAndFit(top);
    // The fitted size becomes the smallest one, so that shrinking the window cannot hide controls.
    SetMinSize(GetSize());
    Centre(wxBOTH);

    if (m_nuevo) {
        m_prestamo.Clear();
        // Marks the record as having no stored row behind it.
        m_prestamo.NotFound = 1;
        m_estatusInicial = 0;
        SetDefaultPromotor();
    } else {
        if (m_bloqueado) Lock();
        ShowPrestamo();
        // The rows of a stored application are existing loans of this group, and choosing another
        // group would replace them with members that have no loan.
        m_grupo->Disable();
        // The status as stored, kept apart from the one the user may pick next: MemberNumber and
        // SaveMembers compare the two to decide on numbers and on which members follow the window.
        m_estatusInicial = m_prestamo.EstatusID;
        FillIntegrantesPrestamo(m_prestamo.GrupoID, m_prestamo.NoSolicitud);
    }
    InstallAccelerators();
    m_monto->SetFocus();
}

dlgPrestamoGrupal::~dlgPrestamoGrupal() = default;

// The sizer has four columns, so two pairs of label and control fill a row and the order of the
// calls is the layout.
void dlgPrestamoGrupal::BuildEncabezado(wxSizer* top)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    top->Add(box, wxSizerFlags().Border(wxALL, 5).CentreHorizontal());
    wxWindow* a = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    grid->AddGrowableCol(0);
    box->Add(grid);

    wxArrayString grupos;
    // The list holds names only, with no id attached; OnGrupo finds the id again by looking the
    // chosen text up in the catalogue.
    for (const auto& entry : CatalogoGruposPorNombre) grupos.Add(FromLatin1(entry.second.Nombre));
    m_grupo = Choice(a, kGrupoId, 300, grupos);
    AddPairCells(grid, Label(a, "Grupo:"), m_grupo);
    BuildFecha(a, grid, kFechaId);
    BuildProducto(a, grid, kProductoId, 2);
    m_noSolicitud = GreyField(a, 10, 11, wxTE_RIGHT);
    AddPairCells(grid, Label(a, "No. de Solicitud:"), m_noSolicitud);

    m_estatus = Choice(a, kEstatusId, 200, wxArrayString());
    FillEstatus();
    AddPairCells(grid, Label(a, "Estatus:"), m_estatus);
    m_referencia = GreyField(a, 20, 21);
    AddPairCells(grid, Label(a, "Referencia:"), m_referencia);

    wxArrayString usuarios;
    for (const auto& entry : CatalogoUsuariosPorNombre) usuarios.Add(FromLatin1(entry.second.Nombre));
    BuildPromotorGestor(a, grid, kPromotorId, kGestorId, usuarios);
}

void dlgPrestamoGrupal::FillEstatus()
{
    // Sets the lock as well as the list, so it has to run before BuildGrid and before the
    // constructor tests m_bloqueado. The status list must already exist.
    m_bloqueado = FillLoanStatuses(m_estatus, m_nuevo, m_prestamo.EstatusID) ? 1 : 0;
}

void dlgPrestamoGrupal::BuildCondiciones(wxSizer* top)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    top->Add(box, wxSizerFlags().Border(wxALL, 5).CentreHorizontal());
    wxWindow* a = box->GetStaticBox();
    auto* g = new wxFlexGridSizer(6, 0, 0);
    box->Add(g);

    // A derived figure: the sum of the grid's amounts, refreshed after a cell change, on loading a
    // stored application and again at the save.
    m_monto = GreyField(a, 15, 16, wxTE_RIGHT);
    AddPairCells(g, Label(a, "Monto:"), m_monto);
    BuildFinalidadCondicion(a, g, kFinalidadId, kCondicionPagoId, 200);

    m_noAmortizaciones = YellowField(a, kNoAmortizacionesId, 4, 11);
    AddPairCells(g, Label(a, "No. de Amortizaciones:"), m_noAmortizaciones);
    m_periodoDias = Field(a, kPeriodoDiasId, 4, 11);
    m_periodoDias->Disable(); // until the number of payments is typed
    AddPairCells(g, Label(a, "Periodo Días:"), m_periodoDias);
    m_noPagosGracia = Field(a, kTextId, 2, 11);
    m_noPagosGracia->Disable();
    AddPairCells(g, Label(a, "No. de Pagos de Gracia:"), m_noPagosGracia);

    BuildMesesDiaPago(a, g, kMesesId, kDiaPagoId, kQuincenalId);

    m_fechaEntrega = MakeReportDatePicker(a, kFechaEntregaId);
    AddPairCells(g, Label(a, "Fecha de Entrega:"), m_fechaEntrega);
    m_fechaVencimiento = MakeReportDatePicker(a, kFechaVencimientoId);
    m_fechaVencimiento->Disable();
    AddPairCells(g, Label(a, "Fecha de Vencimiento:"), m_fechaVencimiento);
    m_fechaPrimerPago = MakeReportDatePicker(a, kFechaPrimerPagoId);
    m_fechaPrimerPago->Disable();
    AddPairCells(g, Label(a, "Fecha de 1er Pago:"), m_fechaPrimerPago);

    BuildTasas(a, g, kTextId);
    m_expedienteCompleto = new wxCheckBox(a, kExpedienteId, wxEmptyString);
    AddCheckCells(g, Label(a, "Expediente Completo:"), m_expedienteCompleto);
}

void dlgPrestamoGrupal::BuildGrid(wxSizer* top)
{
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(1000, 300), wxWANTS_CHARS);
    // Starts without rows; FillMemberRows appends them as the query returns members.
    m_grid->CreateGrid(0, NumColumnas);
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (int c = 0; c < NumColumnas; ++c) {
        m_grid->SetColLabelValue(c, kColumns[c].label);
        m_grid->SetColSize(c, kColumns[c].width);
        // A new attribute for each column, because SetColAttr takes ownership of the one it is
        // given.
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(kColumns[c].align, wxALIGN_CENTRE);
        if (c == ColMonto) {
            attr->SetBackgroundColour(kExpedienteAmarillo);
            // Only the amount is held back by the lock; the member type in the last column stays
            // editable, and SaveMemberApart stores it for members already paid out.
            attr->SetReadOnly(m_bloqueado != 0); // a locked application's amounts stay as they are
        } else if (c == ColIntegrante) {
            attr->SetBackgroundColour(kExpedienteAmarillo);
            // The false refuses text outside the list. TakeMemberCells finds the type by comparing
            // descriptions, so free text would match nothing. The attribute owns the editor.
            attr->SetEditor(new wxGridCellChoiceEditor(m_tiposIntegrante, false));
            attr->SetOverflow(false);
        } else {
            attr->SetReadOnly();
        }
        m_grid->SetColAttr(c, attr);
    }
    top->Add(m_grid, wxSizerFlags(1).Expand());
}

void dlgPrestamoGrupal::ShowPrestamo()
{
    const cGrupo* grupo = CatalogEntry(CatalogoGrupos, m_prestamo.GrupoID);
    ShowChoiceText(m_grupo, grupo ? FromLatin1(grupo->Nombre) : wxString());
    ShowChoiceText(m_producto, ProductDescription(m_prestamo.Producto));
    m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(m_prestamo.NoSolicitud)));
    ShowChoiceText(m_estatus, DescriptionOf(CatalogoEstatusPrestamo, m_prestamo.EstatusID));
    // The first nine characters are the part the members share: a stored "ABC123456-2" shows
    // "ABC123456", and MemberNumber adds the row's own suffix again. A shorter number is shown
    // whole.
    m_referencia->ChangeValue(FromLatin1(std::string(m_prestamo.NoPrestamo).substr(0, 9)));
    ShowChoiceText(m_promotor, UserName(m_prestamo.Promotor));
    ShowChoiceText(m_gestor, UserName(m_prestamo.Gestor));
    ShowChoiceText(m_finalidad, DescriptionOf(CatalogoFinalidad, m_prestamo.FinalidadID));
    ShowChoiceText(m_condicionPago, DescriptionOf(CatalogoCondicionPago, m_prestamo.CondicionPagoID));
    ShowTerms(m_prestamo, Terms());
}

void dlgPrestamoGrupal::Lock()
{
    // Promotor, Gestor and the finalidad are left enabled: SaveMemberApart writes these even to a
    // loan whose terms are closed.
    wxWindow* const terms[] = {m_producto,    m_estatus,    m_condicionPago, m_noAmortizaciones,  m_periodoDias,
                               m_fechaEntrega, m_tasaNormal, m_tasaMoratorio, m_expedienteCompleto};
    for (wxWindow* control : terms) control->Disable();
}

void dlgPrestamoGrupal::InstallAccelerators()
{
    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
}

std::string dlgPrestamoGrupal::CellLatin1(int row, int col) const
{
    // Catalogue texts and commands are Latin-1 while the grid holds wxString, so cells are
    // converted before being compared with or sent as such text.
    return ToLatin1CString(m_grid->GetCellValue(row, col));
}

// ---- The member grid

int dlgPrestamoGrupal::FillMemberRows(const char* echo, const std::string& query)
{
    LogLine(echo);
    LogLine(query);
    int rows = 0;
    try {
        // A failed query shows its message and leaves rows at 0, so the callers' loops over the
        // rows do nothing.
        RunCommand(query, Echo::None);
        rows = ResultRows();
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
    }
    for (int r = 0; r < rows; ++r) {
        // Appends only the rows that are lacking and removes none. A caller refilling a grid must
        // empty it first, as OnGrupo does, or rows of the former group would stay below the new
        // ones.
        if (m_grid->GetNumberRows() < r + 1) m_grid->AppendRows(1);
        // Query columns are read at the grid's own column numbers. The result is left open on
        // purpose: FillIntegrantesPrestamo still reads the later columns from it, and each caller
        // releases it when done.
        for (int c = ColID; c <= ColNombre; ++c) m_grid->SetCellValue(r, c, FromLatin1(ResultValue(r, c)));
    }
    return rows;
}

void dlgPrestamoGrupal::FillIntegrantesGrupo(int grupoID)
{
    // Batches nest by count, so this one inside OnGrupo's does not repaint early; the grid is
    // drawn when the outermost ends.
    wxGridUpdateLocker batch(m_grid);
    const int rows = FillMemberRows("Llena Grid de integrantes",
                                    FormatCommand("select * from sintegrantesgrupo(%i, %i);", grupoID, 1));
    LogLine("iNoResgistros -> " + std::to_string(rows));
    // A new member starts with the last type of the catalogue. The test for an empty list is
    // needed because Last() requires an element.
    const wxString integrante = m_tiposIntegrante.empty() ? wxString() : m_tiposIntegrante.Last();
    for (int r = 0; r < rows; ++r) {
        m_grid->SetCellValue(r, ColMonto, "0.00");
        m_grid->SetCellValue(r, ColIntegrante, integrante);
    }
    SetSessionResult(nullptr);
    m_grid->ForceRefresh();
}

void dlgPrestamoGrupal::FillIntegrantesPrestamo(int grupoID, int noSolicitud)
{
    wxGridUpdateLocker batch(m_grid);
    const int rows =
        FillMemberRows("Llena Grid cuando es Edicion de prestamo",
                       FormatCommand("select * from sintegrantesprestamo(%i,%i);", grupoID, noSolicitud));
    double total = 0;
    for (int r = 0; r < rows; ++r) {
        // The plain number is summed and the cell gets its formatted form, so the total does not
        // depend on how amounts are displayed.
        const double monto = ParseAmount(ResultValue(r, ColMonto)).Valor;
        total += monto;
        m_grid->SetCellValue(r, ColMonto, Amount(monto));
        m_grid->SetCellValue(r, ColReciprocidad, Amount(ParseAmount(ResultValue(r, ColReciprocidad)).Valor));
        for (int c = ColScoring; c <= ColCiclo; ++c) m_grid->SetCellValue(r, c, FromLatin1(ResultValue(r, c)));
        // Member type n is the n-th description; a type the catalogue lacks shows nothing.
        const int tipo = ReportNumber(FromLatin1(ResultValue(r, ColIntegrante))) - 1;
        const bool known = tipo >= 0 && static_cast<size_t>(tipo) < m_tiposIntegrante.size();
        m_grid->SetCellValue(r, ColIntegrante, known ? m_tiposIntegrante[tipo] : wxString());
    }
    // Released only after the last ResultValue above, and before ReadRowsAsRead runs a query of
    // its own.
    SetSessionResult(nullptr);
    ShowFigure(m_monto, Amount(total));
    // m_leidos maps a loan id to its row as this window read it. The save compares against these
    // to notice what another user changed in the meantime.
    m_leidos.clear();
    std::vector<int32_t> ids;
    for (int r = 0; r < rows; ++r) ids.push_back(ReportNumber(m_grid->GetCellValue(r, ColID)));
    try {
        if (!ids.empty()) m_leidos = cPrestamo::ReadRowsAsRead(ids);
    } catch (const ZelvoError& e) {
        // Members whose rows are unknown could be written over another user's change: none is offered.
        ShowErrorBox(e.Text());
        // With the grid empty, OnGuardar stops at its first check, so nothing can be saved from
        // this state.
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
        m_monto->ChangeValue(Amount(0));
    }
    // The opened loan was read before the members' rows. Keeping its earlier snapshot lets the
    // save notice a change made between the two reads, which the later one would hide. The count()
    // test keeps operator[] from adding a loan that is not in the grid.
    if (!m_prestamo.AsRead.Empty() && m_leidos.count(m_prestamo.AsRead.Id()))
        m_leidos[m_prestamo.AsRead.Id()] = m_prestamo.AsRead;
    m_grid->ForceRefresh();
}

void dlgPrestamoGrupal::OnGrupo(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetInt()));
    auto it = EntryWithText(CatalogoGrupos, m_grupo, NombreGrupoOf);
    // A text that matches no group leaves the record and the grid as they were.
    if (it == CatalogoGrupos.end()) return;
    LogLine("Grupo " + std::to_string(it->first));
    AssignField(m_prestamo.GrupoID, it->first, m_prestamo.Modified);
    // Gathers the first failed lookup over all rows, so that a group of ten members gives one
    // message and not ten.
    std::exception_ptr failure;
    {
        wxGridUpdateLocker batch(m_grid);
        m_grid->ClearGrid();
        // ClearGrid only blanks the cells; the rows themselves have to go, since the new group may
        // have fewer members.
        if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
        FillIntegrantesGrupo(it->first);
        for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
            const std::string clave = CellLatin1(r, ColClave);
            // Sets m_idCliente for this row, which the three rating lookups below take. It must
            // come first in the turn, or they would answer for the preceding member.
            FindClienteID(clave);
            ShowReciprocidad(r, ParseAmount(m_grid->GetCellValue(r, ColMonto)).Valor, failure);
            LoadCalificacionScoring(m_idCliente);
            m_grid->SetCellValue(r, ColScoring, wxString::Format("%i", m_scoring));
            LoadCalificacionBuro(m_idCliente);
            m_grid->SetCellValue(r, ColBuro, wxString::Format("%i", m_buro));
            LoadCiclo(m_idCliente);
            m_grid->SetCellValue(r, ColCiclo, wxString::Format("%i", m_ciclo));
        }
    }
    // Called after the locker's scope has closed, so the grid is repainted before a message box
    // can appear over it.
    ShowFailure(failure);
}

void dlgPrestamoGrupal::OnCeldaCambiada(wxGridEvent& event)
{
    std::exception_ptr failure;
    {
        wxGridUpdateLocker batch(m_grid);
        double total = 0;
        // One edited cell reworks all rows, which also retries holds whose lookup failed earlier.
        for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
            const double monto = ParseAmount(m_grid->GetCellValue(r, ColMonto)).Valor;
            total += monto;
            // Puts the typed amount in its display form. SetCellValue sends no cell-changed event,
            // so this does not call the handler again.
            m_grid->SetCellValue(r, ColMonto, Amount(monto));
            ShowReciprocidad(r, RoundAmount(monto).Valor, failure);
        }
        ShowFigure(m_monto, Amount(total));
        m_grid->ForceRefresh();
    }
    ShowFailure(failure);
    // Lets the event go on to other handlers.
    event.Skip();
}

void dlgPrestamoGrupal::ShowReciprocidades()
{
    std::exception_ptr failure;
    {
        wxGridUpdateLocker batch(m_grid);
        // Holds depend on the product as well as on the amount, so they are worked out again here
        // with the amounts left untouched.
        for (int r = 0; r < m_grid->GetNumberRows(); ++r)
            ShowReciprocidad(r, ParseAmount(m_grid->GetCellValue(r, ColMonto)).Valor, failure);
        m_grid->ForceRefresh();
    }
    ShowFailure(failure);
}

void dlgPrestamoGrupal::ShowReciprocidad(int row, double monto, std::exception_ptr& failure)
{
    try {
        // Leaves its figure in m_reciprocidadCalculada. When it throws, the cell keeps its earlier
        // figure and the caller's loop goes on with the next row.
        ComputeReciprocidad(monto, CellLatin1(row, ColClave), m_prestamo.Producto);
        m_grid->SetCellValue(row, ColReciprocidad, Amount(m_reciprocidadCalculada));
    } catch (const ZelvoError&) {
        // Only the first failure is kept; the parameter is shared by the whole loop and ends up in
        // ShowFailure.
        if (!failure) failure = std::current_exception();
    }
}

void dlgPrestamoGrupal::ShowFailure(const std::exception_ptr& failure)
{
    // Remembers that some cell may hold a figure for another amount. A pass without failures
    // clears the flag; while it is set, OnGuardar repeats the lookups before storing anything.
    m_reciprocidadPendiente = static_cast<bool>(failure);
    RunGuarded([&] {
        if (failure) std::rethrow_exception(failure);
    });
}

// ---- Lookups

void dlgPrestamoGrupal::FindClienteID(const std::string& latin1Clave)
{
    // Reset before anything can return or throw, so a row without a key or a failed lookup is
    // never taken for the preceding row's client.
    m_idCliente = 0;
    LogLine("Busca cliente -> " + latin1Clave);
    if (latin1Clave.empty()) {
        LogLine("Presentar dialogo y seleccionar ");
        return;
    }
    m_idCliente = AnswerOf(FormatCommand("select * from fbuscaclienteid('%s')", latin1Clave));
}

void dlgPrestamoGrupal::FindIntegranteID(int grupoID, long clienteID)
{
    // Reset first for the same reason: SaveMembers treats 0 as "not a member" and must not see the
    // last row's answer.
    m_idIntegrante = 0;
    LogLine("Busca integrante");
    if (grupoID == 0) {
        LogLine("Presentar dialogo y seleccionar ");
        return;
    }
    LogLine("Buscar integranteid ");
    m_idIntegrante = AnswerOf(FormatCommand("select * from fbuscaintegranteid(%i, %li)", grupoID, clienteID));
}

void dlgPrestamoGrupal::LoadCiclo(long clienteID)
{
    m_ciclo = RatingLookup(clienteID, "Busca Ciclo", nullptr, "select * from fcicloprestamo(%li)");
}

void dlgPrestamoGrupal::LoadCalificacionScoring(long clienteID)
{
    m_scoring =
        RatingLookup(clienteID, "Busca Calificacion Scoring", nullptr, "select * from fcalificacionscoring(%li)");
}

void dlgPrestamoGrupal::LoadCalificacionBuro(long clienteID)
{
    m_buro = RatingLookup(clienteID, "Busca Calificacion Buro", nullptr, "select * from fcalificacionburo(%li)");
}

// ---- Header choices

int32_t dlgPrestamoGrupal::SucursalDelProducto() { return gSucursalID; }

bool dlgPrestamoGrupal::PuedeAutorizar()
{
    cPermisoModulo permiso;
    // Access is granted by the answer 1 alone; other answers refuse and undo the choice of status
    // in both the record and the list.
    if (CheckModuleAccess(gSerie, kModuloAutorizar, permiso) == 1) return true;
    ShowErrorBox(wxString::FromUTF8("No tiene acceso a la opción !!!"));
    // Back to status 1, and the list shows it.
    AssignField(m_prestamo.EstatusID, 1, m_prestamo.Modified);
    ShowChoiceText(m_estatus, DescriptionOf(CatalogoEstatusPrestamo, 1));
    LogLine("Estatus Prestamo 1");
    return false;
}

// ---- Dates and terms

void dlgPrestamoGrupal::OnFechaEntrega(wxDateEvent&)
{
    // Stored even when the payments or the period are still missing; only the calculation of the
    // other dates waits for them.
    m_prestamo.SetFechaEntrega(ReportDate(m_fechaEntrega));
    LogLine("Entro");
    if (!ScheduleTermsGiven(m_noAmortizaciones, m_periodoDias)) return;
    ApplyScheduleDates();
}

void dlgPrestamoGrupal::OnNoAmortizaciones(wxCommandEvent&)
{
    if (Unset(m_noAmortizaciones)) return;
    m_periodoDias->SetBackgroundColour(kExpedienteAmarillo);
    // Typing the number of payments opens the period, except on a locked application, where it
    // stays closed.
    m_periodoDias->Enable(m_bloqueado == 0);
    ApplyScheduleDates();
}

// The period's rule reads the number of payments, not the period.
void dlgPrestamoGrupal::OnPeriodoDias(wxCommandEvent&)
{
    if (Unset(m_noAmortizaciones)) return;
    ApplyScheduleDates();
}

// These three inputs only log: changing them recalculates no dates.
void dlgPrestamoGrupal::OnMeses(wxCommandEvent&) { LogLine(" "); }
void dlgPrestamoGrupal::OnDiaPago(wxCommandEvent&) { LogLine(" "); }
void dlgPrestamoGrupal::OnQuincenal(wxCommandEvent&) { LogLine(" "); }

// ---- Save

void dlgPrestamoGrupal::OnGuardar(wxCommandEvent&)
{
    // Also reached when the members' snapshots could not be read, as the grid was emptied then.
    if (m_grid->GetNumberRows() == 0) {
        ShowPlainBox("No existen integrantes para el prestamo", "Error");
        return;
    }
    // The total is worked out again from the rows: the one shown follows only the last cell change.
    double total = 0;
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) total += ParseAmount(m_grid->GetCellValue(r, ColMonto)).Valor;
    ShowFigure(m_monto, Amount(total));
    // Single members may stay at zero, as SaveMembers skips or removes them, but a total above
    // zero guarantees that at least one row has an amount.
    if (RoundAmount(total).Valor <= 0) {
        ShowPlainBox("No se han especificado los importes", "Error");
        return;
    }
    // An exception from here to the end is shown by RunGuarded and the window stays open; Close is
    // reached only when all steps went through.
    RunGuarded([this] {
        // Holds whose lookup failed are not stored for amounts they were not worked out for: worked out now, or
        // the save stops with the lookup's message.
        if (m_reciprocidadPendiente) {
            std::exception_ptr failure;
            for (int r = 0; r < m_grid->GetNumberRows(); ++r)
                ShowReciprocidad(r, ParseAmount(m_grid->GetCellValue(r, ColMonto)).Valor, failure);
            m_grid->ForceRefresh();
            if (failure) std::rethrow_exception(failure);
            // Cleared only once all rows succeeded; the rethrow above leaves the flag set for the
            // next attempt.
            m_reciprocidadPendiente = false;
        }
        m_prestamo.Validate();
        LogLine("Actualizando Prestamo");
        // Asked after validation and before SaveMembers begins its transaction, so no rows are
        // locked while the user decides.
        if (!AskRegistrar()) return; // back to the window, with everything typed
        // The number the product showed is only a peek: the save draws its own.
        m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(m_prestamo.NoSolicitud)));
        // A failed save leaves the record as it was before it, so that the next one writes every member.
        const cPrestamo antes(m_prestamo);
        try {
            SaveMembers();
        } catch (const ZelvoError&) {
            // SaveMembers uses m_prestamo as the working record for one member after another, so a
            // failure halfway leaves another member's client and ids in it. The exception then
            // goes on to RunGuarded for the message.
            m_prestamo = antes;
            throw;
        }
        ShowRegistroExitoso(wxString::FromUTF8("Información"));
        Close(true);
    });
}

std::string dlgPrestamoGrupal::MemberNumber(int row, const cPrestamo& guardado)
{
    const wxString referencia = m_referencia->GetValue();
    const auto composed = [&] {
        wxString numero = referencia;
        // Trailing blanks go first, so the suffix follows the number directly: reference
        // "ABC123456" with No. 3 gives "ABC123456-3".
        numero.Trim(true);
        const std::string text = Upper(numero + "-" + m_grid->GetCellValue(row, ColNo));
        if (text.size() > kNoPrestamoMax)
            ::Raise(Latin1("El número de préstamo ") + text + Latin1(" pasa de 23 caracteres"));
        return text;
    };
    if (m_nuevo || m_estatusInicial == 1) {
        // A new application, or one stored at status 1, gets member numbers only on going to
        // status 2. Otherwise SaveMembers has just blanked the reference, so this returns an empty
        // number.
        if (m_prestamo.EstatusID != 2) return Upper(referencia);
        if (!m_nuevo) LogLine("Guardadon con cambio de Estatus");
        return composed();
    }
    // At status 5 the members share the bare reference, without the "-No." suffix.
    if (m_prestamo.EstatusID == 5) return Upper(referencia);
    // Any other change keeps the member's stored number.
    return guardado.NoPrestamo;
}

void dlgPrestamoGrupal::TakeMemberCells(int row, cPrestamo& p)
{
    AssignField(p.CalificacionScoring, ParseAmount(m_grid->GetCellValue(row, ColScoring)).Valor, p.Modified);
    // Raised inside the save's transaction: the members written before this row are undone with it.
    AssignField(p.CalificacionBuro, FieldNumber(m_grid->GetCellValue(row, ColBuro)), p.Modified);
    AssignField(p.Ciclo, FieldNumber(m_grid->GetCellValue(row, ColCiclo)), p.Modified);
    // The last type of that description wins, as the walk does not stop at the first.
    const std::string tipo = CellLatin1(row, ColIntegrante);
    for (const auto& entry : CatalogoTipoIntegrante)
        if (tipo == entry.second.Descripcion) AssignField(p.TipoIntegrante, entry.first, p.Modified);
}

bool dlgPrestamoGrupal::SaveMemberApart(int row, cPrestamo& k, double monto)
{
    // Its status may have moved since the window read it: the save is refused then, though nothing of it is
    // written, as the window showed another state of the group.
    const auto leido = m_leidos.find(k.PrestamoID);
    // k was loaded inside the transaction after the rows were locked, so its AsRead is the current
    // state, compared here with what the window showed.
    if (leido != m_leidos.end()) CheckRowAsReadIfStored(leido->second, k.AsRead);
    AssignField(k.ClienteID, static_cast<int32_t>(m_idCliente), k.Modified);
    AssignField(k.IntegranteID, m_idIntegrante, k.Modified);
    k.SetPromotor(m_prestamo.Promotor);
    k.SetGestor(m_prestamo.Gestor);
    AssignField(k.FinalidadID, m_prestamo.FinalidadID, k.Modified);
    AssignField(k.ExpedienteCompleto, m_expedienteCompleto->GetValue() ? 1 : 0, k.Modified);
    TakeMemberCells(row, k);
    // The grid works every hold out again from the product; only a typed amount brings its own, and the
    // database refuses it on a loan paid out.
    if (RoundAmount(monto).Valor != RoundAmount(k.Monto).Valor) {
        // Reached only when the rounded amounts differ, so a figure that merely went through the
        // cell's formatting is not taken for a typed change.
        AssignField(k.Monto, monto, k.Modified);
        AssignField(k.Reciprocidad, ParseAmount(m_grid->GetCellValue(row, ColReciprocidad)).Valor, k.Modified);
    }
    // Tells the caller that nothing was written, so it records no new snapshot for this loan.
    if (!k.Modified) return false;
    // Set after the test above: assigned earlier, a different user alone could count as a change
    // and cause a write.
    k.SetUsuario(ToLatin1CString(gSerie).c_str());
    // A loan the window holds no snapshot of goes to Update with an empty AsRead, as SaveMembers
    // does for the members it writes itself.
    if (leido == m_leidos.end()) k.AsRead.Clear();
    // Loading k may have brought its own lines into the shared buffers.
    ClearLoanLines();
    k.Update();
    return true;
}

void dlgPrestamoGrupal::SaveMembers()
{
    // One record serves all the members, so whatever differs between them must be assigned again
    // in each turn of the loop.
    cPrestamo& p = m_prestamo;
    BeginTransaction();
    if (!m_nuevo) {
        // All the members' rows before any is written, in id order: taken one by one in grid order, two saves
        // of the group could each hold a member the other waits for.
        std::vector<int32_t> leidos;
        // The map iterates in ascending key order, and that is what makes the locking order the
        // same for two users; a container without order would lose it.
        for (const auto& leido : m_leidos) leidos.push_back(leido.first);
        cPrestamo::LockRows(leidos);
    }
    if (m_nuevo) {
        // Drawn once, inside the transaction, and shared by the whole group; each member's turn
        // reads it back from the box.
        m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(p.NextNoSolicitud())));
        m_referencia->ChangeValue(p.EstatusID == 2 ? FromLatin1(p.NextNoPrestamo()) : wxString());
    } else if (m_estatusInicial == 1) {
        // An application leaving status 1 for 2 draws its reference now. One that started in
        // another status keeps the reference shown.
        m_referencia->ChangeValue(p.EstatusID == 2 ? FromLatin1(p.NextNoPrestamo()) : wxString());
    }
    // Rows whose client or membership is not found: the save is refused naming them all, and nothing is
    // written from the first of them on.
    std::vector<std::string> perdidos;
    std::map<int32_t, RowAsRead> escritos; // the rows the saves left, the window's once committed
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
        const double monto = ParseAmount(m_grid->GetCellValue(r, ColMonto)).Valor;
        if (monto <= 0) {
            // In a new application a member without an amount simply gets no loan. In a stored one
            // her loan is deleted, unless a lost row was already found, since the save is then
            // bound to fail.
            if (m_nuevo || !perdidos.empty()) continue;
            const int32_t id = ReportNumber(m_grid->GetCellValue(r, ColID));
            // A member another user saved since the window read her is refused, not taken out unseen.
            const auto leido = m_leidos.find(id);
            if (leido != m_leidos.end()) {
                // Read again here because the snapshot may be old: the row as it stands now is
                // compared with the one the window showed before it is deleted.
                const std::map<int32_t, RowAsRead> ahora = cPrestamo::ReadRowsAsRead({id});
                const auto fila = ahora.find(id);
                if (fila != ahora.end()) CheckRowAsReadIfStored(leido->second, fila->second);
            }
            // Delete works on the record's PrestamoID, which still holds another loan's id at this
            // point.
            AssignField(p.PrestamoID, id, p.Modified);
            p.Delete();
            continue;
        }
        LogLine(std::to_string(r));
        p.SetUsuario(ToLatin1CString(gSerie).c_str());
        LogLine(std::to_string(m_idCliente));
        const std::string clave = CellLatin1(r, ColClave);
        FindClienteID(clave);
        AssignField(p.ClienteID, static_cast<int32_t>(m_idCliente), p.Modified);
        LogLine(std::to_string(p.ClienteID));
        LogLine(std::to_string(m_idIntegrante));
        // Needs the client just found for this row, so it cannot be moved ahead of FindClienteID.
        FindIntegranteID(p.GrupoID, m_idCliente);
        AssignField(p.IntegranteID, m_idIntegrante, p.Modified);
        LogLine(std::to_string(p.IntegranteID));
        if (m_idCliente <= 0 || m_idIntegrante <= 0) {
            perdidos.push_back("No. " + CellLatin1(r, ColNo) + " " + (clave.empty() ? Latin1("(sin clave)") : clave));
            continue;
        }
        // After the first lost row the rest are only looked up, to complete the list of names in
        // the message.
        if (!perdidos.empty()) continue;

        const int32_t id = m_nuevo ? 0 : ReportNumber(m_grid->GetCellValue(r, ColID));
        // This member's loan as stored: its status decides how she is saved, and MemberNumber may
        // keep its number.
        cPrestamo guardado;
        if (!m_nuevo) {
            guardado.PrestamoID = id;
            guardado.Load();
            // Paid out, settled or moved on its own: the window's status, number and terms are not its own.
            if (!guardado.NotFound && (!EnSolicitud(guardado.EstatusID) || guardado.EstatusID != m_estatusInicial)) {
                // For example, with the window opened at status 2, a member now at 3 is no longer
                // in application, and one at 5 has moved on its own; both are saved apart and keep
                // their status, number and terms.
                if (SaveMemberApart(r, guardado, monto)) escritos[id] = guardado.AsRead;
                continue;
            }
        }

        AssignField(p.NoSolicitud, IntegerOf(m_noSolicitud), p.Modified);
        p.SetNoPrestamo(MemberNumber(r, guardado).c_str());
        TakeTerms(p, Terms());
        AssignField(p.Reciprocidad, ParseAmount(m_grid->GetCellValue(r, ColReciprocidad)).Valor, p.Modified);
        AssignField(p.Monto, monto, p.Modified);
        AssignField(p.Columna12, 1, p.Modified);
        // Blanked for each member, as this window builds no boxes for these references.
        p.SetClienteFinanciera("");
        p.SetLineaFinanciera("");
        p.SetDisposicionFinanciera("");
        p.SetContratoFinanciera("");
        TakeMemberCells(r, p);
        // Needed in each turn, because guardado.Load() can refill the buffers with lines that
        // Insert or Update would then store.
        ClearLoanLines();
        if (m_nuevo) {
            p.Insert();
        } else {
            // The shared record still carries the id of the loan handled before, so it is pointed
            // at this member's before Update.
            AssignField(p.PrestamoID, id, p.Modified);
            // The member's row as the window read it: another user's change since is refused, not undone.
            const auto leido = m_leidos.find(id);
            if (leido != m_leidos.end()) p.AsRead = leido->second;
            else p.AsRead.Clear();
            p.Update();
            // Held aside and not put into m_leidos yet, since a later member can still make the
            // whole save fail.
            escritos[id] = p.AsRead;
        }
    }
    // Checked after the loop so that the message names all the lost rows at once; raising before
    // the commit keeps the earlier writes from becoming final.
    if (!perdidos.empty()) {
        std::string lista;
        for (const std::string& perdido : perdidos) lista += (lista.empty() ? "" : ", ") + perdido;
        ::Raise(Latin1("No se encontró el cliente o no es integrante del grupo: ") + lista);
    }
    CommitTransaction();
    // Only after the commit do these snapshots match the database; a failed save leaves m_leidos
    // as it was, fit for another try.
    for (const auto& escrito : escritos) m_leidos[escrito.first] = escrito.second;
}
