/*
 * Checks patches that replace single remarks in a commentary's JSON, each found by book, chapter,
 * verse and position. A patch is read first and applied afterwards, and it can fail at either
 * stage. A wrong format or a missing change list throws CommentaryPatchFormatError, and a change
 * with a wrongly typed member throws JsonError. A change whose target does not exist makes applyTo
 * return false and leaves the document as it was.
 */
#include "models/commentary/commentary_patch.h"
#include "support/json_object.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using lectorio::test::obj;

// Builds a new document on each call, so a test can patch one and compare it with an untouched
// one. Verse 16 has positions 0 and 1, verse 17 has position 0.
Json commentary()
{
    return obj(
        R"({"id":"henry","entries":{"john":{"3":{"16":[{"t":"a"},{"t":"b"}],"17":[{"t":"c"}]}}},"meta":{"v":2}})");
}

// The text is spliced in as the value of changes, so it must be complete JSON. The header around
// it is valid, which leaves the changes as the cause of a failure.
CommentaryPatch patchWith(const char *changes)
{
    return CommentaryPatch::fromJson(json::parseObject(
        QByteArray(R"({"format":"commentary-patch-v1","id":"henry","from":2,"to":3,"changes":)") + changes + "}"));
}

} // namespace

class CommentaryPatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAPatch()
    {
        const auto patch = patchWith(R"([{"b":"john","c":"3","v":"16","i":1,"s":{"t":"new"}}])");
        QCOMPARE(patch.id, QStringLiteral("henry"));
        QCOMPARE(patch.from, 2);
        QCOMPARE(patch.to, 3);
        QCOMPARE(patch.changes.size(), 1);
        QCOMPARE(patch.changes[0].b, QStringLiteral("john"));
        QCOMPARE(patch.changes[0].i, 1);
        QCOMPARE(patch.changes[0].s, obj(R"({"t":"new"})"));
    }

    void formatErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("format absent") << QByteArray(R"({"changes":[]})")
                                       << QStringLiteral("not a commentary-patch-v1 document: null");
        QTest::newRow("other format") << QByteArray(R"({"format":"commentary-patch-v2","changes":[]})")
                                      << QStringLiteral("not a commentary-patch-v1 document: commentary-patch-v2");
        // The format is checked before the change list: this text lacks both, and the message
        // speaks of the format.
        QTest::newRow("format number") << QByteArray(R"({"format":1})")
                                       << QStringLiteral("not a commentary-patch-v1 document: 1");
        QTest::newRow("no changes") << QByteArray(R"({"format":"commentary-patch-v1","id":"h","from":1,"to":2})")
                                    << QStringLiteral("patch has no changes list");
    }
    void formatErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            (void)CommentaryPatch::fromJson(json::parseObject(text));
            // Without this line a patch that was read by mistake would pass the test in silence.
            QFAIL("read a patch it should refuse");
        } catch (const CommentaryPatchFormatError &error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    void typeErrors_data()
    {
        QTest::addColumn<QByteArray>("changes");
        QTest::newRow("element not an object") << QByteArray("[1]");
        QTest::newRow("index as text") << QByteArray(R"([{"b":"john","c":"3","v":"16","i":"0","s":{}}])");
        // Chapter and verse are keys of JSON objects, so they must be text; the position must be a
        // number.
        QTest::newRow("chapter as number") << QByteArray(R"([{"b":"john","c":3,"v":"16","i":0,"s":{}}])");
        QTest::newRow("entry missing") << QByteArray(R"([{"b":"john","c":"3","v":"16","i":0}])");
    }
    void typeErrors()
    {
        QFETCH(QByteArray, changes);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)patchWith(changes.constData()));
    }

    void appliesAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<bool>("applied");
        QTest::newRow("empty changes") << QByteArray("[]") << true;
        QTest::newRow("one entry") << QByteArray(R"([{"b":"john","c":"3","v":"17","i":0,"s":{"t":"x"}}])") << true;
        // The first change could be made, but verse 18 does not exist. The first must then leave
        // no trace either.
        QTest::newRow("second verse missing")
            << QByteArray(
                   R"([{"b":"john","c":"3","v":"16","i":0,"s":{"t":"x"}},{"b":"john","c":"3","v":"18","i":0,"s":{}}])")
            << false;
        // Verse 16 has two remarks, so position 2 is one past the end. A change replaces a remark
        // and cannot append one.
        QTest::newRow("position at length")
            << QByteArray(R"([{"b":"john","c":"3","v":"16","i":2,"s":{"t":"x"}}])") << false;
        QTest::newRow("negative position")
            << QByteArray(R"([{"b":"john","c":"3","v":"16","i":-1,"s":{"t":"x"}}])") << false;
        QTest::newRow("book missing") << QByteArray(R"([{"b":"mark","c":"3","v":"16","i":0,"s":{}}])") << false;
        // Keys are compared as text, so 03 does not find chapter 3.
        QTest::newRow("chapter key is text") << QByteArray(R"([{"b":"john","c":"03","v":"16","i":0,"s":{}}])") << false;
    }
    void appliesAllOrNothing()
    {
        QFETCH(QByteArray, changes);
        QFETCH(bool, applied);
        Json document = commentary();
        QCOMPARE(patchWith(changes.constData()).applyTo(document), applied);
        // The check after a success looks at verse 17, position 0, the slot changed by the one
        // non-empty row that applies. A new row that changes another slot needs a check of its
        // own.
        if (!applied)
            QCOMPARE(document, commentary());
        else if (changes != "[]")
            QCOMPARE(document["entries"]["john"]["3"]["17"][0], obj(R"({"t":"x"})"));
        else
            QCOMPARE(document, commentary());
    }

    void laterChangeOnTheSameSlotWins()
    {
        Json document = commentary();
        QVERIFY(patchWith(R"([{"b":"john","c":"3","v":"16","i":1,"s":{"t":"first"}},
                             {"b":"john","c":"3","v":"16","i":1,"s":{"t":"second"}}])")
                    .applyTo(document));
        QCOMPARE(document["entries"]["john"]["3"]["16"][1], obj(R"({"t":"second"})"));
        QCOMPARE(document["entries"]["john"]["3"]["16"][0], obj(R"({"t":"a"})"));
        // The patch leads from version 2 to 3, yet applyTo leaves the version in meta at 2.
        QCOMPARE(document["meta"], obj(R"({"v":2})"));
    }

    void documentWithoutEntriesIsNotApplicable()
    {
        Json document = obj(R"({"entries":[]})");
        // Entries must be an object even when there is nothing to change. The same empty list
        // applies to the normal fixture.
        QVERIFY(!patchWith("[]").applyTo(document));
        Json noEntries = obj("{}");
        QVERIFY(!patchWith("[]").applyTo(noEntries));
    }
};

LECTORIO_TEST(CommentaryPatchTest)
#include "commentary_patch_test.moc"
