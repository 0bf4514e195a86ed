/*
 * Shows a partial analysis as a column of stage ticker, tinted passage, heading and one row per
 * sense. Each call to setPreview() brings a whole snapshot, not a difference: the passage card is
 * rebuilt, while rows are matched by sense key so that known ones keep their widget. The
 * constructor sends its first preview through the same method once the layouts exist.
 */
#include "features/synthesis/presentation/widgets/devotional_synthesis_streaming_board.h"

#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/devotional/presentation/widgets/devotional_card_scroll.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kPreviewRowHeight = 48;

// A sense found so far: an empty circle and its label in a framed box.
class SynthesisPreviewRow final : public QWidget {
public:
    explicit SynthesisPreviewRow(QString label) : _label(std::move(label))
    {
        setObjectName(QStringLiteral("SynthesisPreviewRow"));
        setFixedHeight(kPreviewRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The half-pixel inset keeps the 1-wide pen inside the widget: at height 48 the path runs
        // from 0.5 to 47.5 and the stroke covers 0 to 48.
        const QPainterPath frame = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(14));
        painter.fillPath(frame, AppColors::surface());
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(frame);
        painter.setPen(QPen(AppColors::textMuted(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // A 22-wide circle at x 16, inset by half of the 1.5 pen. At height 48 its top is (48 -
        // 22) / 2 + 0.75 = 13.75, and the stroke spans x 16 to 38.
        painter.drawEllipse(QRectF(16.75, (height() - 22) / 2.0 + 0.75, 20.5, 20.5));
        const QFont font = kitFont(15, 600);
        painter.setFont(font);
        painter.setPen(AppColors::text());
        // The text starts 12 past the circle and leaves 16 free on the right: a 300-wide row gives
        // it 234, from 50 to 284. Eliding uses the same width.
        painter.drawText(QRectF(50, 0, width() - 66, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         kitElidedText(_label, font, width() - 66));
    }

private:
    QString _label;
};

} // namespace

DevotionalSynthesisStreamingBoard::DevotionalSynthesisStreamingBoard(const SynthesisPreview &preview, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalSynthesisStreamingBoard"));
    auto *page = new QWidget;
    _column = paddedColumn(page, QMargins(0, 0, 0, 16), 14);
    _column->addWidget(new AnalysisStageTicker(
        {QStringLiteral("Weighing the senses…"), QStringLiteral("Tinting the passage…"), QStringLiteral("Setting the board…")}));
    _heading = new KitText(QStringLiteral("SENSES IN THIS PASSAGE"),
                           {.font = kitFont(11, 800, 1.2), .colour = &AppColors::textSecondary, .wrap = false});
    _column->addWidget(_heading);
    auto *rows = new QWidget;
    _rowsColumn = flushColumn(rows, 10);
    _column->addWidget(rows);
    _column->addStretch(1);

    auto *outer = flushColumn(this);
    outer->addWidget(devotionalCardScroll(page));
    // Comes last because it inserts into _column and _rowsColumn and switches _heading, all of
    // which must exist by then.
    setPreview(preview);
}

// Reads the heading's own hidden flag. isVisible() would also answer false whenever the board
// itself is not on screen.
bool DevotionalSynthesisStreamingBoard::showsHeading() const { return !_heading->isHidden(); }

void DevotionalSynthesisStreamingBoard::setPreview(const SynthesisPreview &preview)
{
    _preview = preview;
    auto *card = new RwHighlightCard({.title = preview.passageRef,
                                      .text = preview.passageText,
                                      .highlights = preview.highlights,
                                      .colorFor = interpretiveSenseColor,
                                      .overlap = RwOverlap::carve});
    // The first card goes to index 1, between the ticker and the heading; later ones replace the
    // card before them. _card is reassigned only afterwards, since the replacement needs the old
    // pointer.
    if (_card)
        replaceLayoutWidget(*_column, _card, card);
    else
        _column->insertWidget(1, card);
    _card = card;

    _heading->setVisible(!preview.senses.isEmpty());
    QHash<QString, AnalysisReveal *> kept;
    for (qsizetype i = 0; i < preview.senses.size(); ++i) {
        const DevotionalSenseItem &sense = preview.senses.at(i);
        // Taking the row out of _rows means that whatever is left there after the loop belongs to
        // senses this preview no longer has.
        AnalysisReveal *row = _rows.take(sense.key);
        if (!row) {
            // The delay follows the position in the whole list: index 0 starts at once and index 3
            // waits 480 ms, even if it is the only new row.
            row = new AnalysisReveal(new SynthesisPreviewRow(sense.label), std::chrono::milliseconds(i * kRevealStepMs));
            row->setObjectName(QStringLiteral("SynthesisPreviewReveal:") + sense.key);
        }
        kept.insert(sense.key, row);
        // Taking the row out and putting it back at i makes the order follow the preview, even
        // when a new sense lands between old ones. For a new row the removal does nothing.
        _rowsColumn->removeWidget(row);
        _rowsColumn->insertWidget(int(i), row);
    }
    for (AnalysisReveal *gone : std::as_const(_rows))
        discardWidgetLater(gone);
    // Must follow the discarding loop, which still reads the leftovers from _rows.
    _rows = std::move(kept);
}

} // namespace lectorio
