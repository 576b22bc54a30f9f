// dlgPrestamoGrid: the loan list on sprestamogrid(branch, year, month) and sprestamogridcliente(branch, key),
// the loan windows of the selected row, renewal and restructuring, the loan's change log, and the selected
// loan's printed forms on the f<form>tipoformato, f<form>xml and f<form> functions.
#include "servicing/dlgPrestamoGrid.h"
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include "common/Command.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "loans/dlgDocumentosP.h"
#include "loans/dlgPrestamo.h"
#include "loans/dlgPrestamoGrupal.h"
#include "model/Catalogs.h"
#include "model/cPermisoModulo.h"
#include "model/cPrestamo.h"
#include "servicing/dlgLogPrestamo.h"
#include "shell/Help.h"

namespace {

// Lists loans and acts on the selected one. The two fills, by branch and period or by client key,
// put rows into m_list, whose selection the tools then read: editing, renewal, restructuring,
// documents, change log and the printed forms. Actions that can change loans end in LlenaGrid, so
// the list goes back to the period view even after a client search. The form handlers share one
// path: m_printed->Start, then where a form has two formats its route, then a query handed to
// LoanForms. m_filledBranch ties those forms to the branch of the last fill.
enum
{
    ID_BUSCAR = 0,
    ID_NUEVO_INDIVIDUAL = 1,
    ID_ACTUALIZAR = 2,
    ID_NUEVO_GRUPAL = 3,
    ID_EDITAR = 4,
    ID_SOLICITUD_IND = 7,
    ID_SOLICITUD_GRUP = 8,
    ID_TABLA_IND = 9,
    ID_TABLA_GRUP = 10,
    ID_PAGARE_IND = 11,
    ID_PAGARE_GRUP = 12,
    ID_CONTRATO_IND = 13,
    ID_CONTRATO_GRUP = 14,
    ID_VERIFICACION = 16,
    ID_RENOVACION = 17,
    ID_REESTRUCTURA = 18,
    ID_AYUDA = 20,
    ID_DOCUMENTACION = 21,
    ID_CHECKLIST = 22,
    ID_LOG = 23,
    ID_CEDULA = 24,
    ID_AVISO_PRIVACIDAD = 25,
    ID_FILTROS = 6000,
    ID_SUCURSAL = 6001
};

// Positions in Columns(), in the same order; the handlers read cells by these names, so a column
// inserted in one place must be inserted in the other.
enum Column
{
    COL_ID,
    COL_SOLICITUD,
    COL_REFERENCIA,
    COL_FECHA,
    COL_ESTATUS,
    COL_CLAVE,
    COL_NOMBRE,
    COL_MONTO,
    COL_CLASIFICACION
};

const std::vector<LoanListColumn>& Columns()
{
    // Built once, on the first call, and shared from then on. The ID column has width 0: it is
    // there for the code, not for the user.
    static const std::vector<LoanListColumn> columns = {
        {"ID", 0, ReportCell::Text, wxALIGN_RIGHT},
        {"Solicitud", 100, ReportCell::Text, wxALIGN_CENTRE},
        {"Referencia", 150, ReportCell::Text, wxALIGN_LEFT},
        {"Fecha", 125, ReportCell::Date, -1},
        {"Estatus", 200, ReportCell::Text, wxALIGN_CENTRE},
        {"Clave", 125, ReportCell::Text, -1},
        {"Nombre", 250, ReportCell::Text, -1},
        {"Monto", 125, ReportCell::Amount, wxALIGN_RIGHT},
        {u8"Clasificación", 125, ReportCell::Text, wxALIGN_CENTRE},
    };
    return columns;
}

const char* const kSeleccione = "Seleccione el registro a Editar";

// The confirmation of a renewal or restructuring: the row's loan number and the amounts due, each right-aligned
// in 15 characters.
const char* const kRenovar = "Renovar Prestamo %s\n\nSaldo Insoluto: %15s\nInteres Normal: %15s\nInteres Morat.:    "
                             "%15s\nIva:                     %15s\n                          ---------------\nTotal:"
                             "              %15s";
// Takes its arguments in the same order as kRenovar, because Replace feeds both texts from one
// call: reference, balance, normal interest, late interest, tax, total.
const char* const kReestructurar = "Reestructurar Prestamo %s\n\nSaldo Insoluto: %15s\nInteres Normal: %15s\nInteres "
                                   "Morat.:    %15s\nIva:                     %15s\n                          "
                                   "---------------\nTotal:              %15s";

} // namespace

