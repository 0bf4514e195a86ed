/*
 * Turns the raw OSIS markup of one verse into display text and, when asked, its study-source form.
 * renderVerse makes a single pass over the tags and writes to two PlainText buffers, one for the
 * body and one for a kept superscription, while a depth count skips notes and other headings. Line
 * starts, divine names and study-source spans are held as anchors during the pass, because the
 * byte where the next character will land is not yet known. Only after the pass, once the divine
 * names are in capitals, is the body split into words and are the anchors turned into word indexes
 * and marks.
 */
#include "osis_verse_renderer.h"

#include "usfm_verse_writer.h"
#include "verse_words.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace lectorio::bible_import {

namespace {

// The views point into the OSIS string being rendered, so a Tag must not outlive it.
struct Tag {
    std::string_view name;
    std::string_view attributes;
    bool closing = false;
    bool selfClosing = false;
};

// Takes what stands between the angle brackets: l level="2" sID="x"/ gives the name l, selfClosing
// set, and attributes that still begin with their space. attribute() needs that space to find the
// first of them.
Tag parseTag(std::string_view inner)
{
    Tag tag;
    if (!inner.empty() && inner.front() == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    if (!inner.empty() && inner.back() == '/') {
        tag.selfClosing = true;
        inner.remove_suffix(1);
    }
    std::size_t end = 0;
    while (end < inner.size() && !std::isspace(static_cast<unsigned char>(inner[end])))
        ++end;
    tag.name = inner.substr(0, end);
    tag.attributes = inner.substr(end);
    return tag;
}

// The leading space in the search keeps a name from matching the tail of a longer one: ID is not
// found in sID. A missing attribute, an empty one and one without its closing quote all come back
// empty, so callers cannot tell them apart.
std::string_view attribute(std::string_view attributes, std::string_view name)
{
    const std::string needle = " " + std::string(name) + "=\"";
    const std::size_t at = attributes.find(needle);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = at + needle.size();
    const std::size_t end = attributes.find('"', start);
    return end == std::string_view::npos ? std::string_view{} : attributes.substr(start, end - start);
}

// Text that collapses whitespace and keeps words apart where markup alone
// separated them (a footnote between two words, the end of a poetic line).
class PlainText {
public:
    static constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

    // Neither request writes anything by itself: append() settles both at the next visible
    // character, so the text neither starts nor ends with a blank.
    void space() { _pendingSpace = true; }
    void wordBreak() { _pendingBreak = true; }

    // A place in the text, fixed at the byte offset of the next character
    // written (after the space that may precede it); kNowhere when none follows.
    std::size_t anchor()
    {
        // Anchors still waiting are listed apart, so append() need not look through those already
        // fixed. Several may wait together and get the same offset.
        _unresolved.push_back(_anchors.size());
        _anchors.push_back(kNowhere);
        return _anchors.size() - 1;
    }
    [[nodiscard]] std::size_t anchorOffset(std::size_t anchor) const { return _anchors[anchor]; }
    // Leaves out a space still pending, so a span ended here stops right after its last character.
    [[nodiscard]] std::size_t size() const { return _out.size(); }

    void append(std::string_view chunk)
    {
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            const char c = chunk[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                _pendingSpace = true;
                continue;
            }
            // Real whitespace gives a space before anything, a word break only before what does
            // not close a word: after "day" and a break, "," gives "day," but "and" gives "day
            // and". Runs of whitespace, even across chunks, come down to one space.
            if (!_out.empty() && (_pendingSpace || (_pendingBreak && !closesWord(chunk.substr(i)))))
                _out.push_back(' ');
            _pendingSpace = _pendingBreak = false;
            // Done after the space is written and before the character is, so the size is the
            // offset of the character itself.
            for (std::size_t anchor : _unresolved)
                _anchors[anchor] = _out.size();
            _unresolved.clear();
            _out.push_back(c);
        }
    }

    [[nodiscard]] const std::string &text() const { return _out; }

    // ASCII letters only: the byte offsets of everything stay as they are.
    void upperCase(std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < std::min(to, _out.size()); ++i)
            _out[i] = char(std::toupper(static_cast<unsigned char>(_out[i])));
    }

private:
    // Punctuation that follows a word directly.
    static bool closesWord(std::string_view rest)
    {
        // The last two take several bytes in UTF-8, so the rest of the chunk is compared by prefix
        // and not by a single character.
        static constexpr std::string_view kClosers[] = {",", ".", ";", ":", "!", "?", ")", "]", "\u2019", "\u201D"};
        for (std::string_view closer : kClosers)
            if (rest.substr(0, closer.size()) == closer)
                return true;
        return false;
    }

