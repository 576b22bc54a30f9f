// dlgPoliza: one journal entry, its header and lines, saved in one transaction that commits only balanced.
#include "accounting/dlgPoliza.h"
#include "common/EditorKeys.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "accounting/PartidasGrid.h"
#include "accounting/dlgMoviPoliza.h"
#include "common/Globals.h"
#include "common/GridRow.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"

namespace {
const int kGuardarId = 10007;
const int kEditarId = 10008;
const int kNuevoId = 10009;
const int kEliminarId = 10010;
const int kSucursalId = 10011;
const int kFechaId = 10012;
const int kTipoId = 10013;
const int kInsertId = 10014;
const int kAyudaId = 10015;
const int kHelpTopic = 602;

const char* const kOtraSucursal = "La poliza pertenece a otra sucursal, no puede modificarse";
const wxColour kDisplayBackground(237, 236, 235);
const wxColour kDisplayText(0, 0, 255);

// A read-only display field in the window's colours.
wxTextCtrl* MakeDisplay(wxWindow* parent, int maxLength, int units, long style = 0)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY | style);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, units);
    field->SetBackgroundColour(kDisplayBackground);
    field->SetForegroundColour(kDisplayText);
    return field;
}

// The text an existing entry's type shows: the singular word, though the list items are plural.
wxString TipoText(const char* tipo)
{
    switch (tipo[0]) {
    case 'D': return "Diario";
    case 'I': return "Ingreso";
    case 'E': return "Egreso";
    case 'O': return "Orden";
    default: return wxString();
    }
}
} // namespace

wxBEGIN_EVENT_TABLE(dlgPoliza, wxDialog)
    EVT_TOOL(kGuardarId, dlgPoliza::OnGuardar)
    EVT_COMBOBOX(kTipoId, dlgPoliza::OnTipo)
    EVT_MENU(kInsertId, dlgPoliza::OnNuevaPartida)
    EVT_TOOL(kNuevoId, dlgPoliza::OnNuevaPartida)
    EVT_TOOL(kEditarId, dlgPoliza::OnEditar)
    EVT_TOOL(kEliminarId, dlgPoliza::OnEliminar)
    EVT_MENU(kAyudaId, dlgPoliza::OnAyuda)
    EVT_GRID_CELL_LEFT_CLICK(dlgPoliza::OnCeldaClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgPoliza::OnDobleClick)
    EVT_KEY_DOWN(dlgPoliza::OnKeyDown)
    EVT_CHAR_HOOK(dlgPoliza::OnCharHook)
wxEND_EVENT_TABLE()

dlgPoliza::dlgPoliza(wxWindow* parent, cPoliza poliza)
    : wxDialog(parent, wxID_ANY, "Poliza", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    BuildLayout();
    Poliza.Clear();
    Poliza.CopyFrom(poliza);
    LogLine("SerieID " + ToLatin1CString(gSerie));
    if (!Poliza.NotFound) ShowEntry();
    // The window opens with the grid's cursor on the first row.
    iCurrentRecord = 0;
    CentreOnParent();
    m_concepto->SetFocus();
}

