/*
 * Builds a verse's row in one pass from the inputs it is given, and paints the pill that shows the
 * verse's tag. What belongs to the verse itself goes into one tappable block, and an expanded row
 * adds two more widgets below that block. Whether the row is expanded is settled at construction,
 * so opening or closing a verse takes a new row with other inputs. The verse text may arrive
 * later: the row looks up a cell of the providers by its key, listens for changes and copies the
 * value into its label.
 */
#include "features/insights/presentation/widgets/verse_landscape_row.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/century_strip.h"
#include "features/insights/presentation/widgets/insights_tap_block.h"
#include "features/insights/presentation/widgets/topic_provenance_bar.h"
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"
#include "models/study/topic.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kRowCollapsedLines = 4;
constexpr int kRowExpandedLines = 12;
constexpr int kRowCollapsedTopics = 3;
constexpr int kRowExpandedTopics = 8;
constexpr double kTagChipPadX = 7;
constexpr double kTagChipPadY = 2;

QFont tagChipFont()
{
    return kitFont(10.5, 600);
}

QColor tagChipInk(VerseTag tag)
{
    return tag == VerseTag::hiddenGem ? AppColors::textSecondary() : AppColors::primary();
}

} // namespace

VerseTagChip::VerseTagChip(VerseTag tag, QWidget *parent) : QWidget(parent), _tag(tag)
{
    // Fixed in both directions, so a layout gives the chip exactly its size hint and the pill
    // never stretches with the header.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VerseTagChip::sizeHint() const
{
    const QFontMetricsF metrics(tagChipFont());
    // The text's advance plus padding on both sides plus 2 for the border, rounded up so the label
    // is not clipped: an advance of 80.3 gives 80.3 + 14 + 2 = 96.3, so 97.
    return {int(std::ceil(kitTextAdvance(label(), tagChipFont()) + 2 * kTagChipPadX + 2)),
            int(std::ceil(metrics.height() + 2 * kTagChipPadY + 2))};
}

void VerseTagChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor ink = tagChipInk(_tag);
    QColor border = ink;
    // Scales the ink's own alpha instead of replacing it, so a translucent theme colour stays in
    // proportion.
    border.setAlphaF(border.alphaF() * 0.7);
    // Half a pixel inwards on each side, so the one-pixel outline falls on whole pixels and stays
    // inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(ink);
    painter.setFont(tagChipFont());
    painter.drawText(rect(), Qt::AlignCenter, label());
}

// Joins the parts as "book|chapter|verse|translation", for example "gen|1|3|kjv". The translation
// is part of the key, so the same verse in another translation has a text of its own.
QString verseLandscapeSnippetKey(const QString &bookId, const VerseHighlight &highlight, const QString &translationId)
{
    return bookId + QLatin1Char('|') + QString::number(highlight.chapter) + QLatin1Char('|') +
           QString::number(highlight.verse) + QLatin1Char('|') + translationId;
}

// The initialisers depend on the order of the fields: `_inputs` is declared before the key, block
// and snippet, which read it. The parameter `inputs` is moved from by then, so everything here
// uses `_inputs`.
VerseLandscapeRow::VerseLandscapeRow(InsightsProviders &providers, Router *router, QList<Topic> topics, Inputs inputs,
                                     QWidget *parent)
    : QWidget(parent), _providers(providers), _inputs(std::move(inputs)),
      _snippetKey(verseLandscapeSnippetKey(_inputs.bookId, _inputs.highlight, _inputs.translationId)),
      _block(new InsightsTapBlock(_inputs.onTap, 8)),
      _snippet(new KitText(QString(), {.font = kitFont(13),
                                       .colour = &AppColors::textSecondary,
                                       .maxLines = _inputs.expanded ? kRowExpandedLines : kRowCollapsedLines,
                                       .lineHeight = 1.35}))
{
    setObjectName(QStringLiteral("VerseLandscapeRow"));
    const VerseHighlight &highlight = _inputs.highlight;
    auto *column = flushColumn(this, 0);

    auto *block = paddedColumn(_block, QMargins(2, 8, 2, 8), 0);
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(new KitText(highlight.reference(), {.font = kitFont(14.5, 700), .wrap = false}), 0,
                      Qt::AlignVCenter);
    if (highlight.tag != VerseTag::none) {
        header->addSpacing(8);
        header->addWidget(new VerseTagChip(highlight.tag), 0, Qt::AlignVCenter);
    }
    header->addStretch(1);
    header->addWidget(new KitIcon(_inputs.expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 16,
                                  &AppColors::textMuted),
                      0, Qt::AlignVCenter);
    block->addLayout(header);
    _snippet->setContentsMargins(0, 3, 0, 0);
    block->addWidget(_snippet);
    if (!highlight.topics.isEmpty()) {
        block->addSpacing(6);
        block->addWidget(new TopicProvenanceBar(highlight.topics, topics));
        block->addSpacing(8);
        block->addWidget(new TopicProvenanceLegend(highlight.topics, topics,
                                                   _inputs.expanded ? kRowExpandedTopics : kRowCollapsedTopics));
    }
    if (!highlight.centuries.empty()) {
        auto *strip = new CenturyStrip(highlight.centuries, 16);
        // A strip without a title gets no extra gap above it.
        if (!strip->title().isEmpty())
            block->addSpacing(10);
        block->addWidget(strip);
    }
    column->addWidget(_block);

    // These widgets go into the outer column, not into the block, so they lie outside the area
    // that answers to `onTap`. In a collapsed row both pointers stay null.
    if (_inputs.expanded) {
        _expansion =
            new VerseCommentaryExpansion(_providers, router, _inputs.bookId, highlight.chapter, highlight.verse);
        column->addWidget(_expansion);
        auto *open = new BookTextButton(QStringLiteral("menu_book"), &AppColors::primary);
        open->setText(QStringLiteral("Open ") + highlight.reference() + QStringLiteral(" in the reader"));
        connect(open, &QAbstractButton::clicked, this, [this] {
            // `onOpen` may be left unset, and calling an empty std::function would throw.
            if (_inputs.onOpen)
                _inputs.onOpen();
        });
        _open = open;
        column->addWidget(open, 0, Qt::AlignLeft);
    }

    MemoCell<QString> &snippet = _providers.verseSnippet(_snippetKey);
    // Connected before priming, so a change signalled while the cell is primed is not missed. The
    // call after priming covers a text that was already there and signals nothing.
    connect(&snippet, &MemoCellSignals::changed, this, [this] { _showSnippet(); });
    snippet.prime();
    _showSnippet();
}

VerseTagChip *VerseLandscapeRow::chip() const
{
    // Searches the block's children instead of keeping a pointer; null when the verse has no tag,
    // since no chip was made.
    return _block->findChild<VerseTagChip *>();
}

void VerseLandscapeRow::_showSnippet()
{
    const std::optional<QString> &text = _providers.verseSnippet(_snippetKey).value();
    _snippet->setText(text ? *text : QString());
    // Hidden while the text is missing or empty, so the layout keeps no blank line for it.
    _snippet->setVisible(text && !text->isEmpty());
}

} // namespace lectorio