    std::string _out;
    std::vector<std::size_t> _anchors;
    std::vector<std::size_t> _unresolved;
    bool _pendingSpace = false;
    bool _pendingBreak = false;
};

// One pass that does not read its own output again: "&amp;lt;" becomes "&lt;" and not "<". An
// ampersand that starts none of the five entities, a numeric reference included, is copied as it
// stands.
std::string decodeEntities(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            static constexpr std::pair<std::string_view, char> kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (const auto &[entity, character] : kEntities) {
                if (text.substr(i, entity.size()) == entity) {
                    decoded.push_back(character);
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        decoded.push_back(text[i++]);
    }
    return decoded;
}

// Gives whether the text held a pilcrow, which is dropped.
bool appendDecoded(PlainText &out, std::string_view text)
{
    static constexpr std::string_view kPilcrow = "\u00B6";
    std::string kept;
    bool pilcrow = false;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(kPilcrow, from);
        kept.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            break;
        pilcrow = true;
        from = at + kPilcrow.size();
    }
    // Decoding comes first, so that withoutUsfmMarkers sees characters that were written as
    // entities too.
    out.append(withoutUsfmMarkers(decodeEntities(kept)));
    return pilcrow;
}

// Elements whose end separates words even without whitespace.
bool breaksWords(std::string_view name)
{
    static constexpr std::string_view kBreaking[] = {"l", "lb", "lg", "div", "p", "milestone", "chapter",
                                                     "verse", "item", "list", "title", "speaker"};
    for (std::string_view breaking : kBreaking)
        if (name == breaking)
            return true;
    return false;
}

