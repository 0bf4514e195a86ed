#pragma once

// Per-book counts of every lexeme key of the tagged Hebrew or Greek text,
// read once per process and shared by the dashboard's frequency and top-term
// cards. A Greek text that holds its words without Strong's numbers is
// counted by the KJV's numbers instead.

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>

namespace lectorio {

struct LexemeToken;

using ChapterCounts = std::map<int, int>;

// Whose Strong's numbers a scan counts: the tagged text's own, or the KJV's
// (one for each original word the KJV ties its English to).
enum class TermNumbers { taggedText, kjv };
using VerseCounts = std::map<int, std::map<int, int>>;

// One lexeme key of a book: its counts, shown as its first occurrence.
struct TermScan final {
    QString strong; // as the tagged text writes it
    ChapterCounts byChapter;
    VerseCounts byVerse;
    QString form;
    QString gloss;
    QString transliteration;
    QString morphology;

    // The sum over every chapter.
    [[nodiscard]] int total() const;
};

class BookTermScan final {
public:
    // The shared scan of the book; an empty one is read again on the next call.
    static QCoro::Task<BookTermScan> load(QString bookId);
    // "TAHOT" for an Old Testament book, else "TAGNT".
    [[nodiscard]] static QString sourceFor(const QString &bookId);
    // The book has a corpus to scan: it belongs to the Old or the New Testament.
    [[nodiscard]] static bool hasCorpus(const QString &bookId);
    static void resetForTesting();

    [[nodiscard]] const QString &source() const { return _source; }
    [[nodiscard]] TermNumbers numbers() const { return _numbers; }
    // A noun, verb or adjective by the tagged text's morphology; by the KJV's
    // numbers, which carry none, any word but a pronoun, conjunction,
    // particle or preposition.
    [[nodiscard]] bool isContent(const TermScan &term) const;
    // In the order each key first occurs in the book.
    [[nodiscard]] const QList<TermScan> &terms() const { return _terms; }
    [[nodiscard]] const TermScan *term(const QString &strong) const;
    [[nodiscard]] const ChapterCounts &wordsByChapter() const { return _wordsByChapter; }
    [[nodiscard]] const VerseCounts &wordsByVerse() const { return _wordsByVerse; }

    [[nodiscard]] QList<int> chapters() const;
    [[nodiscard]] QList<int> versesIn(int chapter) const;
    [[nodiscard]] int wordsIn(int chapter) const;
    [[nodiscard]] int totalWords() const;
    [[nodiscard]] bool isEmpty() const { return _terms.isEmpty(); }

    // Counts the verses of one book read from the given source.
    struct Verse {
        int chapter = 0;
        int verse = 0;
        const QList<LexemeToken> *tokens = nullptr;
    };
    [[nodiscard]] static BookTermScan build(QString source, const QList<Verse> &verses,
                                            TermNumbers numbers = TermNumbers::taggedText);

private:
    QString _source;
    TermNumbers _numbers = TermNumbers::taggedText;
    QList<TermScan> _terms;
    QHash<QString, int> _index;
    ChapterCounts _wordsByChapter;
    VerseCounts _wordsByVerse;
};

// The last meaningful piece of a tagged gloss, without bracketed insertions
// and without one leading English function word.
[[nodiscard]] QString cleanTermGloss(const QString &gloss);
// The last piece of a transliteration without its syllable dots.
[[nodiscard]] QString cleanTermTransliteration(const QString &transliteration);
// A noun, verb or adjective piece in the morphology code.
[[nodiscard]] bool isContentMorphology(const QString &morphology);

} // namespace lectorio
