/*
 * Tests helpers for three jobs: moving stored file paths to a new documents directory, building
 * share links, and listing the catechism sources on offer. The path tests edit a JSON manifest in
 * place and compare both its text and the returned flag. The source tests put an installed
 * manifest into temporary preferences and then read the options back.
 */
#include "services/settings/catechism_sources.h"
#include "constants/built_in_confessions.h"
#include "services/downloads/documents_folder.h"
#include "services/links/share_links.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class ContentHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rebasesPathsUnderTheAnchor_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("expected");
        // The path is kept from the anchor folder on and put behind the new directory, here
        // /hymnals/abc/data.json after /new/Documents.
        QTest::newRow("moved home") << "/old/home/Documents/hymnals/abc/data.json" << "hymnals"
                                    << "/new/Documents/hymnals/abc/data.json";
        // When the anchor occurs twice the last one counts, so /a/hymnals/x is dropped as the old
        // root.
        QTest::newRow("last marker") << "/a/hymnals/x/hymnals/y.json" << "hymnals" << "/new/Documents/hymnals/y.json";
        QTest::newRow("drive letter") << "C:/Users/x/Documents/letters/l1/letters.json" << "letters"
                                      << "/new/Documents/letters/l1/letters.json";
        // The anchor is looked for between forward slashes, so this path stays as it is.
        QTest::newRow("backslashes") << "C:\\Users\\x\\Documents\\letters\\l1\\letters.json" << "letters"
                                     << "C:\\Users\\x\\Documents\\letters\\l1\\letters.json";
        // The address does contain /hymnals/, yet it must stay whole because it names no local
        // file.
        QTest::newRow("web address") << "https://cdn.example/hymnals/abc.json" << "hymnals"
                                     << "https://cdn.example/hymnals/abc.json";
        // No slash stands before the anchor, so there is no old root to replace.
        QTest::newRow("relative") << "hymnals/abc.json" << "hymnals" << "hymnals/abc.json";
        QTest::newRow("other anchor") << "/old/letters/a.json" << "hymnals" << "/old/letters/a.json";
    }
    void rebasesPathsUnderTheAnchor()
    {
        QFETCH(QString, path);
        QFETCH(QString, anchor);
        QFETCH(QString, expected);
        Json manifest = Json::array({Json{{"id", "abc"}, {"dataPath", path.toStdString()}, {"count", 3}}});
        const bool changed = rebaseManifestPaths(manifest, QStringLiteral("/new/Documents"), anchor);
        QCOMPARE(json::toQString(manifest[0]["dataPath"]), expected);
        // The flag has to be true exactly when the text differs, so the rows with an unchanged
        // path test it too.
        QCOMPARE(changed, expected != path);
        QCOMPARE(manifest[0]["count"].get<int>(), 3);
    }

    void rebasesAtEveryDepthAndReportsNoChange()
    {
        // One path sits directly in an array and the other in an object inside that array; both
        // have to be reached.
        Json manifest = Json::array({Json{{"files", Json::array({"/x/hymnals/a", Json{{"p", "/x/hymnals/b"}}})}}});
        QVERIFY(rebaseManifestPaths(manifest, QStringLiteral("/d"), QStringLiteral("hymnals")));
        QCOMPARE(json::dump(manifest), QStringLiteral(R"([{"files":["/d/hymnals/a",{"p":"/d/hymnals/b"}]}])"));
        // The paths already start with /d, so a second run changes nothing and says so.
        QVERIFY(!rebaseManifestPaths(manifest, QStringLiteral("/d"), QStringLiteral("hymnals")));
        Json plain = Json::array({1, true, nullptr, "text"});
        QVERIFY(!rebaseManifestPaths(plain, QStringLiteral("/d"), QStringLiteral("hymnals")));
        QVERIFY(currentDocumentsDir().has_value());
    }

    void shareLinks()
    {
        const QString topics = buildShareUrl(QStringLiteral("topics"), {{QStringLiteral("id"), QStringLiteral("grace")}});
        QVERIFY2(topics.endsWith(QStringLiteral("/open?to=topics&id=grace")), qPrintable(topics));
        QCOMPARE(topics, shareBaseUrl() + QStringLiteral("?to=topics&id=grace"));
        // A parameter called "to" replaces the target "a" instead of adding a second "to" to the
        // query.
        QCOMPARE(buildShareUrl(QStringLiteral("a"), {{QStringLiteral("to"), QStringLiteral("b")}}),
                 shareBaseUrl() + QStringLiteral("?to=b"));
        // A bare ampersand would start a new parameter, so it becomes %26; the space becomes a
        // plus sign.
        QCOMPARE(buildShareUrl(QStringLiteral("confessions"), {{QStringLiteral("id"), QStringLiteral("a&b c")}}),
                 shareBaseUrl() + QStringLiteral("?to=confessions&id=a%26b+c"));
    }

    void catechismOptionsWithNothingInstalled()
    {
        test::TempPreferences prefs;
        QCOMPARE(builtInConfessions().size(), 23);
        QCOMPARE(builtInConfessions().at(15).assetPath(), QStringLiteral("assets/confessions/directory_public_worship.json"));
        const auto options = catechismSourceOptions();
        QStringList titles;
        for (const auto &o : options)
            titles << o.title;
        // The 23 built-in documents give 21 options: four catechisms, three creeds, then fourteen
        // other documents, with each group sorted by title.
        QCOMPARE(titles, (QStringList{
            "Heidelberg Catechism", "Luther's Small Catechism", "Westminster Larger Catechism",
            "Westminster Shorter Catechism", "Apostles' Creed", "Athanasian Creed", "Nicene Creed",
            "Augsburg Confession", "Belgic Confession", "Canons of Dort", "Consensus Tigurinus",
            "Directory for the Publick Worship of God", "Form of Presbyterial Church-Government",
            "French Confession of Faith", "Irish Articles of Religion", "Savoy Declaration",
            "Scots Confession of Faith", "Second Helvetic Confession", "Sixty-Seven Articles",
            "Thirty-Nine Articles of Religion", "Westminster Confession of Faith"}));
    }

    void installedDocumentsAreAppended()
    {
        test::TempPreferences prefs;
        prefs.store().setString("confession_manifest",
                                R"([{"id":"heidelberg-catechism","title":"Dup","kind":"catechism"},)"
                                R"({"id":"nicaea-i-creed","title":"Council","kind":"creed"},)"
                                R"({"id":"new-cat","title":"A New Catechism","kind":"catechism"},)"
                                R"({"id":"new-cat","title":"Second copy","kind":"catechism"},)"
                                R"({"title":"no id"}])");
        const auto options = catechismSourceOptions();
        // Of the five entries only new-cat adds an option, and only its first copy, so 21 + 1 =
        // 22. The ids heidelberg-catechism and nicaea-i-creed add nothing, and the entry without
        // an id is passed over.
        QCOMPARE(options.size(), 22);
        QCOMPARE(options.last(), (CatechismSourceOption{"new-cat", "catechism", "A New Catechism"}));
        QCOMPARE(catechismSourceLabel(QStringLiteral("new-cat")), QStringLiteral("A New Catechism"));
        // This id gets the same default label as the wholly unknown one below.
        QCOMPARE(catechismSourceLabel(QStringLiteral("first-london-baptist-confession")),
                 QStringLiteral("Westminster Shorter Catechism"));
        QCOMPARE(catechismSourceLabel(QStringLiteral("nope")), QStringLiteral("Westminster Shorter Catechism"));
        // A manifest that cannot be parsed counts as nothing installed, which leaves the 21
        // built-in options. The new value takes effect at the next call, so the list is not kept
        // from the call before.
        prefs.store().setString("confession_manifest", "not json");
        QCOMPARE(catechismSourceOptions().size(), 21);
    }
};

LECTORIO_TEST(ContentHelpersTest)
#include "content_helpers_test.moc"
