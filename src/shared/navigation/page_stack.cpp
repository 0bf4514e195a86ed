/*
 * Matches a list of wanted pages against the widgets already held and animates the change of the
 * top page where one is due. An update ends a running transition, tells the leaving pages, makes
 * the new ones, and only then picks between animating in, animating out and switching at once.
 * Both animated ways end up in one runner, which stores the animation and a closing callback. The
 * hiding and deleting that had to wait for the animation happens in that callback, reached through
 * finishTransition whether the animation ran out or was cut short.
 */
#include "shared/navigation/page_stack.h"

#include "platform/motion_preference.h"

#include "shared/navigation/page_hero.h"
#include "shared/navigation/page_leave.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/discard_later.h"
#include "theme/motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <QVariantAnimation>

namespace lectorio {

namespace {

// Paints a snapshot of a page while it fades or grows out of its origin.
class TransitionOverlay final : public QWidget {
public:
    TransitionOverlay(QPixmap snapshot, PageTransition transition, QWidget *parent)
        : QWidget(parent), _snapshot(std::move(snapshot)), _transition(std::move(transition))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setProgress(double t)
    {
        _t = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (_transition.style == TransitionStyle::fade) {
            painter.setOpacity(easeCurve().valueForProgress(_t));
            painter.drawPixmap(rect(), _snapshot);
            return;
        }
        const ExpandFrame frame = expandFromOriginFrame(QSizeF(size()), _transition.origin, _t);
        QPainterPath clip;
        clip.addRoundedRect(frame.clip, frame.cornerRadius, frame.cornerRadius);
        painter.setClipPath(clip);
        painter.setOpacity(frame.opacity);
        // An alignment of -1 is the left or top edge, 0 the middle and 1 the far edge: in an
        // overlay 400 wide, x = 0.5 puts the pivot at 300. Scaling between the two translations
        // keeps that point in place.
        const QPointF pivot((frame.alignment.x() + 1) / 2 * width(), (frame.alignment.y() + 1) / 2 * height());
        painter.translate(pivot);
        painter.scale(frame.scale, frame.scale);
        painter.translate(-pivot);
        painter.drawPixmap(rect(), _snapshot);
    }

private:
    QPixmap _snapshot;
    PageTransition _transition;
    double _t = 0;
};

QPixmap snapshotOf(QWidget *page, const QSize &size)
{
    // Taken at the navigator's size, so that the picture fills the overlay without being
    // stretched.
    page->resize(size);
    page->ensurePolished();
    return page->grab();
}

} // namespace

PageStack::PageStack(QWidget *parent) : QWidget(parent) {}

PageStack::~PageStack()
{
    if (_animation)
        _animation->stop();
}

QStringList PageStack::keys() const
{
    QStringList result;
    for (const Page &p : _pages)
        result.append(p.key);
    return result;
}

QWidget *PageStack::page(const QString &key) const
{
    for (const Page &p : _pages)
        if (p.key == key)
            return p.widget;
    return nullptr;
}

// Null for an empty stack, and also when the top page's widget was deleted from elsewhere, since
// the pointer is guarded.
QWidget *PageStack::currentPage() const { return _pages.isEmpty() ? nullptr : _pages.constLast().widget.data(); }

void PageStack::finishTransition()
{
    if (!_animation)
        return;
    QPointer<QVariantAnimation> animation = _animation;
    // Cleared before the stop, so that a finished signal arriving from it returns at the check
    // above instead of ending the transition twice.
    _animation = nullptr;
    animation->stop();
    animation->deleteLater();
    // Taken out before it runs, so it runs once even if it leads back here.
    if (auto done = std::exchange(_animationDone, nullptr))
        done();
}

void PageStack::setPages(const QList<PageEntry> &entries)
{
    // The closing callback of a running transition hides or deletes pages by the old order, so it
    // has to run before that order changes.
    finishTransition();
    const QList<Page> old = _pages;
    QWidget *oldTop = currentPage();
    PageTransition oldTopTransition = old.isEmpty() ? PageTransition{} : old.constLast().transition;

    // The signature counts as well as the key: the same key with a new signature gets a new
    // widget, and the old one is treated as leaving. So does an entry whose widget was deleted
    // meanwhile.
    const auto keptWidget = [&old](const PageEntry &entry) -> QWidget * {
        QWidget *widget = nullptr;
        for (const Page &p : old)
            if (p.key == entry.key && p.signature == entry.signature && p.widget)
                widget = p.widget;
        return widget;
    };
    QSet<QWidget *> kept;
    for (const PageEntry &entry : entries)
        if (QWidget *widget = keptWidget(entry))
            kept.insert(widget);
    // Before the pages that come are made, so that what a leaving page ends (its narration and
    // the room the tab gave it) is over when they are laid out and shown.
    {
        const QScopedValueRollback leaving(_pagesLeaving, true);
        for (const Page &p : old)
            if (p.widget && !kept.contains(p.widget))
                notifyPageLeaving(p.widget);
    }

    QList<Page> next;
    QSet<QWidget *> created;
    for (const PageEntry &entry : entries) {
        // Looked up again rather than remembered from above, since a leaving hook may have deleted
        // a widget; its pointer then reads null and the page is made anew.
        QWidget *widget = keptWidget(entry);
        if (!widget) {
            widget = entry.create();
            // The stack becomes the owner here, and the page stays hidden until one of the
            // branches below shows it.
            widget->setParent(this);
            widget->setGeometry(rect());
            widget->hide();
            created.insert(widget);
        }
        next.append({entry.key, entry.signature, widget, entry.transition});
    }
    _pages = next;

    // The old top is spared here because a transition may still have to show it; whichever branch
    // below is taken sees to its deletion.
    for (const Page &p : old)
        if (p.widget && !kept.contains(p.widget) && p.widget != oldTop)
            p.widget->deleteLater();

    QWidget *newTop = currentPage();
    // A page leaving gives up the keys, so that the page shown takes them rather than whatever
    // Qt's focus chain reaches next (a rail entry far from the text).
    for (const Page &p : old)
        if (p.widget && p.widget != newTop)
            releaseFocusWithin(p.widget);
    for (const Page &p : std::as_const(_pages))
        if (p.widget && p.widget != newTop)
            p.widget->hide();
    _lastTransition = {};
    const bool oldTopRemoved = oldTop && !kept.contains(oldTop);
    // The same widget on top, or none at all, leaves nothing to animate, even if pages beneath it
    // came or went.
    if (!newTop || newTop == oldTop) {
        if (newTop)
            newTop->show();
        if (oldTopRemoved)
            oldTop->deleteLater();
        return;
    }
    newTop->setGeometry(rect());
    const PageTransition &in = _pages.constLast().transition;
    // With reduced motion pages change at once.
    const bool still = MotionPreference::instance().animationsDisabled();
    // Going from [A] to [A, B], B was made in this update and plays its own way in over A.
    // Replacing B by a new C also lands here, so C's entrance is used and not B's exit.
    if (!still && oldTop && created.contains(newTop) && in.style != TransitionStyle::none && in.forwardMs > 0) {
        animateIn(newTop, oldTop, oldTopRemoved, in);
        return;
    }
    // Going from [A, B] to [A], A was there already, so B plays the reverse of the transition it
    // was last listed with.
    if (!still && oldTopRemoved && !created.contains(newTop) && oldTopTransition.style != TransitionStyle::none
        && oldTopTransition.reverseMs > 0) {
        animateOut(oldTop, newTop, oldTopTransition);
        return;
    }
    // Left for changes without animation: the first page, a style or duration that asks for none,
    // reduced motion, or a reorder such as [A, B] to [B, A], where B is kept and only hidden.
    newTop->show();
    newTop->raise();
    if (oldTop) {
        if (oldTopRemoved)
            oldTop->deleteLater();
        else
            oldTop->hide();
    }
}

void PageStack::runAnimation(int durationMs, std::function<void(double)> step, std::function<void()> done)
{
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    // Drawn at once, so the page does not flash at its final place before the first tick. It must
    // come before the connection below, which moves the step away.
    step(0.0);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [step = std::move(step)](const QVariant &value) { step(value.toDouble()); });
    // Both are stored before the start, so that finishTransition can end the animation from its
    // first tick on.
    _animation = animation;
    _animationDone = std::move(done);
    connect(animation, &QVariantAnimation::finished, this, [this] { finishTransition(); });
    animation->start();
}

