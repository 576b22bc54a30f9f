// dlgProductoa on cProductoA (iproductoac / uproductoac) and CatalogoProductosA.
#include "loans/dlgProductoa.h"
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
#include <string>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The blank cells of both tabs share this id and each ProductoPage is given it too, so it picks
// out no single control and no handler is bound to it.
const int kLabelId = 10004;
// With 22 accounts the lists take ids 10006 to 10027 and the search tools 10042 to 10063. The
// lists end right before kReciprocidadId (10028), and the searches start right after kGuardarId
// (10041), so a further account needs new id ranges, not just another row in the table.
const int kPrimeraCuentaId = 10006; // column 1; the list of column c is 10005 + c
const int kPrimerBuscarId = 10042;  // column 1; the search of column c is 10041 + c
const int kGuardarId = 10041;
const int kAyudaId = 10065;
const int kReciprocidadId = 10028, kTipoTablaId = 10029, kGastoCobranzaId = 10030, kSeguroId = 10031;
const int kMoratorioId = 10032, kInteresId = 10033, kFinalidadId = 10034, kClasificacionId = 10040;
const int kHelpTopic = 51;
const int kProductosSlot = 36;

// Each account, by column (1 to 22): its caption, the record's field and setter.
const ProductoCuenta<cProductoA> kCuentaColumns[dlgProductoa::kCuentas] = {
    {"Activo Vigente:", &cProductoA::CuentaActivoVigente, &cProductoA::SetCuentaActivoVigente},
    {"      Activo Vencida:", &cProductoA::CuentaActivoVencida, &cProductoA::SetCuentaActivoVencida},
    {"Nor. Dev. Vig.:", &cProductoA::CuentaNormalDevengadoVigente, &cProductoA::SetCuentaNormalDevengadoVigente},
    {"      Nor. Dev. Ven.:", &cProductoA::CuentaNormalDevengadoVencido, &cProductoA::SetCuentaNormalDevengadoVencido},
    {"Mora. Dev. Vig.:", &cProductoA::CuentaMoratorioDevengadoVigente, &cProductoA::SetCuentaMoratorioDevengadoVigente},
    {"      Mora. Dev. Ven.:", &cProductoA::CuentaMoratorioDevengadoVencido,
     &cProductoA::SetCuentaMoratorioDevengadoVencido},
    {"Activo Reserva:", &cProductoA::CuentaActivoReserva, &cProductoA::SetCuentaActivoReserva},
    {"Pasivo IVA:", &cProductoA::CuentaPasivoIVA, &cProductoA::SetCuentaPasivoIVA},
    {"      Pasivo IDE:", &cProductoA::CuentaPasivoIDE, &cProductoA::SetCuentaPasivoIDE},
    {"Interés Normal:", &cProductoA::CuentaInteresNormal, &cProductoA::SetCuentaInteresNormal},
    {"      Interés Moratorio:", &cProductoA::CuentaInteresMoratorio, &cProductoA::SetCuentaInteresMoratorio},
    {"Int. Nor. No Cob. Vig.:", &cProductoA::CuentaInteresNormalNoCobradoVigente,
     &cProductoA::SetCuentaInteresNormalNoCobradoVigente},
    {"      Int. Mor. No Cob. Vig.:", &cProductoA::CuentaInteresMoratorioNoCobradoVigente,
     &cProductoA::SetCuentaInteresMoratorioNoCobradoVigente},
    {"Int. Nor. No Cob. Ven.:", &cProductoA::CuentaInteresNormalNoCobradoVencido,
     &cProductoA::SetCuentaInteresNormalNoCobradoVencido},
    {"      Int. Mor. No Cob. Ven.:", &cProductoA::CuentaInteresMoratorioNoCobradoVencido,
     &cProductoA::SetCuentaInteresMoratorioNoCobradoVencido},
    {"      Gastos Reserva:", &cProductoA::CuentaGastosReserva, &cProductoA::SetCuentaGastosReserva},
    {"Orden Deudor Normal:", &cProductoA::CuentaOrdenDeudorNormal, &cProductoA::SetCuentaOrdenDeudorNormal},
    {"Int. Nor. Bon.:", &cProductoA::CuentaInteresNormalBonificado, &cProductoA::SetCuentaInteresNormalBonificado},
    {"      Int. Mor. Bon.:", &cProductoA::CuentaInteresMoratorioBonificado,
     &cProductoA::SetCuentaInteresMoratorioBonificado},
    {"Orden Acredor Normal:", &cProductoA::CuentaOrdenAcreedorNormal, &cProductoA::SetCuentaOrdenAcreedorNormal},
    {"      Orden Acredor Mora.:", &cProductoA::CuentaOrdenAcreedorMoratorio,
     &cProductoA::SetCuentaOrdenAcreedorMoratorio},
    {"      Orden Deudor Mora.:", &cProductoA::CuentaOrdenDeudorMoratorio, &cProductoA::SetCuentaOrdenDeudorMoratorio},
};

