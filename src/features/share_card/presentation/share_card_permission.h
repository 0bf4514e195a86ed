#pragma once

// Asking for the picture library before a card is saved into it.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline const QString kPhotoAccessOffMessage =
    QStringLiteral("Photo access is off. Turn it on in Settings to save cards \u2014 or use Share instead, which needs "
                   "no permission.");

// True when cards may be added: at once when access is granted (or cannot be
// told), else after the explainer and the platform's own request.
QCoro::Task<bool> ensurePhotoSaveAccess(QPointer<QWidget> context);

} // namespace lectorio
