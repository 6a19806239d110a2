// SPDX-License-Identifier: MIT
#include "CraneSchematic.h"

#include <initializer_list>
#include <utility>

namespace craneschematic {

namespace {

using Point = std::pair<double, double>;

Step moveTo(double x, double y) {
    return {StepKind::MoveTo, {x, y}};
}
Step lineTo(double x, double y) {
    return {StepKind::LineTo, {x, y}};
}
Step quadTo(double cx, double cy, double x, double y) {
    return {StepKind::QuadTo, {cx, cy, x, y}};
}
Step arcTo(double cx, double cy, double rx, double ry, double start, double sweep) {
    return {StepKind::ArcTo, {cx, cy, rx, ry, start, sweep}};
}
Step ellipse(double cx, double cy, double rx, double ry) {
    return {StepKind::Ellipse, {cx, cy, rx, ry}};
}
Step circle(double cx, double cy, double r) {
    return ellipse(cx, cy, r, r);
}
Step rect(double left, double top, double width, double height, double radius = 0) {
    return {StepKind::Rect, {left, top, width, height, radius}};
}
Step close() {
    return {StepKind::Close, {}};
}

std::vector<Step> polyline(std::initializer_list<Point> points) {
    std::vector<Step> steps;
    for (const auto& [x, y] : points)
        steps.push_back(steps.empty() ? moveTo(x, y) : lineTo(x, y));
    return steps;
}
std::vector<Step> polygon(std::initializer_list<Point> points) {
    std::vector<Step> steps = polyline(points);
    steps.push_back(close());
    return steps;
}
std::vector<Step> line(double x1, double y1, double x2, double y2) {
    return {moveTo(x1, y1), lineTo(x2, y2)};
}

// Outlines are bold so that the drawing stays legible at thumbnail size; secondary lines
// (break symbols, centre and dimension lines, the lettering) are thinner.
constexpr Pen kBold{Paint::Outline, 5, Join::Miter, Ends::Flat, Dash::Solid};
constexpr Pen kThin{Paint::Outline, 3.5, Join::Miter, Ends::Flat, Dash::Solid};
constexpr Pen kFlange{Paint::Outline, 3, Join::Miter, Ends::Flat, Dash::Solid};
constexpr Pen kBreak{Paint::Outline, 3.5, Join::Round, Ends::Flat, Dash::Solid};
constexpr Pen kHook{Paint::Outline, 5, Join::Miter, Ends::Round, Dash::Solid};
constexpr Pen kLettering{Paint::Outline, 3.5, Join::Round, Ends::Round, Dash::Solid};
constexpr Pen kCentreLine{Paint::Outline, 3.5, Join::Miter, Ends::Flat, Dash::CentreLine};
constexpr Pen kFilled{Paint::Solid, 0, Join::Miter, Ends::Flat, Dash::Solid};

// A break symbol across a column's end: the column's two faces run out at x and x + 44.
std::vector<Step> breakSymbol(double x, double y) {
    return polyline(
        {{x - 5, y}, {x + 17, y}, {x + 21, y - 12}, {x + 27, y + 12}, {x + 31, y}, {x + 49, y}});
}

// A runway beam's I-section seen end-on, its top flange's left edge at (x, y).
std::vector<Step> iSection(double x, double y) {
    return polygon({{x, y},
                    {x + 44, y},
                    {x + 44, y + 12},
                    {x + 27, y + 12},
                    {x + 27, y + 56},
                    {x + 44, y + 56},
                    {x + 44, y + 68},
                    {x, y + 68},
                    {x, y + 56},
                    {x + 17, y + 56},
                    {x + 17, y + 12},
                    {x, y + 12}});
}

// The lowercase d of the lettering: a bowl and its stem on the right, the stem's foot at x.
std::vector<Step> letterD(double x) {
    return {ellipse(x - 12, 437, 12, 15), moveTo(x, 408), lineTo(x, 452)};
}

const std::vector<Stroke> kStrokes = {
    {"columns", kBold, line(8, 24, 8, 504)},
    {"columns", kBold, line(52, 24, 52, 504)},
    {"columns", kBreak, breakSymbol(8, 24)},
    {"columns", kBreak, breakSymbol(8, 504)},
    {"columns", kBold, line(1224, 24, 1224, 504)},
    {"columns", kBold, line(1268, 24, 1268, 504)},
    {"columns", kBreak, breakSymbol(1224, 24)},
    {"columns", kBreak, breakSymbol(1224, 504)},

    // flat top, short vertical face, underside sloping back to the column
    {"corbels", kBold, polyline({{52, 258}, {126, 258}, {126, 284}, {52, 336}})},
    {"corbels", kBold, polyline({{1224, 258}, {1150, 258}, {1150, 284}, {1224, 336}})},

    {"runway beams", kFilled, iSection(68, 190)},
    {"runway beams", kFilled, iSection(1164, 190)},

    {"end carriages", kBold, {rect(64, 126, 52, 64)}},
    {"end carriages", kBold, {rect(1160, 126, 52, 64)}},
    {"end carriages", kBold, line(116, 190, 1160, 190)},

    // deepest at mid-span, tapering towards the end carriages
    {"girder", kBold,
     polygon({{116, 132}, {638, 84}, {1160, 132}, {1160, 152}, {638, 172}, {116, 152}})},
    // the top of the lower flange, which carries the hoist's wheels
    {"girder", kFlange, polyline({{116, 145}, {638, 165}, {1160, 145}})},

    // wheels on the lower flange; hangers carry the hoist below the girder
    {"hoist", kBold, {circle(967, 139.9, 11)}},
    {"hoist", kBold, line(967, 139.9, 967, 212)},
    {"hoist", kBold, {circle(1019, 137.9, 11)}},
    {"hoist", kBold, line(1019, 137.9, 1019, 212)},
    // the motor's rounded cap, the drum between its flange rings, the gearbox
    {"hoist",
     kBold,
     {moveTo(948, 214), lineTo(933, 214), quadTo(918, 214, 918, 230), quadTo(918, 246, 933, 246),
      lineTo(948, 246)}},
    {"hoist", kBold, {rect(948, 204, 8, 52)}},
    {"hoist", kBold, {rect(956, 212, 74, 36)}},
    {"hoist", kBold, {rect(1030, 204, 8, 52)}},
    {"hoist", kBold, {rect(1038, 216, 24, 28)}},
    // ropes converging to the hook block, and the hook
    {"hoist", kBold, line(975, 248, 985, 306)},
    {"hoist", kBold, line(1011, 248, 1001, 306)},
    {"hoist", kBold, {rect(979, 306, 28, 28, 4)}},
    {"hoist",
     kHook,
     {moveTo(993, 334), lineTo(993, 346), arcTo(993, 360, 14, 14, 90, -270), lineTo(980, 351)}},

    // through the runway beams, continued solid down to the dimension line
    {"centre lines", kCentreLine, line(90, 100, 90, 346)},
    {"centre lines", kThin, line(90, 346, 90, 482)},
    {"centre lines", kCentreLine, line(1186, 100, 1186, 346)},
    {"centre lines", kThin, line(1186, 346, 1186, 482)},
    // from the hook down to the dimension line
    {"centre lines", kThin, line(993, 382, 993, 482)},

    {"dimension", kThin, line(76, 470, 1200, 470)},
    {"dimension", kBold, line(80, 480, 100, 460)},
    {"dimension", kBold, line(983, 480, 1003, 460)},
    {"dimension", kBold, line(1176, 480, 1196, 460)},
    // lettering as strokes, so that the drawing does not depend on installed fonts: L − d, d
    {"dimension", kLettering, polyline({{487.5, 408}, {487.5, 452}, {513.5, 452}})},
    {"dimension", kLettering, line(529.5, 437, 555.5, 437)},
    {"dimension", kLettering, letterD(595.5)},
    {"dimension", kLettering, letterD(1101.5)},
};

} // namespace

std::span<const Stroke> strokes() {
    return kStrokes;
}

} // namespace craneschematic
