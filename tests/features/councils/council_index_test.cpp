// The council index and the texts the councils views derive from it.

#include "config/app_paths.h"
#include "features/councils/application/council_index.h"
#include "features/councils/application/council_labels.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;

namespace {

// Defaults describe a visible, fully received council, so a test spells out only what it is about.
// The name is derived from the id and stays distinct for distinct ids.
Json councilJson(const QString &id, int ordinal, int year, const char *stance = "full", bool hidden = false)
{
    return Json{{"id", id.toStdString()}, {"ordinal", ordinal}, {"year", year}, {"receptionStance", stance}, {"hidden", hidden},
                {"name", ("Council " + id).toStdString()}};
}

// Goes through fromJson instead of filling the struct, so every test that uses it also covers
// parsing.
CouncilIndex indexOf(const Json &councils, Json meta = Json{{"title", "The Seven Councils"}})
{
    return CouncilIndex::fromJson(Json{{"meta", meta}, {"councils", councils}});
}

// hiddenFrom is the first ordinal to be hidden: 8 hides none of the seven, 3 leaves the first two,
// and 1 hides them all.
Json sevenCouncils(int hiddenFrom = 8)
{
    Json list = Json::array();
    const int years[] = {325, 381, 431, 451, 553, 680, 787};
    for (int i = 0; i < 7; ++i)
        list.push_back(councilJson(QStringLiteral("c%1").arg(i + 1), i + 1, years[i], "full", i + 1 >= hiddenFrom));
    return list;
}

// Linked documents carry a letter id, pending ones just the flag. councilWithDocuments(4, 2)
// therefore lists six documents, of which two cannot be had yet.
Council councilWithDocuments(int linked, int pending)
{
    Council council;
    for (int i = 0; i < linked; ++i)
        council.documents.append(CouncilDocument{.title = QStringLiteral("L%1").arg(i), .letterId = QStringLiteral("l%1").arg(i)});
    for (int i = 0; i < pending; ++i)
        council.documents.append(CouncilDocument{.title = QStringLiteral("P%1").arg(i), .pending = true});
    return council;
}

} // namespace

class CouncilIndexTest final : public QObject {
    Q_OBJECT
private slots:
    void councilsComeOutInOrdinalOrder()
    {
        // The input comes as 3, 1, 2 with a plain string at the end. The string is dropped without
        // spoiling the others, and the rest is sorted.
        const CouncilIndex index = indexOf(Json::array({councilJson("c", 3, 431), councilJson("a", 1, 325),
                                                        councilJson("b", 2, 381), Json("not a council")}));
        QCOMPARE(index.allCouncils.size(), 3);
        QCOMPARE(index.allCouncils[0].ordinal, 1);
        QCOMPARE(index.allCouncils[1].ordinal, 2);
        QCOMPARE(index.allCouncils[2].ordinal, 3);
    }

    void theTitleFollowsWhatIsShown()
    {
        QCOMPARE(indexOf(sevenCouncils()).displayTitle(), QStringLiteral("The Seven Councils"));
        // Hiding from ordinal 3 leaves two councils, and the title has to say so instead of
        // promising seven.
        QCOMPARE(indexOf(sevenCouncils(3)).displayTitle(), QStringLiteral("The First Two Councils"));
        // With nothing shown there is no number to put in the title, so the title from the
        // metadata stands.
        const CouncilIndex allHidden = indexOf(sevenCouncils(1));
        QCOMPARE(allHidden.displayTitle(), QStringLiteral("The Seven Councils"));
        QVERIFY(allHidden.allHidden());
        // isEmpty asks about the shown councils, so it is true here together with allHidden.
        QVERIFY(allHidden.isEmpty());
        // Metadata without a title gets a default one.
        QCOMPARE(indexOf(sevenCouncils(), Json{{"subtitle", "s"}}).title, QStringLiteral("The Seven Councils"));
        // A source that is a number instead of text is read as empty; it neither throws nor turns
        // into "4".
        QCOMPARE(indexOf(sevenCouncils(), Json{{"title", ""}, {"source", 4}}).source, QString());
    }

    void yearsRangeOverTheShownCouncils()
    {
        QCOMPARE(indexOf(sevenCouncils()).yearRangeLabel(), QStringLiteral("325 \u2013 787"));
        // A single council still gives a full range, with its year on both sides.
        QCOMPARE(indexOf(Json::array({councilJson("a", 1, 325)})).yearRangeLabel(), QStringLiteral("325 \u2013 325"));
        // With every council hidden there is no first or last year, so the label is empty.
        QCOMPARE(indexOf(sevenCouncils(1)).yearRangeLabel(), QString());
    }

