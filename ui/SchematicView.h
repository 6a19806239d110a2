#pragma once

#include <QSvgRenderer>
#include <QWidget>

// Shows a vector drawing scaled to fit the widget with its proportions kept and centred, so the
// whole drawing is visible and stays crisp at any screen scale. Paints on the window's
// background colour. Takes the keyboard focus (it sits in the tab chain) and shows it with the
// style's focus frame. Screen readers are told it is an image. It only shows; it has no commands.
class SchematicView : public QWidget {
    Q_OBJECT

public:
    explicit SchematicView(const QString& drawingFile, QWidget* parent = nullptr);

    // Where the drawing lands inside the widget, in logical pixels.
    QRectF drawingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
};
