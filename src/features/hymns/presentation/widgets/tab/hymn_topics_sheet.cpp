/*
 * Shows topics as a grid of cards under a search field and reports the one picked. Typing and a
 * change in the number of columns both lead to rebuild(), which throws the card container away and
 * has fillCards() make a new one from the topic map and the current query. A tap on a card waits
 * for the next turn of the event loop, then choose() closes the sheet and calls the select
 * callback.
 */
#include "features/hymns/presentation/widgets/tab/hymn_topics_sheet.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/hymns/application/hymn_topics.h"
#include "features/letters/application/letters_topics.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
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
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kHymnTopicCellWidth = 220;
constexpr int kHymnTopicCellHeight = 92;
constexpr int kHymnTopicGap = 10;

QString hymnsCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" hymn") : QStringLiteral(" hymns"));
}

QWidget *hymnTopicCard(const Topic &topic, int count, std::function<void()> onTap)
{
    // A topic colour that can't be parsed falls back to the primary colour. The result is captured
    // by value, so the pill and its text share one colour for the life of the card.
    const std::optional<quint32> argb = parseHymnTopicHex(topic.color);
    const QColor colour = argb ? QColor::fromRgba(*argb) : AppColors::primary();
    auto *face = new DecoratedBox([] { return gradientCardDecoration(12, {.shadow = false}); });
    auto *column = paddedColumn(face, QMargins(14, 14, 14, 14), 0);
    column->addWidget(new KitText(topic.name, {.font = kitFont(15, 700), .maxLines = 2, .lineHeight = 1.25}));
    column->addStretch(1);
    auto *pill = new DecoratedBox([colour] {
        BoxDecoration decoration;
        decoration.color = withAlpha(colour, 0.18);
        decoration.radii = CornerRadii::all(10);
        return decoration;
    });
    auto *pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(8, 2, 8, 2);
    auto *countText = new KitText(hymnsCountText(count), {.font = kitFont(11, 700), .colour = [colour] { return colour; },
                                                          .wrap = false});
    // countTextOf() finds the label by this name within the card, so the two strings must stay the
    // same.
    countText->setObjectName(QStringLiteral("HymnTopicCount"));
    pillLayout->addWidget(countText);
    column->addWidget(pill, 0, Qt::AlignLeft);
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(12));
    card->setObjectName(QStringLiteral("HymnTopicCard:") + topic.id);
    card->setFixedHeight(kHymnTopicCellHeight);
    card->setMaximumWidth(kHymnTopicCellWidth);
    return card;
}

int hymnTopicColumns(int width)
{
    // Enough columns that no cell is wider than its limit.
    const int step = kHymnTopicCellWidth + kHymnTopicGap;
    // Rounds (width + gap) / 230 up: 680 px gives 3 columns of exactly 220, and 681 px gives 4. A
    // width below 320, as before the first layout, counts as 320 and gives 2.
    return std::max(1, (std::max(width, 320) + kHymnTopicGap + step - 1) / step);
}

} // namespace

