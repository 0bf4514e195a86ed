/*
 * Checks the button that pronounces a lexicon word: which voice it picks from the script of the
 * word, what it says when that voice is missing, and how it shows speaking and failure. Most tests
 * hand it a fake engine, run its speak task to the end and then read the recorded calls and the
 * button's look. The expected log lines have to be announced before the task runs, and each one is
 * a check too, since Qt fails a test whose announced message never comes. The last two tests turn
 * to the Qt engine's rate scale and the platform's own engine.
 */
#include "fake_speech_engine.h"
#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"
#include "platform/desktop/qt_speech_engine.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

class LexiconSpeakButtonTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void locales_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Greek") << "ἀγάπη" << "el-GR";
        QTest::newRow("Greek Extended") << "ἔργον" << "el-GR";
        QTest::newRow("pointed Hebrew") << "אֱלֹהִים" << "he-IL";
        QTest::newRow("Latin script") << "agape" << "";
        // Letters with no locale of their own are passed over until one decides, so the Latin
        // start does not matter.
        QTest::newRow("Latin then Greek") << "x-λόγος" << "el-GR";
        QTest::newRow("empty") << "" << "";
    }
    void locales()
    {
        QFETCH(QString, word);
        QFETCH(QString, locale);
        QCOMPARE(LexiconSpeakButton::localeFor(word).value_or(QString()), locale);
    }

    void foldsTransliterations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("Hebrew") << "ʼĕlōhîm" << "elohim";
        QTest::newRow("Greek") << "theós" << "theos";
        // The fold covers chosen letters and not every mark: "ṭ", "ḥ" and "ḳ" lose their dot,
        // while "ḏ" and "ḇ" come through unchanged. Apostrophes and quotation marks are dropped.
        QTest::newRow("marks and apostrophes") << "ḥeseḏ ṭôḇ ḳāšāh ç ‘a’" << "heseḏ toḇ kasah c a";
        QTest::newRow("capitals stay") << "Ēlōhîm" << "Ēlohim";
    }
    void foldsTransliterations()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(LexiconSpeakButton::_ascii(text), folded);
    }

    void aLatinWordTakesNoRoom()
    {
        // The transliteration alone does not earn a button. The word itself must be in a script
        // that has a locale.
        LexiconSpeakButton button(QStringLiteral("agape"), QStringLiteral("agape"));
        QVERIFY(button.isHidden());
        QCOMPARE(button.size(), QSize(0, 0));
    }

    void speaksTheWordInItsOwnVoice()
    {
        auto script = std::make_shared<FakeSpeechScript>();
        // The script knows only en-US at first, so the Greek voice has to be added to avoid the
        // fallback.
        script->voices.insert(QStringLiteral("el-GR"));
        LexiconSpeakButton button(QStringLiteral("θεός"), QStringLiteral("theós"), nullptr, fakeSpeechEngines(script));
        QCOMPARE(button.size(), LexiconSpeakButton::kSize);
        QCOMPARE(button.toolTip(), QStringLiteral("Pronounce"));
        // Building the button makes no engine. That waits for the first speak.
        QCOMPARE(script->engines, 0);
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] speak(\"θεός\", el-GR) -> 1");
        runToEnd(button._speak(QStringLiteral("el-GR")));
        // The order matters: the old utterance is stopped before the voice is looked up, and
        // language and rate are set before the text is spoken.
        QCOMPARE(script->calls, (QStringList{"volume 1", "stop", "available el-GR", "language el-GR", "rate 0.4",
                                             "speak θεός"}));
        QVERIFY(button.isSpeaking());
        QCOMPARE(button.look().icon, QStringLiteral("volume_up"));

        // A second press stops the first utterance, which ends the speaking look until it speaks again.
        script->calls.clear();
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] speak(\"θεός\", el-GR) -> 1");
        runToEnd(button._speak(QStringLiteral("el-GR")));
        // The volume is not sent again, since it was set when the engine was made and the same
        // engine is still in use.
        QCOMPARE(script->calls.front(), QStringLiteral("stop"));
        QCOMPARE(script->engines, 1);
        QVERIFY(button.isSpeaking());
    }

    void fallsBackToTheTransliterationInEnglish()
    {
        auto script = std::make_shared<FakeSpeechScript>();
        LexiconSpeakButton button(QStringLiteral("θεός"), QStringLiteral(" theós "), nullptr, fakeSpeechEngines(script));
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] el-GR voice unavailable; falling back to en-US");
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] speak(\"theos\", en-US) -> 1");
        runToEnd(button._speak(QStringLiteral("el-GR")));
        // The first three calls are volume, stop and the question about Greek. The English voice
        // is used without asking for it, and the transliteration is trimmed and folded from "
        // theós " to "theos".
        QCOMPARE(script->calls.mid(3), (QStringList{"language en-US", "rate 0.4", "speak theos"}));
    }

    void saysNothingWithoutATransliteration()
    {
        auto script = std::make_shared<FakeSpeechScript>();
        LexiconSpeakButton button(QStringLiteral("ἀγάπη"), std::nullopt, nullptr, fakeSpeechEngines(script));
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] el-GR voice unavailable; nothing to say");
        runToEnd(button._speak(QStringLiteral("el-GR")));
        // The calls end at the question: no language is set and nothing is spoken.
        QCOMPARE(script->calls, (QStringList{"volume 1", "stop", "available el-GR"}));
        QVERIFY(!button.isSpeaking());
        QCOMPARE(button.look().icon, QStringLiteral("volume_up_outlined"));
        // Said at the button, not only in the log.
        QCOMPARE(button.notice(), QStringLiteral("No voice on this computer reads Greek."));
    }

    // Pressed in a window, the word's page, with no voice for it: the reason
    // shows where it hides nothing of the page, not over the line below.
    void aPressWithNoVoiceLeavesTheLineBelowUncovered()
    {
        auto script = std::make_shared<FakeSpeechScript>();
        QWidget window;
        window.resize(640, 480);
        auto *column = new QVBoxLayout(&window);
        // Made without a parent. The layout hands the button and the text to the window, which
        // deletes them when the test ends.
        auto *button = new LexiconSpeakButton(QStringLiteral("ἀγάπη"), std::nullopt, nullptr, fakeSpeechEngines(script));
        auto *below = new KitText(QStringLiteral("Found 117 verses"), {});
        column->addWidget(button);
        column->addWidget(below);
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] el-GR voice unavailable; nothing to say");
        // The click goes to the window and not to the button, so Qt finds the widget under the
        // point as it would for a real press.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
        // The press only starts the task, so the notice is waited for instead of read at once.
        QTRY_COMPARE(button->notice(), QStringLiteral("No voice on this computer reads Greek."));
        // In global coordinates, because a tooltip is a top-level window with a screen position of
        // its own.
        const QRect line(below->mapToGlobal(QPoint(0, 0)), below->size());
        // Qt's tooltip label is known here only by its object name. The loop passes when no
        // tooltip is showing.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
                QVERIFY2(!top->geometry().intersects(line), "the notice's tooltip lies over the line below");
        SnackBar *bar = SnackBar::shownOver(&window);
        QVERIFY(bar);
        // The bar lies inside the window, so both rectangles are mapped to window coordinates
        // before they are compared.
        QVERIFY(!QRect(bar->mapTo(&window, QPoint(0, 0)), bar->size()).intersects(QRect(below->mapTo(&window, QPoint(0, 0)), below->size())));
    }

    void aFailingQuestionSpeaksTheOwnLocale()
    {
        auto script = std::make_shared<FakeSpeechScript>();
        // The question throws instead of answering no. The button then goes on with the word's own
        // locale, although the script lists no Hebrew voice, and does not fall back to English.
        script->availabilityFails = true;
        LexiconSpeakButton button(QStringLiteral("אֱלֹהִים"), QStringLiteral("ʼĕlōhîm"), nullptr,
                                  fakeSpeechEngines(script));
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] speak(\"אֱלֹהִים\", he-IL) -> 1");
        runToEnd(button._speak(QStringLiteral("he-IL")));
        QCOMPARE(script->calls.mid(3), (QStringList{"language he-IL", "rate 0.4", "speak אֱלֹהִים"}));
    }

    void theEngineEndsTheSpeakingLook()
    {
        auto script = std::make_shared<FakeSpeechScript>();
        script->voices.insert(QStringLiteral("el-GR"));
        // Filled in by the factory when the button first speaks, and null until then. The button
        // owns the engine, so the pointer is good only while the button keeps it.
        FakeSpeechEngine *engine = nullptr;
        LexiconSpeakButton button(QStringLiteral("λόγος"), std::nullopt, nullptr, [&engine, script] {
            auto made = std::make_unique<FakeSpeechEngine>(script);
            engine = made.get();
            return made;
        });
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] speak(\"λόγος\", el-GR) -> 1");
        runToEnd(button._speak(QStringLiteral("el-GR")));
        QVERIFY(button.isSpeaking());
        engine->finish();
        QVERIFY(!button.isSpeaking());
        // An utterance that ends normally leaves no notice, unlike the failure below.
        QVERIFY(button.notice().isEmpty());
        QTest::ignoreMessage(QtDebugMsg, "[LexiconTts] error: no audio");
        Q_EMIT engine->failed(QStringLiteral("no audio"));
        // No sound came out: the button says why, where it was pressed.
        QVERIFY2(button.notice() == QStringLiteral("No audio device to play the pronunciation on.")
                     || button.notice() == QStringLiteral("Couldn't play the pronunciation."),
                 qPrintable(button.notice()));
    }

    void theDesignsRateIsQtsScale()
    {
        // These values fit twice the rate less one: 0.4 gives -0.2 and 0.5 gives 0. For 2.0 that
        // would be 3, which is held to Qt's upper limit of 1.
        QCOMPARE(qtSpeechRate(0.4), -0.2);
        QCOMPARE(qtSpeechRate(0.5), 0.0);
        QCOMPARE(qtSpeechRate(2.0), 1.0);
    }

    void thePlatformEngineAnswers()
    {
        // Debian's flite engine has English voices only.
        const std::unique_ptr<SpeechEngine> engine = createPlatformSpeechEngine();
        QVERIFY(!runToEnd(engine->isLanguageAvailable(QStringLiteral("el-GR"))));
        // These two have no result to compare and are only run to their end on the real engine.
        runToEnd(engine->setSpeechRate(0.4));
        runToEnd(engine->stop());
    }
};

LECTORIO_TEST(LexiconSpeakButtonTest)
#include "lexicon_speak_button_test.moc"