// Both toolbars are children of the dialog, so their tools arrive in this one table. F2 and F3
// send the ids of the refresh and search tools and run the same handlers; help has no tool and
// comes from F1 alone.
wxBEGIN_EVENT_TABLE(dlgPrestamoGrid, wxDialog)
    EVT_TOOL(ID_ACTUALIZAR, dlgPrestamoGrid::OnActualizar)
    EVT_TOOL(ID_BUSCAR, dlgPrestamoGrid::OnBuscar)
    EVT_TOOL(ID_NUEVO_INDIVIDUAL, dlgPrestamoGrid::OnNuevoIndividual)
    EVT_TOOL(ID_NUEVO_GRUPAL, dlgPrestamoGrid::OnNuevoGrupal)
    EVT_TOOL(ID_EDITAR, dlgPrestamoGrid::OnEditar)
    EVT_TOOL(ID_RENOVACION, dlgPrestamoGrid::OnRenovacion)
    EVT_TOOL(ID_REESTRUCTURA, dlgPrestamoGrid::OnReestructura)
    EVT_TOOL(ID_DOCUMENTACION, dlgPrestamoGrid::OnDocumentacion)
    EVT_TOOL(ID_LOG, dlgPrestamoGrid::OnLogPrestamo)
    EVT_TOOL(ID_SOLICITUD_IND, dlgPrestamoGrid::OnSolicitudInd)
    EVT_TOOL(ID_SOLICITUD_GRUP, dlgPrestamoGrid::OnSolicitudGrup)
    EVT_TOOL(ID_TABLA_IND, dlgPrestamoGrid::OnTablaInd)
    EVT_TOOL(ID_TABLA_GRUP, dlgPrestamoGrid::OnTablaGrup)
    EVT_TOOL(ID_PAGARE_IND, dlgPrestamoGrid::OnPagareInd)
    EVT_TOOL(ID_PAGARE_GRUP, dlgPrestamoGrid::OnPagareGrup)
    EVT_TOOL(ID_CONTRATO_IND, dlgPrestamoGrid::OnContratoInd)
    EVT_TOOL(ID_CONTRATO_GRUP, dlgPrestamoGrid::OnContratoGrup)
    EVT_TOOL(ID_VERIFICACION, dlgPrestamoGrid::OnVerificacion)
    EVT_TOOL(ID_CHECKLIST, dlgPrestamoGrid::OnCheckList)
    EVT_TOOL(ID_CEDULA, dlgPrestamoGrid::OnCedula)
    EVT_TOOL(ID_AVISO_PRIVACIDAD, dlgPrestamoGrid::OnAvisoPrivacidad)
    EVT_MENU(ID_AYUDA, dlgPrestamoGrid::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgPrestamoGrid::OnCellClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgPrestamoGrid::OnCellDClick)
wxEND_EVENT_TABLE()