// Some modules mark the acrostic letters of Psalm 119 ("ALEPH") like
// superscriptions; a single capitalised word is a heading, not a title.
bool isAcrosticHeading(const std::string &title)
{
    // "ALEPH" is a heading; "A Psalm of David." is not, because of its spaces, and neither is
    // "Maschil", because of its small letters.
    if (title.empty() || title.find(' ') != std::string::npos)
        return false;
    for (char c : title)
        if (std::islower(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A missing level counts as 1, and so does one that is no number, since atoi gives 0 for it and
// the result is never below 1.
int levelOf(std::string_view attributes)
{
    const std::string_view level = attribute(attributes, "level");
    const int value = level.empty() ? 1 : std::atoi(std::string(level).c_str());
    return std::max(value, 1);
}

// The first word at or after a byte offset of the text.
std::ptrdiff_t wordAt(const std::vector<VerseWord> &words, std::size_t offset)
{
    // An offset inside a word finds that word, one on punctuation between words finds the next,
    // and one past the last word gives -1.
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&](const VerseWord &word) { return word.byteEnd > offset; });
    return found == words.end() ? -1 : found - words.begin();
}

struct PendingLine {
    std::size_t anchor;
    int level;
};

// The anchor is an index into the body's anchors, to be looked up, while the end is already a byte
// offset: it is known when the closing tag is read.
struct DivineName {
    std::size_t anchor;
    std::size_t end;
};

// Turns the anchors of the body into word indexes of its text.
void resolveMarks(const PlainText &body, const std::vector<VerseWord> &words, const std::vector<PendingLine> &lines,
                  const std::vector<DivineName> &names, RenderedVerse &verse)
{
    for (const PendingLine &line : lines) {
        const std::size_t offset = body.anchorOffset(line.anchor);
        if (offset == PlainText::kNowhere)
            continue;
        // Two line starts before the same word, as when a line holds no text, leave one entry with
        // the level of the first. A line start with no word after it is dropped.
        if (const std::ptrdiff_t word = wordAt(words, offset); word >= 0
            && (verse.lines.empty() || verse.lines.back().wordIndex != int(word)))
            verse.lines.push_back({int(word), line.level});
    }
    for (const DivineName &name : names) {
        const std::size_t start = body.anchorOffset(name.anchor);
        // A name element without text gets its anchor from whatever is written after it, so its
        // start is not before its end and it marks nothing.
        if (start == PlainText::kNowhere || name.end <= start)
            continue;
        for (std::size_t w = 0; w < words.size(); ++w) {
            const VerseWord &word = words[w];
            if (word.byteEnd <= start || word.byteStart >= name.end)
                continue;
            const std::string_view inWord = std::string_view(body.text()).substr(word.byteStart, word.byteEnd - word.byteStart);
            // The name is cut to its part within this word, then measured in units from the word's
            // start. For "LORD" at one unit a letter, the units run from 0 to 4 and the mark from
            // 1 to 4, leaving the L large. A name of several words is marked in each of them.
            const std::size_t from = std::max(start, word.byteStart) - word.byteStart;
            const std::size_t to = std::min(name.end, word.byteEnd) - word.byteStart;
            const int unitFrom = int(verseUnits(inWord.substr(0, from)));
            const int unitTo = int(verseUnits(inWord.substr(0, to)));
            // A part of one unit has no letters after its first, so there is nothing to draw
            // small.
            if (unitTo > unitFrom + 1)
                verse.smallCaps.push_back({int(w), unitFrom + 1, unitTo});
        }
    }
}

// Where the study-source marks of the text stand while it is written.
struct PendingSpan {
    bool inTitle = false;
    std::size_t anchor = 0;
    std::size_t end = 0;
    std::string strong; // empty for an addition
};

// Gathers spans and notes during the pass; marks() is asked afterwards, once for each buffer, when
// the anchors are fixed. Spans of the body and of the superscription share the lists and are told
// apart by inTitle, because their offsets count in different texts.
class UsfmCollector {
public:
    void open(PlainText &target, bool inTitle, std::string strong)
    {
        _open.push_back({.inTitle = inTitle, .anchor = target.anchor(), .strong = std::move(strong)});
    }
    // Closes the latest span opened; the kind tells a word from an addition.
    void close(const PlainText &target, bool word)
    {
        // Searching from the back lets a word close inside an addition that is still open, and the
        // other way round. With no open span of the kind, the closing tag has no effect.
        for (auto it = _open.rbegin(); it != _open.rend(); ++it)
            if (!it->strong.empty() == word) {
                it->end = target.size();
                _closed.push_back(std::move(*it));
                // A reverse iterator's base() is the element after it, so the iterator is moved on
                // by one to make erase hit the span itself.
                _open.erase(std::next(it).base());
                return;
            }
    }

    // Notes collect their text while the renderer skips it.
    void startNote() { _note.emplace(); }
    [[nodiscard]] bool inNote() const { return _note.has_value(); }
    // The text of the reference is left out of the note until this is called with false.
    void skipReference(bool skip) { _inReference = skip; }
    void noteText(std::string_view text)
    {
        if (_note && !_inReference)
            *_note += decodeEntities(text);
    }
    // A note of a superscription goes before the verse's own words.
    void endNote(const PlainText &body, bool inTitle)
    {
        // The offset comes before any pending space, so the note stands right after the last
        // character written. In a superscription it is 0, an offset in the body and not in the
        // title.
        if (_note)
            _notes.push_back({.at = inTitle ? 0 : body.size(), .text = footnoteText(*_note)});
        _note.reset();
        _inReference = false;
    }

    [[nodiscard]] UsfmMarks marks(const PlainText &target, bool title) const
    {
        UsfmMarks marks;
        for (const PendingSpan &span : _closed) {
            if (span.inTitle != title)
                continue;
            const std::size_t start = target.anchorOffset(span.anchor);
            // Drops spans that enclosed no visible text: their anchor was never fixed, or was
            // fixed by a character written after they closed.
            if (start == PlainText::kNowhere || span.end <= start)
                continue;
            if (span.strong.empty())
                marks.added.push_back({start, span.end});
            else
                marks.tagged.push_back({start, span.end, span.strong});
        }
        // Notes are kept with body offsets, those from the superscription included, so the title's
        // marks carry none.
        if (!title)
            marks.notes = _notes;
        return marks;
    }

private:
    std::vector<PendingSpan> _open;
    std::vector<PendingSpan> _closed;
    std::vector<UsfmMarks::Note> _notes;
    std::optional<std::string> _note;
    bool _inReference = false;
};

// The Strong's number of a "lemma" attribute ("strong:H0430"), or nothing.
std::string strongOfLemma(std::string_view lemma)
{
    static constexpr std::string_view kPrefix = "strong:";
    const std::size_t at = lemma.find(kPrefix);
    if (at == std::string_view::npos)
        return {};
    // Only the first number is taken: "strong:H0853 strong:H0430" gives "H0853".
    const std::string_view rest = lemma.substr(at + kPrefix.size());
    return std::string(rest.substr(0, rest.find(' ')));
}

// Marks tying each word to its number, from the first of the numbers given.
std::vector<UsfmMarks::Tagged> tiedMarks(const std::vector<VerseWord> &words,
                                         std::vector<std::string>::const_iterator ties)
{
    std::vector<UsfmMarks::Tagged> tagged;
    for (const VerseWord &word : words) {
        // An empty number leaves its word unmarked but still uses up its place, which keeps the
        // later words in step. Nothing here checks for the end of the numbers, so the caller must
        // have at least one for each word.
        if (!ties->empty())
            tagged.push_back({word.byteStart, word.byteEnd, *ties});
        ++ties;
    }
    return tagged;
}

} // namespace

