// The program's built-in pictures: the 27 x 27 toolbar pictures and the 800 x 394 splash picture.
#pragma once
#include <wx/bitmap.h>

enum class ToolPicture { Login, Preferences, Save };
wxBitmap BuiltInToolPicture(ToolPicture kind);
wxBitmap BuiltInSplashPicture();
