/*
 * Turns three kinds of history records into rows of one look. The analyzeRecentEntry overloads
 * reduce each record to the same four fields, AnalyzeRecentList builds a header and one row per
 * entry and reports taps by index, and AnalyzeHistoryList joins the three record lists and maps an
 * index back to the callback of its kind. A row wraps a face that paints its texts and squares
 * itself, so the sizes worked out here must use the same styles as the painting.
 */
#include "features/analyze/presentation/widgets/analyze_history_list.h"

#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "features/analyze/presentation/widgets/analyze_hue_squares.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/overlapping_column_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kRowSide = 14;
constexpr double kRowTop = 12;
constexpr double kRowLineGap = 6;
constexpr double kRowSquaresGap = 12;
constexpr double kRowWhenGap = 8;

KitTextStyle rowTitleStyle() { return {.font = kitFont(13.5, 800), .wrap = false}; }
KitTextStyle rowKickerStyle()
{
    return {.font = kitFont(10, 800, 0.8), .colour = [] { return QColor::fromRgba(0xFF8A93A3); }, .wrap = false};
}
KitTextStyle rowWhenStyle()
{
    return {.font = kitFont(10.5, 600), .colour = [] { return AppColors::textMuted(); }, .wrap = false};
}

// Kicker and date share one line as high as the taller of the two styles; paintEvent centres each
// of them in it.
double rowLowerLineHeight() { return std::max(KitText::lineStep(rowKickerStyle()), KitText::lineStep(rowWhenStyle())); }

// The row's card with its texts and squares, painted in one widget.
class RecentRowFace final : public QWidget {
public:
    explicit RecentRowFace(const AnalyzeRecentEntry &entry) : _entry(entry)
    {
        // Rounded up so the lower line is not cut: with line steps of 18 and 13.5 the sum is 24 +
        // 18 + 6 + 13.5 = 61.5, and the row gets 62.
        setFixedHeight(int(std::ceil(2 * kRowTop + KitText::lineStep(rowTitleStyle()) + kRowLineGap + rowLowerLineHeight())));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintBoxDecoration(painter, QRectF(rect()), analyzeCardDecoration([] { return AppColors::background(); }, 15)(),
                           false);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const int squares = analyzeHueSquaresWidth(_entry.hues.size(), 4, true);
        // The squares' width already holds a gap before the first one. In a row 300 wide, three
        // hues take 3 * 9 + 3 * 4 = 39, which leaves 300 - 28 - 39 - 12 = 221 for the text.
        const double textWidth = std::max(0.0, width() - 2 * kRowSide - squares - kRowSquaresGap);
        const double titleHeight = KitText::paint(painter, _entry.title, rowTitleStyle(), {kRowSide, kRowTop, textWidth, 0});
        const double lineTop = kRowTop + titleHeight + kRowLineGap;
        const double lower = rowLowerLineHeight();
        const KitTextStyle kicker = rowKickerStyle();
        const KitTextStyle when = rowWhenStyle();
        // The kicker comes first and the date gets the rest. In a text column of 221, a kicker
        // measured at 100 takes 101 with its spare pixel, so the date starts at 14 + 101 + 8 = 123
        // and has 112 left.
        const double kickerWidth = std::min(textWidth, QFontMetricsF(kicker.font).horizontalAdvance(_entry.kicker) + 1);
        KitText::paint(painter, _entry.kicker, kicker,
                         {kRowSide, lineTop + (lower - KitText::lineStep(kicker)) / 2, kickerWidth, 0});
        const double whenLeft = kRowSide + kickerWidth + kRowWhenGap;
        const double whenWidth = kRowSide + textWidth - whenLeft;
        // A kicker that fills the column makes this width -8, and the date is then left out.
        if (whenWidth > 0)
            KitText::paint(painter, _entry.when, when, {whenLeft, lineTop + (lower - KitText::lineStep(when)) / 2, whenWidth, 0});
        paintAnalyzeHueSquares(painter, QPointF(width() - kRowSide - squares, (height() - kAnalyzeHueSquare) / 2.0),
                               _entry.hues, 4, true);
    }

private:
    AnalyzeRecentEntry _entry;
};

} // namespace

