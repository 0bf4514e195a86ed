/*
 * Builds web addresses for a verse's translation notes and finds out which one to open.
 * resolveTranslationTipsUri() turns the book into a slug, probes the verse page under two
 * spellings and falls back to a search address when neither is confirmed. The other functions only
 * assemble addresses or text and do not touch the network.
 */
#include "features/reader_core/application/translation_tips_links.h"

#include "config/outside_sites.h"
#include "services/downloads/binary_download_client.h"
#include "utils/async.h"

#include <QHash>

#include <chrono>

namespace lectorio {

namespace {

// Applies to each probe, so two tries can take just under 8 s together. The failure text in
// translationTipsHeadStatus() spells out the 4 s and has to change with it.
constexpr std::chrono::seconds kTipsProbeLimit{4};

// Keyed by the English book name, matched exactly and with case. The table is built on the first
// call and lives on, so iterators into it stay valid.
const QHash<QString, QString> &tipsBookStems()
{
    static const QHash<QString, QString> stems{
        {"Genesis", "Gen"},        {"Exodus", "Exod"},         {"Leviticus", "Lev"},          {"Numbers", "Num"},
        {"Deuteronomy", "Deut"},   {"Joshua", "Josh"},         {"Judges", "Judg"},            {"Ruth", "Ruth"},
        {"1 Samuel", "1Sam"},      {"2 Samuel", "2Sam"},       {"1 Kings", "1Kgs"},           {"2 Kings", "2Kgs"},
        {"1 Chronicles", "1Chr"},  {"2 Chronicles", "2Chr"},   {"Ezra", "Ezra"},              {"Nehemiah", "Neh"},
        {"Esther", "Esth"},        {"Job", "Job"},             {"Psalms", "Ps"},              {"Proverbs", "Prov"},
        {"Ecclesiastes", "Eccl"},  {"Song of Songs", "Song"},  {"Isaiah", "Isa"},             {"Jeremiah", "Jer"},
        {"Lamentations", "Lam"},   {"Ezekiel", "Ezek"},        {"Daniel", "Dan"},             {"Hosea", "Hos"},
        {"Joel", "Joel"},          {"Amos", "Amos"},           {"Obadiah", "Obad"},           {"Jonah", "Jonah"},
        {"Micah", "Mic"},          {"Nahum", "Nah"},           {"Habakkuk", "Hab"},           {"Zephaniah", "Zeph"},
        {"Haggai", "Hag"},         {"Zechariah", "Zech"},      {"Malachi", "Mal"},            {"Matthew", "Matt"},
        {"Mark", "Mark"},          {"Luke", "Luke"},           {"John", "John"},              {"Acts", "Acts"},
        {"Romans", "Rom"},         {"1 Corinthians", "1Cor"},  {"2 Corinthians", "2Cor"},     {"Galatians", "Gal"},
        {"Ephesians", "Eph"},      {"Philippians", "Phil"},    {"Colossians", "Col"},         {"1 Thessalonians", "1Thess"},
        {"2 Thessalonians", "2Thess"}, {"1 Timothy", "1Tim"},  {"2 Timothy", "2Tim"},         {"Titus", "Titus"},
        {"Philemon", "Phlm"},      {"Hebrews", "Heb"},         {"James", "Jas"},              {"1 Peter", "1Pet"},
        {"2 Peter", "2Pet"},       {"1 John", "1John"},        {"2 John", "2John"},           {"3 John", "3John"},
        {"Jude", "Jude"},          {"Revelation", "Rev"},
    };
    return stems;
}

// For the search text only: the stem table has no "Psalm" or "Song of Solomon", so a name changed
// here would find no slug.
QString tipsSearchBookName(const QString &bookName)
{
    const QString trimmed = bookName.trimmed();
    if (trimmed == QLatin1String("Psalms"))
        return QStringLiteral("Psalm");
    if (trimmed == QLatin1String("Song of Songs"))
        return QStringLiteral("Song of Solomon");
    return trimmed;
}

QUrl tipsAddress(const QString &path)
{
    QUrl url = translationTipsBaseUrl();
    url.setPath(path);
    return url;
}

} // namespace

QUrl translationTipsSearchUri(const QString &bookName, int chapter, int verse)
{
    QUrl url = tipsAddress(QStringLiteral("/"));
    // Song of Songs 2:1 becomes "Song of Solomon 2:1" and then "s=Song+of+Solomon+2%3A1". A plus
    // sign in the name itself is already "%2B" when the spaces are replaced, so the two cannot be
    // confused.
    const QString value = tipsSearchBookName(bookName) + QStringLiteral(" %1:%2").arg(chapter).arg(verse);
    // Form encoding: spaces as "+", everything else outside the unreserved set percent-encoded.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value, " ")).replace(QLatin1Char(' '), QLatin1Char('+'));
    url.setQuery(QStringLiteral("s=") + encoded, QUrl::StrictMode);
    return url;
}

std::optional<QString> translationTipsSlug(const QString &bookName, int chapter, int verse, bool separated)
{
    // The name is trimmed but otherwise has to match a key; an unknown book gives no slug.
    const auto it = tipsBookStems().constFind(bookName.trimmed());
    if (it == tipsBookStems().constEnd())
        return std::nullopt;
    // John 3:16 gives "john-316", or "john-3-16" when separated.
    const QString chapterPart = it->toLower() + QLatin1Char('-') + QString::number(chapter);
    return chapterPart + (separated ? QStringLiteral("-") : QString()) + QString::number(verse);
}

QUrl translationTipsVerseUri(const QString &slug)
{
    return tipsAddress(QStringLiteral("/tip_verse/") + slug + QLatin1Char('/'));
}

// The address is taken by value, so the coroutine keeps its own copy while it is suspended. A
// timeout is thrown as NetworkFailure, and a failure of the request itself also reaches the caller
// as an exception.
QCoro::Task<int> translationTipsHeadStatus(QUrl address)
{
    const std::optional<int> status =
        co_await withTimeout(BinaryDownloadClient::headStatus(address.toString(QUrl::FullyEncoded)), kTipsProbeLimit);
    if (!status)
        throw NetworkFailure(QStringLiteral("no answer from ") + address.host() + QStringLiteral(" within 4 s"));
    co_return *status;
}

QCoro::Task<QUrl> resolveTranslationTipsUri(QString bookName, int chapter, int verse)
{
    const QUrl search = translationTipsSearchUri(bookName, chapter, verse);
    // The joined spelling is tried first, then the separated one. Only status 200 confirms a page;
    // any other answer, such as 404, moves on to the next spelling.
    for (const bool separated : {false, true}) {
        const std::optional<QString> slug = translationTipsSlug(bookName, chapter, verse, separated);
        // The book is the same in both rounds, so an unknown one ends here in the first, before
        // any request is made.
        if (!slug)
            co_return search;
        const QUrl page = translationTipsVerseUri(*slug);
        int status = 0;
        try {
            status = co_await translationTipsHeadStatus(page);
        } catch (...) {
            // A failed probe ends the search for a page at once, without a second wait, and the
            // caller still gets a usable address instead of an exception.
            co_return search;
        }
        if (status == 200)
            co_return page;
    }
    co_return search;
}

QUrl netBibleNotesUri(const QString &bookName, int chapter, int verse)
{
    QString path = QStringLiteral("/bible/") + bookName.trimmed() + QStringLiteral(" %1:%2").arg(chapter).arg(verse);
    // Done after the trim, so outer spaces do not turn into plus signs: " 1 John " 4:8 gives
    // "/bible/1+John+4:8".
    path.replace(QLatin1Char(' '), QLatin1Char('+'));
    return QUrl(QStringLiteral("https://") + translationNotesHost() + path);
}

QString publisherDisplayHost(const QString &address)
{
    const QUrl url(address);
    // Text without a scheme parses as a path with an empty host, so the address itself is shown in
    // that case.
    const QString host = url.isValid() && !url.host().isEmpty() ? url.host() : address;
    return host.startsWith(QLatin1String("www.")) ? host : QStringLiteral("www.") + host;
}

} // namespace lectorio
