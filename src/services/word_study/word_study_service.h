#pragma once

#include "models/word_study/canon_distribution.h"
#include "models/word_study/word_study_result.h"
#include "models/word_study/word_study_verse_alignment.h"
#include "services/word_study/strong_renderings.h"
#include "services/word_study/usfm_source_book.h"
#include "utils/async.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lectorio {

class BibleJsonService;

// One book of a study source's book metadata.
struct BookMetaSnapshot {
    QString name;
    QString testament; // "OT", "NT", "AP" or other, as the index writes it
    int order = 0;
    friend bool operator==(const BookMetaSnapshot &, const BookMetaSnapshot &) = default;
};

// Every verse of a study source in which a Strong's number occurs: books in
// the listing's order, verses in file order, each verse once per number.
struct StrongIndex final {
    struct Book {
        QString id;
        std::shared_ptr<const ParsedUsfmBook> parsed;
    };
    struct Entry {
        quint32 book = 0; // in `books`
        quint32 verse = 0; // in that book
    };
    std::vector<Book> books;
    std::unordered_map<QString, std::vector<Entry>> entries; // node-based: building keeps pointers into it
};

// The prepared figures of one Strong's number in one source.
struct StrongAggregates final {
    int total = 0;
    std::optional<int> verseCount;
    int otCount = 0;
    int ntCount = 0;
    QList<WordRenderingStat> renderings; // in file order
    friend bool operator==(const StrongAggregates &, const StrongAggregates &) = default;
};

// Counts by book of a number, book by book as they are found: each
// `counts` is the whole map so far; then `finished` (or `failed`). Once
// cancelled (or destroyed) no further book is parsed.
class OccurrenceCountStream final : public QObject {
    Q_OBJECT
public:
    void cancel() { _cancelled = true; }
    [[nodiscard]] bool isCancelled() const { return _cancelled; }
    [[nodiscard]] bool isDone() const { return _done; }

Q_SIGNALS:
    void counts(const lectorio::BookCounts &counts);
    void finished();
    void failed(const QString &error);

private:
    friend class WordStudyService;
    bool _cancelled = false;
    bool _done = false;
};

// The two answers of a word lookup: the fast one at once, the enriched one
// (counts and renderings) after it; a failed fast one fails both.
struct WordLookup {
    SharedTask<WordStudyResult> fast;
    SharedTask<WordStudyResult> enriched;
};

// Takes an English word of the reading text back to the Strong's number
// behind it, through the Strong's-tagged study sources under
// "assets/bible/sources/<source>/" (one USFM file per book).
class WordStudyService final {
public:
    // The tokens chosen for a selected word: the outcome and the token's
    // place among the verse's tokens (none when no token was chosen).
    struct AlignedTokenChoice {
        WordAlignmentOutcome outcome = WordAlignmentOutcome::noSource;
        std::optional<qsizetype> token;
        friend bool operator==(const AlignedTokenChoice &, const AlignedTokenChoice &) = default;
    };

    [[nodiscard]] static WordStudyService &instance();
    // A fresh service with empty caches (the old one's listener goes with it).
    static void resetForTesting();
    ~WordStudyService();

    // (text after the "]", left-trimmed; the bracketed superscription,
    // trimmed) when the text starts with "[" and both parts are non-empty;
    // otherwise (the text unchanged, none).
    [[nodiscard]] static std::pair<QString, std::optional<QString>> splitSuperscription(const QString &text);
    // The form words are compared in: Hebrew and Greek through
    // TaggedTextService::normalizeAncient; any other word lower-cased with
    // everything but ASCII letters, digits and Latin-1 letters removed, so
    // it may come out empty (punctuation, Syriac, a lone apostrophe).
    [[nodiscard]] static QString normalizeWord(QStringView word);
    // The display form of a verse text that may hold USFM markup: the
    // superscription split off, footnotes dropped whole, word markers
    // reduced to their words, other markers and asterisks gone, single spaces.
    [[nodiscard]] static QString cleanDisplayText(const QString &text);
    [[nodiscard]] static QString _cleanUsfmVerseText(const QString &text) { return cleanDisplayText(text); }

    // Every tagged word of the verse as "word|occurrence" to its number:
    // from the tagged original text for a Greek or Hebrew translation, else
    // from the translation's study source (cached; {} without word study).
    QCoro::Task<VerseAlignmentMap> alignVerseTokens(QString bookId, int chapter, QString translationId, int verse);
    // The same for verses of one chapter, by verse number, the source book read once.
    QCoro::Task<QHash<int, VerseAlignmentMap>> alignChapterTokens(QString bookId, int chapter, QString translationId,
                                                                  QList<int> verses);