dlgPrestamoGrid::dlgPrestamoGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Prestamos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // One date serves the catalogue load and the starting year and period, so the first fill lists
    // the current month.
    cFecha today;
    today.Today();
    LoadCatalogPrestamos(today.Anio, today.Mes);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this, true);
    AddListTools(m_toolbar, {
                                {ID_ACTUALIZAR, " F2-Actualizar", "Actualizar", "actualizar"},
                                {ID_BUSCAR, "F3-Buscar", "Buscar", "buscar"},
                                {ID_NUEVO_INDIVIDUAL, "Indivivual", "Nuevo Prestamo Individual", "nuevo"},
                                {ID_NUEVO_GRUPAL, "Grupal", "Nuevo Prestamo Grupal", "nuevo"},
                                {ID_EDITAR, "Editar", "Editar", "editar"},
                                {ID_RENOVACION, u8"Renovación", u8"Realizar renovación de crédito", "nuevo"},
                                {ID_REESTRUCTURA, "Reestructura", u8"Realizar reestructura de crédito", "nuevo"},
                                {ID_DOCUMENTACION, u8"Documentación", u8"Documentación", "expediente"},
                                {ID_LOG, "Log prestamo", "Log prestamo", "expediente"},
                            });
    top->Add(m_toolbar, wxSizerFlags().Expand());
    // The printed forms of the selected loan.
    m_forms = MakeReportToolBar(this, true);
    AddListTools(m_forms, {
                              {ID_SOLICITUD_IND, "Solicitud Ind.", "Solicitud Ind.", "imprimir"},
                              {ID_SOLICITUD_GRUP, "Solicitud Grup.", "Solicitud Grup.", "imprimir"},
                              {ID_TABLA_IND, "Tabla Ind.", u8"Tablas de Amortización Individual", "imprimir"},
                              {ID_TABLA_GRUP, "Tabla Grup.", u8"Tablas de Amortización Grupal", "imprimir"},
                              {ID_PAGARE_IND, u8"Pagaré Ind.", u8"Pagaré Individual", "imprimir"},
                              {ID_PAGARE_GRUP, u8"Pagaré Grup.", u8"Pagaré Grupal", "imprimir"},
                              {ID_CONTRATO_IND, "Contrato Ind.", "Contrato Individual", "imprimir"},
                              {ID_CONTRATO_GRUP, "Contrato Grup.", "Contrato Grupal", "imprimir"},
                              {ID_VERIFICACION, "Verificacion", "Verificacion", "imprimir"},
                              {ID_CHECKLIST, "Check List", "Check List", "imprimir"},
                              {ID_CEDULA, "Cedula", "Cedula", "imprimir"},
                              {ID_AVISO_PRIVACIDAD, "Aviso Priv.", "Aviso Privacidad", "imprimir"},
                          });
    top->Add(m_forms, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    m_sucursal = AddBranchFilter(box, area, ID_FILTROS, "Sucursal:", ID_SUCURSAL);
    box->AddSpacer(20);
    // Plain numbers without padding: March reads "3". LlenaGrid turns the texts back into numbers.
    const wxString year = wxString::Format("%i", today.Anio), month = wxString::Format("%i", today.Mes);
    m_ejercicio = AddFilterField(box, area, ID_FILTROS, "Ejercicio:", ID_FILTROS, 5, 6, year);
    m_periodo = AddFilterField(box, area, ID_FILTROS, "Periodo:", ID_FILTROS, 3, 4, month);
    top->Add(box, wxSizerFlags().Border(wxALL, 5));

    // The list has to exist before LoanForms, which is built on it, and before LlenaGrid, which
    // fills it.
    m_list = std::make_unique<LoanListGrid>(this, wxSize(1230, 500), Columns(), CatalogRowCounts[38]);
    m_printed = std::make_unique<LoanForms>(*m_list);
    top->Add(Grid(), wxSizerFlags(1).Expand());
    // Keys pressed in the grid come here before the grid handles them.
    Grid()->Bind(wxEVT_KEY_DOWN, &dlgPrestamoGrid::OnKeyDown, this);

    // Reads the branch, year and period fields, so it can run only after they have been created
    // above.
    LlenaGrid();

    SetSizerAndFit(top);
    Centre(wxBOTH);
    // Done after the fill and the layout, so that the window opens without a selected loan.
    m_list->ResetSelection();
    // F3 as the search tool says.
    SetFunctionKeys(this, {{WXK_F1, ID_AYUDA}, {WXK_F2, ID_ACTUALIZAR}, {WXK_F3, ID_BUSCAR}});
    Grid()->SetFocus();
}

dlgPrestamoGrid::~dlgPrestamoGrid() = default;