    void hiddenCouncilsAreNeverFound()
    {
        const CouncilIndex index = indexOf(Json::array({councilJson("open", 1, 325), councilJson("secret", 2, 381, "full", true)}));
        QVERIFY(index.byId(QStringLiteral("open")));
        // For byId a hidden council is the same as an unknown id, so a link to it leads nowhere.
        QVERIFY(!index.byId(QStringLiteral("secret")));
        QVERIFY(index.stancesPresent() == (std::set<CouncilReceptionStance>{CouncilReceptionStance::full}));
    }

    void anUnreadableFileGivesTheFallback()
    {
        QTemporaryDir folder;
        // The QFile closes when the lambda returns, so the text is on disk before it is read back.
        // A failed QVERIFY leaves only the lambda, not the test around it.
        const auto write = [&folder](const QString &name, const QByteArray &text) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        // The four files fail at different depths: JSON cut short, a list at the top level,
        // councils given as an object, and an entry whose fields have the wrong types. The last
        // shows that one bad entry discards the whole file.
        write(QStringLiteral("broken.json"), "{ \"councils\": [");
        write(QStringLiteral("list.json"), "[1, 2]");
        write(QStringLiteral("wrong.json"), R"({"councils": {"a": 1}})");
        write(QStringLiteral("badfield.json"), R"({"councils": [{"id": "a", "condemned": 5, "terms": "x"}]})");
        // "missing.json" is never written, so it covers a file that does not exist.
        for (const QString &name : {QStringLiteral("missing.json"), QStringLiteral("broken.json"), QStringLiteral("list.json"),
                                    QStringLiteral("wrong.json"), QStringLiteral("badfield.json")}) {
            const CouncilIndex index = CouncilIndex::read(folder.filePath(name));
            // The fallback title differs from the default that fromJson gives when a title is
            // absent, which tells a failed read from a thin but valid file.
            QCOMPARE(index.title, QStringLiteral("The Councils"));
            QVERIFY(index.allCouncils.isEmpty());
            // No councils at all does not count as all hidden, so the two cases can be told apart.
            QVERIFY(!index.allHidden());
        }
    }

    void theBuiltInIndexHoldsTheSevenCouncils()
    {
        const CouncilIndex &index = CouncilIndex::load();
        QCOMPARE(index.councils().size(), 7);
        QCOMPARE(index.yearRangeLabel(), QStringLiteral("325 \u2013 787"));
        QCOMPARE(index.displayTitle(), QStringLiteral("The Seven Councils"));
        // Compares addresses: load must hand out the same object each time, so references kept by
        // callers refer to one index.
        QCOMPARE(&CouncilIndex::load(), &index);
    }

