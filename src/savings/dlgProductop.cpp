// dlgProductop on cProductoP (iproductopc / uproductopc) and CatalogoProductosP.
#include "savings/dlgProductop.h"
#include "common/AccountChoice.h"
#include "common/Guarded.h"
#include "common/Rate.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include <iterator>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const int kClasificacionId = 10006;
// First ids of two parallel runs, each offset by the account's number. The eight accounts take
// 10007 to 10014 for their choices and 10027 to 10034 for their search buttons, so no other
// control may use an id in those ranges.
const int kPrimeraCuentaId = 10007;
const int kPrimerBuscarId = 10027;
const int kRendimientoId = 10024;
const int kGuardarId = 10025;
const int kAyudaId = 10026;
const int kHelpTopic = 31;
const int kProductosSlot = 33;
// The first entry of the yield list. It is recognised by its text in OnRendimiento, and in the
// record it stands as an empty code.
const char* const kNoAplica = "<NO APLICA>";

// Each account choice: its caption, the record's field and setter.
const ProductoCuenta<cProductoP> kCuentaRows[dlgProductop::kCuentas] = {
    {"Cuenta Movimiento:", &cProductoP::CuentaMovimiento, &cProductoP::SetCuentaMovimiento},
    {"Cuenta ISR:", &cProductoP::CuentaISR, &cProductoP::SetCuentaISR},
    {"Cuenta IDE:", &cProductoP::CuentaIDE, &cProductoP::SetCuentaIDE},
    {"Cuenta Int. Pagado:", &cProductoP::CuentaIntPagado, &cProductoP::SetCuentaIntPagado},
    {"Cuenta Orden Deudor:", &cProductoP::CuentaOrdenDeudor, &cProductoP::SetCuentaOrdenDeudor},
    {"Cuenta Orden Acredor:", &cProductoP::CuentaOrdenAcreedor, &cProductoP::SetCuentaOrdenAcreedor},
    {"Cuenta Int. Devengado:", &cProductoP::CuentaIntDevengado, &cProductoP::SetCuentaIntDevengado},
    {"Int. Dev. No Pagado:", &cProductoP::CuentaIntDevNoPagado, &cProductoP::SetCuentaIntDevNoPagado},
};

std::string Latin1Upper(const wxTextCtrl* field)
{
    return ToLatin1Upper(field->GetValue());
}

} // namespace

dlgProductop::dlgProductop(wxWindow* parent, int position)
    : ProductoDialog(parent, "Producto de captación", kHelpTopic, kCuentas, kPrimerBuscarId)
{
    // The page builders create the controls that m_producto and the other members point to, so
    // this has to come before the record is opened and the focus is set.
    BuildWindow(
        kGuardarId, kAyudaId, wxString::FromUTF8("Parámetros"), [this](wxWindow* page) { BuildGenerales(page); },
        [this](wxWindow* page) { BuildParametros(page); });
    SetKeys(kGuardarId, kAyudaId, kPrimerBuscarId);
    Bind(wxEVT_MENU, &dlgProductop::OnGuardar, this, kGuardarId);
    Bind(wxEVT_COMBOBOX, &dlgProductop::OnClasificacion, this, kClasificacionId);
    Bind(wxEVT_COMBOBOX, &dlgProductop::OnRendimiento, this, kRendimientoId);

    OpenProducto(m_record, &cProductoP::ProductoID, CatalogoProductosP, position);
    m_producto->SetFocus();
}

void dlgProductop::BuildGenerales(wxWindow* page)
{
    ProductoPage p(page, 2, wxID_ANY);

    m_producto = p.Field("Producto:", 4, 5);
    wxArrayString clasificaciones;
    // Entries follow the map's own order, unsorted by text, because OnClasificacion turns an index
    // back into a key by walking the same map.
    for (const auto& entry : CatalogoClasificacionProducto)
        clasificaciones.push_back(FromLatin1(entry.second.Descripcion));
    m_clasificacion = p.Choice("Clasificación:", kClasificacionId, 200, clasificaciones);
    m_descripcion = p.Field("Descripción:", 40, 41);
    m_tasa = p.Field("Tasa Interés:", 10, 11);
    m_plazoInicial = p.Field("Plazo Inicial:", 10, 11);
    m_plazoFinal = p.Field("Plazo Final:", 10, 11);
    m_plazoDefault = p.Field("Plazo Default:", 10, 11);
    m_montoInicial = p.Field("Monto Inicial:", 15, 16, wxTE_RIGHT);
    m_montoFinal = p.Field("Monto Final:", 15, 16, wxTE_RIGHT);
    // The yield may go to any product, this one included.
    wxArrayString productos;
    productos.push_back(kNoAplica);
    for (const auto& entry : CatalogoProductosP) {
        // The code, a blank and the description: ShowRecord composes the same text to show the
        // stored yield product, so a change of format has to be made in both places.
        productos.push_back(FromLatin1(entry.second.ProductoID) + " " + FromLatin1(entry.second.Descripcion));
        // Filled in step with the texts, but without an item for <NO APLICA>, so list entry n
        // belongs to m_rendimientos[n - 1].
        m_rendimientos.push_back(entry.second.ProductoID);
    }
    m_rendimiento = p.Choice("Rendimiento:", kRendimientoId, 350, productos);

    // The check boxes have fixed ids, and Flag finds them by these numbers; their order on the
    // page is free.
    m_aceptaDepositos = p.Check(10016, "Acepta Depósitos");
    m_aceptaRetiros = p.Check(10017, "Acepta Retiros");
    m_manejaSaldo = p.Check(10015, "Maneja Saldo");
    m_retiroRendimientoMensual = p.Check(10021, "Retiro Rendimiento Mensual");
    m_autorizacionRetiro = p.Check(10022, "Autorización Retiro");
    m_activo = p.Check(10023, "Activo");
    p.Finish();
}