// The columns of tab "Cuentas" as they stand on screen, two a row.
const int kCuentasEnPantalla[11][2] = {{1, 2},   {3, 4},   {5, 6},   {7, 16},  {8, 9},  {10, 11},
                                       {12, 13}, {14, 15}, {18, 19}, {17, 22}, {20, 21}};

// A typed text as the product stores it: capitals, without surrounding blanks, Latin-1.
std::string UpperText(const wxTextCtrl *field)
{
    // GetValue returns a copy, so trimming and capitals change only what is stored, while the
    // field keeps what was typed. Trim(true) cuts the right end and Trim(false) the left; blanks
    // between words stay, so "  ab c " gives "AB C".
    wxString text = field->GetValue();
    return ToLatin1Upper(text.Trim(true).Trim(false));
}

// Each entry's text, in the map's key order, so item n is the map's n-th entry.
template <class Map, class TextOf> wxArrayString Entries(const Map &map, TextOf textOf)
{
    // Only texts go into a list, no ids. A pick is turned back into an id by EntryAt, which counts
    // through the live map, so the list must keep this order (no sorting control) and the map must
    // keep the same entries while the window is open.
    wxArrayString entries;
    entries.reserve(map.size());
    for (const auto &entry : map)
        entries.push_back(FromLatin1(textOf(entry.second)));
    return entries;
}

// Passed both to Entries, which fills a list, and to EntryText, which selects in it. Using the
// same function for both makes the shown text equal to one of the list's items.
const char *DescripcionOf(const cCatalogo &c)
{
    return c.Descripcion;
}
// The formula lists show the key where the other id catalogues show a description; filling and
// showing have to agree on this here as well.
const char *ClaveOf(const cFormula &f)
{
    return f.Clave;
}

// The text a catalogue list shows for a stored id: its entry's text, empty when the catalogue lacks it.
template <class Map, class TextOf> wxString EntryText(const Map &map, int32_t id, TextOf textOf)
{
    // An id without an entry gives a null pointer here, so the lookup never dereferences a missing
    // entry.
    const auto *entry = CatalogEntry(map, id);
    return entry ? FromLatin1(textOf(*entry)) : wxString();
}

// The map's entry at a list position, after echoing the position; nullptr past the end (or no selection).
template <class Map> typename Map::const_iterator EntryAt(const Map &map, int position)
{
    // Logged before the range test, so a position that is then refused also leaves its line.
    LogLine(std::to_string(position));
    // With three entries, positions 0 to 2 are valid; 3 and wxNOT_FOUND (-1) both give end(),
    // which the callers must test before dereferencing. The cast keeps the comparison signed.
    if (position < 0 || position >= static_cast<int>(map.size()))
        return map.end();
    // Map iterators move one step at a time, so this walks position steps from the lowest key.
    // Position 0 is the first entry itself.
    return std::next(map.begin(), position);
}

// A catalogue choice of an id field: echo the prefix and the id, store it when it differs.
template <class Map>
void ChooseId(const Map &map, int position, const char *prefix, int32_t &field, unsigned char &modified)
{
    // If a catalogue holds ids 1, 3 and 7, position 2 yields id 7: the position is never the id.
    // Without a valid entry both the field and the modified mark stay as they were, and picking
    // the id already stored does not count as a change.
    auto it = EntryAt(map, position);
    if (it == map.end())
        return;
    LogLine(prefix + std::to_string(it->first));
    AssignField(field, it->first, modified);
}

} // namespace

