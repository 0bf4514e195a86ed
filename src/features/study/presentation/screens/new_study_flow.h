#pragma once

// "New Study": pick a passage with its topics, then open its study.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class Router;

QCoro::Task<> startNewStudyFlow(QPointer<QWidget> context, QPointer<BibleStudyStore> store, BibleJsonService &text,
                                QPointer<Router> router);

} // namespace lectorio
