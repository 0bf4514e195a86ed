/*
 * Shows the letters' topics in three forms: a rail of chips, the letters of one focused topic, and
 * a searchable sheet of topic cards. All of them work from topic ids, which letterTopicById turns
 * into a name and letterTopicColor into the tint. Choosing a chip or card passes the id to the
 * caller's callback; no choice is stored here. The sheet keeps its search field and replaces only
 * the cards below it when the query changes.
 */
#include "features/letters/presentation/widgets/letters_topics_views.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/two_row_chip_marquee.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/sheets/top_sheet.h"
#include "shared/widgets/sheets/top_sheet_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A cap, not a required number: with 5 topics the rail shows 5, with 20 it shows the first 14 in
// the order orderedLetterTopicCounts gives.
constexpr int kTopicsRailLimit = 14;

QString lettersCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"));
}

// A tinted, bordered box in the topic colour.
QWidget *topicTintedBox(QLayout *content, const QColor &colour, double tint, double border, double radius)
{
    // The decoration is made by a function that holds copies of the colour and numbers, so it does
    // not depend on this call's arguments. A border of 0 leaves borderColor unset, as the count
    // pill on the cards uses it.
    auto *box = new DecoratedBox([colour, tint, border, radius] {
        BoxDecoration decoration;
        decoration.color = withAlpha(colour, tint);
        if (border > 0)
            decoration.borderColor = withAlpha(colour, border);
        decoration.radii = CornerRadii::all(radius);
        return decoration;
    });
    // The layout must come in without a parent widget; setLayout hands it and the widgets already
    // in it to the box.
    box->setLayout(content);
    return box;
}

QWidget *letterTopicCard(const Topic &topic, int count, std::function<void()> onTap)
{
    const QColor colour = letterTopicColor(topic);
    auto *ground = new DecoratedBox([] { return gradientCardDecoration(12, {.shadow = false}); });
    auto *column = new QVBoxLayout(ground);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(new KitText(topic.name, {.font = kitFont(14, 700), .maxLines = 2}));
    // The stretch takes the spare height of the fixed 92, so the pill sits at the bottom whether
    // the name takes one line or two.
    column->addStretch(1);
    auto *pillLayout = new QHBoxLayout;
    pillLayout->setContentsMargins(8, 2, 8, 2);
    pillLayout->addWidget(new KitText(lettersCountText(count),
                                      {.font = kitFont(11, 700), .colour = [colour] { return colour; }, .wrap = false}));
    QWidget *pill = topicTintedBox(pillLayout, colour, 0.14, 0.0, 10);
    column->addWidget(pill, 0, Qt::AlignLeft);
    auto *card = new InteractiveCard(ground, std::move(onTap), CornerRadii::all(12));
    card->setObjectName(QStringLiteral("LetterTopicCard:") + topic.id);
    card->setFixedHeight(92);
    card->setMaximumWidth(220);
    return card;
}

} // namespace

QColor letterTopicColor(const std::optional<Topic> &topic)
{
    // No topic, or a colour that does not parse, ends in the primary colour, so callers may pass a
    // failed lookup straight in. fromRgba keeps the alpha of the parsed value, which fromRgb would
    // drop.
    const std::optional<quint32> argb = parseTopicHexColor(topic ? std::optional<QString>(topic->color) : std::nullopt);
    return argb ? QColor::fromRgba(*argb) : AppColors::primary();
}

