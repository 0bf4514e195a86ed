/*
 * Reads lemmas out of JSON text as the parser's events arrive, with no document built. A small
 * state machine follows the nesting: the table, a lemma in it, and the renderings inside the
 * lemma. Fields gather in one working lemma, which goes into the caller's hash when its object
 * closes. The same machine reads a lone lemma object by starting one level further in.
 */
#include "services/lexicon/index/finder_lemma_reader.h"

#include "services/lexicon/index/finder_json_events.h"
#include "utils/shared_strings.h"

namespace lectorio {
namespace {

// Anything the current level does not read is first reported as an empty scalar and then skipped
// whole, with _skipping counting the open containers until it falls back to 0.
class LemmaEvents final : public FinderJsonEvents {
public:
    enum class Level { outside, table, lemma, renderings, done };

    LemmaEvents(QHash<QString, FinderLemma> &lemmas, const FinderStrongIntern &intern, std::optional<QString> single)
        : _lemmas(lemmas), _intern(intern), _single(std::move(single))
    {
    }

    bool key(string_t &key) override
    {
        // Keys inside a skipped container are passed over, so _key stays a name from the level
        // being read. The parser lends its string by non-const reference, which lets it be moved
        // out.
        if (_skipping == 0)
            _key = std::move(key);
        return true;
    }

    bool start_object(std::size_t) override
    {
        if (_skipping > 0) {
            ++_skipping;
            return true;
        }
        switch (_level) {
        case Level::outside:
            // With a single lemma wanted, the outermost object is the lemma itself and its number
            // comes from the caller.
            if (_single)
                beginLemma(*_single);
            else
                _level = Level::table;
            return true;
        case Level::table:
            beginLemma(_intern(QString::fromStdString(_key)));
            return true;
        case Level::lemma:
            if (_key == "e") {
                // A repeated "e" replaces the earlier renderings and does not add to them.
                _lemma.renderings.clear();
                _level = Level::renderings;
                return true;
            }
            break;
        case Level::renderings:
        case Level::done:
            break;
        }
        // This has to come before _skipping is set, since scalar() ignores whatever arrives during
        // a skip. A lemma field holding an object is thereby emptied, and at the outermost level
        // an array ends the reading.
        otherKind();
        _skipping = 1;
        return true;
    }

    bool start_array(std::size_t) override
    {
        if (_skipping == 0)
            otherKind();
        ++_skipping;
        return true;
    }

    bool end_object() override { return end(); }
    bool end_array() override { return end(); }

    [[nodiscard]] bool readOne() const { return _readOne; }

protected:
    bool scalar(const FinderScalar &value) override
    {
        if (_skipping > 0)
            return true;
        switch (_level) {
        case Level::outside:
            _level = Level::done;
            break;
        case Level::table:
            // The last value of a number is the one read, and this one is no lemma.
            _lemmas.remove(QString::fromStdString(_key));
            break;
        case Level::lemma:
            setField(value);
            break;
        case Level::renderings:
            _lemma.renderings.insert(_translations(_key), value.text);
            break;
        case Level::done:
            break;
        }
        return true;
    }

private:
    bool end()
    {
        if (_skipping > 0) {
            --_skipping;
            return true;
        }
        if (_level == Level::renderings) {
            _level = Level::lemma;
        } else if (_level == Level::lemma) {
            // Inserting replaces an earlier lemma of the same number, so of duplicate keys the
            // last one stands.
            _lemmas.insert(_lemma.strong, std::move(_lemma));
            _readOne = true;
            _level = _single ? Level::done : Level::table;
        } else {
            _level = Level::done;
        }
        return true;
    }

    void beginLemma(QString strong)
    {
        _lemma = FinderLemma{.strong = std::move(strong)};
        _level = Level::lemma;
    }

    // A value of another kind than the level reads: the lemma or field it
    // stands for reads as missing or empty.
    void otherKind() { scalar({}); }

    void setField(const FinderScalar &value)
    {
        // Field names are one character long; the test also keeps front() from being called on an
        // empty key.
        if (_key.size() != 1)
            return;
        switch (_key.front()) {
        case 'l': _lemma.lemma = value.text; break;
        case 't': _lemma.translit = value.text; break;
        case 'a': _lemma.altTranslit = value.text; break;
        case 'g': _lemma.gloss = value.text; break;
        case 'p': _lemma.pronunciation = value.text; break;
        // Text, a boolean or a number outside int has no integer and counts as 0; even "12" in
        // quotes gives 0, while a bare 12 gives 12.
        case 'n': _lemma.count = value.integer.value_or(0); break;
        case 'e': _lemma.renderings.clear(); break;
        default: break;
        }
    }

    QHash<QString, FinderLemma> &_lemmas;
    const FinderStrongIntern &_intern;
    std::optional<QString> _single;
    SharedStrings _translations;
    Level _level = Level::outside;
    std::string _key;
    FinderLemma _lemma;
    bool _readOne = false;
};

} // namespace

bool readFinderLemmaTable(std::string_view json, QHash<QString, FinderLemma> &lemmas, const FinderStrongIntern &intern)
{
    // The events object keeps references to `lemmas` and `intern`, so both must outlive the parse.
    // Lemmas finished before a syntax error stay in the hash even though the result is false.
    LemmaEvents events(lemmas, intern, std::nullopt);
    return nlohmann::json::sax_parse(json.begin(), json.end(), &events);
}

std::optional<FinderLemma> readFinderLemma(const QString &strong, std::string_view json)
{
    QHash<QString, FinderLemma> read;
    // Meets the constructor's need for a function; it is not called here, because the number is
    // taken from `strong` and not from a key.
    const FinderStrongIntern same = [](QString text) { return text; };
    LemmaEvents events(read, same, strong);
    // Both tests are needed: valid JSON such as [] parses without giving a lemma, and a lemma
    // followed by stray text is stored before the parse fails.
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &events) || !events.readOne())
        return std::nullopt;
    return read.take(strong);
}

} // namespace lectorio
