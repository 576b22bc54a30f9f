// Stand-in windows for dialogs still to come.
#include "common/Placeholder.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const char* const kPlaceholderText = "Esta ventana estará disponible próximamente.";

void BuildPlaceholderWindow(wxDialog* dialog)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The text holds an accented letter, so its bytes are decoded explicitly as UTF-8.
    auto* notice = new wxStaticText(dialog, wxID_ANY, wxString::FromUTF8(kPlaceholderText));
    sizer->Add(notice, wxSizerFlags().Border(wxALL, 20).Center());
    sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK), wxSizerFlags().Expand().Border(wxALL, 10));
    dialog->SetSizerAndFit(sizer);
    // The minimum width comes after the first fit, so the dialog is fitted again to honour it and
    // centred only at its final size.
    dialog->SetMinSize(wxSize(360, -1));
    dialog->Fit();
    dialog->Centre(wxBOTH);
}
