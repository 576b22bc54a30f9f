// The five small pictures of wxAdvTable, compiled in as XPM (our own pixel art; the sort arrows drawn from
// one rule).
#include "widgets/advtable/wxAdvTableImages.h"
#include <iterator>
#include <memory>
#include <string>
#include <vector>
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

// The arrows' colours, from the base (a) to the point (e).
const char* const kArrowColours[] = {
    "11 11 6 1",
    "  c None",
    "a c #A0C4FA",
    "b c #7EA8F0",
    "c c #5C8CE4",
    "d c #3A70D4",
    "e c #1E54BE"
};

// An 11 x 11 arrow pointing along (dx, dy), one of them 0: five layers from a base 9 pixels across to a point of
// one, each layer a colour darker, centred in the picture.
wxBitmap Arrow(int dx, int dy)
{
    std::vector<std::string> rows(11, std::string(11, ' '));
    for (int layer = 0; layer < 5; ++layer) {
        const int along = 5 + (layer - 2) * (dx + dy);
        for (int across = 1 + layer; across <= 9 - layer; ++across)
            (dx != 0 ? rows[across][along] : rows[along][across]) = static_cast<char>('a' + layer);
    }
    std::vector<const char*> xpm(std::begin(kArrowColours), std::end(kArrowColours));
    for (const std::string& row : rows) xpm.push_back(row.c_str());
    return wxBitmap(xpm.data());
}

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
        gImages[wxADV_IMAGE_RIGHT_ARROW] = Arrow(1, 0);
        gImages[wxADV_IMAGE_LEFT_ARROW] = Arrow(-1, 0);
        gImages[wxADV_IMAGE_DOWN_ARROW] = Arrow(0, 1);
        gImages[wxADV_IMAGE_UP_ARROW] = Arrow(0, -1);
    }
    return gImages[image];
}
