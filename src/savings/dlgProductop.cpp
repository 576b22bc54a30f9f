// dlgProductop on cProductoP (iproductopc / uproductopc) and CatalogoProductosP.
#include "savings/dlgProductop.h"
#include "common/AccountChoice.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"
#include <iterator>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {

const int kTextId = 10005;
const int kClasificacionId = 10006;
const int kPrimeraCuentaId = 10007;
const int kPrimerBuscarId = 10027;
const int kRendimientoId = 10024;
const int kGuardarId = 10025;
const int kAyudaId = 10026;
const int kHelpTopic = 31;
const int kProductosSlot = 33;
const char* const kNoAplica = "<NO APLICA>";

// Each account choice: its caption, the record's field and setter.
struct CuentaRow
{
    const char* caption;
    char (cProductoP::*field)[41];
    void (cProductoP::*set)(const char*);
};
const CuentaRow kCuentaRows[dlgProductop::kCuentas] = {
    {"Cuenta Movimiento:", &cProductoP::CuentaMovimiento, &cProductoP::SetCuentaMovimiento},
    {"Cuenta ISR:", &cProductoP::CuentaISR, &cProductoP::SetCuentaISR},
    {"Cuenta IDE:", &cProductoP::CuentaIDE, &cProductoP::SetCuentaIDE},
    {"Cuenta Int. Pagado:", &cProductoP::CuentaIntPagado, &cProductoP::SetCuentaIntPagado},
    {"Cuenta Orden Deudor:", &cProductoP::CuentaOrdenDeudor, &cProductoP::SetCuentaOrdenDeudor},
    {"Cuenta Orden Acredor:", &cProductoP::CuentaOrdenAcreedor, &cProductoP::SetCuentaOrdenAcreedor},
    {"Cuenta Int. Devengado:", &cProductoP::CuentaIntDevengado, &cProductoP::SetCuentaIntDevengado},
    {"Int. Dev. No Pagado:", &cProductoP::CuentaIntDevNoPagado, &cProductoP::SetCuentaIntDevNoPagado},
};

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

wxStaticText* Caption(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, Utf8(text));
}

// A text field of at most maxLength characters, `units` digit widths wide.
wxTextCtrl* Field(wxWindow* parent, int maxLength, int units, long style = 0)
{
    auto* field = new wxTextCtrl(parent, kTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, units);
    return field;
}

wxString UpperText(const wxTextCtrl* field)
{
    return field->GetValue().Upper();
}

std::string Latin1Upper(const wxTextCtrl* field)
{
    return ToLatin1CString(UpperText(field));
}

wxString NumberText(int32_t value)
{
    return wxString::Format("%ld", static_cast<long>(value));
}

} // namespace

dlgProductop::dlgProductop(wxWindow* parent, int position)
    : wxDialog(parent, wxID_ANY, Utf8("Producto de captación"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeReportToolBar(this);
    AddReportTool(toolbar, kGuardarId, " F10-Guardar", " Guardar", "guardar");
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());

    m_notebook = new wxNotebook(this, wxID_ANY);
    auto* generales = new wxPanel(m_notebook);
    auto* parametros = new wxPanel(m_notebook);
    BuildGenerales(generales);
    BuildParametros(parametros);
    m_notebook->AddPage(generales, "Generales", true);
    m_notebook->AddPage(parametros, Utf8("Parámetros"));
    top->Add(m_notebook, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);

    wxAcceleratorEntry keys[3];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, kGuardarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F3, kPrimerBuscarId);
    SetAcceleratorTable(wxAcceleratorTable(3, keys));
    Bind(wxEVT_MENU, &dlgProductop::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgProductop::OnAyuda, this, kAyudaId);
    Bind(wxEVT_MENU, &dlgProductop::OnBuscarCuenta, this, kPrimerBuscarId, kPrimerBuscarId + kCuentas - 1);
    Bind(wxEVT_COMBOBOX, &dlgProductop::OnClasificacion, this, kClasificacionId);
    Bind(wxEVT_COMBOBOX, &dlgProductop::OnRendimiento, this, kRendimientoId);

    // An existing product is edited on a copy of its catalogue entry; any other position opens a new one.
    if (position >= 0 && position < static_cast<int>(CatalogoProductosP.size())) {
        m_record.CopyFrom(std::next(CatalogoProductosP.begin(), position)->second);
        LogLine(std::string("Cuenta ") + m_record.ProductoID);
        ShowRecord();
        // The code is the product's key: uproductopc finds the product by it, so it cannot change here.
        m_producto->SetEditable(false);
    }
    m_producto->SetFocus();
}