QWidget *lettersTopicsRail(const QHash<QString, QStringList> &topicsByLetter, const FocusLetterTopic &focus,
                           const std::function<void()> &seeAll)
{
    // Returns null rather than an empty rail when no topic has been counted, so the caller must
    // check before adding it to a layout.
    const QList<LetterTopicCount> counts = orderedLetterTopicCounts(topicsByLetter).mid(0, kTopicsRailLimit);
    if (counts.isEmpty())
        return nullptr;
    auto *rail = new QWidget;
    rail->setObjectName(QStringLiteral("LettersTopicsRail"));
    auto *column = flushColumn(rail, 8);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 20, 0);
    header->addWidget(new KitText(QStringLiteral("Topics"), {.font = kitFont(18, 700), .wrap = false}), 1);
    auto *more = new TapSurface(seeAll);
    more->setObjectName(QStringLiteral("LettersTopicsSeeAll"));
    auto *moreLayout = new QHBoxLayout(more);
    moreLayout->setContentsMargins(6, 4, 6, 4);
    moreLayout->addWidget(new KitText(QStringLiteral("See All"), {.font = kitFont(13, 700), .colour = &AppColors::primary,
                                                                  .wrap = false}));
    header->addWidget(more);
    column->addLayout(header);
    QList<MarqueeChip> chips;
    for (const LetterTopicCount &entry : counts) {
        // Relies on each counted id being known to letterTopicById, as the name is read without a
        // fallback. The chip's callback copies the id because entry is gone once the rail is
        // built.
        const std::optional<Topic> topic = letterTopicById(entry.topicId);
        chips.append({topic->name, letterTopicColor(topic), [focus, id = entry.topicId] { focus(id); }});
    }
    column->addWidget(new TwoRowChipMarquee(chips, 20));
    return rail;
}