void dlgPrestamoGrid::LlenaGrid()
{
    LogLine("Llena Grid de prestamos");
    // The filter holds the branch's name; the query needs its id.
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    const int32_t periodo = ReportNumber(m_periodo->GetValue());
    // Stored along with the query. A further way of filling the list must set it too, or the forms
    // would go out under the branch of an earlier fill.
    m_filledBranch = sucursal;
    m_list->Fill(FormatCommand("select * from sprestamogrid(%i, %i, %i);", sucursal, ejercicio, periodo));
}

// Filters by branch and by the key in gClaveCliente; the year and period fields play no part here.
void dlgPrestamoGrid::LlenaGridCliente()
{
    LogLine("Llena Grid de prestamos por cliente");
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    m_filledBranch = sucursal;
    m_list->Fill(FormatCommand("select * from sprestamogridcliente(%i, '%s');", sucursal, gClaveCliente));
}

void dlgPrestamoGrid::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

void dlgPrestamoGrid::OnBuscar(wxCommandEvent&)
{
    LogLine("Busca cliente");
    const wxString clave = ChooseClientKey(this);
    // Set before the fill because LlenaGridCliente reads the key from this global. A search closed
    // without a choice still empties it.
    gClaveCliente = clave;
    if (clave.empty()) return; // closed without a choice: the list stays as it was
    LlenaGridCliente();
}

void dlgPrestamoGrid::OnNuevoIndividual(wxCommandEvent&)
{
    {
        // The id -1 asks for a new loan; Edit passes the selected id in its place.
        dlgPrestamo loan(this, -1, 1);
        loan.ShowModal();
    }
    // Runs whether or not a loan was saved, and after the inner block has destroyed the loan
    // window.
    LlenaGrid();
}

void dlgPrestamoGrid::OnNuevoGrupal(wxCommandEvent&)
{
    {
        dlgPrestamoGrupal loan(this, -1);
        loan.ShowModal();
    }
    LlenaGrid();
}

// Shows the error itself, so callers simply return on false. It has to come before a use of
// SelectedPrestamoID that needs a real loan.
bool dlgPrestamoGrid::RowSelected() const
{
    if (m_list->HasSelection()) return true;
    ShowErrorBox(wxString(kSeleccione));
    return false;
}

void dlgPrestamoGrid::Edit(const std::string& echo)
{
    LogLine(echo);
    if (!RowSelected()) return;
    // Read from the cell while the selection still stands; the refill at the end replaces the
    // rows.
    const std::string clasificacion = m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION);
    LogLine(clasificacion);
    // Just the exact text "GRUPAL" opens the group window. Other text, an empty cell included,
    // opens the individual one.
    if (clasificacion == "GRUPAL") {
        dlgPrestamoGrupal loan(this, m_list->SelectedPrestamoID);
        loan.ShowModal();
    } else {
        dlgPrestamo loan(this, m_list->SelectedPrestamoID, 1);
        loan.ShowModal();
    }
    // Lists by branch, year and period, so a list found by client key is replaced once the loan
    // window closes.
    LlenaGrid();
}

void dlgPrestamoGrid::OnEditar(wxCommandEvent&) { Edit(std::to_string(m_list->SelectedPrestamoID)); }

void dlgPrestamoGrid::OnCellDClick(wxGridEvent&)
{
    // The row is not taken from the event: the first click of the pair has already passed through
    // OnCellClick to m_list. The classification serves here as the log text.
    Edit(m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION));
}

