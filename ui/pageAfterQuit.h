// SPDX-License-Identifier: MIT
#pragma once

// The browser build's page once the window has closed and the program ends: what happened
// and how to start again, in place of the blank page Qt leaves. A page cannot close the tab the
// user opened it in.
void showPageAfterQuit();
