/*
 * Turns a collocation field into a column of painted rows, each with a name, an optional gloss, a
 * bar and a count. The view builds everything once in its constructor: it takes the field's
 * maximum, hands that same value to every row so the bars share one scale, and ends with the
 * field's cap note when there is one. A row keeps its own copy of the collocate and paints from it
 * alone. A tap runs the closure given to TapSurface, which passes the row's strong to the view's
 * callback.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_collocation_view.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

LexemeCollocateRow::LexemeCollocateRow(Collocate collocate, int maxCount, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _collocate(std::move(collocate)), _max(maxCount)
{
    setObjectName(QStringLiteral("LexemeCollocate:") + _collocate.strong);
    // The gloss is drawn from 21 to 36, so a row that has one needs 38; the name line ends at 22
    // and fits in 26.
    setFixedHeight(_collocate.gloss.isEmpty() ? 26 : 38);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double LexemeCollocateRow::barFraction() const
{
    return lexiconBarFraction(_collocate.count, _max, 0.03);
}

void LexemeCollocateRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), lexiconAlpha(AppColors::primary(), 0.08));
    constexpr double nameWidth = 104;
    constexpr double countWidth = 32;
    constexpr double gap = 10;
    const QString name = _collocate.transliteration.isEmpty() ? _collocate.lemma : _collocate.transliteration;
    painter.setFont(kitFont(13, 600));
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(0, 2, nameWidth, 20), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, int(nameWidth)));
    if (!_collocate.gloss.isEmpty()) {
        painter.setFont(kitFont(10.5));
        painter.setPen(AppColors::textMuted());
        painter.drawText(QRectF(0, 21, nameWidth, 15), Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(_collocate.gloss, Qt::ElideRight, int(nameWidth)));
    }
    // At a width of 400 the track starts at 114 and is 400 - 104 - 32 - 20 = 244 wide, ending 10
    // before the count. Below 156 the difference turns negative, and the clamp makes the track
    // empty.
    const QRectF track(nameWidth + gap, 7, std::max(0.0, width() - nameWidth - countWidth - 2 * gap), 10);
    paintLexiconBar(painter, track, barFraction(), AppColors::primary());
    painter.setFont(kitFont(12));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(width() - countWidth, 2, countWidth, 20), Qt::AlignVCenter | Qt::AlignRight,
                     QString::number(_collocate.count));
}

LexemeCollocationView::LexemeCollocationView(const CollocationField &field,
                                             std::function<void(const QString &strong)> onOpen, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeCollocationView"));
    auto *column = flushColumn(this, 4);
    const auto muted = [] { return AppColors::textMuted(); };
    if (field.collocates.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No collocates — this word never shares a clause with another noun, "
                                                     "verb or adjective."),
                                      KitTextStyle{kitFont(12.5), muted}, this));
        // Leaving here keeps the rows empty and the note unset.
        return;
    }
    const int max = field.maxCount();
    for (const Collocate &collocate : field.collocates) {
        const QString strong = collocate.strong;
        // The closure outlives the loop, so it holds copies of the callback and the strong; with
        // an empty callback a tap does nothing.
        auto *row = new LexemeCollocateRow(collocate, max, [onOpen, strong] { if (onOpen) onOpen(strong); }, this);
        _rows << row;
        column->addWidget(row);
    }
    _note = field.capNote();
    if (_note) {
        column->addSpacing(4);
        column->addWidget(new KitText(*_note, KitTextStyle{kitFont(11), muted}, this));
    }
}

} // namespace lectorio