// Renews or restructures the selected loan in a fixed order: permission, selection, amounts due
// today, question, database change, refill. A stop before the question leaves the list as it is;
// from the question on, the list is refilled.
void dlgPrestamoGrid::Replace(bool renewal)
{
    cPermisoModulo permiso;
    // Renewal and restructuring are separate permissions, 511 and 512, and only a result of 1 lets
    // the user go on.
    if (CheckModuleAccess(gSerie, renewal ? 511 : 512, permiso) != 1) {
        ShowErrorBox(wxString::FromUTF8("No tiene acceso a la opción !!!"));
        return;
    }
    if (!RowSelected()) return;
    const int32_t prestamoID = m_list->SelectedPrestamoID;
    LogLine(m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION));
    const wxString referencia = m_list->Cell(m_list->SelectedRow, COL_REFERENCIA);
    cPrestamo prestamo;
    // Both calls run under one guard, so a failure in either ends the action before the user is
    // asked to confirm. Renewal also loads the whole loan, whose Monto it logs later;
    // restructuring needs just the calculation.
    const bool loaded = RunGuarded([&] {
        if (renewal) {
            prestamo.PrestamoID = prestamoID;
            prestamo.Load();
        }
        prestamo.LoadCalculoAbono(cFecha().Today(), prestamoID);
    });
    if (!loaded) return;
    // What the renewal or restructuring settles: the figure the new loan lends or the renewal deducts.
    const double total = prestamo.InteresNormal + prestamo.SaldoInsoluto + prestamo.InteresMoratorio + prestamo.IVA +
                         prestamo.CalculoColumna6 + prestamo.IvaOtros;
    // The total also takes in CalculoColumna6 and IvaOtros, which have no line of their own. With
    // 1000 balance, 50 and 10 interest, 9.60 tax, 20 and 3.20 for those two, the lines add up to
    // 1069.60 and the total reads 1092.80.
    const wxString text =
        wxString::Format(renewal ? kRenovar : kReestructurar, referencia, AmountToText(prestamo.SaldoInsoluto),
                         AmountToText(prestamo.InteresNormal), AmountToText(prestamo.InteresMoratorio),
                         AmountToText(prestamo.IVA), AmountToText(total));
    // "No" is the default button, so Enter alone does not replace a loan.
    wxMessageDialog ask(this, text, wxString::FromUTF8(renewal ? "Renovación" : "Reestructura"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (ask.ShowModal() == wxID_YES) {
        if (renewal) {
            LogLine(AmountToString(total));
            LogLine(AmountToString(prestamo.Monto));
        }
        // Keeps the Latin-1 text alive in a local, since c_str() below points into it.
        const std::string serie = ToLatin1CString(gSerie);
        int32_t nuevo = 0;
        // nuevo is filled through the reference capture and is used only if the guard reports
        // success. The new loan's id comes from Renew or Restructure, which get the old id and the
        // serie but not the total shown to the user.
        const bool done = RunGuarded([&] {
            nuevo = renewal ? prestamo.Renew(prestamoID, serie.c_str()) : prestamo.Restructure(prestamoID, serie.c_str());
        });
        if (done) {
            m_list->SelectedPrestamoID = nuevo;
            ShowRegistroExitoso();
        }
    }
    // Whatever the answer and the outcome: the list as the database now has it, nothing selected.
    LlenaGrid();
}

void dlgPrestamoGrid::OnRenovacion(wxCommandEvent&) { Replace(true); }

void dlgPrestamoGrid::OnReestructura(wxCommandEvent&) { Replace(false); }

void dlgPrestamoGrid::OnDocumentacion(wxCommandEvent&)
{
    LogLine("Documentos");
    // Logged ahead of the selection check, so an attempt without a chosen loan leaves a trace as
    // well.
    LogLine(std::to_string(m_list->SelectedPrestamoID));
    if (!RowSelected()) return;
    // The list is not refilled afterwards, so the selection stays and a form can be printed
    // straight away.
    dlgDocumentosP documents(this, m_list->SelectedPrestamoID);
    documents.ShowModal();
}

void dlgPrestamoGrid::OnLogPrestamo(wxCommandEvent&)
{
    LogLine("Log Prestamo");
    LogLine(std::to_string(m_list->SelectedPrestamoID));
    if (!RowSelected()) return;
    // The log window runs its query while it is being built, so it needs a selected loan before
    // this point.
    dlgLogPrestamo log(this, m_list->SelectedPrestamoID);
    log.ShowModal();
}

void dlgPrestamoGrid::OnCellClick(wxGridEvent& event)
{
    // Passes the row to m_list first, then Skip lets the grid carry on with its own click
    // handling.
    m_list->Click(event.GetRow());
    event.Skip();
}

void dlgPrestamoGrid::OnKeyDown(wxKeyEvent& event) { EchoReturnKey(event); }

void dlgPrestamoGrid::OnAyuda(wxCommandEvent&) { ShowHelpTopic(52); }

// ---- Printed forms

// The branch of the fill that listed the rows, not the choice as it reads now: the documents name its branch.
int32_t dlgPrestamoGrid::Branch() const { return m_filledBranch; }

// Builds the function that m_printed->Members calls to get its fill commands: one for the selected
// loan, or one per member loan if the row is a group's.
LoanForms::MemberFills dlgPrestamoGrid::LoanOrGroup(const char* format, bool copy) const
{
    // Read now and captured by value, so the commands follow the row chosen when the form was
    // asked for. The branch is not captured; it is read through this when the function runs, so
    // the dialog must still exist then.
    const bool grupal = m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION) == "GRUPAL";
    const long selected = m_list->SelectedPrestamoID;
    return [this, format, copy, grupal, selected](const cPrestamo& loan) {
        std::vector<long> loans = {selected};
        if (grupal) {
            // Member i's loan is the one of row i: a group's member loans need not carry consecutive ids.
            loans.clear();
            // The order by loan id fixes the order of the fills: member loans 120, 125 and 131
            // give three commands in that sequence.
            const std::string members = FormatCommand("select * from sintegrantesprestamo(%i,%li) order by prestamoid;",
                                                      loan.GrupoID, static_cast<long>(loan.NoSolicitud));
            // Ids returns pairs, and the first value of each is the member's loan id.
            for (const auto& row : LoanForms::Ids(members)) loans.push_back(row.first);
        }
        // copy and format go together: the promissory note's format has a third placeholder and
        // passes true, the application's has two and passes false.
        return LoanForms::Fills(format, loans, Branch(), copy);
    };
}

