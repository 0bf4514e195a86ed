#pragma once

#include "models/library/library_citations.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Loads the citation record; throws when it cannot.
using LibraryCitationsLoader = std::function<QCoro::Task<LibraryCitations>()>;

// The citation record, loaded when first asked for and kept while the app
// runs; a failed load is not kept, so the next ask loads it again. Without a
// loader (the library has not set one) every load fails.
class LibraryCitationsProvider final : public QObject {
    Q_OBJECT
public:
    enum class State { idle, loading, failed, loaded };

    static LibraryCitationsProvider &instance();
    explicit LibraryCitationsProvider(QObject *parent = nullptr) : QObject(parent) {}

    void setLoader(LibraryCitationsLoader loader) { _loader = std::move(loader); }
    // Starts a load unless the record is loaded or loading.
    void ensureLoaded();
    // Forgets the record (a loader changed, or a test starts afresh).
    void reset();

    [[nodiscard]] State state() const { return _state; }
    [[nodiscard]] const std::optional<LibraryCitations> &record() const { return _record; }

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> load(QPointer<LibraryCitationsProvider> self, LibraryCitationsLoader loader, int generation);

    LibraryCitationsLoader _loader;
    State _state = State::idle;
    std::optional<LibraryCitations> _record;
    int _generation = 0;
};

} // namespace lectorio
