#pragma once

// The picture header of the confessions tab: the back or menu button and the
// catalogue button on top, "Confessions / & Creeds" and the subtitle at the
// bottom; the search pill laid over its lower edge.

#include "shared/widgets/images/hero_picture.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class ConfessionsSearchPill;
class HeroCircleButton;
class Router;

class ConfessionsHero final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesktopHeight = 300;
    static constexpr int kNarrowHeight = 260;

    ConfessionsHero(Router *router, bool desktop, std::function<void()> onOpenCatalog, QWidget *parent = nullptr);

    [[nodiscard]] bool hasPicture() const { return _backdrop.picture().exists(); }
    [[nodiscard]] bool holdsDecodedPicture() const { return _backdrop.picture().isDecoded(); }
    [[nodiscard]] QWidget *leadingButton() const { return _leading; }
    [[nodiscard]] HeroCircleButton *catalogButton() const { return _catalog; }
    void setDesktop(bool desktop);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    HeroBackdrop _backdrop;
    QWidget *_leading;
    HeroCircleButton *_catalog;
};

// The hero with the search pill straddling its bottom edge.
class ConfessionsHeroSearch final : public QWidget {
    Q_OBJECT
public:
    ConfessionsHeroSearch(ConfessionsHero *hero, ConfessionsSearchPill *pill, QWidget *parent = nullptr);

    [[nodiscard]] ConfessionsHero *hero() const { return _hero; }
    [[nodiscard]] ConfessionsSearchPill *pill() const { return _pill; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ConfessionsHero *_hero;
    ConfessionsSearchPill *_pill;
};

} // namespace lectorio
