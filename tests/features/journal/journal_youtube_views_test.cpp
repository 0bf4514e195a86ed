/*
 * Drives the dialog that asks for a video link and the bar that opens a video outside the app,
 * through the widgets a user would touch. The dialog is awaited in a coroutine while the test
 * types and clicks, and its answer lands in a local variable that the test waits on. For opening
 * links, the process-wide opener is replaced by one that records the address or refuses it, and is
 * put back at the end.
 */
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "services/links/external_link.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The window is already shown when the tests add to it, so later children depend on a layout or on
// their own code to become visible.
std::unique_ptr<QWidget> hostWindow(QSize size)
{
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, AppColors::background());
    window->setPalette(palette);
    window->resize(size);
    window->show();
    return window;
}

QString visibleErrorOf(QWidget &window)
{
    // A missing label and a hidden one both give an empty string, so a test comparing the text
    // also proves that the user can see it.
    auto *error = window.findChild<KitText *>(QStringLiteral("journal-youtube-error"));
    return error && error->isVisible() ? error->text() : QString();
}

} // namespace

class JournalYoutubeViewsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialogAcceptsOnlyVideoLinks()
    {
        const std::unique_ptr<QWidget> window = hostWindow({420, 860});
        // Two levels: the outer one is empty until the dialog has closed, the inner one is empty
        // when it closed without a link.
        std::optional<std::optional<QString>> result;
        // The lambda is kept in a named variable because its coroutine reaches the captures
        // through it after suspending. The task runs at once up to its first wait, which is why
        // the dialog can be looked up right after the call.
        auto awaiting = [&]() -> QCoro::Task<> { result = co_await showJournalYoutubeDialog(window.get()); };
        QCoro::Task<> running = awaiting();
        auto *dialog = window->findChild<BarrierDialog *>();
        QVERIFY(dialog);
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("journal-youtube-field"));
        auto *summarize = window->findChild<QPushButton *>(QStringLiteral("journal-youtube-summarize"));
        QVERIFY(field && summarize);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->placeholderText(), QStringLiteral("https://youtube.com/watch?v=\u2026"));

        // One address lacks a scheme and the other has one that is not for the web. Both name the
        // right site, so the host alone is not enough.
        for (const char *typed : {"youtube.com/watch?v=x", "ftp://youtube.com/watch?v=x"}) {
            field->setText(QString::fromLatin1(typed));
            summarize->click();
            QCOMPARE(visibleErrorOf(*window), QStringLiteral("Enter a valid YouTube link."));
        }
        // The error stays while the user edits.
        QTest::keyClicks(field, QStringLiteral("z"));
        QCOMPARE(visibleErrorOf(*window), QStringLiteral("Enter a valid YouTube link."));
        // The picture is taken only once the dialog has fully appeared; earlier it would catch the
        // entrance half way.
        QTRY_COMPARE(dialog->shown(), 1.0);
        QVERIFY(test::saveSettledShot(*window, QStringLiteral("journal-video-link-dialog-420x860.png")));

        // The blanks around the link are removed but its capitals are kept, and scheme and host
        // are accepted in any case. The Return key submits just as the button does.
        field->setText(QStringLiteral("  HTTPS://YOUTU.BE/abc  "));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, std::optional<QString>(QStringLiteral("HTTPS://YOUTU.BE/abc")));
    }

    void cancelGivesNothing()
    {
        const std::unique_ptr<QWidget> window = hostWindow({420, 860});
        std::optional<std::optional<QString>> result;
        auto awaiting = [&]() -> QCoro::Task<> { result = co_await showJournalYoutubeDialog(window.get()); };
        QCoro::Task<> running = awaiting();
        window->findChild<QPushButton *>(QStringLiteral("journal-youtube-cancel"))->click();
        QTRY_VERIFY(result.has_value());
        // The dialog has finished, so the outer value is there, but it holds no link.
        QVERIFY(!result->has_value());
    }

    void watchBarOpensTheVideoOutside()
    {
        const std::unique_ptr<QWidget> window = hostWindow({1280, 800});
        auto *column = new QVBoxLayout(window.get());
        // Margins of 320 on both sides of a 1280 window leave the bar a column of 640.
        column->setContentsMargins(320, 0, 320, 0);
        column->addStretch();
        auto *watch = new JournalWatchInstead(QStringLiteral("https://www.youtube.com/watch?v=abc"),
                                              QStringLiteral("You can still watch the video."), window.get());
        column->addWidget(watch);
        column->addStretch();
        auto *bar = watch->findChild<JournalYoutubeLinkBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->shownAddress(), QStringLiteral("youtube.com/watch?v=abc"));
        // The layout runs only after events are processed, so the width is waited for before the
        // picture is taken.
        QTRY_VERIFY(bar->isVisible() && bar->width() > 300);
        QVERIFY(test::saveSettledShot(*window, QStringLiteral("journal-watch-bar-1280x800.png")));

        QList<QUrl> opened;
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        QTest::mouseClick(bar, Qt::LeftButton);
        QTRY_COMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/watch?v=abc"))});

        test::runWithin(openJournalYoutube(window.get(), QStringLiteral("https://youtu.be/abc?si=1"), 95), 5s);
        // The address already has a query, so the 95 seconds are joined with "&" and the existing
        // part is kept.
        QCOMPARE(opened.constLast(), QUrl(QStringLiteral("https://youtu.be/abc?si=1&t=95s")));

        // An opener that returns false stands for a system that could not open the link, and the
        // user has to be told.
        setExternalLinkOpenerForTesting([](const QUrl &) { return false; });
        QTest::mouseClick(bar, Qt::LeftButton);
        QTRY_VERIFY(window->findChild<SnackBar *>());
        QCOMPARE(window->findChild<SnackBar *>()->message(), QStringLiteral("Couldn't open the video."));
        setExternalLinkOpenerForTesting({});
    }
};

LECTORIO_TEST(JournalYoutubeViewsTest)
#include "journal_youtube_views_test.moc"
