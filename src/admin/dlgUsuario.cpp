// dlgUsuario on cUsuario, cPermisoModulo, CatalogoUsuarios and the module catalogue.
#include "admin/dlgUsuario.h"
#include "clients/ExpedienteControls.h"
#include "common/AccountChoice.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cCliente.h"
#include "model/cPermisoModulo.h"
#include "shell/Help.h"
#include <iterator>
#include <string>
#include <vector>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {
const int kLabelId = 10004;
const int kFieldId = 10005;
const int kSucursalId = 10006;
const int kDepartamentoId = 10007;
const int kCuentaId = 10008;
const int kAyudaId = 10009;
const int kBuscarId = 10010;
const int kGuardarId = 10011;
const int kFechaId = 10012;
const int kHelpTopic = 13;
// The users' place in CatalogRowCounts, raised by OnGuardar when a user is inserted.
const int kUsuariosSlot = 5;

// Columns of a permission table.
enum { ColClave, ColNombre, ColPermiso, ColCount };

const wxColour kGris(180, 180, 180);
const wxColour kAzul(0, 0, 150);

wxStaticText *Label(wxWindow *parent, const char *utf8)
{
    return new wxStaticText(parent, kLabelId, wxString::FromUTF8(utf8));
}

// A field the user only reads: right-aligned, grey with dark blue text.
wxTextCtrl *ReadOnlyField(wxWindow *parent, int units)
{
    wxTextCtrl *field = MakeExpedienteField(parent, 10, units, FieldLook::ReadOnly, wxTE_RIGHT);
    field->SetBackgroundColour(kGris);
    field->SetForegroundColour(kAzul);
    return field;
}

// The entry at a position of an ordered map, or end().
template <class Map> typename Map::const_iterator AtPosition(const Map &map, int position)
{
    // A list with no selection reports -1, which gives end(), as does a position past the last:
    // with three entries only 0, 1 and 2 are found. Callers must compare with end() before using
    // the result.
    if (position < 0 || static_cast<size_t>(position) >= map.size())
        return map.end();
    return std::next(map.begin(), position);
}

// The leading digits of a field as a number (0 when there are none).
int32_t LeadingNumber(const wxTextCtrl *field)
{
    return ReportNumber(field->GetValue());
}
} // namespace

// The MenuID whose modules each tab shows, index for index with kTabCaption, m_tables and
// m_models. The numbers are not the tab's place plus one throughout: the ninth tab, "Prevención",
// shows menu 11. Modules of a menu not listed here appear on no tab, so this window neither offers
// nor changes their permission.
const int dlgUsuario::kMenuOfTab[kTabs] = {1, 2, 3, 4, 5, 6, 7, 8, 11};
// In the order of kMenuOfTab; a tab added or moved has to change in both arrays.
const char *const dlgUsuario::kTabCaption[kTabs] = {"     Inicio",  "Promoción",   "Caja",     "Tesoreria", "Prestamos",
                                                    "Contabilidad", "Inversiones", "Cobranza", "Prevención"};

// Opens with a new user for row -1, otherwise with the user at that position of CatalogoUsuarios.
// The layout comes first because both ways fill its controls, and the handlers come last, so that
// filling the lists is not taken for a choice of the user.
dlgUsuario::dlgUsuario(wxWindow *parent, int row)
    : wxDialog(parent, wxID_ANY, "Usuario", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_rowHeader("", 0, wxALIGN_LEFT)
{
    m_usuario.Clear();
    BuildLayout();
    if (row == -1)
        StartNewUser();
    else
        ShowStoredUser(row);

    SetSaveSearchHelpKeys(this, kGuardarId, kBuscarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgUsuario::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgUsuario::OnBuscarCliente, this, kBuscarId);
    Bind(wxEVT_MENU, &dlgUsuario::OnAyuda, this, kAyudaId);
    Bind(wxEVT_COMBOBOX, &dlgUsuario::OnSucursal, this, kSucursalId);
    Bind(wxEVT_COMBOBOX, &dlgUsuario::OnDepartamento, this, kDepartamentoId);
    Bind(wxEVT_COMBOBOX, &dlgUsuario::OnCuenta, this, kCuentaId);
    Bind(wxEVT_DATE_CHANGED, &dlgUsuario::OnFechaCambioPassword, this, kFechaId);
    for (wxAdvTable *table : m_tables)
        table->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &dlgUsuario::OnCellLeftClick, this);
    m_nombre->SetFocus();
}

