// SPDX-License-Identifier: MIT
#pragma once

class QApplication;
class QWidget;

// Prepares the application before its window is made, so that the fixed layout looks as drawn
// whatever the desktop and the machine's fonts:
// - Fusion as the style (BandedPaintStyle), with the desktop's colours;
// - the embedded Chinese font as the application font, sized in pixels;
// - the desktop file name, and the screen-reader roles of the window's own widgets
//   (accessibleRoles).
void setUpApplication(QApplication& app);

// Finishes the set-up once `window` has shown its first frame: the window icon, and Qt's own
// Simplified Chinese translation for standard buttons and context menus, whatever the locale.
// Neither is needed to draw the window, so the first frame does not wait for them.
// - The user's first key press, mouse press or context-menu request before then finishes it at
//   once, before that event goes on: no menu or box ever opens untranslated.
// - Call it before `window` is shown, once per application.
void finishSetUpAfterFirstFrame(QApplication& app, QWidget& window);

