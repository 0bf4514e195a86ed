/*
 * Strips English suffixes in a fixed order of steps, each working on the word the step before
 * left. A step asks whether the word ends in a suffix, which also marks the cut in front of it,
 * then measures the part up to the cut to decide whether the suffix may go or change. The word is
 * shortened by moving its end index, so letters beyond that index can be stale and must not be
 * read.
 */
#include "features/bible_search/application/porter_stem.h"

#include <array>
#include <utility>
#include <vector>

namespace lectorio {
namespace {

using Rule = std::pair<const char *, const char *>;

// The first matching suffix wins, so a longer one must stand before any shorter one that ends it:
// "ational" before "tional", "ization" before "ation".
constexpr std::array<Rule, 21> kStep2{{{"ational", "ate"}, {"tional", "tion"}, {"enci", "ence"}, {"anci", "ance"},
                                       {"izer", "ize"},     {"bli", "ble"},     {"alli", "al"},    {"entli", "ent"},
                                       {"eli", "e"},        {"ousli", "ous"},   {"ization", "ize"}, {"ation", "ate"},
                                       {"ator", "ate"},     {"alism", "al"},    {"iveness", "ive"}, {"fulness", "ful"},
                                       {"ousness", "ous"},  {"aliti", "al"},    {"iviti", "ive"},  {"biliti", "ble"},
                                       {"logi", "log"}}};

constexpr std::array<Rule, 7> kStep3{{{"icate", "ic"},
                                      {"ative", ""},
                                      {"alize", "al"},
                                      {"iciti", "ic"},
                                      {"ical", "ic"},
                                      {"ful", ""},
                                      {"ness", ""}}};

// Here too order matters: "ement" comes before "ment", and "ment" before "ent".
constexpr std::array<const char *, 19> kStep4{"al",  "ance", "ence", "er",  "ic",  "able", "ible",
                                              "ant", "ement", "ment", "ent", "ion", "ou",   "ism",
                                              "ate", "iti",  "ous",  "ive", "ize"};

// The stemmer's state: the word, its end k (inclusive) and the cut j.
class Porter final {
public:
    explicit Porter(const QString &word) : _b(word), _k(int(word.size()) - 1) { classifyFrom(0); }

    QString stem()
    {
        step1ab();
        step1c();
        // A word may be down to one letter by now, as "ies" becomes "i"; the later steps are
        // skipped for it.
        if (_k > 0) {
            replaceFirst(kStep2);
            replaceFirst(kStep3);
            step4();
            step5();
        }
        return _b.left(_k + 1);
    }

private:
    [[nodiscard]] char16_t at(int i) const { return _b.at(i).unicode(); }

    [[nodiscard]] bool cons(int i) const { return _consonant[std::size_t(i)]; }

    // Whether each letter from i on is a consonant. Kept in a table because
    // a "y" depends on the letter before it: asked letter by letter, a long
    // run of "y" would cost its length at every step.
    void classifyFrom(int i)
    {
        _consonant.resize(std::size_t(_b.size()));
        for (; i < int(_b.size()); ++i) {
            switch (at(i)) {
            case 'a':
            case 'e':
            case 'i':
            case 'o':
            case 'u':
                _consonant[std::size_t(i)] = false;
                break;
            case 'y':
                _consonant[std::size_t(i)] = i == 0 || !_consonant[std::size_t(i) - 1];
                break;
            default:
                _consonant[std::size_t(i)] = true;
            }
        }
    }

    // The number of vowel-consonant sequences in b[0..j].
    [[nodiscard]] int m() const
    {
        int n = 0;
        int i = 0;
        while (i <= _j && cons(i))
            ++i;
        while (true) {
            while (i <= _j && !cons(i))
                ++i;
            if (i > _j)
                return n;
            while (i <= _j && cons(i))
                ++i;
            ++n;
            if (i > _j)
                return n;
        }
    }

    [[nodiscard]] bool vowelInStem() const
    {
        for (int i = 0; i <= _j; ++i)
            if (!cons(i))
                return true;
        return false;
    }

    [[nodiscard]] bool doubleConsonant(int i) const { return i >= 1 && at(i) == at(i - 1) && cons(i); }

