// Zelvo: the application's start-up step. It never returns false: a login that does not connect ends the process.
#include "shell/Zelvo.h"
#include "common/Guarded.h"
#include "common/Process.h"
#include "shell/Startup.h"

bool Zelvo::OnInit()
{
    PrepareApplication(*this);
    InitProcessLocale();
    PrepareProcessMemory();
    OpenMainWindow();
    return true;
}

bool Zelvo::OnExceptionInMainLoop() { return ShowUncaughtError() || wxApp::OnExceptionInMainLoop(); }
