/*
 * Builds the installed library from the stored collections and the saved letters, and looks up
 * bodies, portraits and raw objects for single letters. The built library is kept until the
 * storage or the download source signals a change, both of which lead to invalidate. The raw
 * objects and the full library are filled by the full load; the lookups here only read them, and
 * before such a load they find nothing.
 */
#include "services/letters/letter_data_service.h"

#include "services/letters/downloaded_letter_source.h"
#include "services/library/letter_storage_service.h"

#include <QSet>

#include <vector>

namespace lectorio {

LetterDataService::LetterDataService() : _noDownloads(new DownloadedLetterSource(this))
{
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this, &LetterDataService::invalidate);
    // Puts the empty source in place and connects its signal, so _noDownloads must already exist
    // at this point.
    setDownloadedLetterSource(nullptr);
}

LetterDataService &LetterDataService::instance()
{
    static LetterDataService service;
    return service;
}

void LetterDataService::invalidate()
{
    _installed.invalidate();
}

void LetterDataService::resetForTesting()
{
    // This also invalidates the installed library, which is why it has no reset of its own below.
    setDownloadedLetterSource(nullptr);
    _full.reset();
    _pendingFull.reset();
    _partial.reset();
    _bodies.clear();
    _fetched.clear();
    _raw.clear();
    _catalogueFailure = nullptr;
}

void LetterDataService::setDownloadedLetterSource(DownloadedLetterSource *source)
{
    // Without the disconnect a replaced source would go on invalidating the library, and a source
    // set twice would be connected twice. The pointer is null when the former source has been
    // destroyed, and then nothing is left to disconnect.
    if (_downloadSource)
        disconnect(_downloadSource, nullptr, this, nullptr);
    _downloadSource = source ? source : _noDownloads;
    connect(_downloadSource, &DownloadedLetterSource::changed, this, &LetterDataService::invalidate);
    // The new source may hold other letters, so a library built from the old one no longer holds.
    invalidate();
}

DownloadedLetterSource &LetterDataService::_downloads() const
{
    // The QPointer turns null when the source given from outside is destroyed; the empty source
    // then stands in.
    return _downloadSource ? *_downloadSource : *_noDownloads;
}

QCoro::Task<LetterLibrary> LetterDataService::loadCatalog()
{
    if (_installed.value())
        co_return LetterLibrary(*_installed.value());
    // Taken before the build suspends. Read afterwards, it would match even if an invalidate had
    // come in between, and an outdated library would be kept.
    const quint64 begunIn = _installed.generation();
    LetterLibrary built = co_await _buildFromInstalled();
    _installed.keepIfCurrent(begunIn, built);
    co_return built;
}

QCoro::Task<LetterLibrary> LetterDataService::_buildFromInstalled()
{
    auto &storage = LetterStorageService::instance();
    const QList<LetterCollectionManifestEntry> manifest = storage.manifest();
    // The reads are all begun before the first is awaited, so they can overlap. Awaiting them by
    // index keeps the letters in manifest order and pairs reads[i] with the portrait of
    // manifest[i].
    std::vector<QCoro::Task<InstalledDocument>> reads;
    for (const LetterCollectionManifestEntry &entry : manifest)
        reads.push_back(storage.loadInstalledCollection(entry.id));
    LetterLibrary library;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const InstalledDocument document = co_await std::move(reads[i]);
        if (document)
            _parsePayloadInto(*document, library, manifest[qsizetype(i)].portraitPath);
    }
    // An installed letter wins over its saved copy: with "a" installed and "a" and "b" saved, only
    // "b" is added below.
    QSet<QString> collected;
    for (const Letter &letter : library.letters)
        collected.insert(letter.id);
    for (const DownloadedLetter &saved : _downloads().all()) {
        const QString id = saved.id();
        if (collected.contains(id))
            continue;
        library.letters.push_back(saved.letter());
        library.scriptureRefs.append(saved.scriptureRefs());
        if (const QStringList topics = saved.topicIds(); !topics.isEmpty())
            library.topics.insert(id, topics);
        if (saved.portraitUrl && !saved.portraitUrl->isEmpty())
            library.portraits.insert(id, *saved.portraitUrl);
    }
    co_return library;
}

QCoro::Task<std::optional<LetterBody>> LetterDataService::loadBody(Letter letter)
{
    if (const auto cached = _bodies.constFind(letter.id); cached != _bodies.constEnd())
        co_return LetterBody(*cached);
    if (const auto saved = _downloads().byId(letter.id)) {
        // A saved letter without a body does not end the search; the installed collections are
        // tried next.
        if (std::optional<LetterBody> body = saved->body()) {
            _bodies.insert(letter.id, *body);
            co_return body;
        }
    }
    std::optional<LetterBody> body = co_await _loadBodyFromInstalled(letter.id);
    // Only a found body is cached, so a missing one is searched for again and can turn up once its
    // collection is installed.
    if (body)
        _bodies.insert(letter.id, *body);
    co_return body;
}

QCoro::Task<std::optional<LetterBody>> LetterDataService::_loadBodyFromInstalled(QString letterId)
{
    const QList<LetterCollectionManifestEntry> manifest = LetterStorageService::instance().manifest();
    for (const LetterCollectionManifestEntry &entry : manifest) {
        // Read one at a time, so the collections after the one that holds the letter are not
        // opened.
        const InstalledDocument document = co_await LetterStorageService::instance().loadInstalledCollection(entry.id);
        if (!document)
            continue;
        const auto letters = document->find("letters");
        if (letters == document->end() || !letters->is_array())
            continue;
        for (const Json &letter : *letters) {
            // Comparing JSON values avoids a throw on odd ids: a missing id reads as null and a
            // numeric 12 is not equal to the string "12".
            if (!letter.is_object() || letter.value("id", Json()) != Json(letterId.toStdString()))
                continue;
            const auto body = letter.find("body");
            // The first letter with this id decides; later collections are not asked for a body it
            // lacks.
            if (body == letter.end() || !body->is_object())
                co_return std::nullopt;
            co_return LetterBody::fromJson(*body);
        }
    }
    co_return std::nullopt;
}

std::optional<QString> LetterDataService::portraitUrlFor(const QString &letterId) const
{
    return _full ? _full->portraitPathForLetter(letterId) : std::nullopt;
}

std::optional<Json> LetterDataService::rawLetterFor(const QString &letterId) const
{
    const auto raw = _raw.constFind(letterId);
    if (raw == _raw.constEnd())
        return std::nullopt;
    // Json converts from many types, so std::in_place makes it plain that the optional holds a
    // copy of the object found.
    return std::optional<Json>(std::in_place, *raw);
}

} // namespace lectorio
