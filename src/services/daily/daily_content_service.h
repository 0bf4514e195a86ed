#pragma once

#include "models/confessions/lords_day_window.h"
#include "models/daily/daily_verse_ref.h"
#include "models/daily/widget_day_content.h"
#include "services/daily/daily_verse_pools.h"
#include "services/daily/daily_verse_selection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;

// The trailing choices of a day card.
struct DayContentOptions {
    // Narrows the curated pool to the verses that pass, when any do.
    std::function<bool(const DailyVerseRef &)> versePrefer;
    // Position offset inside the shuffled order.
    qint64 votdShuffleOffset = 0;
};

// The day's card: the verse of the day or a catechism question, replaced on
// the Lord's day and the day before it when asked. Depends only on the
// calendar day, so every device shows the same card.
class DailyContentService final {
public:
    [[nodiscard]] static DailyContentService &instance();
    // The verse of the day is read through it; the composition root hands it
    // in once. Until then the card shows the verse's citation.
    void readTextFrom(BibleJsonService &text) { _text = &text; }

    // year × 372 + month × 31 + day: increasing with the date, with gaps, the
    // same on every device for a calendar day.
    [[nodiscard]] static qint64 dayOrdinal(const QDate &date);

    // contentKind "catechism" asks for a question of catechismSource; any
    // other kind gives the verse of the day. Never fails for a missing
    // catechism: it falls back to the Westminster Shorter Catechism, then to
    // the verse of the day in the KJV.
    QCoro::Task<WidgetDayContent> contentForDay(QString catechismSource, QString contentKind, QDateTime date,
                                                bool lordsDayDisplay, QString translation,
                                                std::optional<DailyChapter> keyVerseChapter, DailyVersePool pool,
                                                std::optional<qint64> shuffleSalt, LordsDayWindow window,
                                                DayContentOptions options = {}) const;

    QCoro::Task<WidgetDayContent> _votdContent(QString dateText, QDateTime date, QString translation,
                                               std::function<bool(const DailyVerseRef &)> prefer,
                                               std::optional<qint64> shuffleSalt, qint64 shuffleOffset,
                                               DailyVersePool pool,
                                               std::optional<DailyChapter> keyVerseChapter) const;
    QCoro::Task<WidgetDayContent> _catechismContent(QString dateText, QDateTime date, QString documentId,
                                                    std::optional<qint64> shuffleSalt, qint64 shuffleOffset,
                                                    DailyVersePool pool,
                                                    std::optional<DailyChapter> keyVerseChapter) const;
    // "YYYY-MM-DD" of the date's own fields.
    [[nodiscard]] static QString _dateStr(const QDateTime &date);

private:
    DailyContentService() = default;

    BibleJsonService *_text = nullptr;
};

} // namespace lectorio
