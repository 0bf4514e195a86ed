/*
 * Builds the sections shown under the query, a different one for each kind of analysis. Synthesis,
 * reference and verse weight share a card that pairs a description with a detail widget, either
 * hue chips or the sense palette; verse weight adds the featured verse of the day. Topic weight
 * has no such card and shows the topic of the day and the heaviest verses. The sections are filled
 * once, in their constructors, and a tap hands a copy of the tapped item to the caller's callback.
 */
#include "features/analyze/presentation/widgets/analyze_mode_sections.h"

#include "features/analyze/presentation/widgets/analyze_card_grid.h"
#include "features/analyze/presentation/widgets/analyze_card_row.h"
#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/analyze_sense_palette.h"
#include "features/analyze/presentation/widgets/analyze_text_scale.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// The height at a text scale of 1; the section multiplies it by the current scale.
constexpr int kHeavyRowHeight = 92;
constexpr int kHeavyCardWidth = 200;
constexpr int kHeavyGap = 9;

QVBoxLayout *sectionColumn(QWidget *section)
{
    auto *column = flushColumn(section, 0);
    return column;
}

// The gap above comes with the header, so a section's first header also stands 17 below the
// section's top edge.
void addSectionHeader(QVBoxLayout *column, AnalyzeSectionHeader *header)
{
    column->addSpacing(17);
    column->addWidget(header);
    column->addSpacing(8);
}

// Brings the home data's chips to the type analyzeHueChipRow takes, so that synthesis and
// reference share one row builder.
QList<AnalyzeHueChip> threadHueChips(const QList<ThreadChip> &chips)
{
    QList<AnalyzeHueChip> hued;
    for (const ThreadChip &chip : chips)
        hued.append({chip.label, chip.hue});
    return hued;
}

} // namespace

// The row is returned without a parent; the layout it is added to gives it one. An empty list
// gives an empty row, not null.
QWidget *analyzeHueChipRow(const QList<AnalyzeHueChip> &chips)
{
    auto *row = new QWidget;
    auto *flow = new WrapLayout(6, 6, Qt::AlignLeft, row);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const AnalyzeHueChip &chip : chips) {
        // Worked out here and captured by value, because the decoration's function can be called
        // after this loop has moved on.
        const QColor hue = QColor::fromRgba(analyzeHueArgb(chip.hue));
        flow->addWidget(analyzeChip(chip.label,
                                    {.font = kitFont(12, 700), .colour = [] { return QColor::fromRgba(kAnalyzeHueTextArgb); }},
                                    analyzeChipDecoration(8, [hue] { return hue; }), QMargins(9, 4, 9, 4)));
    }
    return row;
}

// Takes over the detail widget by placing it in the card's layout; with a null detail the card
// holds the description alone. The description is created before the card and gets its parent when
// it is added.
AnalyzeWhatYoullGetCard::AnalyzeWhatYoullGetCard(const QString &description, QWidget *detail, QWidget *parent)
    : QWidget(parent), _description(new KitText(description, {.font = kitFont(12),
                                                              .colour = [] { return AppColors::textSecondary(); },
                                                              .lineHeight = 1.5}))
{
    QVBoxLayout *column = sectionColumn(this);
    addSectionHeader(column, new AnalyzeSectionHeader(QStringLiteral("What you'll get")));
    auto *card = new DecoratedBox(analyzeCardDecoration([] { return AppColors::surface(); }, 15));
    auto *inside = paddedColumn(card, QMargins(14, 13, 14, 14), 9);
    inside->addWidget(_description);
    if (detail)
        inside->addWidget(detail);
    column->addWidget(card);
}

QString AnalyzeWhatYoullGetCard::description() const { return _description->text(); }

AnalyzeSynthesisSection::AnalyzeSynthesisSection(const AnalyzeHomeData &homeData,
                                                 const std::optional<QString> &anchorLabel, int count, QWidget *parent)
    : QWidget(parent), _card(new AnalyzeWhatYoullGetCard(synthesisDescription(anchorLabel, count),
                                                         analyzeHueChipRow(threadHueChips(homeData.threadChips))))
{
    sectionColumn(this)->addWidget(_card);
}

