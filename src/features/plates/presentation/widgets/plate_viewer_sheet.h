#pragma once

// The full-screen plate viewer: a black page titled with the plate's
// reference (or "N plates"), one page per plate swiped sideways (or with the
// arrow keys), each zoomable from 1 to 5 times above its credit.

#include "models/commentary/plate_entry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PlateThumb;
class PlateTextButton;

// A plate's picture: the full image once it arrives, the thumbnail until then
// and in place of a failing one; zoomed about the pointer and panned.
class PlateZoomArea final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxScale = 5.0;

    explicit PlateZoomArea(const PlateEntry &plate, QWidget *parent = nullptr);

    [[nodiscard]] double scale() const { return _scale; }
    // Zooms by a factor about a point of the area, within 1 to 5.
    void zoomBy(double factor, QPointF about);
    [[nodiscard]] bool showsFullImage() const { return !_full.isNull(); }
    [[nodiscard]] PlateThumb *thumb() const { return _thumb; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    static QCoro::Task<> _loadFull(QPointer<PlateZoomArea> self, QString url);
    void _clampPan();

    PlateThumb *_thumb;
    QImage _full;
    double _scale = 1.0;
    QPointF _pan;
    std::optional<QPointF> _dragFrom;
};

// The title, credit and reference, the licence (a link for Creative Commons) and "View at source".
class PlateCredit final : public QWidget {
    Q_OBJECT
public:
    explicit PlateCredit(const PlateEntry &plate, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *licence() const { return _licence; }
    [[nodiscard]] PlateTextButton *viewAtSource() const { return _source; }

private:
    QWidget *_licence;
    PlateTextButton *_source = nullptr;
};

class PlateViewerSheet final : public QWidget {
    Q_OBJECT
public:
    PlateViewerSheet(QList<PlateEntry> plates, int initialIndex, QWidget *parent = nullptr);

    // Over the whole window; completes when the viewer is closed.
    static QCoro::Task<> open(QPointer<QWidget> context, QList<PlateEntry> plates, int initialIndex = 0);

    [[nodiscard]] static QString titleFor(const QList<PlateEntry> &plates);
    [[nodiscard]] QString title() const { return titleFor(_plates); }
    [[nodiscard]] int page() const { return _page; }
    void setPage(int page);
    [[nodiscard]] int pageCount() const { return int(_pages.size()); }
    [[nodiscard]] QWidget *pageWidget(int page) const { return _pages.value(page); }
    void close();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _place();

    QList<PlateEntry> _plates;
    QList<QWidget *> _pages;
    QWidget *_bar;
    int _page = 0;
    std::optional<QPointF> _swipeFrom;
    bool _closing = false;
};

} // namespace lectorio
