/*
 * Measures the shipped Greek and Hebrew lexicon JSON against the SWORD modules, word by word.
 * Module text and imported text meet in one table keyed by Strong's number, built on first use and
 * shared by both tests. One test compares the number of entries on each side; the other gets a
 * data row for each entry and demands the same words the same number of times in both texts.
 * Order, punctuation and spacing play no part, because the import splits an entry into fields and
 * the module does not.
 */
#include "config/app_paths.h"
#include "strongs_dictionary_entries.h"
#include "support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <swbuf.h>
#include <swmgr.h>
#include <swmodule.h>
#include <teiplain.h>

#include <map>
#include <regex>

using namespace lectorio;
using namespace lectorio::bible_import;

namespace {

using WordCounts = std::map<QString, int>;

// Case is kept and apostrophes count as part of a word. "the man, the" gives the=2 and man=1, so a
// text repeated or lost by the import shows up as a changed count.
WordCounts wordsOf(const QString &text)
{
    // Without the Unicode option \w matches ASCII only, and Greek and Hebrew words would drop out
    // of both sides unnoticed.
    static const QRegularExpression kWord(QStringLiteral("[\\w']+"), QRegularExpression::UseUnicodePropertiesOption);
    WordCounts words;
    for (const auto &match : kWord.globalMatch(text))
        ++words[match.captured()];
    return words;
}

// Walks nested objects and appends each string with a space behind it, so that the last word of
// one field and the first of the next do not fuse. The strong_number field is left out because
// moduleText drops the entry number too. Values that are neither strings nor objects add nothing.
void collectStrings(const nlohmann::ordered_json &value, QString &out)
{
    if (value.is_string()) {
        out += QString::fromStdString(value.get<std::string>()) + u' ';
    } else if (value.is_object()) {
        for (const auto &[name, field] : value.items())
            if (name != "strong_number")
                collectStrings(field, out);
    }
}

// The module's own text of an entry, as SWORD's plain-text filter for TEI
// gives it, without the entry number the filter puts first. The betacode
// spelling ("A)GA/PH") repeats the Greek headword in ASCII and is not imported.
QString moduleText(sword::SWModule &module, const std::string &raw)
{
    // Matches an orth element that holds plain text only. It is replaced by a space, not by
    // nothing, so the words on either side stay apart.
    static const std::regex kWriting("<orth[^>]*type=\"writing\"[^>]*>[^<]*</orth>");
    // The Hebrew module's "6" before a line break stands for a comma.
    static const std::regex kLineEndSix("([^0-9])6<lb/>");
    // Both edits work on the raw markup and so must come before the filter, which removes the tags
    // they look for. "man6<lb/>" becomes "man,<lb/>", while "16<lb/>" stays as it is, because the
    // character before the 6 must not be a digit.
    const std::string readable = std::regex_replace(std::regex_replace(raw, kWriting, " "), kLineEndSix, "$1,<lb/>");
    sword::SWBuf text(readable.c_str());
    sword::TEIPlain filter;
    filter.processText(text, nullptr, &module);
    // Anchored to the start, so that numbers with a full stop further inside the entry survive.
    static const QRegularExpression kEntryNumber(QStringLiteral("^\\s*\\d+\\."));
    return QString::fromUtf8(text.c_str()).remove(kEntryNumber);
}

// The two texts of one entry side by side. wasImported tells an entry the asset lacks from one
// whose strings are all empty.
struct ModuleEntry {
    QString text;
    QString imported;
    bool wasImported = false;
};

// importedCount is the number of keys in the assets, whether or not a module entry matches them.
// That makes it a separate figure to hold against entries.size().
struct Dictionaries {
    std::map<std::string, ModuleEntry> entries;
    std::size_t importedCount = 0;
};

// A file that cannot be opened counts as a lexicon without entries, so the lower bound on the
// count reports it. Malformed JSON throws instead.
nlohmann::ordered_json readLexiconAsset(const QString &name)
{
    QFile file(assetPath(QStringLiteral("lexicons/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return nlohmann::ordered_json::object();
    return nlohmann::ordered_json::parse(file.readAll().toStdString());
}

// Adds one module and its asset to the shared table. Without the module it returns before the
// asset is counted, leaving both figures untouched.
void readDictionary(sword::SWMgr &manager, const char *moduleName, char prefix, const QString &assetName,
                    Dictionaries &into)
{
    sword::SWModule *module = manager.getModule(moduleName);
    if (!module)
        return;
    const nlohmann::ordered_json imported = readLexiconAsset(assetName);
    into.importedCount += imported.size();
    // Stepping past the last entry sets the module's error, and popError reads and clears it,
    // which ends the loop.
    for ((*module) = sword::TOP; !module->popError(); (*module)++) {
        // The prefix keeps Greek and Hebrew entries with the same number apart in the one map, and
        // the same key looks the entry up in the asset.
        const std::string key = strongsIndexKey(prefix, module->getKeyText());
        std::string raw = module->getRawEntry();
        if (prefix == 'H')
            raw = checkedHebrewEntry(raw, key);
        ModuleEntry entry{moduleText(*module, raw), {}, imported.contains(key)};
        // Numbers the module marks as unused are passed over only while the asset lacks them too.
        // If the asset has such a key, the entry stays and is compared like the rest.
        if (entry.text.simplified() == QStringLiteral("Not Used") && !entry.wasImported)
            continue;
        // The guard is needed: operator[] on a const JSON object must not be given a key it lacks.
        if (entry.wasImported)
            collectStrings(imported[key], entry.imported);
        into.entries[key] = std::move(entry);
    }
}

const Dictionaries &dictionaries()
{
    // A function-local static, so the modules are read once for all rows. The manager ends with
    // the lambda; the table holds its own strings and does not depend on it.
    static const Dictionaries read = [] {
        Dictionaries all;
        // The last argument keeps modules in the user's home directory out, so the result does not
        // vary with what else is installed there.
        sword::SWMgr manager(LECTORIO_SWORD_PATH, true, nullptr, false, false);
        readDictionary(manager, "StrongsGreek", 'G', QStringLiteral("greek-backup.json"), all);
        readDictionary(manager, "StrongsHebrew", 'H', QStringLiteral("hebrew-backup.json"), all);
        return all;
    }();
    return read;
}

QString listed(const QStringList &words) { return words.isEmpty() ? QStringLiteral("none") : words.join(u' '); }

} // namespace

// Compares what the program ships of the Strong's dictionaries with the
// installed SWORD modules they are imported from, entry by entry.
class StrongsDictionaryWordsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyModuleEntryIsImported()
    {
        const Dictionaries &all = dictionaries();
        // Two empty sides would agree with each other, so the bound comes before the comparison.
        QVERIFY2(all.importedCount > 14000, qPrintable(QString::number(all.importedCount)));
        // An asset key with no module entry behind it makes this differ. The other test finds the
        // opposite case through wasImported.
        QCOMPARE(all.entries.size(), all.importedCount);
    }

    void importedEntryHoldsTheModulesWords_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("mustHold");
        // Alternate forms before the root, text after the last definition
        // and a brace closing onto the next word were all lost once.
        QTest::newRow("article G3588") << QStringLiteral("G3588")
                                       << QStringList{QStringLiteral("feminine"), QStringLiteral("ἡ"), QStringLiteral("hē"), QStringLiteral("neuter"), QStringLiteral("τό"),
                                                      QStringLiteral("tó"), QStringLiteral("inflections")};
        QTest::newRow("negative G3756") << QStringLiteral("G3756")
                                        << QStringList{QStringLiteral("vowel"), QStringLiteral("οὐκ"), QStringLiteral("ouk"), QStringLiteral("aspirate"), QStringLiteral("οὐχ"),
                                                       QStringLiteral("ouch"), QStringLiteral("ookh")};
        QTest::newRow("have G2192") << QStringLiteral("G2192")
                                    << QStringList{QStringLiteral("alternate"), QStringLiteral("σχέω"), QStringLiteral("schéō"), QStringLiteral("tenses")};
        QTest::newRow("meal G0712") << QStringLiteral("G0712")
                                    << QStringList{QStringLiteral("perhaps"), QStringLiteral("ἦρι"), QStringLiteral("ēri"), QStringLiteral("early"), QStringLiteral("luncheon"),
                                                   QStringLiteral("dinner")};
        QTest::newRow("choose G0138") << QStringLiteral("G0138")
                                      << QStringList{QStringLiteral("cognate"), QStringLiteral("ἕλλομαι"), QStringLiteral("héllomai"), QStringLiteral("obsolete")};
        QTest::newRow("smitten H5223") << QStringLiteral("H5223") << QStringList{QStringLiteral("smitten"), QStringLiteral("that")};
        // Generated rows carry an empty mustHold list and rest on the word comparison alone.
        // Calling dictionaries() here means the modules are read before the first row runs.
        for (const auto &[key, entry] : dictionaries().entries)
            QTest::newRow(key.c_str()) << QString::fromStdString(key) << QStringList();
    }

    void importedEntryHoldsTheModulesWords()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, mustHold);
        const auto found = dictionaries().entries.find(key.toStdString());
        QVERIFY2(found != dictionaries().entries.end(), "the module has no such entry");
        const ModuleEntry &entry = found->second;
        QVERIFY2(entry.wasImported, "the entry was not imported");

        const WordCounts expected = wordsOf(entry.text);
        const WordCounts actual = wordsOf(entry.imported);
        QStringList missing;
        QStringList extra;
        // A word is missing when the import has it fewer times than the module, and extra when it
        // has it more often. Three times in the module and twice in the import puts it in missing
        // once, and not in extra.
        for (const auto &[word, count] : expected)
            if (const auto at = actual.find(word); at == actual.end() || at->second < count)
                missing << word;
        for (const auto &[word, count] : actual)
            if (const auto at = expected.find(word); at == expected.end() || at->second < count)
                extra << word;
        QVERIFY2(missing.isEmpty() && extra.isEmpty(),
                 qPrintable(QStringLiteral("missing: %1; repeated or added: %2").arg(listed(missing), listed(extra))));
        // The comparison above cannot see a word that both sides lost, for instance in the filter.
        // These words are therefore asked for by name.
        for (const QString &word : mustHold)
            QVERIFY2(actual.contains(word), qPrintable(word));
    }
};

LECTORIO_TEST(StrongsDictionaryWordsTest)
#include "strongs_dictionary_words_test.moc"
