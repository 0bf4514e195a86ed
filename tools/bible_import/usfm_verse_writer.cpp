/*
 * Rewrites plain verse text as USFM with word markers, additions and footnotes, leaving every byte
 * of the text itself in place. writeUsfmText resolves each word's marks, cuts the text into
 * whitespace-separated chunks, and then copies the text from left to right, inserting markup as it
 * goes. All positions are byte offsets into the same text, and the words must come in text order
 * without overlapping, since the cursors only move forward. The other two public functions clean
 * module text of foreign markers, one of them for use inside footnotes.
 */
#include "usfm_verse_writer.h"

#include <algorithm>
#include <cctype>

namespace lectorio::bible_import {
namespace {

// The cast is needed for UTF-8 text, whose bytes above 127 may be negative as char, which
// std::isspace does not allow.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Ranges exclude their end, so 0 to 4 and 4 to 8 touch without overlapping.
bool overlaps(std::size_t start, std::size_t end, std::size_t otherStart, std::size_t otherEnd)
{
    return start < otherEnd && otherStart < end;
}

// `strong` points into the UsfmMarks given to markOf, which must outlive the mark; null means the
// word has no number.
struct WordMark {
    const std::string *strong = nullptr;
    bool added = false;
};

// A partial overlap is enough, and where several tagged ranges meet the word the first in the list
// wins.
WordMark markOf(const VerseWord &word, const UsfmMarks &marks)
{
    WordMark mark;
    for (const auto &tagged : marks.tagged)
        if (overlaps(word.byteStart, word.byteEnd, tagged.start, tagged.end)) {
            mark.strong = &tagged.strong;
            break;
        }
    for (const auto &range : marks.added)
        if (overlaps(word.byteStart, word.byteEnd, range.start, range.end)) {
            mark.added = true;
            break;
        }
    return mark;
}

// A run of the text between whitespace, with the reader's words it holds.
struct Chunk {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t firstWord = 0;
    std::size_t wordCount = 0;
    // One added word marks the whole chunk, so punctuation attached to it falls inside the
    // addition as well.
    bool added = false;
};

std::vector<Chunk> chunksOf(std::string_view text, const std::vector<VerseWord> &words,
                            const std::vector<WordMark> &wordMarks)
{
    std::vector<Chunk> chunks;
    // Runs on across chunks and never goes back, so each word is given to at most one chunk. A
    // word reaching over whitespace belongs to the first chunk it meets.
    std::size_t word = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (isBlank(text[at])) {
            ++at;
            continue;
        }
        Chunk chunk{.start = at};
        while (at < text.size() && !isBlank(text[at]))
            ++at;
        chunk.end = at;
        while (word < words.size() && words[word].byteEnd <= chunk.start)
            ++word;
        chunk.firstWord = word;
        while (word < words.size() && words[word].byteStart < chunk.end) {
            chunk.added = chunk.added || wordMarks[word].added;
            ++word;
        }
        chunk.wordCount = word - chunk.firstWord;
        chunks.push_back(chunk);
    }
    return chunks;
}

// A tagged word becomes "\w God|strong="H0430"\w*". A word without attributes keeps the bar, as in
// "\w and|\w*".
void appendWord(std::string &out, std::string_view surface, const WordMark &mark, bool addedWordsHaveNoSource)
{
    out += "\\w ";
    out += surface;
    out += '|';
    if (mark.strong) {
        out += "strong=\"";
        out += *mark.strong;
        out += '"';
    }
    // The leading space separates this from a strong attribute and is left out when there is none.
    if (mark.added && addedWordsHaveNoSource)
        out += mark.strong ? " x-src=\"none\"" : "x-src=\"none\"";
    out += "\\w*";
}

} // namespace

std::string withoutUsfmMarkers(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // "\nd", "\+nd*": a marker of another format left in the module's text.
        std::size_t end = i + 1;
        if (end < text.size() && text[end] == '+')
            ++end;
        while (end < text.size() && std::islower(static_cast<unsigned char>(text[end])))
            ++end;
        if (end < text.size() && text[end] == '*')
            ++end;
        // One short of the marker's end, because the loop adds one. Whitespace after a marker is
        // kept, and a lone backslash is dropped.
        i = end - 1;
    }
    return out;
}

std::string footnoteText(std::string_view text)
{
    std::string out;
    bool pendingSpace = false;
    for (const char c : withoutUsfmMarkers(text)) {
        if (isBlank(c)) {
            pendingSpace = true;
            continue;
        }
        // The space is written just before the next visible character, so whitespace at either end
        // disappears and "  a   b " becomes "a b".
        if (pendingSpace && !out.empty())
            out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

std::string writeUsfmText(std::string_view text, const std::vector<VerseWord> &words, const UsfmMarks &marks,
                          bool addedWordsHaveNoSource)
{
    std::vector<WordMark> wordMarks;
    wordMarks.reserve(words.size());
    for (const VerseWord &word : words)
        wordMarks.push_back(markOf(word, marks));
    const std::vector<Chunk> chunks = chunksOf(text, words, wordMarks);

    // A note goes to the first whitespace (or the end) at or after its place.
    std::vector<std::pair<std::size_t, const std::string *>> notes;
    for (const auto &note : marks.notes) {
        // A place beyond the text counts as its end. In "God said" a note at 2 moves to 3, so it
        // never splits a chunk.
        std::size_t at = std::min(note.at, text.size());
        while (at < text.size() && !isBlank(text[at]))
            ++at;
        if (!note.text.empty())
            notes.emplace_back(at, &note.text);
    }
    // Stable, so notes that land on the same place keep the order they were given in.
    std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    auto nextNote = notes.begin();
    // nextNote is shared between calls, so each note is written once, provided the calls come with
    // rising positions.
    const auto writeNotesUpTo = [&](std::string &out, std::size_t at) {
        for (; nextNote != notes.end() && nextNote->first <= at; ++nextNote) {
            out += "\\f + \\ft ";
            out += *nextNote->second;
            out += "\\f*";
        }
    };

    std::string out;
    out.reserve(text.size() * 3);
    std::size_t written = 0;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const Chunk &chunk = chunks[c];
        out.append(text.substr(written, chunk.start - written));
        // The marker opens at the first of a run of added chunks and closes after the last, so the
        // whitespace between them lies inside a single addition.
        if (chunk.added && (c == 0 || !chunks[c - 1].added))
            out += "\\add ";
        std::size_t at = chunk.start;
        for (std::size_t w = chunk.firstWord; w < chunk.firstWord + chunk.wordCount; ++w) {
            const VerseWord &word = words[w];
            // Clamped to the chunk so that no marker contains whitespace. If a word covers 0 to 9
            // and its chunk ends at 4, bytes 0 to 4 are marked and the rest is copied as plain
            // text.
            const std::size_t start = std::max(word.byteStart, chunk.start);
            const std::size_t end = std::min(word.byteEnd, chunk.end);
            out.append(text.substr(at, start - at));
            appendWord(out, text.substr(start, end - start), wordMarks[w], addedWordsHaveNoSource);
            at = end;
        }
        // Copies what follows the last word, such as a comma, or the entire chunk when it holds no
        // word.
        out.append(text.substr(at, chunk.end - at));
        if (chunk.added && (c + 1 == chunks.size() || !chunks[c + 1].added))
            out += "\\add*";
        writeNotesUpTo(out, chunk.end);
        written = chunk.end;
    }
    out.append(text.substr(written));
    // Catches the notes past the last chunk, in trailing whitespace or in a text without any
    // chunk.
    writeNotesUpTo(out, text.size());
    return out;
}

} // namespace lectorio::bible_import
