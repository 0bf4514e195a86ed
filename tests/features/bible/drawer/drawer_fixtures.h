#pragma once

// Routers, sessions and a book source for the drawer and its pages.

#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/reader_core/translation/translation_download_fakes.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

namespace lectorio::test {

inline RouteEntry drawerPlainRoute(const QString &path)
{
    RouteEntry route;
    route.path = path;
    route.name = path;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// Every place the drawer and its pages lead to, as empty pages.
inline std::unique_ptr<Router> drawerRouter(const QString &start = QStringLiteral("/studies"))
{
    Router::Config config;
    for (const char *path : {"/", "/bible", "/studies", "/paths", "/topics", "/journal", "/analyze", "/lexicon",
                             "/devotional", "/hymns", "/letters", "/library", "/confessions", "/settings",
                             "/settings/reading", "/settings/bottom-links", "/account", "/sign-in", "/sign-up",
                             "/export", "/notes", "/highlights", "/history", "/sync-backup"})
        config.routes.append(drawerPlainRoute(QString::fromLatin1(path)));
    config.initialLocation = start;
    return std::make_unique<Router>(std::move(config));
}

inline BackendSession sessionFor(const QString &email)
{
    BackendSession session;
    session.accessToken = QStringLiteral("token");
    session.expiresAt = 4102444800;
    session.user = BackendUser{.id = QStringLiteral("user-1"), .email = email};
    return session;
}

// Signing out that ends the session, or fails.
inline void signOutClears(AuthStore &auth)
{
    QPointer<AuthStore> store(&auth);
    auth.setSignOutForTesting([store]() -> QCoro::Task<> {
        if (store)
            store->setSessionForTesting(std::nullopt);
        co_return;
    });
}

inline void signOutFails(AuthStore &auth)
{
    auth.setSignOutForTesting([]() -> QCoro::Task<> {
        throw std::runtime_error("offline");
        co_return;
    });
}

// A load that waits until the test opens it.
class LoadGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
    QCoro::Task<> wait() { co_await qCoro(this, &LoadGate::opened); }

Q_SIGNALS:
    void opened();
};

inline BibleBookMeta drawerBook(const QString &id, const QString &name, const QString &testament, int order)
{
    return {.id = id, .name = name, .testament = testament, .order = order};
}

// A scripted text service: which translations load, their books and their
// chapter counts, and every call it was asked.
struct ScriptedDrawerSource {
    QStringList loadable;
    QHash<QString, QList<BibleBookMeta>> books;
    QHash<QString, QList<int>> counts; // by book id
    QStringList countsFailFor;         // translation ids
    QStringList loadCalls;
    QStringList countCalls;            // "book/translation"
    // Held count loads wait, each on its own gate, until the test opens it.
    bool holdCounts = false;
    QList<std::shared_ptr<LoadGate>> held;

    BibleDrawerSource source()
    {
        return {
            .isLoaded = [](const QString &) { return false; },
            .load = [this](QString id) -> QCoro::Task<> {
                loadCalls.append(id);
                if (!loadable.contains(id))
                    throw std::runtime_error("no index");
                co_return;
            },
            .books = [this](const QString &id) {
                if (!books.contains(id))
                    throw std::logic_error("not loaded");
                return books.value(id);
            },
            .verseCounts = [this](QString book, QString id) -> QCoro::Task<QList<int>> {
                countCalls.append(book + QLatin1Char('/') + id);
                if (holdCounts) {
                    auto gate = std::make_shared<LoadGate>();
                    held.append(gate);
                    QCoro::Task<> waiting = gate->wait();
                    co_await std::move(waiting);
                }
                if (countsFailFor.contains(id))
                    throw std::runtime_error("no counts");
                co_return counts.value(book);
            },
        };
    }
};

} // namespace lectorio::test
