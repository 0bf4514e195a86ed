/*
 * Animates a view shared by two pages, matched by tag. PageHeroFlight::between finds the pair and
 * creates an overlay on the navigator, which takes pictures of both views, hides them and paints
 * in their place as setProgress moves it. Deleting the flight makes the views visible again, so it
 * must be deleted when the transition ends or is dropped.
 */
#include "shared/navigation/page_hero.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include <algorithm>

namespace lectorio {

namespace {

// Hides a hero's view in place (its page keeps its layout) while it flies.
void setHeroFlying(QWidget *view, bool flying)
{
    if (!view)
        return;
    // A widget holds one graphics effect, and setting another deletes the first. A view that
    // already has one is therefore left visible.
    if (flying && !view->graphicsEffect()) {
        auto *hidden = new QGraphicsOpacityEffect(view);
        hidden->setObjectName(QStringLiteral("pageHeroHidden"));
        hidden->setOpacity(0);
        view->setGraphicsEffect(hidden);
    } else if (!flying && view->graphicsEffect()
               && view->graphicsEffect()->objectName() == QLatin1String("pageHeroHidden")) {
        view->setGraphicsEffect(nullptr);
    }
}

QRectF heroRectIn(QWidget *navigator, QWidget *view)
{
    return QRectF(QPointF(view->mapTo(navigator, QPoint(0, 0))), QSizeF(view->size()));
}

} // namespace

PageHero::PageHero(QWidget *view, QString tag) : QObject(view), _tag(std::move(tag))
{
    setObjectName(QStringLiteral("pageHero"));
}

PageHero *findPageHero(QWidget *page, const QString &tag)
{
    if (!page)
        return nullptr;
    // The search takes in all descendants, and the first match wins when a tag occurs twice.
    for (PageHero *hero : page->findChildren<PageHero *>()) {
        QWidget *view = hero->view();
        // isVisibleTo asks whether the view would show if the page did, so it also works for a
        // page that is still hidden.
        if (hero->tag() == tag && view && (view == page || view->isVisibleTo(page)) && !view->size().isEmpty())
            return hero;
    }
    return nullptr;
}

PageHeroFlight *PageHeroFlight::between(QWidget *navigator, QWidget *outgoing, QWidget *incoming)
{
    if (!navigator || !outgoing || !incoming)
        return nullptr;
    // A page that never showed lays itself out when first rendered.
    incoming->resize(navigator->size());
    (void)incoming->grab(QRect(0, 0, 1, 1));
    outgoing->resize(navigator->size());
    for (PageHero *from : outgoing->findChildren<PageHero *>()) {
        // Passes over heroes that findPageHero would not choose: hidden or empty ones, and later
        // ones with a repeated tag.
        if (findPageHero(outgoing, from->tag()) != from)
            continue;
        if (PageHero *to = findPageHero(incoming, from->tag()))
            return new PageHeroFlight(navigator, from, to);
    }
    return nullptr;
}

PageHeroFlight::PageHeroFlight(QWidget *navigator, PageHero *from, PageHero *to)
    : QWidget(navigator), _tag(from->tag()), _painter(to), _fromView(from->view()), _toView(to->view())
{
    setObjectName(QStringLiteral("pageHeroFlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Pictures and positions are taken before the views are hidden, so the pictures show them at
    // full opacity.
    _fromPicture = _fromView->grab();
    _toPicture = _toView->grab();
    _from = heroRectIn(navigator, _fromView);
    _to = heroRectIn(navigator, _toView);
    setHeroFlying(_fromView, true);
    setHeroFlying(_toView, true);
    // Covering the whole navigator makes the overlay's coordinates equal to the navigator's, in
    // which both rectangles are measured.
    setGeometry(navigator->rect());
    show();
    raise();
}

PageHeroFlight::~PageHeroFlight()
{
    setHeroFlying(_fromView, false);
    setHeroFlying(_toView, false);
}

void PageHeroFlight::setProgress(double t)
{
    _t = std::clamp(t, 0.0, 1.0);
    // Repeated at each step, so that a page raised in the meantime does not cover the flight.
    raise();
    update();
}

QRectF PageHeroFlight::currentRect() const
{
    auto lerp = [this](double a, double b) { return a + (b - a) * _t; };
    // Each edge moves separately, so position and size change together: a left edge going from 10
    // to 110 is at 35 when the progress is 0.25.
    return QRectF(QPointF(lerp(_from.left(), _to.left()), lerp(_from.top(), _to.top())),
                  QPointF(lerp(_from.right(), _to.right()), lerp(_from.bottom(), _to.bottom())));
}

void PageHeroFlight::paintEvent(QPaintEvent *)
{
    if (!_painter)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The incoming page's hero does the painting and gets both pictures, so it can blend them by
    // progress.
    _painter->paintFlight(painter, currentRect(), _fromPicture, _toPicture, _t);
}

} // namespace lectorio
