#pragma once

// A feature's settings sheet: its title over rows that are built again, once
// per turn, after any change of what they show; the new rows show at once and
// the keys stay on the row that held them.

#include "utils/deferred_once.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class SettingsSheetRows : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSheetRows(QWidget *parent = nullptr);

    // Rebuilds on the next turn; several changes in one turn rebuild once.
    void scheduleRebuild();

protected:
    // Replaces the rows with fresh ones; a subclass calls it once its state is set.
    void rebuild();
    virtual void buildRows(QVBoxLayout &rows) = 0;

private:
    QWidget *_body = nullptr;
    DeferredOnce _rebuild{this, [this] { rebuild(); }};
};

// Completes when the sheet closes.
QCoro::Task<> showSettingsSheet(QPointer<QWidget> context, QString name, QString title,
                                std::function<QWidget *()> makeRows);

} // namespace lectorio
