// SolicitudPrestamoDialog: the controls, choices and rules the loan application windows share.
#include "loans/SolicitudPrestamoDialog.h"
#include <wx/dateevt.h>
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"

using namespace loanform;

namespace {
// Builds the rows of controls that the loan application windows share, and turns the user's
// choices in them into changes on one loan record, m_prestamo. The Build methods create the
// controls and keep pointers to them; the handlers work through those pointers, so the layout has
// to run before any choice is handled. A product or status choice draws its numbers on a copy of
// the loan and writes to the record and the boxes only once that has worked. What differs between
// windows, such as the branch, the box of the loan number and the right to authorise, comes in
// through virtual methods.
const int kHelpTopic = 52;
} // namespace

SolicitudPrestamoDialog::SolicitudPrestamoDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
}

// ---- Layout

void SolicitudPrestamoDialog::BuildProducto(wxWindow* area, wxFlexGridSizer* grid, int id, int clasificacion)
{
    wxArrayString productos;
    // Emptied along with the fresh local list, so that both are filled from the start and stay in
    // step if the row is built again.
    m_productosListados.clear();
    // Text and key are added in pairs, so a position in the list is also the position of its key.
    // If the catalogue holds A, B and C of this classification and B is inactive, the list shows A
    // and C, and position 1 leads to the key of C.
    for (const auto& entry : CatalogoProductosA)
        if (entry.second.ClasificacionCreditoID == clasificacion && entry.second.Activo) {
            productos.Add(FromLatin1(entry.second.Descripcion));
            m_productosListados.push_back(entry.first);
        }
    m_producto = Choice(area, id, 300, productos);
    AddPairCells(grid, Label(area, "Producto:"), m_producto);
}

void SolicitudPrestamoDialog::BuildFecha(wxWindow* area, wxFlexGridSizer* grid, int id)
{
    m_fecha = MakeReportDatePicker(area, id);
    m_fecha->Disable();
    AddPairCells(grid, Label(area, "Fecha:"), m_fecha);
}

void SolicitudPrestamoDialog::BuildPromotorGestor(wxWindow* area, wxFlexGridSizer* grid, int promotorId, int gestorId,
                                                  const wxArrayString& usuarios)
{
    // Both lists are filled from the same names, so a position stands for the same user in either
    // one.
    m_promotor = Choice(area, promotorId, 350, usuarios);
    AddPairCells(grid, Label(area, "Promotor:"), m_promotor);
    m_gestor = Choice(area, gestorId, 350, usuarios);
    AddPairCells(grid, Label(area, "Gestor:"), m_gestor);
}

void SolicitudPrestamoDialog::BuildFinalidadCondicion(wxWindow* area, wxFlexGridSizer* grid, int finalidadId,
                                                      int condicionId, int condicionWidth)
{
    wxArrayString finalidades, condiciones;
    for (const auto& entry : CatalogoFinalidad) finalidades.Add(FromLatin1(entry.second.Descripcion));
    for (const auto& entry : CatalogoCondicionPago) condiciones.Add(FromLatin1(entry.second.Descripcion));
    m_finalidad = Choice(area, finalidadId, 130, finalidades);
    m_finalidad->Disable(); // the product decides the purpose
    AddPairCells(grid, Label(area, "Finalidad:"), m_finalidad);
    m_condicionPago = Choice(area, condicionId, condicionWidth, condiciones);
    AddPairCells(grid, Label(area, "Condición  de Pago:"), m_condicionPago);
}

void SolicitudPrestamoDialog::BuildMesesDiaPago(wxWindow* area, wxFlexGridSizer* grid, int mesesId, int diaPagoId,
                                                int quincenalId)
{
    m_meses = Field(area, mesesId, 2, 11);
    m_meses->Disable();
    AddPairCells(grid, Label(area, "Meses:"), m_meses);
    m_diaPago = Field(area, diaPagoId, 2, 11);
    m_diaPago->Disable();
    AddPairCells(grid, Label(area, "Dia de Pago:"), m_diaPago);
    m_quincenal = new wxCheckBox(area, quincenalId, wxEmptyString);
    m_quincenal->Disable();
    AddCheckCells(grid, Label(area, "Quincenal:"), m_quincenal);
}

