#include "services/analysis/partial_json.h"

#include "utils/plain_json_reader.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace lectorio {
namespace partial_json {
namespace {

constexpr int kPartialJsonAttempts = 12;

// The text is closed as UTF-16 (the tests' QString) or as the UTF-8 the
// readers take: every character the closing looks at is ASCII, so both give
// the same text. A UTF-8 text trims the same blanks, read back a code point.
bool isAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

qsizetype spaceStart(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end;
}

qsizetype spaceStart(const std::string &text)
{
    qsizetype end = qsizetype(text.size());
    while (end > 0) {
        const auto last = static_cast<unsigned char>(text[std::size_t(end - 1)]);
        if (last < 0x80) {
            if (!isAsciiSpace(last))
                break;
            --end;
            continue;
        }
        // The code point ending here (the text is valid UTF-8, as toUtf8 writes it).
        qsizetype start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[std::size_t(start)]) & 0xC0) == 0x80)
            --start;
        const auto lead = static_cast<unsigned char>(text[std::size_t(start)]);
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (end - start != length)
            break;
        char32_t code = lead & (0x7F >> length);
        for (qsizetype i = start + 1; i < end; ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[std::size_t(i)]) & 0x3F);
        if (!QChar::isSpace(code))
            break;
        end = start;
    }
    return end;
}

void trimTrailingSpace(QString &text) { text.truncate(spaceStart(text)); }
void trimTrailingSpace(std::string &text) { text.resize(std::size_t(spaceStart(text))); }

bool endsWith(const QString &text, char c) { return text.endsWith(QLatin1Char(c)); }
bool endsWith(const std::string &text, char c) { return !text.empty() && text.back() == c; }

void chopOne(QString &text) { text.chop(1); }
void chopOne(std::string &text) { text.pop_back(); }

void appendAscii(QString &text, char c) { text.append(QLatin1Char(c)); }
void appendAscii(std::string &text, char c) { text.push_back(c); }

qsizetype lastQuoteBefore(const QString &text, qsizetype from) { return text.lastIndexOf(QLatin1Char('"'), from); }
qsizetype lastQuoteBefore(const std::string &text, qsizetype from)
{
    const std::size_t at = text.rfind('"', std::size_t(from));
    return at == std::string::npos ? -1 : qsizetype(at);
}

void truncateTo(QString &text, qsizetype size) { text.truncate(size); }
void truncateTo(std::string &text, qsizetype size) { text.resize(std::size_t(size)); }

// Drops a key whose value has not begun (the colon already removed).
template <typename Text> void dropDanglingKey(Text &text)
{
    trimTrailingSpace(text);
    if (!endsWith(text, '"'))
        return;
    const qsizetype opening = lastQuoteBefore(text, qsizetype(text.size()) - 2);
    if (opening < 0)
        return;
    truncateTo(text, opening);
    trimTrailingSpace(text);
}

// How an open text ends: what closes its containers, innermost last, and
// whether it stops inside a string or just after a backslash there.
struct OpenEnds {
    std::string closers;
    bool inString = false;
    bool escaped = false;
};

// None when the text closes more than it opened.
template <typename Unit> std::optional<OpenEnds> openEnds(const Unit *units, std::size_t size)
{
    OpenEnds ends;
    std::size_t at = 0;
    while (at < size) {
        if (ends.inString) {
            // A string's characters up to its next quote or backslash change nothing.
            while (at < size && units[at] != Unit('"') && units[at] != Unit('\\'))
                ++at;
            if (at == size)
                break;
            if (units[at] == Unit('"')) {
                ends.inString = false;
                ++at;
            } else if (at + 1 == size) {
                ends.escaped = true;
                ++at;
            } else {
                at += 2;
            }
            continue;
        }
        const Unit c = units[at++];
        if (c == Unit('"')) {
            ends.inString = true;
        } else if (c == Unit('{')) {
            ends.closers += '}';
        } else if (c == Unit('[')) {
            ends.closers += ']';
        } else if (c == Unit('}') || c == Unit(']')) {
            // Mismatches are left to the decoder.
            if (ends.closers.empty())
                return std::nullopt;
            ends.closers.pop_back();
        }
    }
    return ends;
}