// The chips come from the link type and the description from the two labels, either of which may
// be absent.
AnalyzeReferenceSection::AnalyzeReferenceSection(AnalyzeLinkType referenceType, const std::optional<QString> &labelA,
                                                 const std::optional<QString> &labelB, QWidget *parent)
    : QWidget(parent), _card(new AnalyzeWhatYoullGetCard(referenceDescription(labelA, labelB),
                                                         analyzeHueChipRow(referenceTypeChips(referenceType))))
{
    sectionColumn(this)->addWidget(_card);
}

AnalyzeVerseWeightSection::AnalyzeVerseWeightSection(const AnalyzeHomeData &homeData,
                                                     const std::optional<QString> &anchorLabel,
                                                     std::function<void(const FeaturedVerse &)> onFeatured, QDate today,
                                                     QWidget *parent)
    : QWidget(parent), _palette(new AnalyzeSensePalette)
{
    QVBoxLayout *column = sectionColumn(this);
    _card = new AnalyzeWhatYoullGetCard(verseWeightDescription(anchorLabel), _palette);
    column->addWidget(_card);
    addSectionHeader(column, new AnalyzeSectionHeader(QStringLiteral("Analysis of the day"), analyzeDateLabel(today)));
    // Copied, as the home data is only borrowed for the constructor while the card's callback
    // lives on. The tap thus reports the same verse the card was built with.
    const FeaturedVerse verse = homeData.analysisOfDay;
    _featured = new AnalyzeFeaturedCard(verse, [onFeatured, verse] {
        if (onFeatured)
            onFeatured(verse);
    });
    column->addWidget(_featured);
}

AnalyzeTopicWeightSection::AnalyzeTopicWeightSection(const AnalyzeHomeData &homeData,
                                                     std::function<void(const HeavyVerse &)> onHeavyVerse,
                                                     std::function<void(const FeaturedTopicVerse &)> onTopicOfDay,
                                                     std::function<void()> onBrowseTopics, bool asGrid, QDate today,
                                                     QWidget *parent)
    : QWidget(parent), _heavyRowHeight(int(std::lround(analyzeTextScale() * kHeavyRowHeight)))
{
    // The row height is rounded to whole pixels from the text scale: at 1.25, 92 becomes 115; at
    // 1.1, 101.2 becomes 101. The scale is read once, so a later change needs a new section.
    QVBoxLayout *column = sectionColumn(this);
    // Without a topic of the day its header is left out along with the card, and the heaviest
    // verses come first.
    if (homeData.topicOfDay) {
        addSectionHeader(column,
                         new AnalyzeSectionHeader(QStringLiteral("Topic analysis of the day"), analyzeDateLabel(today)));
        const FeaturedTopicVerse topic = *homeData.topicOfDay;
        _topicCard = new AnalyzeTopicFeaturedCard(topic, [onTopicOfDay, topic] {
            if (onTopicOfDay)
                onTopicOfDay(topic);
        });
        column->addWidget(_topicCard);
    }
    addSectionHeader(column, new AnalyzeSectionHeader(QStringLiteral("Heaviest verses · Providence"),
                                                      QStringLiteral("Browse topics"), std::move(onBrowseTopics)));
    // With no heavy verses the header and its browse action still show, above an empty grid or
    // row.
    for (const HeavyVerse &verse : homeData.heavyVerses) {
        // The callback and the verse are captured by value, so each card keeps its own verse after
        // the loop ends.
        auto onTap = [onHeavyVerse, verse] {
            if (onHeavyVerse)
                onHeavyVerse(verse);
        };
        // Only cards in the row are given a width, 200; in the grid they are made without one.
        _heavyCards.append(asGrid ? new HeavyVerseCard(verse, onTap) : new HeavyVerseCard(verse, onTap, kHeavyCardWidth));
    }
    // Both layouts get the same scaled height, so the cards grow with the text either way.
    if (asGrid)
        column->addWidget(new AnalyzeCardGrid(_heavyRowHeight, _heavyCards, QMargins(), 150, kHeavyGap));
    else
        column->addWidget(analyzeCardRow(_heavyCards, _heavyRowHeight, kHeavyGap));
}

} // namespace lectorio
