#include "strongs_dictionary_entries.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <regex>
#include <stdexcept>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(std::string_view text, std::string_view extra = {})
{
    const auto drop = [extra](char c) { return isBlankByte(c) || extra.find(c) != std::string_view::npos; };
    while (!text.empty() && drop(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && drop(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The content of the first element whose start tag begins with `open`
// ("<orth>", "<orth rend=\"bold\" type=\"trans\""), from `from` on.
std::optional<std::string> elementContent(std::string_view raw, std::string_view open, std::string_view close,
                                          std::size_t from = 0)
{
    const std::size_t start = raw.find(open, from);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t contentStart = raw.find('>', start);
    const std::size_t end = raw.find(close, contentStart);
    if (contentStart == std::string_view::npos || end == std::string_view::npos)
        return std::nullopt;
    return std::string(raw.substr(contentStart + 1, end - contentStart - 1));
}

std::string withoutElements(std::string text, const std::regex &element) { return std::regex_replace(text, element, " "); }

// The Hebrew module writes the comma that ended a printed line as a "6"
// before the line break ("select6<lb/> feed"): the comma is put back.
std::string withLineEndCommas(std::string_view markup)
{
    static const std::regex kLineEndSix("([^0-9])6<lb/>");
    return std::regex_replace(std::string(markup), kLineEndSix, "$1,<lb/>");
}

// The Hebrew module writes the comma after a word by closing the word in
// braces ("a {puff} that {is} {wind} angry" for "a puff, that is, wind,
// angry"): the comma is put back, after a closing parenthesis that follows
// ("(a {wood}) select" is "(a wood), select"), and not doubled before other
// punctuation.
void appendAfterBracedComma(std::string &text, bool &commaOwed, char c)
{
    if (!commaOwed) {
        text += c;
        return;
    }
    if (isBlankByte(c)) {
        text += c;
        return;
    }
    commaOwed = false;
    if (c == ')' || c == ']') {
        text += c;
        commaOwed = true;
        return;
    }
    if (c == ',' || c == ';' || c == ':' || c == '.' || c == '-') {
        text += c;
        return;
    }
    // Spaces written before the comma go after it.
    std::size_t end = text.size();
    while (end > 0 && isBlankByte(text[end - 1]))
        --end;
    text.insert(end, ",");
    if (end + 1 == text.size())
        text += ' ';
    text += c;
}

// Tags gone, entities decoded, braces read as commas, whitespace collapsed.
std::string plainText(std::string_view raw)
{
    const std::string markup = withLineEndCommas(raw);
    std::string text;
    text.reserve(markup.size());
    bool inTag = false;
    bool commaOwed = false;
    for (std::size_t at = 0; at < markup.size(); ++at) {
        const char c = markup[at];
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag && c == '}')
            commaOwed = true;
        else if (!inTag && c != '{')
            appendAfterBracedComma(text, commaOwed, c);
    }
    static const std::pair<const char *, const char *> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto &[entity, character] : kEntities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), character);
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (isBlankByte(c)) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    // Markup removed before a comma or a closing parenthesis leaves a space.
    static const std::regex kSpaceBeforePunctuation(" ([,;:.)\\]])");
    return std::regex_replace(out, kSpaceBeforePunctuation, "$1");
}

// Everything after the headword's own fields (headword, transliteration,
// pronunciation) up to the entry's end: alternate forms, notes before and
// between the definitions and the text after the last one included.
std::string entryBody(std::string_view raw)
{
    const std::size_t def = raw.find("<def>");
    const std::size_t head = raw.substr(0, def).find("</pron>");
    const std::size_t from = head == std::string_view::npos ? 0 : head + 7;
    const std::size_t end = raw.rfind("</entryFree>");
    return std::string(raw.substr(from, end == std::string_view::npos || end < from ? raw.npos : end - from));
}

// An entry body cut where its definition proper starts: what comes before
// the first <def>, the <orig> that opens that <def> if any, and the rest.
struct EntryParts {
    std::string lead;
    std::string origin;
    std::string definition;
};

EntryParts entryParts(std::string_view body)
{
    const std::size_t def = body.find("<def>");
    if (def == std::string_view::npos)
        return {{}, {}, std::string(body)};
    std::size_t at = def + 5;
    while (at < body.size() && isBlankByte(body[at]))
        ++at;
    const std::string lead(body.substr(0, def));
    if (body.substr(at).starts_with("<orig>"))
        if (const std::size_t close = body.find("</orig>", at); close != std::string_view::npos)
            return {lead, std::string(body.substr(at, close - at)), std::string(body.substr(close + 7))};
    return {lead, {}, std::string(body.substr(def))};
}

std::string joinedClauses(const std::string &first, const std::string &second)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + "; " + second;
}

Json entryHead(std::string_view raw, const std::string &key)
{
    Json entry = {{"strong_number", key}};
    if (const auto lemma = elementContent(raw, "<orth>", "</orth>"))
        entry["lemma"] = plainText(*lemma);
    return entry;
}

void setIfPresent(Json &object, const char *name, const std::string &value)
{
    if (!value.empty())
        object[name] = value;
}

