/*
 * Reads the Septuagint verse map from its JSON asset and shares one load of it across the process.
 * load goes through a ForgettingLoad around readLxxVersification, which turns a missing asset or
 * an exception into no value. fromJson does the decoding and is lenient: a malformed section or
 * book is skipped, and a malformed target becomes none.
 */
#include "features/insights/application/versification_maps.h"

#include "services/asset_packs/optional_asset.h"
#include "utils/async.h"
#include "utils/forgetting_load.h"
#include "utils/json_lenient.h"
#include "utils/json_numbers.h"
#include "utils/json_parse.h"

#include <QDebug>

#include <climits>

namespace lectorio {
namespace {

// A JSON number truncated toward zero, when it fits an int.
std::optional<int> versificationNumber(const Json &value)
{
    if (!value.is_number())
        return std::nullopt;
    const std::optional<qint64> number = json::truncatedValue(value);
    // Checked before the cast, so a number such as 2147483648 gives none instead of a wrapped int.
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return int(*number);
}

// Two shapes are read: [chapter, verse] stays in the book it is listed under, and [chapter, verse,
// book] names another. Under "GEN", [3, 5] gives GEN 3:5. Other shapes, null among them, give
// none, which the map stores as a verse without a counterpart.
std::optional<LxxTarget> lxxTargetOf(const Json &value, const QString &bookId)
{
    if (!value.is_array() || (value.size() != 2 && value.size() != 3))
        return std::nullopt;
    const std::optional<int> chapter = versificationNumber(value[0]);
    const std::optional<int> verse = versificationNumber(value[1]);
    if (!chapter || !verse)
        return std::nullopt;
    if (value.size() == 2)
        return LxxTarget{bookId, *chapter, *verse};
    if (!value[2].is_string())
        return std::nullopt;
    return LxxTarget{json::toQString(value[2]), *chapter, *verse};
}

// The exception is logged and ends here, so the shared load sees a missing map and a broken one
// alike, as no value.
QCoro::Task<std::optional<LxxVersification>> readLxxVersification()
{
    try {
        // A map this installation does not include is no failure: the comparison says what it lacks.
        const std::optional<QString> text = co_await loadOptionalAsset(LxxVersification::kAsset);
        if (!text)
            co_return std::nullopt;
        const Json root = co_await decodeJsonMap(*text);
        co_return LxxVersification::fromJson(root);
    } catch (...) {
        qWarning().noquote() << "[LxxVersification] load failed:" << describeException(std::current_exception());
        co_return std::nullopt;
    }
}

ForgettingLoad<LxxVersification> &lxxVersificationLoad()
{
    // Created on first use and kept for the process; load and resetForTesting must reach this same
    // object for the reset to have effect.
    static ForgettingLoad<LxxVersification> load(readLxxVersification);
    return load;
}

} // namespace

// No padding, so 3 and 16 give "3:16". Lookups compare text, and a map key written "03:16" would
// not match.
QString versificationKey(int chapter, int verse)
{
    return QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QCoro::Task<LxxVersification> LxxVersification::load() { return lxxVersificationLoad().get(); }

LxxVersification LxxVersification::fromJson(const Json &root)
{
    LxxVersification map;
    if (const auto books = root.find("books"); books != root.end() && books->is_object()) {
        for (auto book = books->begin(); book != books->end(); ++book) {
            if (!book->is_object())
                continue;
            const QString bookId = QString::fromStdString(book.key());
            QHash<QString, std::optional<LxxTarget>> targets;
            // The key is inserted even when the target is none. Skipping it would make the verse
            // look like a missing key, which means the same numbering in both.
            for (auto entry = book->begin(); entry != book->end(); ++entry)
                targets.insert(QString::fromStdString(entry.key()), lxxTargetOf(*entry, bookId));
            map.books.insert(bookId, targets);
        }
    }
    if (const auto unreliable = root.find("unreliable"); unreliable != root.end() && unreliable->is_object()) {
        for (auto book = unreliable->begin(); book != unreliable->end(); ++book) {
            if (!book->is_array())
                continue;
            // Entries that are not strings are taken by their text form, and repeated keys
            // collapse in the set.
            QSet<QString> keys;
            for (const Json &key : *book)
                keys.insert(json::textForm(key));
            map.unreliable.insert(QString::fromStdString(book.key()), keys);
        }
    }
    return map;
}

void LxxVersification::resetForTesting() { lxxVersificationLoad().reset(); }

LxxVersification parseLxxVersification(const QString &text) { return LxxVersification::fromJson(json::parse(text)); }

} // namespace lectorio
