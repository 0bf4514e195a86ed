/*
 * Answers topic scans by plain word matching: a pattern built from the topic's name is run over
 * Bible verses or over catalogue titles. Registration ties one responder to each kind. The Bible
 * responder reads the book ids from the request's passage text and shares a cache of parsed books
 * across requests, while the two catalogue responders query one page of approved rows from the
 * backend's database. Each responder wraps its matches in the same reply envelope, and a blank
 * topic name gives an empty list.
 */
#include "topic_scan_kinds.h"

#include "local_backend.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <variant>

namespace lectorio::local {
namespace {

// Counts across all the scoped books together, not per book.
constexpr int kMaxVerseMatches = 25;
// Rows read per catalogue chunk, counted before titles are tested.
constexpr int kScanChunkRows = 150;

struct ScanVerseText {
    int chapter = 0;
    int verse = 0;
    QString text;
};

// A body that is no object, a missing key and a value of another type all give a null string, so
// callers need only test for emptiness.
QString scanBodyText(const Json &body, const char *key)
{
    const auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

Json scanOutput(Json matches) { return Json{{"status", 200}, {"body", {{"output", {{"matches", std::move(matches)}}}}}}; }

// The book ids of the "SCOPE (<division>): a, b" line.
QStringList scopedBooks(const QString &passageText)
{
    for (const QString &line : passageText.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("SCOPE (")))
            continue;
        // In "SCOPE (Law): genesis, exodus" the mark is found at 10, so the list starts at 13. The
        // first SCOPE line decides; later ones are not looked at.
        const qsizetype colon = line.indexOf(QLatin1String("): "));
        if (colon < 0)
            return {};
        return line.mid(colon + 3).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    return {};
}

// Reads and keeps the KJV's books as they are first asked for.
class KjvBooks final {
public:
    explicit KjvBooks(QString assetsDir) : _dir(std::move(assetsDir)) {}

    // The reference points into the hash, and a later call that inserts another book may move it,
    // so finish with one book before asking for the next. A book that could not be read is kept as
    // an empty list and is not tried again.
    const QList<ScanVerseText> &book(const QString &bookId)
    {
        auto it = _books.find(bookId);
        if (it == _books.end())
            it = _books.insert(bookId, read(bookId));
        return *it;
    }

private:
    QList<ScanVerseText> read(const QString &bookId) const
    {
        QList<ScanVerseText> verses;
        // The id becomes part of a file path, so one with a slash, a dot or a capital yields no
        // verses.
        static const QRegularExpression safeId(QStringLiteral("^[a-z0-9-]+$"));
        if (!safeId.match(bookId).hasMatch())
            return verses;
        QFile file(_dir + QStringLiteral("/bible/translations/kjv/books/") + bookId + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            return verses;
        // With exceptions switched off, malformed JSON comes back as a discarded value, which
        // fails the is_object() test below.
        const Json book = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!book.is_object() || !book.contains("chapters") || !book["chapters"].is_array())
            return verses;
        for (const Json &chapter : book["chapters"]) {
            const int number = chapter.value("number", 0);
            for (const Json &verse : chapter.value("verses", Json::array()))
                verses.append({number, verse.value("number", 0), QString::fromStdString(verse.value("text", std::string()))});
        }
        return verses;
    }

