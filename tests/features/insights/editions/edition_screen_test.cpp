/*
 * Drives the page of a single edition from its id alone and compares what it shows with the
 * built-in profile and source tables. Most tests pass a null router, since only going back needs
 * one. The texts are read as one flat list, so order is checked by position: title, editors and
 * date, facts, history, then the panel note. The tests that click or take a picture show the
 * widget first or look up its button by object name, and the external link opener is replaced
 * while the source button is clicked.
 */
#include "constants/edition_profiles.h"
#include "constants/edition_sources.h"
#include "features/insights/presentation/screens/edition_screen.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "services/onboarding/onboarding_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "services/links/external_link.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QAbstractButton>
#include <QTest>

using namespace lectorio;

namespace {

// The titles come in the order in which the child tree is walked. The tests compare the whole
// list, so adding, dropping or moving a card fails them.
QStringList cardTitles(const QWidget &screen)
{
    QStringList titles;
    for (const InsightsCard *card : screen.findChildren<InsightsCard *>())
        titles.push_back(card->title());
    return titles;
}

// Returns null when no card has the title. Callers use the result at once, so the titles are
// compared as a list before any card is looked up.
const InsightsCard *cardTitled(const QWidget &screen, const QString &title)
{
    for (const InsightsCard *card : screen.findChildren<InsightsCard *>())
        if (card->title() == title)
            return card;
    return nullptr;
}

} // namespace

