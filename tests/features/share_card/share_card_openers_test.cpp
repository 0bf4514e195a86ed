/*
 * Runs the functions that open the share composer from a verse or from a word, over a real window
 * and with the app's own Bible and lexicon services. A successful opener ends in a
 * ShareCardComposer found with shownOver(), whose content is then compared; a failed one ends in a
 * snack bar message or in nothing at all. init() and cleanup() give each test a fresh window.
 * Openers that should succeed are started detached and waited for, while those that stop early are
 * run to their end.
 */
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/share_composer_openers.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/lexicon_service.h"
#include "share_card_composer_support.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

class ShareCardOpenersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A new window per test means that no composer or snack bar from the test before can be
        // found over it.
        _window = std::make_unique<QWidget>();
        _window->resize(420, 860);
        _window->show();
        // The window has to be really on screen before something is opened over it.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }

    void cleanup() { _window.reset(); }

    void aPsalmCardLeavesTheSuperscriptionOut()
    {
        // The composer is examined while it is open, so the opener is not run to its end;
        // QTRY_VERIFY keeps the event loop turning until the composer appears.
        startDetached(openVerseShareComposer(_window.get(), BibleJsonService::instance(), QStringLiteral("Psalms"),
                                             QStringLiteral("psalms"), 3, QStringLiteral("kjv"), 1));
        QTRY_VERIFY(ShareCardComposer::shownOver(_window.get()));
        const ShareCardContent &content = ShareCardComposer::shownOver(_window.get())->content();
        QCOMPARE(content.reference, QStringLiteral("Psalms 3:1"));
        QVERIFY2(content.text.startsWith(QStringLiteral("LORD, how are they increased")), qPrintable(content.text));
        // The card must begin with the verse itself, and no square bracket may be left in its
        // text.
        QVERIFY(!content.text.contains(QLatin1Char('[')));
        QVERIFY(!content.translation.isEmpty());
        QVERIFY(content.eyebrow.isEmpty() && !content.lexeme);
    }

    void aVerseWithoutTextIsNamed()
    {
        // John 3 has no verse 99, so the opener finds no text. It then finishes by itself, and the
        // message names the full reference.
        runToEnd(openVerseShareComposer(_window.get(), BibleJsonService::instance(), QStringLiteral("John"),
                                        QStringLiteral("john"), 3, QStringLiteral("kjv"), 99));
        QVERIFY(!ShareCardComposer::shownOver(_window.get()));
        QCOMPARE(shownSnackMessage(_window.get()), QStringLiteral("Couldn't load John 3:99"));
    }

    void aClosedPageStopsQuietly()
    {
        QPointer<QWidget> page = new QWidget(_window.get());
        // Deleting the widget clears the QPointer, so both openers below receive a null page.
        delete page;
        runToEnd(openVerseShareComposer(page, BibleJsonService::instance(), QStringLiteral("John"),
                                        QStringLiteral("john"), 3, QStringLiteral("kjv"), 16));
        runToEnd(openWordShareComposer(page, std::nullopt, QStringLiteral("John 3:16"), std::nullopt,
                                       QStringLiteral("loved")));
        QVERIFY(!ShareCardComposer::shownOver(_window.get()));
        // With the page gone there is nowhere to report to, so even the error message must be left
        // out.
        QVERIFY(shownSnackMessage(_window.get()).isEmpty());
    }

    void aWordCardCarriesItsLexeme()
    {
        const std::optional<LexiconEntryRecord> entry = runToEnd(LexiconService::instance().lookupByStrong("G0025"));
        QVERIFY(entry);
        startDetached(openWordShareComposer(_window.get(), entry, QStringLiteral("John 3:16"), QStringLiteral("G0025"),
                                            QStringLiteral(" loved ")));
        // The word is passed with a space on either side, and the content below must hold it
        // trimmed.
        QTRY_VERIFY(ShareCardComposer::shownOver(_window.get()));
        const ShareCardContent &content = ShareCardComposer::shownOver(_window.get())->content();
        QCOMPARE(content.text, QStringLiteral("loved"));
        QCOMPARE(content.reference, QStringLiteral("John 3:16"));
        QVERIFY(content.translation.isEmpty() && content.eyebrow.isEmpty());
        QVERIFY(content.lexeme);
        // Accented Greek can be stored composed or decomposed. Bringing the lemma to form C makes
        // the comparison depend on the letters, not on the encoding.
        QCOMPARE(content.lexeme->lemma.normalized(QString::NormalizationForm_C),
                 QStringLiteral("\u1f00\u03b3\u03b1\u03c0\u03ac\u03c9"));
        // The number keeps its leading zeros as passed in, and the label comes from the entry that
        // was looked up, so the test holds whatever the lexicon calls itself.
        QCOMPARE(content.lexeme->sourceLine(), QStringLiteral("G0025 \u00b7 ") + entry->sourceLabel.trimmed());
        QCOMPARE(content.lexeme->word, QStringLiteral("loved"));
        QVERIFY(!content.lexeme->gloss.isEmpty());
    }

    void aWordWithoutAnEntryIsAWordStudy()
    {
        // Without an entry there is no lexeme to show, so the eyebrow tells the reader what the
        // card is.
        const ShareCardContent content =
            wordShareCardContent(std::nullopt, QStringLiteral("John 3:16"), std::nullopt, QStringLiteral("world"));
        QCOMPARE(content.eyebrow, QStringLiteral("Word study"));
        QCOMPARE(content.text, QStringLiteral("world"));
        QCOMPARE(content.reference, QStringLiteral("John 3:16"));
        QVERIFY(content.translation.isEmpty() && !content.lexeme);
    }

private:
    TempPreferences _prefs;
    // Declared after _prefs and therefore destroyed before it.
    std::unique_ptr<QWidget> _window;
};

LECTORIO_TEST(ShareCardOpenersTest)
#include "share_card_openers_test.moc"
