// The help controller on the book "ayuda.zip", created once at start-up.
#pragma once
#include <wx/html/helpctrl.h>

extern wxHtmlHelpController* HelpController;

// Creates the controller and adds the book from the resource folder.
void CreateHelpController();
// Deletes the controller (the help window closes with it).
void DeleteHelpController();
// Shows one numbered section of the book; does nothing when no controller was created.
void ShowHelpTopic(int topic);
// The section last asked for (-1 before any), controller or not: what a help command asked, for the tests.
int LastHelpTopic();