    // A term's number is given only where the dictionary's lemma is its Greek word.
    void theBuiltInStrongsNumbersMatchTheirLemmas()
    {
        QFile file(assetPath(QStringLiteral("lexicons/greek-backup.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json dictionary = Json::parse(file.readAll().toStdString());
        int numbered = 0;
        for (const Council &council : CouncilIndex::load().councils())
            for (const CouncilTerm &term : council.terms) {
                if (!term.strong)
                    continue;
                // Exactly four digits must follow the G, so short numbers need leading zeros;
                // otherwise the lookup key below would not match the dictionary.
                QVERIFY2(QRegularExpression(QStringLiteral("^G\\d{4}$")).match(*term.strong).hasMatch(), qPrintable(*term.strong));
                // at throws when the number or its lemma is absent, so an unknown number cannot
                // pass unnoticed.
                const QString lemma = QString::fromStdString(dictionary.at(term.strong->toStdString()).at("lemma").get<std::string>());
                // Accented Greek can be stored as single characters or as letters with combining
                // marks. Both sides are brought to the composed form, so that only real
                // differences count.
                QCOMPARE(lemma.normalized(QString::NormalizationForm_C), term.gr.normalized(QString::NormalizationForm_C));
                ++numbered;
            }
        // The loop skips terms without a number, so without this check it would pass even if no
        // term had one.
        QVERIFY(numbered > 5);
    }
};

class CouncilLabelsTest final : public QObject {
    Q_OBJECT
private slots:
    void theDossierSummaryLeavesOutZeroParts()
    {
        // The total comes from the list, 4 linked plus 2 pending, while the 3 saved ones are
        // passed in by the caller.
        QCOMPARE(councilDossierSummary(councilWithDocuments(4, 2), 3),
                 QStringLiteral("6 documents \u00b7 3 offline \u00b7 2 not yet ingested"));
        QCOMPARE(councilDossierSummary(councilWithDocuments(1, 0), 0), QStringLiteral("1 documents"));
        QCOMPARE(CouncilScreen::_missing(QStringLiteral("x")), QStringLiteral("No council with the id \"x\" is in the index."));
    }

    // A progress of -1.0 means that no fraction is known, because the column holds plain doubles.
    // The test turns it into nullopt, which keeps it apart from a known progress of 0.0.
    void theButtonLabelFollowsTheStatus_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("offline");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("label");
        // The label counts what is still to be saved: 5 available less 2 offline gives 3.
        QTest::newRow("three left") << 5 << 2 << false << -1.0 << true << QStringLiteral("Save 3 documents for offline");
        QTest::newRow("one left") << 5 << 4 << false << -1.0 << true << QStringLiteral("Save 1 document for offline");
        QTest::newRow("offline") << 5 << 4 << false << -1.0 << false << QStringLiteral("Offline \u2014 connect to save");
        // The device is offline in this row, yet the label offers removal, so the check for
        // everything being saved comes before the one for the connection.
        QTest::newRow("all saved") << 5 << 5 << false << -1.0 << false << QStringLiteral("Saved offline \u00b7 tap to remove");
        QTest::newRow("start") << 4 << 0 << true << 0.0 << true << QStringLiteral("Saving 0 of 4\u2026");
        QTest::newRow("half") << 4 << 0 << true << 0.5 << true << QStringLiteral("Saving 2 of 4\u2026");
        QTest::newRow("end") << 4 << 0 << true << 1.0 << true << QStringLiteral("Saving 4 of 4\u2026");
        // Half of 3 is 1.5, which is rounded up to 2.
        QTest::newRow("half up") << 3 << 0 << true << 0.5 << true << QStringLiteral("Saving 2 of 3\u2026");
        // Busy without a fraction gives the general wording, since there is no count to show.
        QTest::newRow("removing") << 4 << 4 << true << -1.0 << true << QStringLiteral("Working\u2026");
    }
    void theButtonLabelFollowsTheStatus()
    {
        QFETCH(int, available);
        QFETCH(int, offline);
        QFETCH(bool, busy);
        QFETCH(double, progress);
        QFETCH(bool, online);
        QFETCH(QString, label);
        const std::optional<double> fraction = progress < 0 ? std::nullopt : std::optional<double>(progress);
        QCOMPARE(councilDownloadLabel({available, offline, 0}, busy, fraction, online), label);
    }

    void nothingToSaveSaysWhy()
    {
        const QString ending = QStringLiteral(" public domain and sourced, but not yet in the library \u2014 nothing to download yet.");
        QCOMPARE(councilNothingToSaveText(1), QStringLiteral("This document is") + ending);
        QCOMPARE(councilNothingToSaveText(3), QStringLiteral("These 3 documents are") + ending);
        QCOMPARE(councilNothingToSaveText(0), QStringLiteral("No documents listed for this council yet."));
    }

    void pillsNeedThreeFilters()
    {
        using S = CouncilReceptionStance;
        // A single stance would give just "All" and one pill with the same councils, so no pills
        // are made.
        QVERIFY(councilFilterPills({S::full}, 7).isEmpty());
        const auto texts = [](const QList<CouncilFilterPill> &pills) {
            QStringList out;
            for (const CouncilFilterPill &pill : pills)
                out.append(pill.text);
            return out;
        };
        // Two stances plus "All" make three pills, the smallest row that is shown.
        QCOMPARE(texts(councilFilterPills({S::full, S::rejected}, 7)), (QStringList{"All seven", "Received", "Not received"}));
        // Seven is spelled out after "All", but eight is not, so the number word is left off
        // there.
        QCOMPARE(texts(councilFilterPills({S::full, S::partial, S::rejected}, 8)),
                 (QStringList{"All", "Received", "In part", "Not received"}));
        QCOMPARE(texts(councilFilterPills({S::partial, S::rejected}, 1)).first(), QStringLiteral("All one"));
    }

    void topicIdsReadAsWords()
    {
        QCOMPARE(councilTopicLabel(QStringLiteral("deity-of-christ")), QStringLiteral("Deity Of Christ"));
        QCOMPARE(councilTopicLabel(QStringLiteral("trinity")), QStringLiteral("Trinity"));
    }

    void theColumnClearsOnlyInsetsReachingIntoIt()
    {
        // The figures fit a centred column at most 760 wide. In 1000 it leaves 120 on each side:
        // an inset of 50 stays in that margin, and one of 150 reaches 30 into the column. In 400
        // there is no margin, so the whole inset counts.
        QCOMPARE(CouncilsScreen::_sideClearance(1000, 50), 0.0);
        QCOMPARE(CouncilsScreen::_sideClearance(1000, 150), 30.0);
        QCOMPARE(CouncilsScreen::_sideClearance(400, 20), 20.0);
    }
};

LECTORIO_TEST(CouncilIndexTest)
LECTORIO_TEST(CouncilLabelsTest)

#include "council_index_test.moc"
