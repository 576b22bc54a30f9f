// Window snapshots from the screen (the virtual display under tests).
#include "driver/Snapshot.h"
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

bool SaveWindowSnapshot(wxWindow* window, const wxString& file)
{
    window->Update();
    wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    wxBitmap picture(rect.width, rect.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return picture.SaveFile(file, wxBITMAP_TYPE_PNG);
}
