#pragma once

// The libraries tour's slide, "Libraries linked to Scripture": one card per
// kind of library, each with a drifting marquee of its items.

#include "features/onboarding/application/library_showcases.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace lectorio {

class LibraryMarquee;
class TourSlideScroll;

// The theme's accent and primary colours, then covenant, grace, faith and trinity.
[[nodiscard]] QList<QColor> libraryTilePalette();

// One showcase: its marquee, and at the right its title with an arrow over
// the verse chip ("Soon" for a library still to come); drawn at 60 % when soon.
class _LibraryRow final : public QWidget {
    Q_OBJECT
public:
    _LibraryRow(LibraryShowcase showcase, int direction, QWidget *parent = nullptr);

    [[nodiscard]] const LibraryShowcase &showcase() const { return _showcase; }
    [[nodiscard]] LibraryMarquee *marquee() const { return _marquee; }
    [[nodiscard]] QString chipText() const;
    [[nodiscard]] double opacity() const { return _showcase.soon ? 0.6 : 1.0; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double columnWidth() const;
    [[nodiscard]] QRectF chipRect() const;

    LibraryShowcase _showcase;
    LibraryMarquee *_marquee;
};

class WelcomeLibrariesSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeLibrariesSlide(QWidget *parent = nullptr);

    [[nodiscard]] const QList<_LibraryRow *> &rows() const { return _rows; }
    [[nodiscard]] TourSlideScroll *scroll() const { return _scroll; }

private:
    QList<_LibraryRow *> _rows;
    TourSlideScroll *_scroll;
};

} // namespace lectorio
