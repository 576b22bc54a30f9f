// The compiled-in pictures, decoded from their PNG bytes.
#include "shell/Pictures.h"
#include <cstddef>
#include <string>
#include <wx/image.h>

bool FindEmbeddedPicture(const char* name, const unsigned char** data, std::size_t* size);

namespace {
wxBitmap Picture(const char* name)
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindEmbeddedPicture(name, &data, &size)) return wxBitmap();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return wxBitmap::NewFromPNGData(data, size);
}
} // namespace

wxBitmap SplashPicture() { return Picture("splash"); }
wxBitmap AboutLogoPicture() { return Picture("logo"); }

wxIcon ZelvoIcon()
{
    wxIcon icon;
    icon.CopyFromBitmap(Picture("icon"));
    return icon;
}

wxBitmap ToolPicture(const char* name) { return Picture(("tool-" + std::string(name)).c_str()); }
