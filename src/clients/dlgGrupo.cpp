// dlgGrupo on cGrupo, cIntegrante, sintegrantesgrupo and the client search.
#include "clients/dlgGrupo.h"
#include "common/EditorKeys.h"
#include <vector>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/dlgBusqueda.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cIntegrante.h"
#include "shell/Help.h"

namespace {
const int kGuardarId = 10005;
const int kNuevoId = 10006;
const int kFieldId = 10007;
const int kSucursalId = 10008;
const int kAyudaId = 10009;
const int kHelpTopic = 22;
const int kGruposSlot = 2;

wxStaticText* Caption(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, text); }

std::string UpperLatin1(const wxTextCtrl* field) { return ToLatin1Upper(field->GetValue()); }

// The members of a group as the window lists them; their client's key and name (columns 2 and 3) belong to the
// client's file, which the group's save does not write.
std::string MembersCommand(int grupoId) { return FormatCommand("select * from sintegrantesgrupo(%i,%i);", grupoId, 0); }
const std::vector<int> kClientColumns = {dlgGrupo::ColClave, dlgGrupo::ColNombre};

// The name as the database stores it: blanks at its ends do not make another group.
std::string TrimmedUpperLatin1(const wxTextCtrl* field)
{
    return ToLatin1Upper(field->GetValue().Trim(true).Trim(false));
}

// A key as the table shows it, for comparing two members: blanks around it and letter case do not count.
wxString KeyOf(const wxString& clave) { return wxString(clave).Trim(true).Trim(false).Upper(); }
} // namespace

dlgGrupo::dlgGrupo(wxWindow* parent, int grupoId)
    : wxDialog(parent, wxID_ANY, "Grupo", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_rowHeader("")
{
    BuildLayout();
    if (grupoId == -1) {
        m_grupo = cGrupo();
        m_grupo.NotFound = 1;
        ShowChoiceText(m_sucursal, gNombreSucursal.Upper());
        AssignField(m_grupo.SucursalID, gSucursalID, m_grupo.Modified);
        LogLine("SucursalID " + std::to_string(m_grupo.SucursalID));
        FillIntegrantes(-1); // no rows
    } else {
        // A group that is not there (gone meanwhile, or no group at all) cannot be edited: saving it would
        // write a group nobody asked for.
        bool read = RunGuarded([&] {
            AssignField(m_grupo.GrupoID, grupoId, m_grupo.Modified);
            m_grupo.Load();
        });
        if (!read || grupoId < 1 || m_grupo.NotFound) {
            if (read)
                ShowErrorBox(Latin1("No existe el grupo ") + std::to_string(grupoId));
            m_loadFailed = true;
        } else {
            LogLine(std::string("Grupo ") + m_grupo.Nombre);
            const cSucursal* sucursal = CatalogEntry(CatalogoSucursales, m_grupo.SucursalID);
            ShowChoiceText(m_sucursal, sucursal ? FromLatin1(sucursal->Nombre) : wxString());
            m_nombre->ChangeValue(FromLatin1(m_grupo.Nombre));
            m_horaPago->ChangeValue(FromLatin1(m_grupo.HoraPago));
            // Without its members the group is not opened: a save would store it with none.
            if (!FillIntegrantes(m_grupo.GrupoID)) m_loadFailed = true;
        }
    }
    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgGrupo::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgGrupo::OnNuevoIntegrante, this, kNuevoId);
    Bind(wxEVT_MENU, &dlgGrupo::OnAyuda, this, kAyudaId);
    m_sucursal->Bind(wxEVT_COMBOBOX, &dlgGrupo::OnSucursal, this);
    m_nombre->SetFocus();
}

