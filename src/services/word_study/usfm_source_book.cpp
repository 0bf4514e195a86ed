/*
 * Turns the text of a study-source file into a ParsedUsfmBook and turns its compact records back
 * into strings on request. parseUsfmBook walks the lines, gathers one verse at a time in a buffer
 * and hands it to UsfmBookBuilder. The builder first copies the verse into the book's byte buffer,
 * then cuts tokens from its word markers, or from the cleaned text when it has no complete marker.
 * Tokens hold byte offsets and string indexes, and index 0, the empty string, stands for "nothing"
 * throughout.
 */
#include "services/word_study/usfm_source_book.h"

#include "services/word_study/word_study_service.h"

#include <QHash>

#include <limits>
#include <string_view>
#include <unordered_map>

namespace lectorio {

// A token cut from a marker points at its bytes in the verse text. One cut from cleaned text has
// no such bytes, so its surfaceStart is a string index instead, and kInterned in surfaceLength
// tells the two apart.
QString ParsedUsfmBook::surface(const Token &token) const
{
    if (token.surfaceLength == kInterned)
        return string(token.surfaceStart);
    return QString::fromUtf8(_text.constData() + token.surfaceStart, qsizetype(token.surfaceLength));
}

QString ParsedUsfmBook::verseText(const Verse &verse) const
{
    return QString::fromUtf8(_text.constData() + verse.textStart, qsizetype(verse.textLength));
}

// Makes a detached copy with its own strings. The index is not checked, so it must lie below
// verseCount(). Index 0 for `strong` or `src` leaves the optional unset rather than holding an
// empty string.
ParsedUsfmVerse ParsedUsfmBook::verse(qsizetype index) const
{
    const Verse &record = verseAt(index);
    ParsedUsfmVerse parsed{.chapter = record.chapter, .verse = record.verse, .text = verseText(record)};
    parsed.tokens.reserve(qsizetype(record.tokenCount));
    // The tokens of a verse lie side by side, since the builder finishes one verse before it
    // starts the next.
    for (quint32 t = record.firstToken; t < record.firstToken + record.tokenCount; ++t) {
        const Token &token = _tokens[t];
        UsfmWordToken word{.surface = surface(token), .normalized = string(token.normalized)};
        if (token.strong)
            word.strong = string(token.strong);
        if (token.src)
            word.src = string(token.src);
        parsed.tokens.push_back(std::move(word));
    }
    return parsed;
}

// A linear scan, so when a chapter and number occur twice the earlier record wins.
std::optional<ParsedUsfmVerse> ParsedUsfmBook::find(int chapter, int verseNumber) const
{
    for (qsizetype i = 0; i < verseCount(); ++i)
        if (_verses[std::size_t(i)].chapter == chapter && _verses[std::size_t(i)].verse == verseNumber)
            return verse(i);
    return std::nullopt;
}

// An estimate: capacities count, as reserved room stays allocated, and a string counts two bytes
// per UTF-16 unit plus a flat 32. A five-letter word adds 5 * 2 + 32 = 42.
qsizetype ParsedUsfmBook::footprint() const
{
    qsizetype strings = 0;
    for (const QString &s : _strings)
        strings += s.size() * 2 + 32;
    return _text.capacity() + qsizetype(_verses.capacity() * sizeof(Verse) + _tokens.capacity() * sizeof(Token)) + strings;
}

namespace {

// Matches ASCII bytes only. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// trimming with this cannot cut a character in half.
bool isUsfmBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetterOrDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view trimmedBytes(std::string_view text)
{
    while (!text.empty() && isUsfmBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isUsfmBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A decimal number that fits an int, or none.
std::optional<int> readNumber(std::string_view digits)
{
    // The wider type holds one step past the int range, so the check comes before any overflow:
    // 2147483647 is accepted, 2147483648 gives none at its last digit. The characters must all be
    // digits, which markerNumber ensures.
    qint64 value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

// After "\c" or "\v" at the start of a line: whitespace, then the digits.
// Gives the digits and the rest after them, or none when the line is not such a marker.
std::optional<std::pair<std::string_view, std::string_view>> markerNumber(std::string_view line, char letter)
{
    // The blank in third place keeps longer markers out: "\cl Psalm" is no chapter line, as 'l'
    // follows the 'c'. "\v 16 For God" gives "16" and " For God", with the blank left for the
    // caller to trim.
    if (line.size() < 3 || line[0] != '\\' || line[1] != letter || !isUsfmBlank(line[2]))
        return std::nullopt;
    std::size_t at = 2;
    while (at < line.size() && isUsfmBlank(line[at]))
        ++at;
    const std::size_t start = at;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    if (at == start)
        return std::nullopt;
    return std::pair{line.substr(start, at - start), line.substr(at)};
}

// "\w" or "\+w" at `at` (a backslash): the word and the attributes of a
// complete word marker, and where it ends; none when no marker starts there.
struct WordMarker {
    std::string_view word;
    std::string_view attributes;
    std::size_t end = 0;
};

std::optional<WordMarker> wordMarkerAt(std::string_view text, std::size_t at)
{
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '+')
        ++i;
    // Without the blank after 'w', markers such as "\wj" would pass for word markers.
    if (i >= text.size() || text[i] != 'w' || i + 1 >= text.size() || !isUsfmBlank(text[i + 1]))
        return std::nullopt;
    const std::size_t wordStart = i + 1;
    std::size_t bar = wordStart;
    // A backslash before any bar means the word has no attributes, and the marker is then refused
    // by the test below.
    while (bar < text.size() && text[bar] != '|' && text[bar] != '\\')
        ++bar;
    // The whitespace after "w" must leave at least one character to the word.
    if (bar >= text.size() || text[bar] != '|' || bar - wordStart < 2)
        return std::nullopt;
    std::size_t close = bar + 1;
    while (close < text.size() && text[close] != '\\')
        ++close;
    std::size_t j = close + 1;
    // The closing marker may carry a '+' whether or not the opening one did.
    if (j < text.size() && text[j] == '+')
        ++j;
    if (j + 1 >= text.size() || text[j] != 'w' || text[j + 1] != '*')
        return std::nullopt;
    // For `\w In|strong="H1"\w*` at 0 the word is " In", its leading blank included, the
    // attributes are `strong="H1"`, and `end` is 20, one past the asterisk.
    return WordMarker{.word = text.substr(wordStart, bar - wordStart),
                      .attributes = text.substr(bar + 1, close - bar - 1),
                      .end = j + 2};
}

// The value of the first `name="…"` whose value passes `accept`.
template <typename Accept> std::string_view attributeValue(std::string_view attributes, std::string_view name, Accept accept)
{
    // The name is passed with its `="`, so the value starts right behind it. A refused value does
    // not end the search: `strong="x" strong="H12"` gives H12.
    for (std::size_t at = attributes.find(name); at != std::string_view::npos; at = attributes.find(name, at + 1)) {
        const std::size_t start = at + name.size();
        const std::size_t end = attributes.find('"', start);
        // No quote is left, so no later `name="` can follow either and the search is over.
        if (end == std::string_view::npos)
            return {};
        const std::string_view value = attributes.substr(start, end - start);
        if (accept(value))
            return value;
    }
    return {};
}

// Upper-case H or G and at least one digit: "H7225" passes, "H" and "H7225a" do not.
bool isStrongNumber(std::string_view value)
{
    if (value.size() < 2 || (value[0] != 'H' && value[0] != 'G'))
        return false;
    for (char c : value.substr(1))
        if (!isDigit(c))
            return false;
    return true;
}

bool isLowerWord(std::string_view value)
{
    if (value.empty())
        return false;
    for (char c : value)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

// The plain-word letters of a verse without markers (and the apostrophe).
bool isPlainWordChar(QChar c)
{
    // U+00D7 and U+00F7 are the multiplication and division signs, which sit among the Latin-1
    // letters. Any character above U+00FF ends a word here.
    const char16_t u = c.unicode();
    return u < 0x80 ? (isAsciiLetterOrDigit(char(u)) || u == '\'') : (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
}

} // namespace

// Fills one book by appending only. The maps that find repeated strings live here and not in the
// book, so their memory goes when parsing ends. The book must outlive the builder, which keeps a
// reference to it.
class UsfmBookBuilder final {
public:
    // Verse texts never outgrow the file, so views into the text stay valid.
    UsfmBookBuilder(ParsedUsfmBook &book, qsizetype fileSize) : _book(book) { _book._text.reserve(fileSize + 1); }

    void addVerse(int chapter, int verse, std::string_view text)
    {
        ParsedUsfmBook::Verse record{.chapter = chapter,
                                     .verse = verse,
                                     .textStart = quint32(_book._text.size()),
                                     .textLength = quint32(text.size()),
                                     .firstToken = quint32(_book._tokens.size())};
        // The copy has to come before the tokens: their offsets and the map keys refer to the
        // book's buffer, while `text` views a line buffer that the caller reuses.
        _book._text.append(text.data(), qsizetype(text.size()));
        // One complete marker is enough to skip the plain pass, so a partly marked verse gets
        // tokens for its marked words alone.
        if (!addMarkedTokens(record))
            addPlainTokens(record);
        record.tokenCount = quint32(_book._tokens.size()) - record.firstToken;
        _book._verses.push_back(record);
    }

private:
    std::string_view verseBytes(const ParsedUsfmBook::Verse &verse) const
    {
        return std::string_view(_book._text.constData() + verse.textStart, verse.textLength);
    }

    // Returns whether a complete marker was seen, not whether a token came of it. A verse whose
    // marked words are all dropped therefore stays without tokens.
    bool addMarkedTokens(const ParsedUsfmBook::Verse &verse)
    {
        const std::string_view text = verseBytes(verse);
        bool found = false;
        for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 1)) {
            const std::optional<WordMarker> marker = wordMarkerAt(text, at);
            if (!marker)
                continue;
            found = true;
            addMarkedToken(verse.textStart + quint32(marker->word.data() - text.data()), *marker);
            // The loop searches on from at + 1, which is then marker->end, so the closing
            // backslash is not tried as an opening one.
            at = marker->end - 1;
        }
        return found;
    }

    void addMarkedToken(quint32 wordStart, const WordMarker &marker)
    {
        const std::string_view word = trimmedBytes(marker.word);
        if (word.empty())
            return;
        const quint32 normalized = normalizedIndex(word);
        // A word that normalises to nothing, such as "--", gets no token. This keeps `normalized`
        // non-empty in all tokens.
        if (!normalized)
            return;
        // Moves the start past the blanks that trimming took off: " In" at byte 2 becomes "In" at
        // byte 3.
        const quint32 start = wordStart + quint32(word.data() - marker.word.data());
        _book._tokens.push_back({.surfaceStart = start,
                                 .surfaceLength = quint32(word.size()),
                                 .normalized = normalized,
                                 .strong = interned(attributeValue(marker.attributes, "strong=\"", isStrongNumber)),
                                 .src = interned(attributeValue(marker.attributes, "x-src=\"", isLowerWord))});
    }

    // Words are runs of isPlainWordChar in the cleaned text. That text can differ from the stored
    // bytes, so the surfaces are interned rather than given as offsets.
    void addPlainTokens(const ParsedUsfmBook::Verse &verse)
    {
        const QString cleaned = WordStudyService::cleanDisplayText(_book.verseText(verse));
        for (qsizetype i = 0; i < cleaned.size();) {
            if (!isPlainWordChar(cleaned.at(i))) {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < cleaned.size() && isPlainWordChar(cleaned.at(i)))
                ++i;
            const QString surface = cleaned.mid(start, i - start);
            const quint32 normalized = internedString(WordStudyService::normalizeWord(surface));
            if (normalized)
                _book._tokens.push_back({.surfaceStart = internedString(surface),
                                         .surfaceLength = ParsedUsfmBook::kInterned,
                                         .normalized = normalized});
        }
    }

    // normalizeWord, with ASCII words done on their bytes; remembered per surface.
    quint32 normalizedIndex(std::string_view surface)
    {
        // `surface` becomes a map key without a copy, so it must view the book's buffer and not a
        // temporary.
        const auto known = _normalizedBySurface.find(surface);
        if (known != _normalizedBySurface.end())
            return known->second;
        bool ascii = true;
        for (char c : surface)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        QString normalized;
        // Has to give what normalizeWord gives, because lookups compare these forms with words
        // normalised there. "Lord's," loses its comma and apostrophe and becomes "lords"; adding
        // 32 turns an ASCII capital into its small letter.
        if (ascii) {
            std::size_t first = 0;
            std::size_t last = surface.size();
            while (first < last && !isAsciiLetterOrDigit(surface[first]))
                ++first;
            while (last > first && !isAsciiLetterOrDigit(surface[last - 1]))
                --last;
            normalized.reserve(qsizetype(last - first));
            for (std::size_t i = first; i < last; ++i)
                if (isAsciiLetterOrDigit(surface[i]))
                    normalized.append(QLatin1Char(char(surface[i] >= 'A' && surface[i] <= 'Z' ? surface[i] + 32 : surface[i])));
        } else {
            normalized = WordStudyService::normalizeWord(QString::fromUtf8(surface.data(), qsizetype(surface.size())));
        }
        const quint32 index = internedString(normalized);
        _normalizedBySurface.emplace(surface, index);
        return index;
    }

    // Looks up the raw bytes first, so a number that comes back many times is decoded from UTF-8
    // once. As in normalizedIndex, the bytes must lie in the book's buffer.
    quint32 interned(std::string_view value)
    {
        if (value.empty())
            return 0;
        const auto known = _byBytes.find(value);
        if (known != _byBytes.end())
            return known->second;
        const quint32 index = internedString(QString::fromUtf8(value.data(), qsizetype(value.size())));
        _byBytes.emplace(value, index);
        return index;
    }

    // The book's list starts with the empty string at 0, so the first real string gets index 1 and
    // 0 stays free to mean none.
    quint32 internedString(const QString &value)
    {
        if (value.isEmpty())
            return 0;
        const auto known = _byString.constFind(value);
        if (known != _byString.constEnd())
            return *known;
        const quint32 index = quint32(_book._strings.size());
        _book._strings.append(value);
        _byString.insert(value, index);
        return index;
    }

    ParsedUsfmBook &_book;
    // Keys view the book's text, which only grows within its reserved size.
    std::unordered_map<std::string_view, quint32> _normalizedBySurface;
    std::unordered_map<std::string_view, quint32> _byBytes;
    // Surfaces, normalised forms, numbers and "x-src" values share this table, so equal text is
    // stored once whatever its role.
    QHash<QString, quint32> _byString;
};

std::shared_ptr<const ParsedUsfmBook> parseUsfmBook(const QString &content)
{
    const QByteArray bytes = content.toUtf8();
    auto book = std::make_shared<ParsedUsfmBook>();
    UsfmBookBuilder builder(*book, bytes.size());

    int chapter = 0;
    std::optional<int> verse;
    std::string buffer;
    // Ends the open verse. Text before the first chapter line (chapter still 0) and verses with
    // nothing but blanks are dropped, which keeps a stored verse text non-empty. The buffer is
    // emptied in every case.
    const auto flush = [&] {
        if (verse && chapter != 0) {
            if (const std::string_view text = trimmedBytes(buffer); !text.empty())
                builder.addVerse(chapter, *verse, text);
            verse.reset();
        }
        buffer.clear();
    };
    const std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    // `from` may equal the size, where substr still gives an empty line. On the last line it
    // becomes size + 1 and the loop ends.
    for (std::size_t from = 0; from <= all.size();) {
        std::size_t end = all.find('\n', from);
        if (end == std::string_view::npos)
            end = all.size();
        // Trimming also takes off the '\r' of Windows line ends.
        const std::string_view line = trimmedBytes(all.substr(from, end - from));
        from = end + 1;
        if (line.empty())
            continue;
        if (const auto number = markerNumber(line, 'c')) {
            flush();
            // A new chapter closes any verse, so that a heading before its
            // first verse joins none (and a verse before the first chapter
            // takes no text from after it).
            verse.reset();
            if (const std::optional<int> value = readNumber(number->first))
                chapter = *value;
        } else if (const auto number = markerNumber(line, 'v')) {
            flush();
            // A number too large for an int leaves no verse open, so the lines up to the next
            // marker line are passed over.
            verse = readNumber(number->first);
            if (verse)
                buffer = trimmedBytes(number->second);
        } else if (verse) {
            // Other lines join the open verse with their markers kept: "\v 3 In the" and "\q1
            // beginning" become "In the \q1 beginning".
            if (!buffer.empty())
                buffer += ' ';
            buffer += line;
        }
    }
    // The last verse has no marker line after it to close it.
    flush();
    return book;
}

} // namespace lectorio
