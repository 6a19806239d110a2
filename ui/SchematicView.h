// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

#include <vector>

// Shows the crane schematic (CraneSchematic) scaled to fit the widget with its proportions kept
// and centred, so the whole drawing is visible. It is painted as vector paths at the screen's
// own resolution, so it stays crisp at any scale factor. Paints on the window's background
// colour, every stroke in one ink (lineColour). Takes the keyboard focus (it sits in the tab
// chain) and shows it with the style's focus frame. Screen readers are told it is an image. It only
// shows; it has no commands.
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
