// The five small pictures of wxAdvTable: the check mark and the four sort arrows.
#pragma once
#include <wx/bitmap.h>

enum wxAdvImage
{
    wxADV_IMAGE_CHECK,
    wxADV_IMAGE_RIGHT_ARROW,
    wxADV_IMAGE_LEFT_ARROW,
    wxADV_IMAGE_DOWN_ARROW,
    wxADV_IMAGE_UP_ARROW
};

// Built on first use and kept until the toolkit shuts down.
const wxBitmap& wxAdvGetImage(wxAdvImage image);
