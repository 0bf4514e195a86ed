#include "original_text_books.h"
#include "services/bible/versification.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <tuple>

using namespace lectorio;
using namespace lectorio::bible_import;

namespace {

QString npmModule(const QString &path)
{
    return qEnvironmentVariable("LECTORIO_NPM_DIR") + QStringLiteral("/node_modules/") + path;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + path.toStdString());
    return file.readAll();
}

Json readJsonFile(const QString &path) { return json::parseObject(readAll(path)); }

Json taggedBook(const QString &name)
{
    return readJsonFile(qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/asset-packs/tagged-corpus/assets/tagged_text/")
                        + name + QStringLiteral(".json"));
}

qsizetype taggedWordCount(const Json &book)
{
    qsizetype words = 0;
    for (const auto &[chapter, verses] : book.items())
        for (const auto &[verse, tokens] : verses.items())
            words += qsizetype(tokens.size());
    return words;
}

// The package's own count: its <w> elements, those of the readings in notes left out.
qsizetype packageWordCount(QString xml)
{
    static const QRegularExpression notes(QStringLiteral("<note\\b.*?</note>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    xml.remove(notes);
    return xml.count(QStringLiteral("<w>")) + xml.count(QStringLiteral("<w "));
}

QStringList packageWords(const QString &xml)
{
    static const QRegularExpression word(QStringLiteral("<w(?: [^>]*)?>([^<]*)</w>"));
    QStringList words;
    for (const QRegularExpressionMatch &match : word.globalMatch(xml))
        words << match.captured(1);
    return words;
}

// Typed Hebrew and the source may order a letter's points differently.
QString composed(const QString &text) { return text.normalized(QString::NormalizationForm_C); }

QStringList taggedForms(const Json &chapter)
{
    QStringList forms;
    std::vector<std::pair<int, const Json *>> verses;
    for (const auto &[verse, tokens] : chapter.items())
        verses.emplace_back(std::stoi(verse), &tokens);
    std::sort(verses.begin(), verses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[number, tokens] : verses)
        for (const Json &token : *tokens)
            forms << composed(QString::fromStdString(token.at(0).get<std::string>()));
    return forms;
}

// The numbers of a tagged verse's words.
QStringList taggedNumbers(const Json &tokens)
{
    QStringList numbers;
    for (const Json &token : tokens)
        numbers << QString::fromStdString(token.size() > 1 ? token.at(1).get<std::string>() : std::string());
    return numbers;
}

// A tagged verse's words as a reading text shows them: morpheme slashes and
// the backslash before a maqqef dropped, a maqqef binding a word to the next.
QStringList shownChunks(const Json &tokens)
{
    QString text;
    for (const Json &token : tokens) {
        const QString form = QString::fromStdString(token.at(0).get<std::string>());
        text += form;
        if (!form.contains(QLatin1Char('\\')))
            text += QLatin1Char(' ');
    }
    text.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Book id → the "chapter:verse" of each verse a reading text holds.
QHash<QString, QSet<QString>> versesOfText(const QString &books)
{
    QHash<QString, QSet<QString>> out;
    for (const QString &file : QDir(books).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const Json text = readJsonFile(books + file);
        QSet<QString> &verses = out[QString::fromStdString(text.at("id").get<std::string>())];
        for (const Json &chapter : text.at("chapters"))
            for (const Json &verse : chapter.at("verses"))
                verses.insert(QStringLiteral("%1:%2").arg(chapter.at("number").get<int>()).arg(verse.at("number").get<int>()));
    }
    return out;
}

// The verses of `from` whose counterparts in `to` are none, or verses `to` lacks.
QStringList unpairedVerses(const QString &from, const QHash<QString, QSet<QString>> &fromVerses, const QString &to,
                           const QHash<QString, QSet<QString>> &toVerses)
{
    QStringList lost;
    for (auto book = fromVerses.cbegin(); book != fromVerses.cend(); ++book) {
        if (!toVerses.contains(book.key()))
            continue;
        const QSet<QString> &there = toVerses.value(book.key());
        for (const QString &place : book.value()) {
            const int colon = int(place.indexOf(QLatin1Char(':')));
            const QList<VersePlace> counterparts = Versification::counterparts(
                from, to, book.key(), {place.left(colon).toInt(), place.mid(colon + 1).toInt()});
            const bool paired = !counterparts.isEmpty() && std::all_of(counterparts.cbegin(), counterparts.cend(), [&](const VersePlace &p) {
                return there.contains(QStringLiteral("%1:%2").arg(p.chapter).arg(p.verse));
            });
            if (!paired)
                lost << book.key() + QLatin1Char(' ') + place;
        }
    }
    lost.sort();
    return lost;
}

} // namespace

// The Hebrew Bible and the Greek New Testament as the build imports them from their npm packages.
class OriginalTextImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWordOfABookIsImported_data()
    {
        QTest::addColumn<QString>("tagged");
        QTest::addColumn<QStringList>("packageFiles");
        QTest::newRow("Genesis") << "TAHOT_genesis" << QStringList{QStringLiteral("morphhb/wlc/Gen.xml")};
        QTest::newRow("Psalms, renumbered") << "TAHOT_psalms" << QStringList{QStringLiteral("morphhb/wlc/Ps.xml")};
        QStringList john;
        for (const QString &file : QDir(npmModule(QStringLiteral("sblgnt/xml/John"))).entryList({"*.xml"}, QDir::Files))
            john << QStringLiteral("sblgnt/xml/John/") + file;
        QTest::newRow("John") << "TAGNT_john" << john;
        QStringList galatians; // words joined by a dash with no space
        for (const QString &file : QDir(npmModule(QStringLiteral("sblgnt/xml/Gal"))).entryList({"*.xml"}, QDir::Files))
            galatians << QStringLiteral("sblgnt/xml/Gal/") + file;
        QTest::newRow("Galatians") << "TAGNT_galatians" << galatians;
    }
    void everyWordOfABookIsImported()
    {
        QFETCH(QString, tagged);
        QFETCH(QStringList, packageFiles);
        QVERIFY(!packageFiles.isEmpty());
        qsizetype expected = 0;
        for (const QString &file : packageFiles)
            expected += packageWordCount(QString::fromUtf8(readAll(npmModule(file))));
        QVERIFY(expected > 2000);
        QCOMPARE(taggedWordCount(taggedBook(tagged)), expected);
    }

    // Word for word, in order: the Greek from the plain text against the
    // package's marked-up words, the Hebrew with its joining marks kept apart.
    void aChapterReadsWordForWord()
    {
        QStringList greek = packageWords(QString::fromUtf8(readAll(npmModule(QStringLiteral("sblgnt/xml/John/001.xml")))));
        for (QString &word : greek)
            word = composed(word);
        QCOMPARE(taggedForms(taggedBook(QStringLiteral("TAGNT_john")).at("1")), greek);

        const Json genesis = taggedBook(QStringLiteral("TAHOT_genesis"));
        const Json &first = genesis.at("1").at("1");
        QCOMPARE(first.size(), std::size_t(7));
        QCOMPARE(composed(QString::fromStdString(first.at(0).at(0).get<std::string>())), composed(QStringLiteral("בְּ/רֵאשִׁ֖ית")));
        QCOMPARE(first.at(0).at(1).get<std::string>(), "H7225");
        QCOMPARE(first.at(0).at(2).get<std::string>(), "HR/Ncfsa");
        QCOMPARE(first.at(1).at(1).get<std::string>(), "H1254");
        // "עַל־הָאָרֶץ" (1:26): the maqqef rides on the first word behind a backslash.
        const QStringList verse26 = taggedForms(Json{{"26", genesis.at("1").at("26")}});
        QVERIFY2(verse26.contains(composed(QStringLiteral("עַל\\־"))), qPrintable(verse26.join(' ')));
    }

    // The Hebrew numbering moves to the King James one: the Psalms' titles
    // join the first verse, Malachi 3:19-24 becomes chapter 4, Genesis 32:1 is 31:55.
    void theHebrewIsNumberedAsTheKingJames()
    {
        const Json psalms = taggedBook(QStringLiteral("TAHOT_psalms"));
        QCOMPARE(psalms.at("51").size(), std::size_t(19));
        QVERIFY(!psalms.at("3").contains("9"));
        QVERIFY(psalms.at("3").at("1").size() > 8); // the title's words and the verse's
        QCOMPARE(taggedBook(QStringLiteral("TAHOT_malachi")).at("4").size(), std::size_t(6));
        const Json genesis = taggedBook(QStringLiteral("TAHOT_genesis"));
        QVERIFY(genesis.at("31").contains("55"));
        QCOMPARE(genesis.at("32").size(), std::size_t(32));
        // A Hebrew verse of two English ones is cut where the KJV's numbers part:
        // Psalm 13:6 ends 13:5 ("salvation") and is 13:6 ("I will sing"); 1 Kings
        // 22:21 gives 22:22 "And the LORD said unto him".
        QCOMPARE(taggedNumbers(psalms.at("13").at("5")).last(), QStringLiteral("H3444"));
        QCOMPARE(taggedNumbers(psalms.at("13").at("6")), (QStringList{"H7891", "H3068", "H3588", "H1580", "H5921"}));
        const Json kings = taggedBook(QStringLiteral("TAHOT_1-kings"));
        QCOMPARE(taggedNumbers(kings.at("22").at("21")).last(), QStringLiteral("H6601"));
        QCOMPARE(taggedNumbers(kings.at("22").at("22")).mid(0, 3), (QStringList{"H0559", "H3068", "H0413"}));
        QCOMPARE(taggedNumbers(kings.at("18").at("34")).size(), 6);
        // A word neither English verse ties stays beside its neighbour: "over them" ends Isaiah 63:19.
        const Json isaiah = taggedBook(QStringLiteral("TAHOT_isaiah"));
        QCOMPARE(taggedNumbers(isaiah.at("63").at("19")).last(), QStringLiteral("H5921"));
        QCOMPARE(taggedNumbers(isaiah.at("64").at("1")).mid(0, 3), (QStringList{"H3863", "H7167", "H8064"}));
    }

    // The downloadable Hebrew text keeps its own numbering, and the reader's
    // mapping of that numbering finds each of its verses' words in the tagged
    // verses it names: every book, every verse.
    void theHebrewTextsNumberingLeadsToItsTaggedWords()
    {
        const QString books =
            qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations/wlc/books/");
        const Json psalms = readJsonFile(books + QStringLiteral("psalms.json"));
        QCOMPARE(psalms.at("chapters").at(2).at("verses").size(), std::size_t(9));
        QCOMPARE(readJsonFile(books + QStringLiteral("malachi.json")).at("chapters").size(), std::size_t(3));
        int verses = 0;
        QStringList lost;
        for (const QString &file : QDir(books).entryList({QStringLiteral("*.json")}, QDir::Files)) {
            const Json text = readJsonFile(books + file);
            const QString book = QString::fromStdString(text.at("id").get<std::string>());
            const Json tagged = taggedBook(QStringLiteral("TAHOT_") + book);
            for (const Json &chapter : text.at("chapters"))
                for (const Json &verse : chapter.at("verses")) {
                    ++verses;
                    const int c = chapter.at("number").get<int>();
                    const int v = verse.at("number").get<int>();
                    QStringList there;
                    for (const VersePlace &place : Versification::toCommon(VerseNumbering::masoretic, book, c, v)) {
                        const auto found = tagged.find(std::to_string(place.chapter));
                        if (found != tagged.end() && found->contains(std::to_string(place.verse)))
                            there << shownChunks(found->at(std::to_string(place.verse)));
                    }
                    QString shown = QString::fromStdString(verse.at("text").get<std::string>());
                    shown.remove(QChar(0x05C3));
                    for (const QString &chunk : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        if (!there.contains(chunk)) {
                            lost << QStringLiteral("%1 %2:%3").arg(book).arg(c).arg(v);
                            break;
                        }
                }
        }
        QVERIFY(verses > 23000);
        QVERIFY2(lost.isEmpty(), qPrintable(QString::number(lost.size()) + QStringLiteral(" verses: ") +
                                            lost.mid(0, 12).join(QStringLiteral(", "))));
    }

    // The versification table pairs every verse of the Hebrew and Greek texts
    // with verses the KJV and the WEB hold, and every verse of theirs in the
    // Old Testament with verses the Hebrew holds.
    void theTablePairsEveryVerseOfTheShippedTexts()
    {
        const QString content = qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/bibles/translations/");
        const QString assets = qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/bible/translations/");
        const auto wlc = versesOfText(content + QStringLiteral("wlc/books/"));
        const auto sblgnt = versesOfText(content + QStringLiteral("sblgnt/books/"));
        for (const QString english : {QStringLiteral("kjv"), QStringLiteral("web")}) {
            const auto verses = versesOfText(assets + english + QStringLiteral("/books/"));
            for (const auto &[from, fromVerses, to, toVerses] :
                 {std::tuple{QStringLiteral("wlc"), &wlc, english, &verses}, std::tuple{english, &verses, QStringLiteral("wlc"), &wlc},
                  std::tuple{QStringLiteral("sblgnt"), &sblgnt, english, &verses}}) {
                const QStringList lost = unpairedVerses(from, *fromVerses, to, *toVerses);
                QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 to %2, %3 verses: ").arg(from, to).arg(lost.size())
                                                    + lost.mid(0, 12).join(QStringLiteral(", "))));
            }
        }
        // The Spanish text beside the KJV, verse for verse both ways (the WEB leaves out verses both have).
        const auto spanish = versesOfText(content + QStringLiteral("rv1909/books/"));
        const auto kjv = versesOfText(assets + QStringLiteral("kjv/books/"));
        QVERIFY(!spanish.isEmpty());
        for (const auto &[from, fromVerses, to, toVerses] :
             {std::tuple{QStringLiteral("rv1909"), &spanish, QStringLiteral("kjv"), &kjv},
              std::tuple{QStringLiteral("kjv"), &kjv, QStringLiteral("rv1909"), &spanish}}) {
            const QStringList lost = unpairedVerses(from, *fromVerses, to, *toVerses);
            QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 to %2, %3 verses: ").arg(from, to).arg(lost.size())
                                                + lost.mid(0, 12).join(QStringLiteral(", "))));
        }
    }

    void theApparatusKeepsItsUnits()
    {
        const Json john = readJsonFile(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/readings/john.json"));
        QCOMPARE(john.at("source").get<std::string>(), "sblgntapp");
        const Json &verse18 = john.at("units").at("1").at("18").at(0);
        QCOMPARE(QString::fromStdString(verse18.at("base").get<std::string>()), QStringLiteral("μονογενὴς θεὸς"));
        QCOMPARE(verse18.at("with"), Json::array({"WH", "Treg", "NIV"}));
        QCOMPARE(QString::fromStdString(verse18.at("alt").at(0).at("text").get<std::string>()),
                 QStringLiteral("ὁ μονογενὴς υἱός"));
        QCOMPARE(verse18.at("alt").at(0).at("with"), Json::array({"RP"}));
        // Three units in one line, the first with two alternatives, one an omission.
        const Json &verse27 = john.at("units").at("1").at("27");
        QCOMPARE(verse27.size(), std::size_t(3));
        QCOMPARE(verse27.at(0).at("with"), Json::array({"Treg", "NIV"}));
        QCOMPARE(QString::fromStdString(verse27.at(0).at("alt").at(0).at("text").get<std::string>()), QStringLiteral("–"));
        QCOMPARE(verse27.at(0).at("alt").at(1).at("with"), Json::array({"RP"}));
    }

    void hebrewLemmasListTheirForms()
    {
        const Json index = readJsonFile(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/lexicons/lexeme_index.json"));
        const Json &lemmas = index.at("corpora").at("TAHOT").at("lemmas");
        const Json &create = lemmas.at("H1254").at("f");
        QVERIFY(create.size() > 5);
        QStringList forms;
        for (const Json &form : create)
            forms << composed(QString::fromStdString(form.at(0).get<std::string>()));
        QVERIFY2(forms.contains(composed(QStringLiteral("בָּרָא"))), qPrintable(forms.join(' ')));
        for (const QString &form : forms)
            for (const QChar c : form)
                QVERIFY2(c.unicode() < 0x0591 || c.unicode() > 0x05AF, qPrintable(form)); // no cantillation
        QVERIFY(create.at(0).at(1).get<int>() >= create.at(1).at(1).get<int>());
        QVERIFY(index.at("corpora").at("TAGNT").at("lemmas").at("G0025").at("f").empty());
    }

    // The pack counts each testament as its tagged books read: every token a word, a number's
    // occurrences its tokens (the lexeme index's English tags miss most of היה).
    void thePackCountsEachTestamentsWords()
    {
        const QString pack = qEnvironmentVariable("LECTORIO_CONTENT") + QStringLiteral("/asset-packs/tagged-corpus/");
        const Json files = readJsonFile(pack + QStringLiteral("files.json")).at("files");
        QVERIFY(std::find(files.begin(), files.end(), Json("assets/tagged_text/lemma_counts.json")) != files.end());
        const Json counts = readJsonFile(pack + QStringLiteral("assets/tagged_text/lemma_counts.json"));
        for (const char *corpus : {"TAHOT", "TAGNT"}) {
            qsizetype words = 0;
            std::map<std::string, qsizetype> tokens;
            for (const Json &file : files) {
                const QString path = QString::fromStdString(file.get<std::string>());
                if (!path.startsWith(QStringLiteral("assets/tagged_text/") + corpus + QLatin1Char('_')))
                    continue;
                const Json book = readJsonFile(pack + path);
                words += taggedWordCount(book);
                for (const auto &[chapter, verses] : book.items())
                    for (const auto &[verse, list] : verses.items())
                        for (const Json &word : list)
                            if (word.size() > 1 && !word.at(1).get<std::string>().empty())
                                ++tokens[word.at(1).get<std::string>()];
            }
            const Json &corpusCounts = counts.at(corpus);
            QCOMPARE(corpusCounts.at("words").get<qsizetype>(), words);
            QCOMPARE(corpusCounts.at("lemmas").size(), tokens.size());
            for (const auto &[strong, count] : tokens)
                QCOMPARE(corpusCounts.at("lemmas").at(strong).get<qsizetype>(), count);
        }
        QVERIFY(counts.at("TAHOT").at("words").get<qsizetype>() > 300000);
        QVERIFY(counts.at("TAHOT").at("lemmas").at("H1961").get<int>() > 3000);
        QVERIFY(counts.at("TAHOT").at("lemmas").at("H7549").get<int>() < 30);
    }

    // What the readers make of broken input: a clear error or nothing, never a made-up unit.
    void brokenInputIsRefusedOrSkipped()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readHebrewBook("<osis><verse osisID=\"Gen.1.1\"><w>"));
        const Json units = readApparatus("Jn 1:1\tno bracket here WH\nnot a reference ] RP\nJn 1:2\tκαὶ WH ] RP");
        QCOMPARE(apparatusUnitCount(units), 1);
        QCOMPARE(units.at("1").at("2").at(0).at("alt").at(0).at("text").get<std::string>(), "");
        QVERIFY(readGreekBook("Jn x:1\tἘν\nJn 1:1\t– ⸀ ,\n").empty());
        QCOMPARE(readGreekBook("Ga 2:6\t⸀τι—ὁποῖοί ποτε").front().words.size(), std::size_t(3));
    }
};

LECTORIO_TEST(OriginalTextImportTest)

#include "original_text_import_test.moc"