    // Book id to asset path of a source's files; cached per source, an empty
    // map included (until a pack change).
    QCoro::Task<QHash<QString, QString>> _loadSourceBookAssetMap(QString sourceId);
    // The source's book metadata from the index of the translation of that id.
    QCoro::Task<QHash<QString, BookMetaSnapshot>> _loadBookMetaMap(QString sourceId);
    // The parsed verses of one file; one read and parse shared by all callers.
    QCoro::Task<std::shared_ptr<const ParsedUsfmBook>> _loadParsedUsfm(QString assetPath);
    // The verse of a source, or none (remembered, until a pack change).
    QCoro::Task<std::optional<ParsedUsfmVerse>> _loadVerseFromSource(QString bookId, int chapter, QString sourceId,
                                                                     int verse);

    [[nodiscard]] static AlignedTokenChoice _selectAlignedToken(const QString &word, int occurrence,
                                                                const QList<UsfmWordToken> &tokens);
    // Two different forms match when the longer begins with the shorter, the
    // shorter has at least 4 characters and the longer at most 3 more.
    [[nodiscard]] static bool _stemMatch(const QString &form, const QString &word);
    [[nodiscard]] static std::optional<WordStudyVerseAlignment> _buildVerseAlignment(
        std::optional<qsizetype> chosen, const QString &source, const std::optional<ParsedUsfmVerse> &verse);

    // Renderings and total of a number from the source's prepared figures
    // (the built-in "assets/word_study/strong_index_<source>.json").
    QCoro::Task<QList<WordRenderingStat>> renderingsForStrong(QString strong, QString translationId);
    QCoro::Task<int> renderingTotalForStrong(QString strong, QString translationId);
    QCoro::Task<> _ensureStrongIndexBuilt(QString sourceId);
    // Never fails: a missing or malformed file counts as no figures, for good.
    QCoro::Task<> _ensureStrongAggregatesLoaded(QString sourceId);
    [[nodiscard]] std::optional<StrongAggregates> _strongAggregatesFor(const QString &sourceId,
                                                                       const QString &strong) const;
    [[nodiscard]] const StrongIndex *builtStrongIndex(const QString &sourceId) const;

    // At most `limit` occurrences of the result's word in canon order, from
    // the cached full list or else book by book.
    QCoro::Task<QList<WordStudyOccurrence>> loadFirstOccurrences(WordStudyResult result, int limit);
    // Starts on the next turn of the event loop, so that the caller can
    // connect first.
    [[nodiscard]] std::unique_ptr<OccurrenceCountStream> streamOccurrenceCountsByBook(WordStudyResult result);
    // "book:chapter:verse" of each verse where the number is rendered by the word.
    QCoro::Task<QStringList> versesForRendering(QString rendering, QString strong, QString translationId);
    // The Vulgate verses of one book holding one of the normalised forms.
    QCoro::Task<QList<WordStudyOccurrence>> scanVulgateBook(QString bookId, QSet<QString> forms,
                                                            QStringList renderings);
    // A number's verses, found by the tags that count it and read in the source asked for.
    QCoro::Task<QList<WordStudyOccurrence>> _loadOccurrencesByStrong(QString sourceId, QString strong);
    // Whose tags count and list a number studied in a source: the KJV's, which the lexicon's
    // figures are made of, wherever they hold it, so every screen counts one word alike;
    // else the source's own.
    QCoro::Task<QString> _countingSourceFor(QString sourceId, QString strong);
    // Chapter and verse of each verse of the book where the counting tags find the number, in
    // their file's order: the verses of a text that carries no numbers of its own.
    QCoro::Task<QList<std::pair<int, int>>> countedVersesIn(QString bookId, QString strong);
    QCoro::Task<QList<WordStudyOccurrence>> _loadOccurrencesByLiteral(QString word, QString sourceId);
    // The verse at `verse` of a source's book as the drawer lists it.
    [[nodiscard]] static WordStudyOccurrence occurrenceIn(const QString &bookId, const BookMetaSnapshot &meta,
                                                          const ParsedUsfmBook &book, qsizetype verse, StudyMatch match,
                                                          const QString &value);
    // The top 8 renderings of the list.
    [[nodiscard]] static QList<WordRenderingStat> _buildRenderingStats(const QList<WordStudyOccurrence> &occurrences);
    [[nodiscard]] static TestamentCounts _buildTestamentCounts(const QList<WordStudyOccurrence> &occurrences);
    // Canon order: testament ("OT", "AP", "NT", other), the book's order in
    // the first loaded metadata that has it (else 1000), chapter, verse.
    [[nodiscard]] bool _compareOccurrences(const WordStudyOccurrence &a, const WordStudyOccurrence &b) const;
    [[nodiscard]] static int _testamentRank(const QString &testament);
    // Where an occurrence stands in canon order: testament, book, chapter, verse.
    [[nodiscard]] std::array<int, 4> _canonPlace(const WordStudyOccurrence &occurrence) const;

