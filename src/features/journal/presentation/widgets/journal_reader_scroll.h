#pragma once

// The scrolling frame of a journal reading page: every item laid out in one
// column (so each anchor can be measured and jumped to), a back-to-top
// button once the page has scrolled 500 px, and, with more than one anchor,
// a "Contents" pill that lists the anchors and jumps to the one picked.

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

class TapSurface;

struct JournalReaderAnchor {
    QPointer<QWidget> target;
    QString label;
    bool groupStart = false;
};

class JournalReaderScroll final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackToTopAfter = 500;

    JournalReaderScroll(QList<JournalReaderAnchor> anchors, const QList<QWidget *> &children, QMargins spacing,
                        QWidget *parent = nullptr);

    [[nodiscard]] const QList<JournalReaderAnchor> &anchors() const { return _anchors; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // Null with one anchor or none.
    [[nodiscard]] TapSurface *contentsButton() const { return _contents; }
    [[nodiscard]] TapSurface *backToTopButton() const { return _toTop; }
    // The anchor at the top of the view now (the last one scrolled past).
    [[nodiscard]] int currentAnchor() const;
    void jumpTo(int anchor);
    void openContents();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();
    void followScroll();

    QList<JournalReaderAnchor> _anchors;
    QScrollArea *_scroll;
    TapSurface *_contents = nullptr;
    TapSurface *_toTop;
};

} // namespace lectorio
