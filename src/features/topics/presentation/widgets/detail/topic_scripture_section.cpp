/*
 * Shows a topic's verses either as chips in up to three source groups or as a per-book view, with
 * a toggle to switch. Both the toggle and the "+N more" items only change a flag, _byBook or
 * _expanded, and then call _rebuild(), which makes a whole new body from the stored sources and
 * swaps it into the layout. Chips and items from before a rebuild are therefore replaced, and
 * pointers got from chips() or moreButtons() must be fetched again. When all three source lists
 * are empty, the constructor adds a short text and stops, leaving toggle and body null.
 */
#include "features/topics/presentation/widgets/detail/topic_scripture_section.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/presentation/widgets/detail/topic_scripture_by_book.h"
#include "features/topics/presentation/widgets/detail/topic_verse_chip.h"
#include "shared/navigation/router.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// "+N more": a bold primary text that reacts to a tap.
class TopicMoreChips final : public TapSurface {
public:
    TopicMoreChips(int hidden, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        // moreButtons() finds these items by this name, so the two strings must change together.
        setObjectName(QStringLiteral("TopicMoreChips"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 6, 4, 6);
        _text = new KitText(QStringLiteral("+%1 more").arg(hidden),
                            {.font = kitFont(12.5, 700), .colour = &AppColors::primary, .wrap = false});
        layout->addWidget(_text);
    }
    KitText *_text;
};

} // namespace

