#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The user's sermon journal entries.
class JournalStore final : public QObject {
    Q_OBJECT
public:
    // Starts loading the current user's entries at once.
    explicit JournalStore(QObject *parent = nullptr);

    [[nodiscard]] const Json &entries() const { return _entries; }

    // Clears the entries and reads the per-user "journal_entries_v1" list,
    // skipping parts that are not objects, then notifies.
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    Json _entries = Json::array();
};

} // namespace lectorio
