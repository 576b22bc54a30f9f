// Report filter controls and the branch list.
#include "common/report/ReportFilters.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <wx/clntdata.h>
#include <wx/image.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/ZelvoError.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "common/Pictures.h"

// Builds the filter controls of the reports and turns what they show back into ids, numbers and
// dates. Most lists come from catalogues in memory, whose Latin-1 texts are converted for display;
// the name lookups convert the other way and return 0 when nothing matches. ShowReportDate and
// ReportDate work as a pair through an object attached to the picker, which carries a date the
// picker cannot show. ActiveReportBranches is the exception that asks the server, and it leaves an
// empty list on failure.
const char* const kConsolidado = "<CONSOLIDADO>";
const char* const kTodos = "<TODOS>";

std::vector<ReportBranch> ReportBranches()
{
    // The branch catalogue as loaded at the login, in ascending id.
    std::vector<ReportBranch> branches;
    branches.reserve(CatalogoSucursales.size());
    for (const auto& entry : CatalogoSucursales) branches.push_back({entry.first, entry.second.Nombre});
    return branches;
}

void FillBranchChoice(wxItemContainer* choice)
{
    // The entries are appended without clearing the control, so a second call would double them.
    // The fixed entry comes first, which puts the first branch at position 1.
    choice->Append(kConsolidado);
    for (const ReportBranch& b : ReportBranches()) choice->Append(FromLatin1(b.Nombre));
}

wxString BranchNameOfId(const char* raw)
{
    // atoi reads leading digits only, so "12abc" looks up 12 and "abc" looks up 0. raw must point
    // to a string, as it is not checked for null.
    const cSucursal* branch = CatalogEntry(CatalogoSucursales, static_cast<int32_t>(std::atoi(raw)));
    return branch ? FromLatin1(branch->Nombre) : wxString();
}

int32_t SucursalIDFromName(const wxString& text)
{
    // The comparison is exact, case included, and the first match in list order wins when two
    // branches share a name.
    const std::string name = ToLatin1CString(text);
    for (const ReportBranch& b : ReportBranches())
        if (b.Nombre == name) return b.SucursalID;
    return 0;
}

wxArrayString UserChoiceEntries(bool todos, int32_t sucursalId)
{
    wxArrayString entries;
    if (todos) entries.Add(kTodos);
    // A sucursalId of 0 or less keeps every user. The order and the space in the entry matter:
    // UserChoiceSerie cuts at the first space to get Serie back, which works as long as Serie
    // holds no space itself.
    for (const auto& entry : CatalogoUsuarios)
        if (sucursalId <= 0 || entry.second.SucursalID == sucursalId)
            entries.Add(FromLatin1(entry.second.Serie) + " " + FromLatin1(entry.second.Nombre));
    return entries;
}

wxArrayString ReportCompanyEntries()
{
    wxArrayString entries;
    entries.Add(kTodos);
    for (const auto& entry : CatalogoEmpresas) entries.Add(FromLatin1(entry.second.Nombre));
    return entries;
}

int32_t EmpresaIDFromName(const wxString& text)
{
    const std::string name = ToLatin1CString(text);
    // Duplicate names resolve to the first entry in the catalogue's order.
    for (const auto& entry : CatalogoEmpresas)
        if (name == entry.second.Nombre) return entry.first;
    return 0;
}

wxString UserChoiceSerie(const wxOwnerDrawnComboBox* choice) { return choice->GetValue().BeforeFirst(' '); }

namespace {

// The list button's picture: a downward arrow in 14 x 15 pixels on a transparent ground, so the usual
// button background shows around it; the pressed one sits a pixel lower.
wxBitmap ArrowPicture(unsigned char r, unsigned char g, unsigned char b, int shift)
{
    const int w = 14, h = 15, base = 10, top = 5 + shift;
    wxImage image(w, h);
    image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each row loses one pixel on both sides. Row 0 spans x 2 to 11 (10 pixels), row 4
            // spans 6 to 7, and at row 5 left passes right, which ends the arrow after five rows.
            const int row = y - top, left = (w - base) / 2 + row, right = (w + base) / 2 - 1 - row;
            const bool inside = row >= 0 && left <= right && x >= left && x <= right;
            image.SetRGB(x, y, r, g, b);
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    return wxBitmap(image);
}

} // namespace

