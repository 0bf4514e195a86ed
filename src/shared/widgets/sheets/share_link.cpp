#include "shared/widgets/sheets/share_link.h"

#include "shared/widgets/sheets/snack_bar.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>

namespace lectorio {
namespace {

QString shareFileNameFor(const QString &subject)
{
    QString name = subject;
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("link") : name) + QStringLiteral(".txt");
}

} // namespace

void shareLink(QWidget *context, const QString &link, const QString &subject)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    QPointer<QWidget> host(context);
    showSnackBarUntilDismissed(context, kShareLinkCopied,
                               {.action = SnackBarAction{QStringLiteral("Save\u2026"), [host, link, subject] {
                                    const QString path = QFileDialog::getSaveFileName(host, subject, shareFileNameFor(subject));
                                    if (path.isEmpty())
                                        return;
                                    QFile file(path);
                                    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                                        file.write((subject + QLatin1Char('\n') + link + QLatin1Char('\n')).toUtf8());
                                }}});
}

} // namespace lectorio
