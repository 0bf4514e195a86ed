#pragma once

// The parts of an AI topic scan: the chosen books of one canon division, or
// one chunk of up to 150 letters or hymns. Each builds its "ai-generate"
// body, reads its answer into the run's match maps and records its coverage.

#include "constants/canon_divisions.h"
#include "features/topics/application/topic_scan_match_map.h"
#include "features/topics/application/topic_scan_result.h"
#include "utils/json.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace lectorio {

// The run's working state: verses under "<book id>|<chapter>|<verse>",
// letters and hymns under their ids.
struct TopicScanMatchMaps {
    InsertionOrderedMap<TopicScanVerse> verses;
    InsertionOrderedMap<TopicScanContentMatch> letters;
    InsertionOrderedMap<TopicScanContentMatch> hymns;
};

class TopicScanRequest;

// What the answered parts of one run covered.
struct TopicScanCoverageTally {
    QSet<QString> bookIds;
    int letterRequests = 0;
    int hymnRequests = 0;

    // A corpus is complete when the run planned at least one part of it and
    // every one was answered.
    [[nodiscard]] TopicScanCoverage resolve(const QList<std::shared_ptr<const TopicScanRequest>> &requests) const;
};

class TopicScanRequest {
public:
    virtual ~TopicScanRequest() = default;

    [[nodiscard]] virtual QString kind() const = 0;
    [[nodiscard]] virtual QString label() const = 0;
    // The body of the call; name and definition are trimmed here.
    [[nodiscard]] virtual Json body(const QString &name, const QString &definition) const = 0;
    // Reads one answer's matches into the maps. A value of the wrong type
    // throws JsonError; matches read before it stay.
    virtual void collect(const Json &response, TopicScanMatchMaps &maps) const = 0;
    virtual void markCovered(TopicScanCoverageTally &tally) const = 0;

    // The answer's match objects; none without a "matches" list.
    [[nodiscard]] static QList<Json> matchesOf(const Json &response);
    // "TOPIC: <name> — <definition or (no definition provided)>".
    [[nodiscard]] static QString topicLine(const QString &name, const QString &definition);
};

class TopicBibleScanRequest final : public TopicScanRequest {
public:
    static inline const QString kKind = QStringLiteral("topic_scan_bible");

    TopicBibleScanRequest(BibleCanonDivision division, QStringList bookIds)
        : division(division), bookIds(std::move(bookIds))
    {
    }

    [[nodiscard]] QString kind() const override { return kKind; }
    [[nodiscard]] QString label() const override;
    [[nodiscard]] Json body(const QString &name, const QString &definition) const override;
    // Keeps matches within the part's books, the book's chapters and verse 1 on.
    void collect(const Json &response, TopicScanMatchMaps &maps) const override;
    void markCovered(TopicScanCoverageTally &tally) const override;

    const BibleCanonDivision division;
    // The division's chosen books, in canon order.
    const QStringList bookIds;
};

class TopicCatalogScanRequest final : public TopicScanRequest {
public:
    static inline const QString kLettersKind = QStringLiteral("topic_scan_letters");
    static inline const QString kHymnsKind = QStringLiteral("topic_scan_hymns");

    TopicCatalogScanRequest(QString kind, int chunkIndex, QStringList traditions, QString labelBase)
        : chunkIndex(chunkIndex), traditions(std::move(traditions)), labelBase(std::move(labelBase)), _kind(std::move(kind))
    {
    }

    [[nodiscard]] QString kind() const override { return _kind; }
    [[nodiscard]] QString label() const override;
    [[nodiscard]] Json body(const QString &name, const QString &definition) const override;
    void collect(const Json &response, TopicScanMatchMaps &maps) const override;
    void markCovered(TopicScanCoverageTally &tally) const override;
    [[nodiscard]] bool isLetters() const { return _kind == kLettersKind; }

    const int chunkIndex;
    // Empty: every tradition.
    const QStringList traditions;
    // "Letters" or "Hymns".
    const QString labelBase;

private:
    const QString _kind;
};

} // namespace lectorio
