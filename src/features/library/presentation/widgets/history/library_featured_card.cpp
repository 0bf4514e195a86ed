/*
 * Builds the card for one featured history entry: a kicker, the portrait with name and summary, a
 * row of key dates and a pill that looks like a button. The helpers each return a parentless
 * widget that the constructor places in one column on an accent-tinted face. The whole face is
 * wrapped in an InteractiveCard, so a press reaches tap(), which pushes the entry's route. `wide`
 * changes sizes, line limits and the number of dates, and is fixed for the card's life.
 */
#include "features/library/presentation/widgets/history/library_featured_card.h"

#include "shared/widgets/catalog/history_style.h"
#include "features/library/presentation/widgets/history/library_avatar.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Returns a function rather than a colour, so the cream is looked up whenever the text asks for it
// instead of being frozen at construction.
ColourRole featuredCream() { return [] { return historyCream(); }; }
ColourRole featuredCreamMuted() { return [] { return historyCreamMuted(); }; }

QWidget *featuredRule()
{
    auto *line = new DecoratedBox([] {
        QColor faint = historyCream();
        faint.setAlphaF(0.28);
        return BoxDecoration{.color = faint};
    });
    line->setFixedHeight(1);
    return line;
}

QWidget *featuredIdentity(const HistoryEntry &entry, bool wide)
{
    auto *box = new QWidget;
    auto *row = flushRow(box, 16);
    // The portrait is 1.2 times as tall as it is wide: 104 by 124.8 when wide, 84 by 100.8
    // otherwise.
    const double avatarWidth = wide ? 104 : 84;
    row->addWidget(new LibraryAvatar(entry, avatarWidth, avatarWidth * 1.2, 14), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new KitText(entry.name, {.font = kitFont(wide ? 32 : 26, 800), .colour = featuredCream(), .maxLines = 2}));
    // Without a caption no label is added, so the column has no blank line or extra spacing there.
    if (!entry.caption().isEmpty())
        texts->addWidget(new KitText(entry.caption(), {.font = kitFont(13.5, 600), .colour = featuredCreamMuted(), .wrap = false}));
    texts->addSpacing(4);
    texts->addWidget(new KitText(entry.summary, {.font = kitFont(14), .colour = featuredCream(), .maxLines = wide ? 3 : 4,
                                                 .lineHeight = 1.4}));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return box;
}

// Lays the events out as equal columns under a thin rule. The list is used as given, so the caller
// decides how many fit; an empty list still leaves the rule and its spacing.
QWidget *featuredKeyDates(const QList<HistoryEvent> &events)
{
    auto *box = new QWidget;
    auto *column = flushColumn(box, 0);
    column->addWidget(featuredRule());
    column->addSpacing(14);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const HistoryEvent &event : events) {
        auto *cell = new QVBoxLayout;
        cell->setSpacing(3);
        auto *year = new KitText(event.yearLabel(), {.font = kitFont(17, 800), .colour = featuredCream(), .wrap = false});
        // shownYears() finds the labels by this name, so the two strings must stay equal.
        year->setObjectName(QStringLiteral("FeaturedYear"));
        cell->addWidget(year);
        cell->addWidget(new KitText(event.text, {.font = kitFont(12), .colour = featuredCreamMuted(), .maxLines = 3,
                                                 .lineHeight = 1.3}));
        // Keeps year and text at the top of the cell when a neighbouring event's text runs to more
        // lines.
        cell->addStretch(1);
        row->addLayout(cell, 1);
    }
    column->addLayout(row);
    return box;
}

// The pill has no press handler of its own; the handler belongs to the card around it. The fixed
// size policy keeps it at its content's size instead of stretching.
QWidget *featuredStoryButton(const HistoryEntry &entry, const QColor &accent)
{
    auto *pill = new DecoratedBox([] { return BoxDecoration{.color = historyCream(), .radii = CornerRadii::all(22)}; });
    pill->setObjectName(QStringLiteral("FeaturedStoryButton"));
    auto *inner = new QHBoxLayout(pill);
    inner->setContentsMargins(20, 11, 20, 11);
    const QColor ink = inkOnLightChip(accent);
    inner->addWidget(new KitText(historyStoryButtonLabel(entry),
                                 {.font = kitFont(14.5, 800), .colour = [ink] { return ink; }, .wrap = false}));
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

} // namespace

QString historyStoryButtonLabel(const HistoryEntry &entry)
{
    switch (entry.kind) {
    case HistoryKind::person: return QStringLiteral("Read the story");
    case HistoryKind::creed: return QStringLiteral("Read its history");
    case HistoryKind::hymn: return QStringLiteral("Read its story");
    }
    // Reached only if `kind` holds a value outside the three cases, and falls back to the wording
    // for a person.
    return QStringLiteral("Read the story");
}

// The entry is copied, so the caller's may go away once the card exists. The router is kept as a
// plain pointer for tap() and has to outlive the card.
LibraryFeaturedCard::LibraryFeaturedCard(const HistoryEntry &entry, bool wide, Router *router, QWidget *parent)
    : QWidget(parent), _entry(entry), _router(router)
{
    setObjectName(QStringLiteral("LibraryFeaturedCard"));
    const QColor accent = entryAccent(entry);
    auto *face = new DecoratedBox([accent] { return accentCardDecoration(accent, 20); });
    auto *column = paddedColumn(face, QMargins(20, 20, 20, 20), 0);
    column->addWidget(new KitText(QStringLiteral("FROM THE LIBRARY TODAY"), kickerStyle(featuredCreamMuted())));
    column->addSpacing(14);
    column->addWidget(featuredIdentity(entry, wide));
    column->addSpacing(16);
    column->addWidget(featuredKeyDates(keyEvents(entry, wide ? 4 : 3)));
    // In the wide layout the card can be taller than its content; the stretch takes up the
    // difference above the button, which then stays at the bottom edge.
    if (wide)
        column->addStretch(1);
    column->addSpacing(16);
    column->addWidget(featuredStoryButton(entry, accent), 0, Qt::AlignLeft);
    auto *card = new InteractiveCard(face, [this] { tap(); }, CornerRadii::all(20));
    setSemantics(card, QStringLiteral("From the library today: ") + entry.name, true);
    auto *layout = flushColumn(this);
    layout->addWidget(card);
}

// Reads the texts back from the labels instead of asking keyEvents() again, so the result is what
// the card really displays.
QStringList LibraryFeaturedCard::shownYears() const
{
    QStringList years;
    for (const KitText *year : findChildren<KitText *>(QStringLiteral("FeaturedYear")))
        years.push_back(year->text());
    return years;
}

void LibraryFeaturedCard::tap() const { pushHistoryRoute(_router, _entry.route()); }

} // namespace lectorio
