// wxZelvoAbout: the "about" window opened by "Acerca": logo, name, version, rights notice and credits.
#pragma once
#include <wx/dialog.h>

class wxPanel;
class wxStaticBitmap;
class wxStaticText;

class wxZelvoAbout : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxZelvoAbout);

public:
    wxZelvoAbout();
    wxZelvoAbout(wxWindow* parent, const wxString& caption, const wxSize& size);
    bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);

    void SetApplicationName(const wxString& text) { m_applicationName = text; }
    void SetVersionText(const wxString& text) { m_version = text; }
    void SetRightsText(const wxString& text) { m_rights = text; }
    void SetCreditsText(const wxString& text) { m_credits = text; }
    // Puts the stored texts into the title and the labels, wraps them at the logo's width and fits.
    void ApplyTexts();

    wxStaticBitmap* Logo() const { return m_logo; }
    wxStaticText* NameLabel() const { return m_name; }
    wxStaticText* VersionLabel() const { return m_versionLabel; }
    wxStaticText* RightsLabel() const { return m_rightsLabel; }
    wxStaticText* CreditsLabel() const { return m_creditsLabel; }

private:
    void BuildControls();

    wxPanel* m_panel = nullptr;
    wxStaticBitmap* m_logo = nullptr;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_rightsLabel = nullptr;
    wxStaticText* m_versionLabel = nullptr;
    wxStaticText* m_creditsLabel = nullptr;
    wxString m_applicationName;
    wxString m_version;
    wxString m_rights;
    wxString m_credits;
};

// "wxWidgets 3.2.x-GTK-Unicode build": the toolkit this program was built with.
wxString ToolkitBuildText();
// Builds the about box as the "Acerca" command shows it (texts, logo and rights year from the clock).
wxZelvoAbout* MakeAboutBox(wxWindow* parent);
