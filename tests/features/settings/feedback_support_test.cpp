/*
 * Checks the support mails and the sheet that sends them, from the composed mailto address to the
 * tap on a card. The composing functions take a FeedbackMailSource whose package info is a
 * callback, so a test can feed them a fixed version or none at all. The sheet is handed its
 * launcher as a coroutine function, which lets a test play a machine with or without a mail
 * program. What the sheet did is then read from the clipboard, the snack bar and the recorded
 * addresses.
 */
#include "features/settings/application/feedback_mail.h"
#include "features/settings/presentation/widgets/feedback_support_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// With std::nullopt the callback answers like a package whose version cannot be read.
FeedbackMailSource sourceWith(std::optional<PackageInfo> info)
{
    return {.supportAddress = QStringLiteral("support@example.org"),
            .packageInfo = [info] { return info; },
            .osName = QStringLiteral("windows"),
            .osVersion = QStringLiteral("Windows 11 Pro")};
}

QString queryValue(const QString &mailto, const QString &key)
{
    // This is a plain text search over the whole address, so the first "key=" counts wherever it
    // stands. A missing key gives a null string.
    const qsizetype at = mailto.indexOf(key + QLatin1Char('='));
    if (at < 0)
        return {};
    const qsizetype from = at + key.size() + 1;
    const qsizetype end = mailto.indexOf(QLatin1Char('&'), from);
    // A length of -1 takes the rest of the string, which is the case of the last parameter. In
    // "?subject=A&body=B" the key "subject" gives at 1, from 9 and end 10, so one character, "A",
    // is returned. It stays percent-encoded, so the encoding itself can be checked.
    return mailto.mid(from, end < 0 ? -1 : end - from);
}

// The escapes are read as UTF-8, so %C2%B7 comes back as one middle dot.
QString decoded(const QString &component) { return QUrl::fromPercentEncoding(component.toLatin1()); }

} // namespace

class FeedbackSupportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theThreeMails()
    {
        const FeedbackMailSource source = sourceWith(PackageInfo{QStringLiteral("1.4.0"), QStringLiteral("27")});
        const QString plain = plainSupportMail(source);
        // The whole address is compared, which pins two details: spaces are %20 rather than a plus
        // sign, and an empty body still has its parameter.
        QCOMPARE(plain, QStringLiteral("mailto:support@example.org?subject=Lectorio%20support&body="));

        const QString bug = bugReportMail(source);
        QVERIFY(bug.startsWith(QStringLiteral("mailto:support@example.org?subject=")));
        const QString subject = queryValue(bug, QStringLiteral("subject"));
        QCOMPARE(subject, QStringLiteral("Bug%20report%20%C2%B7%20Lectorio%201.4.0%20%28build%2027%29"));
        QCOMPARE(decoded(subject), QStringLiteral("Bug report \u00B7 Lectorio 1.4.0 (build 27)"));
        const QString body = decoded(queryValue(bug, QStringLiteral("body")));
        QVERIFY(body.startsWith(QStringLiteral("What happened:\n\n\nSteps to reproduce:\n1. \n2. \n")));
        QVERIFY(body.endsWith(QStringLiteral("please leave them \u2014\nLectorio 1.4.0 (build 27)\nwindows Windows 11 Pro")));
        // Checked on the encoded value, because after decoding a raw line break and an escaped one
        // look the same.
        QVERIFY(queryValue(bug, QStringLiteral("body")).contains(QStringLiteral("%0A")));

        const QString feature = featureRequestMail(source);
        QCOMPARE(decoded(queryValue(feature, QStringLiteral("subject"))), QStringLiteral("Feature request \u00B7 Lectorio"));
        QVERIFY(decoded(queryValue(feature, QStringLiteral("body")))
                    .startsWith(QStringLiteral("What would you like to be able to do:\n\n\nWhere in the app it belongs:")));
    }

    void anUnreadablePackageSaysUnknownVersion()
    {
        const FeedbackMailSource source = sourceWith(std::nullopt);
        QCOMPARE(appBuildLabel(source), QStringLiteral("unknown version"));
        const QString bug = bugReportMail(source);
        QVERIFY(decoded(queryValue(bug, QStringLiteral("subject"))).endsWith(QStringLiteral("unknown version")));
        QVERIFY(deviceDetails(source).startsWith(QStringLiteral("Lectorio unknown version\n")));
        QVERIFY(decoded(queryValue(bug, QStringLiteral("body"))).contains(QStringLiteral("\nLectorio unknown version\n")));
    }

    void theProgramsOwnSource()
    {
        const FeedbackMailSource source = programFeedbackMailSource();
        QVERIFY(!source.supportAddress.isEmpty());
        // LECTORIO_VERSION is a string literal joined with the next one at compile time, so the
        // label is held against the version this test was built with.
        QVERIFY(appBuildLabel(source).startsWith(QStringLiteral(LECTORIO_VERSION " (build ")));
        QVERIFY(!source.osName.isEmpty());
    }

    void withoutAMailProgramEachCardCopiesTheAddress()
    {
        // Declared before the window and the launcher that refers to it, so it is destroyed after
        // both.
        QStringList launched;
        // The outer lambda is no coroutine: it records the address during the call and returns the
        // task of an inner one. The inner lambda captures nothing, because captures live in the
        // lambda object and not in the coroutine frame, and this temporary object is gone once the
        // return is done.
        MailLauncher refuse = [&launched](QString address) -> QCoro::Task<bool> {
            launched.append(address);
            return []() -> QCoro::Task<bool> { co_return false; }();
        };
        QWidget window;
        window.resize(420, 860);
        auto *sheet = new FeedbackSupportSheet(sourceWith(PackageInfo{"1.0.0", "1"}), refuse, &window);
        sheet->setGeometry(0, 300, 420, 560);
        window.show();
        // The order of the cards matters: the same index is used below for the expected texts and
        // for the launched addresses.
        const QList<FeedbackSupportCard *> cards = sheet->cards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards[0]->eyebrow(), QStringLiteral("REPORT A BUG"));
        QCOMPARE(cards[1]->eyebrow(), QStringLiteral("REQUEST A FEATURE"));
        QCOMPARE(cards[2]->eyebrow(), QStringLiteral("CONTACT SUPPORT"));
        QCOMPARE(cards[2]->headline(), QStringLiteral("support@example.org"));
        // A prepared mail is copied whole; the plain address alone.
        const struct {
            QString clipboardStart;
            QString notice;
        } expected[] = {
            {QStringLiteral("To: support@example.org\nSubject: Bug report \u00B7 Lectorio 1.0.0 (build 1)\n\nWhat happened:"),
             QStringLiteral("No mail app found. The message to support@example.org was copied to the clipboard.")},
            {QStringLiteral("To: support@example.org\nSubject: Feature request \u00B7 Lectorio\n\nWhat would you like"),
             QStringLiteral("No mail app found. The message to support@example.org was copied to the clipboard.")},
            {QStringLiteral("support@example.org"), QStringLiteral("No mail app found. support@example.org copied to clipboard.")},
        };
        for (int i = 0; i < 3; ++i) {
            // A known text is put back before each tap, so a match below can only come from the
            // card just tapped.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            tap(cards[i]);
            QTRY_COMPARE(launched.size(), i + 1);
            // Copying follows the launcher's answer, so it is awaited. Only the start is compared,
            // since the device details follow at the end of the bug report.
            QTRY_VERIFY2(QGuiApplication::clipboard()->text().startsWith(expected[i].clipboardStart),
                         qPrintable(QGuiApplication::clipboard()->text()));
            QTRY_VERIFY(SnackBar::shownOver(&window));
            QCOMPARE(SnackBar::shownOver(&window)->message(), expected[i].notice);
            // After a failed launch the sheet stays open.
            QVERIFY(sheet->isVisible());
        }
        QVERIFY(launched[0].contains(QStringLiteral("Bug%20report")));
        QVERIFY(launched[1].contains(QStringLiteral("Feature%20request")));
        QVERIFY(launched[2].endsWith(QStringLiteral("&body=")));
    }

    void anOpenedMailLeavesTheClipboard()
    {
        MailLauncher accept = [](QString) -> QCoro::Task<bool> { return []() -> QCoro::Task<bool> { co_return true; }(); };
        QWidget window;
        auto *sheet = new FeedbackSupportSheet(sourceWith(std::nullopt), accept, &window);
        window.show();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // mail() takes the composing function itself and applies it to the sheet's source. Running
        // the task to its end means that the checks below need no waiting: a copy or a notice
        // would already be there.
        runToEnd(sheet->mail(&plainSupportMail));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(!SnackBar::shownOver(&window));
    }

    void theSystemLauncherTakesOnlyMailAddresses()
    {
        // Both addresses have a scheme other than mailto, and the launcher has to answer false for
        // them.
        QVERIFY(!runToEnd(systemMailLauncher()(QStringLiteral("https://example.org/"))));
        QVERIFY(!runToEnd(systemMailLauncher()(QStringLiteral("file:///etc/passwd"))));
    }
};

LECTORIO_TEST(FeedbackSupportTest)
#include "feedback_support_test.moc"
