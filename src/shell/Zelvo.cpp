// Application start-up: for now the program opens an empty frame; the login arrives with its own window.
#include "shell/Zelvo.h"
#include <wx/frame.h>
#include <wx/image.h>
#include "common/Process.h"

bool Zelvo::OnInit()
{
    SetAppName("zelvo");
    SetVendorName("ZELVO");
    InitProcessLocale();
    wxInitAllImageHandlers();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ZELVO", wxDefaultPosition, wxSize(1024, 700));
    frame->Show();
    return true;
}
