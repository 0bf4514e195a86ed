#pragma once

// Shared-element flights between pages: a view marked with a hero tag on the
// page going away and one with the same tag on the page coming in are hidden
// while the transition runs, and a picture of the two travels from the one's
// place to the other's above both pages.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace lectorio {

// Marks its parent view as a hero of a tag; the hero decides how its flight looks.
class PageHero : public QObject {
    Q_OBJECT
public:
    PageHero(QWidget *view, QString tag);

    [[nodiscard]] const QString &tag() const { return _tag; }
    [[nodiscard]] QWidget *view() const { return qobject_cast<QWidget *>(parent()); }

    // One frame of the flight: `from` and `to` are the pictures of the two
    // heroes, `a` runs 0 → 1 over the flight whichever way the pages go.
    virtual void paintFlight(QPainter &painter, const QRectF &box, const QPixmap &from, const QPixmap &to,
                             double a) const = 0;

private:
    QString _tag;
};

// The first hero of the tag whose view shows within the page.
[[nodiscard]] PageHero *findPageHero(QWidget *page, const QString &tag);

// The flight above a navigator's pages, laid over its whole area.
class PageHeroFlight final : public QWidget {
    Q_OBJECT
public:
    // A flight from the outgoing page's hero to the incoming page's, when both
    // hold one of the same tag; none otherwise. Hides both heroes until it ends.
    [[nodiscard]] static PageHeroFlight *between(QWidget *navigator, QWidget *outgoing, QWidget *incoming);
    ~PageHeroFlight() override;

    // t is the transition's own progress, 0 → 1.
    void setProgress(double t);
    [[nodiscard]] double progress() const { return _t; }
    [[nodiscard]] QRectF fromRect() const { return _from; }
    [[nodiscard]] QRectF toRect() const { return _to; }
    [[nodiscard]] QRectF currentRect() const;
    [[nodiscard]] QString tag() const { return _tag; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PageHeroFlight(QWidget *navigator, PageHero *from, PageHero *to);

    QString _tag;
    QPointer<PageHero> _painter;
    QPointer<QWidget> _fromView;
    QPointer<QWidget> _toView;
    QPixmap _fromPicture;
    QPixmap _toPicture;
    QRectF _from;
    QRectF _to;
    double _t = 0;
};

} // namespace lectorio
