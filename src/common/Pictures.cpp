// The compiled-in pictures, decoded from their PNG bytes.
#include "common/Pictures.h"
#include <cstddef>
#include <string>
#include <wx/dcmemory.h>
#include <wx/image.h>

// Hands back the PNG bytes and their count through the two pointers; false means there is no
// picture of that name.
bool FindEmbeddedPicture(const char* name, const unsigned char** data, std::size_t* size);

namespace {
// An unknown name gives an invalid bitmap instead of an error, and ToolPicture relies on that to
// decide whether to draw the picture itself.
wxBitmap Picture(const char* name)
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindEmbeddedPicture(name, &data, &size)) return wxBitmap();
    // The PNG handler has to be registered before the bytes can be decoded. The search first keeps
    // a second call from adding it again; wxImage owns the handler once added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return wxBitmap::NewFromPNGData(data, size);
}

const wxColour kDeep(16, 78, 60);
const wxColour kLight(46, 160, 110);

// White is the background on purpose: DrawnToolPicture later makes every white pixel transparent.
wxBitmap Blank(int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // A bitmap can be selected into one memory DC at a time, so it is let go here before the
    // caller selects it into its own.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Pictures without a PNG of their own, drawn in memory.
wxBitmap DrawnToolPicture(const std::string& name)
{
    // All coordinates below lie in this 27 x 27 square. Areas filled with the white brush end up
    // transparent like the background, because the mask goes by colour alone.
    wxBitmap bitmap = Blank(27, 27);
    wxMemoryDC dc(bitmap);
    dc.SetPen(wxPen(kDeep, 2));
    if (name == "entrar") { // a key
        dc.SetBrush(wxBrush(kLight));
        dc.DrawCircle(8, 13, 6);
        dc.DrawLine(14, 13, 25, 13);
        dc.DrawLine(21, 13, 21, 18);
        dc.DrawLine(25, 13, 25, 17);
    } else if (name == "preferencias") { // three sliders
        dc.SetBrush(wxBrush(kLight));
        for (int i = 0; i < 3; ++i) {
            // The lines fall at y = 6, 13 and 20 and the knobs start at x = 6, 12 and 18, so each
            // slider stands a little further right than the one above.
            int y = 6 + i * 7;
            dc.DrawLine(3, y, 24, y);
            dc.DrawRectangle(6 + i * 6, y - 3, 5, 7);
        }
    } else if (name == "expediente") { // a file folder with a sheet in it
        dc.SetBrush(wxBrush(kLight));
        dc.DrawRectangle(3, 5, 10, 5);
        dc.DrawRectangle(3, 8, 21, 15);
        dc.SetBrush(*wxWHITE_BRUSH);
        // A thinner pen, so that the sheet and its two lines of text stay apart inside the folder.
        dc.SetPen(wxPen(kDeep, 1));
        dc.DrawRectangle(7, 11, 13, 9);
        dc.DrawLine(9, 14, 18, 14);
        dc.DrawLine(9, 17, 18, 17);
    } else if (name == "distribuir") { // one line branching into two arrows
        dc.DrawLine(13, 3, 13, 11);
        dc.DrawLine(5, 11, 22, 11);
        dc.DrawLine(5, 11, 5, 19);
        dc.DrawLine(22, 11, 22, 19);
        dc.SetBrush(wxBrush(kDeep));
        // Arrowheads pointing down: each tip, at y = 24, lies right under its branch at x = 5 or x
        // = 22.
        const wxPoint left[] = {{1, 18}, {9, 18}, {5, 24}};
        const wxPoint right[] = {{18, 18}, {26, 18}, {22, 24}};
        dc.DrawPolygon(3, left);
        dc.DrawPolygon(3, right);
    } else if (name == "liquidar") { // a paid note: a sheet with a tick
        dc.SetBrush(wxBrush(kLight));
        dc.DrawRectangle(4, 3, 19, 21);
        dc.SetPen(wxPen(kDeep, 3));
        dc.DrawLine(8, 14, 12, 19);
        dc.DrawLine(12, 19, 20, 8);
    } else if (name == "layout") { // a page of lines
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(6, 3, 16, 21);
        // Lines at y = 8, 13 and 18; the last stops at x = 15 instead of 19, like the end of a
        // paragraph.
        for (int y = 8; y <= 18; y += 5) dc.DrawLine(9, y, y == 18 ? 15 : 19, y);
    } else if (name == "calcular") { // a calculator
        dc.SetBrush(wxBrush(kLight));
        dc.DrawRectangle(6, 3, 15, 21);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(8, 5, 11, 5);
        dc.SetBrush(wxBrush(kDeep));
        // Nine keys, at x = 8, 12 and 16 and y = 12, 16 and 20, below the display.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) dc.DrawRectangle(8 + col * 4, 12 + row * 4, 2, 2);
    } else if (name == "foto") { // a framed picture with a hill and the sun
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(3, 5, 21, 17);
        dc.SetBrush(wxBrush(kLight));
        dc.DrawCircle(17, 10, 2);
        const wxPoint hill[] = {wxPoint(5, 20), wxPoint(11, 12), wxPoint(17, 20)};
        dc.DrawPolygon(3, hill);
    } else if (name == "camara") { // a camera
        dc.SetBrush(wxBrush(kDeep));
        dc.DrawRectangle(9, 5, 8, 4);
        dc.SetBrush(wxBrush(kLight));
        dc.DrawRoundedRectangle(3, 8, 21, 14, 2);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawCircle(13, 15, 4);
    } else { // a diskette
        dc.SetBrush(wxBrush(kDeep));
        dc.DrawRectangle(3, 3, 21, 21);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(7, 4, 13, 8);
        dc.SetBrush(wxBrush(kLight));
        dc.DrawRectangle(7, 15, 13, 8);
    }
    // The drawing must be finished and the bitmap released before the mask is made from its
    // pixels. The bitmap then owns the mask.
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE)); // the toolbar shows through the background
    return bitmap;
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

// A compiled-in PNG wins over a drawing: "foto" is looked up as "tool-foto" first and drawn only
// when that gives no valid bitmap.
wxBitmap ToolPicture(const char* name)
{
    wxBitmap picture = Picture(("tool-" + std::string(name)).c_str());
    const std::string drawn = name;
    // A new drawing needs its name both here and in DrawnToolPicture. Without this list an unknown
    // name would come back as the diskette of the last branch instead of an invalid bitmap.
    if (!picture.IsOk() && (drawn == "entrar" || drawn == "preferencias" || drawn == "expediente" ||
                            drawn == "distribuir" || drawn == "liquidar" || drawn == "layout" ||
                            drawn == "calcular" || drawn == "foto" || drawn == "camara"))
        picture = DrawnToolPicture(drawn);
    return picture;
}
