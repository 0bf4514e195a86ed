/*
 * Gives each journal kind its icon name and draws the small text pills. A pill has a fixed size
 * worked out from its text, and painting centres the same text in that box.
 */
#include "features/journal/presentation/widgets/journal_kind_visuals.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

QString journalKindIcon(JournalEntryKind kind)
{
    switch (kind) {
    case JournalEntryKind::note:
        return QStringLiteral("note_alt_outlined");
    case JournalEntryKind::bibleStudy:
        return QStringLiteral("search");
    case JournalEntryKind::recordAudio:
        return QStringLiteral("mic_none");
    case JournalEntryKind::uploadAudio:
        return QStringLiteral("folder_open");
    case JournalEntryKind::youtube:
        return QStringLiteral("smart_display");
    case JournalEntryKind::drawing:
        return QStringLiteral("gesture");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind lacks a case.
    return QStringLiteral("note_alt_outlined");
}

namespace {

constexpr double kChipAcross = 9;
constexpr double kChipUpDown = 4;

} // namespace

JournalChip::JournalChip(QString text, bool accent, QWidget *parent) : QWidget(parent), _text(std::move(text)), _accent(accent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize JournalChip::sizeHint() const
{
    // Must be the font that paintEvent() uses, or the text would not fit its pill. Rounding up
    // keeps the last fraction: text 40.2 wide plus 18 of padding gives 59.
    const QFontMetricsF metrics(kitFont(10, 600));
    return {int(std::ceil(metrics.horizontalAdvance(_text) + 2 * kChipAcross)),
            int(std::ceil(metrics.height() + 2 * kChipUpDown))};
}

void JournalChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Colours are fetched at each paint and not stored, so a repaint picks up the current ones.
    const QColor primary = AppColors::primary();
    paintPill(painter, QRectF(rect()), _accent ? withAlpha(primary, 0.14) : AppColors::background(),
              _accent ? withAlpha(primary, 0.55) : AppColors::border());
    painter.setFont(kitFont(10, 600));
    painter.setPen(_accent ? AppColors::text() : AppColors::textSecondary());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, _text);
}

} // namespace lectorio
