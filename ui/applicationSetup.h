#pragma once

class QApplication;

// Prepares the application before its window is made: Fusion as the style whatever the desktop
// sets, with the desktop's colours, so the fixed layout looks as drawn; the embedded Chinese font
// as the application font, sized in pixels so the fixed layout never depends on the fonts a machine
// has; Qt's own Simplified Chinese translation for standard buttons and context menus,
// whatever the user's locale; the window icon and the desktop file name.
void setUpApplication(QApplication& app);
