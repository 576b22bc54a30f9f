// Zelvo: the application class.
#pragma once
#include <wx/app.h>

class Zelvo : public wxApp
{
public:
    bool OnInit() override;
    // A database error no handler caught (a failed read while a window opens) shows its message rather than
    // ending the program with the user's work.
    bool OnExceptionInMainLoop() override;
};
wxDECLARE_APP(Zelvo);
