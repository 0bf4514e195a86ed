#pragma once

// A letters list shown 25 rows at a time: scrolled within 200 px of its end
// while more letters remain, a 350 ms step lets 25 more rows show.

#include <QObject>

#include <functional>

class QScrollArea;
class QString;
class QWidget;
class QTimer;
class QVBoxLayout;

namespace lectorio {

class LetterListPaging final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 25;
    static constexpr int kStepMs = 350;
    static constexpr int kNearEnd = 200;

    // `grown` rebuilds the list after a step.
    LetterListPaging(QScrollArea *scroll, std::function<void()> grown, QObject *parent);

    [[nodiscard]] int visibleCount() const { return _visibleCount; }
    [[nodiscard]] QTimer *stepTimer() const { return _step; }
    // Back to the first 25 rows (a new query, order or filter).
    void reset() { _visibleCount = kPageSize; }
    // Whether the list shows its loading row, more letters remaining.
    void setMoreRemain(bool more) { _moreRemain = more; }
    [[nodiscard]] bool moreRemain() const { return _moreRemain; }
    // The rows that show of `count`, each added by addRow, then the loading
    // row while more remain, and the closing stretch.
    void fillRows(QVBoxLayout &column, int count, const std::function<void(int)> &addRow);
    // Puts the list's new body in the scroll area at the offset the old one had.
    void showBody(QWidget *body);

private:
    void onScroll();

    QScrollArea *_scroll;
    QTimer *_step;
    int _visibleCount = kPageSize;
    bool _moreRemain = false;
    bool _stepping = false;
};

// A single-shot precise timer of the interval, owned by the parent.
[[nodiscard]] QTimer *letterListTimer(int intervalMs, QObject *parent);
// A list's muted message, centred, inset on every side.
[[nodiscard]] QWidget *centredListMessage(const QString &text, int inset);

} // namespace lectorio