// Shared by the group forms that exist in two formats. Both commands must take branch, group and
// application number in this order, as %i, %i and %li; a caller that swaps them would query
// another group.
void dlgPrestamoGrid::GroupForm(const char* form, const char* markup, const char* markupOutput, const char* fill,
                                const char* fillOutput)
{
    // Decides between the two formats. On a route that is neither, the method ends without a
    // document or a message of its own.
    const FormRoute route = LoanForms::Route(form);
    const int32_t grupo = m_list->SelectedGrupoID;
    const long solicitud = m_list->SelectedNoSolicitud;
    if (route == FormRoute::Markup)
        LoanForms::Titled(FormatCommand(markup, Branch(), grupo, solicitud), markupOutput);
    else if (route == FormRoute::Fdf)
        LoanForms::Single(form, FormatCommand(fill, Branch(), grupo, solicitud), fillOutput);
}

namespace {
// The selection as the form commands send it.
long LoanOf(const LoanListGrid& list) { return list.SelectedPrestamoID; }
// Returned as long to fit the %li placeholders of the commands.
long ApplicationOf(const LoanListGrid& list) { return list.SelectedNoSolicitud; }
} // namespace

void dlgPrestamoGrid::OnSolicitudInd(wxCommandEvent&)
{
    // Start comes ahead of the form queries in the handlers below too. It gets the names of the
    // files this form may write, and a false ends the handler with nothing printed.
    if (!m_printed->Start({"solicitudprestamo.fdf", "solicitudprestamof.pdf"})) return;
    // The routes differ in reach: markup prints the selected loan alone, while the fill route goes
    // through LoanOrGroup and covers the members if the row is a group's.
    const FormRoute route = LoanForms::Route("solicitudprestamo");
    if (route == FormRoute::Markup)
        LoanForms::Plain(FormatCommand("SELECT * FROM fsolicitudprestamoxml(%li,%i);", LoanOf(*m_list), Branch()),
                         "solicitudprestamof.pdf");
    else if (route == FormRoute::Fdf)
        m_printed->Members("solicitudprestamo", "si", LoanOrGroup("SELECT * FROM fsolicitudprestamo(%li,%i);", false),
                           "solicitudprestamof.pdf");
}