Json metadataOf(std::string_view raw, const std::string &usage, const std::string &derivation)
{
    Json metadata = Json::object();
    if (const auto translit = elementContent(raw, "<orth rend=\"bold\" type=\"trans\"", "</orth>"))
        setIfPresent(metadata, "translit", plainText(*translit));
    if (const auto pron = elementContent(raw, "<pron", "</pron>"))
        setIfPresent(metadata, "pron", plainText(*pron));
    setIfPresent(metadata, "kjv_usage", usage);
    setIfPresent(metadata, "derivation", derivation);
    return metadata;
}

bool hasHebrewLetter(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0590 && c.unicode() <= 0x05FF)
            return true;
    return false;
}

std::optional<QString> decodedUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool hebrewHeadword(const QString &entry)
{
    const std::string utf8 = entry.toStdString();
    const std::optional<std::string> head = elementContent(utf8, "<orth>", "</orth>");
    return head && hasHebrewLetter(QString::fromStdString(*head));
}

} // namespace

std::string strongsIndexKey(char prefix, std::string_view moduleKey)
{
    std::size_t first = 0;
    while (first + 1 < moduleKey.size() && moduleKey[first] == '0')
        ++first;
    std::string digits(moduleKey.substr(first));
    for (const char c : digits)
        if (c < '0' || c > '9')
            throw std::runtime_error("not a Strong's key: " + std::string(moduleKey));
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    return std::string(1, prefix) + digits;
}

std::string checkedHebrewEntry(std::string_view raw, const std::string &key)
{
    const std::optional<QString> text = decodedUtf8(QByteArrayView(raw.data(), qsizetype(raw.size())));
    if (!text)
        throw std::runtime_error(key + " is not valid UTF-8");
    if (hebrewHeadword(*text))
        return std::string(raw);
    // Read once as Latin-1 and written again as UTF-8: take the characters
    // back as bytes.
    QByteArray bytes;
    bytes.reserve(text->size());
    for (const QChar c : *text) {
        if (c.unicode() > 0xFF)
            throw std::runtime_error(key + " has no Hebrew headword");
        bytes.append(char(c.unicode()));
    }
    const std::optional<QString> repaired = decodedUtf8(bytes);
    if (!repaired || !hebrewHeadword(*repaired))
        throw std::runtime_error(key + " has no Hebrew headword");
    return repaired->toStdString();
}

std::optional<Json> greekDictionaryEntry(std::string_view raw, const std::string &key)
{
    if (!decodedUtf8(QByteArrayView(raw.data(), qsizetype(raw.size()))))
        throw std::runtime_error(key + " is not valid UTF-8");
    static const std::regex kWriting("<orth[^>]*type=\"writing\"[^>]*>[^<]*</orth>");
    static const std::regex kUsage(":\\s*--");
    const std::string source = withoutElements(std::string(raw), kWriting);
    const std::string body = entryBody(source);
    if (plainText(body) == "Not Used")
        return std::nullopt;

    // The root, with any alternate forms named before it, leads; the
    // definition and its usage follow.
    const EntryParts parts = entryParts(body);
    const std::string derivation =
        joinedClauses(trimmed(plainText(parts.lead), ";:,"), trimmed(plainText(parts.origin), ";:,"));
    const std::string text = plainText(parts.definition);
    std::smatch usage;
    std::string definition = text;
    std::string kjvUsage;
    if (std::regex_search(text, usage, kUsage)) {
        definition = text.substr(0, std::size_t(usage.position(0)));
        kjvUsage = trimmed(text.substr(std::size_t(usage.position(0) + usage.length(0))));
    }
    Json entry = entryHead(source, key);
    setIfPresent(entry, "definition", trimmed(definition, ";:,"));
    entry["metadata"] = metadataOf(source, kjvUsage, derivation);
    return entry;
}

std::optional<Json> hebrewDictionaryEntry(std::string_view raw, const std::string &key)
{
    const std::string source = checkedHebrewEntry(raw, key);
    const std::string text = plainText(entryBody(source));
    if (text == "Not Used")
        return std::nullopt;
    std::string before = text;
    std::string kjvUsage;
    if (const std::size_t dash = text.find(" - "); dash != std::string::npos) {
        before = text.substr(0, dash);
        kjvUsage = trimmed(text.substr(dash + 3));
    }
    // The leading clause names the root; a lone parenthesised note such as
    // "(Chaldee)" takes the clause after it along.
    std::string derivation;
    std::string definition = before;
    std::size_t semicolon = before.find(';');
    if (semicolon != std::string::npos) {
        const std::string first = trimmed(before.substr(0, semicolon));
        if (first.size() > 1 && first.front() == '(' && first.back() == ')') {
            const std::size_t next = before.find(';', semicolon + 1);
            semicolon = next;
        }
        derivation = trimmed(before.substr(0, semicolon), ";:,");
        definition = semicolon == std::string::npos ? std::string() : before.substr(semicolon + 1);
    }
    Json entry = entryHead(source, key);
    setIfPresent(entry, "definition", trimmed(definition, ";:,"));
    entry["metadata"] = metadataOf(source, kjvUsage, derivation);
    return entry;
}

} // namespace lectorio::bible_import