void dlgProductop::BuildParametros(wxWindow* page)
{
    ProductoPage p(page, 3, wxID_ANY);
    auto empty = [&] {
        p.Grid()->Add(new wxStaticText(p.Area(), wxID_ANY, wxEmptyString), wxSizerFlags().Border(wxALL, 5));
    };
    // Three empty cells match the three columns given to ProductoPage and leave a blank line
    // between groups of accounts.
    auto emptyRow = [&] {
        for (int i = 0; i < 3; ++i)
            empty();
    };
    const wxArrayString entries = AccountChoiceEntries();
    // The account's number picks its caption, its place in m_cuentas and both ids, so kCuentaRows
    // has to stay in the order of the Cuenta values, whatever the order on the page. For number 2
    // that gives "Cuenta IDE:", choice 10009 and search button 10029.
    auto account = [&](Cuenta c) {
        m_cuentas[c] = p.Cuenta(kCuentaRows[c].caption, kPrimeraCuentaId + c, kPrimerBuscarId + c, entries);
    };

    emptyRow();
    // Each account is followed by one check box or one empty cell, which completes its row;
    // leaving it out would shift everything after it by a column.
    account(kMovimiento);
    empty();
    account(kISR);
    m_aplicaISR = p.Check(10019, "Aplica ISR");
    account(kIDE);
    m_aplicaIDE = p.Check(10018, "Aplica IDE");
    emptyRow();
    account(kIntPagado);
    empty();
    account(kIntDevengado);
    empty();
    account(kIntDevNoPagado);
    empty();
    emptyRow();
    account(kOrdenDeudor);
    m_manejaCuentaOrden = p.Check(10020, "Maneja Cuenta Orden");
    account(kOrdenAcreedor);
    empty();
    p.Finish();
}

// Reads the id of each box in turn, so it can be used only once both pages are built. An id that
// is not in the array gives nullptr, and a new check box has to be added here to be found.
wxCheckBox* dlgProductop::Flag(int id) const
{
    wxCheckBox* const boxes[] = {
        m_manejaSaldo,       m_aceptaDepositos,          m_aceptaRetiros,      m_aplicaIDE, m_aplicaISR,
        m_manejaCuentaOrden, m_retiroRendimientoMensual, m_autorizacionRetiro, m_activo};
    for (wxCheckBox* box : boxes)
        if (box->GetId() == id)
            return box;
    return nullptr;
}

// The record into the controls, the counterpart of TakeControls: a field added to one normally
// belongs in the other. The text boxes written with ChangeValue send no text event.
void dlgProductop::ShowRecord()
{
    if (m_record.ProductoRendimiento[0] == '\0') {
        m_rendimiento->SetValue(kNoAplica);
    } else {
        const cProductoP* rendimiento = CatalogEntry(CatalogoProductosP, std::string(m_record.ProductoRendimiento));
        // A code the catalogue does not hold leaves the list's text as it was. The record still
        // keeps that code, since TakeControls does not read this list.
        if (rendimiento)
            m_rendimiento->SetValue(FromLatin1(rendimiento->ProductoID) + " " + FromLatin1(rendimiento->Descripcion));
    }
    ShowCuentas(m_record, kCuentaRows);
    const cCatalogo* clasificacion = CatalogEntry(CatalogoClasificacionProducto, m_record.ClasificacionProductoID);
    // A classification missing from the catalogue is shown as an empty choice.
    SetChoiceText(m_clasificacion, clasificacion ? FromLatin1(clasificacion->Descripcion) : wxString());
    m_producto->ChangeValue(FromLatin1(m_record.ProductoID));
    m_descripcion->ChangeValue(FromLatin1(m_record.Descripcion));
    m_manejaSaldo->SetValue(m_record.ManejaSaldo != 0);
    m_aceptaDepositos->SetValue(m_record.AceptaDepositos != 0);
    m_aceptaRetiros->SetValue(m_record.AceptaRetiros != 0);
    m_aplicaIDE->SetValue(m_record.AplicaIDE != 0);
    m_aplicaISR->SetValue(m_record.AplicaISR != 0);
    m_manejaCuentaOrden->SetValue(m_record.ManejaCuentaOrden != 0);
    m_retiroRendimientoMensual->SetValue(m_record.RetiroRendimientoMensual != 0);
    m_autorizacionRetiro->SetValue(m_record.AutorizacionRetiro != 0);
    m_activo->SetValue(m_record.Activo != 0);
    ShowFigure(m_tasa, AmountText(m_record.Tasa));
    ShowFigure(m_montoInicial, AmountText(m_record.MontoInicial));
    ShowFigure(m_montoFinal, AmountText(m_record.MontoFinal));
    ShowFigure(m_plazoInicial, NumberText(m_record.PlazoInicial));
    ShowFigure(m_plazoFinal, NumberText(m_record.PlazoFinal));
    ShowFigure(m_plazoDefault, NumberText(m_record.PlazoDefault));
}