void SolicitudPrestamoDialog::BuildTasas(wxWindow* area, wxFlexGridSizer* grid, int id)
{
    // Both rate fields get the same id, so an event's id does not tell them apart; code has to go
    // by the two pointers.
    m_tasaNormal = YellowField(area, id, 10, 11, wxTE_RIGHT);
    AddPairCells(grid, Label(area, "Tasa Normal:"), m_tasaNormal);
    m_tasaMoratorio = YellowField(area, id, 10, 11, wxTE_RIGHT);
    AddPairCells(grid, Label(area, "Tasa Moratorio:"), m_tasaMoratorio);
}

TermControls SolicitudPrestamoDialog::Terms() const
{
    // The values are matched by position, so this order must follow the declaration of
    // TermControls. Many have the same type, and two of them swapped would still compile. A
    // control the window has not made goes in as null.
    return {m_noAmortizaciones, m_periodoDias,   m_noPagosGracia,    m_meses,          m_diaPago,
            m_tasaNormal,       m_tasaMoratorio, m_quincenal,        m_expedienteCompleto,
            m_fecha,            m_fechaEntrega,  m_fechaVencimiento, m_fechaPrimerPago};
}

void SolicitudPrestamoDialog::ApplyScheduleDates()
{
    // The loanform:: prefix is needed: inside the class the plain name finds this method, which
    // takes no arguments.
    loanform::ApplyScheduleDates(m_fechaEntrega, m_noAmortizaciones, m_periodoDias, m_fechaVencimiento,
                                 m_fechaPrimerPago);
}

// ---- Choices

void SolicitudPrestamoDialog::OnPromotor(wxCommandEvent& event) { PickPromotor(event, m_promotor, m_prestamo); }
void SolicitudPrestamoDialog::OnGestor(wxCommandEvent& event) { PickGestor(event, m_gestor, m_prestamo); }
void SolicitudPrestamoDialog::OnFinalidad(wxCommandEvent& event) { PickFinalidad(event, m_finalidad, m_prestamo); }
void SolicitudPrestamoDialog::OnCondicionPago(wxCommandEvent& event)
{
    PickCondicionPago(event, m_condicionPago, m_prestamo);
}
void SolicitudPrestamoDialog::SetDefaultPromotor() { loanform::SetDefaultPromotor(m_prestamo, m_promotor, m_gestor); }

void SolicitudPrestamoDialog::OnProducto(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetInt()));
    // The product at the position picked: its description may also name an inactive product or one of the other
    // classification, which the list does not offer.
    const int posicion = event.GetSelection();
    // The position is -1 when nothing is picked. With three products listed, 0 to 2 pass and 3 is
    // turned away.
    if (posicion < 0 || static_cast<size_t>(posicion) >= m_productosListados.size()) return;
    const std::string clave = m_productosListados[static_cast<size_t>(posicion)];
    // The rates and the purpose proposed are the product's as stored now, not as this session first read them.
    const cProductoA* stored = nullptr;
    // The reload runs first and sets stored; only then is stored tested. A failed read and a
    // product that is no longer there both end here, and the list goes back to the product the
    // loan still has.
    if (!RunGuarded([&] { stored = ReloadCatalogEntry(CatalogoProductosA, clave); }) || !stored) {
        ShowChoiceText(m_producto, ProductDescription(m_prestamo.Producto));
        return;
    }
    const cProductoA& producto = *stored;
    LogLine(std::string("Producto ") + producto.Producto);

    // The numbers are drawn on a copy first: when one cannot be drawn, the window stays as it was.
    cPrestamo prueba(m_prestamo);
    // Declared outside the try block because the results are used after it, once nothing has been
    // refused.
    int32_t sucursal = 0;
    std::string solicitud, numero;
    try {
        sucursal = SucursalDelProducto();
        // The copy gets the new product and branch before any number is asked of it, since the
        // numbers are drawn for the loan as it would become.
        prueba.SetProducto(producto.Producto);
        AssignField(prueba.SucursalID, sucursal, prueba.Modified);
        // A stored loan keeps its numbers. A new one draws an application number, and a loan
        // number as well when its status is already 2.
        if (m_nuevo) solicitud = std::to_string(prueba.NextNoSolicitud());
        if (m_nuevo && prueba.EstatusID == 2) numero = prueba.NextNoPrestamo();
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        // m_prestamo is still untouched here, so its product is the one to show again.
        ShowChoiceText(m_producto, ProductDescription(m_prestamo.Producto));
        return;
    }

    // From here on the real record changes, with values that have already been obtained.
    m_prestamo.SetProducto(producto.Producto);
    m_tasaNormal->ChangeValue(Amount(producto.TasaNormal));
    m_tasaMoratorio->ChangeValue(Amount(producto.TasaMoratorio));
    // The loan takes the product's rates with every decimal; the fields give them back while they show them.
    AssignField(m_prestamo.TasaNormal, producto.TasaNormal, m_prestamo.Modified);
    AssignField(m_prestamo.TasaMoratorio, producto.TasaMoratorio, m_prestamo.Modified);
    // The branch found earlier is reused, so the loan gets the same one its numbers were drawn
    // with.
    AssignField(m_prestamo.SucursalID, sucursal, m_prestamo.Modified);
    if (m_nuevo) m_noSolicitud->ChangeValue(solicitud);
    // Three cases: a status other than 2 empties the box, status 2 on a new loan shows the number
    // just drawn, and status 2 on a stored loan leaves the box alone.
    if (m_prestamo.EstatusID != 2)
        NumeroPrestamoField()->ChangeValue(wxEmptyString);
    else if (m_nuevo)
        NumeroPrestamoField()->ChangeValue(FromLatin1(numero));
    // The window's override runs when the record already has the product, rates and branch; the
    // purpose is assigned after it.
    MuestraProducto();
    AssignField(m_prestamo.FinalidadID, producto.FinalidadID, m_prestamo.Modified);
    ShowChoiceText(m_finalidad, DescriptionOf(CatalogoFinalidad, producto.FinalidadID));
}

