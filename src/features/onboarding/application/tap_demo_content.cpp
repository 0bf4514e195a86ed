/*
 * Supplies the Bible tour's sample verse, the lexicon behind its tappable words and its topics. A
 * token carries either no key or the key of a lexicon entry, and demoLexEntry turns that key into
 * the entry to show. The data is built on first use in function-local statics that are never
 * changed afterwards, so the returned references stay valid while the program runs.
 */
#include "features/onboarding/application/tap_demo_content.h"

#include <QHash>

namespace lectorio {

namespace {

// By position in an entry's list, the same for every entry.
constexpr quint32 kRenderingColours[] = {0xFF4A6FA5, 0xFF5BA39A, 0xFFC19A4D, 0xFFB07088, 0xFF8E7CC3};

// Keeps the renderings in the order given and does not sort them, so the callers must list the
// largest count first.
DemoLexEntry demoEntry(const char *word, const char *lemma, const char *transliteration, const char *strongs,
                   const char *gloss, int occurrences, std::initializer_list<std::pair<const char *, int>> renderings)
{
    DemoLexEntry made{QString::fromUtf8(word), QString::fromUtf8(lemma), QString::fromUtf8(transliteration),
                      QString::fromUtf8(strongs), QString::fromUtf8(gloss), occurrences, {}};
    // The colour follows the position: the first rendering takes the first colour, and a sixth
    // would start again with it because 5 % 5 is 0.
    int index = 0;
    for (const auto &[text, count] : renderings)
        made.renderings.append({kRenderingColours[index++ % 5], QString::fromUtf8(text), count});
    return made;
}

const QHash<QString, DemoLexEntry> &demoLexicon()
{
    // The hash keys are lower case and separate from the displayed word: the key "son" leads to an
    // entry headed "Son". A key used by a token must match one here letter for letter.
    static const QHash<QString, DemoLexEntry> lexicon{
        {QStringLiteral("loved"),
         demoEntry("loved", "ἀγαπάω", "agapaō", "G25", "to love (in a social or moral sense)", 146,
               {{"love", 51}, {"loved", 29}, {"loveth", 20}, {"beloved", 7}, {"ye love", 7}})},
        {QStringLiteral("world"),
         demoEntry("world", "κόσμος", "kosmos", "G2889",
               "orderly arrangement; by implication the world, and its inhabitants", 195,
               {{"world", 122}, {"the world", 50}, {"of the world", 9}, {"unto the world", 2}})},
        {QStringLiteral("begotten"),
         demoEntry("begotten", "μονογενής", "monogenēs", "G3439", "only-born, i.e. sole; the only-begotten", 9,
               {{"begotten", 4}, {"only", 2}, {"only begotten", 1}, {"child", 1}})},
        {QStringLiteral("son"),
         demoEntry("Son", "υἱός", "huios", "G5207",
               "a \"son\" (sometimes of animals), used very widely of immediate, remote or figuratively, kinship",
               390, {{"son", 192}, {"the son", 101}, {"children", 27}, {"sons", 23}, {"the children", 19}})},
        {QStringLiteral("believeth"),
         demoEntry("believeth", "πιστεύω", "pisteuō", "G4100", "to have faith in, rely on; by implication, to entrust",
               271, {{"believe", 89}, {"believed", 66}, {"believeth", 24}, {"ye believe", 7}, {"believing", 6}})},
        {QStringLiteral("life"),
         demoEntry("life", "ζωή", "zōē", "G2222", "life (literally or figuratively)", 138,
               {{"life", 121}, {"of life", 7}, {"the life", 3}, {"lifetime", 1}})},
    };
    return lexicon;
}

} // namespace

const QList<DemoVerseToken> &demoVerseTokens()
{
    static const QList<DemoVerseToken> tokens = [] {
        // The first part is the text as shown, the second its lexicon key or null for a plain
        // word. They are kept apart because the text carries punctuation: "world," is shown with
        // its comma but looked up as "world".
        const std::pair<const char *, const char *> words[] = {
            {"For", nullptr},       {"God", nullptr},        {"so", nullptr},         {"loved", "loved"},
            {"the", nullptr},       {"world,", "world"},     {"that", nullptr},       {"he", nullptr},
            {"gave", nullptr},      {"his", nullptr},        {"only", nullptr},       {"begotten", "begotten"},
            {"Son,", "son"},        {"that", nullptr},       {"whosoever", nullptr},  {"believeth", "believeth"},
            {"in", nullptr},        {"him", nullptr},        {"should", nullptr},     {"not", nullptr},
            {"perish,", nullptr},   {"but", nullptr},        {"have", nullptr},       {"everlasting", nullptr},
            {"life.", "life"},
        };
        QList<DemoVerseToken> made;
        // A null key becomes an empty optional, which marks the token as not tappable. The texts
        // are read as Latin-1, which suits these plain ASCII words; the Greek in the lexicon needs
        // fromUtf8.
        for (const auto &[text, key] : words)
            made.append({QString::fromLatin1(text), key ? std::optional(QString::fromLatin1(key)) : std::nullopt});
        return made;
    }();
    return tokens;
}

const DemoLexEntry &demoLexEntry(const QString &key)
{
    // "life" returns its own entry, while an unknown key returns that of "world". The fallback is
    // dereferenced without a check, so the "world" entry must stay in the lexicon.
    const auto found = demoLexicon().constFind(key);
    // Keys come only from the tokens; a stray one shows the first display's word.
    return found != demoLexicon().cend() ? *found : *demoLexicon().constFind(QStringLiteral("world"));
}

const QStringList &demoVerseTopics()
{
    static const QStringList topics{QStringLiteral("love"), QStringLiteral("atonement"), QStringLiteral("grace"),
                                    QStringLiteral("faith")};
    return topics;
}

} // namespace lectorio