// The page below was hidden by the update and is shown again for the length of the transition; it
// is hidden or deleted only at the end, when the incoming page covers it.
void PageStack::animateIn(QWidget *incoming, QWidget *below, bool belowRemoved, const PageTransition &transition)
{
    _lastTransition = transition;
    QPointer<QWidget> in = incoming;
    QPointer<QWidget> under = below;
    below->setGeometry(rect());
    below->show();
    QPointer<PageHeroFlight> hero = PageHeroFlight::between(this, below, incoming);
    auto finish = [this, in, under, belowRemoved, hero] {
        // Deleted at once and not later, so the travelling picture is gone before the incoming
        // page is put on top. Deleting null does nothing.
        delete hero.data();
        if (under) {
            if (belowRemoved)
                under->deleteLater();
            else
                under->hide();
        }
        if (in) {
            in->setGeometry(rect());
            in->show();
            in->raise();
        }
    };
    playTransition(incoming, transition, true, hero, std::move(finish));
}

void PageStack::animateOut(QWidget *outgoing, QWidget *below, const PageTransition &transition)
{
    _lastTransition = transition;
    QPointer<QWidget> out = outgoing;
    below->setGeometry(rect());
    below->show();
    QPointer<PageHeroFlight> hero = PageHeroFlight::between(this, outgoing, below);
    // The page below needs nothing here: it has been showing since the start and is uncovered once
    // the leaving page goes.
    auto finish = [out, hero] {
        delete hero.data();
        if (out)
            out->deleteLater();
    };
    playTransition(outgoing, transition, false, hero, std::move(finish));
}

