/*
 * Lets other objects paint onto a host widget by filtering its paint event. The filter runs the
 * entries beneath, then the host's own painting, then shadows and cards; children follow, as Qt
 * paints them after their parent. Entries of one pass run in the order they were added, and one
 * whose owner has died is skipped until remove() clears it out.
 */
#include "shared/widgets/effects/ground_layer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace lectorio {

namespace {

const QString kGroundLayerName = QStringLiteral("GroundLayer");

} // namespace

GroundLayer::GroundLayer(QWidget &host) : QObject(&host)
{
    setObjectName(kGroundLayerName);
    host.installEventFilter(this);
}

GroundLayer &GroundLayer::of(QWidget &host)
{
    for (QObject *child : host.children())
        if (auto *layer = qobject_cast<GroundLayer *>(child))
            return *layer;
    return *new GroundLayer(host);
}

void GroundLayer::add(QObject &owner, Pass pass, Paint paint)
{
    // An owner has one entry at most: adding again replaces its earlier one, whatever the pass.
    remove(owner);
    _entries.push_back({&owner, pass, std::move(paint)});
}

void GroundLayer::remove(const QObject &owner)
{
    std::erase_if(_entries, [&owner](const Entry &entry) { return !entry.owner || entry.owner == &owner; });
}

bool GroundLayer::paints(Pass pass) const
{
    return std::any_of(_entries.cbegin(), _entries.cend(),
                       [pass](const Entry &entry) { return entry.owner && entry.pass == pass; });
}

void GroundLayer::run(Pass pass, QWidget &host, const QRegion &region)
{
    if (!paints(pass))
        return;
    QPainter painter(&host);
    painter.setClipRegion(region);
    // A painter may leave or join while others paint (a card rebuilt by its paint).
    const std::vector<Entry> entries = _entries;
    for (const Entry &entry : entries) {
        if (!entry.owner || entry.pass != pass)
            continue;
        painter.save();
        entry.paint(painter, region);
        painter.restore();
    }
}

bool GroundLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || watched != parent())
        return false;
    auto *host = static_cast<QWidget *>(watched);
    const QRegion region = static_cast<QPaintEvent *>(event)->region();
    run(Pass::beneathOwnPaint, *host, region);
    // Called directly, the host's handler runs without coming back through this filter; returning
    // true below then keeps Qt from painting the host a second time.
    static_cast<QObject *>(host)->event(event);
    run(Pass::shadows, *host, region);
    run(Pass::cards, *host, region);
    return true;
}

} // namespace lectorio
