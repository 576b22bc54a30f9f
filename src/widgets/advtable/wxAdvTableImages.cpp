// The five small pictures of wxAdvTable, compiled in as XPM (our own pixel art).
#include "widgets/advtable/wxAdvTableImages.h"
#include <memory>
#include <wx/module.h>

namespace {

static const char* const advCheckXpm[] = {
    "15 15 4 1",
    "  c None",
    ". c #B4B4B4",
    "+ c #8C8C8C",
    "o c #5A5A5A",
    "               ",
    "               ",
    "           .+. ",
    "          .+o+ ",
    "         .+oo. ",
    "        .+oo.  ",
    "  .+.  .+oo+.  ",
    "  +o+..+oo+.   ",
    "  .+o++oo+.    ",
    "   .+ooo+.     ",
    "    .+o+.      ",
    "     .+.       ",
    "               ",
    "               ",
    "               "
};

static const char* const advRightArrowXpm[] = {
    "11 11 6 1",
    "  c None",
    "a c #A0C4FA",
    "b c #7EA8F0",
    "c c #5C8CE4",
    "d c #3A70D4",
    "e c #1E54BE",
    "           ",
    "   a       ",
    "   ab      ",
    "   abc     ",
    "   abcd    ",
    "   abcde   ",
    "   abcd    ",
    "   abc     ",
    "   ab      ",
    "   a       ",
    "           "
};

static const char* const advLeftArrowXpm[] = {
    "11 11 6 1",
    "  c None",
    "a c #A0C4FA",
    "b c #7EA8F0",
    "c c #5C8CE4",
    "d c #3A70D4",
    "e c #1E54BE",
    "           ",
    "       a   ",
    "      ba   ",
    "     cba   ",
    "    dcba   ",
    "   edcba   ",
    "    dcba   ",
    "     cba   ",
    "      ba   ",
    "       a   ",
    "           "
};

static const char* const advDownArrowXpm[] = {
    "11 11 6 1",
    "  c None",
    "a c #A0C4FA",
    "b c #7EA8F0",
    "c c #5C8CE4",
    "d c #3A70D4",
    "e c #1E54BE",
    "           ",
    "           ",
    "           ",
    " aaaaaaaaa ",
    "  bbbbbbb  ",
    "   ccccc   ",
    "    ddd    ",
    "     e     ",
    "           ",
    "           ",
    "           "
};

static const char* const advUpArrowXpm[] = {
    "11 11 6 1",
    "  c None",
    "a c #A0C4FA",
    "b c #7EA8F0",
    "c c #5C8CE4",
    "d c #3A70D4",
    "e c #1E54BE",
    "           ",
    "           ",
    "           ",
    "     e     ",
    "    ddd    ",
    "   ccccc   ",
    "  bbbbbbb  ",
    " aaaaaaaaa ",
    "           ",
    "           ",
    "           "
};

std::unique_ptr<wxBitmap[]> gImages;

// Frees the pictures while the toolkit still runs; bitmaps must not outlive it.
class wxAdvTableImagesModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { gImages.reset(); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxAdvTableImagesModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(wxAdvTableImagesModule, wxModule);

} // namespace

const wxBitmap& wxAdvGetImage(wxAdvImage image)
{
    if (!gImages) {
        gImages.reset(new wxBitmap[5]);
        gImages[wxADV_IMAGE_CHECK] = wxBitmap(advCheckXpm);
        gImages[wxADV_IMAGE_RIGHT_ARROW] = wxBitmap(advRightArrowXpm);
        gImages[wxADV_IMAGE_LEFT_ARROW] = wxBitmap(advLeftArrowXpm);
        gImages[wxADV_IMAGE_DOWN_ARROW] = wxBitmap(advDownArrowXpm);
        gImages[wxADV_IMAGE_UP_ARROW] = wxBitmap(advUpArrowXpm);
    }
    return gImages[image];
}