void dlgPrestamoGrid::OnSolicitudGrup(wxCommandEvent&)
{
    // Three names, because the two routes write different files: markup gives solicitudf.pdf, the
    // fill route solicitudprestamogrupalf.pdf by way of the .fdf.
    if (!m_printed->Start({"solicitudprestamogrupal.fdf", "solicitudprestamogrupalf.pdf", "solicitudf.pdf"})) return;
    GroupForm("solicitudprestamogrupal", "SELECT * FROM fsolicitudprestamogrupalxml(%i,%i,%li);", "solicitudf.pdf",
              "SELECT * FROM fsolicitudprestamogrupal(%i,%i,%li);", "solicitudprestamogrupalf.pdf");
}

void dlgPrestamoGrid::OnTablaInd(wxCommandEvent&)
{
    // One name and no route: this form exists only as markup.
    if (!m_printed->Start({"tablaindividual.pdf"})) return;
    // Prints one table per row of the member query, found by group and application number. The
    // classification is not looked at, so the selected loan's id plays no part.
    LoanForms::TitledPerMember(FormatCommand("select * from sintegrantesprestamo(%i, %li) order by prestamoid;",
                                             m_list->SelectedGrupoID, ApplicationOf(*m_list)),
                               "SELECT * FROM ftablaindividualxml(%li);", "tablaindividual.pdf");
}

void dlgPrestamoGrid::OnTablaGrup(wxCommandEvent&)
{
    if (!m_printed->Start({"tablagrupal.pdf"})) return;
    // One table for the whole group, from a single query on branch, group and application number.
    LoanForms::Titled(FormatCommand("SELECT * FROM ftablagrupalxml(%i,%i,%li);", Branch(), m_list->SelectedGrupoID,
                                    ApplicationOf(*m_list)),
                      "tablagrupal.pdf");
}

void dlgPrestamoGrid::OnPagareInd(wxCommandEvent&)
{
    if (!m_printed->Start({"pagareindividual.fdf", "pagareindividualf.pdf"})) return;
    // As with the application, markup covers the selected loan alone and the fill route the
    // members of a group. The true passed to LoanOrGroup matches the third placeholder in its
    // format.
    const FormRoute route = LoanForms::Route("pagareindividual");
    if (route == FormRoute::Markup)
        LoanForms::Titled(FormatCommand("SELECT * FROM fpagareindividualxml(%li);", LoanOf(*m_list)),
                          "pagareindividualf.pdf");
    else if (route == FormRoute::Fdf)
        m_printed->Members("pagareindividual", "pi", LoanOrGroup("SELECT * FROM fpagareindividual(%li,%i,%i);", true),
                           "pagareindividualf.pdf");
}

void dlgPrestamoGrid::OnPagareGrup(wxCommandEvent&)
{
    if (!m_printed->Start({"pagaregrupal.fdf", "pagaregrupalf.pdf"})) return;
    // Both routes write the same PDF name, so Start needs just that one and the .fdf.
    GroupForm("pagaregrupal", "SELECT * FROM fpagaregrupalxml(%i,%i,%li);", "pagaregrupalf.pdf",
              "SELECT * FROM fpagaregrupal(%i,%i,%li);", "pagaregrupalf.pdf");
}

void dlgPrestamoGrid::OnContratoInd(wxCommandEvent&)
{
    if (!m_printed->Start({"contratoindividual.fdf", "contratoindividualf.pdf"})) return;
    // Both routes print a single contract for the selected loan; unlike the promissory note, a
    // group's row is not spread over its members here. The fill command's last argument is fixed
    // at 1.
    const FormRoute route = LoanForms::Route("contratoindividual");
    if (route == FormRoute::Markup)
        LoanForms::Titled(FormatCommand("SELECT * FROM fcontratoindividualxml(%li);", LoanOf(*m_list)),
                          "contratoindividualf.pdf");
    else if (route == FormRoute::Fdf)
        LoanForms::Single("contratoindividual",
                          FormatCommand("SELECT * FROM fcontratoindividual(%li,%i,%i);", LoanOf(*m_list), Branch(), 1),
                          "contratoindividualf.pdf");
}