void dlgPoliza::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar =
        MakeSaveToolBar(this, kGuardarId, wxString::FromUTF8("Realizar el registro de la transacción"));
    top->Add(toolbar, wxSizerFlags().Expand());

    const wxSizerFlags label = wxSizerFlags().CentreVertical().Border(wxALL, 3);
    const wxSizerFlags field = wxSizerFlags().CentreVertical().Border(wxALL, 3);

    // The header.
    auto* header = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = header->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(area, wxID_ANY, "Sucursal:"), label);
    wxArrayString branches;
    for (const auto& entry : CatalogoSucursales) branches.Add(FromLatin1(entry.second.Nombre));
    m_sucursal = MakeReportChoice(area, kSucursalId, 200, branches);
    m_sucursal->SetValue(gNombreSucursal.Upper());
    m_sucursal->Disable();
    row->Add(m_sucursal, field);
    row->Add(new wxStaticText(area, wxID_ANY, "Fecha:"), label);
    m_fecha = MakeReportDatePicker(area, kFechaId);
    row->Add(m_fecha, field);
    row->Add(new wxStaticText(area, wxID_ANY, "Tipo:"), label);
    wxArrayString tipos;
    for (const char* t : {"Diario", "Ingresos", "Egresos", "Orden"}) tipos.Add(t);
    m_tipo = MakeReportChoice(area, kTipoId, 120, tipos);
    row->Add(m_tipo, field);
    row->Add(new wxStaticText(area, wxID_ANY, "Serie:"), label);
    m_serie = MakeDisplay(area, 3, 7); // three capitals and the field's own margins
    m_serie->ChangeValue(gSerie);
    row->Add(m_serie, field);
    row->Add(new wxStaticText(area, wxID_ANY, "No.:"), label);
    m_numero = MakeDisplay(area, 10, 11);
    row->Add(m_numero, field);
    header->Add(row);

    auto* rows = new wxFlexGridSizer(2, 0, 0);
    rows->Add(new wxStaticText(area, wxID_ANY, "Concepto:"), label);
    m_concepto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 50), wxTE_MULTILINE);
    LimitTextLength(m_concepto, sizeof(Poliza.Concepto) - 1);
    SetWidthInUnits(m_concepto, 81);
    rows->Add(m_concepto, field);
    rows->Add(new wxStaticText(area, wxID_ANY, wxString::FromUTF8("Ultima modificación:")), label);
    m_ultimaModificacion = MakeDisplay(area, 40, 41);
    rows->Add(m_ultimaModificacion, field);
    header->Add(rows);
    top->Add(header, wxSizerFlags().Expand().Border(wxALL, 5));

    // The lines. The grid is the dialog's own child: it passes its keys up to the dialog (Enter edits).
    auto* lines = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxToolBar* lineTools = MakeReportToolBar(this);
    AddSeparatedTools(lineTools, {{kNuevoId, " Nuevo", " Nuevo", "nuevo"},
                                  {kEditarId, " Editar", " Editar", "editar"},
                                  {kEliminarId, " Eliminar", " Eliminar", "borrar"}});
    lines->Add(lineTools, wxSizerFlags().Expand());
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(950, 400), wxWANTS_CHARS);
    SetUpPartidasGrid(m_grid, false);
    // Supr, Enter and " Editar" act on the line the grid highlights, also when the keyboard moved it after a click.
    FollowGridRow(m_grid, [this](int row) { iCurrentRecord = row; });
    lines->Add(m_grid, wxSizerFlags(1).Expand());
    top->Add(lines, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 5));

    // Hints and sums.
    auto* foot = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    area = foot->GetStaticBox();
    foot->Add(new wxStaticText(area, wxID_ANY, " <INS> Agregar"), label);
    foot->Add(new wxStaticText(area, wxID_ANY, " <SUPR> Eliminar"), label);
    auto* sumas = new wxStaticText(area, wxID_ANY, "Sumas: ", wxDefaultPosition, wxSize(490, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    foot->Add(sumas, label);
    m_totalCargos = MakeDisplay(area, 12, 13, wxTE_RIGHT);
    foot->Add(m_totalCargos, field);
    m_totalAbonos = MakeDisplay(area, 12, 13, wxTE_RIGHT);
    foot->Add(m_totalAbonos, field);
    top->Add(foot, wxSizerFlags().Expand().Border(wxALL, 5));
    m_totalCargos->ChangeValue(AmountToText(0.0));
    m_totalAbonos->ChangeValue(AmountToText(0.0));

    SetSizerAndFit(top);

    // Insert and Delete: OnCharHook.
    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
}

void dlgPoliza::ShowEntry()
{
    LogLine(std::string("Fecha de Poliza ") + Poliza.Fecha.Texto);
    if (Poliza.Fecha.IsValid())
        m_fecha->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(Poliza.Fecha.Dia),
                                     static_cast<wxDateTime::Month>(Poliza.Fecha.Mes - 1), Poliza.Fecha.Anio));
    m_tipo->SetText(TipoText(Poliza.Tipo)); // "Ingreso" and "Egreso" are no items of the list
    // The branch the entry belongs to, which need not be the login branch's (a consolidated list opens any).
    if (const cSucursal* branch = CatalogEntry(CatalogoSucursales, Poliza.SucursalID))
        m_sucursal->SetValue(FromLatin1(branch->Nombre));
    m_conceptoMostrado = FromLatin1(Poliza.Concepto);
    m_conceptoMostrado.Trim(true);
    m_concepto->ChangeValue(FromLatin1(Poliza.Concepto));
    m_serie->ChangeValue(FromLatin1(Poliza.Serie));
    m_numero->ChangeValue(wxString::Format("%li", static_cast<long>(Poliza.Numero)));
    try {
        RunCommand(FormatCommand("select * from fultimousuariomodifico(%li);", Poliza.PolizaID));
        if (ResultRows() > 0) m_ultimaModificacion->ChangeValue(ResultString(0, 0));
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
    }
    LlenaPartidas();
}

