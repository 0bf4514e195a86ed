// Run only as the child "assistant-without-bible-index" (started by
// VerseReferenceDetectionTest): a process that never loads a book list.

#include "assistant_rig.h"
#include "features/ai_chat/application/assistant_sources.h"
#include "services/ai_chat/verse_reference_detection.h"
#include "services/bible/bible_json_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Needs its own process because BibleJsonService is a singleton: a book list loaded by another
// test would still be there.
class AssistantWithoutBibleIndex final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failure here makes Qt Test skip the remaining slots, which would otherwise run under the
    // wrong condition.
    void initTestCase() { QVERIFY(BibleJsonService::instance().loadedIndexes().isEmpty()); }

    void labelsAreTheMatchedText()
    {
        const QList<DetectedVerseSpan> spans = detectVerseSpans(QStringLiteral("See 1 Cor 13:4\u20137 and Psalm 23:1."));
        QCOMPARE(spans.size(), 2);
        // The book id is still found from "1 Cor" without a list; the label keeps the typed
        // wording, en dash included.
        QCOMPARE(spans[0].verse.bookId, QStringLiteral("1-corinthians"));
        QCOMPARE(spans[0].verse.verseEnd, 7);
        QCOMPARE(spans[0].verse.label, QStringLiteral("1 Cor 13:4\u20137"));
        QCOMPARE(spans[1].verse.bookId, QStringLiteral("psalms"));
        QCOMPARE(spans[1].verse.label, QStringLiteral("Psalm 23:1"));
    }

    void commentariesAreAskedUnderTheBookId()
    {
        // With no list to give a name, the id itself is returned.
        QCOMPARE(assistantSourceBookName(&BibleJsonService::instance(), QStringLiteral("john")),
                 QStringLiteral("john"));
        AssistantStudyRig rig;
        // The lower-case entry is the one found here, the reverse of the result when the KJV list
        // supplies "John".
        rig.useCommentaries({conciseCommentary(), oneRemarkCommentary("john", "Lower Case")});
        const DetectedVerse john{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16};
        const QList<AssistantSourceItem> items =
            assistantSourcesSync(rig.store, &BibleJsonService::instance(), john).commentaries;
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().title, QStringLiteral("Lower Case"));
    }
};

namespace {

// The initializer runs during static initialization, so the mode is registered before main()
// starts. Only a program name is passed on, which keeps the child's own arguments away from Qt
// Test.
const bool kWithoutIndexChild = registerChildMode("assistant-without-bible-index", [](const QStringList &) {
    AssistantWithoutBibleIndex test;
    return QTest::qExec(&test, QStringList{QStringLiteral("assistant-without-bible-index")});
});

} // namespace

#include "assistant_without_bible_index_test.moc"