QWidget *focusedTopicLettersList(const QString &topicId, const QList<Letter> &letters, int visible,
                                 PagedRows &rows, const LetterLibrary &library, const OpenLetter &open, const std::function<void()> &clear)
{
    // The topic may be unknown here: the pill then reads "Topic: Topic", the heading falls back to
    // the raw id, the tint is the primary colour and no description is added.
    const std::optional<Topic> topic = letterTopicById(topicId);
    const QColor colour = letterTopicColor(topic);
    auto colourRole = [colour] { return colour; };
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("LettersFocusedTopic"));
    // The column's own spacing is 0, so the gaps around the pill and the heading box are added by
    // hand and each letter row brings its 6 below it.
    auto *column = paddedColumn(list, QMargins(20, 12, 20, 12), 0);

    auto *pill = new TapSurface(clear);
    pill->setObjectName(QStringLiteral("LettersTopicFilterPill"));
    auto *pillLayout = new QHBoxLayout;
    pillLayout->setContentsMargins(12, 5, 12, 5);
    auto *pillText = new KitText(QStringLiteral("Topic: ") + (topic ? topic->name : QStringLiteral("Topic")) + QStringLiteral("  ✕"),
                                 {.font = kitFont(13, 700), .colour = colourRole, .wrap = false});
    pillText->setObjectName(QStringLiteral("LettersTopicFilterPillText"));
    pillLayout->addWidget(pillText);
    auto *pillBox = flushColumn(pill);
    pillBox->addWidget(topicTintedBox(pillLayout, colour, 0.12, 0.4, 16));
    column->addSpacing(6);
    column->addWidget(pill, 0, Qt::AlignLeft);
    column->addSpacing(12);

    auto *headerLayout = paddedColumn(nullptr, QMargins(14, 12, 14, 12), 4);
    headerLayout->addWidget(new KitText(topic ? topic->name : topicId, {.font = kitFont(16, 800)}));
    // Counts all letters of the topic, not just the `visible` ones placed so far, so the number
    // stays put as pages are added.
    auto *count = new KitText(lettersCountText(int(letters.size())) + QStringLiteral(" in this topic"),
                              {.font = kitFont(13, 600), .colour = colourRole});
    count->setObjectName(QStringLiteral("LettersFocusedTopicCount"));
    headerLayout->addWidget(count);
    if (topic && topic->description && !topic->description->isEmpty())
        headerLayout->addWidget(new KitText(*topic->description, {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    column->addWidget(topicTintedBox(headerLayout, colour, 0.10, 0.5, 10));
    column->addSpacing(12);

    // Made again for each page the list grows by, so it keeps what it needs.
    rows.fill(*column, nullptr, 1, visible, int(letters.size()), [letters, library, open](int i) -> QWidget * {
        auto *row = new QWidget;
        auto *rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 6);
        rowLayout->addWidget(letterArticleRow(letters.at(i), library, open));
        return row;
    });
    return list;
}

LettersTopicsSheet::LettersTopicsSheet(QHash<QString, QStringList> topicsByLetter, FocusLetterTopic choose,
                                       QWidget *parent)
    : QWidget(parent), _topicsByLetter(std::move(topicsByLetter)), _choose(std::move(choose))
{
    setObjectName(QStringLiteral("LettersTopicsSheet"));
    auto *layout = flushColumn(this, 10);
    layout->addWidget(topSheetTitle(QStringLiteral("Topics")));
    auto *field = new NetworkSearchField(QStringLiteral("Search topics…"), [](const QString &) {}, {});
    _search = field->field();
    layout->addWidget(field);
    // The query is compared after trimming and lowercasing, so typing "Grace" and then a space
    // still gives "grace" and leaves the cards alone.
    connect(_search, &QLineEdit::textChanged, this, [this] {
        const QString query = _search->text().trimmed().toLower();
        if (query != _query) {
            _query = query;
            rebuild();
        }
    });
    // Fills the sheet for the first time, with the still empty query, before anything is typed.
    rebuild();
}

QString LettersTopicsSheet::emptyText() const
{
    if (!_cards)
        return {};
    // The label exists only while fillCards found no topics, so an empty string means that cards
    // are showing.
    const auto *text = _cards->findChild<KitText *>(QStringLiteral("LettersTopicsEmpty"));
    return text ? text->text() : QString();
}

void LettersTopicsSheet::rebuild()
{
    // The order matters: the focus place has to be read while the old cards still exist, and is
    // given back only after the new ones are filled in. Deleting the old widget also takes it out
    // of the layout, and the new one is added at the end, below the search field.
    const int focused = focusPlaceWithin(_cards);
    delete _cards;
    _cards = new QWidget;
    layout()->addWidget(_cards);
    fillCards();
    showNowWithFocus(_cards, focused);
}

void LettersTopicsSheet::fillCards()
{
    const QList<LetterTopicCount> entries = letterTopicCountsMatching(_topicsByLetter, _query);
    if (entries.isEmpty()) {
        auto *box = new QVBoxLayout(_cards);
        box->setContentsMargins(0, 24, 0, 24);
        // An empty query with no entries means there are no topics at all; otherwise the message
        // quotes the query in its trimmed, lowercase form.
        auto *empty = new KitText(_query.isEmpty() ? QStringLiteral("No letter topics are available yet.")
                                                   : QStringLiteral("No topics match \"") + _query + QStringLiteral("\"."),
                                  {.font = kitFont(14), .colour = &AppColors::textMuted,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop});
        empty->setObjectName(QStringLiteral("LettersTopicsEmpty"));
        box->addWidget(empty);
        return;
    }
    auto *grid = new QGridLayout(_cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // Worked out when the cards are built, from cards at most 220 wide with 8 between them. Any
    // width up to 360 gives 579 / 228 = 2 columns, 464 still gives 2, and 465 gives 684 / 228 = 3.
    // With 3 columns, entry 4 lands in row 1, column 1.
    const int columns = std::max(1, (std::max(width(), 360) + 219) / 228);
    QPointer<LettersTopicsSheet> self(this);
    for (int i = 0; i < entries.size(); ++i) {
        const LetterTopicCount entry = entries.at(i);
        grid->addWidget(letterTopicCard(*letterTopicById(entry.topicId), entry.count,
                                        [self, id = entry.topicId] {
                                            // Runs from the event loop, after the tap's own
                                            // handling has returned, because the choice closes the
                                            // sheet that holds the tapped card. The guarded
                                            // pointer covers a sheet that is gone by then.
                                            QTimer::singleShot(0, self, [self, id] {
                                                if (!self)
                                                    return;
                                                // Copied first so that the call below does not
                                                // depend on the sheet's member. deleteLater only
                                                // schedules the removal of the sheet's parent, and
                                                // the choice is then reported in the same turn.
                                                const FocusLetterTopic choose = self->_choose;
                                                if (QWidget *sheet = topSheetOf(self); sheet && sheet->parentWidget())
                                                    sheet->parentWidget()->deleteLater();
                                                choose(id);
                                            });
                                        }),
                        i / columns, i % columns);
    }
}

LettersTopicsSheet *showLettersTopicsSheet(QWidget *context, QHash<QString, QStringList> topicsByLetter,
                                           FocusLetterTopic choose)
{
    // The builder captures the parameters by reference and moves them out, so it is good for one
    // call, made before this function returns.
    return showTopSheetColumn(context, QStringLiteral("Topics"), [&] {
        return new LettersTopicsSheet(std::move(topicsByLetter), std::move(choose));
    });
}

} // namespace lectorio
