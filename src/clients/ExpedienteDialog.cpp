// ExpedienteDialog: the opening, filling, handlers and save the natural- and legal-person files share.
#include "clients/ExpedienteDialog.h"
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteChoices.h"
#include "clients/ExpedienteSave.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"
#include <string>

namespace {
const int kHelpTopic = 21;
// The border can be dragged, and since FitExpediente makes the fitted size the least one, dragging
// can only enlarge the window.
const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
} // namespace

// The base constructor only keeps the row and the starting day. The filling is left to Open,
// called from the derived constructor: ShowNewFile and ShowStoredClient are virtual, so a call
// from here would not reach the derived window, and the controls they fill do not exist yet.
ExpedienteDialog::ExpedienteDialog(wxWindow *parent, const wxString &title, int row)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle), m_row(row),
      m_start(row == -1 ? wxDefaultDateTime : wxDateTime(1, wxDateTime::Jan, 1900))
{
}

ExpedienteDialog::~ExpedienteDialog() = default;

int ExpedienteDialog::ShowModal()
{
    // A file that could not be filled never enters the modal loop; the caller gets the same answer
    // as for a cancelled window.
    if (m_loadFailed)
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

// The handlers and the Show pieces reach the controls through these members, so this must run
// before Open. The frame is returned as well because its top sizer is kept nowhere else and
// FitExpediente needs it.
ExpedienteFrame ExpedienteDialog::BuildFrame(int guardarId, const wxString &guardarHelp, const ExpedienteHeaderIds &ids)
{
    const ExpedienteFrame frame = BuildExpedienteFrame(this, guardarId, guardarHelp, ids, m_row, m_start);
    m_toolbar = frame.toolbar;
    m_header = frame.header;
    m_notebook = frame.notebook;
    return frame;
}

ExpedientePage ExpedienteDialog::BuildDomicilioPage(wxWindow *book, const AddressListIds &ids)
{
    const ExpedientePage page = MakeExpedientePage(book, 4);
    // The address block keeps pointers into m_cliente. m_cliente is declared before m_dom, so it
    // is destroyed after it and the pointers stay valid for the block's whole life.
    BuildExpedienteDomicilio(m_dom, page.area, page.grid, ids, m_cliente);
    return page;
}

void ExpedienteDialog::Open(int ayudaId, int guardarId)
{
    // A raise anywhere in the filling ends as a false result here, which ShowModal reads later.
    // Keys, focus and notices are then skipped.
    m_loadFailed = !RunGuarded([&] {
        if (m_row == -1)
            ShowNewFile();
        else
            ShowStoredClient();
    });
    if (m_loadFailed)
        return;
    InstallExpedienteKeys(this, ayudaId, guardarId);
    m_paterno->SetFocus();
    ShowClientNotices(m_clienteId);
}

void ExpedienteDialog::ShowNewFile()
{
    StartNewFile(m_cliente, m_header.noSolicitud, m_header.sucursal);
    m_clienteId = 0;
    SetPromotorDefault(m_cliente, m_header.promotor);
}

void ExpedienteDialog::ShowSharedNames()
{
    // ChangeValue, unlike SetValue, sends no text event, so filling a field is not taken for
    // typing. The conversion is the one ExpedienteText compares with at save, which is how an
    // untouched field is recognised.
    m_paterno->ChangeValue(FromLatin1(m_cliente.Paterno));
    m_materno->ChangeValue(FromLatin1(m_cliente.Materno));
    m_nombre->ChangeValue(FromLatin1(m_cliente.Nombre));
    m_rfc->ChangeValue(FromLatin1(m_cliente.RFC));
    m_curp->ChangeValue(FromLatin1(m_cliente.CURP));
    m_ife->ChangeValue(FromLatin1(m_cliente.IFE));
}

void ExpedienteDialog::ShowSharedAddress()
{
    ShowExpedienteDomicilio(m_dom, m_cliente);
    m_correo->ChangeValue(FromLatin1(m_cliente.Correo));
}

void ExpedienteDialog::ShowSharedLists()
{
    // The record holds ids and the lists show their descriptions. The way back is through the list
    // handlers, which store the id at each choice; CopySharedFields reads none of these lists.
    ShowChoiceText(m_tipoCliente, DescriptionOf(CatalogoTipoCliente, m_cliente.TipoClienteID));
    ShowChoiceText(m_motivoIngreso, DescriptionOf(CatalogoMotivoIngreso, m_cliente.MotivoIngresoID));
    ShowChoiceText(m_medioSeEntero, DescriptionOf(CatalogoMediosSeEntero, m_cliente.MedioSeEnteroID));
    m_observaciones->ChangeValue(FromLatin1(m_cliente.Observaciones));
}

void ExpedienteDialog::ShowMotivoBajaAndId()
{
    // LoadMotivoBaja may raise, so it comes before the id is taken: after a failure m_clienteId is
    // still 0.
    ShowChoiceText(m_header.motivoBaja, DescriptionOf(CatalogoMotivoBaja, m_cliente.LoadMotivoBaja()));
    m_clienteId = m_cliente.ClienteID;
}

// Save -------------------------------------------------------------------------------------------------------

void ExpedienteDialog::CopySharedFields()
{
    cCliente &c = m_cliente;
    // SaveExpediente writes nothing while Modified is clear, so the number goes through
    // AssignField, which is handed that flag, and not through a plain assignment.
    AssignField(c.NoSolicitud, ReportNumber(m_header.noSolicitud->GetValue()), c.Modified);
    // ExpedienteText returns its own string even when it gives back the stored text, so the setter
    // never copies from the buffer it is writing to. The temporary lives until the end of the
    // statement, long enough for c_str().
    c.SetClave(ExpedienteText(m_header.clave->GetValue(), c.Clave).c_str());
    c.SetPaterno(ExpedienteText(m_paterno->GetValue(), c.Paterno).c_str());
    c.SetMaterno(ExpedienteText(m_materno->GetValue(), c.Materno).c_str());
    c.SetNombre(ExpedienteText(m_nombre->GetValue(), c.Nombre).c_str());
    c.SetRFC(ExpedienteText(m_rfc->GetValue(), c.RFC).c_str());
    c.SetCURP(ExpedienteText(m_curp->GetValue(), c.CURP).c_str());
    c.SetIFE(ExpedienteText(m_ife->GetValue(), c.IFE).c_str());
    CopyExpedienteDomicilio(m_dom, c);
    c.SetCorreo(ExpedienteText(m_correo->GetValue(), c.Correo).c_str());
    c.SetObservaciones(ExpedienteText(m_observaciones->GetValue(), c.Observaciones).c_str());
    c.SetUsuario(ToLatin1CString(gSerie).c_str());
    // A date nobody picked raises no event, so OnFechaSolicitud alone would miss it; the picker is
    // read again here.
    c.SetFechaSolicitud(ReportDate(m_header.fechaSolicitud));
}

// The copying is guarded here and the save guards itself. A failure in either leaves the window
// open with the typed text, though fields copied before the failure stay in the record.
void ExpedienteDialog::OnGuardar(wxCommandEvent &)
{
    LogLine(std::to_string(CatalogRowCounts[kClientesSlot]));
    // A lookup made while copying (the spouse's key) that fails is shown like a failed save.
    if (!RunGuarded([&] { CopyFields(); }))
        return;
    SaveExpedienteAndClose(this, m_cliente);
}

void ExpedienteDialog::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}

