// dlgPrestamoGrid: the loan list on sprestamogrid(branch, year, month) and sprestamogridcliente(branch, key),
// the loan windows of the selected row, renewal and restructuring, and the loan's change log.
#include "servicing/dlgPrestamoGrid.h"
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ClientKeyLookup.h"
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

enum
{
    ID_BUSCAR = 0,
    ID_NUEVO_INDIVIDUAL = 1,
    ID_ACTUALIZAR = 2,
    ID_NUEVO_GRUPAL = 3,
    ID_EDITAR = 4,
    ID_RENOVACION = 17,
    ID_REESTRUCTURA = 18,
    ID_AYUDA = 20,
    ID_DOCUMENTACION = 21,
    ID_LOG = 23,
    ID_FILTROS = 6000,
    ID_SUCURSAL = 6001
};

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
const char* const kReestructurar = "Reestructurar Prestamo %s\n\nSaldo Insoluto: %15s\nInteres Normal: %15s\nInteres "
                                   "Morat.:    %15s\nIva:                     %15s\n                          "
                                   "---------------\nTotal:              %15s";

} // namespace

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
    EVT_MENU(ID_AYUDA, dlgPrestamoGrid::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgPrestamoGrid::OnCellClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgPrestamoGrid::OnCellDClick)
wxEND_EVENT_TABLE()

dlgPrestamoGrid::dlgPrestamoGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Prestamos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    cFecha today;
    today.Today();
    LoadCatalogPrestamos(today.Anio, today.Mes);

    auto* top = new wxBoxSizer(wxVERTICAL);
    struct Tool
    {
        int id;
        const char* label;
        const char* help;
        const char* picture;
    };
    auto addTools = [](wxToolBar* toolbar, std::initializer_list<Tool> tools) {
        for (const Tool& tool : tools) {
            AddReportTool(toolbar, tool.id, wxString::FromUTF8(tool.label), wxString::FromUTF8(tool.help),
                          tool.picture);
            toolbar->AddSeparator();
        }
        toolbar->Realize();
    };
    m_toolbar = MakeReportToolBar(this, true);
    addTools(m_toolbar, {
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
    addTools(m_forms, {
                          {7, "Solicitud Ind.", "Solicitud Ind.", "imprimir"},
                          {8, "Solicitud Grup.", "Solicitud Grup.", "imprimir"},
                          {9, "Tabla Ind.", u8"Tablas de Amortización Individual", "imprimir"},
                          {10, "Tabla Grup.", u8"Tablas de Amortización Grupal", "imprimir"},
                          {11, u8"Pagaré Ind.", u8"Pagaré Individual", "imprimir"},
                          {12, u8"Pagaré Grup.", u8"Pagaré Grupal", "imprimir"},
                          {13, "Contrato Ind.", "Contrato Individual", "imprimir"},
                          {14, "Contrato Grup.", "Contrato Grupal", "imprimir"},
                          {16, "Verificacion", "Verificacion", "imprimir"},
                          {22, "Check List", "Check List", "imprimir"},
                          {24, "Cedula", "Cedula", "imprimir"},
                          {25, "Aviso Priv.", "Aviso Privacidad", "imprimir"},
                      });
    top->Add(m_forms, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    box->Add(new wxStaticText(area, ID_FILTROS, "Sucursal:"), cell);
    m_sucursal = MakeBranchChoice(area, ID_SUCURSAL);
    box->Add(m_sucursal, cell);
    box->AddSpacer(20);
    box->Add(new wxStaticText(area, ID_FILTROS, "Ejercicio:"), cell);
    m_ejercicio = new wxTextCtrl(area, ID_FILTROS, wxString::Format("%i", today.Anio));
    m_ejercicio->SetMaxLength(5);
    SetWidthInUnits(m_ejercicio, 6);
    box->Add(m_ejercicio, cell);
    box->Add(new wxStaticText(area, ID_FILTROS, "Periodo:"), cell);
    m_periodo = new wxTextCtrl(area, ID_FILTROS, wxString::Format("%i", today.Mes));
    m_periodo->SetMaxLength(3);
    SetWidthInUnits(m_periodo, 4);
    box->Add(m_periodo, cell);
    top->Add(box, wxSizerFlags().Border(wxALL, 5));

    m_list = std::make_unique<LoanListGrid>(this, wxSize(1230, 500), Columns(), CatalogRowCounts[38]);
    top->Add(Grid(), wxSizerFlags(1).Expand());
    // Keys pressed in the grid come here before the grid handles them.
    Grid()->Bind(wxEVT_KEY_DOWN, &dlgPrestamoGrid::OnKeyDown, this);

    LlenaGrid();

    SetSizerAndFit(top);
    Centre(wxBOTH);
    m_list->ResetSelection();
    wxAcceleratorEntry keys[3];
    keys[0].Set(wxACCEL_NORMAL, WXK_F1, ID_AYUDA);
    keys[1].Set(wxACCEL_NORMAL, WXK_F2, ID_ACTUALIZAR);
    keys[2].Set(wxACCEL_NORMAL, WXK_F3, ID_BUSCAR); // the tool says F3
    SetAcceleratorTable(wxAcceleratorTable(3, keys));
    Grid()->SetFocus();
}

dlgPrestamoGrid::~dlgPrestamoGrid() = default;

void dlgPrestamoGrid::LlenaGrid()
{
    LogLine("Llena Grid de prestamos");
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    const int32_t ejercicio = ReportNumber(m_ejercicio->GetValue());
    const int32_t periodo = ReportNumber(m_periodo->GetValue());
    m_list->Fill(FormatCommand("select * from sprestamogrid(%i, %i, %i);", sucursal, ejercicio, periodo));
}

void dlgPrestamoGrid::LlenaGridCliente()
{
    LogLine("Llena Grid de prestamos por cliente");
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    m_list->Fill(FormatCommand("select * from sprestamogridcliente(%i, '%s');", sucursal, gClaveCliente));
}

void dlgPrestamoGrid::OnActualizar(wxCommandEvent&) { LlenaGrid(); }

void dlgPrestamoGrid::OnBuscar(wxCommandEvent&)
{
    LogLine("Busca cliente");
    const wxString clave = ChooseClientKey(this);
    gClaveCliente = clave;
    if (clave.empty()) return; // closed without a choice: the list stays as it was
    LlenaGridCliente();
}

void dlgPrestamoGrid::OnNuevoIndividual(wxCommandEvent&)
{
    {
        dlgPrestamo loan(this, -1, 1);
        loan.ShowModal();
    }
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
    const std::string clasificacion = m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION);
    LogLine(clasificacion);
    if (clasificacion == "GRUPAL") {
        dlgPrestamoGrupal loan(this, m_list->SelectedPrestamoID);
        loan.ShowModal();
    } else {
        dlgPrestamo loan(this, m_list->SelectedPrestamoID, 1);
        loan.ShowModal();
    }
    LlenaGrid();
}

void dlgPrestamoGrid::OnEditar(wxCommandEvent&) { Edit(std::to_string(m_list->SelectedPrestamoID)); }

void dlgPrestamoGrid::OnCellDClick(wxGridEvent&)
{
    Edit(m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION));
}

