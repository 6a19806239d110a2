// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

// The window's own colours on whatever palette the desktop gives: the layout's colours where they
// can be read on it, lighter or darker versions of them where they cannot (a dark theme), and the
// desktop's selection colours made readable where they are not. Contrast is WCAG 2.1's ratio of
// relative luminances, from 1 (none) to 21 (black on white). Nothing here sets a widget's palette.
namespace themecolours {

inline constexpr double kTextContrast = 4.5;    // WCAG 2.1 AA, text against its background
inline constexpr double kGraphicContrast = 3.0; // WCAG 2.1 AA, lines and parts of controls
// The etched frames round the groups of fields only arrange what they hold, which reads without
// them; they must still be seen. Fusion's own palette gives them 2.3.
inline constexpr double kFrameContrast = 1.5;

double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);

// The drop-down fields and their preset lists: light yellow with black text in every theme,
// outlined as outlinedPalette has it, the other colours as given, all of them set, so that one
// palette serves every field.
QPalette fieldPalette(QPalette palette);

// The information notes: the layout's blue where it reads on the window, else a lighter blue.
QColor noteColour(const QPalette& palette);

// The schematic's lines: black where it reads on the window, else a light grey.
QColor drawingLineColour(const QPalette& palette);

// The group frames' dark line: the palette's dark shade where it stands out enough from the
// window, else a shade of it moved far enough towards black on a light window (white on a dark
// one).
QColor frameLineColour(const QPalette& palette);

// The palette for a control that Fusion outlines (a button, a field, a scroll area and its bars):
// its Window colour, which Fusion darkens into the outline and uses for nothing else on such a
// control, moved far enough from the window's (towards black on a light window, white on a dark
// one) that the outline stands out by kGraphicContrast from the window, and a scroll bar's
// translucent lines from its groove; the palette as given where Fusion's own outline already
// does. Nothing else changes.
QPalette outlinedPalette(QPalette palette);

// The desktop's palette, its selection colour darkened or lightened where selected text does
// not reach text contrast on it.
QPalette withLegibleSelection(QPalette palette);

} // namespace themecolours
