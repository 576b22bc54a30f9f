// Process-wide set-up shared by the program and the test programs.
#pragma once

// Numbers never follow the user's locale; texts in the (UTF-8) sources decode as UTF-8 whatever the
// environment says. Call once the toolkit has started.
void InitProcessLocale();
