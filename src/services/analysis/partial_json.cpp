#include "services/analysis/partial_json.h"

#include "utils/plain_json_reader.h"

#include <QStringView>

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace lectorio {
namespace partial_json {
namespace {

constexpr int kPartialJsonAttempts = 12;

void trimTrailingSpace(QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
}

// Drops a key whose value has not begun (the colon already removed).
void dropDanglingKey(QString &text)
{
    trimTrailingSpace(text);
    if (!text.endsWith(QLatin1Char('"')))
        return;
    const qsizetype opening = text.lastIndexOf(QLatin1Char('"'), text.size() - 2);
    if (opening < 0)
        return;
    text.truncate(opening);
    trimTrailingSpace(text);
}

} // namespace

std::optional<QString> _close(const QString &text)
{
    std::string closers;
    bool inString = false;
    bool escaped = false;
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    for (const char16_t c : units) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = true;
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (c == u'{') {
            closers += '}';
        } else if (c == u'[') {
            closers += ']';
        } else if (c == u'}' || c == u']') {
            // Mismatches are left to the decoder.
            if (closers.empty())
                return std::nullopt;
            closers.pop_back();
        }
    }
    QString closed = text;
    if (escaped)
        closed.chop(1);
    if (inString)
        closed.append(QLatin1Char('"'));
    trimTrailingSpace(closed);
    if (closed.endsWith(QLatin1Char(','))) {
        closed.chop(1);
    } else if (closed.endsWith(QLatin1Char(':'))) {
        closed.chop(1);
        dropDanglingKey(closed);
        if (closed.endsWith(QLatin1Char(',')))
            closed.chop(1);
    }
    for (auto it = closers.crbegin(); it != closers.crend(); ++it)
        closed.append(QLatin1Char(*it));
    return closed;
}

qsizetype _lastBoundary(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 1; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('{') || c == QLatin1Char('['))
            return i;
    }
    return 0;
}

} // namespace partial_json

std::optional<Json> parsePartialJsonMap(const QString &text)
{
    const qsizetype brace = text.indexOf(QLatin1Char('{'));
    if (brace < 0)
        return std::nullopt;
    QString work = text.mid(brace);
    for (int attempt = 0; attempt < partial_json::kPartialJsonAttempts; ++attempt) {
        if (const std::optional<QString> closed = partial_json::_close(work)) {
            // The same text is read again on every streamed piece: the quick reader first.
            const QByteArray utf8 = closed->toUtf8();
            std::optional<Json> value = json::readPlain(std::string_view(utf8.constData(), std::size_t(utf8.size())));
            if (!value)
                value = json::parseOrNone(utf8);
            if (value && value->is_object())
                return value;
        }
        const qsizetype cut = partial_json::_lastBoundary(work);
        if (cut < 1)
            return std::nullopt;
        work.truncate(cut);
    }
    return std::nullopt;
}

namespace {

// The list keys of the analyses and the key whose arrival completes an entry.
constexpr std::array<std::pair<const char *, const char *>, 12> kCompletingKeys{{
    {"dimensions", "note"},
    {"senses", "note"},
    {"highlights", "sense"},
    {"words", "line"},
    {"reading", "point"},
    {"eras", "text"},
    {"next_words", "reason"},
    {"voices", "reading"},
    {"agreements", "voices"},
    {"disagreements", "sides"},
    {"source_highlights", "dimension"},
    {"target_highlights", "dimension"},
}};

// The entries are moved, not copied: a partial analysis is read again on
// every streamed delta.
Json completeEntries(Json list, const char *requiredKey)
{
    Json kept = Json::array();
    for (Json &entry : list)
        if (entry.is_object() && entry.contains(requiredKey))
            kept.push_back(std::move(entry));
    return kept;
}

void keepCompleteEntries(Json &object, const char *listKey, const char *requiredKey)
{
    const auto it = object.find(listKey);
    if (it != object.end() && it->is_array())
        *it = completeEntries(std::move(*it), requiredKey);
}

Json cleanedOneLevel(Json object)
{
    for (const auto &[listKey, requiredKey] : kCompletingKeys)
        keepCompleteEntries(object, listKey, requiredKey);
    return object;
}

} // namespace

Json filterPartialAnalysis(Json map)
{
    Json cleaned = cleanedOneLevel(std::move(map));
    if (const auto topics = cleaned.find("topics"); topics != cleaned.end() && topics->is_array()) {
        Json kept = completeEntries(std::move(*topics), "note");
        for (Json &topic : kept)
            keepCompleteEntries(topic, "highlights", "strength");
        *topics = std::move(kept);
    }
    if (const auto aggregate = cleaned.find("aggregate"); aggregate != cleaned.end() && aggregate->is_object())
        *aggregate = cleanedOneLevel(std::move(*aggregate));
    if (const auto references = cleaned.find("references"); references != cleaned.end() && references->is_array()) {
        Json kept = Json::array();
        for (Json &reference : *references)
            if (reference.is_object())
                kept.push_back(cleanedOneLevel(std::move(reference)));
        *references = std::move(kept);
    }
    return cleaned;
}

} // namespace lectorio