    // True for consonant, vowel, consonant ending at i, as in "hop". The last letter must not be
    // w, x or y, so "fixing" becomes "fix" and not "fixe".
    [[nodiscard]] bool cvc(int i) const
    {
        if (i < 2 || !cons(i) || cons(i - 1) || !cons(i - 2))
            return false;
        const char16_t c = at(i);
        return c != 'w' && c != 'x' && c != 'y';
    }

    // Sets the cut j only on a match; after a failed test the earlier cut still stands, and
    // step1ab relies on that.
    bool ends(const char *suffix)
    {
        const int length = int(qstrlen(suffix));
        if (length > _k + 1)
            return false;
        if (QStringView(_b).mid(_k - length + 1, length) != QLatin1String(suffix))
            return false;
        _j = _k - length;
        return true;
    }

    // Replaces the letters after the cut. "relational" cut at j = 2 becomes "relate" with k = 5.
    // The consonant table is redone from the first new letter, since later entries have shifted.
    void setTo(const char *replacement)
    {
        const QLatin1String with(replacement);
        _b.replace(_j + 1, _k - _j, with);
        _k = _j + int(with.size());
        classifyFrom(_j + 1);
    }

    void replaceIfMeasured(const char *replacement)
    {
        if (m() > 0)
            setTo(replacement);
    }

    // A match ends the search even when the measure forbids the change: "rational" matches
    // "ational" with only "r" before it and stays whole, and "tional" is not tried.
    template <std::size_t N> void replaceFirst(const std::array<Rule, N> &rules)
    {
        for (const auto &[suffix, replacement] : rules) {
            if (ends(suffix)) {
                replaceIfMeasured(replacement);
                return;
            }
        }
    }

    // Plurals go first: "caresses" to "caress", "ponies" to "poni", "cats" to "cat". Then "agreed"
    // becomes "agree", while "feed" stays, because "f" has measure 0 and the "ed" test is skipped.
    void step1ab()
    {
        if (at(_k) == 's') {
            if (ends("sses"))
                _k -= 2;
            else if (ends("ies"))
                setTo("i");
            else if (at(_k - 1) != 's')
                --_k;
        }
        if (ends("eed")) {
            if (m() > 0)
                --_k;
        } else if ((ends("ed") || ends("ing")) && vowelInStem()) {
            // The end now equals the cut, so m() below measures the whole remaining word.
            // "hopping" becomes "hop", "falling" keeps its double l, and "filing" gets its e back
            // as "file".
            _k = _j;
            if (ends("at")) {
                setTo("ate");
            } else if (ends("bl")) {
                setTo("ble");
            } else if (ends("iz")) {
                setTo("ize");
            } else if (doubleConsonant(_k)) {
                const char16_t c = at(_k);
                if (c != 'l' && c != 's' && c != 'z')
                    --_k;
            } else if (m() == 1 && cvc(_k)) {
                setTo("e");
            }
        }
    }

    // "happy" becomes "happi", but "sky" stays, having no vowel before the y. The table is
    // refreshed because y may have been a consonant, as in "enjoy", and i is a vowel.
    void step1c()
    {
        if (ends("y") && vowelInStem()) {
            _b[_k] = QLatin1Char('i');
            classifyFrom(_k);
        }
    }

    // Drops one suffix if a measure above 1 remains. "adoption" loses "ion" because a t precedes
    // it; "cement" matches "ement" after just "c", stays whole and tries no shorter suffix.
    void step4()
    {
        for (const char *suffix : kStep4) {
            if (!ends(suffix))
                continue;
            if (qstrcmp(suffix, "ion") == 0 && (_j < 0 || (at(_j) != 's' && at(_j) != 't')))
                return;
            if (m() > 1)
                _k = _j;
            return;
        }
    }

    // Measures the whole word. "probate" (2) loses its e; "cease" (1) does too, but "rate" (1)
    // keeps it because "rat" is consonant, vowel, consonant. The cut may stay on a dropped e, as a
    // final vowel adds nothing to the measure.
    void step5()
    {
        _j = _k;
        if (at(_k) == 'e') {
            const int measure = m();
            if (measure > 1 || (measure == 1 && !cvc(_k - 1)))
                --_k;
        }
        if (at(_k) == 'l' && doubleConsonant(_k) && m() > 1)
            --_k;
    }

    QString _b;
    int _k;
    int _j = 0;
    std::vector<bool> _consonant;
};

} // namespace

QString porterStem(const QString &word)
{
    if (word.size() < 3)
        return word;
    return Porter(word).stem();
}

} // namespace lectorio