void SetReportChoiceButtons(wxOwnerDrawnComboBox* choice)
{
    // The bitmaps are function statics because they can only be built once the toolkit is running;
    // the first call makes them and later choices share them.
    static const wxBitmap normal = ArrowPicture(70, 70, 70, 0);
    static const wxBitmap pressed = ArrowPicture(0, 0, 0, 1);
    static const wxBitmap hover = ArrowPicture(0, 90, 170, 0);
    choice->SetButtonBitmaps(normal, true, pressed, hover);
}

wxArrayString ReportCatalogEntries(const std::map<int32_t, cCatalogo>& catalog)
{
    wxArrayString entries;
    entries.Add(kTodos);
    for (const auto& [id, entry] : catalog) entries.Add(FromLatin1(entry.Descripcion));
    return entries;
}

wxArrayString ReportSavingsProductEntries(int32_t clasificacion)
{
    wxArrayString entries;
    entries.Add(kTodos);
    // A clasificacion of 0 lists all products.
    for (const auto& [codigo, producto] : CatalogoProductosP)
        if (clasificacion == 0 || producto.ClasificacionProductoID == clasificacion)
            entries.Add(FromLatin1(producto.ProductoID) + " " + FromLatin1(producto.Descripcion));
    return entries;
}

wxArrayString ReportLoanProductEntries()
{
    wxArrayString entries;
    entries.Add(kTodos);
    for (const auto& [codigo, producto] : CatalogoProductosA)
        entries.Add(FromLatin1(producto.Producto) + " " + FromLatin1(producto.Descripcion));
    return entries;
}

wxArrayString ReportChequeraEntries()
{
    wxArrayString entries;
    for (const auto& entry : CatalogoChequeras) entries.Add(FromLatin1(entry.second.NoCuenta));
    return entries;
}

wxOwnerDrawnComboBox* MakeReportChoice(wxWindow* parent, int id, int width, const wxArrayString& entries)
{
    // The parent window owns the control and deletes it, so callers must not.
    auto* choice = new wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), entries,
                                            wxCB_READONLY);
    SetReportChoiceButtons(choice);
    return choice;
}

void ShowChoiceText(wxOwnerDrawnComboBox* choice, const wxString& text)
{
    // The search is case-sensitive. An empty text skips it and clears the selection.
    const int item = text.empty() ? wxNOT_FOUND : choice->FindString(text, true);
    choice->SetSelection(item);
    // SetText shows a text that is not in the list, which a read-only choice would not take as a
    // selection. It comes after SetSelection, which would otherwise clear it again.
    if (item == wxNOT_FOUND) choice->SetText(text);
}

wxOwnerDrawnComboBox* MakeBranchChoice(wxWindow* parent, int id, int width)
{
    auto* choice = MakeReportChoice(parent, id, width, wxArrayString());
    // The list is filled before the value is set, so that the value can be matched to an entry.
    FillBranchChoice(choice);
    choice->SetValue(gNombreSucursal.Upper());
    return choice;
}

void SetWidthInUnits(wxWindow* control, int units)
{
    // Without a measured character width the control keeps its natural size.
    if (gAnchoCaracter <= 0) return;
    int width = units * gAnchoCaracter;
    // The units measure the text; the control's own frame and padding come on top where the toolkit knows
    // them (a GTK entry would otherwise cut its last characters).
    if (auto* c = dynamic_cast<wxControl*>(control)) {
        const wxSize framed = c->GetSizeFromTextSize(width);
        if (framed.x > width) width = framed.x;
    }
    // Equal minimum and maximum widths keep a sizer from shrinking or stretching the control; -1
    // leaves the height free.
    control->SetMinSize(wxSize(width, -1));
    control->SetMaxSize(wxSize(width, -1));
}

wxTextCtrl* MakeReportTextField(wxWindow* parent, int id, int maxLength, int widthUnits, const wxString& initial,
                                long style)
{
    auto* text = new wxTextCtrl(parent, id, initial, wxDefaultPosition, wxDefaultSize, style);
    // A maxLength of 0 or less leaves the field without a limit.
    if (maxLength > 0) text->SetMaxLength(maxLength);
    SetWidthInUnits(text, widthUnits);
    return text;
}