HymnTopicsSheet::HymnTopicsSheet(QHash<QString, QStringList> topicsByHymn, Select select, QWidget *parent)
    : QWidget(parent), _topicsByHymn(std::move(topicsByHymn)), _select(std::move(select))
{
    setObjectName(QStringLiteral("HymnTopicsSheet"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(new KitText(QStringLiteral("Topics"), {.font = kitFont(16, 700), .wrap = false}));
    layout->addSpacing(10);
    // The field's own change callback does nothing; the sheet listens to the line edit inside it
    // instead.
    auto *field = new NetworkSearchField(QStringLiteral("Search topics…"), [](const QString &) {}, {});
    field->setObjectName(QStringLiteral("HymnTopicsSearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    layout->addWidget(field);
    layout->addSpacing(12);
    connect(_search, &QLineEdit::textChanged, this, [this] {
        const QString query = _search->text().trimmed().toLower();
        // Compares the trimmed, lower-case text, so a trailing space or a change of case doesn't
        // rebuild the cards.
        if (query != _query) {
            _query = query;
            rebuild();
        }
    });
    rebuild();
}

QString HymnTopicsSheet::countTextOf(const QString &topicId) const
{
    // Reads the text back from the card on show; a topic that the filter has removed gives an
    // empty string.
    const QWidget *card = _cards ? _cards->findChild<QWidget *>(QStringLiteral("HymnTopicCard:") + topicId) : nullptr;
    const auto *text = card ? card->findChild<KitText *>(QStringLiteral("HymnTopicCount")) : nullptr;
    return text ? text->text() : QString();
}

void HymnTopicsSheet::choose(const QString &topicId)
{
    // The sheet goes first, then the tab filters.
    const Select select = _select;
    if (QWidget *sheet = topSheetOf(this); sheet && sheet->parentWidget())
        sheet->parentWidget()->deleteLater();
    if (select)
        select(topicId);
}

void HymnTopicsSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column count depends on the width, but a rebuild is needed only when the count changes.
    // The empty message has no columns, so it is left alone.
    if (hymnTopicColumns(width()) != _columns && !_shown.isEmpty())
        rebuild();
}

void HymnTopicsSheet::rebuild()
{
    // The focus place must be read before the old cards are deleted, as it is found among them.
    const int focused = focusPlaceWithin(_cards);
    delete _cards;
    _cards = new QWidget;
    _cards->setObjectName(QStringLiteral("HymnTopicsCards"));
    layout()->addWidget(_cards);
    fillCards();
    showNowWithFocus(_cards, focused);
}

void HymnTopicsSheet::fillCards()
{
    // Both results are cleared first, so that after a fill either the ids or the empty text is
    // set, not both.
    _shown.clear();
    _empty.clear();
    const QList<LetterTopicCount> entries = letterTopicCountsMatching(_topicsByHymn, _query);
    if (entries.isEmpty()) {
        auto *box = new QVBoxLayout(_cards);
        box->setContentsMargins(0, 24, 0, 24);
        _empty = _query.isEmpty() ? QStringLiteral("No hymn topics are available yet.")
                                  : QStringLiteral("No topics match \"") + _query + QStringLiteral("\".");
        box->addWidget(new KitText(_empty, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                            .alignment = Qt::AlignHCenter | Qt::AlignTop}));
        return;
    }
    auto *grid = new QGridLayout(_cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kHymnTopicGap);
    _columns = hymnTopicColumns(width());
    // Equal stretch shares the width evenly between the columns, also when the last row isn't
    // full.
    for (int c = 0; c < _columns; ++c)
        grid->setColumnStretch(c, 1);
    QPointer<HymnTopicsSheet> self(this);
    for (int i = 0; i < entries.size(); ++i) {
        const LetterTopicCount entry = entries.at(i);
        _shown.append(entry.topicId);
        // The zero timer lets the tap handler return before its card is torn down, and the guarded
        // pointer drops the pick if the sheet has gone by then.
        grid->addWidget(hymnTopicCard(*letterTopicById(entry.topicId), entry.count,
                                      [self, id = entry.topicId] {
                                          // The tapped card goes with the sheet.
                                          QTimer::singleShot(0, self, [self, id] {
                                              if (self)
                                                  self->choose(id);
                                          });
                                      }),
                        i / _columns, i % _columns);
    }
}

HymnTopicsSheet *showHymnTopicsSheet(QWidget *context, QHash<QString, QStringList> topicsByHymn,
                                     HymnTopicsSheet::Select select)
{
    // The builder captures by reference and moves from the parameters, so it has to run within
    // this call and no more than once.
    return showTopSheetColumn(context, QStringLiteral("Topics"), [&] {
        return new HymnTopicsSheet(std::move(topicsByHymn), std::move(select));
    });
}

} // namespace lectorio
