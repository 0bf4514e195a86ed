/*
 * Looks up an entry in the library's history and shows a pill that opens its route. The factory
 * functions of HistoryBacklink differ in their lookup and padding; the rest is shared. rebuild()
 * runs the lookup at construction and again on each change of the provider, then replaces the chip
 * or collapses the widget. The chip gets its press handling from HistoryPressable and paints its
 * own shape.
 */
#include "shared/widgets/catalog/history_backlink.h"

#include "services/library/history/library_history_service.h"
#include "shared/widgets/catalog/history_style.h"
#include "models/letters/letter_author_slug.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

// Hymns and creeds are told by kind alone. The person kind also holds entries that are not people,
// so isPerson decides between the last two labels.
QString historyBacklinkLabel(const HistoryEntry &entry)
{
    switch (entry.kind) {
    case HistoryKind::hymn: return QStringLiteral("The hymn\u2019s story");
    case HistoryKind::creed: return QStringLiteral("Its history");
    case HistoryKind::person: break;
    }
    return entry.isPerson ? QStringLiteral("Their story") : QStringLiteral("Its story");
}

// The base class is initialised before _entry, so entry.route() is read before the move empties
// `entry`. The body must therefore use _entry. The router is held in a QPointer: if it is
// destroyed while the chip lives, a press does nothing.
HistoryBacklinkChip::HistoryBacklinkChip(HistoryEntry entry, Router *router, QWidget *parent)
    : HistoryPressable([target = QPointer<Router>(router), location = entry.route()] { pushHistoryRoute(target, location); },
                       0, parent),
      _entry(std::move(entry))
{
    setObjectName(QStringLiteral("HistoryBacklinkChip"));
    setSemantics(this, label() + QStringLiteral(": ") + _entry.name, true);
    auto *row = paddedRow(this, QMargins(12, 7, 12, 7), 6);
    row->addWidget(new KitIcon(QStringLiteral("history_edu"), 14, &AppColors::accent), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label(), {.font = kitFont(12.5, 700), .colour = &AppColors::accent, .wrap = false}), 0,
                   Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HistoryBacklinkChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QColor fill = AppColors::accent();
    fill.setAlphaF(isDown() ? 0.22 : 0.12);
    QColor edge = AppColors::accent();
    edge.setAlphaF(0.45);
    // Moved in by half the pen's width, so the one-pixel edge is not cut off at the widget's
    // border. A chip of 100 by 30 gives a box of 99 by 29 with a corner radius of 14.5, which
    // makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

HistoryBacklink::HistoryBacklink(Resolve resolve, QMargins padding, Router *router, QWidget *parent)
    : QWidget(parent), _resolve(std::move(resolve)), _padding(padding), _router(router)
{
    setObjectName(QStringLiteral("HistoryBacklink"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    // Connected before loading is asked for, so a change signalled during that call is not missed.
    // The rebuild() at the end covers a history that is already there.
    connect(&LibraryHistoryProvider::instance(), &LibraryHistoryProvider::changed, this, &HistoryBacklink::rebuild);
    LibraryHistoryProvider::instance().ensureLoading();
    rebuild();
}

// The lookup captures the id by value, as the other factories do: it is stored and called again
// long after this function's reference arguments may be gone.
HistoryBacklink *HistoryBacklink::commentary(const QString &authorId, Router *router, QWidget *parent)
{
    return new HistoryBacklink([authorId](const LibraryHistory &history) { return history.forCommentary(authorId); },
                               QMargins(0, 8, 0, 0), router, parent);
}

// People without a lettersAuthor are skipped, and the first match in shelf order wins.
HistoryBacklink *HistoryBacklink::letterAuthor(const QString &slug, Router *router, QWidget *parent)
{
    return new HistoryBacklink(
        [slug](const LibraryHistory &history) -> std::optional<HistoryEntry> {
            for (const HistoryEntry &person : history.peopleShelf)
                if (person.lettersAuthor && letterAuthorSlug(*person.lettersAuthor) == slug)
                    return person;
            return std::nullopt;
        },
        QMargins(0, 10, 0, 0), router, parent);
}

// Without an id the widget is still created, but its lookup finds nothing and it stays collapsed.
HistoryBacklink *HistoryBacklink::hymn(const std::optional<QString> &hymnId, Router *router, QWidget *parent)
{
    return new HistoryBacklink(
        [hymnId](const LibraryHistory &history) -> std::optional<HistoryEntry> {
            if (!hymnId)
                return std::nullopt;
            return history.find(HistoryKind::hymn, *hymnId);
        },
        QMargins(0, 0, 6, 0), router, parent);
}

HistoryBacklink *HistoryBacklink::creed(const QString &confessionId, Router *router, QWidget *parent)
{
    return new HistoryBacklink(
        [confessionId](const LibraryHistory &history) { return history.find(HistoryKind::creed, confessionId); },
        QMargins(0, 12, 0, 0), router, parent);
}

void HistoryBacklink::rebuild()
{
    // Deleting the chip also takes it out of the layout. A pointer got earlier from chip() is
    // invalid after this.
    delete _chip;
    _chip = nullptr;
    const LibraryHistoryProvider &provider = LibraryHistoryProvider::instance();
    // The lookup is not called while the history is loading or empty, so a resolver need not
    // handle those states.
    const std::optional<HistoryEntry> entry =
        provider.isLoading() || provider.current().isEmpty() ? std::nullopt : _resolve(provider.current());
    if (entry) {
        _chip = new HistoryBacklinkChip(*entry, _router);
        // The cast holds because the constructor installs a QHBoxLayout; the base QLayout has no
        // addWidget with stretch and alignment.
        static_cast<QHBoxLayout *>(layout())->addWidget(_chip, 0, Qt::AlignLeft);
    }
    // Nothing to link: no space either (hiding could turn an unparented backlink into a window).
    layout()->setContentsMargins(entry ? _padding : QMargins());
    // A maximum of zero collapses the widget and QWIDGETSIZE_MAX lifts the limit again.
    // takenSize() relies on this bound.
    setMaximumSize(entry ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : QSize(0, 0));
}

} // namespace lectorio
