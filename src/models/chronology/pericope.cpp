/*
 * Parses a dated passage and derives its labels, midpoint year and distance from another passage.
 * Parsing reacts in three ways: a wrong outline yields no passage, a non-numeric position throws,
 * and unusable optional numbers count as absent. The labels build on isPrehistory, which decides
 * whether a passage is dated by year or by its count from creation. Years are larger the earlier
 * they lie, so low, the earliest year, is numerically the larger end of a range.
 */
#include "models/chronology/pericope.h"

#include "utils/bible_year.h"
#include "utils/json_numbers.h"

#include <QStringList>

#include <limits>

namespace lectorio {

namespace {

const QChar kEnDash(0x2013);

// A number as an int; anything else (or out of range) counts as absent.
std::optional<int> intOfNumber(const Json &value)
{
    const auto number = json::truncatedValue(value);
    // The range is tested before the narrowing below, so an oversized number becomes absent
    // instead of a wrapped year.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

std::optional<int> numberValue(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : intOfNumber(*it);
}

// Positions have no sensible default, so a bad one throws with its place, such as "start[1]".
// Callers check the list's length first.
int positionAt(const Json &list, std::size_t index, const char *key)
{
    const Json &value = list.at(index);
    const auto number = intOfNumber(value);
    if (!number)
        throw JsonError(std::string(key) + "[" + std::to_string(index) + "]: expected number, got "
                        + json::typeNameOf(value));
    return *number;
}

} // namespace

std::optional<Pericope> Pericope::fromJson(const Json &object)
{
    if (!object.is_object())
        return std::nullopt;
    const auto start = object.find("start");
    const auto end = object.find("end");
    const auto book = object.find("book");
    if (start == object.end() || end == object.end() || !start->is_array() || !end->is_array()
        || start->size() < 2 || end->size() < 2)
        return std::nullopt;
    if (book == object.end() || !book->is_string() || book->get_ref<const std::string &>().empty())
        return std::nullopt;

    Pericope p;
    p.book = json::toQString(*book);
    p.startChapter = positionAt(*start, 0, "start");
    p.startVerse = positionAt(*start, 1, "start");
    p.endChapter = positionAt(*end, 0, "end");
    p.endVerse = positionAt(*end, 1, "end");
    if (const auto am = object.find("am"); am != object.end()) {
        // A pair gives a range and a single number sets both ends alike, which countLabel then
        // shows as one year. Other shapes leave both ends unset.
        if (am->is_array() && am->size() == 2 && (*am)[0].is_number() && (*am)[1].is_number()) {
            p.amFrom = intOfNumber((*am)[0]);
            p.amTo = intOfNumber((*am)[1]);
        } else if (am->is_number()) {
            p.amFrom = p.amTo = numberValue(object, "am");
        }
    }
    p.title = json::stringOr(object, "title").trimmed();
    p.era = numberValue(object, "era").value_or(1);
    p.low = numberValue(object, "low");
    p.high = numberValue(object, "high");
    p.confidence = json::stringOr(object, "confidence", p.confidence).trimmed();
    return p;
}

// A false result guarantees that low is set; dateLabel dereferences it on that ground.
bool Pericope::isPrehistory() const { return confidence == QLatin1String("prehistory") || !low; }

std::optional<double> Pericope::year() const
{
    if (!low)
        return std::nullopt;
    if (!high)
        return double(*low);
    return (double(*low) + double(*high)) / 2.0;
}

// True when the passage has a usable year or, failing that, a count from creation.
bool Pericope::hasPlace() const { return !(isPrehistory() && !amFrom); }

bool Pericope::isDisputed() const { return confidence == QLatin1String("disputed"); }

QString Pericope::countLabel() const
{
    if (!amFrom)
        return {};
    if (!amTo || *amTo == *amFrom)
        return QStringLiteral("Year %1 from creation").arg(*amFrom);
    return QStringLiteral("Years %1 \u2013 %2 from creation").arg(*amFrom).arg(*amTo);
}

QString Pericope::dateLabel() const
{
    if (isPrehistory())
        return amFrom ? countLabel() : QStringLiteral("Before the record");
    if (!high)
        return formatBibleYear(*low);
    return formatBibleYearRange(*low, *high);
}

QString Pericope::verseLabel() const
{
    // Gives "verse 4", "verses 4–9" or, across chapters, "2:25 – 3:5".
    if (startChapter == endChapter) {
        if (startVerse == endVerse)
            return QStringLiteral("verse %1").arg(startVerse);
        return QStringLiteral("verses %1%2%3").arg(startVerse).arg(kEnDash).arg(endVerse);
    }
    return QStringLiteral("%1:%2 \u2013 %3:%4").arg(startChapter).arg(startVerse).arg(endChapter).arg(endVerse);
}

QString Pericope::bookName() const
{
    QStringList parts = book.split(QLatin1Char('-'));
    for (QString &part : parts) {
        // Doubled or outer hyphens produce empty parts, which have no first character to change.
        // "1-samuel" becomes "1 Samuel".
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

QString Pericope::chapterLabel() const
{
    if (startChapter == endChapter)
        return bookName() + QLatin1Char(' ') + QString::number(startChapter);
    return bookName() + QLatin1Char(' ') + QString::number(startChapter) + kEnDash + QString::number(endChapter);
}

std::optional<int> Pericope::yearsFrom(const Pericope &other) const
{
    if (!low || !other.low)
        return std::nullopt;
    const qint64 thisLow = *low, thisHigh = high.value_or(*low);
    // Without a high year, the low year serves as both ends, for either passage.
    const qint64 otherLow = *other.low, otherHigh = other.high.value_or(*other.low);
    // Compares the nearest ends: 900 to 890 against 1000 to 990 gives 900 - 990 = -90, and the
    // reverse call gives 90. Ranges that merely touch give 0.
    if (thisLow < otherHigh)
        return int(thisLow - otherHigh);
    if (otherLow < thisHigh)
        return int(thisHigh - otherLow);
    return 0;
}

} // namespace lectorio
