/*
 * Turns analysis activity entries into JSON and back, and derives the texts that tell whether two
 * entries cover the same passages. An entry's key is built from the keys of its references, and
 * reading an entry reads its references in turn. An entry without a kind, a time or a readable
 * reference is refused as a whole, while an unreadable reference is merely left out.
 */
#include "models/analysis/analysis_activity_entry.h"

#include "utils/iso_date_time.h"
#include "utils/json_numbers.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

// Absent, null and unconvertible values give none; the range check comes before the cast, so a
// value beyond int is refused instead of wrapped.
std::optional<int> intIn(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    const auto value = json::truncatedValue(*it);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

AnalysisActivityRef AnalysisActivityRef::fromLabel(const QString &bookId, int chapter, const QString &label, int verse,
                                                   std::optional<int> verseEnd)
{
    // The pattern needs white space, digits and then a colon, so the leading number of "1 John
    // 3:16" stays and a label without a colon is kept whole.
    static const QRegularExpression chapterAndVerse(QStringLiteral("\\s+\\d+:.*$"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
    QString book = label;
    const QRegularExpressionMatch match = chapterAndVerse.match(book);
    if (match.hasMatch())
        book.remove(match.capturedStart(), match.capturedLength());
    return AnalysisActivityRef{bookId, book.trimmed(), chapter, verse, verseEnd};
}

std::optional<AnalysisActivityRef> AnalysisActivityRef::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto id = json::stringIfText(json, "id");
    const auto c = intIn(json, "c");
    const auto v = intIn(json, "v");
    if (!id || !c || !v)
        return std::nullopt;
    // A missing label falls back to the book id, and an unreadable end verse only leaves the
    // reference without one.
    return AnalysisActivityRef{*id, json::stringIfText(json, "b").value_or(*id), *c, *v, intIn(json, "e")};
}

Json AnalysisActivityRef::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["b"] = b;
    out["c"] = c;
    out["v"] = v;
    if (e)
        out["e"] = *e;
    return out;
}

// The label takes no part, so the same verses match whatever name the user saw. Id X, chapter 3,
// verse 16 without an end gives "X.3:16-16", as does an end of 16.
QString AnalysisActivityRef::key() const
{
    return id + QLatin1Char('.') + QString::number(c) + QLatin1Char(':') + QString::number(v) + QLatin1Char('-')
        + QString::number(e.value_or(v));
}

Json AnalysisShare::toJson() const
{
    Json out = Json::object();
    out["n"] = n;
    out["p"] = p;
    return out;
}

QString AnalysisActivityEntry::dedupKey() const
{
    QStringList keys;
    keys.reserve(refs.size());
    for (const AnalysisActivityRef &ref : refs)
        keys.append(ref.key());
    // Sorting makes the order of the references irrelevant to the key. It is textual, so chapter
    // 10 comes before chapter 3; repeated references stay.
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    return kind + QLatin1Char('|') + keys.join(QLatin1Char('+'));
}

Json AnalysisActivityEntry::toJson() const
{
    Json out = Json::object();
    out["kind"] = kind;
    out["refs"] = json::toJsonArray(refs);
    out["shares"] = json::toJsonArray(shares);
    if (type)
        out["type"] = *type;
    out["at"] = toIso8601String(at.toUTC());
    return out;
}

std::optional<AnalysisActivityEntry> AnalysisActivityEntry::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto kind = json::stringIfText(json, "kind");
    const auto atText = json::stringIfText(json, "at");
    if (!kind || !atText)
        return std::nullopt;
    const auto at = parseIso8601(*atText);
    if (!at || !at->isValid())
        return std::nullopt;
    AnalysisActivityEntry entry{*kind, {}, {}, json::stringIfText(json, "type"), *at};
    if (const auto refs = json.find("refs"); refs != json.end() && refs->is_array())
        for (const Json &item : *refs)
            if (auto ref = AnalysisActivityRef::fromJson(item))
                entry.refs.append(std::move(*ref));
    // Covers an absent or mistyped list too, since the entry starts without references.
    if (entry.refs.isEmpty())
        return std::nullopt;
    if (const auto shares = json.find("shares"); shares != json.end() && shares->is_array())
        for (const Json &item : *shares)
            if (item.is_object()) {
                const auto p = item.find("p");
                entry.shares.append(AnalysisShare{json::stringIfText(item, "n").value_or(QString()),
                                                  p == item.end() ? 0 : json::truncatedValue(*p).value_or(0)});
            }
    return entry;
}

} // namespace lectorio
