#pragma once

// The picture header of the topics page: the menu and tour buttons on top,
// "Explore. / Understand. / Grow in Faith." and the subtitle at the bottom.

#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/images/hero_picture.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class Router;

class TopicsHero final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 344;
    static inline const QString kTitle = QStringLiteral("Explore.\nUnderstand.\nGrow in Faith.");
    static inline const QString kSubtitle = QStringLiteral("Search topics in Christianity and discover timeless truth.");

    TopicsHero(QPointer<Router> router, bool desktop, int sideInset, QWidget *parent = nullptr);

    [[nodiscard]] bool hasPicture() const { return _picture.exists(); }
    [[nodiscard]] bool holdsDecodedPicture() const { return _picture.isDecoded(); }
    void setSideInset(int sideInset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintBackdrop(QPainter &painter);

    HeroPictureFile _picture;
    KeptPicture _kept;
    QVBoxLayout *_column;
};

} // namespace lectorio
