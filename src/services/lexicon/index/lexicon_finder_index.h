#pragma once

#include "services/lexicon/index/lexicon_search_normalize.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string_view>

namespace lectorio {

// A lemma's short identity in the finder.
struct FinderLemma final {
    QString strong;
    QString lemma;
    QString translit;
    QString altTranslit;
    QString gloss;
    QString pronunciation;
    int count = 0;
    // Translation id -> top English rendering; a map, as a lemma has a few and
    // the finder holds some fourteen thousand lemmas.
    QMap<QString, QString> renderings;
    friend bool operator==(const FinderLemma &, const FinderLemma &) = default;
};

// One original word behind an English word, and how often it renders it.
struct EnglishRendering final {
    QString strong;
    int count = 0;
    friend bool operator==(const EnglishRendering &, const EnglishRendering &) = default;
};

class LexiconFinderIndex;
using LexiconFinderIndexPtr = std::shared_ptr<const LexiconFinderIndex>;
class FinderSearchTables;

// The lexicon's search table: typed originals and transliterations to
// lemmas, English words to the originals they render.
class LexiconFinderIndex final {
public:
    inline static const QString kAssetPath = QStringLiteral("assets/lexicons/finder_index.json");
    static constexpr int kMaxOriginalHits = 40;

    FinderFoldTable fold;
    QHash<QString, FinderLemma> lemmas;

    // The shared load of the index file; never null, empty when unavailable.
    static QCoro::Task<LexiconFinderIndexPtr> load();
    // The lemmas of the given numbers alone, without the search tables: the
    // shared index once a search has loaded it, else read from the file's
    // lemma table, whose text alone is kept, so that a few words' glosses do
    // not keep the whole index.
    // Null when the file is unavailable or names none of them.
    static QCoro::Task<LexiconFinderIndexPtr> loadLemmas(QSet<QString> strongs);
    static void resetForTesting();

    [[nodiscard]] const FinderLemma *lemma(const QString &strong) const;
    // The search tables are read from the file when a search first needs
    // each: the keys, sorted so that a prefix is one contiguous run, and the
    // English words of each translation (null for one the file lacks).
    [[nodiscard]] const QMap<QString, QStringList> &keys() const;
    [[nodiscard]] const QHash<QString, QList<EnglishRendering>> *englishTable(const QString &translationId) const;
    [[nodiscard]] QStringList englishTranslations() const;
    [[nodiscard]] QString normalize(const QString &query) const;
    // The exact key's lemmas, then those of longer keys by count; at most 40.
    [[nodiscard]] QList<FinderLemma> searchOriginal(const QString &query) const;
    // The translation's table, else the KJV's.
    [[nodiscard]] QList<EnglishRendering> searchEnglish(const QString &word, const QString &translationId) const;
    // The rendering in the translation, else in the KJV.
    [[nodiscard]] std::optional<QString> topRenderingFor(const QString &strong, const QString &translationId) const;
    // Up to three other lemmas of the same language sharing the top rendering.
    [[nodiscard]] QList<FinderLemma> sharedEnglishWith(const QString &strong, const QString &translationId) const;

private:
    friend std::optional<LexiconFinderIndex> parseFinderIndex(const QString &text);
    std::shared_ptr<FinderSearchTables> _search;
};

// None when the text is not JSON; another shape gives the empty index and
// malformed entries are skipped one by one.
[[nodiscard]] std::optional<LexiconFinderIndex> parseFinderIndex(const QString &text);
// The file's lemma table as the text of each number's entry, read from one at a time.
struct FinderLemmaTexts final {
    QByteArray utf8;
    QHash<QString, std::string_view> entries; // views of utf8

    // The lemmas of the given numbers, each read from its own entry; a broken entry is none.
    [[nodiscard]] LexiconFinderIndex lemmasOf(const QSet<QString> &strongs) const;
};
// None when the text is not JSON (or its lemma table is not an object of entries).
[[nodiscard]] std::optional<FinderLemmaTexts> parseFinderLemmaTexts(const QString &text);
// The same file's lemmas of the given numbers alone, each read from its own
// text; none when the text is not a JSON object.
[[nodiscard]] std::optional<LexiconFinderIndex> parseFinderLemmas(const QString &text, const QSet<QString> &strongs);

// Principal renderings are used at least this often.
inline constexpr int kPrincipalRenderingCount = 3;

[[nodiscard]] inline bool isHebrewStrong(const QString &strong) { return strong.startsWith(QLatin1Char('H')); }

} // namespace lectorio
