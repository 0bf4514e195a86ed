#pragma once

// The contents views of the readers: the header and tiles of the contents
// list, the narrow layouts' "Contents" button and the sheet it opens, and
// the back-to-top button.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/contents/letter_index_anchors.h"
#include "shared/widgets/navigation/scroll_to_top_button.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

class QScrollArea;

namespace lectorio {

class LetterIndexHeader final : public QWidget {
    Q_OBJECT
public:
    LetterIndexHeader(int currentIndex, int count, double progress, QWidget *parent = nullptr);
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QSize sizeHint() const override { return {220, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _current;
    int _count;
    double _progress;
};

class LetterIndexTile final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 38;
    LetterIndexTile(QString label, bool current, bool heading, bool emphasizeLead, std::function<void()> onTap,
                    QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {220, heightForWidth(220)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QRectF _textBox(double width) const;
    [[nodiscard]] QFont _font() const;
    QString _label;
    bool _current;
    bool _heading;
    bool _emphasizeLead;
};

// The tiles of the list, each running the anchor's action first and then `jump`.
[[nodiscard]] QWidget *letterIndexList(const QList<LetterAnchorRef> &anchors, int currentIndex,
                                       const std::function<void(int)> &jump, QHash<int, QPointer<QWidget>> &tiles);

class LetterIndexSheet final : public QWidget {
    Q_OBJECT
public:
    LetterIndexSheet(QList<LetterAnchorRef> anchors, int currentIndex, double progress,
                     std::function<void(int)> choose, QWidget *parent = nullptr);
    [[nodiscard]] QScrollArea *list() const { return _list; }
    [[nodiscard]] QWidget *tile(int index) const { return _tiles.value(index); }
    [[nodiscard]] int initialOffset() const { return _initialOffset; }

private:
    QScrollArea *_list;
    QHash<int, QPointer<QWidget>> _tiles;
    int _initialOffset;
};

// Closes on a tile's tap, runs the anchor's action, then scrolls the reader to it.
QCoro::Task<> showLetterIndexSheet(QPointer<QWidget> context, QPointer<QScrollArea> reader,
                                   QList<LetterAnchorRef> anchors, int currentIndex, double progress);

// The "Contents" pill: opens the sheet at the anchor the reader stands on.
class LetterIndexFab final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 122;
    static constexpr int kHeight = 44;
    LetterIndexFab(QScrollArea &area, QList<LetterAnchorRef> anchors, QWidget *parent = nullptr);
    // The reader rebuilt its views: the sheet lists these from now on.
    void setAnchors(QList<LetterAnchorRef> anchors) { _anchors = std::move(anchors); }
    [[nodiscard]] const QList<LetterAnchorRef> &anchors() const { return _anchors; }
    void open();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QScrollArea> _area;
    QList<LetterAnchorRef> _anchors;
};

// Shown past 500 px of scroll; a tap scrolls to the top over 420 ms.
class LetterBackToTopFab final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowAfter = 500;
    explicit LetterBackToTopFab(QScrollArea &area, QWidget *parent = nullptr);
    // Whether the offset shows the button (strictly past 500 px).
    [[nodiscard]] static bool shownAt(double offset) { return offset > kShowAfter; }
    [[nodiscard]] ScrollToTopButton *button() const { return _button; }
    [[nodiscard]] bool isShown() const { return _button->shown(); }

private:
    QPointer<QScrollArea> _area;
    ScrollToTopButton *_button;
};

// Scrolls the reader so the anchor's top is at the top (320 ms, ease-out cubic); nothing when it is not built.
void jumpReaderToAnchor(QScrollArea &area, const LetterAnchorRef &anchor);

} // namespace lectorio
