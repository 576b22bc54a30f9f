// dlgParametrosPrevencion: shows the first record of the parameter catalogue and saves it.
#include "prevention/dlgParametrosPrevencion.h"
#include "common/EditorKeys.h"
#include <algorithm>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "shell/Help.h"
#include "shell/Pictures.h"

namespace {
// Both ids are bound in the event table and handed to SetSaveHelpKeys at the end of the
// constructor. Only kGuardar has a tool in the toolbar; help has no button here.
const int kGuardar = 10007;
const int kAyuda = 10006;
const int kSlotParametros = 47; // the catalogue's slot of CatalogRowCounts

// One page of the notebook: a box with an empty caption holding a two-column grid that starts and ends with
// an empty row.
struct Page
{
    wxPanel* panel;
    // Parent of the labels, fields and check boxes of the page. They are created on the box, not
    // on the panel, because the box's sizer lays them out inside it.
    wxStaticBox* box;
    wxFlexGridSizer* grid;
};

// Two empty texts make one row because the grid has two columns. Call it only when the last row is
// complete: after a lone label, the two cells would split over two rows and shift whatever
// follows.
void AddEmptyRow(wxFlexGridSizer* grid, wxWindow* parent)
{
    for (int i = 0; i < 2; ++i)
        grid->Add(new wxStaticText(parent, wxID_ANY, wxEmptyString), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// The page is added to the notebook once it is filled, so that the notebook is sized for its contents.
Page MakePage(wxNotebook* book)
{
    // Builds panel, box and grid from the outside in and returns them by value. wxWidgets owns the
    // windows through their parents and the sizers through the panel, so Page holds plain pointers
    // and frees nothing.
    Page page;
    page.panel = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    page.box = new wxStaticBox(page.panel, wxID_ANY, wxEmptyString);
    auto* boxSizer = new wxStaticBoxSizer(page.box, wxVERTICAL);
    // Two columns and no fixed number of rows: each label and control pair added later opens a row
    // of its own.
    page.grid = new wxFlexGridSizer(2);
    boxSizer->Add(page.grid);
    AddEmptyRow(page.grid, page.box);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(boxSizer, 0, wxALL, 5);
    page.panel->SetSizer(margin);
    return page;
}

// Fills the left cell of a row, so exactly one control has to be added after it. The caption is
// read as UTF-8, which lets source literals carry accents.
void AddLabel(const Page& page, const char* caption)
{
    page.grid->Add(new wxStaticText(page.box, wxID_ANY, wxString::FromUTF8(caption)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

// A text field accepting maxLength characters, widthUnits digit widths wide.
wxTextCtrl* AddText(const Page& page, const char* caption, int maxLength, int widthUnits, long style = 0)
{
    AddLabel(page, caption);
    auto* field = new wxTextCtrl(page.box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, widthUnits);
    page.grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    return field;
}

// The check box itself has no text: its caption goes to the left column as for the text fields,
// which keeps all the controls aligned in the right one.
wxCheckBox* AddCheck(const Page& page, const char* caption)
{
    AddLabel(page, caption);
    auto* check = new wxCheckBox(page.box, wxID_ANY, wxEmptyString);
    page.grid->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return check;
}

// Returns a std::string by value. ReadControls passes its c_str() straight to a setter, which is
// valid because the temporary lives until the end of that statement; keeping the pointer any
// longer would leave it dangling.
std::string Latin1Text(const wxTextCtrl* field) { return ToLatin1CString(field->GetValue()); }
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgParametrosPrevencion, wxDialog)
    EVT_MENU(kGuardar, dlgParametrosPrevencion::OnGuardar)
    EVT_MENU(kAyuda, dlgParametrosPrevencion::OnAyuda)
wxEND_EVENT_TABLE()
// clang-format on

dlgParametrosPrevencion::dlgParametrosPrevencion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Parametros de prevención"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The order matters from here on: the pages are filled and closed before they join the
    // notebook, the notebook gets its minimum size before the dialog is fitted, and Load runs last
    // because it writes into controls that must exist.
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_TEXT | wxTB_HORZ_LAYOUT);
    toolbar->SetToolBitmapSize(wxSize(27, 27));
    toolbar->AddTool(kGuardar, " F10-Guardar", ToolPicture("guardar"), " Guardar");
    toolbar->Realize();
    top->Add(toolbar, 0, wxEXPAND);

    auto* book = new wxNotebook(this, wxID_ANY);
    top->Add(book, 0, wxEXPAND);
    // These calls only create the panels. The order of the tabs comes from the AddPage calls
    // further down.
    const Page generales = MakePage(book);
    const Page relevantes = MakePage(book);
    const Page inusuales = MakePage(book);
    const Page preocupantes = MakePage(book);

    // "Nombre agente" and "RFC agente:" take no more than the record holds.
    m_claveOrgano = AddText(generales, "Clave organo supervisor:", 20, 21);
    m_nombreAgente = AddText(generales, "Nombre agente", 40, 31);
    m_paternoAgente = AddText(generales, "Paterno agente:", 20, 21);
    m_maternoAgente = AddText(generales, "Materno agente:", 20, 21);
    m_rfcAgente = AddText(generales, "RFC agente:", 15, 21);
    m_curpAgente = AddText(generales, "CURP agente:", 20, 21);
    m_claveEntidad = AddText(generales, "Clave entidad:", 20, 21);
    m_montoUSD = AddText(relevantes, "Monto USD:", 15, 16, wxTE_RIGHT);
    m_abonosPeriodo = AddText(inusuales, "Abonos en el periodo:", 5, 6, wxTE_RIGHT);
    m_liquidacion = AddCheck(inusuales, "Liquidacion en periodo de entrega:");
    m_nivelRiesgo = AddCheck(inusuales, "Considerar nivel de riesgo:");
    m_validarUsuarios = AddCheck(preocupantes, "Validar usuarios:");
    // Closes each grid with its empty row. It has to follow the last field, since the grids are
    // filled strictly in the order of the calls.
    for (const Page* page : {&generales, &relevantes, &inusuales, &preocupantes}) AddEmptyRow(page->grid, page->box);
    book->AddPage(generales.panel, "Generales", true);
    book->AddPage(relevantes.panel, "Relevantes", false);
    book->AddPage(inusuales.panel, "Inusuales", false);
    book->AddPage(preocupantes.panel, "Preocupantes", false);
    // The notebook's best width counts its pages, not its tabs: room for every tab besides.
    int tabs = 0;
    // Each tab counts its text width plus 40 pixels. Captions of 60, 70, 55 and 80 pixels give 265
    // + 160 = 425; if the pages need only 380, the notebook is made at least 425 wide.
    for (size_t i = 0; i < book->GetPageCount(); ++i) tabs += book->GetTextExtent(book->GetPageText(i)).x + 40;
    // The larger of the two widths wins, and -1 leaves the minimum height to the notebook itself.
    book->SetMinSize(wxSize(std::max(book->GetBestSize().x, tabs), -1));

    top->Fit(this);
    // Makes the fitted size the smallest one too: the border can be dragged, but not to a size
    // that cuts off fields.
    top->SetSizeHints(this);
    Centre(wxBOTH);

    Load();

    SetSaveHelpKeys(this, kGuardar, kAyuda);
    m_claveOrgano->SetFocus();
}

void dlgParametrosPrevencion::Load()
{
    // Starts from a blank record flagged as not found. With an empty catalogue it stays so, the
    // fields stay empty, and OnGuardar takes the insert branch.
    m_parametro = cParametroPLD();
    m_parametro.NotFound = 1;
    if (CatalogoParametrosPLD.empty()) return;
    // The parameters as stored now: another user may have changed them since the catalogue was read, and the
    // save sends every one back.
    const cParametroPLD* stored = nullptr;
    const int32_t id = CatalogoParametrosPLD.begin()->first;
    // The reload hands its result out through stored, so both a refused reload and an entry that
    // is no longer there end here, before any control is filled.
    if (!RunGuarded([&] { stored = ReloadCatalogEntry(CatalogoParametrosPLD, id); }) || !stored) return;
    const cParametroPLD& first = *stored;
    LogLine("ParametrosPLDID " + std::to_string(first.ParametroPLDID));
    LogLine("i  0");
    // The dialog edits its own copy. A pointer into the catalogue would not survive OnGuardar,
    // which erases the entry and makes it again, and edits would show in the catalogue before they
    // were written.
    m_parametro.CopyFrom(first);
    LogLine("ParametrosPrevencion " + std::to_string(m_parametro.ParametroPLDID));
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look like
    // typing.
    m_claveOrgano->ChangeValue(FromLatin1(m_parametro.ClaveOrganoSupervisor));
    m_nombreAgente->ChangeValue(FromLatin1(m_parametro.NombreAgente));
    m_paternoAgente->ChangeValue(FromLatin1(m_parametro.PaternoAgente));
    m_maternoAgente->ChangeValue(FromLatin1(m_parametro.MaternoAgente));
    m_rfcAgente->ChangeValue(FromLatin1(m_parametro.RFCAgente));
    m_curpAgente->ChangeValue(FromLatin1(m_parametro.CURPAgente));
    m_claveEntidad->ChangeValue(FromLatin1(m_parametro.ClaveEntidad));
    // A figure stored longer than its field takes typed (the amount's commas and cents) is shown whole.
    ShowFigure(m_montoUSD, AmountToText(RoundAmount(m_parametro.MontoUSD)));
    ShowFigure(m_abonosPeriodo, wxString::Format("%i", m_parametro.AbonosPeriodo));
    // The record keeps the three switches as numbers; anything other than 0 ticks the box.
    m_liquidacion->SetValue(m_parametro.LiquidacionPeriodoEntrega != 0);
    m_nivelRiesgo->SetValue(m_parametro.ConsiderarNivelRiesgo != 0);
    m_validarUsuarios->SetValue(m_parametro.ValidarUsuarios != 0);
}

// The counterpart of Load: a field added to the dialog has to be handled in both, or it would be
// shown and never saved. OnGuardar looks at Modified right after this call, so values must go
// through the setters and not straight into the members.
void dlgParametrosPrevencion::ReadControls()
{
    m_parametro.SetClaveOrganoSupervisor(Latin1Text(m_claveOrgano).c_str());
    m_parametro.SetNombreAgente(Latin1Text(m_nombreAgente).c_str());
    m_parametro.SetPaternoAgente(Latin1Text(m_paternoAgente).c_str());
    m_parametro.SetMaternoAgente(Latin1Text(m_maternoAgente).c_str());
    m_parametro.SetRFCAgente(Latin1Text(m_rfcAgente).c_str());
    m_parametro.SetCURPAgente(Latin1Text(m_curpAgente).c_str());
    m_parametro.SetClaveEntidad(Latin1Text(m_claveEntidad).c_str());
    // The field shows the amount as formatted text, so it is parsed back to a number before it is
    // stored.
    m_parametro.SetMontoUSD(ParseAmount(m_montoUSD->GetValue()).Valor);
    m_parametro.SetAbonosPeriodo(FieldNumber(m_abonosPeriodo->GetValue()));
    m_parametro.SetLiquidacionPeriodoEntrega(m_liquidacion->GetValue());
    m_parametro.SetConsiderarNivelRiesgo(m_nivelRiesgo->GetValue());
    m_parametro.SetValidarUsuarios(m_validarUsuarios->GetValue());
}

void dlgParametrosPrevencion::OnGuardar(wxCommandEvent&)
{
    // Set only by the last statement of the guarded block. An unchanged record, a missing key, a
    // declined question or a failed write all leave it false, and the dialog stays open with what
    // was typed.
    bool saved = false;
    // The record is written from a copy: a failed write leaves the edit record as it was, modified.
    RunGuarded([&] {
        LogLine(std::to_string(CatalogRowCounts[kSlotParametros]));
        ReadControls();
        // Nothing was changed, so nothing is asked or written and the dialog stays open.
        if (!m_parametro.Modified) return;
        // The supervisor's key is the one field that must be filled in; the others are passed on
        // even when empty. The test comes before the question, so the user is not asked to confirm
        // a record that cannot be saved.
        if (m_parametro.ClaveOrganoSupervisor[0] == '\0') ::Raise("No ha especificado la clave del organismo");
        if (!AskRegistrar()) return;
        cParametroPLD written;
        written.CopyFrom(m_parametro);
        // NotFound tells a record that was never stored from one that was loaded, and so chooses
        // between insert and update.
        if (written.NotFound) {
            written.Insert();
            // The catalogue is touched only after the database took the record, and the key is
            // read from the copy that was inserted, not from m_parametro.
            CatalogoParametrosPLD[written.ParametroPLDID].CopyFrom(written);
            // Only an insert adds to the count; the update below replaces an entry and leaves the
            // number as it was.
            ++CatalogRowCounts[kSlotParametros];
        } else {
            written.Update();
            // The entry is dropped first so that the copy goes into a newly made one and nothing
            // of the old entry remains.
            CatalogoParametrosPLD.erase(written.ParametroPLDID);
            CatalogoParametrosPLD[written.ParametroPLDID].CopyFrom(written);
        }
        m_parametro.CopyFrom(written);
        saved = true;
    });
    if (!saved) return;
    ShowRegistroExitoso();
    // EndModal may be called only on a dialog run with ShowModal. Shown any other way, the dialog
    // sets the same return code and hides itself.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void dlgParametrosPrevencion::OnAyuda(wxCommandEvent&) { ShowHelpTopic(12); }
