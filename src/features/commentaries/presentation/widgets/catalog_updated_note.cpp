/*
 * Words the age of a correction as a short line and shows it beside an icon. The static label does
 * the reckoning against a moment passed in, and the constructor calls it with the current time.
 */
#include "features/commentaries/presentation/widgets/catalog_updated_note.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QTimeZone>

namespace lectorio {

namespace {

// Seven days in microseconds; a correction exactly this old still gets its line, "7 days ago".
constexpr qint64 kNoteWindowMicros = 604'800'000'000;
constexpr qint64 kDayMicros = 86'400'000'000;

// Midnight in the moment's own time zone, so that days are counted by the reader's calendar and
// not in spans of 24 hours.
qint64 localMidnightMicros(const QDateTime &moment)
{
    return QDateTime(moment.date(), QTime(0, 0), moment.timeZone()).toMSecsSinceEpoch() * 1000;
}

} // namespace

std::optional<QString> CatalogUpdatedNote::label(qint64 correctedAtMs, int corrections, const QDateTime &now)
{
    const QDateTime then = QDateTime::fromMSecsSinceEpoch(correctedAtMs, now.timeZone());
    const qint64 difference = (now.toMSecsSinceEpoch() - correctedAtMs) * 1000;
    if (difference < 0 || difference > kNoteWindowMicros)
        return std::nullopt;
    // A correction at 23:50 seen at 00:30 is 40 minutes old, but the two midnights lie 24 hours
    // apart, which gives 1: "yesterday".
    const qint64 days = (localMidnightMicros(now) - localMidnightMicros(then)) / kDayMicros;
    const QString dayText = days == 0   ? QStringLiteral("today")
                            : days == 1 ? QStringLiteral("yesterday")
                                        : QString::number(days) + QStringLiteral(" days ago");
    const QString countText = corrections == 1 ? QStringLiteral("1 correction")
                                               : QString::number(corrections) + QStringLiteral(" corrections");
    return QStringLiteral("Updated ") + dayText + QStringLiteral(" · ") + countText;
}

CatalogUpdatedNote::CatalogUpdatedNote(qint64 correctedAtMs, int corrections, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogUpdatedNote"));
    auto *row = flushRow(this, 4);
    const std::optional<QString> text = label(correctedAtMs, corrections, QDateTime::currentDateTime());
    // _text stays empty here, so text() also tells that nothing is shown.
    if (!text) {
        setFixedHeight(0);
        return;
    }
    _text = *text;
    row->addWidget(new KitIcon(QStringLiteral("auto_fix_high"), 14, &AppColors::primary));
    row->addWidget(new KitText(_text, {.font = kitFont(12, 600), .colour = &AppColors::primary, .wrap = false}), 1);
}

} // namespace lectorio
