/*
 * Exercises the review dialog, the notification notice, the social links bar and the opening of
 * external links. The dialog tests queue a timer that acts on the open dialog while runWithin
 * waits for its answer. The link tests put their own function in place of the external opener; it
 * records each address or refuses it, so no browser starts. Both that function and the animation
 * preference are shared state, which cleanup resets after every test.
 */
#include "config/website_config.h"
#include "platform/motion_preference.h"
#include "services/links/external_link.h"
#include "shared/widgets/controls/social_links_bar.h"
#include "shared/widgets/sheets/app_review_thanks_dialog.h"
#include "shared/widgets/sheets/app_review_thanks_parts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/status/notification_permission_notice.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QScrollBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Searches all descendants by object name and gives null when none matches.
QWidget *childNamed(QWidget &root, const char *name) { return root.findChild<QWidget *>(QString::fromLatin1(name)); }

} // namespace

class ReviewAndNoticeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        // Several tests install a lambda that refers to a local list. It has to be removed once
        // the test returns, or a later link would write to a list that no longer exists.
        setExternalLinkOpenerForTesting({});
    }

    void reviewAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("rate");
        // Only the rating button counts as a yes. Declining, tapping beside the card and pressing
        // Escape all give the same false.
        QTest::newRow("rate") << "rate" << true;
        QTest::newRow("not now") << "not now" << false;
        QTest::newRow("outside") << "outside" << false;
        QTest::newRow("escape") << "escape" << false;
    }
    void reviewAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, rate);
        QWidget window;
        window.resize(1000, 800);
        window.show();
        // The lambda runs once runWithin turns the event loop. Its references stay valid because
        // the test function is blocked there until the dialog closes.
        QTimer::singleShot(0, &window, [&] {
            auto *card = window.findChild<AppReviewThanksCard *>();
            QVERIFY(card);
            QVERIFY(card->width() <= AppReviewThanksCard::kMaxWidth);
            auto *dialog = window.findChild<BarrierDialog *>();
            QCOMPARE(dialog->accessibleName(), QStringLiteral("Dismiss"));
            // Card buttons are tapped directly, while Escape and the outside tap go to the dialog
            // around the card. The last branch takes the "outside" row.
            if (action == QLatin1String("rate"))
                tap(card->findChild<AppReviewCta *>());
            else if (action == QLatin1String("not now"))
                tap(childNamed(*card, "ReviewNotNow"));
            else if (action == QLatin1String("escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(20, 20));
        });
        QCOMPARE(runWithin(showAppReviewThanksDialog(&window), 5s), rate);
    }

    void reducedMotionShowsEverythingAtOnce()
    {
        QWidget window;
        window.resize(420, 900);
        window.show();
        QTimer::singleShot(0, &window, [&] {
            auto *dialog = window.findChild<BarrierDialog *>();
            // Read on the first turn of the event loop. With animations off, the dialog and its
            // stars must already be at their final values, with no frames in between.
            QCOMPARE(dialog->shown(), 1.0);
            const QList<AppReviewStar *> stars = window.findChild<AppReviewThanksCard *>()->findChildren<AppReviewStar *>();
            QCOMPARE(stars.size(), 5);
            for (AppReviewStar *star : stars) {
                QCOMPARE(star->scale(), 1.0);
                QCOMPARE(star->opacity(), 1.0);
            }
            // In a window 420 wide the card takes 360, so 60 is left beside it.
            QCOMPARE(window.findChild<AppReviewThanksCard *>()->width(), 360);
            dialog->close();
        });
        // close() without a value counts as not rating, so the caller gets false.
        QVERIFY(!runWithin(showAppReviewThanksDialog(&window), 5s));
    }

    void starsPopOneAfterAnother()
    {
        // At a quarter of the run the first star has passed the second.
        QVERIFY(AppReviewStar::popAt(0, 0.25) > AppReviewStar::popAt(1, 0.25));
        // The arguments are the star's index and the progress of the whole run. The fifth star has
        // not begun at 0.4 and has reached full size by 0.9.
        QCOMPARE(AppReviewStar::popAt(4, 0.4), 0.0);
        QCOMPARE(AppReviewStar::popAt(4, 0.9), 1.0);
        // Ease-out-back swells past full size before settling.
        QVERIFY(AppReviewStar::popAt(0, 0.35) > 1.0);
    }

    void aLowWindowScrollsTheReview()
    {
        QWidget window;
        window.resize(500, 360);
        window.show();
        QTimer::singleShot(0, &window, [&] {
            auto *card = window.findChild<AppReviewThanksCard *>();
            // The card keeps 24 clear above and below, so in a window 360 high it may be 312 at
            // most. The rest of its content has to scroll, which the range of the scroll bar
            // shows.
            QVERIFY(card->height() <= 360 - 2 * 24);
            auto *scroll = card->findChild<QAbstractScrollArea *>(QStringLiteral("AppReviewScroll"));
            QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
            window.findChild<BarrierDialog *>()->close();
        });
        runWithin(showAppReviewThanksDialog(&window), 5s);
    }

    void theNoticeHasOneAction()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(0, &window, [&] {
            auto *notice = window.findChild<NotificationPermissionNotice *>();
            QVERIFY(notice);
            // The notice offers no second choice; tapping its one action is what ends the wait
            // below.
            QCOMPARE(notice->actions().size(), 1);
            QCOMPARE(notice->actions().first()->accessibleName(), QStringLiteral("Not now"));
            tap(notice->actions().first());
        });
        runWithin(showNotificationPermissionNotice(&window), 5s);
        QTRY_VERIFY(!window.findChild<NotificationPermissionNotice *>());
    }

    void socialButtonsOpenTheirPages()
    {
        QList<QUrl> opened;
        // Returning true tells the caller that the address was opened, so the fallback of copying
        // it does not start.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        SocialLinksBar bar;
        // The bar has no parent and is never shown, so it gets its size by hand, with the height
        // it asks for at a width of 360.
        bar.resize(360, bar.heightForWidth(360));
        const QList<SocialIconButton *> buttons = bar.buttons();
        QCOMPARE(buttons.size(), 3);
        QStringList names;
        for (SocialIconButton *button : buttons) {
            names.append(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
            QCOMPARE(button->toolTip(), button->service());
            tap(button);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Lectorio on Instagram"), QStringLiteral("Lectorio on Facebook"),
                                     QStringLiteral("Lectorio on YouTube")}));
        tap(bar.websiteLink());
        // Opening may finish after the tap returns, so the count is awaited. Three buttons and the
        // website link make four.
        QTRY_COMPARE(opened.size(), 4);
        // The buttons were tapped in their own order, so this also checks that they follow the
        // order of socialLinks().
        for (int i = 0; i < 3; ++i)
            QCOMPARE(opened[i], QUrl(socialLinks()[i].url));
        QCOMPARE(opened[3], QUrl(websiteHomeUrl()));
    }

    // With no browser to take it, the website link copies its address and says so.
    void aLinkNoProgramOpensIsCopiedAndSaidSo()
    {
        // False means that no program took the address, which is what sets off the copy and the
        // message.
        setExternalLinkOpenerForTesting([](const QUrl &) { return false; });
        QWidget window;
        window.resize(600, 400);
        // This bar is a child of the window, because the message is looked up over that window.
        // The window owns it, hence the plain new.
        auto *bar = new SocialLinksBar({}, &window);
        bar->resize(360, bar->heightForWidth(360));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Emptied first, so the address found later can only have been put there by the tap.
        QGuiApplication::clipboard()->clear();
        tap(bar->websiteLink());
        SnackBar *notice = nullptr;
        // The assignment is repeated on every poll, so notice holds the bar as soon as one is
        // shown.
        QTRY_VERIFY((notice = SnackBar::shownOver(&window)));
        QCOMPARE(notice->message(), QStringLiteral("No program on this computer opens %1, so the address was copied: "
                                                   "paste it into a browser.")
                                        .arg(websiteHomeUrl()));
        QCOMPARE(QGuiApplication::clipboard()->text(), websiteHomeUrl());
        tap(notice->dismissButton());
        QTRY_VERIFY(!SnackBar::shownOver(&window));
    }

    void theSingleRowScalesDownInsteadOfWrapping()
    {
        SocialLinksBar bar({.singleRow = true});
        bar.resize(bar.sizeHint());
        bar.show();
        QCOMPARE(bar.rowScale(), 1.0);
        const int natural = bar.sizeHint().width();
        // Half the natural width should give half the scale. The tolerance of 0.01 leaves room for
        // an odd width being halved to whole pixels.
        bar.resize(natural / 2, bar.heightForWidth(natural / 2));
        QVERIFY(std::abs(bar.rowScale() - 0.5) < 0.01);
        const QList<SocialIconButton *> buttons = bar.buttons();
        // Equal y for the first and the last button shows that the row did not wrap, and the right
        // edge below shows that it still fits.
        QCOMPARE(buttons.first()->y(), buttons.last()->y());
        QVERIFY(buttons.last()->geometry().right() <= bar.width());
    }

    void onlyWebAndMailAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://lectorio.app/" << true;
        QTest::newRow("http") << "http://example.org/a?b=c" << true;
        QTest::newRow("mailto") << "mailto:hello@lectorio.app" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("unparsable") << "http://exa mple.org/%zz" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // An empty address must be turned away like the other refused rows, without a call to the
        // opener.
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAndMailAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QList<QUrl> opened;
        // This opener accepts whatever reaches it, so a count of zero shows that openExternalLink
        // refused the address before calling it.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        runWithin(openExternalLink(address), 2s);
        QCOMPARE(opened.size(), opens ? 1 : 0);
    }
};

LECTORIO_TEST(ReviewAndNoticeTest)
#include "review_and_notice_test.moc"
