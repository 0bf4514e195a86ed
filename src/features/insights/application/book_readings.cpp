/*
 * Loads a book's variation units from its JSON asset and answers lookups by chapter and verse.
 * BookReadings::load keeps one shared task per book id in a process-wide table; the task finds the
 * file, decodes it and passes the root to fromJson, which descends from chapters to verses, units
 * and alternatives. Failures end as empty readings and are cached like any other result.
 */
#include "features/insights/application/book_readings.h"

#include "config/app_paths.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/translation_ids.h"
#include "utils/async.h"
#include "utils/json_lenient.h"
#include "utils/json_parse.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>

namespace lectorio {
namespace {

// The whole key must parse as an integer: "3" gives 3, while "3a" gives nothing and its chapter or
// verse is skipped.
std::optional<int> readingsNumberKey(const std::string &key)
{
    bool ok = false;
    const int number = QString::fromStdString(key).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// A missing or null value is "", any other value its text.
QString readingsTextOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? QString() : json::textForm(*it);
}

QStringList readingsSiglaOf(const Json &object)
{
    QStringList sigla;
    const auto it = object.find("with");
    if (it != object.end() && it->is_array())
        for (const Json &siglum : *it)
            sigla.append(json::textForm(siglum));
    return sigla;
}

AltReading readingsAlternativeOf(const Json &object)
{
    AltReading reading{readingsTextOf(object, "text"), readingsSiglaOf(object), std::nullopt};
    const auto gloss = object.find("gloss");
    if (gloss != object.end() && !gloss->is_null())
        reading.gloss = json::textForm(*gloss);
    return reading;
}

// A missing or malformed "alt" leaves the unit in place with no alternatives, so its base reading
// and sigla are still kept.
VariationUnit readingsUnitOf(const Json &object)
{
    VariationUnit unit{readingsTextOf(object, "base"), readingsSiglaOf(object), {}};
    const auto alternatives = object.find("alt");
    if (alternatives != object.end() && alternatives->is_array())
        for (const Json &alternative : *alternatives)
            if (alternative.is_object())
                unit.alternatives.append(readingsAlternativeOf(alternative));
    return unit;
}

// Needs a JSON object, as the iterator's key() is defined for objects only; fromJson checks this
// before calling. A verse with an empty array still gets an entry, holding no units.
BookReadings::VerseUnits readingsVersesOf(const Json &chapter)
{
    BookReadings::VerseUnits verses;
    for (auto verse = chapter.begin(); verse != chapter.end(); ++verse) {
        const std::optional<int> number = readingsNumberKey(verse.key());
        if (!number || !verse->is_array())
            continue;
        QList<VariationUnit> units;
        for (const Json &unit : *verse)
            if (unit.is_object())
                units.append(readingsUnitOf(unit));
        verses.insert(*number, units);
    }
    return verses;
}

QCoro::Task<BookReadings> readBookReadings(QString bookId)
{
    try {
        // The id becomes part of a file path, so it is checked before the path is built. A
        // rejected id lands in the catch below and gives empty readings.
        requireSafePathId(bookId, "book id");
        const QString relative = QStringLiteral("readings/") + bookId + QStringLiteral(".json");
        // Readings are made for the New Testament's books only: another book has none, and that is no fault.
        const std::optional<QString> installed = co_await AssetPacks::installedFile(QStringLiteral("assets/") + relative);
        // Absence from both the pack and the built-in assets returns without a log line; a file
        // that exists but fails to load or decode is logged in the catch.
        if (!installed && !QFileInfo::exists(assetPath(relative)))
            co_return BookReadings::empty();
        const QString text = co_await AssetPacks::loadString(QStringLiteral("assets/") + relative);
        const Json root = co_await decodeJsonMap(text);
        co_return BookReadings::fromJson(root);
    } catch (...) {
        qInfo().noquote() << "[BookReadings] no readings for" << bookId << ":"
                          << describeException(std::current_exception());
        co_return BookReadings::empty();
    }
}

QHash<QString, SharedTask<BookReadings>> &bookReadingsLoads()
{
    static QHash<QString, SharedTask<BookReadings>> loads;
    return loads;
}

} // namespace

bool AltReading::isOmission() const { return text == QStringLiteral("\u2013") || text == QStringLiteral("-"); }

bool VariationUnit::differsFor(const QString &siglum) const
{
    for (const AltReading &alternative : alternatives)
        if (alternative.witnesses.contains(siglum))
            return true;
    return false;
}

// value() gives a default for an absent key without inserting it, so an unknown chapter or verse
// yields an empty list.
QList<VariationUnit> BookReadings::unitsFor(int chapter, int verse) const
{
    return units.value(chapter).value(verse);
}

QCoro::Task<BookReadings> BookReadings::load(QString bookId)
{
    QHash<QString, SharedTask<BookReadings>> &loads = bookReadingsLoads();
    auto found = loads.constFind(bookId);
    // The task enters the table before this coroutine awaits it, so a second request for the book
    // during the read joins the same task instead of starting another.
    if (found == loads.constEnd())
        found = loads.insert(bookId, SharedTask<BookReadings>(readBookReadings(bookId)));
    // Copied out of the table before suspending: while this waits, another load may rehash the
    // table or resetForTesting may clear it, and either would invalidate the iterator.
    const SharedTask<BookReadings> load = *found;
    co_return co_await load.get();
}

BookReadings BookReadings::fromJson(const Json &root)
{
    BookReadings readings;
    if (!root.is_object())
        return readings;
    readings.source = readingsTextOf(root, "source");
    const auto chapters = root.find("units");
    if (chapters == root.end() || !chapters->is_object())
        return readings;
    for (auto chapter = chapters->begin(); chapter != chapters->end(); ++chapter) {
        const std::optional<int> number = readingsNumberKey(chapter.key());
        if (number && chapter->is_object())
            readings.units.insert(*number, readingsVersesOf(*chapter));
    }
    return readings;
}

// Drops the cached results, so the next load of a book reads its file again.
void BookReadings::resetForTesting() { bookReadingsLoads().clear(); }

} // namespace lectorio
