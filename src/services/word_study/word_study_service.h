#pragma once

#include "models/word_study/word_study_verse_alignment.h"
#include "services/word_study/usfm_source_book.h"
#include "utils/async.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace lectorio {

// One book of a study source's book metadata.
struct BookMetaSnapshot {
    QString name;
    QString testament; // "OT", "NT", "AP" or other, as the index writes it
    int order = 0;
    friend bool operator==(const BookMetaSnapshot &, const BookMetaSnapshot &) = default;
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

    // The files parsed so far.
    [[nodiscard]] QStringList parsedSourcePaths() const { return _parsed.keys(); }

private:
    WordStudyService();
    void dropRememberedMisses();

    QCoro::Task<QHash<QString, QString>> listSource(QString sourceId);
    QCoro::Task<std::shared_ptr<const ParsedUsfmBook>> readAndParse(QString assetPath);
    QCoro::Task<QHash<QString, BookMetaSnapshot>> readBookMeta(QString sourceId);

    QHash<QString, QHash<QString, QString>> _bookMaps;
    std::map<QString, SharedTask<QHash<QString, QString>>> _bookMapLoads;
    QHash<QString, QHash<QString, BookMetaSnapshot>> _bookMeta;
    std::map<QString, SharedTask<QHash<QString, BookMetaSnapshot>>> _bookMetaLoads;
    QHash<QString, std::optional<ParsedUsfmVerse>> _verses;
    QHash<QString, VerseAlignmentMap> _alignments;
    QHash<QString, std::shared_ptr<const ParsedUsfmBook>> _parsed;
    std::map<QString, SharedTask<std::shared_ptr<const ParsedUsfmBook>>> _parseLoads;
    QMetaObject::Connection _packChanges;
};

} // namespace lectorio
