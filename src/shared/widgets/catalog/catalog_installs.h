#pragma once

// What a catalogue screen keeps between its rebuilds: the rows the backend
// offered (or why none came), the installs under way with their progress and
// the removals not yet done. Each change asks the screen to rebuild; nothing
// is touched once the screen is gone.

#include "services/downloads/unavailable_reason.h"
#include "shared/state/connectivity_store.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace lectorio {

class CatalogInstalls {
public:
    using Progress = std::function<void(double)>;

    // Lives inside the screen it rebuilds.
    CatalogInstalls(QWidget &screen, std::function<void()> rebuild) : _screen(&screen), _rebuild(std::move(rebuild)) {}

    [[nodiscard]] bool installing(const QString &id) const { return _progress.contains(id); }
    [[nodiscard]] double progress(const QString &id) const { return _progress.value(id, 0.0); }
    [[nodiscard]] bool removing(const QString &id) const { return _removing.contains(id); }
    void setProgress(const QString &id, double fraction);

    // Runs the install with its progress shown; a failure says why, as
    // every library does.
    QCoro::Task<> install(QString id, std::function<QCoro::Task<>(Progress)> run);
    // Asks "Remove from this device?" first, then removes with the shared feedback.
    QCoro::Task<> remove(QString id, QString label, std::optional<QString> message,
                         std::function<QCoro::Task<>()> removal);

protected:
    [[nodiscard]] QPointer<QWidget> screen() const { return _screen; }
    void rebuild() const { _rebuild(); }

private:
    QPointer<QWidget> _screen;
    std::function<void()> _rebuild;
    QHash<QString, double> _progress;
    QSet<QString> _removing;
};

// Whether reading a catalogue again may bring it after `error`: the way to the server failed, not the server.
[[nodiscard]] bool catalogMayTryAgain(std::exception_ptr error);

// The same, with the catalogue's rows.
template <class Entry>
class CatalogShelf final : public CatalogInstalls {
public:
    using CatalogInstalls::CatalogInstalls;
    using Fetch = std::function<QCoro::Task<QList<Entry>>()>;

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    // Whether reading the rows again may bring them: the way to the server failed, not the server.
    [[nodiscard]] bool mayTryAgain() const { return _mayTryAgain; }
    [[nodiscard]] QList<Entry> rows() const { return _rows.value_or(QList<Entry>()); }

    // The sizes of the rows not installed, for "Download all".
    [[nodiscard]] QList<std::optional<qint64>> missingSizes(const QSet<QString> &installed) const
    {
        QList<std::optional<qint64>> sizes;
        for (const Entry &entry : rows())
            if (!installed.contains(entry.id))
                sizes.append(entry.fileSizeBytes);
        return sizes;
    }

    // Fetches the rows once; the screen rebuilds whatever the answer.
    QCoro::Task<> load(Fetch fetch)
    {
        QPointer<QWidget> alive = screen();
        _fetch = fetch;
        std::optional<QList<Entry>> rows;
        std::optional<QString> failure;
        bool mayTryAgain = false;
        try {
            QCoro::Task<QList<Entry>> fetching = fetch();
            rows = co_await std::move(fetching);
        } catch (...) {
            failure = failureSentence(std::current_exception(), QStringLiteral("the catalogue"));
            mayTryAgain = catalogMayTryAgain(std::current_exception());
        }
        if (!alive)
            co_return;
        _rows = std::move(rows);
        _error = std::move(failure);
        _mayTryAgain = mayTryAgain;
        _loading = false;
        rebuild();
    }

    // A failure "Try again" could mend is mended so when the network comes back.
    void readAgainWhenOnline(ConnectivityStore *connectivity)
    {
        if (QWidget *shown = screen())
            whenBackOnline(*shown, connectivity, [this] {
                if (!_loading && _error && _mayTryAgain)
                    tryAgain();
            });
    }

    // Reads the rows again, as "Try again" asks: after the press, since the page built again
    // replaces the button pressed.
    void tryAgain()
    {
        if (!_fetch || !screen())
            return;
        deferCall(screen(), [this, alive = screen()] {
            if (!alive)
                return;
            _loading = true;
            _error.reset();
            rebuild();
            startDetached(load(_fetch));
        });
    }

private:
    std::optional<QList<Entry>> _rows;
    bool _loading = true;
    std::optional<QString> _error;
    bool _mayTryAgain = false;
    Fetch _fetch;
};

// "Try again" under a catalogue's failure, running `retry`.
[[nodiscard]] QWidget *catalogTryAgainButton(std::function<void()> retry);

// The body's text in place of cards: why the catalogue could not be had, or
// that it offers nothing yet.
[[nodiscard]] QString catalogBodyMessage(const std::optional<QString> &error, const QString &empty);
// With `retry`, "Try again" under the text runs it.
[[nodiscard]] QWidget *catalogBodyMessageText(const QString &message, bool failed, const QString &objectName,
                                              std::function<void()> retry = {});

} // namespace lectorio
