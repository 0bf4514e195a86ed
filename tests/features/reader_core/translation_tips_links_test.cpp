/*
 * Checks how a verse becomes an outside address, how the tips page is looked for, and what the
 * link widgets do when the browser opens or refuses it. A tips lookup asks for the joined page
 * name, then the separated one, and falls back to a search address. TipsSiteOverride sends those
 * requests to a loopback server and OpenedLinks catches what would go to the browser. Both change
 * state of the whole process for as long as they live, so their scopes decide what a tap reaches.
 */
#include "config/outside_sites.h"
#include "features/reader_core/application/translation_tips_links.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/kit_pointer.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Points the tips site at a loopback server while it lives.
class TipsSiteOverride final {
public:
    explicit TipsSiteOverride(const QString &base) : _previous(qgetenv("LECTORIO_TRANSLATION_TIPS_URL"))
    {
        qputenv("LECTORIO_TRANSLATION_TIPS_URL", base.toUtf8());
    }
    ~TipsSiteOverride() { qputenv("LECTORIO_TRANSLATION_TIPS_URL", _previous); }

private:
    QByteArray _previous;
};

// Records the addresses handed to the browser and answers `opens`.
class OpenedLinks final {
public:
    // The opener keeps a pointer to this object, so the object must not be copied or moved while
    // it is installed. The answer is captured by value, as the parameter ends with the
    // constructor.
    explicit OpenedLinks(bool opens = true)
    {
        setExternalLinkOpenerForTesting([this, opens](const QUrl &url) {
            urls.append(url);
            return opens;
        });
    }
    // An empty function takes the opener out before the list it writes to is destroyed. It also
    // clears one installed later, so two of these must not overlap.
    ~OpenedLinks() { setExternalLinkOpenerForTesting({}); }
    QList<QUrl> urls;
};

// The fully encoded form keeps %3A and the plus signs as they are sent; a decoded one would hide
// whether the colon was escaped.
QString searchQuery(const QUrl &url) { return url.query(QUrl::FullyEncoded); }

} // namespace

class TranslationTipsLinksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versePageNames_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("separated");
        // The joined form runs chapter and verse together, so Psalm 23:1 gives "ps-231"; the
        // separated form keeps a hyphen between them, as in "ps-23-1".
        QTest::newRow("Genesis") << "Genesis" << 1 << 1 << "gen-11" << "gen-1-1";
        QTest::newRow("Psalms") << "Psalms" << 23 << 1 << "ps-231" << "ps-23-1";
        QTest::newRow("Song of Songs") << "Song of Songs" << 2 << 1 << "song-21" << "song-2-1";
        QTest::newRow("numbered book") << "1 John" << 3 << 16 << "1john-316" << "1john-3-16";
        QTest::newRow("trimmed") << "  Revelation " << 22 << 21 << "rev-2221" << "rev-22-21";
        // An empty string stands for no page name. Names are trimmed but compared with their
        // letter case, so "genesis" is as unknown as "Tobit".
        QTest::newRow("other letter case") << "genesis" << 1 << 1 << "" << "";
        QTest::newRow("unknown book") << "Tobit" << 1 << 1 << "" << "";
    }
    void versePageNames()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, joined);
        QFETCH(QString, separated);
        QCOMPARE(translationTipsSlug(book, chapter, verse, false).value_or(QString()), joined);
        QCOMPARE(translationTipsSlug(book, chapter, verse, true).value_or(QString()), separated);
    }

    void searchAddressesRenameTwoBooks_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("query");
        // Chapter and verse are fixed at 23:1 for all rows. Song of Songs has only eight chapters,
        // so its row also shows that the address is built without checking the range.
        QTest::newRow("Psalms") << "Psalms" << "s=Psalm+23%3A1";
        QTest::newRow("Song of Songs") << "Song of Songs" << "s=Song+of+Solomon+23%3A1";
        QTest::newRow("others kept, trimmed") << " 1 John " << "s=1+John+23%3A1";
    }
    void searchAddressesRenameTwoBooks()
    {
        QFETCH(QString, book);
        QFETCH(QString, query);
        const QUrl url = translationTipsSearchUri(book, 23, 1);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), translationTipsHost());
        QCOMPARE(url.path(), QStringLiteral("/"));
        QCOMPARE(searchQuery(url), query);
    }

    void notesAddressJoinsWithPlus()
    {
        const QUrl url = netBibleNotesUri(QStringLiteral(" 1 John "), 3, 16);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), translationNotesHost());
        // path() gives the decoded path, so this pins the plus signs in place of spaces and a
        // plain colon between chapter and verse.
        QCOMPARE(url.path(), QStringLiteral("/bible/1+John+3:16"));
    }

    void publisherHostsShowWww_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bare host") << "https://nuevabiblia.com/about" << "www.nuevabiblia.com";
        QTest::newRow("already www") << "https://www.lockman.org" << "www.lockman.org";
        // Without a scheme the text does not parse to a host, so the text itself is taken and
        // given the www prefix.
        QTest::newRow("no host") << "lockman" << "www.lockman";
    }
    void publisherHostsShowWww()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(publisherDisplayHost(address), shown);
        OpenedLinks opened;
        PublisherNoticeLink link(address);
        QCOMPARE(link.shownText(), shown);
        QCOMPARE(link.accessibleName(), QStringLiteral("Open ") + shown);
    }

    // Data links open only over http and https.
    void publisherLinkOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://www.lockman.org" << true;
        QTest::newRow("http") << "http://example.org/page" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("mailto") << "mailto:someone@example.org" << false;
        // The bracket opens an IPv6 host and is never closed, so QUrl finds the address invalid.
        QTest::newRow("unparsable") << "http://[broken" << false;
    }
    void publisherLinkOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        OpenedLinks opened;
        PublisherNoticeLink link(address);
        // No layout sizes this widget, so it gets its preferred size by hand to give the tap an
        // area to land on.
        link.resize(link.sizeHint());
        tap(&link);
        // A refused address never reaches the opener at all, which is why the list stays empty
        // rather than holding a link that failed.
        QCOMPARE(opened.urls.size(), opens ? 1 : 0);
    }

    // Probe answers per form, the page expected to open (or the search).
    void resolutionProbesJoinedThenSeparated_data()
    {
        QTest::addColumn<int>("joinedStatus");
        QTest::addColumn<int>("separatedStatus");
        QTest::addColumn<QString>("expectedPath");
        QTest::addColumn<int>("probes");
        // The separated page would answer 200 too, but the first hit ends the lookup, so one
        // request is expected.
        QTest::newRow("joined exists") << 200 << 200 << "/tip_verse/ps-231/" << 1;
        QTest::newRow("joined 404, separated 200") << 404 << 200 << "/tip_verse/ps-23-1/" << 2;
        QTest::newRow("neither") << 404 << 404 << "/" << 2;
        // The 301 counts as a missing page and leads on to the separated form, whose 500 then
        // leaves the search.
        QTest::newRow("a redirect is not a page") << 301 << 500 << "/" << 2;
    }
    void resolutionProbesJoinedThenSeparated()
    {
        QFETCH(int, joinedStatus);
        QFETCH(int, separatedStatus);
        QFETCH(QString, expectedPath);
        QFETCH(int, probes);
        // The handler reads the two statuses by reference; they are declared before the server and
        // so outlive it.
        LoopbackHttpServer server([&](const HttpRequest &request) {
            if (request.path == QLatin1String("/tip_verse/ps-231/"))
                return HttpAnswer{.status = joinedStatus};
            if (request.path == QLatin1String("/tip_verse/ps-23-1/"))
                return HttpAnswer{.status = separatedStatus};
            return HttpAnswer{.status = 404};
        });
        const QString base = server.url(QString());
        TipsSiteOverride site(base);
        const QUrl resolved = runToEnd(resolveTranslationTipsUri(QStringLiteral("Psalms"), 23, 1));
        QCOMPARE(resolved.path(), expectedPath);
        // The path "/" belongs to the search address, the only result that carries a query to
        // compare.
        if (expectedPath == QLatin1String("/"))
            QCOMPARE(searchQuery(resolved), QStringLiteral("s=Psalm+23%3A1"));
        QCOMPARE(server.requests().size(), probes);
        // HEAD asks for the status alone, so finding out whether a page exists does not fetch its
        // body.
        for (const HttpRequest &request : server.requests())
            QCOMPARE(request.method, QByteArray("HEAD"));
    }

    // Genesis 1:1 has page names, so the search address here comes from the failed connection and
    // not from an unknown book.
    void aFailedProbeGivesTheSearchWithoutASecond()
    {
        // Nothing listens on port 1: the first probe fails at once.
        TipsSiteOverride site(QStringLiteral("http://127.0.0.1:1"));
        const QUrl resolved = runToEnd(resolveTranslationTipsUri(QStringLiteral("Genesis"), 1, 1));
        QCOMPARE(resolved.path(), QStringLiteral("/"));
        QCOMPARE(searchQuery(resolved), QStringLiteral("s=Genesis+1%3A1"));
    }

    void aProbeThatStallsGivesUpAfterFourSeconds()
    {
        // The answer would come long after any wait a slow machine could stretch the four seconds to.
        LoopbackHttpServer server([](const HttpRequest &) { return HttpAnswer{.status = 200, .delay = std::chrono::seconds(90)}; });
        TipsSiteOverride site(server.url(QString()));
        QElapsedTimer clock;
        clock.start();
        const QUrl resolved = runToEnd(resolveTranslationTipsUri(QStringLiteral("Genesis"), 1, 1));
        QCOMPARE(resolved.path(), QStringLiteral("/"));
        // The lower bound sits 250 ms under the four seconds because timers may fire a little
        // early. The upper bound is far below the 90 second delay, so passing shows that the wait
        // was cut short and not answered.
        QVERIFY2(clock.elapsed() >= 3750 && clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        // A stalled request ends the lookup; a second one could double the wait to eight seconds.
        QCOMPARE(server.requests().size(), 1);
    }

    void anUnknownBookOpensTheSearchWithoutProbing()
    {
        // This server says yes to every path, so any request would both be counted and turn the
        // result into a page.
        LoopbackHttpServer server([](const HttpRequest &) { return HttpAnswer{.status = 200}; });
        TipsSiteOverride site(server.url(QString()));
        const QUrl resolved = runToEnd(resolveTranslationTipsUri(QStringLiteral("genesis"), 1, 1));
        QCOMPARE(resolved.path(), QStringLiteral("/"));
        QCOMPARE(server.requests().size(), 0);
    }

    void tipsLinkOpensTheResolvedPageOrSaysItCouldNot()
    {
        // Only the separated name exists, so each tap that is acted on takes two requests before
        // the link opens.
        LoopbackHttpServer server([](const HttpRequest &request) {
            return HttpAnswer{.status = request.path == QLatin1String("/tip_verse/gen-1-1/") ? 200 : 404};
        });
        TipsSiteOverride site(server.url(QString()));
        QWidget window;
        window.resize(600, 400);
        auto *link = new TranslationTipsLink(QStringLiteral("Genesis"), 1, 1, &window);
        link->resize(link->sizeHint());
        window.show();
        QCOMPARE(link->accessibleName(),
                 QStringLiteral("Open Translation Insights & Perspectives for Genesis 1:1 on ") + translationTipsHost());
        {
            // The block ends this opener before the next one is installed, as its destructor would
            // otherwise clear the other's.
            OpenedLinks opened;
            QSignalSpy finished(link, &TranslationTipsLink::finished);
            tap(link);
            // The lookup waits for the network, so the link is still busy when tap() returns. The
            // second tap falls into that time, and the single opened address below shows that it
            // had no effect.
            QVERIFY(link->isBusy());
            tap(link); // ignored while busy
            QVERIFY(finished.wait(5000));
            QVERIFY(!link->isBusy());
            QCOMPARE(opened.urls.size(), 1);
            QCOMPARE(opened.urls.first().path(), QStringLiteral("/tip_verse/gen-1-1/"));
            QCOMPARE(finished.first().first().toBool(), true);
            QCOMPARE(SnackBar::shownOver(&window), nullptr);
        }
        {
            // The page is found as before, but the browser refuses it. The link still reports that
            // it has finished, and the message names the public host, not the loopback address
            // that was asked.
            OpenedLinks refused(false);
            QSignalSpy finished(link, &TranslationTipsLink::finished);
            tap(link);
            QVERIFY(finished.wait(5000));
            QVERIFY(SnackBar::shownOver(&window));
            QCOMPARE(SnackBar::shownOver(&window)->message(), QStringLiteral("Couldn't open ") + translationTipsHost() + ".");
        }
    }

    void notesLinkOpensTheVerseNotes()
    {
        QWidget window;
        window.resize(600, 400);
        auto *link = new NetBibleNotesLink(QStringLiteral("1 John"), 3, 16, &window);
        link->resize(link->sizeHint());
        window.show();
        QCOMPARE(link->accessibleName(),
                 QStringLiteral("Open the NET Bible translators' notes for 1 John 3:16 on ") + translationNotesHost());
        // Refusing lets one tap check both the address handed over and the message shown
        // afterwards.
        OpenedLinks opened(false);
        // The tap goes to the inner bounce widget, which needs a size of its own to be hit.
        link->bounce()->resize(link->bounce()->sizeHint());
        tap(link->bounce());
        // The notes address is built without any request, so the opener has been called by the
        // time tap() returns and nothing has to be waited for.
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(opened.urls.first().path(), QStringLiteral("/bible/1+John+3:16"));
        QVERIFY(SnackBar::shownOver(&window));
        QCOMPARE(SnackBar::shownOver(&window)->message(), QStringLiteral("Couldn't open ") + translationNotesHost() + ".");
    }
};

LECTORIO_TEST(TranslationTipsLinksTest)
#include "translation_tips_links_test.moc"