wxString CurrentYearText() { return wxString::Format("%i", CurrentTime().GetYear()); }

// wxDateTime counts months from 0, so 1 is added: January gives "1", with no leading zero.
wxString CurrentMonthText() { return wxString::Format("%i", static_cast<int>(CurrentTime().GetMonth()) + 1); }

void LimitTextLength(wxTextCtrl* field, unsigned long maxLength)
{
    // The toolkit enforces a limit by itself only in single-line fields; a multi-line one needs
    // the handler below.
    if (!field->IsMultiLine()) {
        field->SetMaxLength(maxLength);
        return;
    }
    // The text is cut once the insertion that sent the event has finished: changing the text buffer while
    // the toolkit is still inserting (a key typed or a text pasted into a full field) invalidates the
    // position it goes on with, and the program crashes.
    field->Bind(wxEVT_TEXT, [field, maxLength](wxCommandEvent& event) {
        if (field->GetValue().length() > maxLength)
            field->CallAfter([field, maxLength] {
                // The text is read again because it may have changed since the event. Several of
                // these calls can be queued, and once one has cut the text the others return at
                // the length check.
                const wxString text = field->GetValue();
                if (text.length() <= maxLength) return;
                const long insertion = field->GetInsertionPoint();
                // ChangeValue sends no text event, so the cut does not start the handler again.
                // The cursor is then put back, held to the limit: with a maximum of 10, position
                // 14 becomes 10.
                field->ChangeValue(text.Left(maxLength));
                field->SetInsertionPoint(std::min(insertion, static_cast<long>(maxLength)));
            });
        event.Skip();
    });
}

wxString YearPeriodTitle(const wxString& what, const wxTextCtrl* year, const wxTextCtrl* period,
                         const wxOwnerDrawnComboBox* branch)
{
    // The figures pass through ReportNumber, so "07" prints as 7 and an empty field as 0.
    return wxString::Format("%s EJERCICIO %i PERIODO %i - %s", what, ReportNumber(year->GetValue()),
                            ReportNumber(period->GetValue()), branch->GetValue());
}

wxString PeriodReportTitle(const wxString& what, const wxDatePickerCtrl* from, const wxDatePickerCtrl* to,
                           const wxOwnerDrawnComboBox* branch)
{
    // No space is added after what, unlike in YearPeriodTitle, so the caller's text must bring its
    // own.
    return what + FromLatin1(DisplayDate(ReportDate(from))) + " AL " + FromLatin1(DisplayDate(ReportDate(to))) + " - " +
           branch->GetValue();
}