// `closed` holds the text; it gets its open string and containers closed.
template <typename Text> void closeOpenEnds(Text &closed, const OpenEnds &ends)
{
    if (ends.escaped)
        chopOne(closed);
    if (ends.inString)
        appendAscii(closed, '"');
    trimTrailingSpace(closed);
    if (endsWith(closed, ',')) {
        chopOne(closed);
    } else if (endsWith(closed, ':')) {
        chopOne(closed);
        dropDanglingKey(closed);
        if (endsWith(closed, ','))
            chopOne(closed);
    }
    for (auto it = ends.closers.crbegin(); it != ends.closers.crend(); ++it)
        appendAscii(closed, *it);
}

template <typename Unit> qsizetype lastBoundary(const Unit *units, qsizetype size)
{
    for (qsizetype i = size - 1; i >= 1; --i) {
        const Unit c = units[i];
        if (c == Unit(',') || c == Unit('{') || c == Unit('['))
            return i;
    }
    return 0;
}

} // namespace

std::optional<QString> _close(const QString &text)
{
    const std::optional<OpenEnds> ends = openEnds(QStringView(text).utf16(), std::size_t(text.size()));
    if (!ends)
        return std::nullopt;
    QString closed = text;
    closeOpenEnds(closed, *ends);
    return closed;
}

qsizetype _lastBoundary(const QString &text) { return lastBoundary(QStringView(text).utf16(), text.size()); }

} // namespace partial_json

std::optional<Json> parsePartialJsonMap(const QString &text)
{
    const qsizetype brace = text.indexOf(QLatin1Char('{'));
    if (brace < 0)
        return std::nullopt;
    // Read as the UTF-8 the readers take, converted once: the cuts and closings fall on
    // ASCII characters, where UTF-8 and UTF-16 cut the same text.
    QByteArray work = QStringView(text).sliced(brace).toUtf8();
    std::string closed;
    for (int attempt = 0; attempt < partial_json::kPartialJsonAttempts; ++attempt) {
        const std::optional<partial_json::OpenEnds> ends =
            partial_json::openEnds(work.constData(), std::size_t(work.size()));
        if (ends) {
            closed.reserve(std::size_t(work.size()) + ends->closers.size() + 1);
            closed.assign(work.constData(), std::size_t(work.size()));
            partial_json::closeOpenEnds(closed, *ends);
            // The same text is read again on every streamed piece: the quick reader first.
            std::optional<Json> value = json::readPlain(closed);
            if (!value)
                value = json::parseOrNone(QByteArray::fromRawData(closed.data(), qsizetype(closed.size())));
            if (value && value->is_object())
                return value;
        }
        const qsizetype cut = partial_json::lastBoundary(work.constData(), work.size());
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

// The incomplete entries are taken out where they stand, the others neither
// copied nor moved elsewhere: a partial analysis is read again on every
// streamed delta.
void keepCompleteEntries(Json &list, const char *requiredKey)
{
    Json::array_t &entries = list.get_ref<Json::array_t &>();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [requiredKey](const Json &entry) {
                                     return !entry.is_object() || !entry.contains(requiredKey);
                                 }),
                  entries.end());
}

void keepCompleteEntries(Json &object, const char *listKey, const char *requiredKey)
{
    const auto it = object.find(listKey);
    if (it != object.end() && it->is_array())
        keepCompleteEntries(*it, requiredKey);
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
        keepCompleteEntries(*topics, "note");
        for (Json &topic : *topics)
            keepCompleteEntries(topic, "highlights", "strength");
    }
    if (const auto aggregate = cleaned.find("aggregate"); aggregate != cleaned.end() && aggregate->is_object())
        *aggregate = cleanedOneLevel(std::move(*aggregate));
    if (const auto references = cleaned.find("references"); references != cleaned.end() && references->is_array()) {
        Json::array_t &entries = references->get_ref<Json::array_t &>();
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Json &entry) { return !entry.is_object(); }),
                      entries.end());
        for (Json &reference : entries)
            reference = cleanedOneLevel(std::move(reference));
    }
    return cleaned;
}

} // namespace lectorio
