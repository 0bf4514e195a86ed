/*
 * Builds the cards that stand for a topic's related letters and hymns. Plain cards are made in
 * steps: topicCardFace gives a decorated face with an empty row, the constructor fills the row,
 * and finishCard wraps the face so that a tap anywhere on it runs the callback. A hymn card swaps
 * this for a list card from the shared hooks when both the full hymn and the hook are there. The
 * AI tag is optional in both and its pointer stays null when it is not wanted.
 */
#include "features/topics/presentation/widgets/detail/topic_related_cards.h"

#include "constants/letter_traditions.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "features/topics/application/topic_detail_model.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kTopicCardRadius = 12;

// Drops empty parts before joining, so no separator is left dangling: "A", "" and "B" give "A ·
// B". With nothing kept the result is empty, which callers use to leave out the line.
QString joinedParts(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept.append(part);
    return kept.join(QStringLiteral(" \u00b7 "));
}

// The card's face around a row, tappable as a whole.
struct TopicCardFace {
    // The row is already the layout of the face; both are returned because the caller fills one
    // and hands the other to finishCard.
    DecoratedBox *face;
    QHBoxLayout *row;
};

TopicCardFace topicCardFace()
{
    auto *face = new DecoratedBox([] { return gradientCardDecoration(kTopicCardRadius, {.shadow = false}); });
    auto *row = paddedRow(face, QMargins(12, 12, 10, 12), 12);
    return {face, row};
}

// Also gives the card its column layout, which TopicHymnCard later fetches through layout() to add
// the tag.
void finishCard(QWidget *card, DecoratedBox *face, std::function<void()> onTap)
{
    auto *layout = flushColumn(card, 6);
    // Same radius as the face, so the tappable outline follows the painted corners.
    layout->addWidget(new InteractiveCard(face, std::move(onTap), CornerRadii::all(kTopicCardRadius)));
}

} // namespace

TopicAiMatchedTag::TopicAiMatchedTag(const std::optional<QString> &attestationKind, QWidget *parent)
    : QWidget(parent), _text(aiMatchedText(attestationKind))
{
    setObjectName(QStringLiteral("TopicAiMatchedTag"));
    auto *row = flushRow(this, 4);
    row->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 12, &AppColors::primary));
    row->addWidget(new KitText(_text, {.font = kitFont(11.5, 600), .colour = &AppColors::primary, .wrap = false}));
    // Takes up the spare width, keeping icon and text together on the left.
    row->addStretch(1);
}

TopicLetterCard::TopicLetterCard(const TopicLetterSummary &letter, const std::optional<QString> &portrait, bool aiMatched,
                                 std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _letterId(letter.id)
{
    setObjectName(QStringLiteral("TopicLetterCard:") + letter.id);
    auto [face, row] = topicCardFace();
    row->addWidget(new LetterAuthorAvatar(portrait.value_or(QString()), QColor::fromRgba(traditionColorArgb(letter.tradition)),
                                          36, true, letter.author),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The full title steps in only when no short title is set.
    texts->addWidget(new KitText(letter.shortTitle.value_or(letter.title), {.font = kitFont(14.5, 700), .maxLines = 2}));
    // A letter without a year passes an empty string here, and joinedParts then closes the gap
    // between author and tradition.
    const QString line = joinedParts({letter.author, letter.formattedYear().value_or(QString()), letter.tradition});
    if (!line.isEmpty())
        texts->addWidget(new KitText(line, {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false}));
    // The tag sits in the text column and so inside the tappable face, unlike the hymn card's tag,
    // which goes below it.
    if (aiMatched) {
        _aiTag = new TopicAiMatchedTag(letter.attestationKind);
        texts->addWidget(_aiTag);
    }
    // Keeps the texts at the top, level with the avatar, when the grid stretches the card to the
    // height of a taller neighbour.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted), 0, Qt::AlignVCenter);
    finishCard(this, face, std::move(onTap));
}

TopicHymnCard::TopicHymnCard(const TopicHymnSummary &hymn, const std::optional<Hymn> &full, const QStringList &traditions,
                             const QStringList &topicIds, bool aiMatched, const HymnCardServices &services,
                             std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _hymnId(hymn.id), _playable(full.has_value() && hymnCardHooks().listCard)
{
    setObjectName(QStringLiteral("TopicHymnCard:") + hymn.id);
    // _playable already covers both the hymn and the hook, so reading *full and calling listCard
    // need no further test.
    if (_playable) {
        auto *layout = flushColumn(this, 6);
        layout->addWidget(new InteractiveCard(hymnCardHooks().listCard(*full, traditions, topicIds, services), std::move(onTap),
                                              CornerRadii::all(kTopicCardRadius)));
    } else {
        auto [face, row] = topicCardFace();
        // A missing and an empty tradition both become an empty list, not a list holding one empty
        // name.
        const QStringList thumbTraditions = hymn.hymnalTradition && !hymn.hymnalTradition->isEmpty()
                                                ? QStringList{*hymn.hymnalTradition}
                                                : QStringList{};
        // Without this hook the row simply starts with the texts.
        if (const auto &thumb = hymnCardHooks().leadingThumb)
            row->addWidget(thumb(hymn.author, thumbTraditions, 36), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(new KitText(hymn.title, {.font = kitFont(14.5, 700), .wrap = false}));
        // The kind is named only when it differs from "hymn": an ordinary hymn shows author and
        // hymnal code alone.
        const QString line = joinedParts({hymn.author.value_or(QString()), hymn.hymnalShortCode.value_or(QString()),
                                          hymn.kind == QLatin1String("hymn") ? QString() : hymn.kind});
        if (!line.isEmpty())
            texts->addWidget(new KitText(line, {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false}));
        row->addLayout(texts, 1);
        row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted), 0, Qt::AlignVCenter);
        finishCard(this, face, std::move(onTap));
    }
    if (aiMatched) {
        _aiTag = new TopicAiMatchedTag(hymn.attestationKind);
        // Has to come after the branches, since each of them installs the column that layout()
        // returns here. The tag lands under the card, outside its tap area.
        layout()->addWidget(_aiTag);
    }
}

} // namespace lectorio
