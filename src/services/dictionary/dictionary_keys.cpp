/*
 * Turns a word as it stands in a text into the keys to look up in a dictionary. The word is
 * normalised first, and the suffix rules then rely on lower case and straight apostrophes. English
 * and Spanish each have their own rules, and noun forms are built separately in both directions,
 * singular and plural. The rules only propose spellings, so some results are not words. The
 * normalised word comes first and guesses follow in rule order, without repeats.
 */
#include "services/dictionary/dictionary_keys.h"

#include <QRegularExpression>

#include <array>

namespace lectorio {
namespace {

// Candidates in the order found, each once; a text shorter than two
// characters is never a key.
class CandidateKeyList final {
public:
    void add(const QString &text)
    {
        if (text.size() >= 2 && !_keys.contains(text))
            _keys.append(text);
    }
    [[nodiscard]] QStringList keys() const { return _keys; }

private:
    QStringList _keys;
};

// Callers check the ending or the length first, so the count never exceeds the text.
QString cutEnd(const QString &text, qsizetype count) { return text.left(text.size() - count); }

bool hasSpace(const QString &word) { return word.contains(QLatin1Char(' ')); }

// x, x + "e", and x less a doubled final consonant ("stopp" → "stop", but
// not "fell" → "fel").
void addVerbStem(CandidateKeyList &keys, const QString &x)
{
    // "making" arrives as "mak" and adds "mak" and "make"; "running" arrives as "runn" and adds
    // "runn", "runne" and "run".
    keys.add(x);
    keys.add(x + QLatin1Char('e'));
    if (x.size() >= 3 && x.at(x.size() - 1) == x.at(x.size() - 2)
        && !QStringLiteral("aeiouls").contains(x.at(x.size() - 1)))
        keys.add(cutEnd(x, 1));
}

QStringList englishCandidates(QString w)
{
    CandidateKeyList keys;
    keys.add(w);
    const auto ends = [&w](const char *suffix) { return w.endsWith(QLatin1String(suffix)); };
    // The word itself is shortened, so the rules below, and the length they test, see it without
    // the possessive.
    if (ends("'s")) {
        w = cutEnd(w, 2);
        keys.add(w);
    }
    const qsizetype n = w.size();
    const QString y = QStringLiteral("y");
    // The rules are not exclusive: "cries" gives "cry" here, then "cri" and "crie" from the next
    // two.
    if (ends("ies"))
        keys.add(cutEnd(w, 3) + y);
    if (ends("es"))
        keys.add(cutEnd(w, 2));
    if (ends("s") && !ends("ss"))
        keys.add(cutEnd(w, 1));
    if (ends("ied"))
        keys.add(cutEnd(w, 3) + y);
    if (ends("ed"))
        addVerbStem(keys, cutEnd(w, 2));
    if (ends("ing"))
        addVerbStem(keys, cutEnd(w, 3));
    // Old second-person past forms: "walkedst" gives "walk" and "walke" here, and the later "st"
    // rule adds "walked".
    if (ends("edst") && n > 6)
        addVerbStem(keys, cutEnd(w, 4));
    if (ends("ieth") || ends("iest"))
        keys.add(cutEnd(w, 4) + y);
    // The length limit leaves short words such as "best" alone, while "goeth" gives "go" and
    // "goe".
    if ((ends("eth") || ends("est")) && n >= 5)
        addVerbStem(keys, cutEnd(w, 3));
    if (ends("st") && n >= 5)
        keys.add(cutEnd(w, 2));
    if (ends("ily"))
        keys.add(cutEnd(w, 3) + y);
    if (ends("ly") && n >= 5) {
        keys.add(cutEnd(w, 2));
        keys.add(cutEnd(w, 2) + QLatin1Char('e'));
        // "nobly" gives "nob" and "nobe" above, and only this rule reaches "noble".
        if (ends("bly"))
            keys.add(cutEnd(w, 3) + QStringLiteral("ble"));
    }
    // "happiness" gives "happy" here and "happi" from the rule below.
    if (ends("iness"))
        keys.add(cutEnd(w, 5) + y);
    if (ends("ness") && n > 6)
        keys.add(cutEnd(w, 4));
    if (ends("er") && n >= 5)
        addVerbStem(keys, cutEnd(w, 2));
    // Skipping the first letter keeps "our" and "ours" themselves out. "colours" gives "colors"
    // and then "color".
    if (w.mid(1).contains(QLatin1String("our"))) {
        static const QRegularExpression trailingS(QStringLiteral("s+$"));
        // Replacing edits a string in place, so a copy is used.
        const QString british = QString(w).replace(QLatin1String("our"), QLatin1String("or"));
        keys.add(british);
        keys.add(QString(british).remove(trailingS));
    }
    return keys.keys();
}

// Attached pronouns, longest first: the first that leaves a stem of four
// characters or more is the one cut.
constexpr std::array kSpanishCliticEndings{"melos", "melas", "telos", "telas", "selos", "selas", "noslo",
                                           "nosla", "melo",  "mela",  "telo",  "tela",  "selo",  "sela",
                                           "oslo",  "osla",  "nos",   "les",   "los",   "las",   "me",
                                           "te",    "se",    "le",    "lo",    "la",    "os"};

QString withoutSpanishAccents(QString text)
{
    // Only the acute vowels are mapped, so ñ and ü stay. Lower case is enough because the word was
    // normalised before.
    const QString accented = QStringLiteral("áéíóú");
    const QString plain = QStringLiteral("aeiou");
    for (qsizetype i = 0; i < accented.size(); ++i)
        text.replace(accented.at(i), plain.at(i));
    return text;
}

QStringList spanishCandidates(const QString &w)
{
    CandidateKeyList keys;
    keys.add(w);
    // Both cuts are offered because the ending alone does not tell which is right: "flores" needs
    // "flor", "clases" needs "clase".
    if (w.endsWith(QLatin1String("es"))) {
        keys.add(cutEnd(w, 2));
        keys.add(cutEnd(w, 1));
    } else if (w.endsWith(QLatin1Char('s'))) {
        keys.add(cutEnd(w, 1));
    }
    // Covers the change of z to c in plurals: "luces" gives "luz".
    if (w.endsWith(QLatin1String("ces")))
        keys.add(cutEnd(w, 3) + QLatin1Char('z'));
    for (const char *ending : kSpanishCliticEndings) {
        const QLatin1String suffix(ending);
        if (!w.endsWith(suffix) || w.size() - suffix.size() < 4)
            continue;
        const QString stem = cutEnd(w, suffix.size());
        keys.add(stem);
        // A verb can gain an accent when pronouns are attached: "diciéndomelo" leaves "diciéndo",
        // and this adds "diciendo".
        keys.add(withoutSpanishAccents(stem));
        break;
    }
    return keys.keys();
}

QString stripRepeated(QString text, QChar c)
{
    while (text.startsWith(c))
        text.remove(0, 1);
    while (text.endsWith(c))
        text.chop(1);
    return text;
}

} // namespace

QString DictionaryKeys::normalize(const QString &word)
{
    // Trims only at the two ends, so the inner apostrophe of "don't" and inner hyphens remain; an
    // underscore counts as part of the word.
    static const QRegularExpression edges(QStringLiteral("^[^\\p{L}\\p{N}_]+|[^\\p{L}\\p{N}_]+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString w = word.trimmed().toLower();
    // Curly quotes and backticks become the straight apostrophe that the possessive rules test
    // for.
    w.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\'')).replace(QLatin1Char('`'), QLatin1Char('\''));
    w.remove(edges);
    return stripRepeated(stripRepeated(w, QLatin1Char('\'')), QLatin1Char('-'));
}

QStringList DictionaryKeys::candidates(const QString &language, const QString &word)
{
    const QString w = normalize(word);
    // Blank input and phrases have no candidates.
    if (w.isEmpty() || hasSpace(w))
        return {};
    // Any language code other than "es" gets the English rules.
    return language == QLatin1String("es") ? spanishCandidates(w) : englishCandidates(w);
}

QStringList DictionaryKeys::nounForms(const QString &word)
{
    QString w = normalize(word);
    if (w.isEmpty() || hasSpace(w))
        return {};
    CandidateKeyList forms;
    forms.add(w);
    if (w.endsWith(QLatin1String("'s"))) {
        w = cutEnd(w, 2);
        forms.add(w);
    }
    if (w.endsWith(QLatin1String("ies")))
        forms.add(cutEnd(w, 3) + QLatin1Char('y'));
    if (w.endsWith(QLatin1String("es")))
        forms.add(cutEnd(w, 2));
    // A word not ending in a single s is taken as singular and gets plurals: "city" gives "citys"
    // and "cities", "church" gives "churchs" and "churches". Otherwise the final s is cut.
    if (!w.endsWith(QLatin1Char('s')) || w.endsWith(QLatin1String("ss"))) {
        forms.add(w + QLatin1Char('s'));
        if (w.endsWith(QLatin1Char('y')))
            forms.add(cutEnd(w, 1) + QStringLiteral("ies"));
        else if (w.endsWith(QLatin1Char('x')) || w.endsWith(QLatin1String("ch")) || w.endsWith(QLatin1String("sh")))
            forms.add(w + QStringLiteral("es"));
    } else {
        forms.add(cutEnd(w, 1));
    }
    return forms.keys();
}

} // namespace lectorio
