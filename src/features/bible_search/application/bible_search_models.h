#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class BibleSearchStatus { idle, loading, ready, referenceOnly, offline, needsDownload, error };
enum class BibleSearchScope { all, oldTestament, newTestament };
enum class BibleSearchCountState { loading, known, unavailable };
enum class BibleSearchMode { local, online, needsDownload };

// One displayable result, from the local index or an online page.
struct BibleSearchHit final {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString text;
    bool isPhrase = false;

    friend bool operator==(const BibleSearchHit &, const BibleSearchHit &) = default;
};

// A translation chip's verse count.
struct BibleSearchCount final {
    BibleSearchCountState state = BibleSearchCountState::loading;
    int count = 0;

    [[nodiscard]] static BibleSearchCount loading() { return {}; }
    [[nodiscard]] static BibleSearchCount unavailable() { return {BibleSearchCountState::unavailable, 0}; }
    [[nodiscard]] static BibleSearchCount known(int count) { return {BibleSearchCountState::known, count}; }

    friend bool operator==(const BibleSearchCount &, const BibleSearchCount &) = default;
};

// A verse other translations find that the current results lack.
struct BibleSearchAlsoMatch final {
    BibleSearchHit hit;
    // Abbreviations of the translations that find it, in the order examined.
    QStringList labels;
    // The abbreviation whose wording `hit` carries, when not the current translation's.
    std::optional<QString> own;

    friend bool operator==(const BibleSearchAlsoMatch &, const BibleSearchAlsoMatch &) = default;
};

} // namespace lectorio