TopicScriptureSection::TopicScriptureSection(TopicScriptureSources sources, QColor color, QString topicId,
                                             QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _sources(std::move(sources)), _color(color), _topicId(std::move(topicId)), _router(std::move(router))
{
    setObjectName(QStringLiteral("TopicScriptureSection"));
    auto *column = flushColumn(this, 0);
    // All three lists must be empty: one verse in one list is enough to get the toggle and the
    // groups.
    if (_sources.cited.isEmpty() && _sources.scanCited.isEmpty() && _sources.aiTagged.isEmpty()) {
        column->setContentsMargins(0, 18, 0, 18);
        column->addWidget(new KitText(kEmpty, {.font = kitFont(14), .colour = &AppColors::textMuted}));
        return;
    }
    column->addWidget(new KitText(QStringLiteral("Where this topic is grounded in the Bible,"),
                                  {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    column->addSpacing(8);
    _toggle = new InsightsToggle({{QStringLiteral("source"), QStringLiteral("by source")},
                                  {QStringLiteral("book"), QStringLiteral("by book")}},
                                 QStringLiteral("source"), [this](const QString &value) {
                                     setByBook(value == QLatin1String("book"));
                                 });
    column->addWidget(_toggle, 0, Qt::AlignLeft);
    column->addSpacing(12);
    // The contentChanged() of this first build is emitted before a caller can connect, so the
    // owner has to take the initial height by itself.
    _rebuild();
}

QList<TopicVerseChip *> TopicScriptureSection::chips() const
{
    return _body ? _body->findChildren<TopicVerseChip *>() : QList<TopicVerseChip *>{};
}

QList<QWidget *> TopicScriptureSection::moreButtons() const
{
    QList<QWidget *> buttons;
    if (_body)
        buttons = _body->findChildren<QWidget *>(QStringLiteral("TopicMoreChips"));
    return buttons;
}

void TopicScriptureSection::setByBook(bool byBook)
{
    // The null check covers the empty section, which has no toggle. An unchanged value returns
    // early and spares a rebuild.
    if (!_toggle || byBook == _byBook)
        return;
    // Set before the toggle is touched, so a nested call with the same value would end at the
    // check above. Updating the options also keeps the toggle right when setByBook() is called
    // from code and not by a tap.
    _byBook = byBook;
    _toggle->setOptions({{QStringLiteral("source"), QStringLiteral("by source")},
                         {QStringLiteral("book"), QStringLiteral("by book")}},
                        byBook ? QStringLiteral("book") : QStringLiteral("source"));
    _rebuild();
}

// Opens all groups at once, not just the one tapped. Nothing here clears the flag, so the groups
// are still expanded after a switch to the per-book view and back.
void TopicScriptureSection::expand()
{
    if (_expanded)
        return;
    _expanded = true;
    _rebuild();
}

void TopicScriptureSection::_rebuild()
{
    // A tap on "+N more" arrives here from an item inside the old body. Deleting that body
    // directly would destroy the widget whose tap is still being handled, so it goes to
    // replaceLayoutWidget() below.
    QWidget *old = _body;
    if (_byBook) {
        _body = new TopicScriptureByBook(_sources, _topicId, _color, _router);
    } else {
        _body = new QWidget;
        auto *groups = flushColumn(_body, 16);
        const QColor primary = AppColors::primary();
        // The list fixes the order on screen. _group() returns null for a source without verses,
        // which then leaves neither a header nor a gap.
        for (QWidget *group :
             {_group(QStringLiteral("Cited by the Reformers"), QStringLiteral("format_quote"), primary, _sources.cited, {},
                     false, true),
              _group(QStringLiteral("Cited in your scan's letters"), QStringLiteral("auto_awesome"), primary,
                     _sources.scanCited, QStringLiteral("Verses quoted by the letters your scan matched."), false, true),
              _group(QStringLiteral("AI-suggested"), QStringLiteral("auto_awesome"), AppColors::textMuted(), _sources.aiTagged,
                     {}, true, false)})
            if (group)
                groups->addWidget(group);
    }
    // The cast relies on the column made in the constructor being this widget's layout.
    replaceLayoutWidget(*static_cast<QVBoxLayout *>(layout()), old, _body);
    Q_EMIT contentChanged();
}

QWidget *TopicScriptureSection::_group(const QString &title, const QString &icon, const QColor &colour,
                                       const QList<TopicVerseRef> &verses, const QString &caption, bool muted,
                                       bool showCited)
{
    if (verses.isEmpty())
        return nullptr;
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("TopicScriptureGroup:") + title);
    auto *column = flushColumn(group, 6);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new KitIcon(icon, 14, [colour] { return colour; }));
    // Counts all verses of the group, including those still hidden behind "+N more".
    header->addWidget(new KitText(title.toUpper() + QStringLiteral(" \u00b7 ") + QString::number(verses.size()),
                                  {.font = kitFont(11, 700, 0.3), .colour = &AppColors::textSecondary, .wrap = false}),
                      1);
    column->addLayout(header);
    if (!caption.isEmpty())
        column->addWidget(new KitText(caption, {.font = kitFont(11.5), .colour = &AppColors::textMuted}));
    auto *chipsBox = new QWidget;
    auto *chips = new WrapLayout(8, 8, Qt::AlignLeft, chipsBox);
    chips->setContentsMargins(0, 2, 0, 0);
    // With 20 verses a collapsed group shows 14 chips and "+6 more"; with 14 or fewer it shows
    // them all and no such item.
    const qsizetype shown = _expanded ? verses.size() : std::min<qsizetype>(verses.size(), kCollapsedChips);
    for (qsizetype i = 0; i < shown; ++i) {
        const TopicVerseRef &ref = verses[i];
        // Captures a copy of the verse, so the tap does not reach back into the list or this
        // section.
        chips->addWidget(new TopicVerseChip(ref, colour, muted, showCited, [router = _router, ref] {
            if (router)
                router->go(topicVerseLocation(ref.bookId, ref.chapter, ref.verse));
        }));
    }
    if (shown < verses.size()) {
        QPointer<TopicScriptureSection> self(this);
        chips->addWidget(new TopicMoreChips(int(verses.size() - shown), [self] {
            if (self)
                self->expand();
        }));
    }
    column->addWidget(chipsBox);
    return group;
}

} // namespace lectorio