    QString _dir;
    QHash<QString, QList<ScanVerseText>> _books;
};

Json bibleScanAnswer(KjvBooks &books, const Json &body)
{
    const QString name = scanBodyText(body, "scan_topic_name").trimmed();
    Json matches = Json::array();
    if (name.isEmpty())
        return scanOutput(std::move(matches));
    const QRegularExpression word = topicScanPattern(name);
    for (const QString &bookId : scopedBooks(scanBodyText(body, "passage_text"))) {
        for (const ScanVerseText &verse : books.book(bookId)) {
            // Tested before each verse, so the list stops at 25 and the books after that point are
            // not even loaded. Matches follow the order of the scope line, then the order within
            // the book file.
            if (matches.size() >= std::size_t(kMaxVerseMatches))
                return scanOutput(std::move(matches));
            if (word.match(verse.text).hasMatch())
                matches.push_back(Json{{"book_id", bookId.toStdString()}, {"chapter", verse.chapter}, {"verse", verse.verse},
                                       {"attestation", "word"}, {"note", "Names the topic."}});
        }
    }
    return scanOutput(std::move(matches));
}

Json catalogScanAnswer(LocalBackend &backend, const QString &table, const QString &traditionColumn, const Json &body)
{
    const QString name = scanBodyText(body, "scan_topic_name").trimmed();
    const auto chunk = body.is_object() ? body.find("scan_chunk") : body.end();
    // A missing or non-integer chunk means the first one. Chunk 2 skips 2 * 150 = 300 rows and
    // reads the 301st to the 450th.
    const qint64 chunkIndex = chunk != body.end() && chunk->is_number_integer() ? chunk->get<qint64>() : 0;
    // Entries that are not strings are dropped; if none remain, the query has no tradition filter
    // and covers them all.
    QStringList traditions;
    if (const auto it = body.is_object() ? body.find("scan_traditions") : body.end(); it != body.end() && it->is_array())
        for (const Json &tradition : *it)
            if (tradition.is_string())
                traditions.append(QString::fromStdString(tradition.get<std::string>()));

    // Table and column names cannot be bound as parameters, so they are quoted into the text,
    // while request values go in through placeholders.
    QString sql = QStringLiteral("SELECT id, title FROM %1 WHERE status = 'approved'").arg(SqliteDb::quoteIdentifier(table));
    QList<SqlValue> params;
    if (!traditions.isEmpty()) {
        QStringList marks;
        for (const QString &tradition : std::as_const(traditions)) {
            marks.append(QStringLiteral("?"));
            params.append(tradition);
        }
        sql += QStringLiteral(" AND %1 IN (%2)").arg(SqliteDb::quoteIdentifier(traditionColumn), marks.join(QLatin1Char(',')));
    }
    // The fixed order by id keeps successive chunks from overlapping while the table is unchanged.
    // These two values must be appended after the traditions, since placeholders are filled from
    // left to right.
    sql += QStringLiteral(" ORDER BY id LIMIT ? OFFSET ?");
    params.append(qint64(kScanChunkRows));
    params.append(chunkIndex * kScanChunkRows);

    Json matches = Json::array();
    if (name.isEmpty())
        return scanOutput(std::move(matches));
    const QRegularExpression word = topicScanPattern(name);
    // Titles are tested after the page is cut, so an empty answer does not mean the catalogue has
    // ended.
    for (const SqlRow &row : backend.database().query(sql, params)) {
        // get_if gives null when the column holds another type, such as SQL NULL; such a row is
        // passed over.
        const QString *id = std::get_if<QString>(&row.at(0));
        const QString *title = std::get_if<QString>(&row.at(1));
        if (id && title && word.match(*title).hasMatch())
            matches.push_back(Json{{"id", id->toStdString()}, {"attestation", "word"}});
    }
    return scanOutput(std::move(matches));
}

} // namespace

// Joiners are left out as well as short words: "Fear of the Lord" becomes \b(Fear|Lord)\b, while
// "Of" alone falls back to itself. Apostrophes stay inside a word, so "God's" does not become
// "God". An empty name would give a pattern that matches at any word boundary, which is why the
// callers return before building one.
QRegularExpression topicScanPattern(const QString &name)
{
    static const QStringList joiners{QStringLiteral("and"), QStringLiteral("the"), QStringLiteral("for"),
                                     QStringLiteral("with"), QStringLiteral("from")};
    static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}']+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (const QString &word : name.split(nonLetters, Qt::SkipEmptyParts))
        if (word.size() >= 3 && !joiners.contains(word.toLower()))
            words.append(QRegularExpression::escape(word));
    const QString alternatives = words.isEmpty() ? QRegularExpression::escape(name.trimmed()) : words.join(QLatin1Char('|'));
    return QRegularExpression(QStringLiteral("\\b(") + alternatives + QStringLiteral(")\\b"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

void registerTopicScanKinds(LocalBackend &backend, const QString &assetsDir)
{
    // A server run by hand without a folder searches the KJV of the build it came with.
    const QString dir = assetsDir.isEmpty() ? QStringLiteral(LECTORIO_LOCAL_BACKEND_ASSETS) : assetsDir;
    // Only Genesis is probed, as a sign that the folder is there; registration goes on either way.
    if (!QFile::exists(dir + QStringLiteral("/bible/translations/kjv/books/genesis.json")))
        qWarning().noquote() << "[local backend] No KJV under" << dir << "- Bible topic scans will find nothing.";
    // The responder's lambda shares ownership, so the cache outlives this function.
    auto books = std::make_shared<KjvBooks>(dir);
    backend.registerAiGenerateResponder(QStringLiteral("topic_scan_bible"),
                                        [books](const Json &body) { return bibleScanAnswer(*books, body); });
    // Captured as a plain pointer, so the backend must stay at this address as long as the
    // responders can be called.
    LocalBackend *server = &backend;
    backend.registerAiGenerateResponder(QStringLiteral("topic_scan_letters"), [server](const Json &body) {
        return catalogScanAnswer(*server, QStringLiteral("letters_catalog"), QStringLiteral("tradition"), body);
    });
    backend.registerAiGenerateResponder(QStringLiteral("topic_scan_hymns"), [server](const Json &body) {
        return catalogScanAnswer(*server, QStringLiteral("hymn_catalog"), QStringLiteral("hymnal_tradition"), body);
    });
}

} // namespace lectorio::local
