/*
 * Checks the widget that shows a question's keyword together with the verdict on the answer: its
 * texts, accessible name, colours, fade-in and finished look. A KeywordReveal is built from a
 * Content value, and its lines can be read before it is ever shown; showing it starts the fade, or
 * completes it at once when animations are disabled. The palette and the motion preference are
 * shared by the whole process, so cleanup and MotionDisabled put them back. The last test writes
 * two pictures to disk for viewing and compares no pixels.
 */
#include "features/living_scene/application/chapter_keywords.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "features/living_scene/presentation/widgets/scene_foreground.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QAccessible>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The pictures go into a screens folder beside the assets folder: with LECTORIO_ASSETS set to
// /x/assets this gives /x/screens. The folder is made if it does not exist.
QString screensDir()
{
    QDir dir(qEnvironmentVariable("LECTORIO_ASSETS"));
    dir.cdUp();
    dir.mkpath(QStringLiteral("screens"));
    return dir.filePath(QStringLiteral("screens"));
}

OriginalWord potamos()
{
    return chapterKeywordsFor(QStringLiteral("revelation"), 22)->value(1).front().word;
}

KeywordReveal::Content content(OriginalWord word, const QString &reference, bool correct, const QString &letter = {},
                               std::optional<bool> onScene = std::nullopt)
{
    return {std::move(word), reference, correct, letter, onScene};
}

// A stand-in for the question view: a plain backdrop with the reveal under it.
class RevealHost final : public QWidget {
public:
    // The layout makes the host the reveal's parent, so the reveal must come from new and is
    // deleted with the host. The side margins leave it 420 - 2 * 16 = 388 px, and the two
    // stretches centre it vertically.
    RevealHost(KeywordReveal *reveal, QColor backdrop) : _backdrop(backdrop)
    {
        resize(420, 300);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 24, 16, 24);
        layout->addStretch();
        layout->addWidget(reveal);
        layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _backdrop); }

private:
    QColor _backdrop;
};

// Sets the shared motion flag for one scope and restores the former value at its end, even when a
// failed check returns early. Declare it before the reveal: locals are destroyed in reverse order,
// so the flag then changes back only after the reveal is gone.
class MotionDisabled final {
public:
    explicit MotionDisabled(bool disabled) : _was(MotionPreference::instance().animationsDisabled())
    {
        MotionPreference::instance().setAnimationsDisabled(disabled);
    }
    ~MotionDisabled() { MotionPreference::instance().setAnimationsDisabled(_was); }

private:
    bool _was;
};

} // namespace

class KeywordRevealTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and data row; without it the midnight palette
    // set in the colour test would carry over into later ones.
    void cleanup() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light"))); }

    void headlines_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("headline");
        QTest::newRow("correct") << true << "A"
                                 << "GEN 2:7"
                                 << "CORRECT · GEN 2:7";
        QTest::newRow("wrong, the second option right") << false << "B"
                                                        << "GEN 2:7"
                                                        << "ANSWER: B · GEN 2:7";
        QTest::newRow("no reference") << true << "A"
                                      << ""
                                      << "CORRECT · ";
        QTest::newRow("answer not among the options") << false << "?"
                                                      << "REV 22:1"
                                                      << "ANSWER: ? · REV 22:1";
    }

    void headlines()
    {
        QFETCH(bool, correct);
        QFETCH(QString, letter);
        QFETCH(QString, reference);
        const KeywordReveal reveal(content(potamos(), reference, correct, letter));
        QTEST(reveal.headline(), "headline");
        QCOMPARE(reveal.glossLine(), QStringLiteral("potamos — “river”"));
        QVERIFY(!reveal.echoLine());
    }

    void echoLineOnlyForWordsWithAnEcho()
    {
        const OriginalWord tree = *SceneResolver().forChapter(QStringLiteral("revelation"), 22)->word;
        const KeywordReveal withEcho(content(tree, QStringLiteral("REV 22:2"), true));
        QCOMPARE(withEcho.echoLine(), std::optional<QString>(QStringLiteral("ECHO · GENESIS 2:9")));
        const KeywordReveal without(content(potamos(), QStringLiteral("REV 22:1"), true));
        // The echo line adds 19 px. The difference isolates it because the remaining lines take
        // the same height for both words at this width.
        QCOMPARE(withEcho.heightForWidth(400) - without.heightForWidth(400), 19);
    }

    void assistiveTechnologyReadsOnlyTheWord()
    {
        KeywordReveal reveal(content(potamos(), QStringLiteral("REV 22:1"), true));
        reveal.show();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&reveal);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Greek: potamos, river."));
        // Without children, a screen reader gets the word and its meaning as one sentence, and no
        // separate items for the headline or the echo line.
        QCOMPARE(node->childCount(), 0);
    }

    // Theme colours are taken from the palette in force at the call, so they have to be asked for
    // again after each applyPalette.
    void coloursFollowTheThemeOrTheScene()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        KeywordRevealColors light = keywordRevealColors(false);
        QCOMPARE(light.word, QColor::fromRgba(0xFF2A2419));
        QCOMPARE(light.headlineCorrect, QColor::fromRgba(0xFF2F7D4A));
        QCOMPARE(light.backdrop, AppColors::background());
        const KeywordRevealColors scene = keywordRevealColors(true);
        QCOMPARE(scene.backdrop, QColor::fromRgba(0xFF0A121E));
        QCOMPARE(scene.word, QColor::fromRgba(SceneForeground::text));
        QCOMPARE(scene.transliteration, QColor::fromRgba(SceneForeground::textSecondary));
        QCOMPARE(scene.headlineWrong, QColor::fromRgba(0xFFE5484D));
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("midnight")));
        const KeywordRevealColors dark = keywordRevealColors(false);
        QCOMPARE(dark.word, AppColors::text());
        QCOMPARE(dark.transliteration, AppColors::textSecondary());
        QCOMPARE(dark.echo, QColor::fromRgba(0xFFD9B46A));
    }

    void fadesInOnceWhenShown()
    {
        const MotionDisabled motion(false);
        KeywordReveal reveal(content(potamos(), QStringLiteral("REV 22:1"), true));
        QCOMPARE(reveal.progress(), 0.0);
        reveal.show();
        // The progress may still be 0 right after show, so hasStarted is what tells a running fade
        // from one that has not begun.
        QVERIFY(reveal.hasStarted());
        QVERIFY(reveal.progress() < 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(reveal.progress(), 1.0, 3000);
        reveal.hide();
        reveal.show();
        QCOMPARE(reveal.progress(), 1.0);
    }

    void withAnimationsDisabledItIsCompleteAtOnce()
    {
        const MotionDisabled motion(true);
        // The pixel check below needs a wrong answer: the light theme's headline for a correct one
        // has a red value of 0x2F, or 47, far under the 150 asked for.
        KeywordReveal reveal(content(potamos(), QStringLiteral("REV 22:1"), false, QStringLiteral("B")));
        reveal.resize(400, reveal.heightForWidth(400));
        reveal.show();
        QCOMPARE(reveal.progress(), 1.0);
        // The headline's first rows are painted in place, not 8 px lower.
        const QImage image = reveal.grab().toImage();
        bool inked = false;
        for (int y = 18; y < 34 && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0 && image.pixelColor(x, y).red() > 150;
        QVERIFY(inked);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("onScene");
        QTest::addColumn<QString>("file");
        QTest::newRow("eden, light theme") << false << "keyword-reveal-eden-420x300.png";
        QTest::newRow("revelation over its scene") << true << "keyword-reveal-revelation-scene-420x300.png";
    }

    void screenshots()
    {
        QFETCH(bool, onScene);
        QFETCH(QString, file);
        // The grab must show the finished reveal, not a moment of its fade.
        const MotionDisabled motion(true);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        KeywordQuestion edenQuestion{QStringLiteral("g2-7"),
                                     QStringLiteral("genesis"),
                                     2,
                                     QStringLiteral("Of what was the man formed?"),
                                     QStringLiteral("Of the dust of the ground"),
                                     {7}};
        // The word dust in the answer picks the first of verse 7's two keywords. With neither cue
        // in the answer the match would be empty and could not be dereferenced.
        const KeywordMatch dust = *keywordForQuestion(edenQuestion);
        auto *reveal =
            onScene ? new KeywordReveal(content(*SceneResolver().forChapter(QStringLiteral("revelation"), 22)->word,
                                                keywordReference(QStringLiteral("revelation"), 22, 2), false,
                                                QStringLiteral("C"), true))
                    : new KeywordReveal(content(dust.word, keywordReference(QStringLiteral("genesis"), 2, 7), true,
                                                QStringLiteral("A")));
        // The dark colour is the same one that keywordRevealColors(true) gives as its backdrop, so
        // the scene colours are seen on the ground they are meant for.
        RevealHost host(reveal, onScene ? QColor::fromRgba(0xFF0A121E) : AppColors::background());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(host.grab().save(screensDir() + QLatin1Char('/') + file));
    }
};

LECTORIO_TEST(KeywordRevealTest)
#include "keyword_reveal_test.moc"