void dlgPoliza::LlenaPartidas()
{
    const PartidasSums sums = FillPartidasGrid(m_grid, false);
    m_totalCargos->ChangeValue(AmountToText(sums.Cargos));
    m_totalAbonos->ChangeValue(AmountToText(sums.Abonos));
    // The refill moved the grid's cursor by itself: no line is chosen until the user picks one.
    iCurrentRecord = -1;
}

std::string dlgPoliza::TipoLetter() const
{
    const wxString text = m_tipo->GetValue();
    return text.empty() ? std::string() : ToLatin1CString(text.Left(1));
}

std::string dlgPoliza::RowConcept(int row) const
{
    if (row < 0 || row >= m_grid->GetNumberRows()) return std::string();
    return ToLatin1CString(m_grid->GetCellValue(row, 6));
}

void dlgPoliza::OnTipo(wxCommandEvent&)
{
    const cFecha fecha = ReportDate(m_fecha);
    const std::string tipo = TipoLetter();
    LogLine("Tipo ---> " + tipo);
    LogLine("Ejercicio --> " + std::to_string(fecha.Anio) + "  Periodo --> " + std::to_string(fecha.Mes));
    // An existing entry keeps its number; the save of a new one draws the number it stores.
    if (!Poliza.NotFound) return;
    RunGuarded([&] {
        Poliza.NextNumero(tipo.c_str(), fecha.Anio, fecha.Mes);
        m_numero->ChangeValue(wxString::Format("%li", static_cast<long>(Poliza.Numero)));
    });
}

void dlgPoliza::OpenPartida(int partida)
{
    dlgMoviPoliza editor(this, &Poliza, partida);
    editor.ShowModal();
    LlenaPartidas();
}

void dlgPoliza::OnNuevaPartida(wxCommandEvent&)
{
    LogLine("Nueva Partida");
    OpenPartida(-1);
}

void dlgPoliza::OnEditar(wxCommandEvent&)
{
    if (PartidaAtRow(m_grid, iCurrentRecord) < 0) {
        ShowErrorBox(std::string("Seleccione el registro"));
        return;
    }
    LogLine(RowConcept(iCurrentRecord));
    LogLine("Editar " + std::to_string(iCurrentRecord));
    OpenPartida(iCurrentRecord);
}

void dlgPoliza::EditOrNew()
{
    LogLine(RowConcept(iCurrentRecord));
    if (PartidaAtRow(m_grid, iCurrentRecord) >= 0) {
        LogLine("Editar ..  " + std::to_string(iCurrentRecord));
        OpenPartida(iCurrentRecord);
    } else {
        LogLine("Nueva Partida");
        OpenPartida(-1);
    }
}

void dlgPoliza::OnDobleClick(wxGridEvent& event)
{
    iCurrentRecord = event.GetRow();
    iCurrentCol = event.GetCol();
    EditOrNew();
}

void dlgPoliza::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        if (event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
        EditOrNew();
    }
    event.Skip();
}