// The control pointers have no initial value and are set only by the two page builders, so
// BuildWindow has to come before anything that shows or reads the record. The work is done in this
// constructor because a virtual call made from the base's constructor would not reach the
// ShowRecord and TakeControls defined here.
dlgProductoa::dlgProductoa(wxWindow *parent, int position)
    : ProductoDialog(parent, "Productos de Préstamo", kHelpTopic, kCuentas, kPrimerBuscarId)
{
    m_record.Clear();
    BuildWindow(
        kGuardarId, kAyudaId, "Cuentas", [this](wxWindow *page) { BuildGenerales(page); },
        [this](wxWindow *page) { BuildCuentas(page); });
    // Toolbar tools and accelerator keys both arrive as wxEVT_MENU with the command's id, so one
    // binding serves the button and the key.
    Bind(wxEVT_MENU, &dlgProductoa::OnGuardar, this, kGuardarId);
    // Command events climb from a list through its parent windows, so the dialog can bind by id
    // although the lists sit on a tab page. Each id must therefore be unique within the window.
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnCuentaReciprocidad, this, kReciprocidadId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnTipoTablaAmort, this, kTipoTablaId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnFinalidad, this, kFinalidadId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnGastoCobranza, this, kGastoCobranzaId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnSeguro, this, kSeguroId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnMoratorio, this, kMoratorioId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnInteres, this, kInteresId);
    Bind(wxEVT_COMBOBOX, &dlgProductoa::OnClasificacion, this, kClasificacionId);
    // A pick in an account list takes effect at the save.

    // Any other position opens a new product with every field empty.
    OpenProducto(m_record, &cProductoA::Producto, CatalogoProductosA, position);

    SetKeys(kGuardarId, kAyudaId);
    m_producto->SetFocus();
}

// The grid has no explicit positions: cells fill from left to right in the order of the calls, a
// caption and its control taking two of the four columns. The empty() calls complete a row, so
// removing one would move every later control by a cell.
void dlgProductoa::BuildGenerales(wxWindow *page)
{
    ProductoPage p(page, 4, kLabelId); // four columns, as many rows as cells
    wxWindow *area = p.Area();
    auto empty = [&] {
        p.Grid()->Add(new wxStaticText(area, kLabelId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                      wxSizerFlags().Right().CentreVertical().Border(wxALL, 5));
    };
    auto emptyRow = [&] {
        for (int i = 0; i < 4; ++i)
            empty();
    };
    const wxFont fixed = wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT);
    // One array serves the four formula lists (collection cost, default interest, interest and
    // insurance), and their handlers all resolve positions in CatalogoFormulas, so list and lookup
    // stay aligned.
    const wxArrayString formulas = Entries(CatalogoFormulas, ClaveOf);

    emptyRow();
    m_clasificacion =
        p.Choice("Clasificación:", kClasificacionId, 200, Entries(CatalogoClasificacionCredito, DescripcionOf));
    empty();
    empty();

    // This form of Field takes no caption and leaves the placing to p.Add, so the fixed-width font
    // can be set on the control beforehand.
    m_producto = p.Field(4, 5);
    m_producto->SetFont(fixed);
    p.Add("Producto:", m_producto);
    m_descripcion = p.Field("Descripción:", 40, 41);
    emptyRow();

    m_finalidad = p.Choice("Finalidad:", kFinalidadId, 200, Entries(CatalogoFinalidad, DescripcionOf));
    // The user sees savings product descriptions, while OnCuentaReciprocidad stores the map key
    // found at the same position.
    m_reciprocidad =
        p.Choice("    Cuenta Reciprocidad:", kReciprocidadId, 300,
                 Entries(CatalogoProductosP, [](const cProductoP &producto) { return producto.Descripcion; }));

    m_tipoTabla =
        p.Choice("Tipo Tabla Amort.:", kTipoTablaId, 300, Entries(CatalogoTipoTablaAmortizacion, DescripcionOf));
    m_gastoCobranza = p.Choice("    Gasto de Cobranza:", kGastoCobranzaId, 200, formulas);

    m_moratorio = p.Choice("Moratorio:", kMoratorioId, 200, formulas);
    m_interes = p.Choice("    Interés:", kInteresId, 200, formulas);

    m_seguro = p.Choice("Seguro:", kSeguroId, 200, formulas);
    m_porcentajeSeguro = p.Field("    % Seguro:", 10, 11);

    m_tasaNormal = p.Field("Tasa Normal:", 10, 11);
    m_tasaMoratorio = p.Field("Tasa Moratorio:", 10, 11);

    m_tantos = p.Field("Tantos:", 10, 11);
    m_diasTraspaso = p.Field(10, 10);
    m_diasTraspaso->SetFont(fixed);
    p.Add("Días Traspaso:", m_diasTraspaso);

    m_montoInicial = p.Field("Monto Inicial:", 14, 15, wxTE_RIGHT);
    m_montoFinal = p.Field("Monto Final:", 14, 15, wxTE_RIGHT);

    m_plazoMaximo = p.Field("Plazo Máximo:", 10, 11);
    m_noAvales = p.Field("No. Avales:", 10, 11);

    // On screen IVA, IDE, Seguro; in the record IVA, Seguro, IDE.
    m_aplicaIVA = p.Check(10035, "Aplica IVA:");
    // The check boxes use ids 10035 to 10039, between kFinalidadId and kClasificacionId. No
    // handler is bound to them; TakeControls reads their state.
    m_aplicaIDE = p.Check(10036, "Aplica IDE:");
    m_aplicaSeguro = p.Check(10037, "Aplica Seguro:");
    m_cobraAmortizacionCompleta = p.Check(10038, "Cob. Amortización Completa:");
    m_activo = p.Check(10039, "Activo:");
    p.Finish();
}

