#pragma once

// Keywords for questions without a hand-written one: the question's verses of
// the book's tagged original text, scanned on a worker for the word whose
// English gloss shares a word with the answer (or else with the question).

#include "features/living_scene/application/keyword_match.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>

namespace lectorio {

// One question's part of a book scan.
struct KeywordScanJob final {
    QString questionId;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
    QStringList answerWords;   // contentWords of the answer
    QStringList questionWords; // contentWords of the question

    friend bool operator==(const KeywordScanJob &, const KeywordScanJob &) = default;
};

struct KeywordScanResult final {
    QString questionId;
    QString strong;
    int verse = 0;

    friend bool operator==(const KeywordScanResult &, const KeywordScanResult &) = default;
};

// What the worker gets: the book's tagged text and its jobs.
struct KeywordScanMessage final {
    QString text;
    QList<KeywordScanJob> jobs;
};

// The worker's answer; a book whose text is not an object of chapters of
// verses of tokens that are lists of texts gives no results and says why.
struct KeywordBookScan final {
    QList<KeywordScanResult> results;
    QString failure;
};

class KeywordFallback final {
public:
    // Reads a packaged asset ("assets/tagged_text/…"); none when it cannot.
    using TextReader = std::function<std::optional<QString>(const QString &assetPath)>;

    [[nodiscard]] static KeywordFallback &instance();

    // Question id to keyword for the questions whose verses the scan matched;
    // books are scanned one after another, each read once per process.
    QCoro::Task<QHash<QString, KeywordMatch>> resolveAll(QList<KeywordQuestion> questions);

    // Pure: decodes the text and scores each job's tokens; never throws.
    [[nodiscard]] static KeywordBookScan scanBook(const KeywordScanMessage &message);
    // 2 for a code with a noun part, 1 for a verb or adjective, else 0.
    [[nodiscard]] static int partOfSpeech(const QString &morphology);
    // "assets/tagged_text/TAGNT_<id>.json" for a New Testament book, TAHOT for
    // the others; none for an id outside the canon.
    [[nodiscard]] static std::optional<QString> taggedTextPath(const QString &bookId);

    // The book's text, read once and shared by every later call.
    QCoro::Task<std::optional<QString>> _text(QString bookId);

    void setReaderForTesting(TextReader reader);
    void resetForTesting();

private:
    KeywordFallback();
    static QCoro::Task<std::optional<QString>> _read(TextReader reader, QString bookId);

    TextReader _reader;
    std::map<QString, SharedTask<std::optional<QString>>> _cache;
};

} // namespace lectorio
