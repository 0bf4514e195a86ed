/*
 * Shows one line with the passage count, a dot and the name of the analysis, rebuilt as a whole
 * when it changes. setState makes a key of the count and the mode, and the switcher swaps rows
 * only when that key or the presence of a row differs. With no passages the switcher is given
 * nothing to show.
 */
#include "features/analyze/presentation/widgets/analyze_mode_line.h"

#include "features/analyze/application/analyze_hub_texts.h"
#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

KitTextStyle modeLineStyle(ColourRole colour)
{
    return {.font = kitFont(11, 800, 1.1), .colour = std::move(colour), .wrap = false};
}

class ModeLineDot final : public QWidget {
public:
    ModeLineDot() { setFixedSize(4, 4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFFC4CAD4));
        painter.drawEllipse(rect());
    }
};

QWidget *modeLineRow(const AnalyzeQueryState &state)
{
    auto *line = new QWidget;
    auto *row = paddedRow(line, QMargins(0, 12, 0, 0), 0);
    // A fixed colour, the same under any theme, as is the dot's.
    row->addWidget(new KitText(analyzePassageCountText(state.passages.size()),
                               modeLineStyle([] { return QColor::fromRgba(0xFF8A93A3); })),
                   0, Qt::AlignVCenter);
    row->addSpacing(7);
    row->addWidget(new ModeLineDot, 0, Qt::AlignVCenter);
    row->addSpacing(7);
    row->addWidget(new KitText(analyzeModeLineLabel(state.mode()), modeLineStyle({})), 0, Qt::AlignVCenter);
    if (state.mode() == AnalyzeMode::synthesis) {
        row->addSpacing(7);
        row->addWidget(analyzeChip(QStringLiteral("DEEP"),
                                   {.font = kitFont(9.5, 800, 1.1), .colour = [] { return AppColors::background(); }},
                                   analyzeChipDecoration(6, [] { return AppColors::text(); }), QMargins(7, 2, 7, 2)),
                       0, Qt::AlignVCenter);
    }
    // Takes up the spare width, so the texts stay together at the left.
    row->addStretch(1);
    return line;
}

} // namespace

AnalyzeModeLine::AnalyzeModeLine(const AnalyzeQueryState &state, QWidget *parent)
    : QWidget(parent), _switcher(new AnalyzeSwitcher(200ms, 250ms))
{
    auto *column = flushColumn(this);
    column->addWidget(_switcher);
    setState(state);
}

void AnalyzeModeLine::setState(const AnalyzeQueryState &state)
{
    const qsizetype count = state.passages.size();
    // Two passages in a mode whose value is 1 give "2|1". The passages themselves are left out
    // because the row's texts depend on the count and mode alone, so exchanging one passage for
    // another causes no fade.
    const QString key = QString::number(count) + QLatin1Char('|') + QString::number(int(state.mode()));
    // The second test asks that a row be there exactly when there are passages; a matching key
    // without its row still goes on to build one.
    if (key == _switcher->key() && (count == 0) == !_switcher->content())
        return;
    _switcher->show(count == 0 ? nullptr : modeLineRow(state), key);
}

QStringList AnalyzeModeLine::texts() const
{
    QStringList shown;
    // Without a row the list stays empty. The texts come in the order they were added, since
    // findChildren follows the order of the children.
    if (QWidget *line = _switcher->content())
        for (const KitText *text : line->findChildren<KitText *>())
            shown.append(text->text());
    return shown;
}

} // namespace lectorio
