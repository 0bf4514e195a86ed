/*
 * Builds the blocks of a history entry's page from the entry's data, each block once: their
 * content does not change after construction. Presses run closures that hold their route or
 * address by value, so the entry need not outlive the widgets. Routes go out through a QPointer to
 * the router, which reads null once the router is gone. The timeline's connecting line is painted
 * in pieces, one rail per row, and the row margins are set so that the pieces follow on from each
 * other.
 */
#include "features/library/presentation/widgets/history/history_entry_parts.h"

#include "shared/widgets/catalog/history_pressable.h"
#include "shared/widgets/catalog/history_style.h"
#include "features/library/presentation/widgets/history/library_avatar.h"
#include "shared/navigation/router.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/sideways_scroll.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// One look for two uses. With a handler the chip is a control in the accent colour; with an empty
// one it becomes a plain label, with the arrow cursor, no keyboard focus and semantics that
// announce no action.
QWidget *historyChip(const QString &label, std::function<void()> onPress)
{
    // Read before the move below, which leaves onPress in an unspecified state.
    const bool action = bool(onPress);
    auto *chip = new HistoryPressable(std::move(onPress), 14);
    chip->setObjectName(action ? QStringLiteral("HistoryEraChip") : QStringLiteral("HistoryShelvesChip"));
    if (!action) {
        chip->setCursor(Qt::ArrowCursor);
        chip->setFocusPolicy(Qt::NoFocus);
    }
    setSemantics(chip, label, action);
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surface(), .borderColor = AppColors::border(), .radii = CornerRadii::all(14)};
    });
    auto *inner = new QHBoxLayout(box);
    inner->setContentsMargins(12, 6, 12, 6);
    inner->addWidget(new KitText(label, {.font = kitFont(12.5, 700), .colour = action ? ColourRole([] {
                                                                            return accentOn(AppColors::surface());
                                                                        })
                                                                                   : ColourRole(&AppColors::textSecondary),
                                         .wrap = false}));
    auto *layout = flushRow(chip);
    layout->addWidget(box);
    // Fixed both ways, the chip keeps its size hint, so a layout neither stretches nor squeezes
    // it.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// The dot of an event and the line down to the next one.
