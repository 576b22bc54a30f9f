// dlgCargaDepositos: the bulk deposit load of the cash desk.
#include "cashdesk/dlgCargaDepositos.h"
#include <fstream>
#include <iterator>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/cTransaccion.h"

namespace {

// Turns a chosen file into deposit records, shows what will happen to each, and copies the
// accepted ones to PendingDeposits. OnSeleccionar reads the whole file, LoadBytes parses it and
// looks up the clients, and FillGrid displays the outcome. m_renglones is the working data:
// OnGuardar reads it and not the grid, which is display only. FillGrid and OnGuardar both ask
// SeAgrega(), so the tinted rows are the ones that saving leaves out. This struct describes the
// layout of one grid column.
struct Columna
{
    const char* caption;
    // 0 hides the column; its cells are still filled.
    int width;
    int horizontal; // -1: the grid's default
    int vertical;
};

// An entry's position is its column number, so the order must follow the Col enumeration of the
// header. A missing entry would be zero-filled, which means a null caption and a hidden column.
const Columna kColumnas[dlgCargaDepositos::NumColumnas] = {
    {"ClienteID", 0, -1, -1},
    {"ContratoID", 0, -1, -1},
    {"#", 50, wxALIGN_CENTRE, wxALIGN_CENTRE},
    {"Clave", 100, wxALIGN_LEFT, wxALIGN_CENTRE},
    {"Nombre", 200, wxALIGN_LEFT, wxALIGN_CENTRE},
    {"Producto", 100, -1, -1},
    {"Importe", 100, wxALIGN_RIGHT, wxALIGN_TOP},
    {"Fecha", 100, -1, -1},
    {"Concepto", 300, -1, -1},
    {"Observaciones", 300, -1, -1},
};

// Rows that F10 leaves out stand out.
const wxColour kNoSeAgrega(255, 215, 215);

} // namespace

wxBEGIN_EVENT_TABLE(dlgCargaDepositos, wxDialog)
    EVT_TOOL(dlgCargaDepositos::kSeleccionarId, dlgCargaDepositos::OnSeleccionar)
    EVT_TOOL(dlgCargaDepositos::kGuardarId, dlgCargaDepositos::OnGuardar)
wxEND_EVENT_TABLE()

dlgCargaDepositos::dlgCargaDepositos(wxWindow* parent, long /*clienteID*/, const wxString& texto)
    : wxDialog(parent, wxID_ANY, "Carga", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    LogLine(ToLatin1CString(texto));
    BuildLayout();
}

void dlgCargaDepositos::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(m_toolbar, wxSizerFlags().Expand());

    auto* caja = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = caja->GetStaticBox();
    caja->Add(new wxStaticText(area, wxID_ANY, "Archivo: "), wxSizerFlags().CentreVertical().Border(wxALL, 5));
    m_archivo = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1), wxTE_RIGHT);
    caja->Add(m_archivo, wxSizerFlags().CentreVertical().Border(wxALL, 5));
    m_seleccionar = MakeReportToolBar(area);
    AddReportTool(m_seleccionar, kSeleccionarId, " F5-Seleccionar", " Seleccionar Archivo", "buscar");
    m_seleccionar->Realize();
    caja->Add(m_seleccionar, wxSizerFlags().CentreVertical());
    top->Add(caja, wxSizerFlags().Expand().Border(wxALL, 5));

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(980, 530));
    // The table goes in before the loop below, because labels, widths and attributes can only be
    // set on columns the grid already has.
    m_table = new Latin1GridTable(NumColumnas);
    SetLatin1Table(m_grid, m_table);
    for (int c = 0; c < NumColumnas; ++c) {
        m_grid->SetColLabelValue(c, kColumnas[c].caption);
        if (kColumnas[c].width == 0) {
            m_grid->HideCol(c);
            continue;
        }
        m_grid->SetColSize(c, kColumnas[c].width);
        if (kColumnas[c].horizontal >= 0) {
            // SetColAttr takes over the reference, so each column needs an attribute object of its
            // own.
            auto* attr = new wxGridCellAttr;
            attr->SetAlignment(kColumnas[c].horizontal, kColumnas[c].vertical);
            m_grid->SetColAttr(c, attr);
        }
    }
    // An edited cell would change on screen without changing m_renglones, and OnGuardar would
    // still add the old value.
    m_grid->EnableEditing(false);
    top->Add(m_grid, wxSizerFlags(1).Expand().Border(wxALL, 5));

    // Each key carries the id of a tool, so key and button end in the same handler.
    SetFunctionKeys(this, {{WXK_F10, kGuardarId}, {WXK_F5, kSeleccionarId}});
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

