#pragma once

// "New Study": pick a passage with its topics, then open its study.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStore;
class Router;

QCoro::Task<> startNewStudyFlow(QPointer<QWidget> context, QPointer<BibleStudyStore> store, QPointer<Router> router);

} // namespace lectorio