void dlgPoliza::OnCharHook(wxKeyEvent& event)
{
    // Insert adds a line and Delete removes one, except in a field being typed in, which keeps its keys (an
    // accelerator would take Delete from the concept and ask to remove a line instead).
    const int key = event.GetKeyCode();
    if ((key == WXK_INSERT || key == WXK_DELETE) && event.GetModifiers() == wxMOD_NONE) {
        const auto* field = dynamic_cast<wxTextCtrl*>(FindFocus());
        if (!field || !field->IsEditable()) {
            wxCommandEvent command(wxEVT_MENU, key == WXK_INSERT ? kInsertId : kEliminarId);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
            return;
        }
    }
    event.Skip();
}

void dlgPoliza::OnCeldaClick(wxGridEvent& event)
{
    iCurrentRecord = event.GetRow();
    iCurrentCol = event.GetCol();
    LogLine("iCurrentRecord " + std::to_string(iCurrentRecord));
    LogLine("iCurrentCol " + std::to_string(iCurrentCol));
    event.Skip();
}

void dlgPoliza::OnEliminar(wxCommandEvent&)
{
    const int row = iCurrentRecord;
    const int position = PartidaAtRow(m_grid, row);
    if (position < 0) {
        ShowErrorBox(std::string("Seleccione el registro"));
        return;
    }
    LogLine(RowConcept(row));
    LogLine("Borrar   " + std::to_string(row));
    if (m_grid->GetCellValue(row, 1).empty()) return;
    if (!AskPregunta("Eliminar Partida ?")) return;
    const int key = PartidaKey(position);
    if (key >= 0) MovimientosPoliza[key].Deleted = 1;
    Poliza.Modified = 1;
    LlenaPartidas();
    // The rows below moved up: the next command must not hit the line that now stands here.
    iCurrentRecord = -1;
    m_grid->ClearSelection();
}

void dlgPoliza::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgPoliza::OnGuardar(wxCommandEvent&)
{
    // An entry is saved only by its own branch: the save would otherwise move it to the login branch.
    if (!Poliza.NotFound && Poliza.SucursalID != gSucursalID) {
        ShowErrorBox(std::string(kOtraSucursal));
        return;
    }
    const cFecha fecha = ReportDate(m_fecha);
    const std::string tipo = TipoLetter();
    bool saved = false;
    RunGuarded([&] {
        AssignField(Poliza.SucursalID, gSucursalID, Poliza.Modified);
        Poliza.SetSerie(ToLatin1CString(m_serie->GetValue()).c_str());
        if (Poliza.NotFound) Poliza.NextNumero(tipo.c_str(), fecha.Anio, fecha.Mes);
        AssignField(Poliza.NumeroInterno, Poliza.Numero, Poliza.Modified);
        Poliza.SetTipoInternoP();
        Poliza.SetTipo(tipo.c_str());
        Poliza.SetFecha(fecha);
        Poliza.LookupPeriodo(fecha.Anio, fecha.Mes);
        wxString concepto = m_concepto->GetValue();
        concepto.Trim(true);
        // Capitals are how this window types a concept; one stored otherwise and shown untouched is kept as it is.
        if (Poliza.NotFound || concepto != m_conceptoMostrado) Poliza.SetConcepto(ToLatin1Upper(concepto).c_str());
        if (!AskRegistrar()) return;

        if (Poliza.NotFound) {
            Poliza.NextNumero(tipo.c_str(), fecha.Anio, fecha.Mes);
            m_numero->ChangeValue(wxString::Format("%li", static_cast<long>(Poliza.Numero)));
            m_numero->SetBackgroundColour(wxColour(255, 0, 0));
            m_numero->SetForegroundColour(wxColour(255, 255, 0));
            Poliza.Insert();
        } else {
            Poliza.Update();
        }
        // The number shown was only a peek: the save drew the one stored, which is read back.
        cPoliza stored;
        stored.PolizaID = Poliza.PolizaID;
        stored.Load();
        if (!stored.NotFound) {
            Poliza.Numero = stored.Numero;
            Poliza.NumeroInterno = stored.NumeroInterno;
            m_numero->ChangeValue(wxString::Format("%li", static_cast<long>(stored.Numero)));
        }
        saved = true;
    });
    if (!saved) return;
    ShowRegistroExitoso("Mensaje");
    if (IsModal()) EndModal(1);
    else SetReturnCode(1);
}
