/*
 * Turns JSON files of people, creeds and hymns into history entries and answers the questions
 * their screens ask. parseHistory reads one file for one kind; LibraryHistory holds the resulting
 * three shelves and looks them up by id, commentary, era or nearness in time. An entry's anchor
 * year drives those era and nearness queries, and the era table must stay in time order because
 * the fallbacks take its first and last rows. The free functions at the end choose what to show: a
 * featured entry for a date, a few events spread over a life, a few portraits spread over time.
 */
#include "services/library/history/library_history.h"

#include "services/daily/daily_verse_shuffle.h"
#include "utils/json.h"
#include "utils/uri_encoding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio {

namespace {

constexpr qint64 kContemporaryYears = 45;
// Handed to shuffledIndexForStep with the day; changing it can change which entry is featured on a
// date.
constexpr qint64 kFeaturedSalt = 7919;

// An integer JSON value that fits 64 signed bits; a real such as 1500.0 is none.
std::optional<qint64> historyIntegerOf(const Json &value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    // Converting a larger unsigned value would wrap to a negative year, so 9223372036854775808
    // counts as no integer.
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return value.get<qint64>();
}

// The pointer leads into the object, so it holds only while that object lives unchanged. A value
// that is not an object has no members and gives null.
const Json *historyMember(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The text under a key: none when absent or null; another type fails the file.
std::optional<QString> historyOptionalText(const Json &object, const char *key)
{
    return json::optionalString(object, key);
}

// Absent, null and empty text all come out as empty here; fields where absence matters use
// historyOptionalText instead.
QString historyTextOr(const Json &object, const char *key) { return historyOptionalText(object, key).value_or(QString()); }

// An array under a key: empty when absent or null; another type fails the file.
Json historyArray(const Json &object, const char *key)
{
    const Json *value = historyMember(object, key);
    if (!value || value->is_null())
        return Json::array();
    if (!value->is_array())
        throw JsonError(std::string("\"") + key + "\" is not an array");
    return *value;
}

// The caller has already checked id, name and anchor. A wrong type in an optional text or array
// key throws and so loses the whole file, while a malformed event or source costs just that row.
HistoryEntry historyEntryOf(HistoryKind kind, const Json &item, QString id, QString name, qint64 anchor)
{
    HistoryEntry entry;
    entry.kind = kind;
    entry.id = std::move(id);
    entry.name = std::move(name);
    entry.anchor = anchor;
    const Json *entity = historyMember(item, "entity");
    // Anything but the exact text "person" gives false, even on the people shelf; contemporaries,
    // featuredPool and spreadFaces then pass the entry over.
    entry.isPerson = entity && entity->is_string() && entity->get<std::string>() == "person";
    entry.summary = historyTextOr(item, "summary");
    entry.period = historyTextOr(item, "period");
    entry.abbreviation = historyTextOr(item, "abbreviation");
    entry.documentKind = historyTextOr(item, "kind");
    entry.tradition = historyTextOr(item, "tradition");
    entry.author = historyTextOr(item, "author");
    entry.commentary = historyOptionalText(item, "commentary");
    entry.letters = historyOptionalText(item, "letters");
    entry.lettersAuthor = historyOptionalText(item, "lettersAuthor");
    entry.portrait = historyOptionalText(item, "portrait");
    // The loop keeps the returned temporary array alive until it ends, so the pointers taken
    // inside stay valid.
    for (const Json &event : historyArray(item, "events")) {
        if (!event.is_object())
            continue;
        const Json *year = historyMember(event, "year");
        const Json *text = historyMember(event, "text");
        const std::optional<qint64> yearValue = year ? historyIntegerOf(*year) : std::nullopt;
        if (!yearValue || !text || !text->is_string())
            continue;
        const Json *circa = historyMember(event, "circa");
        // Circa is true for a JSON true alone; "yes" or 1 reads as false and the event is still
        // kept.
        entry.events.push_back({.year = *yearValue, .circa = circa && circa->is_boolean() && circa->get<bool>(),
                                .text = json::toQString(*text)});
    }
    for (const Json &source : historyArray(item, "sources")) {
        if (!source.is_object())
            continue;
        const Json *title = historyMember(source, "title");
        const Json *url = historyMember(source, "url");
        // A source needs both its title and its address as text, or it is left out.
        if (title && title->is_string() && url && url->is_string())
            entry.sources.push_back({.title = json::toQString(*title), .url = json::toQString(*url)});
    }
    return entry;
}

QList<HistoryEntry> parseHistoryItems(HistoryKind kind, const QString &text)
{
    const Json root = json::parse(text);
    QList<HistoryEntry> entries;
    if (!root.is_object())
        return entries;
    const Json *items = historyMember(root, "items");
    if (!items || !items->is_array())
        return entries;
    for (const Json &item : *items) {
        if (!item.is_object())
            continue;
        const Json *id = historyMember(item, "id");
        const Json *name = historyMember(item, "name");
        const Json *anchor = historyMember(item, "anchor");
        const std::optional<qint64> anchorValue = anchor ? historyIntegerOf(*anchor) : std::nullopt;
        // An item without text for id and name and an integer anchor is skipped, and the rest of
        // the file is still read. An anchor of 1500.0 is not an integer here.
        if (!id || !id->is_string() || !name || !name->is_string() || !anchorValue)
            continue;
        entries.push_back(historyEntryOf(kind, item, json::toQString(*id), json::toQString(*name), *anchorValue));
    }
    return entries;
}

// Both ends belong to the era, so neighbouring eras must not share a year.
bool historyEraHolds(const HistoryEra &era, qint64 year) { return era.fromYear <= year && year <= era.toYear; }

} // namespace

QString historyKindName(HistoryKind kind)
{
    // Without a default case a compiler can warn when a new kind is not handled; the return below
    // answers for a value outside the enum.
    switch (kind) {
    case HistoryKind::person: return QStringLiteral("person");
    case HistoryKind::creed: return QStringLiteral("creed");
    case HistoryKind::hymn: return QStringLiteral("hymn");
    }
    return QStringLiteral("person");
}

QString HistoryEvent::yearLabel() const
{
    // 381 with circa reads "c. 381". A negative year keeps its minus sign.
    return circa ? QStringLiteral("c. ") + QString::number(year) : QString::number(year);
}

QString HistoryEntry::route() const
{
    // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb".
    return QStringLiteral("/library/history/") + historyKindName(kind) + QLatin1Char('/') + encodeUriComponent(id);
}

QString HistoryEntry::authorShort() const
{
    // "Ambrose; translated" gives "Ambrose". Text that starts with a comma or semicolon gives an
    // empty name.
    const qsizetype cut = author.indexOf(QRegularExpression(QStringLiteral("[;,]")));
    return (cut < 0 ? author : author.left(cut)).trimmed();
}

QString HistoryEntry::caption() const
{
    switch (kind) {
    case HistoryKind::hymn: return authorShort();
    case HistoryKind::person: return period;
    case HistoryKind::creed: {
        QStringList parts;
        // Kind "creed" and tradition "Reformed" give "Creed · Reformed"; an empty part is left out
        // together with its separator.
        if (!documentKind.isEmpty())
            parts.push_back(documentKind.left(1).toUpper() + documentKind.mid(1));
        if (!tradition.isEmpty())
            parts.push_back(tradition);
        return parts.join(QStringLiteral(" · "));
    }
    }
    return {};
}

QString HistoryEntry::initials() const
{
    if (!abbreviation.isEmpty())
        return abbreviation;
    // Words start with an unaccented Latin letter and may hold apostrophes and dots, so "J.C.
    // Ryle" is two words and gives "JR". Lower-case words do not count: "Augustine of Hippo" gives
    // "AH".
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z'\u2019.]*"));
    QStringList capitals;
    for (auto it = word.globalMatch(name); it.hasNext();) {
        const QString found = it.next().captured();
        if (found.at(0).isUpper())
            capitals.push_back(found);
    }
    if (capitals.isEmpty())
        return {};
    // One capitalised word gives one letter, "Ambrose" to "A", where the line below would double
    // it.
    if (capitals.size() == 1)
        return capitals.first().left(1);
    return capitals.first().left(1) + capitals.last().left(1);
}

QString shelvesOf(const HistoryEntry &entry)
{
    QStringList shelves;
    // Presence decides, not content: an empty text under the key still names the shelf.
    if (entry.commentary)
        shelves.push_back(QStringLiteral("Commentary"));
    if (entry.letters)
        shelves.push_back(QStringLiteral("Letters"));
    return shelves.join(QStringLiteral(" · "));
}

const QList<HistoryEra> &historyEras()
{
    // The ranges follow one another without gap or overlap from -9999 to 9999: 600 is early, 601
    // medieval, 1499 medieval and 1500 c16. A changed bound needs its neighbour changed too. The
    // year texts are labels and do not take part in the test.
    static const QList<HistoryEra> eras{
        {QStringLiteral("early"), QStringLiteral("Early Church"), QStringLiteral("Early"), QStringLiteral("to 600"),
         QStringLiteral("Fathers and the first creeds"), -9999, 600},
        {QStringLiteral("medieval"), QStringLiteral("Middle Ages"), QStringLiteral("Medieval"), QStringLiteral("600–1500"),
         QStringLiteral("Monks, schoolmen and plainsong"), 601, 1499},
        {QStringLiteral("c16"), QStringLiteral("Reformation"), QStringLiteral("16th"), QStringLiteral("1500s"),
         QStringLiteral("Reformers and their confessions"), 1500, 1599},
        {QStringLiteral("c17"), QStringLiteral("17th century"), QStringLiteral("17th"), QStringLiteral("1600s"),
         QStringLiteral("Puritans and the Westminster standards"), 1600, 1699},
        {QStringLiteral("c18"), QStringLiteral("18th century"), QStringLiteral("18th"), QStringLiteral("1700s"),
         QStringLiteral("Awakening preachers and hymn writers"), 1700, 1799},
        {QStringLiteral("c19"), QStringLiteral("19th century on"), QStringLiteral("19th+"), QStringLiteral("1800s on"),
         QStringLiteral("Commentators, missionaries and gospel songs"), 1800, 9999},
    };
    return eras;
}

const HistoryEra &eraById(const std::optional<QString> &id)
{
    const QList<HistoryEra> &eras = historyEras();
    // An absent or unknown id falls through to the earliest era. The reference points into the
    // static table, so it stays valid.
    if (id)
        for (const HistoryEra &era : eras)
            if (era.id == *id)
                return era;
    return eras.first();
}

const HistoryEra &eraOfYear(qint64 year)
{
    const QList<HistoryEra> &eras = historyEras();
    for (const HistoryEra &era : eras)
        if (historyEraHolds(era, year))
            return era;
    // Reached for years outside the table alone: -10000 gives the earliest era, 10000 the last.
    return year < 0 ? eras.first() : eras.last();
}

// The id goes into the query unencoded, which suits the plain letters and digits of the table's
// ids; a new id should keep to them.
QString timelineRoute(const HistoryEra &era) { return QStringLiteral("/library/timeline?era=") + era.id; }

const QStringList &hiddenCreedIds()
{
    // The lookups and counts of LibraryHistory do not consult this list, so an entry with one of
    // these ids still appears there if it is on the creed shelf.
    static const QStringList ids{
        QStringLiteral("first-london-baptist-confession"), QStringLiteral("second-london-baptist-confession"),
        QStringLiteral("nicaea-i-creed"),                  QStringLiteral("nicaea-i-canons"),
        QStringLiteral("constantinople-i-canons"),         QStringLiteral("ephesus-canons"),
        QStringLiteral("chalcedonian-definition"),         QStringLiteral("chalcedon-canons"),
        QStringLiteral("constantinople-ii-capitula"),      QStringLiteral("constantinople-iii-definition"),
        QStringLiteral("nicaea-ii-decree"),                QStringLiteral("nicaea-ii-canons"),
    };
    return ids;
}

const QList<HistoryEntry> &LibraryHistory::shelf(HistoryKind kind) const
{
    switch (kind) {
    case HistoryKind::creed: return creedShelf;
    case HistoryKind::hymn: return hymnShelf;
    // Leaves the switch so that people share the final return with a value outside the enum.
    case HistoryKind::person: break;
    }
    return peopleShelf;
}

std::optional<HistoryEntry> LibraryHistory::find(HistoryKind kind, const QString &id) const
{
    // With duplicate ids the first on the shelf wins; the answer is a copy.
    for (const HistoryEntry &entry : shelf(kind))
        if (entry.id == id)
            return entry;
    return std::nullopt;
}

std::optional<HistoryEntry> LibraryHistory::forCommentary(const QString &authorId) const
{
    // An entry without a commentary matches no id, not even an empty one.
    for (const HistoryEntry &entry : peopleShelf)
        if (entry.commentary == authorId)
            return entry;
    return std::nullopt;
}

QList<HistoryEntry> LibraryHistory::contemporaries(const HistoryEntry &entry, int limit) const
{
    QList<HistoryEntry> near;
    // An anchor of 1700 admits people from 1655 to 1745, both included. The entry may come from
    // another shelf; the id test keeps a person out of their own list.
    for (const HistoryEntry &person : peopleShelf)
        if (person.isPerson && person.id != entry.id && std::abs(person.anchor - entry.anchor) <= kContemporaryYears)
            near.push_back(person);
    // Nearest first; 1690 and 1710 are equally near to 1700 and keep their shelf order.
    std::stable_sort(near.begin(), near.end(), [&entry](const HistoryEntry &a, const HistoryEntry &b) {
        return std::abs(a.anchor - entry.anchor) < std::abs(b.anchor - entry.anchor);
    });
    // A negative length would make mid return the whole list, so a negative limit is raised to 0
    // and gives none.
    return near.mid(0, std::max(0, limit));
}

QList<HistoryEntry> LibraryHistory::inEra(const HistoryEra &era, HistoryKind kind) const
{
    QList<HistoryEntry> within;
    for (const HistoryEntry &entry : shelf(kind))
        if (historyEraHolds(era, entry.anchor))
            within.push_back(entry);
    // Oldest first, with entries of the same year left in shelf order.
    std::stable_sort(within.begin(), within.end(),
                     [](const HistoryEntry &a, const HistoryEntry &b) { return a.anchor < b.anchor; });
    return within;
}

int LibraryHistory::countInEra(const HistoryEra &era) const
{
    // Counted from the same lists that inEra returns, so the number agrees with what an era shows;
    // each call builds and sorts all three.
    return int(inEra(era, HistoryKind::person).size() + inEra(era, HistoryKind::creed).size()
               + inEra(era, HistoryKind::hymn).size());
}

bool LibraryHistory::isEmpty() const { return peopleShelf.isEmpty() && creedShelf.isEmpty() && hymnShelf.isEmpty(); }

QList<HistoryEntry> parseHistory(HistoryKind kind, const QString &text)
{
    try {
        return parseHistoryItems(kind, text);
    } catch (const std::exception &) {
        // Bad JSON or a wrong-typed optional key: the whole file reads as empty.
        return {};
    }
}

QList<HistoryEntry> featuredPool(const LibraryHistory &history)
{
    QList<HistoryEntry> pool;
    // A person needs at least four events and a creed at least three. Hymns do not enter the pool.
    for (const HistoryEntry &person : history.peopleShelf)
        if (person.isPerson && person.events.size() > 3)
            pool.push_back(person);
    for (const HistoryEntry &creed : history.creedShelf)
        if (creed.events.size() > 2)
            pool.push_back(creed);
    // Ordering by id makes the position of an entry independent of the order in the files, so
    // reordering a file does not by itself change the pick for a day.
    std::stable_sort(pool.begin(), pool.end(), [](const HistoryEntry &a, const HistoryEntry &b) {
        return QStringView(a.id).compare(QStringView(b.id), Qt::CaseSensitive) < 0;
    });
    return pool;
}

std::optional<HistoryEntry> featuredHistory(const LibraryHistory &history, const QDate &date)
{
    const QList<HistoryEntry> pool = featuredPool(history);
    // An empty pool has no valid index, so it is answered before at() is reached.
    if (pool.isEmpty())
        return std::nullopt;
    // The pool size takes part in the choice, so adding or removing an eligible entry can change
    // what a given date features.
    return pool.at(shuffledIndexForStep(dailyRotationDayIndex(date), kFeaturedSalt, pool.size()));
}

QList<HistoryEvent> keyEvents(const HistoryEntry &entry, int count)
{
    const qsizetype n = entry.events.size();
    if (count >= n)
        return entry.events;
    QList<HistoryEvent> picked;
    // The floor of 1 avoids dividing by zero when count is 1, which picks the first event. A count
    // of 0 or less picks none.
    const int steps = std::max(1, count - 1);
    // Spreads the picks evenly from first to last: 9 events and a count of 4 give positions 0,
    // 2.67, 5.33 and 8, rounded to 0, 3, 5 and 8. As count is below n here, the steps are longer
    // than 1 and no event is picked twice.
    for (int i = 0; i < count; ++i)
        picked.push_back(entry.events.at(qsizetype(std::lround(double(i) * double(n - 1) / double(steps)))));
    return picked;
}

QList<HistoryEntry> spreadFaces(const QList<HistoryEntry> &entries)
{
    QList<HistoryEntry> faces;
    for (const HistoryEntry &entry : entries)
        if (entry.isPerson && entry.portrait && !entry.portrait->isEmpty())
            faces.push_back(entry);
    std::stable_sort(faces.begin(), faces.end(),
                     [](const HistoryEntry &a, const HistoryEntry &b) { return a.anchor < b.anchor; });
    // Up to three faces are all returned. From more, the earliest, middle and latest are taken: 0,
    // 2, 4 of five and 0, 2, 3 of four. This relies on the sort by year above.
    if (faces.size() < 4)
        return faces;
    return {faces.first(), faces.at(faces.size() / 2), faces.last()};
}

} // namespace lectorio