void SolicitudPrestamoDialog::OnEstatus(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetInt()));
    // The entry is found by the text shown, not by its position; a text that matches none leaves
    // the loan as it is.
    auto it = EntryWithText(CatalogoEstatusPrestamo, m_estatus, DescripcionOf);
    if (it == CatalogoEstatusPrestamo.end()) return;
    LogLine("Estatus Prestamo " + std::to_string(it->first));
    std::string numero;
    if (it->first == 2) {
        // The override has already told the user and undone the choice, so nothing is left to
        // restore.
        if (!PuedeAutorizar()) return;
        cPrestamo prueba(m_prestamo);
        // The copy takes status 2 before it is asked for a loan number; the real loan keeps its
        // old status until the draw succeeds, which is what the error path shows again.
        AssignField(prueba.EstatusID, it->first, prueba.Modified);
        try {
            numero = prueba.NextNoPrestamo();
        } catch (const ZelvoError& e) {
            ShowErrorBox(e.Text());
            ShowChoiceText(m_estatus, DescriptionOf(CatalogoEstatusPrestamo, m_prestamo.EstatusID));
            return;
        }
    }
    AssignField(m_prestamo.EstatusID, it->first, m_prestamo.Modified);
    // One line serves both cases: numero holds the drawn number for status 2 and is still empty
    // for any other.
    NumeroPrestamoField()->ChangeValue(FromLatin1(numero));
}

// ---- Dates, lookups and help

void SolicitudPrestamoDialog::OnFecha(wxDateEvent&) { m_prestamo.SetFecha(ReportDate(m_fecha)); }
void SolicitudPrestamoDialog::OnFechaVencimiento(wxDateEvent&) {}
void SolicitudPrestamoDialog::OnFechaPrimerPago(wxDateEvent&) {}

void SolicitudPrestamoDialog::ComputeReciprocidad(double monto, const std::string& latin1Clave,
                                                  const std::string& latin1Producto)
{
    // Only kept, not shown: the window reads it back through ReciprocidadCalculada.
    m_reciprocidadCalculada = ReciprocidadLookup(monto, latin1Clave, latin1Producto);
}

void SolicitudPrestamoDialog::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

bool SolicitudPrestamoDialog::LoadStoredLoan()
{
    try {
        m_prestamo.Load();
        // True says only that the read raised no ZelvoError.
        return true;
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        m_prestamo.Clear();
        // Set after Clear, so that clearing the record cannot wipe the mark.
        m_prestamo.NotFound = 1;
        return false;
    }
}