void dlgCargaDepositos::OnSeleccionar(wxCommandEvent&)
{
    wxFileDialog chooser(this, "Seleccione el Archivo", ".", wxEmptyString, "CSV Archivos (*.csv)|*.csv;*.CSV;*.txt",
                         wxFD_OPEN);
    // Cancelling here, or failing to open the file below, returns before LoadBytes, so the rows of
    // an earlier load stay in place and can still be saved.
    if (chooser.ShowModal() != wxID_OK) return;
    // The native chooser answers from its widget; a path set on a chooser that was never shown (as the
    // toolkit's test hooks do) is only kept by the common part.
    wxString path = chooser.GetPath();
    if (path.empty()) path = chooser.wxFileDialogBase::GetPath();
    LogLine(ToLatin1CString(path));
    LogLine(ToLatin1CString(wxFileName(path).GetFullName()));
    // Binary mode hands the parser the line endings just as they stand in the file, on every
    // platform.
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in) {
        ShowErrorBox(Latin1("No se puede leer el archivo ") + ToLatin1CString(path) + ", Verifique !!!");
        return;
    }
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        ShowErrorBox(Latin1("No se puede leer el archivo ") + ToLatin1CString(path) + ", Verifique !!!");
        return;
    }
    LoadBytes(bytes);
}

void dlgCargaDepositos::LoadBytes(const std::string& bytes)
{
    m_renglones = LeeArchivoDepositos(bytes);
    // A failed look-up shows its message; no row has its client and contract then, so none is added.
    RunGuarded([this] { BuscaClientesDepositos(m_renglones); });
    // Outside the guard on purpose: the session's result is dropped whether the look-up finished
    // or raised.
    SetSessionResult(nullptr);
    FillGrid();
}

void dlgCargaDepositos::FillGrid()
{
    // Repainting is held back until EndBatch, so a long file does not redraw the grid cell by
    // cell.
    m_grid->BeginBatch();
    // Emptied on each load: nothing of an earlier file stays.
    if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    if (!m_renglones.empty()) m_grid->AppendRows(static_cast<int>(m_renglones.size()));
    const std::string noMayorCero = "No se agrega: el importe debe ser mayor a cero";
    const std::string noBuscado = Latin1("No se agrega: no se buscó el cliente ni su contrato");
    // Grid row i is always record i, refused ones included, so the teller sees every parsed
    // record.
    for (size_t i = 0; i < m_renglones.size(); ++i) {
        const RenglonDeposito& r = m_renglones[i];
        const int row = static_cast<int>(i);
        const bool conCliente = r.clienteID > 0;
        m_table->SetLatin1Value(row, ColClienteID, std::to_string(r.clienteID));
        m_table->SetLatin1Value(row, ColContratoID, std::to_string(r.contratoID));
        // Shows the record's own linea and not the grid row, which may differ.
        m_table->SetLatin1Value(row, ColNumero, std::to_string(r.linea));
        m_table->SetLatin1Value(row, ColClave, r.clave);
        m_table->SetLatin1Value(row, ColNombre, conCliente ? r.nombre : std::string());
        m_table->SetLatin1Value(row, ColProducto, r.producto);
        // Amount and date are shown only for a record of exactly five fields; with another count
        // the cells stay blank rather than show a value that was not read.
        m_table->SetLatin1Value(row, ColImporte, r.campos == 5 ? AmountToString(r.importe) : std::string());
        m_table->SetLatin1Value(row, ColFecha, r.campos == 5 ? DisplayDate(r.fecha) : std::string());
        m_table->SetLatin1Value(row, ColConcepto, r.concepto);
        // The first reason that applies wins: the record's own error, then nothing for an accepted
        // row, then the amount, then the look-up. A refused record without error text gets
        // noMayorCero for an importe of 0, even if its client is missing too, and noBuscado for an
        // importe of 250.
        m_table->SetLatin1Value(row, ColObservaciones, !r.error.empty() ? r.error
                                                       : r.SeAgrega()    ? std::string()
                                                       : r.importe <= 0  ? noMayorCero
                                                                         : noBuscado);
        if (!r.SeAgrega()) {
            auto* attr = new wxGridCellAttr;
            attr->SetBackgroundColour(kNoSeAgrega);
            // The grid takes over this reference as well, hence a new attribute per row. Only the
            // colour is set, so the alignment of the columns still applies.
            m_grid->SetRowAttr(row, attr);
        }
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

void dlgCargaDepositos::OnGuardar(wxCommandEvent&)
{
    LogLine("deposito");
    for (const RenglonDeposito& r : m_renglones) {
        if (!r.SeAgrega()) continue;
        cDeposito d;
        d.ClienteID = r.clienteID;
        d.ReferenciaID = 0;
        d.ContratoID = r.contratoID;
        // The series is the global one, not a value of the record.
        CopyBounded(d.Serie, ToLatin1CString(gSerie));
        d.SetFecha(r.fecha);
        CopyBounded(d.Producto, r.producto);
        d.Importe = r.importe;
        d.Efectivo = 0;
        CopyBounded(d.Clave, r.clave);
        CopyBounded(d.Concepto, r.concepto);
        d.Costo = 0;
        // The key is one more than the current count: with three deposits pending, the next two
        // rows get 4 and 5. This relies on the keys running from 1 without gaps, since a key
        // already in use would be overwritten.
        PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = d;
    }
    // Closes even when no row was accepted. After a save it also keeps a second F10 from adding
    // the same rows again.
    Close(true);
}
