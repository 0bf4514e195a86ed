/*
 * Copies a link to the clipboard and shows a bar whose action saves subject and link as a small
 * UTF-8 text file.
 */
#include "shared/widgets/sheets/share_link.h"

#include "shared/desktop/user_files.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>

namespace lectorio {
namespace {

QString shareFileNameFor(const QString &subject)
{
    QString name = subject;
    // Characters that Windows forbids in file names become dashes, so a slash can't split the name
    // into folders: "Part 2/3" gives "Part 2-3.txt", and a blank subject gives "link.txt".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("link") : name) + QStringLiteral(".txt");
}

QCoro::Task<> saveLinkFile(QPointer<QWidget> host, QString link, QString subject)
{
    QCoro::Task<UserSaveOutcome> saving =
        saveUserFile(host,
                     {.title = subject,
                      .suggestedName = shareFileNameFor(subject),
                      .nameFilters = {QStringLiteral("Text (*.txt)"), QStringLiteral("All files (*)")}},
                     (subject + QLatin1Char('\n') + link + QLatin1Char('\n')).toUtf8());
    co_await std::move(saving);
}

} // namespace

void shareLink(QWidget *context, const QString &link, const QString &subject)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    // The bar can outlive the widget that asked for it, so the action holds a guarded pointer and
    // its own copies of the texts.
    QPointer<QWidget> host(context);
    showSnackBarUntilDismissed(context, kShareLinkCopied,
                               {.action = SnackBarAction{QStringLiteral("Save\u2026"), [host, link, subject] {
                                                             // A button handler can't await, so the save runs on
                                                             // by itself.
                                                             startDetached(saveLinkFile(host, link, subject));
                                                         }}});
}

} // namespace lectorio
