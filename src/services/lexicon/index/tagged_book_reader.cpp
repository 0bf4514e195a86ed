// parseTaggedBook: the book's JSON read as events, straight into verses. A
// book holds hundreds of thousands of tokens; building the whole document
// first and copying each string out of it cost most of a first read.

#include "services/lexicon/index/finder_json_events.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace lectorio {
namespace {

// What a key names: its number when it is one, the key itself to keep the
// document's order among keys of one number, and whether it was last.
template <typename Value> struct NumberedEntry {
    int number = 0;
    std::string key;
    Value value;
};

// Entries by number, a key written twice keeping its last value.
template <typename Value> std::vector<NumberedEntry<Value>> inNumericOrder(std::vector<NumberedEntry<Value>> entries)
{
    std::unordered_map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < entries.size(); ++i)
        last[entries[i].key] = i;
    std::vector<NumberedEntry<Value>> kept;
    kept.reserve(last.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (last.at(entries[i].key) == i)
            kept.push_back(std::move(entries[i]));
    std::sort(kept.begin(), kept.end(),
              [](const auto &a, const auto &b) { return a.number != b.number ? a.number < b.number : a.key < b.key; });
    return kept;
}

using VerseEntry = NumberedEntry<QList<LexemeToken>>;
using ChapterEntry = NumberedEntry<std::vector<VerseEntry>>;

// The levels are the book, a chapter, a verse's token list, a token, and
// whatever a token's element holds (which reads as an empty element).
class TaggedBookEvents final : public FinderJsonEvents {
public:
    [[nodiscard]] bool isBook() const { return _book; }

    [[nodiscard]] QList<LexemeVerse> verses()
    {
        QList<LexemeVerse> verses;
        for (ChapterEntry &chapter : inNumericOrder(std::move(_chapters)))
            for (VerseEntry &verse : inNumericOrder(std::move(chapter.value)))
                if (!verse.value.isEmpty())
                    verses.push_back({.chapter = chapter.number, .verse = verse.number, .tokens = std::move(verse.value)});
        return verses;
    }

    bool key(string_t &key) override
    {
        if (_skipping == 0 && _depth <= 2)
            _key = key;
        return true;
    }

    bool string(string_t &value) override
    {
        if (_skipping > 0 || _depth != 4)
            return element({});
        // Forms, numbers and codes repeat across a book: each text is made once.
        const auto [found, made] = _texts.try_emplace(value);
        if (made)
            found->second = QString::fromStdString(value);
        return element(found->second);
    }

    bool start_object(std::size_t) override
    {
        if (_skipping == 0 && _depth == 0) {
            _depth = 1;
            _book = true;
            return true;
        }
        if (_skipping == 0 && _depth == 1 && enter(_chapterNumber)) {
            _chapters.push_back({*_chapterNumber, _key, {}});
            _depth = 2;
            return true;
        }
        return skip();
    }

    bool start_array(std::size_t) override
    {
        if (_skipping == 0 && _depth == 2 && enter(_verseNumber)) {
            _chapters.back().value.push_back({*_verseNumber, _key, {}});
            _depth = 3;
            return true;
        }
        if (_skipping == 0 && _depth == 3) {
            _token.clear();
            _depth = 4;
            return true;
        }
        return skip();
    }

    bool end_object() override { return leaveContainer(); }
    bool end_array() override
    {
        if (_skipping == 0 && _depth == 4)
            finishToken();
        return leaveContainer();
    }

protected:
    bool scalar(const FinderScalar &value) override { return element(value.text); }

private:
    // The key just read as a number: its container is read, else skipped.
    bool enter(std::optional<int> &number)
    {
        number = parseTaggedInteger(_key);
        return number.has_value();
    }

    bool skip()
    {
        if (_skipping == 0)
            element({}); // a container where a token's element belongs reads as empty
        ++_skipping;
        return true;
    }

    bool element(const QString &text)
    {
        if (_skipping == 0 && _depth == 4)
            _token.push_back(text);
        return true;
    }

    void finishToken()
    {
        if (_token.empty() || _token.front().isEmpty())
            return;
        const auto at = [this](std::size_t position) { return position < _token.size() ? _token[position] : QString(); };
        const std::optional<int> editions = parseTaggedInteger(at(5).toStdString());
        _chapters.back().value.back().value.push_back(LexemeToken{.form = at(0),
                                                                  .strong = at(1),
                                                                  .morph = at(2),
                                                                  .gloss = at(3),
                                                                  .translit = at(4),
                                                                  .editions = editions.value_or(kAllGreekEditions)});
    }

    bool _book = false;
    std::string _key;
    std::optional<int> _chapterNumber;
    std::optional<int> _verseNumber;
    std::vector<QString> _token;
    std::vector<ChapterEntry> _chapters;
    std::unordered_map<std::string, QString> _texts;
};

} // namespace

QList<LexemeVerse> parseTaggedBook(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (!json::depthWithin(utf8))
        return {};
    TaggedBookEvents events;
    if (!nlohmann::json::sax_parse(utf8.constBegin(), utf8.constEnd(), &events) || !events.isBook())
        return {};
    return events.verses();
}

} // namespace lectorio