wxDatePickerCtrl* MakeReportDatePicker(wxWindow* parent, int id)
{
    wxDateTime today = CurrentTime();
    today.ResetTime();
    auto* picker = new wxDatePickerCtrl(parent, id, today, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    // The range starts in 1900, the same year below which ShowReportDate ignores a date, and has
    // no upper end.
    picker->SetRange(wxDateTime(1, wxDateTime::Jan, 1900), wxDefaultDateTime);
    SetWidthInUnits(picker, 14);
    return picker;
}

namespace {
// A date a picker could not show (outside its range), kept with the picker while it still shows the day it showed
// then: that date is read back, not the day in sight, so a save keeps it.
struct UnshownDate : wxClientData
{
    UnshownDate(const cFecha& date, const wxDateTime& shown) : date(date), shown(shown) {}
    cFecha date;
    wxDateTime shown;
};
} // namespace

cFecha ReportDate(const wxDatePickerCtrl* picker)
{
    const wxDateTime d = picker->GetValue();
    // The kept date counts only while the picker still shows the same day as when it was stored.
    // Once the user picks another day, that day is returned.
    if (const auto* unshown = dynamic_cast<const UnshownDate*>(picker->GetClientObject()))
        if (unshown->shown.IsSameDate(d)) return unshown->date;
    cFecha date;
    date.Set(d.GetYear(), static_cast<int>(d.GetMonth()) + 1, d.GetDay());
    return date;
}

void ShowReportDate(wxDatePickerCtrl* picker, const cFecha& date)
{
    // This deletes the date kept from an earlier call; left in place, it could be read back for
    // the new one.
    picker->SetClientObject(nullptr);
    // An invalid date, or one before 1900, leaves the picker's day as it is and keeps nothing. The
    // check also ensures that a wxDateTime is built only from a valid day and month.
    if (!date.IsValid() || date.Anio < 1900) return;
    const wxDateTime day(static_cast<wxDateTime::wxDateTime_t>(date.Dia), static_cast<wxDateTime::Month>(date.Mes - 1),
                         date.Anio);
    wxDateTime earliest, latest;
    // An end without a limit comes back invalid, so each end is tested before it is compared.
    picker->GetRange(&earliest, &latest);
    if ((earliest.IsValid() && day < earliest) || (latest.IsValid() && day > latest)) {
        // The picker owns this object and deletes it when it is replaced or the picker is
        // destroyed.
        picker->SetClientObject(new UnshownDate(date, picker->GetValue()));
        return;
    }
    picker->SetValue(day);
}

int32_t ReportNumber(const wxString& text)
{
    const std::string bytes = ToLatin1CString(text);
    // Parsing stops at the first character that is not part of the number: "12abc" gives 12, and
    // text without digits gives 0.
    long v = std::strtol(bytes.c_str(), nullptr, 10);
    // Figures that do not fit are held at the limits: 3000000000 returns 2147483647. FieldNumber
    // raises an error instead.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int32_t>(v);
}

int32_t FieldNumber(const wxString& text)
{
    const std::string bytes = ToLatin1CString(text);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good figure.
    errno = 0;
    const long long v = std::strtoll(bytes.c_str(), nullptr, 10);
    // ERANGE catches what exceeds a long long; the comparisons catch what fits there but not in 32
    // bits, such as 3000000000.
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        Raise(Latin1("La cifra ") + ToLatin1CString(wxString(text).Trim(true).Trim(false)) +
              Latin1(" excede lo que se puede guardar"));
    return static_cast<int32_t>(v);
}

void ShowFigure(wxTextCtrl* field, const wxString& text)
{
    field->ChangeValue(text);
    // Reading the value back shows whether the field's maximum length cut the figure. If so, the
    // limit is raised to the figure's length, and it stays raised afterwards.
    if (field->GetValue() == text) return;
    field->SetMaxLength(text.length());
    field->ChangeValue(text);
}

wxToolBar* MakeReportToolBar(wxWindow* parent, bool textBelow)
{
    auto* toolbar = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_TEXT | (textBelow ? 0 : wxTB_HORZ_LAYOUT));
    // The picture size is set before any tool is added. Callers add their tools and then call
    // Realize, as MakeSaveToolBar does.
    toolbar->SetToolBitmapSize(wxSize(27, 27));
    return toolbar;
}

void AddReportTool(wxToolBar* toolbar, int id, const wxString& label, const wxString& help, const char* picture)
{
    toolbar->AddTool(id, label, ToolPicture(picture), help);
}

wxToolBar* MakeSaveToolBar(wxWindow* parent, int id, const wxString& help)
{
    wxToolBar* toolbar = MakeReportToolBar(parent);
    AddReportTool(toolbar, id, " F10-Guardar", help, "guardar");
    // Realize lays out the tools added so far, so it has to follow the last one.
    toolbar->Realize();
    return toolbar;
}

std::vector<ReportBranch> ActiveReportBranches()
{
    std::vector<ReportBranch> branches;
    try {
        RunCommand("select * from ssucursal(NULL) where estatus=1;", Echo::Bare);
        // The columns are read by position, 0 for the id and 5 for the name, so this depends on
        // the column order ssucursal returns.
        for (int r = 0; r < ResultRows(); ++r)
            branches.push_back({static_cast<int32_t>(std::atoi(ResultValue(r, 0))), ResultValue(r, 5)});
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        SetSessionResult(nullptr);
        ShowErrorBox(e.Text());
        // Rows read before the failure are dropped, so callers get a complete list or an empty
        // one, and an empty one can also mean that no branch is active.
        branches.clear();
    }
    return branches;
}
