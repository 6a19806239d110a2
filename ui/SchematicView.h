// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

#include <vector>

// Shows the crane schematic (CraneSchematic), scaled to fit with its proportions kept, centred.
// Painted as vector paths at the screen's own resolution, so that it stays crisp at any scale.
// - Every stroke in one ink (lineColour), on the window's background colour.
// - Takes the keyboard focus (it sits in the tab chain) and shows it with the style's focus
//   rectangle; screen readers are told it is an image (accessibleRoles). It has no commands.
class SchematicView : public QWidget {
    Q_OBJECT

public:
    explicit SchematicView(QWidget* parent = nullptr);

    // Where the drawing lands inside the widget, in logical pixels.
    QRectF drawingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The one colour of every line and filled shape.
    QColor lineColour() const;

    struct PaintedStroke {
        QPainterPath path;
        QPen pen; // Qt::NoPen for a filled shape
    };
    std::vector<PaintedStroke> strokes_;
};
