// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>
#include <vector>

// The crane schematic as data: an elevation across the crane bay, a list of strokes in drawing
// units (the drawing is kWidth × kHeight of them, y pointing down). Each stroke is a path of a
// few steps, drawn with its own line width or filled; SchematicView scales the whole list to its
// box. No colours here: the view decides the one ink all strokes share.
namespace craneschematic {

inline constexpr double kWidth = 1289;
inline constexpr double kHeight = 528.8;

enum class StepKind {
    MoveTo,  // x, y
    LineTo,  // x, y
    QuadTo,  // control x, y, end x, y
    ArcTo,   // centre x, y, radii x, y, start angle, sweep (degrees, counter-clockwise on screen)
    Ellipse, // centre x, y, radii x, y: a closed sub-path of its own
    Rect,    // left, top, width, height, corner radius: a closed sub-path of its own
    Close,
};

struct Step {
    StepKind kind;
    double v[6];
};

enum class Paint { Outline, Solid };
enum class Join { Miter, Round };
enum class Ends { Flat, Round };
enum class Dash { Solid, CentreLine };

struct Pen {
    Paint paint;
    double width; // line width in drawing units; unused for Solid
    Join join;
    Ends ends;
    Dash dash;
};

struct Stroke {
    std::string_view part; // the element of the drawing it belongs to
    Pen pen;
    std::vector<Step> steps;
};

std::span<const Stroke> strokes();

} // namespace craneschematic
