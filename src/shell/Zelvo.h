// Zelvo: the application class.
#pragma once
#include <wx/app.h>

class Zelvo : public wxApp
{
public:
    bool OnInit() override;
};
wxDECLARE_APP(Zelvo);
