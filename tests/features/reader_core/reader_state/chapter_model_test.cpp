/*
 * Drives a ChapterModel through opening, reloading, failing and marking, and checks the state it
 * reports. The model passes finished loads to a callback; ModelRig runs that at once and logs the
 * chapter and verse count the model then holds, so a test sees both that a load landed and what it
 * left. Loads end later than the call that starts them, so tests wait with the QTRY macros before
 * reading results.
 */
#include "features/reader_core/application/chapter_model.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kKjv = QStringLiteral("kjv");

// A model over the program's text whose finished loads are applied at once, counted.
struct ModelRig {
    // Declared before model: members are built in this order and destroyed in reverse, and the
    // model is given translations while its callback appends to applied.
    TranslationStore translations;
    QList<std::pair<std::optional<int>, qsizetype>> applied;
    ChapterModel model{BibleJsonService::instance(), translations, {}, [this](std::function<void()> change) {
                           change();
                           applied.append({model.chapter(), model.verses().size()});
                       }};
};

} // namespace

class ChapterModelTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Loads the text once, before the first test, so openTranslation(kKjv) can report ready
    // without a wait.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData(kKjv)); }

    void aChapterLeftBeforeItsVersesArriveNeverShowsThem()
    {
        ModelRig rig;
        rig.model.openTranslation(kKjv);
        QVERIFY(rig.model.translationReady(kKjv));
        QVERIFY(rig.model.openChapter(kKjv, QStringLiteral("john"), 3, 21));
        // Asked for while John 3 may still be loading, which is the race under test.
        QVERIFY(rig.model.openChapter(kKjv, QStringLiteral("romans"), 8, 16));
        QTRY_VERIFY(rig.model.versesState() != ChapterModel::LoadState::loading);
        QCOMPARE(rig.model.versesState(), ChapterModel::LoadState::ready);
        QCOMPARE(rig.model.verses().size(), 39);
        QCOMPARE(rig.model.verses().constFirst().number, 1);
        // Whatever order the two loads end in, only Romans 8's verses are ever applied.
        for (const auto &[chapter, count] : std::as_const(rig.applied)) {
            QCOMPARE(chapter, 8);
            QCOMPARE(count, 39);
        }
    }

    void theOpenChapterIsNotLoadedAgainUntilAnotherTranslationOpens()
    {
        ModelRig rig;
        rig.model.openTranslation(kKjv);
        QVERIFY(rig.model.openChapter(kKjv, QStringLiteral("psalms"), 23, 150));
        const quint64 loads = rig.model.chapterGeneration();
        // A repeated request returns false and leaves the generation alone; reloadChapter raises
        // it for the same chapter.
        QVERIFY(!rig.model.openChapter(kKjv, QStringLiteral("psalms"), 23, 150));
        QCOMPARE(rig.model.chapterGeneration(), loads);
        rig.model.reloadChapter();
        QCOMPARE(rig.model.chapterGeneration(), loads + 1);
        QTRY_COMPARE(rig.model.versesState(), ChapterModel::LoadState::ready);
        QCOMPARE(rig.model.verses().size(), 6);

        rig.model.openTranslation(QStringLiteral("web"));
        // Book and chapter are cleared without waiting for the new translation's load to end.
        QVERIFY(!rig.model.book());
        QVERIFY(!rig.model.chapter());
        QCOMPARE(rig.model.loadedTranslation(), QStringLiteral("web"));
    }

    void aTranslationThatCannotLoadFailsUntilItIsForgotten()
    {
        ModelRig rig;
        // Not on the device, and no server to fetch it from.
        const QString missing = QStringLiteral("asv");
        rig.model.openTranslation(missing);
        QTRY_COMPARE_WITH_TIMEOUT(rig.model.translationState(), ChapterModel::LoadState::failed, 10000);
        QVERIFY(!rig.model.translationReady(missing));
        // A failed load goes through the callback too, so applied counts attempts that ended, not
        // successes.
        QCOMPARE(rig.applied.size(), 1);
        // Opened again as it is, nothing is tried; forgotten, the load runs once more.
        rig.model.openTranslation(missing);
        QCOMPARE(rig.applied.size(), 1);
        rig.model.forgetTranslation();
        rig.model.openTranslation(missing);
        // Waits on the count, because a failed state alone could be left over from the first
        // attempt.
        QTRY_COMPARE_WITH_TIMEOUT(rig.applied.size(), 2, 10000);
        QCOMPARE(rig.model.translationState(), ChapterModel::LoadState::failed);
    }

    void onlyChangedMarksCountAsAChange()
    {
        ModelRig rig;
        Markup mark;
        mark.id = QStringLiteral("m1");
        // The model starts with no marks, so an empty list is no change.
        QVERIFY(!rig.model.noteShownMarks({}));
        QVERIFY(rig.model.noteShownMarks({mark}));
        QVERIFY(!rig.model.noteShownMarks({mark}));
        const quint64 revision = rig.model.marksRevision();
        rig.model.marksChanged();
        QCOMPARE(rig.model.marksRevision(), revision + 1);
    }
};

LECTORIO_TEST(ChapterModelTest)

#include "chapter_model_test.moc"
