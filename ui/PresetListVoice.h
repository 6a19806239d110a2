// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QPointer>

class QComboBox;

// Makes a screen reader name the preset a field's list opens on. Qt tells the list itself when
// it opens, and an item only when the highlight moves, so the item the list opens on (the
// field's own value, or the first preset) would go unsaid until the user moved off it. Sits on
// the list view of one combo box and owns nothing.
class PresetListVoice : public QObject {
    Q_OBJECT

public:
    explicit PresetListVoice(QComboBox* combo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellCurrentItem();

    QPointer<QAbstractItemView> view_;
};