int dlgGrupo::ShowModal()
{
    if (m_loadFailed)
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void dlgGrupo::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2);
    wxArrayString sucursales;
    for (const auto& entry : CatalogoSucursales) sucursales.Add(FromLatin1(entry.second.Nombre));
    m_sucursal = MakeReportChoice(area, kSucursalId, 200, sucursales);
    m_nombre = new wxTextCtrl(area, kFieldId);
    m_nombre->SetMaxLength(50);
    SetWidthInUnits(m_nombre, 41);
    m_horaPago = new wxTextCtrl(area, kFieldId);
    m_horaPago->SetMaxLength(5);
    SetWidthInUnits(m_horaPago, 6);
    AddBlankRow(grid);
    AddPair(grid, Caption(area, "Sucursal:"), m_sucursal);
    AddBlankRow(grid);
    AddPair(grid, Caption(area, "Nombre:"), m_nombre);
    AddPair(grid, Caption(area, "Hora de Pago:"), m_horaPago);
    AddBlankRow(grid);
    box->Add(grid);
    top->Add(box, wxSizerFlags().Centre().Border(wxALL, 5));

    wxToolBar* nuevo = MakeReportToolBar(this);
    AddReportTool(nuevo, kNuevoId, " Nuevo", " Nuevo", "nuevo");
    nuevo->Realize();
    top->Add(nuevo, wxSizerFlags().Expand());

    m_table = new wxAdvTable(this, wxDefaultPosition, wxSize(530, 350));
    // The membership id stays out of sight: it tells a stored member from one added here.
    wxAdvHdrCell cols[ColCount] = {wxAdvHdrCell("ID", -1, wxALIGN_LEFT), wxAdvHdrCell("No.", 50, wxALIGN_LEFT),
                                   wxAdvHdrCell("Clave", 100, wxALIGN_LEFT), wxAdvHdrCell("Nombre", 250, wxALIGN_LEFT),
                                   wxAdvHdrCell("*", 100, wxALIGN_CENTRE_HORIZONTAL)};
    m_model = new wxAdvDefaultTableDataModel(CountLeafHeaderCells(1, &m_rowHeader), CountLeafHeaderCells(ColCount, cols));
    m_table->Create(m_model, &m_rowHeader, cols, ColCount, "");
    m_table->SetRowSelectMode();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_table, wxSizerFlags(1).Expand());
    top->Add(row, wxSizerFlags(1).Expand());

    SetSizerAndFit(top);
    Centre(wxBOTH);
}

bool dlgGrupo::FillIntegrantes(int grupoId)
{
    m_table->RemoveRows(0, m_table->GetRowCount());
    m_model->m_values.clear();
    m_model->m_types.clear();
    m_membersAsRead.clear();
    if (grupoId == -1)
        return true;
    std::vector<std::vector<wxString>> rows;
    // A failed read shows the server's message; the table stays empty.
    const bool read = RunGuarded([&] {
        RunCommand(MembersCommand(grupoId), Echo::Bare);
        for (int r = 0; r < ResultRows(); ++r) {
            std::vector<wxString> cells;
            for (int c = 0; c < ColCount; ++c) cells.push_back(ResultString(r, c));
            rows.push_back(std::move(cells));
            m_membersAsRead[ResultInt(r, ColID)].Take(r, SessionResult, kClientColumns);
        }
        SetSessionResult(nullptr);
    });
    AppendRows(rows);
    return read;
}

void dlgGrupo::AppendRows(const std::vector<std::vector<wxString>>& rows)
{
    const int at = m_model->GetRowCount();
    const int n = static_cast<int>(rows.size());
    if (n > 0) {
        m_model->InsertRows(at, n);
        std::vector<wxAdvHdrCell> labels(n, m_rowHeader);
        m_table->InsertHeaderCells(n, m_table->m_rowHeaders, m_table, labels.data(), at, true);
        m_table->RecomputeLayout();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < ColCount; ++c) m_model->m_values[at + r][c] = rows[r][c];
    }
    SetCellKinds();
}

void dlgGrupo::SetCellKinds()
{
    for (int r = 0; r < m_model->GetRowCount(); ++r)
        for (int c = 0; c < ColCount; ++c) m_model->SetCellType(r, c, c == ColMarca ? wxADV_TYPE_BOOL : wxADV_TYPE_LEFT);
    m_model->NotifyTableChanged();
    m_table->Redraw();
}

void dlgGrupo::OnSucursal(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetSelection()));
    const std::string nombre = ToLatin1CString(m_sucursal->GetValue());
    for (const auto& entry : CatalogoSucursales) {
        if (nombre == entry.second.Nombre) {
            LogLine("Sucursal " + std::to_string(entry.second.SucursalID));
            AssignField(m_grupo.SucursalID, entry.second.SucursalID, m_grupo.Modified);
            return;
        }
    }
}

void dlgGrupo::OnNuevoIntegrante(wxCommandEvent&)
{
    LogLine("Busca cliente");
    auto* search = new dlgBusqueda(this);
    search->ShowModal();
    search->Destroy();
    LogLine(ToLatin1CString(gClaveCliente));
    if (gClaveCliente.empty())
        return;
    // One client is one member: the database would refuse the second row only at the save.
    for (int r = 0; r < RowCount(); ++r) {
        if (KeyOf(Cell(r, ColClave)) == KeyOf(gClaveCliente)) {
            ShowErrorBox(wxString::Format(wxString::FromUTF8("El cliente %s ya es integrante del grupo"), gClaveCliente));
            return;
        }
    }
    LogLine("Si entro a pesar de gClaveCliente = NULL_STRING ");
    const int a = RowCount();
    LogLine(std::to_string(a));
    AppendRows({{wxString(), wxString::Format("%i", a + 1), gClaveCliente, gNombreCompletoCliente, "1"}});
}

