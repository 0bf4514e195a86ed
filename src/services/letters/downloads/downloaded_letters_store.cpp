/*
 * Keeps the saved letters in memory and writes the whole list back to the preference store after
 * each change. Two lists run side by side, the letters and their encoded JSON, so a change encodes
 * one letter and the write only joins strings. The changing methods await initialize, alter both
 * lists, await the write and then signal changed.
 */
#include "services/letters/downloads/downloaded_letters_store.h"

#include "services/library/stored_record_list.h"
#include "platform/preference_store.h"

#include <algorithm>
#include <utility>

namespace lectorio {

const QString DownloadedLettersStore::kKey = QStringLiteral("downloaded_letters_v1");

DownloadedLettersStore &DownloadedLettersStore::instance()
{
    static DownloadedLettersStore store;
    return store;
}

QCoro::Task<> DownloadedLettersStore::initialize()
{
    if (_loaded)
        co_return;
    _load();
    // Set before the signal, so a listener that calls initialize again returns at once.
    _loaded = true;
    Q_EMIT changed();
}

void DownloadedLettersStore::_load()
{
    // Elements go through _store, so an id stored twice ends as one letter: the later record in
    // the earlier one's place.
    readStoredRecordList(PreferenceStore::instance(), kKey, [this](const Json &element) {
        DownloadedLetter letter = DownloadedLetter::fromJson(element);
        if (!letter.id().isEmpty())
            _store(std::move(letter));
    });
}

void DownloadedLettersStore::_store(DownloadedLetter letter)
{
    // Encoded before the letter is moved from. Both lists must change together, since _persist
    // writes _encoded alone.
    std::string encoded = letter.toJson().dump();
    const qsizetype at = _indexOf(letter.id());
    if (at < 0) {
        _letters.push_back(std::move(letter));
        _encoded.push_back(std::move(encoded));
    } else {
        _letters[at] = std::move(letter);
        _encoded[at] = std::move(encoded);
    }
}

QCoro::Task<> DownloadedLettersStore::_persist()
{
    std::string text = "[";
    // Room for the two brackets and a comma per letter: letters of 10 and 20 bytes reserve 34 and
    // use 33.
    qsizetype length = 2;
    for (const std::string &encoded : std::as_const(_encoded))
        length += qsizetype(encoded.size()) + 1;
    text.reserve(std::size_t(length));
    for (qsizetype i = 0; i < _encoded.size(); ++i) {
        if (i > 0)
            text += ',';
        text += _encoded[i];
    }
    text += ']';
    // The text is complete before the first wait, so a change made during the write cannot alter
    // it.
    PreferenceBatch batch;
    batch.set(kKey, QString::fromStdString(text));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
}

qsizetype DownloadedLettersStore::_indexOf(const QString &letterId) const
{
    const auto it = std::find_if(_letters.cbegin(), _letters.cend(),
                                 [&letterId](const DownloadedLetter &letter) { return letter.id() == letterId; });
    return it == _letters.cend() ? -1 : qsizetype(it - _letters.cbegin());
}

QList<DownloadedLetter> DownloadedLettersStore::all() const
{
    QList<DownloadedLetter> sorted = _letters;
    // Stable, so letters with the same download time keep their saved order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const DownloadedLetter &a, const DownloadedLetter &b) {
        return a.downloadedAtMs > b.downloadedAtMs;
    });
    return sorted;
}

std::optional<DownloadedLetter> DownloadedLettersStore::byId(const QString &letterId) const
{
    const qsizetype at = _indexOf(letterId);
    if (at < 0)
        return std::nullopt;
    return _letters[at];
}

qint64 DownloadedLettersStore::totalSizeBytes() const
{
    qint64 total = 0;
    for (const DownloadedLetter &letter : _letters)
        total += letter.sizeBytes;
    return total;
}

QCoro::Task<> DownloadedLettersStore::put(DownloadedLetter letter)
{
    co_await initialize();
    if (letter.id().isEmpty())
        co_return;
    _store(std::move(letter));
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLettersStore::remove(QString letterId)
{
    co_await initialize();
    // Searched after the load, since the position would mean nothing before it.
    const qsizetype at = _indexOf(letterId);
    if (at < 0)
        co_return;
    _letters.removeAt(at);
    _encoded.removeAt(at);
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLettersStore::clear()
{
    co_await initialize();
    _letters.clear();
    _encoded.clear();
    PreferenceBatch batch;
    // Also removes the key for unreadable elements, which would otherwise outlast the list.
    batch.remove(kKey).remove(unreadableKeyOf(kKey));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    Q_EMIT changed();
}

// Leaves the stored list alone; the next initialize reads it again.
void DownloadedLettersStore::resetForTesting()
{
    _letters.clear();
    _encoded.clear();
    _loaded = false;
}

} // namespace lectorio
