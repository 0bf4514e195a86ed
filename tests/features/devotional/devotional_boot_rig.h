/*
 * Boots a main window for a test, signs a user up in it and takes everything down again. Booting
 * comes first, since signing up uses the services of the booted window. The release must come
 * last, because the clock set while booting applies to the whole process.
 */
#pragma once

// The real boot over the local backend for the devotional screens: the
// devotional clock on a fixed moment, the Bible coachmark seen, and a
// signed-up user whose devotional state syncs.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/state/nav_location_memory.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/run_task.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace lectorio::test {

// Results leave through the reference parameters because QVERIFY expands to a bare return, which
// needs a void function.
inline void bootDevotionalWindow(const QDateTime &now, QTemporaryDir &data, std::unique_ptr<BootedBackend> &backend,
                                 std::unique_ptr<MainWindow> &window, LectorioApp *&app)
{
    setDevotionalProcessClock([now] { return now; });
    NavLocationMemory::instance().clear();
    backend = std::make_unique<BootedBackend>();
    QVERIFY(data.isValid());
    prepareBootedWindow(data, ConnectionKind::wifi);
    PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
    window = std::make_unique<MainWindow>();
    app = bootIntoWindow(*window);
    QVERIFY(app);
}

inline void signUpDevotionalUser(MainWindow &window, const QString &email)
{
    AuthStore &auth = window.services()->authStore();
    QVERIFY(!runWithin(auth.signUp(email, QStringLiteral("correct horse battery")), std::chrono::seconds(20)).error);
    // The session may arrive after the sign-up call has finished, so it is polled for.
    QTRY_VERIFY(auth.session());
}

inline void releaseDevotionalWindow(std::unique_ptr<MainWindow> &window, std::unique_ptr<BootedBackend> &backend)
{
    // The window goes first, while its backend is still running.
    window.reset();
    backend.reset();
    releaseBootedWindow();
    setDevotionalProcessClock({});
}

} // namespace lectorio::test