// Creates the account lists in screen order but files them by column, so the layout can change
// without touching the pairing of lists and record fields.
void dlgProductoa::BuildCuentas(wxWindow *page)
{
    ProductoPage p(page, 4, kLabelId); // four columns, as many rows as cells
    wxWindow *area = p.Area();
    // One blank row above the accounts, four cells to match the grid's columns.
    for (int i = 0; i < 4; ++i)
        p.Grid()->Add(new wxStaticText(area, kLabelId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                      wxSizerFlags().Right().CentreVertical().Border(wxALL, 5));
    // The first four accounts part code and name with one blank, the others with three.
    const wxArrayString narrow = AccountChoiceEntries(" ");
    const wxArrayString wide = AccountChoiceEntries("   ");
    // Columns count from 1 and arrays from 0, hence the - 1. Column 16, for example, stands beside
    // column 7 and takes caption kCuentaColumns[15], list id 10021, search id 10057 and slot
    // m_cuentas[15]. The screen table must name each column from 1 to 22 exactly once: a missing
    // one would leave its slot unset, a repeated one would overwrite it.
    for (const auto &row : kCuentasEnPantalla)
        for (int column : row)
            m_cuentas[column - 1] = p.Cuenta(kCuentaColumns[column - 1].caption, kPrimeraCuentaId + column - 1,
                                             kPrimerBuscarId + column - 1, column <= 4 ? narrow : wide);
    p.Finish();
}

// The switch goes by constant, not by range, because the check box ids lie between the last two
// list ids; those fall to the default.
wxOwnerDrawnComboBox *dlgProductoa::Catalogo(int id) const
{
    switch (id) {
    case kReciprocidadId:
        return m_reciprocidad;
    case kTipoTablaId:
        return m_tipoTabla;
    case kGastoCobranzaId:
        return m_gastoCobranza;
    case kSeguroId:
        return m_seguro;
    case kMoratorioId:
        return m_moratorio;
    case kInteresId:
        return m_interes;
    case kFinalidadId:
        return m_finalidad;
    case kClasificacionId:
        return m_clasificacion;
    default:
        return nullptr;
    }
}

void dlgProductoa::ShowRecord()
{
    // A const view: showing a record must not alter it or mark it modified.
    const cProductoA &r = m_record;
    // ChangeValue, unlike SetValue, sends no text event, so filling the window does not look like
    // typing.
    m_producto->ChangeValue(FromLatin1(r.Producto));
    m_descripcion->ChangeValue(FromLatin1(r.Descripcion));
    // An id its catalogue lacks shows as an empty list, but the id stays in the record.
    // TakeControls does not read these lists back, so saving without a new pick keeps it.
    SetChoiceText(m_clasificacion, EntryText(CatalogoClasificacionCredito, r.ClasificacionCreditoID, DescripcionOf));
    SetChoiceText(m_finalidad, EntryText(CatalogoFinalidad, r.FinalidadID, DescripcionOf));
    SetChoiceText(m_tipoTabla, EntryText(CatalogoTipoTablaAmortizacion, r.TipoTablaAmortizacionID, DescripcionOf));
    SetChoiceText(m_gastoCobranza, EntryText(CatalogoFormulas, r.GastoCobranzaID, ClaveOf));
    SetChoiceText(m_seguro, EntryText(CatalogoFormulas, r.SeguroID, ClaveOf));
    SetChoiceText(m_moratorio, EntryText(CatalogoFormulas, r.MoratorioID, ClaveOf));
    SetChoiceText(m_interes, EntryText(CatalogoFormulas, r.InteresID, ClaveOf));
    // The reciprocity list holds descriptions; the stored savings product key shows by itself.
    SetChoiceText(m_reciprocidad, FromLatin1(r.CuentaReciprocidad));
    ShowFigure(m_tasaNormal, AmountText(r.TasaNormal));
    ShowFigure(m_tasaMoratorio, AmountText(r.TasaMoratorio));
    ShowFigure(m_tantos, NumberText(r.Tantos));
    ShowFigure(m_diasTraspaso, NumberText(r.DiasTraspaso));
    ShowFigure(m_porcentajeSeguro, AmountText(r.PorcentajeSeguro));
    ShowFigure(m_noAvales, NumberText(r.NoAvales));
    ShowFigure(m_montoInicial, AmountText(r.MontoInicial));
    ShowFigure(m_montoFinal, AmountText(r.MontoFinal));
    ShowFigure(m_plazoMaximo, NumberText(r.PlazoMaximo));
    // Any nonzero flag shows as ticked, while TakeControls takes a tick back as 1. A stored 2
    // would thus become 1 and count as a change.
    m_aplicaIVA->SetValue(r.AplicaIVA != 0);
    m_aplicaIDE->SetValue(r.AplicaIDE != 0);
    m_aplicaSeguro->SetValue(r.AplicaSeguro != 0);
    m_cobraAmortizacionCompleta->SetValue(r.CobraAmortizacionCompleta != 0);
    m_activo->SetValue(r.Activo != 0);
    ShowCuentas(r, kCuentaColumns);
}

// Moves the typed fields, check boxes and account lists into m_record. The eight catalogue lists
// are left out because their handlers have already written the picks. AssignField marks the record
// modified only where a value differs, so unchanged fields cause no write.
void dlgProductoa::TakeControls()
{
    cProductoA &r = m_record;
    r.SetProducto(UpperText(m_producto).c_str());
    r.SetDescripcion(UpperText(m_descripcion).c_str());
    // Rates are converted with the stored rate at hand as well as the text; the two amounts
    // further down come from their text alone.
    AssignField(r.TasaNormal, RateFromField(m_tasaNormal->GetValue(), r.TasaNormal), r.Modified);
    AssignField(r.TasaMoratorio, RateFromField(m_tasaMoratorio->GetValue(), r.TasaMoratorio), r.Modified);
    AssignField(r.Tantos, FieldNumber(m_tantos->GetValue()), r.Modified);
    AssignField(r.DiasTraspaso, FieldNumber(m_diasTraspaso->GetValue()), r.Modified);
    AssignField(r.PorcentajeSeguro, RateFromField(m_porcentajeSeguro->GetValue(), r.PorcentajeSeguro), r.Modified);
    AssignField(r.NoAvales, FieldNumber(m_noAvales->GetValue()), r.Modified);
    AssignField(r.MontoInicial, ParseAmount(m_montoInicial->GetValue()).Valor, r.Modified);
    AssignField(r.MontoFinal, ParseAmount(m_montoFinal->GetValue()).Valor, r.Modified);
    AssignField(r.PlazoMaximo, FieldNumber(m_plazoMaximo->GetValue()), r.Modified);
    AssignField(r.AplicaIVA, m_aplicaIVA->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AplicaIDE, m_aplicaIDE->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.AplicaSeguro, m_aplicaSeguro->GetValue() ? 1 : 0, r.Modified);
    AssignField(r.CobraAmortizacionCompleta, m_cobraAmortizacionCompleta->GetValue() ? 1 : 0, r.Modified);
    // Goes through the same column table as ShowCuentas, so every list is read into the field it
    // was shown from.
    TakeCuentas(r, kCuentaColumns);
    AssignField(r.Activo, m_activo->GetValue() ? 1 : 0, r.Modified);
    // A new product always goes to the database, so an empty one is refused there instead of reported saved.
    if (r.NotFound)
        r.Modified = 1;
}

// Supplies what is particular to loan products (the record, its key, the catalogue and its slot
// number); the saving itself is ProductoDialog's.
void dlgProductoa::OnGuardar(wxCommandEvent &)
{
    SaveProducto(m_record, m_record.Producto, CatalogoProductosA, kProductosSlot, true);
}

// ChooseId does not fit here: this catalogue is keyed by text and the record holds that key, not
// an int32_t id. The setter therefore takes the place of AssignField.
void dlgProductoa::OnCuentaReciprocidad(wxCommandEvent &event)
{
    auto it = EntryAt(CatalogoProductosP, event.GetSelection());
    if (it == CatalogoProductosP.end())
        return;
    LogLine("Productosp " + it->first);
    m_record.SetCuentaReciprocidad(it->first.c_str());
}

// The prefix serves only the log line; the position is resolved in the same catalogue that filled
// the list, which must stay so for the id to match the text picked.
void dlgProductoa::OnTipoTablaAmort(wxCommandEvent &event)
{
    ChooseId(CatalogoTipoTablaAmortizacion, event.GetSelection(), "Tipo Tabla ", m_record.TipoTablaAmortizacionID,
             m_record.Modified);
}

void dlgProductoa::OnFinalidad(wxCommandEvent &event)
{
    ChooseId(CatalogoFinalidad, event.GetSelection(), "Finalidad ", m_record.FinalidadID, m_record.Modified);
}

// This handler and those for insurance, default interest and interest share CatalogoFormulas and
// differ only in the field they write, so mixing up a field would still store a valid formula id
// and go unnoticed.
void dlgProductoa::OnGastoCobranza(wxCommandEvent &event)
{
    ChooseId(CatalogoFormulas, event.GetSelection(), "Gasto Cobranza ", m_record.GastoCobranzaID, m_record.Modified);
}

void dlgProductoa::OnSeguro(wxCommandEvent &event)
{
    ChooseId(CatalogoFormulas, event.GetSelection(), "Seguro ", m_record.SeguroID, m_record.Modified);
}

void dlgProductoa::OnMoratorio(wxCommandEvent &event)
{
    ChooseId(CatalogoFormulas, event.GetSelection(), "Moratorio ", m_record.MoratorioID, m_record.Modified);
}

void dlgProductoa::OnInteres(wxCommandEvent &event)
{
    ChooseId(CatalogoFormulas, event.GetSelection(), "Interes ", m_record.InteresID, m_record.Modified);
}

// As with the other choices, only the working copy m_record changes here; CatalogoProductosA keeps
// its entry until a save.
void dlgProductoa::OnClasificacion(wxCommandEvent &event)
{
    ChooseId(CatalogoClasificacionCredito, event.GetSelection(), "ClasificacionCredito ",
             m_record.ClasificacionCreditoID, m_record.Modified);
}
