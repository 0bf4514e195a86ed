#include "osis_verse_renderer.h"

#include <cctype>

namespace lectorio::bible_import {

namespace {

struct Tag {
    std::string_view name;
    std::string_view attributes;
    bool closing = false;
    bool selfClosing = false;
};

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
    void space() { _pendingSpace = true; }
    void wordBreak() { _pendingBreak = true; }

    void append(std::string_view chunk)
    {
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            const char c = chunk[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                _pendingSpace = true;
                continue;
            }
            if (!_out.empty() && (_pendingSpace || (_pendingBreak && !closesWord(chunk.substr(i)))))
                _out.push_back(' ');
            _pendingSpace = _pendingBreak = false;
            _out.push_back(c);
        }
    }

    [[nodiscard]] const std::string &text() const { return _out; }

private:
    // Punctuation that follows a word directly.
    static bool closesWord(std::string_view rest)
    {
        static constexpr std::string_view kClosers[] = {",", ".", ";", ":", "!", "?", ")", "]", "\u2019", "\u201D"};
        for (std::string_view closer : kClosers)
            if (rest.substr(0, closer.size()) == closer)
                return true;
        return false;
    }

    std::string _out;
    bool _pendingSpace = false;
    bool _pendingBreak = false;
};

void appendDecoded(PlainText &out, std::string_view text)
{
    static constexpr std::string_view kPilcrow = "\u00B6";
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kPilcrow.size()) == kPilcrow) {
            i += kPilcrow.size();
            continue;
        }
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
    out.append(decoded);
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
    if (title.empty() || title.find(' ') != std::string::npos)
        return false;
    for (char c : title)
        if (std::islower(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

RenderedVerse renderVerse(std::string_view osis, const VerseContext &context)
{
    PlainText body;
    PlainText superscription;
    int skipDepth = 0;      // inside a note or a heading that is not kept
    bool inTitle = false;   // inside a kept superscription
    std::size_t i = 0;
    while (i < osis.size()) {
        const std::size_t lt = osis.find('<', i);
        const std::string_view text = osis.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        if (!text.empty() && skipDepth == 0)
            appendDecoded(inTitle ? superscription : body, text);
        if (lt == std::string_view::npos)
            break;
        const std::size_t gt = osis.find('>', lt);
        if (gt == std::string_view::npos)
            break;
        const Tag tag = parseTag(osis.substr(lt + 1, gt - lt - 1));
        i = gt + 1;

        // What follows the end of a chapter belongs to no verse (a module's
        // glossary, the next book's introduction).
        if (tag.name == "chapter" && !attribute(tag.attributes, "eID").empty())
            break;

        const bool hidden = tag.name == "note" || tag.name == "speaker" || tag.name == "title";
        if (hidden && !tag.selfClosing) {
            if (tag.closing) {
                if (skipDepth > 0)
                    --skipDepth;
                else
                    inTitle = false;
                body.wordBreak();
                continue;
            }
            const bool superscriptionTitle = tag.name == "title" && context.verse == 1 &&
                                             attribute(tag.attributes, "type") == "psalm" && skipDepth == 0 &&
                                             !inTitle;
            if (superscriptionTitle)
                inTitle = true;
            else
                ++skipDepth;
            continue;
        }
        if (breaksWords(tag.name))
            (inTitle ? superscription : body).wordBreak();
    }

    RenderedVerse verse;
    const std::string &title = superscription.text();
    if (!title.empty() && !isAcrosticHeading(title))
        verse.text = "[" + title + "] " + body.text();
    else
        verse.text = body.text();
    return verse;
}

} // namespace lectorio::bible_import