void PageStack::playTransition(QWidget *page, const PageTransition &transition, bool entering,
                               QPointer<PageHeroFlight> hero, std::function<void()> finish)
{
    if (transition.style == TransitionStyle::slideFromRight || transition.style == TransitionStyle::slideFromBottom)
        slidePage(page, transition, entering, hero, std::move(finish));
    else
        playOverlay(page, transition, entering, hero, std::move(finish));
}

void PageStack::slidePage(QWidget *page, const PageTransition &transition, bool entering, QPointer<PageHeroFlight> hero,
                          std::function<void()> finish)
{
    const bool sideways = transition.style == TransitionStyle::slideFromRight;
    page->show();
    page->raise();
    const QEasingCurve curve = easeOutCubicCurve();
    QPointer<QWidget> moving = page;
    runAnimation(
        entering ? transition.forwardMs : transition.reverseMs,
        [this, moving, sideways, entering, curve, hero](double t) {
            if (hero)
                hero->setProgress(t);
            if (!moving)
                return;
            // Leaving runs the way in backwards.
            const double away = 1 - curve.valueForProgress(entering ? t : 1 - t);
            // At a width of 400 an entering page goes from x = 400 to 0 and a leaving one from 0
            // to 400; the other style does the same downwards with the height.
            moving->move(sideways ? int(width() * away) : 0, sideways ? 0 : int(height() * away));
        },
        std::move(finish));
}

void PageStack::playOverlay(QWidget *page, const PageTransition &transition, bool entering,
                            QPointer<PageHeroFlight> hero, std::function<void()> finish)
{
    // An entering page stays hidden while its picture plays; the closing callback shows the real
    // widget.
    auto *overlay = new TransitionOverlay(snapshotOf(page, size()), transition, this);
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
    // A leaving page is seen only in its snapshot.
    if (!entering)
        page->hide();
    QPointer<TransitionOverlay> layer = overlay;
    // The overlay was just raised above everything, so the flight has to be raised again to stay
    // over it.
    if (hero)
        hero->raise();
    runAnimation(
        entering ? transition.forwardMs : transition.reverseMs,
        [layer, hero, entering](double t) {
            // The overlay runs backwards for a leaving page, but the flight takes t as it is,
            // since it already goes from the outgoing page to the incoming one.
            if (layer)
                layer->setProgress(entering ? t : 1 - t);
            if (hero)
                hero->setProgress(t);
        },
        [finish = std::move(finish), layer] {
            if (layer)
                layer->deleteLater();
            finish();
        });
}

void PageStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The snapshot and the flight were made for the old size, so a running transition is ended
    // rather than adapted. Covered pages are resized too, and so fit when uncovered.
    if (_animation)
        finishTransition();
    for (const Page &p : std::as_const(_pages))
        if (p.widget)
            p.widget->setGeometry(rect());
}

} // namespace lectorio
