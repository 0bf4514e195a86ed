#pragma once

// Wraps reading text so that a pinch over it sets the reader's font size in
// whole points, with a "Font Size" badge; while a touch pinch runs the
// navigation drawer stays closed and the reader's press highlights pause.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class PinchTracker;
class ReadingPreferencesStore;

class PinchFontSizeGesture final : public QWidget {
    Q_OBJECT
public:
    PinchFontSizeGesture(QWidget *content, ReadingPreferencesStore &store, double minSize = 12, double maxSize = 36,
                         QWidget *parent = nullptr);
    ~PinchFontSizeGesture() override;

    [[nodiscard]] PinchTracker *tracker() const { return _tracker; }

private:
    void applyFontSize(double raw);

    QPointer<ReadingPreferencesStore> _store;
    double _minSize;
    double _maxSize;
    PinchTracker *_tracker;
};

} // namespace lectorio