dlgUsuario::~dlgUsuario() = default;

// A constructor has no result to report failure with, so StartNewUser leaves m_abandoned set when
// it gets no serie. The window is then not shown at all, and the caller sees the same answer as
// for a cancelled one.
int dlgUsuario::ShowModal()
{
    if (m_abandoned)
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void dlgUsuario::BuildLayout()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());

    auto *box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow *area = box->GetStaticBox();
    auto *grid = new wxFlexGridSizer(4);

    wxArrayString sucursales, departamentos;
    // Both lists are filled in the order of their map, which lets OnSucursal and OnDepartamento
    // turn a selected position back into the entry with AtPosition.
    for (const auto &entry : CatalogoSucursales)
        sucursales.Add(FromLatin1(entry.second.Nombre));
    for (const auto &entry : CatalogoDepartamentos)
        departamentos.Add(FromLatin1(entry.second.Descripcion));
    m_sucursal = MakeExpedienteList(area, kSucursalId, 300, sucursales);
    m_departamento = MakeExpedienteList(area, kDepartamentoId, 300, departamentos);
    m_cuenta = MakeExpedienteList(area, kCuentaId, 300, AccountChoiceEntries(" "));

    m_clave = MakeExpedienteField(area, 20, 21);
    auto *claveCell = new wxFlexGridSizer(1, 2, 0, 0);
    claveCell->Add(m_clave, ExpedienteCell());
    auto *buscar = new wxToolBar(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    AddReportTool(buscar, kBuscarId, wxEmptyString, "Buscar", "buscar");
    buscar->Realize();
    claveCell->Add(buscar, wxSizerFlags().Expand());

    // One less than the array, whose last byte is the terminator; the limit follows the record if
    // the array is resized.
    m_usuarioId = MakeExpedienteField(area, sizeof m_usuario.UsuarioID - 1, 21, FieldLook::Required);
    // The record holds 35 characters: a 36th is refused as it is typed, never cut on the way.
    m_password = MakeExpedienteField(area, sizeof m_usuario.Password - 1, 30, FieldLook::Required, wxTE_PASSWORD);
    m_nombre = MakeExpedienteField(area, 80, 31, FieldLook::Required);
    m_folio = ReadOnlyField(area, 11);
    m_serie = ReadOnlyField(area, 11);
    m_factura = ReadOnlyField(area, 11);
    // A starting date only: StartNewUser puts today in its place and ShowStoredUser the stored
    // date. The control is disabled, yet TakeRecord still reads its value.
    m_fecha = MakeExpedienteDatePicker(area, kFechaId, wxDateTime(1, wxDateTime::Jan, 1900));
    m_fecha->Disable();
    m_activo = new wxCheckBox(area, kFieldId, wxEmptyString);

    // The grid has four columns, so a line is two pairs of label and control; the cells are filled
    // strictly in the order they are added.
    grid->Add(Label(area, "Sucursal:"), ExpedienteCell());
    grid->Add(m_sucursal, ExpedienteCell());
    grid->Add(Label(area, "   Clave:"), ExpedienteCell());
    grid->Add(claveCell);
    AddPair(grid, Label(area, "Departamento:"), m_departamento);
    AddPair(grid, Label(area, "   Cuenta:"), m_cuenta);
    AddPair(grid, Label(area, "Usuario:"), m_usuarioId);
    AddPair(grid, Label(area, "   Password:"), m_password);
    AddPair(grid, Label(area, "Nombre:"), m_nombre);
    // This empty label and the spacer after it fill the third and fourth cell beside "Nombre:".
    // Without both, "Folio:" would start on that line and all later pairs would shift.
    grid->Add(new wxStaticText(area, kLabelId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
              wxSizerFlags().Border(wxALL, 5));
    grid->AddSpacer(0);
    AddPair(grid, Label(area, "Folio:"), m_folio);
    AddPair(grid, Label(area, "  Serie:"), m_serie);
    AddPair(grid, Label(area, "Factura :"), m_factura);
    AddPair(grid, Label(area, "Ultimo Cambio Password:"), m_fecha);
    grid->Add(Label(area, "Activo:"), ExpedienteCell());
    grid->Add(m_activo, wxSizerFlags().CentreVertical().Border(wxALL, 5));
    box->Add(grid, wxSizerFlags().Border(wxALL, 5));
    top->Add(box, wxSizerFlags().Border(wxALL, 5).CentreHorizontal());

    BuildTabs(top);
    SetSizerAndFit(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

// Makes one page per tab, each with its own table and data model. The permissions themselves come
// later, from FillPermisos.
void dlgUsuario::BuildTabs(wxSizer *top)
{
    m_tabs = new wxNotebook(this, wxID_ANY);
    // In the order of ColClave, ColNombre and ColPermiso, by which the cells are filled and read.
    const wxAdvHdrCell columns[ColCount] = {wxAdvHdrCell("Clave", 100, wxALIGN_LEFT),
                                            wxAdvHdrCell("Nombre", 570, wxALIGN_LEFT),
                                            wxAdvHdrCell("*", 100, wxALIGN_CENTRE_HORIZONTAL)};
    for (int t = 0; t < kTabs; ++t) {
        auto *panel = new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        m_tabs->AddPage(panel, wxString::FromUTF8(kTabCaption[t]), t == 0);
        auto *table = new wxAdvTable(panel, wxID_ANY, wxPoint(0, 0), wxSize(800, 300));
        // The model is sized from the same header cells that Create gets below, so both start with
        // equal rows and columns. The rows made here are placeholders, which StartNewUser and
        // FillPermisos remove.
        auto *model = new wxAdvDefaultTableDataModel(CountLeafHeaderCells(1, &m_rowHeader),
                                                     CountLeafHeaderCells(ColCount, columns));
        table->Create(model, &m_rowHeader, columns, ColCount, "");
        table->SetRowSelectMode();
        table->m_colsResizable = true;
        panel->SetMinSize(wxSize(800, 300));
        // Table and model are kept under the same index t, so FillPermisos can be given the pair
        // with the matching kMenuOfTab entry.
        m_tables[t] = table;
        m_models[t] = model;
    }
    top->Add(m_tabs, wxSizerFlags().Expand());
}

// Prepares an empty record with a serie of its own, the session's branch and today as password
// date. The tables stay empty until a department is chosen, because that choice decides which
// permissions start ticked.
void dlgUsuario::StartNewUser()
{
    m_usuario.Clear();
    // Makes OnGuardar insert rather than update, and is passed by OnDepartamento as the nuevo
    // argument of FillPermisos.
    m_usuario.NotFound = 1;
    // Notes client 0 with an empty key as what the field shows, so a save with the key left empty
    // keeps 0 and looks nothing up.
    m_claveMostrada.Show(0, wxEmptyString);
    // A new user starts from no permissions: nothing of a user edited earlier comes along.
    PermisosUsuario.clear();
    try {
        // The serie is the key of the user in CatalogoUsuarios and goes into each permission made
        // by FillPermisos, so without one there is no point in going on.
        m_usuario.SetSerie(m_usuario.NextSerie());
    } catch (const ZelvoError &e) {
        ShowErrorBox(e.Text());
        m_abandoned = true;
        return;
    }
    m_serie->ChangeValue(FromLatin1(m_usuario.Serie));
    // The shown name and the record's id are set separately: OnSucursal stores an id only when the
    // user picks a branch, and one who keeps this default picks nothing.
    ShowChoiceText(m_sucursal, gNombreSucursal);
    if (m_usuario.SucursalID != gSucursalID) {
        m_usuario.SucursalID = gSucursalID;
        m_usuario.Modified = 1;
    }
    LogLine("SucursalID " + std::to_string(m_usuario.SucursalID));
    for (int t = 0; t < kTabs; ++t) {
        m_tables[t]->RemoveRows(0, m_tables[t]->GetRowCount());
        m_models[t]->m_values.clear();
        m_models[t]->m_types.clear();
    }
    cFecha hoy;
    hoy.Today();
    ShowReportDate(m_fecha, hoy);
    // Stored as well as shown, so the record holds the date even before TakeRecord reads the
    // picker.
    m_usuario.SetFechaCambioPassword(hoy);
}

void dlgUsuario::ShowStoredUser(int row)
{
    // The user as stored now: another administrator may have changed his "Activo", account or branch since the
    // list was read, and the save sends them all back.
    const cUsuario *stored = nullptr;
    auto entry = AtPosition(CatalogoUsuarios, row);
    // A row that is no position in the map gives end() and skips the reload. A reload that throws
    // leaves stored null, so both cases go on to the same branch below.
    if (entry != CatalogoUsuarios.end()) {
        // The row alone: the window reads the permissions itself.
        const auto row = [](cUsuario &u) { u.LoadRow(); };
        RunGuarded([&] { stored = ReloadCatalogEntry(CatalogoUsuarios, entry->first, row); });
    }
    if (!stored) {
        // No user stands at that position (or none can be read there): a cleared record that is not new, which a
        // save refuses.
        SetListEnabled(m_departamento, false);
        return;
    }
    // The window edits its own copy; the catalogue's entry changes only when OnGuardar has saved.
    m_usuario.CopyFrom(*stored);
    // An empty password stands for "keep the present one". It is set before Modified is cleared,
    // so that it does not count as a change.
    m_usuario.SetPassword("");
    m_usuario.Modified = 0;
    m_usuario.NotFound = 0;
    // The FillPermisos calls below show what is in PermisosUsuario, so the permissions have to be
    // read before them.
    m_usuario.LoadPermisos();
    // The user id of a stored user can be read but not changed; TakeRecord then takes back the
    // same text.
    m_usuarioId->Disable();

    LogLine(std::string("Usuario ") + m_usuario.Nombre);
    LogLine("SucursalID =" + std::to_string(m_usuario.SucursalID));
    if (const cSucursal *sucursal = CatalogEntry(CatalogoSucursales, m_usuario.SucursalID)) {
        LogLine(std::string("Nombre sucursal ") + sucursal->Nombre);
        ShowChoiceText(m_sucursal, FromLatin1(sucursal->Nombre));
    }
    // A department or branch that its catalogue lacks leaves the list without text, while the id
    // stays in the record.
    if (const cCatalogo *departamento = CatalogEntry(CatalogoDepartamentos, m_usuario.DepartamentoID))
        ShowChoiceText(m_departamento, FromLatin1(departamento->Descripcion));
    SetChoiceText(m_cuenta, AccountCodeText(m_usuario.Cuenta));

    LogLine("lClienteID -> " + std::to_string(m_usuario.ClienteID));
    if (m_usuario.ClienteID >= 1)
        LoadClaveCliente(m_usuario.ClienteID);
    m_clienteId = m_usuario.ClienteID;
    // Has to follow LoadClaveCliente, as it notes the key just as the field shows it, together
    // with the client's id. If the key could not be read, the field is empty and that empty text
    // is noted with, say, client 25; a save that leaves the field alone still keeps 25.
    m_claveMostrada.Show(m_usuario.ClienteID, m_clave->GetValue());
    m_usuarioId->ChangeValue(FromLatin1(m_usuario.UsuarioID));
    m_nombre->ChangeValue(FromLatin1(m_usuario.Nombre));
    m_folio->ChangeValue(wxString::Format("%li", static_cast<long>(m_usuario.Folio)));
    m_serie->ChangeValue(FromLatin1(m_usuario.Serie));
    m_factura->ChangeValue(wxString::Format("%li", static_cast<long>(m_usuario.Factura)));
    ShowReportDate(m_fecha, m_usuario.FechaCambioPassword);
    m_activo->SetValue(m_usuario.Activo != 0);
    LoadPassword(m_usuario.Serie);
    // With nuevo at 0 the rows come from PermisosUsuario, and the department argument is not
    // looked at.
    for (int t = 0; t < kTabs; ++t)
        FillPermisos(m_tables[t], 0, kMenuOfTab[t], 0, m_models[t]);
    SetListEnabled(m_departamento, false);
}

// Shows the key of a client by its id. No row or a database error leaves the key empty, and the
// window opens all the same.
void dlgUsuario::LoadClaveCliente(long clienteId)
{
    LogLine("ClienteID -> " + std::to_string(clienteId));
    std::string clave;
    try {
        RunCommand(FormatCommand("select * from fbuscaclavecliente(%li)", clienteId), Echo::Bare);
        // Copied into a string here, before the session's result is dropped below.
        if (ResultRows() > 0)
            clave = ResultValue(0, 0);
    } catch (const ZelvoError &e) {
        LogLine(e.Text()); // shown as no key
    }
    SetSessionResult(nullptr);
    // Cut to 20 characters, the length m_clave was made to take.
    m_clave->ChangeValue(FromLatin1(clave.substr(0, 20)));
}

void dlgUsuario::LoadPassword(const char *serie)
{
    // The database never gives a password back (an empty text): the field starts empty, and a save with
    // it empty keeps the password the user has.
    LogLine("Password");
    // Starts empty and as large as the record's own field, so no row or an error gives an empty
    // password, and CopyBounded has the right limit.
    char password[sizeof m_usuario.Password] = "";
    try {
        RunCommand(FormatCommand("select * from susuariopassword('%s')", serie), Echo::Bare);
        if (ResultRows() > 0)
            CopyBounded(password, ResultValue(0, 0));
    } catch (const ZelvoError &e) {
        LogLine(e.Text());
    }
    SetSessionResult(nullptr);
    LogLine("Password");
    m_password->ChangeValue(FromLatin1(password));
}

// Fills one tab with the modules of one menu. With nuevo at 1 the rows come from the module
// catalogue, and a permission is made for each; otherwise they come from the permissions in
// PermisosUsuario. The rows are gathered first, because the table needs their number before the
// cells can be written.
void dlgUsuario::FillPermisos(wxAdvTable *table, int nuevo, int menu, int departamentoId,
                              wxAdvDefaultTableDataModel *model)
{
    LogLine("Llega aqui");
    // The table's rows and the model's values and types are emptied together; whatever remained of
    // an earlier fill would sit beside the new rows.
    table->RemoveRows(0, table->GetRowCount());
    model->m_values.clear();
    model->m_types.clear();
    std::vector<std::array<wxString, ColCount>> rows;
    if (nuevo == 1) {
        for (const auto &[id, modulo] : CatalogoModulos) {
            if (modulo.MenuID != menu)
                continue;
            // A module starts ticked when it belongs to the chosen department: with department 4,
            // a module whose DepartamentoID is 4 gets "1" and one of department 2 gets "0".
            rows.push_back({wxString::Format("%i", id), FromLatin1(modulo.Descripcion),
                            modulo.DepartamentoID == departamentoId ? "1" : "0"});
            // Modules left unticked get an entry too, with 0. CollectPermisos only updates ids
            // already in the map, so without an entry a box ticked later would be lost.
            cPermisoModulo permiso;
            permiso.Clear();
            permiso.SetSerie(m_usuario.Serie);
            permiso.ModuloID = id;
            permiso.Permiso = modulo.DepartamentoID == departamentoId ? 1 : 0;
            permiso.Modified = 1;
            PermisosUsuario.emplace(id, permiso); // an entry already there stays
        }
    } else {
        for (const auto &[id, permiso] : PermisosUsuario) {
            // A permission whose module is no longer in the catalogue, or belongs to another menu,
            // gets no row on this tab; its entry stays in the map untouched.
            const cModulo *modulo = CatalogEntry(CatalogoModulos, permiso.ModuloID);
            if (!modulo || modulo->MenuID != menu)
                continue;
            rows.push_back({wxString::Format("%i", modulo->ModuloID), FromLatin1(modulo->Descripcion),
                            permiso.Permiso > 0 ? "1" : "0"});
        }
    }
    const int n = static_cast<int>(rows.size());
    // With no modules the table stays empty, and no insertion of zero rows is asked for.
    if (n > 0) {
        model->InsertRows(0, n);
        // One header cell per row, copies of m_rowHeader, so the table has as many row headers as
        // the model has rows.
        std::vector<wxAdvHdrCell> labels(n, m_rowHeader);
        table->InsertHeaderCells(n, table->m_rowHeaders, table, labels.data(), -1, true);
        // Written straight into the model's storage, which must already have its n rows from
        // InsertRows.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < ColCount; ++c)
                model->m_values[r][c] = rows[r][c];
    }
    static const int kinds[ColCount] = {wxADV_TYPE_LEFT, wxADV_TYPE_LEFT, wxADV_TYPE_BOOL};
    for (int c = 0; c < ColCount; ++c) {
        for (int r = 0; r < model->GetRowCount(); ++r)
            model->SetCellFormat(r, c, kinds[c]);
        // The values were put in without the table's knowledge, so it has to be told before the
        // layout is worked out again.
        model->NotifyTableChanged();
    }
    table->RecomputeLayout();
}

// Takes the ticks of one tab back into PermisosUsuario, finding the entry by the id in the first
// column. Only a permission that differs is changed and marked; a row whose id is not in the map
// is passed over.
void dlgUsuario::CollectPermisos(wxAdvDefaultTableDataModel *, wxAdvTable *table)
{
    for (int r = 0; r < table->GetRowCount(); ++r) {
        auto it = PermisosUsuario.find(ReportNumber(table->GetCellValue(r, ColClave)));
        if (it == PermisosUsuario.end())
            continue;
        const int32_t permiso = ReportNumber(table->GetCellValue(r, ColPermiso));
        if (permiso != it->second.Permiso) {
            it->second.Permiso = permiso;
            it->second.Modified = 1;
        }
    }
}

// Copies the fields into m_usuario before the check. Branch, department and account are not read
// here, because their handlers stored them at the moment of choice. It may throw, as finding a
// client by key can ask the database, so it runs inside OnGuardar's guard.
void dlgUsuario::TakeRecord()
{
    m_usuario.SetUsuarioID(ToLatin1CString(m_usuarioId->GetValue()).c_str());
    m_usuario.SetNombre(ToLatin1CString(m_nombre->GetValue()).c_str());
    // The field is read-only, and an empty one counts as 0; the comparison keeps Modified from
    // being set for an equal number.
    if (LeadingNumber(m_folio) != m_usuario.Folio) {
        m_usuario.Folio = LeadingNumber(m_folio);
        m_usuario.Modified = 1;
    }
    m_usuario.SetSerie(ToLatin1CString(m_serie->GetValue()).c_str());
    m_usuario.SetPassword(ToLatin1CString(m_password->GetValue()).c_str());
    if (LeadingNumber(m_factura) != m_usuario.Factura) {
        m_usuario.Factura = LeadingNumber(m_factura);
        m_usuario.Modified = 1;
    }
    m_usuario.SetFechaCambioPassword(ReportDate(m_fecha));
    const unsigned char activo = m_activo->GetValue() ? 1 : 0;
    if (activo != m_usuario.Activo) {
        m_usuario.Activo = activo;
        m_usuario.Modified = 1;
    }
    // The client of the key typed now (0 when the key is empty or names no client); the stored one while the
    // field shows what it was opened with.
    m_clienteId = 0;
    const std::string clave = ToLatin1CString(m_clave->GetValue());
    // Compares the text and not the id, so an untouched key costs no lookup and keeps the client
    // even when its key could not be shown.
    if (m_claveMostrada.Unchanged(m_clave->GetValue())) {
        m_clienteId = m_claveMostrada.ClienteId();
    } else if (!clave.empty()) {
        cCliente cliente;
        cliente.Clear();
        cliente.LoadByClave(clave.c_str());
        if (!cliente.NotFound)
            m_clienteId = cliente.ClienteID;
    }
    // Assigned without marking the record as changed; OnGuardar sets Modified itself once the
    // fields are taken.
    m_usuario.ClienteID = static_cast<int32_t>(m_clienteId);
}

// Takes the fields and ticks, checks them, asks, writes to the database and then brings the two
// user maps in line with it. The maps come after the write, so a save that throws leaves them as
// they were, and the window stays open because saved is still false.
void dlgUsuario::OnGuardar(wxCommandEvent &)
{
    bool saved = false;
    RunGuarded([&] {
        LogLine(std::to_string(CatalogRowCounts[kUsuariosSlot]));
        TakeRecord();
        // All tabs are gathered before the write, whichever one is showing, since the permissions
        // are saved along with the user.
        for (int t = 0; t < kTabs; ++t)
            CollectPermisos(m_models[t], m_tables[t]);
        // Every confirmed save writes the role, the row and the permissions.
        m_usuario.Modified = 1;
        m_usuario.Validate();
        if (!AskRegistrar())
            return;
        // The catalogue never keeps a password.
        cUsuario entry;
        // NotFound separates a new user from a stored one; only the first adds to the count.
        if (m_usuario.NotFound) {
            m_usuario.Insert();
            entry.CopyFrom(m_usuario);
            // Emptied in the copy meant for the catalogue, not in m_usuario.
            entry.SetPassword("");
            CatalogoUsuarios[m_usuario.Serie].CopyFrom(entry);
            ++CatalogRowCounts[kUsuariosSlot];
        } else {
            m_usuario.Update();
            auto it = CatalogoUsuarios.find(m_usuario.Serie);
            if (it != CatalogoUsuarios.end()) {
                LogLine("Encontrado");
                // The old entry is removed and a fresh one filled below, so nothing of it remains.
                // A serie missing from the map is simply added.
                CatalogoUsuarios.erase(it);
            }
            entry.CopyFrom(m_usuario);
            entry.SetPassword("");
            CatalogoUsuarios[m_usuario.Serie].CopyFrom(entry);
        }
        // The by-name map feeds the group loan's promoter and manager pickers: made again as the login makes
        // it (serie order, the first of a repeated name kept), so a renamed user leaves its old name behind.
        CatalogoUsuariosPorNombre.clear();
        for (const auto &[serie, usuario] : CatalogoUsuarios) {
            // try_emplace leaves an existing entry alone: if series A1 and A2 both carry the name
            // ANA, A1 comes first and stays, and added is false for A2.
            auto [named, added] = CatalogoUsuariosPorNombre.try_emplace(std::string(usuario.Nombre));
            if (added)
                named->second.CopyFrom(usuario);
        }
        saved = true;
    });
    if (saved) {
        // The typed password is wiped from the field before the window closes.
        m_password->Clear();
        // EndModal may be called only on a window shown with ShowModal; one shown otherwise is
        // closed directly.
        if (IsModal())
            EndModal(wxID_OK);
        else
            Close(true);
    }
}

void dlgUsuario::OnBuscarCliente(wxCommandEvent &)
{
    // The key's text is what counts: TakeRecord sets m_clienteId to 0 and works it out again from
    // the field.
    ClientKeyLookup(this, m_clave, m_clienteId);
}

void dlgUsuario::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}

// Turns the chosen position into the branch's id and stores it at once. The id is compared first,
// so picking the branch the user already has does not mark a change.
void dlgUsuario::OnSucursal(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    auto it = AtPosition(CatalogoSucursales, event.GetSelection());
    if (it == CatalogoSucursales.end())
        return;
    LogLine("Sucursal " + std::to_string(it->first));
    if (m_usuario.SucursalID != it->first) {
        m_usuario.SucursalID = it->first;
        m_usuario.Modified = 1;
    }
}

void dlgUsuario::OnDepartamento(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    auto it = AtPosition(CatalogoDepartamentos, event.GetSelection());
    if (it != CatalogoDepartamentos.end()) {
        LogLine("Departamento " + std::to_string(it->first));
        // Stored before the tables are filled, because the loop below passes the record's
        // department on to FillPermisos.
        if (m_usuario.DepartamentoID != it->first) {
            m_usuario.DepartamentoID = it->first;
            m_usuario.Modified = 1;
        }
        // NotFound serves as nuevo here. The list is disabled for a stored user, so a choice comes
        // from a new one, with NotFound at 1, and the tables are built from the module catalogue.
        for (int t = 0; t < kTabs; ++t)
            FillPermisos(m_tables[t], m_usuario.NotFound, kMenuOfTab[t], m_usuario.DepartamentoID, m_models[t]);
    }
    // The department is chosen once.
    SetListEnabled(m_departamento, false);
}

void dlgUsuario::OnCuenta(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    // The position only makes sure that an account was chosen and names it in the log; the code
    // stored below is taken from the list's text.
    auto it = AtPosition(CatalogoCuentas, event.GetSelection());
    if (it == CatalogoCuentas.end())
        return;
    LogLine(std::string("Cuenta ") + it->second.Cuenta);
    m_usuario.SetCuenta(AccountCodeOf(m_cuenta->GetValue()).c_str());
}

void dlgUsuario::OnFechaCambioPassword(wxDateEvent &)
{
    m_usuario.SetFechaCambioPassword(ReportDate(m_fecha));
}

void dlgUsuario::OnCellLeftClick(wxGridEvent &event)
{
    LogLine("Renglon " + std::to_string(event.GetRow()));
    LogLine("Columna " + std::to_string(event.GetCol()));
    // Lets the click go on to the table's own handling, which would not see it otherwise; this
    // handler only writes to the log.
    event.Skip();
}
