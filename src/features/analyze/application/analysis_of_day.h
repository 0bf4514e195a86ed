#pragma once

// The verse of the day and the analysis of the day: the verse offered as an
// interpretive analysis, as the reference weight of the verse and one cross
// reference, or as a multi-reference analysis of the verse and three, the
// kind rotating in shuffled three-day cycles. Nothing is stored: the same
// day and settings give the same pick.

#include "features/analyze/application/analyze_votd_profile.h"
#include "features/analyze/application/featured_verse.h"
#include "models/daily/daily_verse_ref.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class BibleJsonService;

// The day's verse of the devotional settings: the first curated entry of the
// same book, chapter and first verse, unchanged; else a built interpretive
// entry whose hook is the verse text. Fails when the verse pool cannot be read.
QCoro::Task<FeaturedVerse> resolveAnalyzeVerseOfDay(BibleJsonService *text, QList<FeaturedVerse> curated,
                                                    QDateTime moment, QString translationId,
                                                    std::shared_ptr<const AnalyzeVotdProfile> profile);

// The verse of the day as the day's kind of analysis (with salt 0 when the
// profile has none), lowered to a smaller kind when the verse has too few
// cross references. Fails as resolveAnalyzeVerseOfDay does.
QCoro::Task<FeaturedVerse> resolveAnalysisOfDay(BibleJsonService *text, QList<FeaturedVerse> curated,
                                                QString translationId,
                                                std::shared_ptr<const AnalyzeVotdProfile> profile,
                                                std::optional<QDateTime> now = std::nullopt);

// The kind the rotation asks for on the date, before any lowering.
[[nodiscard]] FeaturedAnalysisKind analysisOfDayKind(const QDate &date, qint64 salt);

// Up to `wanted` distinct cross-referenced passages of the passage's first
// verse, most votes first, never the passage itself; none on a failed lookup.
QCoro::Task<QList<PassageRef>> _companionsFor(PassageRef passage, int wanted);

// The verse as a featured analysis of the kind with those companions: the
// kind's label, and the verse's shares only for kind `verse`.
[[nodiscard]] FeaturedVerse _asKind(const FeaturedVerse &verse, FeaturedAnalysisKind kind,
                                    const QList<PassageRef> &companions);

// The canon's name of the book; for a book the canon does not know, the
// citation before its last blank (the whole citation without one).
[[nodiscard]] QString _bookName(const DailyVerseRef &ref);

} // namespace lectorio
