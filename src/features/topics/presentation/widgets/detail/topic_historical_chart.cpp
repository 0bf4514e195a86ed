/*
 * Shows a topic's dated letters as a column of stat tiles, bar chart, optional notes and century
 * blocks. The chart's constructor groups the letters into buckets first, and everything below
 * depends on that result: with no bucket the widget collapses to zero height and builds nothing
 * else. The tiles have no layout of their own; heightForWidth reserves the space and resizeEvent
 * places them, so both must choose the row count by the same width limit.
 */
#include "features/topics/presentation/widgets/detail/topic_historical_chart.h"

#include "features/topics/presentation/widgets/detail/topic_attestation_chart.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kTileGap = 8;
constexpr int kTileHeight = 58;

// Returns the tile without a parent; TopicStatTiles takes it over. The object name keeps the label
// as given, while the visible text is in capitals.
QWidget *statTile(const TopicHistoryTile &tile)
{
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::background(), .borderColor = AppColors::border(), .radii = CornerRadii::all(10)};
    });
    box->setObjectName(QStringLiteral("TopicStatTile:") + tile.label);
    auto *column = paddedColumn(box, QMargins(10, 8, 10, 8), 2);
    column->addWidget(new KitText(tile.value, {.font = kitFont(18, 800), .wrap = false}));
    column->addWidget(new KitText(tile.label.toUpper(),
                                  {.font = kitFont(9.5, 700, 0.5), .colour = &AppColors::textMuted, .wrap = false}));
    return box;
}

} // namespace

TopicStatTiles::TopicStatTiles(const QList<TopicHistoryTile> &tiles, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicStatTiles"));
    for (const TopicHistoryTile &tile : tiles) {
        QWidget *box = statTile(tile);
        box->setParent(this);
        _tiles.append(box);
    }
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
}

// One row is 58 high, two are 2 × 58 + 8 = 124. The limit has to match rowCount(), or the second
// row would fall outside the reserved height.
int TopicStatTiles::heightForWidth(int width) const
{
    return width >= kOneRowWidth ? kTileHeight : 2 * kTileHeight + kTileGap;
}

QSize TopicStatTiles::sizeHint() const { return {kOneRowWidth, kTileHeight}; }

void TopicStatTiles::resizeEvent(QResizeEvent *)
{
    const auto placeRow = [this](qsizetype first, qsizetype count, int top) {
        // The gaps come off before the width is shared: 500 pixels over five tiles give (500 - 32)
        // / 5 = 93.6, so tiles are 93 wide and start at 0, 101, 203 and so on. Cutting down to
        // whole pixels keeps the last tile within the width.
        const double cell = (width() - kTileGap * (count - 1)) / double(count);
        for (qsizetype i = 0; i < count; ++i)
            _tiles[first + i]->setGeometry(int(i * (cell + kTileGap)), top, int(cell), kTileHeight);
    };
    if (rowCount() == 1) {
        placeRow(0, _tiles.size(), 0);
    } else {
        // Expects more than three tiles, as the first row takes indexes 0 to 2 and the second
        // divides by what remains. Its two tiles out of five share the full width and so are wider
        // than those above.
        placeRow(0, 3, 0);
        placeRow(3, _tiles.size() - 3, kTileHeight + kTileGap);
    }
}

TopicHistoricalChart::TopicHistoricalChart(QString topicName, QList<TopicLetterSummary> letters,
                                           QList<LetterScriptureRef> refs, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _buckets(bucketLettersByCentury(letters))
{
    setObjectName(QStringLiteral("TopicHistoricalChart"));
    auto *outer = flushColumn(this);
    // On this path the stat tiles and bar chart pointers stay null and the block list empty, so
    // check isEmpty() before using those accessors.
    if (_buckets.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(16); });
    outer->addWidget(card);
    auto *column = paddedColumn(card, QMargins(16, 14, 16, 14), 12);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIcon(QStringLiteral("timeline"), 18, &AppColors::primary));
    header->addWidget(new KitText(QStringLiteral("Historical attestation \u00b7 ") + topicName,
                                  {.font = kitFont(13, 700), .wrap = false}),
                      1);
    column->addLayout(header);
    _tileTexts = topicHistoryTiles(letters, _buckets, refs);
    _statTiles = new TopicStatTiles(_tileTexts);
    column->addWidget(_statTiles);
    _barChart = new TopicAttestationBarChart(_buckets, topTraditions(letters));
    column->addWidget(_barChart);
    _undatedNote = undatedLettersNote(letters);
    if (!_undatedNote.isEmpty()) {
        QFont italic = kitFont(11);
        italic.setItalic(true);
        column->addWidget(new KitText(_undatedNote, {.font = italic, .colour = &AppColors::textMuted}));
    }
    const AttestationSplit split = attestationSplitOf(letters);
    // Two zero counts would leave nothing to split, so the row and its extra spacing are dropped
    // together.
    _hasSplit = split.word > 0 || split.definition > 0;
    if (_hasSplit) {
        column->addSpacing(2);
        column->addWidget(new TopicWordDefinitionSplit(split.word, split.definition));
    }
    column->addWidget(new KitText(QStringLiteral("BY CENTURY"),
                                  {.font = kitFont(10, 800, 0.8), .colour = &AppColors::textMuted, .wrap = false}));
    auto *blocks = new QVBoxLayout;
    blocks->setSpacing(0);
    // A bucket without letters still goes to the bar chart but gets no block. The block list can
    // therefore be shorter than the bucket list, and their indexes need not match.
    for (const CenturyBucket &bucket : _buckets)
        if (!bucket.letters.isEmpty()) {
            auto *block = new TopicCenturyBlock(bucket, router);
            _blocks.append(block);
            blocks->addWidget(block);
        }
    column->addLayout(blocks);
}

} // namespace lectorio
