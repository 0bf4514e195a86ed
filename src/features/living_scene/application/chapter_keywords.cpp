/*
 * Holds fixed tables of original-language words for five Bible chapters and finds the table for a
 * given book and chapter. Each table maps a verse number to one or two words, each paired with an
 * optional English string. The tables are function-local statics gathered in one keyed list, which
 * chapterKeywordsFor searches. Nothing changes after construction, so the references and pointers
 * handed out stay valid while the program runs.
 */
#include "features/living_scene/application/chapter_keywords.h"

namespace lectorio {

namespace {

// Builds a Hebrew entry. It differs from _g only in the fifth field, true here and false there, so
// a word entered through the wrong helper compiles but carries the wrong flag. The last field is
// left empty by both.
OriginalWord _w(QString text, QString transliteration, QString gloss, QStringList strongs)
{
    return {std::move(text), std::move(transliteration), std::move(gloss), std::move(strongs), true, std::nullopt};
}

// The Greek counterpart, used by the Revelation table alone.
OriginalWord _g(QString text, QString transliteration, QString gloss, QStringList strongs)
{
    return {std::move(text), std::move(transliteration), std::move(gloss), std::move(strongs), false, std::nullopt};
}

// Genesis 2.
const ChapterKeywordTable &kEdenKeywords()
{
    // Keys are verse numbers, and verses without a word, such as 1 and 4, are simply absent, so a
    // reader of the table must expect gaps. The string after each word is empty where the verse
    // has a single word and filled in for both words where it has two: verse 7 has "dust" and
    // "breath". A phrase of two words lists a Strong's number for each, as "breath of life" does
    // with H5397 and H2416. Numbers are padded to four digits, as in H0108.
    static const ChapterKeywordTable table{
        {3,
         {{_w(QStringLiteral("קָדַשׁ"), QStringLiteral("qadash"), QStringLiteral("to sanctify, make holy"),
              {QStringLiteral("H6942")}),
           std::nullopt}}},
        {5,
         {{_w(QStringLiteral("שִׂיחַ"), QStringLiteral("siach"), QStringLiteral("shrub, plant"),
              {QStringLiteral("H7880")}),
           std::nullopt}}},
        {6,
         {{_w(QStringLiteral("אֵד"), QStringLiteral("ed"), QStringLiteral("mist"), {QStringLiteral("H0108")}),
           std::nullopt}}},
        {7,
         {{_w(QStringLiteral("עָפָר"), QStringLiteral("afar"), QStringLiteral("dust"), {QStringLiteral("H6083")}),
           QStringLiteral("dust")},
          {_w(QStringLiteral("נִשְׁמַת חַיִּים"), QStringLiteral("nishmat chayyim"), QStringLiteral("breath of life"),
              {QStringLiteral("H5397"), QStringLiteral("H2416")}),
           QStringLiteral("breath")}}},
        {8,
         {{_w(QStringLiteral("גַּן"), QStringLiteral("gan"), QStringLiteral("garden"), {QStringLiteral("H1588")}),
           std::nullopt}}},
        {9,
         {{_w(QStringLiteral("עֵץ הַחַיִּים"), QStringLiteral("ets hachayyim"), QStringLiteral("tree of life"),
              {QStringLiteral("H6086"), QStringLiteral("H2416")}),
           std::nullopt}}},
        {10,
         {{_w(QStringLiteral("נָהָר"), QStringLiteral("nahar"), QStringLiteral("river"), {QStringLiteral("H5104")}),
           std::nullopt}}},
        {11,
         {{_w(QStringLiteral("פִּישׁוֹן"), QStringLiteral("pishon"), QStringLiteral("Pishon, the first river"),
              {QStringLiteral("H6376")}),
           std::nullopt}}},
        {12,
         {{_w(QStringLiteral("בְּדֹלַח"), QStringLiteral("bedolach"), QStringLiteral("bdellium"),
              {QStringLiteral("H0916")}),
           std::nullopt}}},
        {15,
         {{_w(QStringLiteral("שָׁמַר"), QStringLiteral("shamar"), QStringLiteral("to keep, guard"),
              {QStringLiteral("H8104")}),
           std::nullopt}}},
        {17,
         {{_w(QStringLiteral("עֵץ הַדַּעַת"), QStringLiteral("ets hadaat"), QStringLiteral("tree of knowledge"),
              {QStringLiteral("H6086"), QStringLiteral("H1847")}),
           std::nullopt}}},
        {18,
         {{_w(QStringLiteral("עֵזֶר כְּנֶגְדּוֹ"), QStringLiteral("ezer kenegdo"), QStringLiteral("a helper fit for him"),
              {QStringLiteral("H5828"), QStringLiteral("H5048")}),
           std::nullopt}}},
        {19,
         {{_w(QStringLiteral("שֵׁם"), QStringLiteral("shem"), QStringLiteral("name"), {QStringLiteral("H8034")}),
           std::nullopt}}},
        {22,
         {{_w(QStringLiteral("צֵלָע"), QStringLiteral("tsela"), QStringLiteral("rib, side"), {QStringLiteral("H6763")}),
           std::nullopt}}},
        {23,
         {{_w(QStringLiteral("אִשָּׁה"), QStringLiteral("ishshah"), QStringLiteral("woman"), {QStringLiteral("H0802")}),
           std::nullopt}}},
        {24,
         {{_w(QStringLiteral("דָּבַק"), QStringLiteral("davaq"), QStringLiteral("to cleave, hold fast"),
              {QStringLiteral("H1692")}),
           std::nullopt}}},
    };
    // Built on the first call and kept from then on, so callers may hold on to the address.
    return table;
}

// Exodus 14.
const ChapterKeywordTable &kExodusKeywords()
{
    // Each verse listed here has one word, so no entry needs the second string. Verse 19 is a
    // phrase and therefore carries two Strong's numbers, H5982 for the pillar and H6051 for the
    // cloud.
    static const ChapterKeywordTable table{
        {2,
         {{_w(QStringLiteral("מִגְדּוֹל"), QStringLiteral("migdol"), QStringLiteral("Migdol, a tower"),
              {QStringLiteral("H4024")}),
           std::nullopt}}},
        {7,
         {{_w(QStringLiteral("רֶכֶב"), QStringLiteral("rekev"), QStringLiteral("chariot"), {QStringLiteral("H7393")}),
           std::nullopt}}},
        {11,
         {{_w(QStringLiteral("קֶבֶר"), QStringLiteral("qeber"), QStringLiteral("grave"), {QStringLiteral("H6913")}),
           std::nullopt}}},
        {13,
         {{_w(QStringLiteral("יְשׁוּעָה"), QStringLiteral("yeshuah"), QStringLiteral("salvation, deliverance"),
              {QStringLiteral("H3444")}),
           std::nullopt}}},
        {19,
         {{_w(QStringLiteral("עַמּוּד הֶעָנָן"), QStringLiteral("ammud he-anan"), QStringLiteral("the pillar of cloud"),
              {QStringLiteral("H5982"), QStringLiteral("H6051")}),
           std::nullopt}}},
        {21,
         {{_w(QStringLiteral("רוּחַ"), QStringLiteral("ruach"), QStringLiteral("wind, spirit"),
              {QStringLiteral("H7307")}),
           std::nullopt}}},
        {24,
         {{_w(QStringLiteral("אַשְׁמֻרָה"), QStringLiteral("ashmurah"), QStringLiteral("a watch of the night"),
              {QStringLiteral("H0821")}),
           std::nullopt}}},
        {25,
         {{_w(QStringLiteral("אוֹפָן"), QStringLiteral("ophan"), QStringLiteral("wheel"), {QStringLiteral("H0212")}),
           std::nullopt}}},
    };
    return table;
}

// Psalm 23.
const ChapterKeywordTable &kPsalm23Keywords()
{
    // Verses 5 and 6 have two words each and so name a string for both. That string can't be
    // worked out from the gloss: in verse 5 the gloss "to be an adversary" goes with "enemies". It
    // has to be written by hand for a new pair.
    static const ChapterKeywordTable table{
        {1,
         {{_w(QStringLiteral("רָעָה"), QStringLiteral("ra‘ah"), QStringLiteral("to shepherd, to tend"),
              {QStringLiteral("H7462")}),
           std::nullopt}}},
        {2,
         {{_w(QStringLiteral("מְנוּחָה"), QStringLiteral("menuchah"), QStringLiteral("rest, still waters"),
              {QStringLiteral("H4496")}),
           std::nullopt}}},
        {3,
         {{_w(QStringLiteral("צֶדֶק"), QStringLiteral("tsedeq"), QStringLiteral("righteousness"),
              {QStringLiteral("H6664")}),
           std::nullopt}}},
        {4,
         {{_w(QStringLiteral("צַלְמָוֶת"), QStringLiteral("tsalmaveth"), QStringLiteral("the shadow of death"),
              {QStringLiteral("H6757")}),
           std::nullopt}}},
        {5,
         {{_w(QStringLiteral("שֶׁמֶן"), QStringLiteral("shemen"), QStringLiteral("oil"), {QStringLiteral("H8081")}),
           QStringLiteral("oil")},
          {_w(QStringLiteral("צָרַר"), QStringLiteral("tsarar"), QStringLiteral("to be an adversary"),
              {QStringLiteral("H6887")}),
           QStringLiteral("enemies")}}},
        {6,
         {{_w(QStringLiteral("חֶסֶד"), QStringLiteral("chesed"), QStringLiteral("steadfast love, mercy"),
              {QStringLiteral("H2617")}),
           QStringLiteral("mercy")},
          {_w(QStringLiteral("בַּיִת"), QStringLiteral("bayith"), QStringLiteral("house"), {QStringLiteral("H1004")}),
           QStringLiteral("house")}}},
    };
    return table;
}

// Jonah 1.
const ChapterKeywordTable &kJonahKeywords()
{
    // Verse numbers follow the usual English division, where the fish comes in 1:17; Hebrew
    // editions count that verse as 2:1. Text numbered the Hebrew way would not line up with the
    // last entry.
    static const ChapterKeywordTable table{
        {1,
         {{_w(QStringLiteral("אֲמִתַּי"), QStringLiteral("amittai"), QStringLiteral("Amittai, \"my truth\""),
              {QStringLiteral("H0573")}),
           std::nullopt}}},
        {2,
         {{_w(QStringLiteral("נִינְוֵה"), QStringLiteral("nineveh"), QStringLiteral("Nineveh"), {QStringLiteral("H5210")}),
           std::nullopt}}},
        {3,
         {{_w(QStringLiteral("יָפוֹ"), QStringLiteral("yapho"), QStringLiteral("Joppa"), {QStringLiteral("H3305")}),
           std::nullopt}}},
        {5,
         {{_w(QStringLiteral("רָדַם"), QStringLiteral("radam"), QStringLiteral("to sleep deeply"),
              {QStringLiteral("H7290")}),
           std::nullopt}}},
        {7,
         {{_w(QStringLiteral("גּוֹרָל"), QStringLiteral("goral"), QStringLiteral("a lot"), {QStringLiteral("H1486")}),
           std::nullopt}}},
        {9,
         {{_w(QStringLiteral("עִבְרִי"), QStringLiteral("ivri"), QStringLiteral("a Hebrew"), {QStringLiteral("H5680")}),
           std::nullopt}}},
        {16,
         {{_w(QStringLiteral("זֶבַח"), QStringLiteral("zevach"), QStringLiteral("a sacrifice"),
              {QStringLiteral("H2077")}),
           std::nullopt}}},
        {17,
         {{_w(QStringLiteral("דָּג"), QStringLiteral("dag"), QStringLiteral("a fish"), {QStringLiteral("H1709")}),
           std::nullopt}}},
    };
    return table;
}

// Revelation 22.
const ChapterKeywordTable &kRevelation22Keywords()
{
    // The entries use _g, and their Strong's numbers start with G, because the Greek and Hebrew
    // lists are numbered separately: the same digits under H mean another word. Verse 2 is the one
    // with two words, told apart by "month" and "healing".
    static const ChapterKeywordTable table{
        {1,
         {{_g(QStringLiteral("ποταμός"), QStringLiteral("potamos"), QStringLiteral("river"), {QStringLiteral("G4215")}),
           std::nullopt}}},
        {2,
         {{_g(QStringLiteral("μήν"), QStringLiteral("mēn"), QStringLiteral("month"), {QStringLiteral("G3376")}),
           QStringLiteral("month")},
          {_g(QStringLiteral("θεραπεία"), QStringLiteral("therapeia"), QStringLiteral("healing"),
              {QStringLiteral("G2322")}),
           QStringLiteral("healing")}}},
        {5,
         {{_g(QStringLiteral("φῶς"), QStringLiteral("phōs"), QStringLiteral("light"), {QStringLiteral("G5457")}),
           std::nullopt}}},
        {8,
         {{_g(QStringLiteral("προσκυνέω"), QStringLiteral("proskyneō"), QStringLiteral("to worship"),
              {QStringLiteral("G4352")}),
           std::nullopt}}},
        {10,
         {{_g(QStringLiteral("σφραγίζω"), QStringLiteral("sphragizō"), QStringLiteral("to seal"),
              {QStringLiteral("G4972")}),
           std::nullopt}}},
        {16,
         {{_g(QStringLiteral("ῥίζα"), QStringLiteral("rhiza"), QStringLiteral("root"), {QStringLiteral("G4491")}),
           std::nullopt}}},
        {19,
         {{_g(QStringLiteral("βιβλίον"), QStringLiteral("biblion"), QStringLiteral("book, scroll"),
              {QStringLiteral("G0975")}),
           std::nullopt}}},
    };
    return table;
}

} // namespace

const QList<std::pair<QString, const ChapterKeywordTable *>> &kSceneKeywordTables()
{
    // The keys must match what chapterKeywordsFor puts together, down to the plural in
    // "psalms.23". Filling the list calls all five table functions, so the first lookup builds
    // every table, whichever chapter is asked for. A new chapter needs its own table function and
    // a line here; without the line its table is never found.
    static const QList<std::pair<QString, const ChapterKeywordTable *>> tables{
        {QStringLiteral("genesis.2"), &kEdenKeywords()},
        {QStringLiteral("exodus.14"), &kExodusKeywords()},
        {QStringLiteral("psalms.23"), &kPsalm23Keywords()},
        {QStringLiteral("jonah.1"), &kJonahKeywords()},
        {QStringLiteral("revelation.22"), &kRevelation22Keywords()},
    };
    // The list stores addresses, not copies, which works because each table is a static that
    // outlives any caller.
    return tables;
}

const ChapterKeywordTable *chapterKeywordsFor(const QString &bookId, int chapter)
{
    // Book id, a dot and the plain chapter number: "genesis" and 2 give "genesis.2". The
    // comparison is exact, so "Genesis" or a padded "02" would find nothing.
    const QString key = bookId + QLatin1Char('.') + QString::number(chapter);
    // A straight walk through the list is enough for five entries. The first match wins, so a
    // second line with the same key would never be reached.
    for (const auto &[sceneKey, table] : kSceneKeywordTables())
        if (sceneKey == key)
            return table;
    // A chapter without a table, such as "genesis.3", ends here, so callers have to test for null
    // before using the result.
    return nullptr;
}

} // namespace lectorio