void dlgPrestamoGrid::Replace(bool renewal)
{
    cPermisoModulo permiso;
    if (CheckModuleAccess(gSerie, renewal ? 511 : 512, permiso) != 1) {
        ShowErrorBox(wxString::FromUTF8("No tiene acceso a la opción !!!"));
        return;
    }
    if (!RowSelected()) return;
    const int32_t prestamoID = m_list->SelectedPrestamoID;
    LogLine(m_list->Latin1Cell(m_list->SelectedRow, COL_CLASIFICACION));
    const wxString referencia = m_list->Cell(m_list->SelectedRow, COL_REFERENCIA);
    cPrestamo prestamo;
    const bool loaded = RunGuarded([&] {
        if (renewal) {
            prestamo.PrestamoID = prestamoID;
            prestamo.Load();
        }
        prestamo.LoadCalculoAbono(cFecha().Today(), prestamoID);
    });
    if (!loaded) return;
    const double total = prestamo.InteresNormal + prestamo.SaldoInsoluto + prestamo.InteresMoratorio + prestamo.IVA;
    const wxString text =
        wxString::Format(renewal ? kRenovar : kReestructurar, referencia, AmountToText(prestamo.SaldoInsoluto),
                         AmountToText(prestamo.InteresNormal), AmountToText(prestamo.InteresMoratorio),
                         AmountToText(prestamo.IVA), AmountToText(total));
    wxMessageDialog ask(this, text, wxString::FromUTF8(renewal ? "Renovación" : "Reestructura"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (ask.ShowModal() == wxID_YES) {
        if (renewal) {
            LogLine(AmountToString(total));
            LogLine(AmountToString(prestamo.Monto));
        }
        const std::string serie = ToLatin1CString(gSerie);
        int32_t nuevo = 0;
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
    LogLine(std::to_string(m_list->SelectedPrestamoID));
    if (!RowSelected()) return;
    dlgDocumentosP documents(this, m_list->SelectedPrestamoID);
    documents.ShowModal();
}

void dlgPrestamoGrid::OnLogPrestamo(wxCommandEvent&)
{
    LogLine("Log Prestamo");
    LogLine(std::to_string(m_list->SelectedPrestamoID));
    if (!RowSelected()) return;
    dlgLogPrestamo log(this, m_list->SelectedPrestamoID);
    log.ShowModal();
}

void dlgPrestamoGrid::OnCellClick(wxGridEvent& event)
{
    m_list->Click(event.GetRow());
    event.Skip();
}

void dlgPrestamoGrid::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
    event.Skip();
}

void dlgPrestamoGrid::OnAyuda(wxCommandEvent&) { ShowHelpTopic(52); }
