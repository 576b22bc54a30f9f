// ProductoDialog: the part the savings and loan product editors share.
#include "savings/ProductoDialog.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "shell/Help.h"
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace {
// Builds the frame that product editors share: a save toolbar over a notebook of two pages, filled
// by callbacks that lay out captions and controls through ProductoPage. The constructor only fixes
// the number of account lists; BuildWindow must follow to create the controls and bind the
// commands. Account searches share one handler, which turns the command id back into an index of
// m_cuentas.
const int kTextId = 10005;

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}
} // namespace

// Controls become children of the static box, not of the page, so m_area is read from m_box. This
// relies on m_box being declared before m_area, since members are initialised in the order of
// their declaration.
ProductoPage::ProductoPage(wxWindow* page, int columns, int labelId)
    : m_page(page), m_box(new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString)), m_area(m_box->GetStaticBox()),
      m_grid(new wxFlexGridSizer(columns, 0, 0)), m_labelId(labelId)
{
}

// Gives the grid to the box and the box to the page. A page builder has to call this before it
// returns, or the fit in BuildWindow would measure a page without a sizer.
void ProductoPage::Finish()
{
    m_box->Add(m_grid, wxSizerFlags().Border(wxALL, 5));
    m_page->SetSizer(m_box);
}

void ProductoPage::Add(const char* utf8Caption, wxWindow* control)
{
    m_grid->Add(new wxStaticText(m_area, m_labelId, Utf8(utf8Caption)),
                wxSizerFlags().CentreVertical().Border(wxALL, 2));
    m_grid->Add(control, wxSizerFlags().CentreVertical().Border(wxALL, 2));
}

// A check box carries its own caption and fills one cell where Add fills two, so in a two-column
// grid a single one moves the next caption into the second column.
wxCheckBox* ProductoPage::Check(int id, const char* utf8Caption)
{
    auto* box = new wxCheckBox(m_area, id, Utf8(utf8Caption));
    m_grid->Add(box, wxSizerFlags().CentreVertical().Border(wxALL, 5));
    return box;
}

// Only makes the field; the caller puts it into the grid, as the overload with a caption does
// through Add.
wxTextCtrl* ProductoPage::Field(int maxLength, int units, long style)
{
    auto* field = new wxTextCtrl(m_area, kTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    field->SetMaxLength(maxLength);
    SetWidthInUnits(field, units);
    return field;
}

wxTextCtrl* ProductoPage::Field(const char* utf8Caption, int maxLength, int units, long style)
{
    wxTextCtrl* field = Field(maxLength, units, style);
    Add(utf8Caption, field);
    return field;
}

wxOwnerDrawnComboBox* ProductoPage::Choice(const char* utf8Caption, int id, int width, const wxArrayString& entries)
{
    wxOwnerDrawnComboBox* list = MakeReportChoice(m_area, id, width, entries);
    Add(utf8Caption, list);
    return list;
}

// Fills two cells as Add does, but the second takes the holder of both the list and its search
// tool, while the caller gets the list alone.
wxOwnerDrawnComboBox* ProductoPage::Cuenta(const char* utf8Caption, int choiceId, int searchId,
                                           const wxArrayString& entries)
{
    m_grid->Add(new wxStaticText(m_area, m_labelId, Utf8(utf8Caption)),
                wxSizerFlags().CentreVertical().Border(wxALL, 2));
    AccountChoiceField field = MakeAccountChoiceField(m_area, choiceId, searchId, entries);
    m_grid->Add(field.cell, wxSizerFlags().Border(wxALL, 5));
    return field.choice;
}

// m_cuentas gets its final size here, filled with nulls, because BuildWindow derives the range of
// search ids from it. Each entry must be set before TakeCuentas reads the lists.
ProductoDialog::ProductoDialog(wxWindow* parent, const char* utf8Title, int helpTopic, int cuentas, int primerBuscarId)
    : wxDialog(parent, wxID_ANY, Utf8(utf8Title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_cuentas(static_cast<size_t>(cuentas), nullptr), m_helpTopic(helpTopic), m_primerBuscarId(primerBuscarId)
{
}

void ProductoDialog::BuildWindow(int guardarId, int ayudaId, const wxString& segunda,
                                 const std::function<void(wxWindow*)>& generales,
                                 const std::function<void(wxWindow*)>& segundaPagina)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeSaveToolBar(this, guardarId);
    top->Add(toolbar, wxSizerFlags().Expand());

    m_notebook = new wxNotebook(this, wxID_ANY);
    auto* primera = new wxPanel(m_notebook);
    auto* otra = new wxPanel(m_notebook);
    // Both builders run before the fit below, so the dialog is sized for complete pages.
    generales(primera);
    segundaPagina(otra);
    m_notebook->AddPage(primera, "Generales", true);
    m_notebook->AddPage(otra, segunda);
    top->Add(m_notebook, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);

    Bind(wxEVT_MENU, &ProductoDialog::OnAyuda, this, ayudaId);
    // The range includes both ends, hence the - 1: a first id of 10030 and 4 lists bind 10030 to
    // 10033.
    Bind(wxEVT_MENU, &ProductoDialog::OnBuscarCuenta, this, m_primerBuscarId,
         m_primerBuscarId + static_cast<int>(m_cuentas.size()) - 1);
}

void ProductoDialog::SetKeys(int guardarId, int ayudaId, int buscarId)
{
    wxAcceleratorEntry keys[3];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, guardarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F1, ayudaId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F3, buscarId);
    // With a buscarId of 0 the third entry is filled in but not counted, so F3 stays unbound.
    SetAcceleratorTable(wxAcceleratorTable(buscarId ? 3 : 2, keys));
}

wxString ProductoDialog::NumberText(int32_t value)
{
    // The cast makes the argument match %ld whatever type int32_t is on the platform.
    return wxString::Format("%ld", static_cast<long>(value));
}

wxString ProductoDialog::AmountText(double value)
{
    return AmountToText(RoundAmount(value));
}

void ProductoDialog::OnBuscarCuenta(wxCommandEvent& event)
{
    const int c = event.GetId() - m_primerBuscarId;
    if (c >= 0 && c < static_cast<int>(m_cuentas.size()))
        SearchAccountInto(this, m_cuentas[c]);
}

void ProductoDialog::OnAyuda(wxCommandEvent&)
{
    ShowHelpTopic(m_helpTopic);
}