void dlgProductop::BuildGenerales(wxWindow* page)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto add = [&](const char* caption, wxWindow* control) {
        grid->Add(Caption(area, caption), wxSizerFlags().CentreVertical().Border(wxALL, 2));
        grid->Add(control, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    };

    m_producto = Field(area, 4, 5);
    add("Producto:", m_producto);
    wxArrayString clasificaciones;
    for (const auto& entry : CatalogoClasificacionProducto)
        clasificaciones.push_back(FromLatin1(entry.second.Descripcion));
    m_clasificacion = MakeReportChoice(area, kClasificacionId, 200, clasificaciones);
    add("Clasificación:", m_clasificacion);
    m_descripcion = Field(area, 40, 41);
    add("Descripción:", m_descripcion);
    m_tasa = Field(area, 10, 11);
    add("Tasa Interés:", m_tasa);
    m_plazoInicial = Field(area, 10, 11);
    add("Plazo Inicial:", m_plazoInicial);
    m_plazoFinal = Field(area, 10, 11);
    add("Plazo Final:", m_plazoFinal);
    m_plazoDefault = Field(area, 10, 11);
    add("Plazo Default:", m_plazoDefault);
    m_montoInicial = Field(area, 15, 16, wxTE_RIGHT);
    add("Monto Inicial:", m_montoInicial);
    m_montoFinal = Field(area, 15, 16, wxTE_RIGHT);
    add("Monto Final:", m_montoFinal);
    // The yield may go to any product, this one included.
    wxArrayString productos;
    productos.push_back(kNoAplica);
    for (const auto& entry : CatalogoProductosP)
        productos.push_back(FromLatin1(entry.second.ProductoID) + " " + FromLatin1(entry.second.Descripcion));
    m_rendimiento = MakeReportChoice(area, kRendimientoId, 350, productos);
    add("Rendimiento:", m_rendimiento);

    auto check = [&](int id, const char* caption) {
        auto* box = new wxCheckBox(area, id, Utf8(caption));
        grid->Add(box, wxSizerFlags().CentreVertical().Border(wxALL, 5));
        return box;
    };
    m_aceptaDepositos = check(10016, "Acepta Depósitos");
    m_aceptaRetiros = check(10017, "Acepta Retiros");
    m_manejaSaldo = check(10015, "Maneja Saldo");
    m_retiroRendimientoMensual = check(10021, "Retiro Rendimiento Mensual");
    m_autorizacionRetiro = check(10022, "Autorización Retiro");
    m_activo = check(10023, "Activo");

    box->Add(grid, wxSizerFlags().Border(wxALL, 5));
    page->SetSizer(box);
}

void dlgProductop::BuildParametros(wxWindow* page)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    auto empty = [&] { grid->Add(new wxStaticText(area, wxID_ANY, wxEmptyString), wxSizerFlags().Border(wxALL, 5)); };
    auto emptyRow = [&] {
        for (int i = 0; i < 3; ++i)
            empty();
    };
    const wxArrayString entries = AccountChoiceEntries();
    auto account = [&](Cuenta c) {
        grid->Add(Caption(area, kCuentaRows[c].caption), wxSizerFlags().CentreVertical().Border(wxALL, 2));
        AccountChoiceField field = MakeAccountChoiceField(area, kPrimeraCuentaId + c, kPrimerBuscarId + c, entries);
        m_cuentas[c] = field.choice;
        grid->Add(field.cell, wxSizerFlags().Border(wxALL, 5));
    };
    auto flag = [&](int id, const char* caption) {
        auto* check = new wxCheckBox(area, id, Utf8(caption));
        grid->Add(check, wxSizerFlags().CentreVertical().Border(wxALL, 5));
        return check;
    };

    emptyRow();
    account(kMovimiento);
    empty();
    account(kISR);
    m_aplicaISR = flag(10019, "Aplica ISR");
    account(kIDE);
    m_aplicaIDE = flag(10018, "Aplica IDE");
    emptyRow();
    account(kIntPagado);
    empty();
    account(kIntDevengado);
    empty();
    account(kIntDevNoPagado);
    empty();
    emptyRow();
    account(kOrdenDeudor);
    m_manejaCuentaOrden = flag(10020, "Maneja Cuenta Orden");
    account(kOrdenAcreedor);
    empty();

    box->Add(grid, wxSizerFlags().Border(wxALL, 5));
    page->SetSizer(box);
}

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