// The page of an edition: its profile as cards, the source it comes from,
// and a note for an id no profile has. Profiles and sources are the built-in
// tables; no fixture is involved.
class EditionScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePageShowsTheProfile_data()
    {
        // The column names must match the QFETCH names in the test of the same name without
        // "_data"; Qt Test pairs the two functions by that suffix.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("sourceTitle");
        QTest::newRow("sblgnt") << "sblgnt" << "EDITION · SBLGNT" << "Eclectic / critical" << "CC BY 4.0"
                                << "SBL Greek New Testament — text and apparatus";
        // The scope label is a shortened family, while the full tradition still has to appear
        // among the facts; both are checked below.
        QTest::newRow("dss: the family cut before its parenthesis")
            << "dss" << "EDITION · DSS" << "Pre-Masoretic" << "CC BY-SA 4.0"
            << "Dead Sea Scrolls — the passages each biblical manuscript preserves";
        QTest::newRow("qere: its source is the TAHOT row") << "qere" << "EDITION · QERE"
                                                           << "Masoretic reading tradition" << "CC BY 4.0"
                                                           << "Translators Amalgamated Hebrew OT (TAHOT)";
    }
    void thePageShowsTheProfile()
    {
        QFETCH(QString, id);
        QFETCH(QString, header);
        QFETCH(QString, family);
        QFETCH(QString, licence);
        QFETCH(QString, sourceTitle);
        // The lookup result is dereferenced without a check, so each id in the table above must
        // have a profile.
        const EditionProfile profile = *editionProfileFor(id);
        EditionScreen screen(nullptr, id);
        QCOMPARE(screen.headerText(), header);
        QCOMPARE(cardTitles(screen), (QStringList{"What it is", "Its history", "Reading the panel",
                                                  "Where this text comes from"}));
        QCOMPARE(cardTitled(screen, "What it is")->scopeLabel(), family);
        QCOMPARE(cardTitled(screen, "Reading the panel")->caption(),
                 QStringLiteral("How this row behaves in the Editions matrix"));
        const InsightsCard *source = cardTitled(screen, "Where this text comes from");
        QCOMPARE(source->scopeLabel(), licence);
        QCOMPARE(source->hint(), QStringLiteral("Opens in your browser"));

        const QStringList texts = screen.shownTexts();
        // The first two texts have fixed places. The later ones are found by their content, so a
        // text put in between does not break the checks.
        QCOMPARE(texts.first(), profile.title);
        QCOMPARE(texts.at(1), profile.editors + QStringLiteral(" · ") + profile.date);
        // The facts in their order, the whole tradition among them.
        const qsizetype covers = texts.indexOf(QStringLiteral("Covers"));
        // A missing label gives -1 and the title stands at 0, so anything above 0 means that the
        // label was found after the title.
        QVERIFY(covers > 0);
        // Labels and values alternate, three pairs making six texts in a row. Nothing may stand
        // between them.
        QCOMPARE(texts.mid(covers, 6), (QStringList{"Covers", profile.covers, "Tradition", profile.tradition,
                                                    "Rests on", profile.restsOn}));
        // Three paragraphs of history in order, then how the row behaves.
        const qsizetype history = texts.indexOf(profile.history.first());
        // This also catches a missing paragraph: indexOf would give -1, which is never above a
        // found position.
        QVERIFY(history > covers);
        QCOMPARE(texts.mid(history, 3), profile.history);
        // Only the order counts here; other texts may stand between the history and the note.
        QVERIFY(texts.indexOf(profile.panelNote) > history);
        QVERIFY(texts.contains(sourceTitle));
        QVERIFY(screen.viewSourceButton());
        QCOMPARE(qobject_cast<QAbstractButton *>(screen.viewSourceButton())->text(), QStringLiteral("View the source"));
    }

    void anUnknownIdSaysNoHistoryIsRecorded_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("capitals: the lookup is exact") << "SBLGNT";
        // A known translation id is no edition id, so it gets the same note as a misspelt one.
        QTest::newRow("a translation, not an edition") << "kjv";
        QTest::newRow("missing") << "";
    }
    void anUnknownIdSaysNoHistoryIsRecorded()
    {
        QFETCH(QString, id);
        EditionScreen screen(nullptr, id);
        // The header does not repeat the unknown id but falls back to a fixed word, the same for
        // all three rows.
        QCOMPARE(screen.headerText(), QStringLiteral("EDITION · EDITION"));
        QVERIFY(cardTitles(screen).isEmpty());
        QVERIFY(!screen.viewSourceButton());
        const auto notes = screen.findChildren<InsightsCardNote *>();
        QCOMPARE(notes.size(), 1);
        // The id is quoted as it was given, so an empty one leaves a pair of quotes with nothing
        // between them.
        QCOMPARE(notes.first()->text(), QStringLiteral("No history is recorded for the edition \"") + id
                                            + QStringLiteral("\"."));
    }

    void viewTheSourceHandsItsAddressToTheBrowser()
    {
        QList<QUrl> handed;
        // The replacement records the address and reports success. It holds a reference to the
        // local list, so it must not stay installed once this function has returned.
        setExternalLinkOpenerForTesting([&handed](const QUrl &url) {
            handed.push_back(url);
            return true;
        });
        EditionScreen screen(nullptr, QStringLiteral("sblgnt"));
        screen.resize(700, 1000);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *open = qobject_cast<QAbstractButton *>(screen.viewSourceButton());
        QVERIFY(open);
        open->click();
        setExternalLinkOpenerForTesting(nullptr);
        QCOMPARE(handed.size(), 1);
        // The expected address is read from the profile's own source, so the test follows the
        // table when an address changes there.
        QCOMPARE(handed.first().toString(), editionProfileFor(QStringLiteral("sblgnt"))->source()->url);
        QVERIFY(handed.first().scheme().startsWith(QStringLiteral("http")));
    }

    void everySourceAddressOfAProfileIsAWebLink()
    {
        // Profiles without a source are passed over. Strict parsing makes a malformed address
        // invalid instead of quietly repaired, and the message names the profile, as one loop
        // covers them all.
        for (const EditionProfile &profile : editionProfiles())
            if (const EditionSource *source = profile.source())
                QVERIFY2(isOpenableWebLink(QUrl(source->url, QUrl::StrictMode)), qPrintable(profile.id));
    }

    void backPopsTheStackElseGoesToTheReader()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        router->go(QStringLiteral("/insights/john?chapter=1"));
        // After go and push two places are on the stack, the book page and the edition page above
        // it, so the first click has something to pop.
        router->push(QStringLiteral("/edition/sblgnt"));
        {
            // The screen is made by hand over the router, not by it. It lives in a block of its
            // own so that it is gone before the second one is built over the same router.
            EditionScreen screen(router.get(), QStringLiteral("sblgnt"));
            auto *back = screen.findChild<RoundIconButton *>(QStringLiteral("EditionBack"));
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
            QCOMPARE(router->location(), QStringLiteral("/insights/john?chapter=1"));
        }
        // The first click has left the book page alone on the stack. A new screen now finds
        // nothing to pop and has to take the other branch, to the reader.
        EditionScreen screen(router.get(), QStringLiteral("sblgnt"));
        auto *back = screen.findChild<RoundIconButton *>(QStringLiteral("EditionBack"));
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        // The location is polled while events are processed, so the move need not be finished when
        // the click returns.
        QTRY_VERIFY(router->location().startsWith(QStringLiteral("/bible")));
    }

    void theScrollsPageAsAUserSeesIt()
    {
        EditionScreen screen(nullptr, QStringLiteral("dss"));
        screen.resize(700, 1000);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The check is that the picture could be saved; what it shows is not compared here.
        QVERIFY(test::saveSettledShot(screen, QStringLiteral("edition-dss-700x1000.png")));
    }
};

LECTORIO_TEST(EditionScreenTest)
#include "edition_screen_test.moc"