// Lists and dates --------------------------------------------------------------------------------------------

void ExpedienteDialog::OnSucursal(wxCommandEvent &event)
{
    ChooseSucursal(m_cliente, event.GetSelection(), m_header.clave);
}

void ExpedienteDialog::OnTipoPersona(wxCommandEvent &event)
{
    ChooseTipoPersona(m_cliente, event.GetSelection(), m_header.tipoPersona->GetValue());
}

void ExpedienteDialog::OnTipoCliente(wxCommandEvent &event)
{
    // The event gives a position in the list while the record keeps an id, so the list must hold
    // its entries in the order of the catalog.
    ChooseAt(CatalogoTipoCliente, event.GetSelection(), "Tipo Cliente ", m_cliente.TipoClienteID, m_cliente.Modified);
}

void ExpedienteDialog::OnMotivoIngreso(wxCommandEvent &event)
{
    ChooseAt(CatalogoMotivoIngreso, event.GetSelection(), "Motivo Ingreso ", m_cliente.MotivoIngresoID,
             m_cliente.Modified);
}

void ExpedienteDialog::OnMedioSeEntero(wxCommandEvent &event)
{
    ChooseAt(CatalogoMediosSeEntero, event.GetSelection(), "Medio se Entero ", m_cliente.MedioSeEnteroID,
             m_cliente.Modified);
}

void ExpedienteDialog::OnMotivoBaja(wxCommandEvent &event)
{
    ChooseAt(CatalogoMotivoBaja, event.GetSelection(), "MotivoBaja", m_cliente.MotivoBajaID, m_cliente.Modified);
}

void ExpedienteDialog::OnFechaSolicitud(wxDateEvent &)
{
    m_cliente.SetFechaSolicitud(ReportDate(m_header.fechaSolicitud));
}

void ExpedienteDialog::OnEstado(wxCommandEvent &event)
{
    // The block writes the chosen ids straight into m_cliente through its pointers. The four
    // address handlers need the block, so BuildDomicilioPage must have run before any of them.
    m_dom.block->OnEstado(event.GetSelection());
}
void ExpedienteDialog::OnMunicipio(wxCommandEvent &event)
{
    m_dom.block->OnMunicipio(event.GetSelection());
}
void ExpedienteDialog::OnColonia(wxCommandEvent &event)
{
    m_dom.block->OnColonia(event.GetSelection());
}
void ExpedienteDialog::OnLocalidad(wxCommandEvent &event)
{
    m_dom.block->OnLocalidad(event.GetSelection());
}
