#pragma once

// Builds the hub's home data on this device:
// the starter clusters and classic verses from their assets, the picks of
// the day from the two day sources, the shelves of the day and the user's
// analyses from the activity store.

#include "features/analyze/application/analyze_day_sources.h"
#include "features/analyze/application/analyze_home_data.h"
#include "features/analyze/application/classic_verses_loader.h"
#include "features/analyze/application/starter_clusters_loader.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

class AnalysisActivityStore;

class LocalAnalyzeRepository final {
public:
    using Clock = std::function<QDateTime()>;

    // The sources decide how the picks of the day are found; the activity
    // store is the app's own unless given; the clock is the current time
    // unless given.
    LocalAnalyzeRepository(StarterClustersLoader clustersLoader, ClassicVersesLoader versesLoader,
                          std::shared_ptr<const AnalyzeVerseOfDaySource> verseOfDaySource,
                          std::shared_ptr<const AnalyzeTopicOfDaySource> topicOfDaySource, QString translationId,
                          AnalysisActivityStore *activity = nullptr, Clock clock = {});

    // The built-in assets, the two local day sources and "kjv": what the
    // hub's sub-screens read without network or devotional profile.
    [[nodiscard]] static LocalAnalyzeRepository local(AnalysisActivityStore *activity = nullptr, Clock clock = {});

    // Never fails: failing assets and sources fall back to the built-in values.
    [[nodiscard]] QCoro::Task<AnalyzeHomeData> loadHome() const;
    // The analysis of the day from the classic verses, with its fallbacks.
    [[nodiscard]] QCoro::Task<FeaturedVerse> _verseOfDay(QList<FeaturedVerse> classicVerses) const;
    // The day ordinal of the clock's local date.
    [[nodiscard]] qint64 _todayOrdinal() const;

    [[nodiscard]] const StarterClustersLoader &clustersLoader() const { return _clustersLoader; }
    [[nodiscard]] const ClassicVersesLoader &versesLoader() const { return _versesLoader; }
    [[nodiscard]] const QString &translationId() const { return _translationId; }
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] AnalysisActivityStore &activity() const;
    [[nodiscard]] const std::shared_ptr<const AnalyzeVerseOfDaySource> &verseOfDaySource() const
    {
        return _verseOfDaySource;
    }
    [[nodiscard]] const std::shared_ptr<const AnalyzeTopicOfDaySource> &topicOfDaySource() const
    {
        return _topicOfDaySource;
    }

private:
    StarterClustersLoader _clustersLoader;
    ClassicVersesLoader _versesLoader;
    std::shared_ptr<const AnalyzeVerseOfDaySource> _verseOfDaySource;
    std::shared_ptr<const AnalyzeTopicOfDaySource> _topicOfDaySource;
    QString _translationId;
    QPointer<AnalysisActivityStore> _activity;
    Clock _clock;
};

} // namespace lectorio