class HistoryEventRail final : public QWidget {
public:
    // The width is the dot's diameter. dotTop lowers the dot from the row's top edge, to stand
    // beside the first line of the text.
    HistoryEventRail(QColor colour, bool last, int dotTop) : _colour(colour), _last(last), _dotTop(dotTop)
    {
        setFixedWidth(10);
        setObjectName(last ? QStringLiteral("HistoryEventRail:last") : QStringLiteral("HistoryEventRail"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The line starts at the dot's lower edge and runs to the widget's bottom, 2 wide and
        // centred under the 10 wide dot. In a row 60 high with dotTop 4 it covers y 14 to 60. The
        // last event has no next dot to lead to.
        if (!_last)
            painter.fillRect(QRectF(4, _dotTop + 10, 2, height() - _dotTop - 10), AppColors::border());
        painter.setPen(Qt::NoPen);
        painter.setBrush(_colour);
        painter.drawEllipse(QRectF(0, _dotTop, 10, 10));
    }

private:
    QColor _colour;
    bool _last;
    int _dotTop;
};

} // namespace

// The wide flag is read only here: it picks the avatar's width, the name's size and whether the
// texts stand under the avatar or beside it. Another arrangement takes a new widget.
HistoryIdentity::HistoryIdentity(const HistoryEntry &entry, bool wide, Router *router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryIdentity"));
    const double avatarWidth = wide ? 132 : 96;
    // The height is 1.2 times the width and the avatar rounds it: 132 gives 158.4, so 158, and 96
    // gives 115.
    auto *avatar = new LibraryAvatar(entry, avatarWidth, avatarWidth * 1.2, 16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *name = new KitText(entry.name, {.font = kitFont(wide ? 30 : 26, 800)});
    name->setObjectName(QStringLiteral("HistoryName"));
    texts->addWidget(name);
    if (!entry.caption().isEmpty())
        texts->addWidget(new KitText(entry.caption(), {.font = kitFont(14, 600), .colour = &AppColors::textSecondary}));
    texts->addSpacing(6);
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    const HistoryEra &era = eraOfYear(entry.anchor);
    QPointer<Router> target(router);
    // The route is worked out now and stored in the closure, so a press needs neither the entry
    // nor the era.
    wrap->addWidget(historyChip(era.name, [target, location = timelineRoute(era)] { pushHistoryRoute(target, location); }));
    // The empty handler turns this chip into a label; a person on no shelf gets none.
    if (entry.kind == HistoryKind::person && !shelvesOf(entry).isEmpty())
        wrap->addWidget(historyChip(shelvesOf(entry), {}));
    texts->addWidget(chips);
    // The texts are complete by now and join either arrangement whole; adding their layout also
    // hands their widgets to this one.
    if (wide) {
        auto *column = flushColumn(this, 14);
        column->addWidget(avatar, 0, Qt::AlignLeft);
        column->addLayout(texts);
    } else {
        auto *row = flushRow(this, 16);
        row->addWidget(avatar, 0, Qt::AlignTop);
        row->addLayout(texts, 1);
    }
}

// Calls background once, to fit the accent to it, and gives the resulting colour by value to the
// year labels and the rails. A different background reaches them only through a new timeline.
HistoryTimeline::HistoryTimeline(const QList<HistoryEvent> &events, QColor accent, Background background, int yearWidth,
                                 double textSize, QWidget *parent)
    : QWidget(parent), _rows(int(events.size()))
{
    setObjectName(QStringLiteral("HistoryTimeline"));
    auto *column = flushColumn(this, 0);
    const QColor colour = readableHueOn(accent, background());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const bool last = i + 1 == events.size();
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *year = new KitText(events.at(i).yearLabel(),
                                 {.font = kitFont(textSize - 0.5, 800), .colour = [colour] { return colour; }, .wrap = false,
                                  .alignment = Qt::AlignRight | Qt::AlignTop});
        // One width for the years of all rows keeps the rails under each other, whatever the
        // length of a year's label.
        year->setFixedWidth(yearWidth);
        row->addWidget(year, 0, Qt::AlignTop);
        // The dot's offset is 35% of the text size, cut to a whole pixel: a size of 14 gives 4.9,
        // so 4.
        row->addWidget(new HistoryEventRail(colour, last, int(textSize * 0.35)));
        auto *textBox = new QVBoxLayout;
        // The gap between events is a margin inside the row, not spacing between rows. The row's
        // height then includes it, and the rail's line runs through it to the row's end; as column
        // spacing it would break the line.
        textBox->setContentsMargins(0, 0, 0, last ? 0 : 16);
        textBox->addWidget(new KitText(events.at(i).text, {.font = kitFont(textSize), .lineHeight = 1.35}));
        row->addLayout(textBox, 1);
        column->addLayout(row);
    }
}

// Lays all entries out at once in one strip that scrolls sideways; the count is taken from the
// list and matches the items built below.
HistoryContemporaries::HistoryContemporaries(const QList<HistoryEntry> &entries, Router *router, QWidget *parent)
    : QWidget(parent), _count(int(entries.size()))
{
    setObjectName(QStringLiteral("HistoryContemporaries"));
    auto *scroll = new QScrollArea;
    makeSidewaysScroll(*scroll, Qt::ScrollBarAsNeeded);
    auto *strip = new QWidget;
    auto *row = flushRow(strip, 12);
    QPointer<Router> target(router);
    for (const HistoryEntry &entry : entries) {
        auto *item = new HistoryPressable([target, location = entry.route()] { pushHistoryRoute(target, location); }, 10);
        item->setObjectName(QStringLiteral("HistoryContemporary"));
        item->setFixedWidth(76);
        setSemantics(item, entry.name, true);
        auto *column = flushColumn(item, 4);
        // Without a radius the avatar takes half its width, here 28, and shows as a circle.
        column->addWidget(new LibraryAvatar(entry, 56, 56), 0, Qt::AlignHCenter);
        column->addWidget(new KitText(entry.name, {.font = kitFont(12, 600), .maxLines = 2,
                                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
        column->addStretch(1);
        row->addWidget(item);
    }
    // Keeps a few items together at the start when the strip is wider than they need.
    row->addStretch(1);
    scroll->setWidget(strip);
    // Must follow setWidget, which turns the strip's background filling on.
    strip->setAutoFillBackground(false);
    // The height does not follow the content: a larger avatar or more than two lines of name needs
    // a larger number here.
    scroll->setFixedHeight(96 + 8);
    auto *layout = flushColumn(this);
    layout->addWidget(scroll);
}

// Returns null for an entry without sources, so the caller has to test the result before adding
// it. Otherwise the box comes without a parent and belongs to the caller until a layout or a
// parent takes it.
QWidget *historySources(const HistoryEntry &entry)
{
    if (entry.sources.isEmpty())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("HistorySources"));
    auto *column = flushColumn(box, 0);
    column->addWidget(new KitText(QStringLiteral("SOURCES"), kickerStyle(&AppColors::textMuted)));
    column->addSpacing(6);
    for (const HistorySource &source : entry.sources) {
        // A data file names the address: only a web address opens (openWebLink refuses the rest).
        auto *row = new HistoryPressable([url = QUrl(source.url)] { openWebLink(url); }, 10);
        row->setObjectName(QStringLiteral("HistorySourceRow"));
        row->setMinimumHeight(44);
        setSemantics(row, source.title, true);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 6, 4, 6);
        line->addWidget(new KitText(source.title, {.font = kitFont(14)}), 1);
        line->addWidget(new KitIcon(QStringLiteral("open_in_new"), 16, &AppColors::textMuted));
        column->addWidget(row);
    }
    return box;
}

} // namespace lectorio