void dlgPrestamoGrid::OnContratoGrup(wxCommandEvent&)
{
    if (!m_printed->Start({"contratogrupal.fdf", "contratogrupalf.pdf"})) return;
    // The markup and fill commands differ only in the function they call; GroupForm supplies the
    // same three values to either.
    GroupForm("contratogrupal", "SELECT * FROM fcontratogrupalxml(%i,%i,%li);", "contratogrupalf.pdf",
              "SELECT * FROM fcontratogrupal(%i,%i,%li);", "contratogrupalf.pdf");
}

void dlgPrestamoGrid::OnVerificacion(wxCommandEvent&)
{
    if (!m_printed->Start({"verificacion.fdf", "verificacionf.pdf"})) return;
    // Held in a local so that the function passed to Members can capture the id by value.
    const long loan = LoanOf(*m_list);
    const FormRoute route = LoanForms::Route("verificacion");
    if (route == FormRoute::Markup) {
        LogLine("aqui?");
        LoanForms::Titled(FormatCommand("SELECT * FROM fverificacionxml(%li);", loan), "verificacionf.pdf");
    } else if (route == FormRoute::Fdf) {
        // One copy per guarantor of the loan.
        m_printed->Members(
            "verificacion", "ver",
            [loan](const cPrestamo&) {
                // The record passed in is ignored; the guarantor query alone decides how many
                // fills there are. Three rows give three commands, and no rows give an empty list.
                std::vector<std::string> fills;
                // Both values of each pair are needed: together with the loan id they identify one
                // guarantor's form.
                for (const auto& aval : LoanForms::Ids(FormatCommand("select * from savalesverificacion(%li);", loan)))
                    fills.push_back(
                        FormatCommand("SELECT * FROM fverificacion(%li,%li,%li);", loan, aval.first, aval.second));
                return fills;
            },
            "verificacionf.pdf");
    }
}

void dlgPrestamoGrid::OnCheckList(wxCommandEvent&)
{
    LogLine(std::to_string(m_list->SelectedRow));
    if (!m_printed->Start({"checklistprestamo.fdf", "checklistprestamof.pdf"})) return;
    // Either route prints one document from the loan id alone, with no branch and no spreading
    // over a group's members.
    const FormRoute route = LoanForms::Route("checklistprestamo");
    if (route == FormRoute::Markup)
        LoanForms::Plain(FormatCommand("SELECT * FROM fchecklistprestamoxml(%li);", LoanOf(*m_list)),
                         "checklistprestamof.pdf");
    else if (route == FormRoute::Fdf)
        LoanForms::Single("checklistprestamo", FormatCommand("SELECT * FROM fchecklistprestamo(%li);", LoanOf(*m_list)),
                          "checklistprestamof.pdf");
}

void dlgPrestamoGrid::OnCedula(wxCommandEvent&)
{
    LogLine(std::to_string(m_list->SelectedRow));
    // Start still runs although there is a single format: it is the step that can stop the form
    // before its query.
    if (!m_printed->Start({"cedula.pdf"})) return;
    LoanForms::Plain(FormatCommand("SELECT * FROM fcedulaxml(%li);", LoanOf(*m_list)), "cedula.pdf");
}

void dlgPrestamoGrid::OnAvisoPrivacidad(wxCommandEvent&)
{
    LogLine(std::to_string(m_list->SelectedRow));
    if (!m_printed->Start({"avisoprivacidad.pdf"})) return;
    // Markup only, like the form above, and chosen by the loan id alone.
    LoanForms::Plain(FormatCommand("SELECT * FROM favisoprivacidadxml(%li);", LoanOf(*m_list)), "avisoprivacidad.pdf");
}