    WordLookup lookupWord(QString bookId, int chapter, QString word, int occurrence, QString translationId, int verse,
                          QStringList preferredLexiconSourceIds = {});
    QCoro::Task<WordStudyResult> ensureFullOccurrences(WordStudyResult result);
    [[nodiscard]] static QString _languageLabelForStrong(const std::optional<QString> &strong);
    [[nodiscard]] static bool isLatinTranslation(const QString &translationId);

    // The files parsed so far.
    [[nodiscard]] QStringList parsedSourcePaths() const { return _parsed.keys(); }
    // Lets the prepared figures of every source go; they are read again when next asked for.
    void letGoOfPreparedFigures() { _strongAggregates.clear(); }

private:
    // The one service reads its verses through the program's text service.
    explicit WordStudyService(BibleJsonService &text);
    [[nodiscard]] static WordStudyService *_create();
    void dropRememberedMisses();

    QCoro::Task<std::shared_ptr<const StrongIndex>> buildStrongIndex(QString sourceId);
    QCoro::Task<> loadStrongAggregates(QString sourceId);
    QCoro::Task<std::vector<std::pair<QString, QString>>> canonBookPaths(QString sourceId);
    QCoro::Task<QList<WordStudyOccurrence>> occurrencesOfIndex(QString sourceId, QString strong);
    QCoro::Task<QList<WordStudyOccurrence>> scanFirstOccurrences(QString sourceId, StudyMatch match, QString value,
                                                                 int limit);
    QCoro::Task<> runCountStream(QPointer<OccurrenceCountStream> stream, QString sourceId, QString strong);

    void sortInCanonOrder(QList<WordStudyOccurrence> &occurrences) const;
    QCoro::Task<WordStudyResult> fastLookup(QString bookId, int chapter, QString word, int occurrence,
                                            QString translationId, int verse, QStringList preferredLexiconSourceIds);
    static QCoro::Task<WordStudyResult> enrichAfter(SharedTask<WordStudyResult> fast);
    QCoro::Task<WordStudyResult> _enrichWithOccurrences(WordStudyResult fast);
    QCoro::Task<WordStudyResult> enrichLatin(WordStudyResult fast);

    QCoro::Task<QHash<QString, QString>> listSource(QString sourceId);
    QCoro::Task<std::shared_ptr<const ParsedUsfmBook>> readAndParse(QString assetPath);
    QCoro::Task<QHash<QString, BookMetaSnapshot>> readBookMeta(QString sourceId);

    BibleJsonService &_text;
    QHash<QString, QHash<QString, QString>> _bookMaps;
    std::map<QString, SharedTask<QHash<QString, QString>>> _bookMapLoads;
    QHash<QString, QHash<QString, BookMetaSnapshot>> _bookMeta;
    QStringList _bookMetaOrder; // sources in the order their metadata loaded
    std::map<QString, SharedTask<QHash<QString, BookMetaSnapshot>>> _bookMetaLoads;
    QHash<QString, std::optional<ParsedUsfmVerse>> _verses;
    QHash<QString, VerseAlignmentMap> _alignments;
    QHash<QString, std::shared_ptr<const ParsedUsfmBook>> _parsed;
    std::map<QString, SharedTask<std::shared_ptr<const ParsedUsfmBook>>> _parseLoads;
    QHash<QString, std::shared_ptr<const StrongIndex>> _strongIndexes;
    std::map<QString, SharedTask<std::shared_ptr<const StrongIndex>>> _strongIndexBuilds;
    QHash<QString, QHash<QString, StrongAggregates>> _strongAggregates;
    std::map<QString, SharedTask<void>> _strongAggregateLoads;
    QSet<QString> _failedAggregates;
    QHash<QString, QList<WordStudyOccurrence>> _occurrencesByStrong;
    QHash<QString, QList<WordStudyOccurrence>> _occurrencesByLiteral;
    QMetaObject::Connection _packChanges;
};

} // namespace lectorio
