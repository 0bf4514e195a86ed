/*
 * Draws a definition by first trying to parse it as an outline: if that fails the whole text
 * becomes one rich text, otherwise the items are stacked in a column in their parsed order. Senses
 * become indented rows, while summaries and sections get their own font or spacing. A separate
 * footer widget credits the source and collapses when the source has no attribution.
 */
#include "features/lexicon_text/presentation/widgets/lexicon_definition.h"

#include "constants/lexicon_attributions.h"
#include "features/lexicon_text/application/lexicon_outline.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kIndentPerDepth = 14;
constexpr double kLabelWidthFactor = 1.3;
constexpr int kLabelGap = 6;
constexpr int kSummaryGap = 8;
constexpr int kSectionGapAbove = 12;
constexpr int kSectionGapBelow = 5;
constexpr double kDefaultBaseSize = 14;
constexpr double kFooterSize = 10;

QWidget *senseRow(const LexiconOutlineItem &item, const KitTextStyle &style, double baseSize)
{
    auto *row = new QWidget;
    // The left margin carries the depth: a sense at depth 2 starts 28 pixels in.
    auto *layout = paddedRow(row, QMargins(kIndentPerDepth * item.depth, 0, 0, 0), 0);
    if (const QString label = item.label(); !label.isEmpty()) {
        KitTextStyle labelStyle = style;
        labelStyle.colour = &AppColors::textMuted;
        labelStyle.wrap = false;
        auto *labelText = new KitText(label, labelStyle);
        // A minimum, not a fixed width, so short labels line up their texts and a longer label can
        // still widen its column. At base size 14, 1.3 * 14 = 18.2 is rounded up to 19 pixels.
        labelText->setMinimumWidth(int(std::ceil(kLabelWidthFactor * baseSize)));
        layout->addWidget(labelText, 0, Qt::AlignTop);
        layout->addSpacing(kLabelGap);
    }
    layout->addWidget(new LexiconRichText(item.text, style), 1);
    return row;
}

} // namespace

LexiconDefinition::LexiconDefinition(const QString &definition, KitTextStyle style, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 0);
    const std::optional<QList<LexiconOutlineItem>> outline = parseLexiconOutline(definition);
    _outline = outline.has_value();
    if (!outline) {
        column->addWidget(new LexiconRichText(definition, style));
        return;
    }
    const double size = fontPixelSize(style.font);
    // A font that reports no usable pixel size falls back to 14, which keeps the label width and
    // summary size positive.
    const double baseSize = size > 0 ? size : kDefaultBaseSize;
    for (qsizetype i = 0; i < outline->size(); ++i) {
        const LexiconOutlineItem &item = outline->at(i);
        switch (item.kind) {
        case LexiconOutlineKind::sense:
            column->addWidget(senseRow(item, style, baseSize));
            break;
        case LexiconOutlineKind::summary: {
            KitTextStyle summary = style;
            summary.font = kitFont(baseSize + 1, 700);
            // kitFont() starts a fresh font, so the family of the caller's style has to be put
            // back.
            summary.font.setFamily(style.font.family());
            column->addWidget(new KitText(item.text, summary));
            column->addSpacing(kSummaryGap);
            break;
        }
        case LexiconOutlineKind::section:
            // The gap above separates a section from what precedes it, so one that opens the
            // definition gets none.
            if (i > 0)
                column->addSpacing(kSectionGapAbove);
            column->addWidget(new LexiconRichText(item.text, style));
            column->addSpacing(kSectionGapBelow);
            break;
        }
    }
}

LexiconSourceFooter::LexiconSourceFooter(const QString &sourceId, QWidget *parent) : QWidget(parent)
{
    auto *layout = flushColumn(this);
    const std::optional<LexiconAttribution> attribution = lexiconAttributionForSourceId(sourceId);
    if (!attribution) {
        // Zero height keeps the empty footer from taking room in its parent; text() stays empty
        // too.
        setFixedHeight(0);
        return;
    }
    _text = QStringLiteral("Lexicon: ") + attribution->inlineCredit();
    layout->addWidget(new KitText(_text, {.font = kitFont(kFooterSize), .colour = &AppColors::textMuted}));
}

} // namespace lectorio
