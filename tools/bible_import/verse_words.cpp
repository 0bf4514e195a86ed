/*
 * Finds words with a tokenizer that counts in UTF-16 and reports them in UTF-8 bytes as well. The
 * text is decoded one code point at a time, and a table filled alongside holds the byte offset of
 * each UTF-16 unit, through which token positions are turned back into bytes.
 */
#include "verse_words.h"

#include "services/bible/original_text/verse_tokens.h"

#include <QString>

namespace lectorio::bible_import {
namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t bytes = 1;
};

// Malformed bytes count as one character each of their own.
CodePoint decodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {lead, 1};
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2
    // 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {lead, 1};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    return {value, length};
}

int units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

} // namespace

int verseUnits(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint c = decodeAt(text, at);
        at += c.bytes;
        count += units(c.value);
    }
    return count;
}

std::vector<VerseWord> verseWords(std::string_view text)
{
    // The text as UTF-16, with the byte offset of every code unit (and of the end).
    QString units;
    std::vector<std::size_t> byteAt;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint c = decodeAt(text, at);
        const char32_t value = c.value;
        for (const QChar unit : QString::fromUcs4(&value, 1)) {
            units.append(unit);
            // Both halves of a surrogate pair get the offset of their code point's first byte.
            byteAt.push_back(at);
        }
        at += c.bytes;
    }
    byteAt.push_back(text.size());

    std::vector<VerseWord> words;
    qsizetype unit = 0;
    for (const VerseInteractiveToken &token : tokenizeVerseText(units)) {
        const qsizetype end = unit + token.text.size();
        if (token.isWord)
            words.push_back({.byteStart = byteAt[std::size_t(unit)],
                             .byteEnd = byteAt[std::size_t(end)],
                             .unitStart = int(unit),
                             .unitEnd = int(end)});
        // Moves past tokens that are no words too: the positions hold only while the tokens cover
        // the text without gaps.
        unit = end;
    }
    return words;
}

} // namespace lectorio::bible_import