std::vector<int32_t> dlgGrupo::ResolveMembers()
{
    std::vector<int32_t> clientes;
    for (int r = 0; r < RowCount(); ++r) {
        const wxString clave = wxString(Cell(r, ColClave)).Trim(true).Trim(false);
        int32_t clienteId = 0;
        if (!clave.empty()) {
            if (!FindClienteId(clave, clienteId))
                throw ZelvoError("No existe el cliente con clave " + ToLatin1CString(clave) +
                                 Latin1("; no se guardó el grupo"));
        } else {
            // A stored member whose client has no key yet (an application) keeps its client.
            cIntegrante stored;
            stored.IntegranteID = ReportNumber(Cell(r, ColID));
            stored.Load();
            if (stored.NotFound)
                throw ZelvoError("El integrante " + std::to_string(r + 1) +
                                 Latin1(" no tiene clave de cliente; no se guardó el grupo"));
            clienteId = stored.ClienteID;
        }
        clientes.push_back(clienteId);
    }
    return clientes;
}

void dlgGrupo::CheckMembersAsRead()
{
    // The lock the group's update takes; taken here too, as an unchanged group sends no update.
    RunCommand(SaveLockCommand("grupo", m_grupo.GrupoID), Echo::None);
    SetSessionResult(nullptr);
    const std::map<int32_t, RowAsRead> stored = ReadRowsAsRead(MembersCommand(m_grupo.GrupoID), kClientColumns);
    for (int r = 0; r < RowCount(); ++r) {
        const int32_t id = ReportNumber(Cell(r, ColID));
        auto read = m_membersAsRead.find(id);
        auto now = stored.find(id);
        // A member gone meanwhile is refused by its write.
        if (id != 0 && read != m_membersAsRead.end() && now != stored.end())
            CheckRowAsReadIfStored(read->second, now->second);
    }
}

void dlgGrupo::WriteGroup(const std::vector<int32_t>& clientes)
{
    BeginTransaction();
    const bool nuevo = m_grupo.NotFound != 0;
    if (nuevo)
        m_grupo.Insert();
    else
        m_grupo.Update();
    if (!nuevo)
        CheckMembersAsRead();
    for (int r = 0; r < RowCount(); ++r) {
        cIntegrante integrante;
        integrante.IntegranteID = ReportNumber(Cell(r, ColID));
        integrante.ClienteID = clientes[static_cast<size_t>(r)];
        integrante.GrupoID = m_grupo.GrupoID;
        integrante.NoIntegrante = ReportNumber(Cell(r, ColNo));
        integrante.Marca = ReportNumber(Cell(r, ColMarca)) == 1 ? 1 : 0;
        integrante.Modified = 1;
        if (integrante.IntegranteID != 0) {
            LogLine("Actualizando integrante " + std::to_string(integrante.NoIntegrante));
            integrante.Update();
        } else {
            LogLine("Agregando integrante " + std::to_string(integrante.NoIntegrante));
            integrante.Insert();
        }
    }
    std::map<int32_t, RowAsRead> left = ReadRowsAsRead(MembersCommand(m_grupo.GrupoID), kClientColumns);
    CommitTransaction();
    m_membersAsRead = std::move(left);
    // Only a committed group reaches the catalogue.
    CatalogoGrupos.erase(m_grupo.GrupoID);
    CatalogoGrupos[m_grupo.GrupoID].CopyFrom(m_grupo);
    if (nuevo)
        ++CatalogRowCounts[kGruposSlot];
}

void dlgGrupo::OnGuardar(wxCommandEvent&)
{
    LogLine(std::to_string(CatalogRowCounts[kGruposSlot]));
    cGrupo before;
    before.CopyFrom(m_grupo);
    bool saved = false;
    const bool ok = RunGuarded([&] {
        m_grupo.SetNombre(TrimmedUpperLatin1(m_nombre).c_str());
        AssignField(m_grupo.NoIntegrantes, RowCount(), m_grupo.Modified);
        m_grupo.SetHoraPago(UpperLatin1(m_horaPago).c_str());
        m_grupo.Validate();
        if (!AskRegistrar())
            return;
        const std::vector<int32_t> clientes = ResolveMembers();
        WriteGroup(clientes);
        saved = true;
    });
    if (!ok) {
        // Nothing of the save stayed: the group is again what it was before it (new, or as stored).
        m_grupo.CopyFrom(before);
        return;
    }
    if (saved) {
        // Closed as its close box closes it; the return code also tells a caller that did not run it modally.
        SetReturnCode(wxID_CANCEL);
        Close(true);
    }
}

void dlgGrupo::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