RenderedVerse renderVerse(std::string_view osis, const VerseContext &context)
{
    PlainText body;
    PlainText superscription;
    int skipDepth = 0;      // inside a note or a heading that is not kept
    bool inTitle = false;   // inside a kept superscription
    bool pilcrow = false;
    std::vector<PendingLine> lines;
    std::vector<DivineName> names;
    std::optional<std::size_t> openName;
    UsfmCollector usfm;
    std::size_t i = 0;
    while (i < osis.size()) {
        const std::size_t lt = osis.find('<', i);
        const std::string_view text = osis.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        // The append stands before the test of inTitle, so superscription text is written too,
        // while a pilcrow in it starts no paragraph.
        if (!text.empty() && skipDepth == 0 && appendDecoded(inTitle ? superscription : body, text) && !inTitle)
            pilcrow = true;
        if (!text.empty() && skipDepth > 0)
            usfm.noteText(text);
        if (lt == std::string_view::npos)
            break;
        const std::size_t gt = osis.find('>', lt);
        // A "<" with no ">" after it ends the rendering, and the rest of the entry is dropped.
        if (gt == std::string_view::npos)
            break;
        const Tag tag = parseTag(osis.substr(lt + 1, gt - lt - 1));
        i = gt + 1;

        // What follows the end of a chapter belongs to no verse (a module's
        // glossary, the next book's introduction).
        if (tag.name == "chapter" && !attribute(tag.attributes, "eID").empty())
            break;

        // A self-closing tag of these names has no content to hide, so it must not change the
        // depth; it goes on to the checks below.
        const bool hidden = tag.name == "note" || tag.name == "speaker" || tag.name == "title";
        if (hidden && !tag.selfClosing) {
            if (tag.closing) {
                if (skipDepth > 0) {
                    // Only the outermost end closes the note, so elements nested in it keep adding
                    // their text. A closing tag at depth 0 ends the kept superscription instead.
                    if (--skipDepth == 0 && usfm.inNote())
                        usfm.endNote(body, inTitle);
                } else {
                    inTitle = false;
                }
                body.wordBreak();
                continue;
            }
            // Only the first verse can have a superscription, and a title nested in a skipped
            // element or in another title is skipped with it.
            const bool superscriptionTitle = tag.name == "title" && context.verse == 1 &&
                                             attribute(tag.attributes, "type") == "psalm" && skipDepth == 0 &&
                                             !inTitle;
            if (superscriptionTitle) {
                inTitle = true;
            } else {
                if (skipDepth == 0 && tag.name == "note" && context.usfm)
                    usfm.startNote();
                ++skipDepth;
            }
            continue;
        }
        if (skipDepth > 0 && tag.name == "reference")
            usfm.skipReference(!tag.closing && attribute(tag.attributes, "type") == "annotateRef");
        const bool inBody = skipDepth == 0 && !inTitle;
        // Skipped content gets no spans, since its text never reaches either buffer. Self-closing
        // tags are left out because no closing tag would end their span.
        if (context.usfm && skipDepth == 0 && !tag.selfClosing) {
            PlainText &target = inTitle ? superscription : body;
            if (tag.name == "w") {
                if (tag.closing)
                    usfm.close(target, true);
                else if (std::string strong = strongOfLemma(attribute(tag.attributes, "lemma")); !strong.empty())
                    usfm.open(target, inTitle, std::move(strong));
            } else if (tag.name == "transChange") {
                if (tag.closing)
                    usfm.close(target, false);
                else if (attribute(tag.attributes, "type") == "added")
                    usfm.open(target, inTitle, {});
            }
        }
        // A line starts at a start milestone or an opening element.
        if (tag.name == "l" && inBody && !tag.closing
            && (!tag.selfClosing || !attribute(tag.attributes, "sID").empty()))
            lines.push_back({body.anchor(), levelOf(tag.attributes)});
        if (tag.name == "divineName" && inBody && !tag.selfClosing) {
            if (!tag.closing)
                openName = body.anchor();
            else if (openName) {
                // The end is the body's size now, so a name that was opened but never closed is
                // not recorded at all.
                names.push_back({*openName, body.size()});
                openName.reset();
            }
        }
        if (breaksWords(tag.name))
            (inTitle ? superscription : body).wordBreak();
    }

    // The divine name is printed in capitals, its letters after the first
    // drawn small; a few places of the module write it in lower case.
    for (const DivineName &name : names)
        if (const std::size_t start = body.anchorOffset(name.anchor); start != PlainText::kNowhere)
            body.upperCase(start, name.end);

    RenderedVerse verse;
    verse.paragraphStart = pilcrow;
    // The split must come after the capitals, so that words and text agree. The anchors still
    // hold, as changing ASCII letters moves no byte.
    const std::vector<VerseWord> words = verseWords(body.text());
    resolveMarks(body, words, lines, names, verse);
    const std::string &title = superscription.text();
    // An acrostic heading is left out of the text, the study source and the word count that the
    // ties have to match.
    const bool titled = !title.empty() && !isAcrosticHeading(title);
    verse.text = titled ? "[" + title + "] " + body.text() : body.text();
    if (context.usfm) {
        const std::vector<VerseWord> titleWords = titled ? verseWords(title) : std::vector<VerseWord>{};
        UsfmMarks bodyMarks = usfm.marks(body, false);
        UsfmMarks titleMarks = usfm.marks(superscription, true);
        if (context.ties) {
            // tiedMarks steps through the numbers unchecked, so a wrong count has to stop here. A
            // title of 3 words and a body of 10 need 13 numbers: the first 3 go to the title and
            // the body starts at index 3.
            if (context.ties->size() != titleWords.size() + words.size())
                throw std::runtime_error("ties for " + std::to_string(context.ties->size()) + " words of a verse of " +
                                         std::to_string(titleWords.size() + words.size()));
            // Only the word numbers are replaced; additions and notes still come from the module.
            titleMarks.tagged = tiedMarks(titleWords, context.ties->begin());
            bodyMarks.tagged = tiedMarks(words, context.ties->begin() + std::ptrdiff_t(titleWords.size()));
        }
        verse.usfm = writeUsfmText(body.text(), words, bodyMarks, context.addedWordsHaveNoSource);
        if (titled)
            verse.usfm =
                "[" + writeUsfmText(title, titleWords, titleMarks, context.addedWordsHaveNoSource) + "] " + verse.usfm;
    }
    return verse;
}

} // namespace lectorio::bible_import
