#include "verse_words.h"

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
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {lead, 1};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    return {value, length};
}

bool isWordCharacter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\''
           || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF)
           || (c >= 0x300 && c <= 0x36F) || c == 0x200C || c == 0x200D || (c >= 0x370 && c <= 0x3FF)
           || (c >= 0x1F00 && c <= 0x1FFF) || (c >= 0x590 && c <= 0x5FF) || (c >= 0x700 && c <= 0x74F)
           || (c >= 0x2C80 && c <= 0x2CFF);
}

bool isInnerApostrophe(char32_t c) { return c == 0x2019 || c == 0x2BC; }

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
    std::vector<VerseWord> words;
    std::size_t at = 0;
    int unit = 0;
    bool inWord = false;
    while (at < text.size()) {
        const CodePoint c = decodeAt(text, at);
        if (isWordCharacter(c.value)) {
            if (!inWord)
                words.push_back({.byteStart = at, .unitStart = unit});
            inWord = true;
            at += c.bytes;
            unit += units(c.value);
            words.back().byteEnd = at;
            words.back().unitEnd = unit;
            continue;
        }
        // A curly apostrophe joins two word runs into one word.
        if (inWord && isInnerApostrophe(c.value) && at + c.bytes < text.size()
            && isWordCharacter(decodeAt(text, at + c.bytes).value)) {
            at += c.bytes;
            unit += units(c.value);
            continue;
        }
        inWord = false;
        at += c.bytes;
        unit += units(c.value);
    }
    return words;
}

} // namespace lectorio::bible_import
