#pragma once

#include "app/frmMain.h"

// The window's web panel as the program runs it: the system's connection
// state, the panel over the update button (its browser placed as the form
// file's WebBrowser1 says, then moved when a page arrives) and the homepage
// buttons opening the homepage in the user's browser.
[[nodiscard]] WebPanelHooks ProgramWebPanel();
