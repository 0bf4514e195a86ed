#pragma once

// The curated sermon videos the journal offers: one suggestion, its rows,
// the loader (a six-hour device-wide cache, the backend table, a stale
// cache, then the built-in asset), the channels' church traditions, kind
// labels and a varied lead list for a rail.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class SeededRandom;

struct SuggestedSermon {
    QString url;
    QString title; // never empty
    QString speaker;
    QString source; // the channel; decides the tradition
    QString passage;
    QString kind;

    // Speaker and source joined by " · ", an empty one left out.
    [[nodiscard]] QString byline() const;
    bool operator==(const SuggestedSermon &) const = default;
};

// Rows without a title or a readable video id are dropped; a value that is
// not text under one of the six keys throws.
[[nodiscard]] QList<SuggestedSermon> parseSuggestedSermonRows(const Json &rows);
// The asset's {"sermons": [...]}; items that are not objects are skipped. Throws on other text.
[[nodiscard]] QList<SuggestedSermon> parseSuggestedSermons(const QByteArray &json);

class SuggestedSermonsLoader final {
public:
    static inline const QString kCacheKey = QStringLiteral("journal_suggested_sermons_cache_v2");
    static constexpr qint64 kFreshMicros = 6LL * 3600 * 1000 * 1000;
    static constexpr std::chrono::seconds kRemoteLimit{6};

    using FetchRows = std::function<QCoro::Task<Json>()>;
    // The backend's table and the built-in asset unless given.
    explicit SuggestedSermonsLoader(FetchRows fetchRows = {}, QString assetFile = {});

    // Never fails: an empty list at worst.
    QCoro::Task<QList<SuggestedSermon>> load() const;

private:
    FetchRows _fetchRows;
    QString _assetFile;
};

// The tradition of a channel (trimmed, case-sensitive); "Evangelical" when unlisted.
[[nodiscard]] QString traditionForSermonChannel(const QString &source);
// "Sermon", "Lecture", "Debate", "Q&A", "Interview", "Music", "Doc"; "Video" for anything else.
[[nodiscard]] QString sermonKindLabel(const QString &kind);
// All of them shuffled when ten or fewer; else ten, taken a source at a time.
[[nodiscard]] QList<SuggestedSermon> diverseLeadSermons(const QList<SuggestedSermon> &sermons, SeededRandom &random);

} // namespace lectorio
