#pragma once

// Sharing on the desktop: the link goes to the clipboard, and a bar offers
// to save it to a file named after the subject.

#include <QString>

class QWidget;

namespace lectorio {

inline const QString kShareLinkCopied = QStringLiteral("Link copied");

void shareLink(QWidget *context, const QString &link, const QString &subject);

} // namespace lectorio
