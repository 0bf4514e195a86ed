/*
 * Turns planned scan parts into request bodies and their answers into matches. body() writes the
 * topic and the part's scope as JSON, collect() filters one answer into the match maps shared by
 * the run, and markCovered() notes the part in a tally. TopicScanCoverageTally::resolve then
 * compares that tally with the planned requests, and the resulting coverage tells the results
 * store which older findings a new run may replace.
 */
#include "features/topics/application/topic_scan_requests.h"

#include "constants/canon_division_books.h"
#include "services/bible/bible_canon.h"
#include "utils/json_numbers.h"

namespace lectorio {
namespace {

// Holds the fields both kinds of part send. The name and definition travel trimmed in fields of
// their own as well as inside passageText.
Json topicScanBaseBody(const QString &kind, const QString &passageRef, const QString &passageText, const QString &name,
                       const QString &definition)
{
    Json body = Json::object();
    body["kind"] = kind;
    body["passage_ref"] = passageRef;
    body["passage_text"] = passageText;
    body["scan_topic_name"] = name.trimmed();
    body["scan_topic_definition"] = definition.trimmed();
    return body;
}

// The id of a match when it is non-empty text.
std::optional<QString> scanMatchText(const Json &match, const char *key)
{
    // Empty text is returned as it is, so a caller that needs an id has to test for that itself,
    // as the catalog collect does.
    const auto it = match.find(key);
    if (it == match.end() || !it->is_string())
        return std::nullopt;
    return json::toQString(*it);
}

} // namespace

TopicScanCoverage TopicScanCoverageTally::resolve(const QList<std::shared_ptr<const TopicScanRequest>> &requests) const
{
    int plannedLetters = 0;
    int plannedHymns = 0;
    // Bible parts fail the cast and are not counted, because their coverage is kept per book in
    // bookIds.
    for (const auto &request : requests) {
        if (const auto *catalog = dynamic_cast<const TopicCatalogScanRequest *>(request.get()))
            ++(catalog->isLetters() ? plannedLetters : plannedHymns);
    }
    // With 3 letter parts planned and 2 answered, 2 == 3 fails and letters stay incomplete. With
    // none planned, 0 == 0 would pass, so the "> 0" test keeps an unscanned corpus from counting
    // as complete and losing its stored matches in the merge.
    return TopicScanCoverage{.bookIds = bookIds,
                             .lettersComplete = plannedLetters > 0 && letterRequests == plannedLetters,
                             .hymnsComplete = plannedHymns > 0 && hymnRequests == plannedHymns};
}

QList<Json> TopicScanRequest::matchesOf(const Json &response)
{
    QList<Json> out;
    // A response that is not an object takes the same path as one without "matches", giving an
    // empty list instead of an error.
    const auto it = response.is_object() ? response.find("matches") : response.end();
    if (it == response.end() || !it->is_array())
        return out;
    for (const Json &match : *it)
        if (match.is_object())
            out.append(match);
    return out;
}

QString TopicScanRequest::topicLine(const QString &name, const QString &definition)
{
    const QString trimmed = definition.trimmed();
    return QStringLiteral("TOPIC: ") + name.trimmed() + QStringLiteral(" \u2014 ")
           + (trimmed.isEmpty() ? QStringLiteral("(no definition provided)") : trimmed);
}

QString TopicBibleScanRequest::label() const { return QStringLiteral("Bible · ") + canonDivisionLabel(division); }

Json TopicBibleScanRequest::body(const QString &name, const QString &definition) const
{
    // The scope follows the topic on a line of its own and names the same bookIds that collect()
    // later accepts.
    const QString scope = QStringLiteral("\nSCOPE (") + canonDivisionLabel(division) + QStringLiteral("): ")
                          + bookIds.join(QStringLiteral(", "));
    return topicScanBaseBody(kKind, QStringLiteral("scan:bible:") + canonDivisionName(division),
                             topicLine(name, definition) + scope, name, definition);
}

void TopicBibleScanRequest::collect(const Json &response, TopicScanMatchMaps &maps) const
{
    const BibleCanon &canon = BibleCanon::instance();
    for (const Json &match : matchesOf(response)) {
        // Checked before any skip: a chapter or verse of another type fails the part.
        const std::optional<int> chapter = json::optionalTruncatedInt(match, "chapter");
        const std::optional<int> verse = json::optionalTruncatedInt(match, "verse");
        const std::optional<QString> bookId = scanMatchText(match, "book_id");
        // A book outside this part is dropped even if it exists in the canon, since markCovered()
        // vouches for this part's books alone.
        if (!bookId || !chapter || !verse || !bookIds.contains(*bookId))
            continue;
        if (*chapter < 1 || *chapter > canon.chapterCount(*bookId) || *verse < 1)
            continue;
        TopicScanVerse found{.bookId = *bookId,
                             .chapter = *chapter,
                             .verse = *verse,
                             .attestation = topicScanAttestationNamed(json::optionalString(match, "attestation")),
                             .note = json::optionalString(match, "note"),
                             .strength = json::optionalNumber(match, "strength")};
        // The key is built from the parsed values, not from found, so it does not depend on when
        // found is moved from. A verse reported twice in a run gets the same key both times.
        maps.verses.put(*bookId + QLatin1Char('|') + QString::number(*chapter) + QLatin1Char('|') + QString::number(*verse),
                        std::move(found));
    }
}

void TopicBibleScanRequest::markCovered(TopicScanCoverageTally &tally) const
{
    // Inserting into a set makes a repeated call harmless here, unlike the counters of the catalog
    // parts.
    for (const QString &id : bookIds)
        tally.bookIds.insert(id);
}

QString TopicCatalogScanRequest::label() const
{
    // The label counts from 1 while the body counts from 0: chunkIndex 0 shows as "part 1" but is
    // sent as 0.
    return labelBase + QStringLiteral(" · part ") + QString::number(chunkIndex + 1);
}

Json TopicCatalogScanRequest::body(const QString &name, const QString &definition) const
{
    Json body = topicScanBaseBody(_kind, QStringLiteral("scan:") + labelBase + QLatin1Char(':') + QString::number(chunkIndex),
                                  topicLine(name, definition), name, definition);
    body["scan_chunk"] = chunkIndex;
    if (!traditions.isEmpty()) {
        // Sorting a copy gives the same body for the same traditions, whatever order they were
        // chosen in.
        QStringList sorted = traditions;
        sorted.sort();
        body["scan_traditions"] = sorted;
    }
    return body;
}

void TopicCatalogScanRequest::collect(const Json &response, TopicScanMatchMaps &maps) const
{
    // A kind other than kLettersKind is treated as hymns, here and in markCovered().
    InsertionOrderedMap<TopicScanContentMatch> &target = isLetters() ? maps.letters : maps.hymns;
    for (const Json &match : matchesOf(response)) {
        const std::optional<QString> id = scanMatchText(match, "id");
        if (!id || id->isEmpty())
            continue;
        target.put(*id, TopicScanContentMatch{.id = *id,
                                              .attestation = topicScanAttestationNamed(json::optionalString(match, "attestation")),
                                              .note = json::optionalString(match, "note")});
    }
}

void TopicCatalogScanRequest::markCovered(TopicScanCoverageTally &tally) const
{
    // Call this once per answered part: resolve() tests for equality, so a part counted twice
    // would make 4 of 3 and leave the corpus incomplete.
    ++(isLetters() ? tally.letterRequests : tally.hymnRequests);
}

} // namespace lectorio
