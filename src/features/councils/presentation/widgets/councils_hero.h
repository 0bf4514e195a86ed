#pragma once

// The picture header of the councils tab: the back or menu button at the
// top, the title and the year range at the bottom, over the confessions
// tab's picture (a gradient when it is missing).

#include "shared/widgets/images/hero_picture.h"

#include <QWidget>

namespace lectorio {

class Router;

class CouncilsHero final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 300;

    CouncilsHero(const QString &title, const QString &subtitle, Router *router, bool desktop, QWidget *parent = nullptr);

    [[nodiscard]] bool hasPicture() const { return _backdrop.picture().exists(); }
    [[nodiscard]] bool holdsDecodedPicture() const { return _backdrop.picture().isDecoded(); }
    [[nodiscard]] QWidget *leadingButton() const { return _leading; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    HeroBackdrop _backdrop;
    QWidget *_leading;
};

} // namespace lectorio
