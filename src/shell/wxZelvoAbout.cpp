// The about box.
#include "shell/wxZelvoAbout.h"
#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "common/Globals.h"
#include "common/Seams.h"
#include "shell/Pictures.h"

// Shows a dialog whose content is filled in two phases. Create builds the window and its empty
// labels; the setters only store strings, and ApplyTexts later copies them into the labels, wraps
// them and fits panel and dialog. MakeAboutBox runs the whole sequence. The logo has to be set
// before ApplyTexts, because its width decides where the texts wrap, and ApplyTexts needs a Create
// that succeeded, since it uses the controls without checking them.
wxIMPLEMENT_DYNAMIC_CLASS(wxZelvoAbout, wxDialog);

namespace {
const int kStaticId = 5105;

wxFont AboutFont(int points, wxFontWeight weight, const wxString& face)
{
    wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Weight(weight).FaceName(face));
    // The narrow face is not on every machine; the swiss family stands in for it.
    if (!font.IsOk()) font = wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Weight(weight));
    return font;
}
} // namespace

// wxVERSION_STRING is a compile-time macro, so the text names the toolkit headers the program was
// compiled with, not the library loaded at run time.
wxString ToolkitBuildText() { return wxString(wxVERSION_STRING) + "-GTK" + "-Unicode" + " build"; }

// The dynamic class macro creates objects through this constructor; the control pointers stay null
// until Create is called.
wxZelvoAbout::wxZelvoAbout() = default;

wxZelvoAbout::wxZelvoAbout(wxWindow* parent, const wxString& caption, const wxSize& size)
{
    Create(parent, caption, size);
}

bool wxZelvoAbout::Create(wxWindow* parent, const wxString& caption, const wxSize& size)
{
    // Command events from the controls stop at this dialog instead of travelling on to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, 10000, caption, wxDefaultPosition, size,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog"))
        return false;
    // The controls take the dialog as their parent or ancestor, so they can be built only once the
    // window exists.
    BuildControls();
    // Fits the window to its contents and makes that its minimum size, so the size passed in gives
    // way to what the sizer needs.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxZelvoAbout::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // The logo and the texts are children of this panel, while the line and the button below
    // belong to the dialog; that keeps the white background behind the texts only.
    m_panel = new wxPanel(this, 10001, wxDefaultPosition, wxSize(200, 300), wxNO_BORDER | wxTAB_TRAVERSAL, "panel");
    m_panel->SetBackgroundColour(wxColour(255, 255, 255));
    top->Add(m_panel, 0, wxEXPAND, 0);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_panel->SetSizer(panelSizer);

    m_logo = new wxStaticBitmap(m_panel, kStaticId, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    panelSizer->Add(m_logo, 0, wxEXPAND, 0);

    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    panelSizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    m_name = new wxStaticText(m_panel, kStaticId, wxEmptyString);
    m_name->SetForegroundColour(wxColour(0, 0, 150));
    m_name->SetFont(AboutFont(20, wxFONTWEIGHT_NORMAL, "Liberation Sans Narrow"));
    grid->Add(m_name, wxGBPosition(0, 0), wxGBSpan(1, 2), wxALIGN_BOTTOM | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* versionCaption = new wxStaticText(m_panel, kStaticId, wxString::FromUTF8("Versión: "));
    versionCaption->SetForegroundColour(wxColour(192, 192, 192));
    versionCaption->SetFont(AboutFont(10, wxFONTWEIGHT_BOLD, "Liberation Sans"));
    grid->Add(versionCaption, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_RIGHT | wxLEFT | wxBOTTOM, 5);

    m_versionLabel = new wxStaticText(m_panel, kStaticId, wxEmptyString);
    m_versionLabel->SetForegroundColour(wxColour(192, 192, 192));
    m_versionLabel->SetFont(AboutFont(10, wxFONTWEIGHT_BOLD, "Liberation Sans"));
    grid->Add(m_versionLabel, wxGBPosition(1, 1), wxGBSpan(1, 1), wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_rightsLabel = new wxStaticText(m_panel, kStaticId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxFULL_REPAINT_ON_RESIZE);
    grid->Add(m_rightsLabel, wxGBPosition(2, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 5);

    m_creditsLabel = new wxStaticText(m_panel, kStaticId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxFULL_REPAINT_ON_RESIZE);
    grid->Add(m_creditsLabel, wxGBPosition(3, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 5);
    grid->AddGrowableRow(2, 0);
    grid->AddGrowableRow(3, 0);

    panelSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND, 0);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    "button"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);

    // Gives the label a text even when ApplyTexts is not called; ApplyTexts replaces it unless the
    // stored credits are empty.
    m_creditsLabel->SetLabel(ToolkitBuildText());
}

void wxZelvoAbout::ApplyTexts()
{
    // With the name "Sistema Zelvo" the title becomes "Acerca del Sistema Zelvo", replacing the
    // caption given to Create.
    SetTitle(wxString::Format("%s %s", "Acerca del", m_applicationName));
    m_name->SetLabel(m_applicationName);
    m_versionLabel->SetLabel(m_version);
    m_rightsLabel->SetLabel(m_rights);
    m_creditsLabel->SetLabel(m_credits.empty() ? ToolkitBuildText() : m_credits);

    int width = m_logo->GetSize().GetWidth();
    // A valid bitmap's own width is preferred to the control's current size, which may date from
    // an earlier layout.
    if (m_logo->GetBitmap().IsOk()) width = m_logo->GetBitmap().GetWidth();
    // The 20 matches the grid's border of 10 on the left and on the right: a logo 400 wide wraps
    // at 380. Wrap puts line breaks into the label itself, so the labels are set again from the
    // stored strings before each wrapping.
    m_versionLabel->Wrap(width - 20);
    m_rightsLabel->Wrap(width - 20);
    m_creditsLabel->Wrap(width - 20);

    m_panel->Layout();
    // The panel was created 200 x 300; its contents decide its size from here on.
    m_panel->GetSizer()->SetSizeHints(m_panel);
    // Goes from the inside out: the dialog's sizer reads the panel's minimum size, which has to be
    // settled first.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// The dialog is returned without being shown. The caller shows it and destroys it, unless the
// parent is destroyed first and takes it along.
wxZelvoAbout* MakeAboutBox(wxWindow* parent)
{
    auto* about = new wxZelvoAbout(parent, "About ", wxSize(400, 300));
    about->SetApplicationName("Sistema Zelvo");
    about->SetVersionText(gVersion);
    about->SetRightsText(wxString::Format(wxString::FromUTF8("© %d Proyecto ZELVO. Todos los derechos reservados."),
                                          CurrentTime().GetYear()));
    // The text is an argument of "%s" and not the format itself, so a percent sign in it would be
    // printed as it stands.
    about->SetCreditsText(wxString::Format(
        "%s", wxString::FromUTF8("Hecho por el equipo de ZELVO para las cajas de ahorro y préstamo, con wxWidgets, "
                                 "PostgreSQL y libharu.")));
    about->Logo()->SetBitmap(AboutLogoPicture());
    about->ApplyTexts();
    return about;
}
