// Built-in pictures, drawn once in memory so the program needs no image file to start.
#include "shell/Pictures.h"
#include <wx/dcmemory.h>
#include <wx/font.h>
#include "common/Globals.h"

namespace {

// Draws small toolbar icons and the splash picture with device-context calls, making a new bitmap
// on every call. Both public functions start from Blank, paint through a wxMemoryDC and deselect
// the bitmap before returning it. The two greens are shared by the icons and the splash gradient.
const wxColour kDeep(16, 78, 60);
const wxColour kLight(46, 160, 110);

wxBitmap Blank(int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Deselected before returning, because a bitmap can be selected into only one DC at a time and
    // the callers select it into their own.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

wxBitmap BuiltInToolPicture(ToolPicture kind)
{
    wxBitmap bitmap = Blank(27, 27);
    wxMemoryDC dc(bitmap);
    dc.SetPen(wxPen(kDeep, 2));
    switch (kind) {
    case ToolPicture::Login: // a key
        dc.SetBrush(wxBrush(kLight));
        dc.DrawCircle(8, 13, 6);
        dc.DrawLine(14, 13, 25, 13);
        dc.DrawLine(21, 13, 21, 18);
        dc.DrawLine(25, 13, 25, 17);
        break;
    case ToolPicture::Preferences: // three sliders
        dc.SetBrush(wxBrush(kLight));
        for (int i = 0; i < 3; ++i) {
            // The rows fall at y = 6, 13 and 20, and the knobs start at x = 6, 12 and 18, so they
            // step to the right going down.
            int y = 6 + i * 7;
            dc.DrawLine(3, y, 24, y);
            dc.DrawRectangle(6 + i * 6, y - 3, 5, 7);
        }
        break;
    case ToolPicture::Save: // a diskette
        dc.SetBrush(wxBrush(kDeep));
        dc.DrawRectangle(3, 3, 21, 21);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(7, 4, 13, 8);
        dc.SetBrush(wxBrush(kLight));
        dc.DrawRectangle(7, 15, 13, 8);
        break;
    }
    dc.SelectObject(wxNullBitmap);
    // The mask covers every pure white pixel, so the white panel inside the diskette turns
    // transparent too. It is set after the DC has let go of the bitmap.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE)); // the toolbar shows through the background
    return bitmap;
}

wxBitmap BuiltInSplashPicture()
{
    wxBitmap bitmap = Blank(800, 394);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, 800, 394), kDeep, kLight, wxSOUTH);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFontInfo(72).Family(wxFONTFAMILY_SWISS).Bold());
    wxSize title = dc.GetTextExtent("ZELVO");
    dc.DrawText("ZELVO", (800 - title.x) / 2, 110);
    dc.SetFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    wxString subtitle = wxString::FromUTF8("Sistema de Gestión Financiera");
    wxSize sub = dc.GetTextExtent(subtitle);
    dc.DrawText(subtitle, (800 - sub.x) / 2, 110 + title.y + 10);
    dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    // gVersion is read at drawing time, so PrepareApplication must have set it before the splash
    // is drawn.
    wxString version = wxString::FromUTF8("Versión ") + gVersion;
    wxSize ver = dc.GetTextExtent(version);
    dc.DrawText(version, 800 - ver.x - 20, 394 - ver.y - 16);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