void dlgProductop::OnClasificacion(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    LogLine(std::to_string(index));
    LogLine(ToLatin1CString(m_clasificacion->GetValue()));
    // The range is checked before the walk below, because advancing a map iterator past its end is
    // undefined; an index of -1, for no selection, also stops here.
    if (index < 0 || index >= static_cast<int>(CatalogoClasificacionProducto.size()))
        return;
    // The index is a position in the map, not a key: if the keys were 1, 2 and 5, index 2 would
    // give 5.
    const int32_t key = std::next(CatalogoClasificacionProducto.begin(), index)->first;
    LogLine("ClasificacionProducto " + std::to_string(key));
    // The record takes the classification at the moment it is picked; TakeControls does not read
    // this list.
    AssignField(m_record.ClasificacionProductoID, key, m_record.Modified);
}

void dlgProductop::OnRendimiento(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    const wxString text = m_rendimiento->GetValue();
    // The key of the entry picked: a key may hold a blank, so the text up to the first one may name another product.
    std::string code = AccountCodeOf(text);
    // Entry 0 is <NO APLICA>, so picking entry 2 reads m_rendimientos[1]. The bounds keep entry 0
    // and a selection of -1 out of the vector; for those the code cut from the text stands.
    if (selection > 0 && selection <= static_cast<int>(m_rendimientos.size()))
        code = m_rendimientos[selection - 1];
    LogLine(std::to_string(selection));
    LogLine(code);
    // The text is tested, not the code, because for <NO APLICA> the code is only a piece of that
    // caption. The empty string stored instead is what ShowRecord looks for.
    m_record.SetProductoRendimiento(text == kNoAplica ? "" : code.c_str());
}

// The controls into the record, except the classification and the yield product, which their own
// handlers have already stored. The product code and the description are taken in upper case.
void dlgProductop::TakeControls()
{
    cProductoP& r = m_record;
    r.SetProductoID(Latin1Upper(m_producto).c_str());
    r.SetDescripcion(Latin1Upper(m_descripcion).c_str());
    // Flags are stored as 1 or 0; ShowRecord ticks the box for anything other than 0.
    AssignField(r.ManejaSaldo, m_manejaSaldo->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AceptaDepositos, m_aceptaDepositos->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AceptaRetiros, m_aceptaRetiros->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AplicaIDE, m_aplicaIDE->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AplicaISR, m_aplicaISR->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.ManejaCuentaOrden, m_manejaCuentaOrden->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.Tasa, RateFromField(m_tasa->GetValue(), r.Tasa), r.Modified);
    AssignField(r.PlazoInicial, FieldNumber(m_plazoInicial->GetValue()), r.Modified);
    AssignField(r.PlazoFinal, FieldNumber(m_plazoFinal->GetValue()), r.Modified);
    AssignField(r.MontoInicial, ParseAmount(m_montoInicial->GetValue()).Valor, r.Modified);
    AssignField(r.MontoFinal, ParseAmount(m_montoFinal->GetValue()).Valor, r.Modified);
    AssignField(r.PlazoDefault, FieldNumber(m_plazoDefault->GetValue()), r.Modified);
    AssignField(r.RetiroRendimientoMensual, m_retiroRendimientoMensual->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AutorizacionRetiro, m_autorizacionRetiro->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.Activo, m_activo->GetValue() ? 1 : 0, r.Modified);
    // Uses the same table as ShowCuentas, so each account goes back to the field it was shown
    // from.
    TakeCuentas(r, kCuentaRows);
    // A new product always goes to the database, so an empty one is refused there instead of reported saved.
    if (r.NotFound)
        r.Modified = 1;
}

void dlgProductop::OnGuardar(wxCommandEvent&)
{
    // Saves against the catalogue the yield list was built from. That list and m_rendimientos are
    // filled only while the page is built, so they keep the products known when the window opened.
    SaveProducto(m_record, m_record.ProductoID, CatalogoProductosP, kProductosSlot, false);
}
