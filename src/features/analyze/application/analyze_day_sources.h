#pragma once

// Where the hub's home data takes the analysis and the topic analysis of the
// day from: the shared sources derive them from the devotional settings, the
// cross references and the backend; the local ones need none of these.

#include "features/analyze/application/analyze_votd_profile.h"
#include "features/analyze/application/featured_topic.h"
#include "features/analyze/application/featured_verse.h"
#include "features/analyze/application/topic_attestation.h"

#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class BibleJsonService;

class AnalyzeVerseOfDaySource {
public:
    virtual ~AnalyzeVerseOfDaySource() = default;
    // The analysis of the day at `now`, from the curated classic verses.
    virtual QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse> curated, QString translationId,
                                               QDateTime now) const = 0;
};

class AnalyzeTopicOfDaySource {
public:
    virtual ~AnalyzeTopicOfDaySource() = default;
    // The topic analysis of the verse (the analysis of the day), or none.
    virtual QCoro::Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse verse) const = 0;
};

// resolveAnalysisOfDay with the settings of the profile.
class SharedAnalyzeVerseOfDaySource final : public AnalyzeVerseOfDaySource {
public:
    // The text service reads a built entry's verse; none leaves its citation.
    SharedAnalyzeVerseOfDaySource(BibleJsonService *text, std::shared_ptr<const AnalyzeVotdProfile> profile);
    QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse> curated, QString translationId,
                                       QDateTime now) const override;

private:
    BibleJsonService *_text;
    std::shared_ptr<const AnalyzeVotdProfile> _profile;
};

// The curated entry of the day ordinal, unchanged; the built-in John 1:1
// entry for an empty list. Reads no profile, network or verse text.
class LocalAnalyzeVerseOfDaySource final : public AnalyzeVerseOfDaySource {
public:
    QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse> curated, QString translationId,
                                       QDateTime now) const override;
};

// resolveTopicAnalysisOfDay with the user's topics looked up first.
class SharedAnalyzeTopicOfDaySource final : public AnalyzeTopicOfDaySource {
public:
    explicit SharedAnalyzeTopicOfDaySource(AnalyzeTopicLookup lookup = {});
    QCoro::Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse verse) const override;

private:
    AnalyzeTopicLookup _lookup;
};

// The verse with the three built-in topics: Justification, Union with Christ, Sanctification.
class LocalAnalyzeTopicOfDaySource final : public AnalyzeTopicOfDaySource {
public:
    QCoro::Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse verse) const override;
};

// John 1:1 as a topic analysis: the local source's entry for an empty list
// and the hub's last fallback.
[[nodiscard]] FeaturedVerse localAnalysisOfDayFallback();

} // namespace lectorio
