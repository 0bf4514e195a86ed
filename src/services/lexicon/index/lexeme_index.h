#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// Book id -> count. A map, as each of the some twenty thousand lemmas holds
// a few books and a hash table's first block alone is far larger.
using LexemeBookCounts = QMap<QString, int>;

struct LexemeForm final {
    QString form;
    friend bool operator==(const LexemeForm &, const LexemeForm &) = default;
};

// One lemma in one corpus.
struct LexemeRecord final {
    QString strong;
    int count = 0;
    int verses = 0;
    LexemeBookCounts books; // only books with at least one occurrence
    QList<LexemeForm> forms;
};

struct LexemeCorpus final {
    QString name; // "TAGNT" or "TAHOT"
    qint64 totalWords = 0;
    QStringList order;
    LexemeBookCounts books; // words per book
    QHash<QString, LexemeRecord> lemmas;

    // Exact lookup: the number must be normalised.
    [[nodiscard]] const LexemeRecord *record(const QString &strong) const;
};

class LexemeIndex;
using LexemeIndexPtr = std::shared_ptr<const LexemeIndex>;

// Corpus figures of every lemma of the Greek New Testament and the Hebrew Old
// Testament; the index without corpora stands for one that is not available.
class LexemeIndex final {
public:
    inline static const QString kGreek = QStringLiteral("TAGNT");
    inline static const QString kHebrew = QStringLiteral("TAHOT");
    inline static const QString kAssetPath = QStringLiteral("assets/lexicons/lexeme_index.json");

    QHash<QString, LexemeCorpus> corpora;

    // The shared load of the index file; never null, empty when unavailable.
    static QCoro::Task<LexemeIndexPtr> load();
    // Kept no longer once its holders let it go (LexiconFileLoad::letGo).
    static void letGo();
    static void resetForTesting();

    // "TAHOT" for a number beginning with an upper-case "H", else "TAGNT".
    [[nodiscard]] const LexemeCorpus *corpusFor(const QString &strong) const;
    [[nodiscard]] const LexemeCorpus *greek() const;
    [[nodiscard]] const LexemeCorpus *hebrew() const;
    [[nodiscard]] const LexemeRecord *record(const QString &strong) const;
};

// None when the text is not JSON; valid JSON of another shape gives the
// empty index and malformed entries are skipped one by one.
[[nodiscard]] std::optional<LexemeIndex> parseLexemeIndex(const QString &text);

} // namespace lectorio
