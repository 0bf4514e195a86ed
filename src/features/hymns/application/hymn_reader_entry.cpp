/*
 * Builds the address of a hymn's reader and turns its reason word back into a RecordingBlock, both
 * through one word table so that the two directions agree, and checks whether a score has anything
 * to show there.
 */
#include "features/hymns/application/hymn_reader_entry.h"

#include "utils/uri_encoding.h"

#include <QStringList>

#include <utility>

namespace lectorio {

namespace {

// A block absent from this table adds no audio parameter to the route.
constexpr std::pair<RecordingBlock, const char *> kAudioMissingWords[] = {
    {RecordingBlock::noAudioDevice, "no-device"},     {RecordingBlock::notOnServer, "not-on-server"},
    {RecordingBlock::noServer, "no-server"},          {RecordingBlock::noAccountServer, "no-account-server"},
    {RecordingBlock::notDownloaded, "not-downloaded"}, {RecordingBlock::unreadable, "unreadable"},
};

} // namespace

// Id 42 with title Joy and notOnServer gives /hymns/read/42?title=Joy&audio=not-on-server; with
// neither option the route ends after the id, without a question mark.
QString hymnReaderRoute(const QString &hymnId, const std::optional<QString> &title,
                        std::optional<RecordingBlock> audioMissing)
{
    QString route = QStringLiteral("/hymns/read/") + encodeUriComponent(hymnId);
    QStringList query;
    if (title)
        query << QStringLiteral("title=") + encodeQueryComponent(*title);
    if (audioMissing)
        for (const auto &[block, word] : kAudioMissingWords)
            if (block == *audioMissing)
                query << QStringLiteral("audio=") + QLatin1String(word);
    if (!query.isEmpty())
        route += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return route;
}

std::optional<RecordingBlock> hymnReaderAudioMissing(const std::optional<QString> &word)
{
    if (word)
        for (const auto &[block, name] : kAudioMissingWords)
            if (*word == QLatin1String(name))
                return block;
    return std::nullopt;
}

bool hymnHasSomethingToRead(const HymnScore &score)
{
    return score.svg.has_value() || !score.lyrics.value_or(QString()).trimmed().isEmpty();
}

} // namespace lectorio