AnalyzeRecentEntry analyzeRecentEntry(const RecentVerse &verse)
{
    return {verse.passage.label(), verse.kindLabel.toUpper(), verse.when, huesOfShares(verse.themes)};
}

AnalyzeRecentEntry analyzeRecentEntry(const RecentAnalysis &pair)
{
    return {pair.pair.title(), pair.pair.typeLabel().toUpper(), pair.when, huesOfShares(pair.pair.themes)};
}

AnalyzeRecentEntry analyzeRecentEntry(const RecentCluster &cluster)
{
    return {cluster.title(),
            QStringLiteral("SYNTHESIS · ") + QString::number(cluster.passages.size()) + QStringLiteral(" TEXTS"),
            cluster.when, cluster.hues};
}

AnalyzeRecentRow::AnalyzeRecentRow(AnalyzeRecentEntry entry, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    // The space below the card answers no touch.
    auto *outer = new QVBoxLayout(this);
    // The margin is 10 + 26 = 36, and analyzeCardListLayout passes the same 26 to the overlapping
    // layout, so the cards end up 10 apart. Both must use the same constant.
    outer->setContentsMargins(0, 0, 0, kAnalyzeRowGap + kAnalyzeRowShadowRoom);
    outer->addWidget(new AnalyzePressable(new RecentRowFace(_entry), std::move(onTap), 15));
}

QLayout *analyzeCardListLayout() { return new OverlappingColumnLayout(kAnalyzeRowShadowRoom); }

AnalyzeRecentList::AnalyzeRecentList(QList<AnalyzeRecentEntry> entries, std::function<void(int index)> onTapIndex,
                                     std::function<void()> onSeeAll, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 0);
    // Returning here leaves header() null and rows() empty, which callers must allow for.
    if (entries.isEmpty()) {
        hide();
        return;
    }
    column->addSpacing(17);
    _header = new AnalyzeSectionHeader(title, QStringLiteral("My Analyses"), std::move(onSeeAll));
    column->addWidget(_header);
    column->addSpacing(8);
    QLayout *rows = analyzeCardListLayout();
    column->addLayout(rows);
    for (int i = 0; i < int(entries.size()); ++i) {
        auto *row = new AnalyzeRecentRow(entries[i], [onTapIndex, i] {
            if (onTapIndex)
                onTapIndex(i);
        });
        _rows.append(row);
        rows->addWidget(row);
    }
}

AnalyzeHistoryList::AnalyzeHistoryList(const QString &title, const QList<RecentVerse> &verses,
                                       const QList<RecentAnalysis> &pairs, const QList<RecentCluster> &clusters,
                                       std::function<void(const RecentVerse &)> onVerse,
                                       std::function<void(const RecentAnalysis &)> onPair,
                                       std::function<void(const RecentCluster &)> onCluster,
                                       std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
{
    // Entries and actions grow in step, so a row's index picks its own action: with two verses and
    // one pair, index 2 is the pair. An append to one without the other would shift the taps.
    QList<AnalyzeRecentEntry> entries;
    QList<std::function<void()>> actions;
    for (const RecentVerse &verse : verses) {
        entries.append(analyzeRecentEntry(verse));
        // The action holds copies of the record and the callback, since the constructor's
        // reference parameters may be gone by the time of a tap.
        actions.append([onVerse, verse] { if (onVerse) onVerse(verse); });
    }
    for (const RecentAnalysis &pair : pairs) {
        entries.append(analyzeRecentEntry(pair));
        actions.append([onPair, pair] { if (onPair) onPair(pair); });
    }
    for (const RecentCluster &cluster : clusters) {
        entries.append(analyzeRecentEntry(cluster));
        actions.append([onCluster, cluster] { if (onCluster) onCluster(cluster); });
    }
    // Read before the entries are moved into the list, after which their state can't be relied on.
    const bool empty = entries.isEmpty();
    _list = new AnalyzeRecentList(std::move(entries),
                                  [actions](int index) {
                                      if (index >= 0 && index < actions.size())
                                          actions[index]();
                                  },
                                  std::move(onSeeAll), title);
    auto *column = flushColumn(this);
    column->addWidget(_list);
    // The inner list has hidden itself by now; hiding this widget too keeps a surrounding layout
    // from giving it room.
    if (empty)
        hide();
}

} // namespace lectorio