void dlgProductop::ShowRecord()
{
    if (m_record.ProductoRendimiento[0] == '\0') {
        m_rendimiento->SetValue(kNoAplica);
    } else {
        const cProductoP* rendimiento = CatalogEntry(CatalogoProductosP, std::string(m_record.ProductoRendimiento));
        if (rendimiento)
            m_rendimiento->SetValue(FromLatin1(rendimiento->ProductoID) + " " + FromLatin1(rendimiento->Descripcion));
    }
    for (int c = 0; c < kCuentas; ++c)
        SetChoiceText(m_cuentas[c], AccountCodeText(m_record.*kCuentaRows[c].field));
    const cCatalogo* clasificacion = CatalogEntry(CatalogoClasificacionProducto, m_record.ClasificacionProductoID);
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
    m_tasa->ChangeValue(AmountToText(RoundAmount(m_record.Tasa)));
    m_montoInicial->ChangeValue(AmountToText(RoundAmount(m_record.MontoInicial)));
    m_montoFinal->ChangeValue(AmountToText(RoundAmount(m_record.MontoFinal)));
    m_plazoInicial->ChangeValue(NumberText(m_record.PlazoInicial));
    m_plazoFinal->ChangeValue(NumberText(m_record.PlazoFinal));
    m_plazoDefault->ChangeValue(NumberText(m_record.PlazoDefault));
}

void dlgProductop::OnClasificacion(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    LogLine(std::to_string(index));
    LogLine(ToLatin1CString(m_clasificacion->GetValue()));
    if (index < 0 || index >= static_cast<int>(CatalogoClasificacionProducto.size()))
        return;
    const int32_t key = std::next(CatalogoClasificacionProducto.begin(), index)->first;
    LogLine("ClasificacionProducto " + std::to_string(key));
    AssignField(m_record.ClasificacionProductoID, key, m_record.Modified);
}

void dlgProductop::OnRendimiento(wxCommandEvent& event)
{
    const wxString text = m_rendimiento->GetValue();
    const std::string code = AccountCodeOf(text); // the text up to the first blank
    LogLine(std::to_string(event.GetSelection()));
    LogLine(code);
    m_record.SetProductoRendimiento(text == kNoAplica ? "" : code.c_str());
}

void dlgProductop::OnBuscarCuenta(wxCommandEvent& event)
{
    const int c = event.GetId() - kPrimerBuscarId;
    if (c >= 0 && c < kCuentas)
        SearchAccountInto(this, m_cuentas[c]);
}

void dlgProductop::OnAyuda(wxCommandEvent&)
{
    ShowHelpTopic(kHelpTopic);
}

void dlgProductop::TakeControls()
{
    cProductoP& r = m_record;
    r.SetProductoID(Latin1Upper(m_producto).c_str());
    r.SetDescripcion(Latin1Upper(m_descripcion).c_str());
    AssignField(r.ManejaSaldo, m_manejaSaldo->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AceptaDepositos, m_aceptaDepositos->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AceptaRetiros, m_aceptaRetiros->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AplicaIDE, m_aplicaIDE->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AplicaISR, m_aplicaISR->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.ManejaCuentaOrden, m_manejaCuentaOrden->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.Tasa, ParseAmount(m_tasa->GetValue()).Valor, r.Modified);
    AssignField(r.PlazoInicial, ReportNumber(m_plazoInicial->GetValue()), r.Modified);
    AssignField(r.PlazoFinal, ReportNumber(m_plazoFinal->GetValue()), r.Modified);
    AssignField(r.MontoInicial, ParseAmount(m_montoInicial->GetValue()).Valor, r.Modified);
    AssignField(r.MontoFinal, ParseAmount(m_montoFinal->GetValue()).Valor, r.Modified);
    AssignField(r.PlazoDefault, ReportNumber(m_plazoDefault->GetValue()), r.Modified);
    AssignField(r.RetiroRendimientoMensual, m_retiroRendimientoMensual->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AutorizacionRetiro, m_autorizacionRetiro->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.Activo, m_activo->GetValue() ? 1 : 0, r.Modified);
    for (Cuenta c :
         {kMovimiento, kISR, kIDE, kIntPagado, kIntDevengado, kIntDevNoPagado, kOrdenDeudor, kOrdenAcreedor}) {
        const std::string code = AccountCodeOf(m_cuentas[c]->GetValue());
        if (!SameAccountCode(r.*kCuentaRows[c].field, code))
            (r.*kCuentaRows[c].set)(code.c_str());
    }
    // A new product always goes to the database, so an empty one is refused there instead of reported saved.
    if (r.NotFound)
        r.Modified = 1;
}

void dlgProductop::OnGuardar(wxCommandEvent&)
{
    LogLine(std::to_string(CatalogRowCounts[kProductosSlot]));
    TakeControls();
    if (!AskRegistrar())
        return;
    const bool saved = RunGuarded([this] {
        if (m_record.NotFound) {
            m_record.Insert();
            if (CatalogoProductosP.emplace(m_record.ProductoID, m_record).second)
                ++CatalogRowCounts[kProductosSlot];
        } else {
            m_record.Update();
            CatalogoProductosP.erase(m_record.ProductoID);
            CatalogoProductosP.emplace(m_record.ProductoID, m_record);
        }
    });
    if (!saved)
        return;
    ShowRegistroExitoso();
    FinishDialog(this, wxID_OK);
}
