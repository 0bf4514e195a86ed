/*
 * Gives the trivia views their shared objects: memo cells for the canon, index and headings, the
 * progress store and the chosen mode. The accessors create what they return on first use. The
 * cells' owner and the mode provider are children of the application object. watchTriviaSources()
 * ties a view to all three cells, connecting before it touches them so that a change caused by the
 * touch is not missed.
 */
#include "features/paths/application/trivia_providers.h"

#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "platform/preference_store.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <exception>

namespace lectorio {

namespace {

QCoro::Task<QList<CanonBook>> loadTriviaCanon() { co_return co_await BibleCanon::instance().books(); }

QCoro::Task<TriviaIndex> loadTriviaIndex() { co_return co_await TriviaLibrary::instance().index(); }

QCoro::Task<TriviaHeadings> loadTriviaHeadings() { co_return co_await TriviaLibrary::instance().headings(); }

// Null when no store was passed and no shared one exists yet; both callers then skip the
// preference access.
PreferenceStore *pathsModePreferences(PreferenceStore *store)
{
    if (store)
        return store;
    return PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
}

} // namespace

TriviaProviders::TriviaProviders(QObject *parent)
    : QObject(parent), _canon(std::make_unique<MemoCell<QList<CanonBook>>>(loadTriviaCanon)),
      _index(std::make_unique<MemoCell<TriviaIndex>>(loadTriviaIndex)),
      _headings(std::make_unique<MemoCell<TriviaHeadings>>(loadTriviaHeadings))
{
}

TriviaProviders::~TriviaProviders() = default;

TriviaProviders &TriviaProviders::instance()
{
    static QPointer<TriviaProviders> providers;
    // The application object deletes its children, which turns the QPointer null, so a later call
    // builds a new object instead of returning a dangling reference.
    if (!providers)
        providers = new TriviaProviders(QCoreApplication::instance());
    return *providers;
}

MemoCell<QList<CanonBook>> &triviaCanonProvider() { return TriviaProviders::instance().canon(); }

MemoCell<TriviaIndex> &triviaIndexProvider() { return TriviaProviders::instance().index(); }

MemoCell<TriviaHeadings> &triviaHeadingsProvider() { return TriviaProviders::instance().headings(); }

TriviaProgressStore &triviaProgressStoreProvider()
{
    TriviaProgressStore &store = TriviaProgressStore::instance();
    // QCoro tasks start at once and initialize() never awaits in its own body, so the stored
    // progress is loaded before the reference is returned; only the pull may still be running.
    if (!store.isInitialized())
        startDetached(store.initialize());
    return store;
}

PathsModeProvider::PathsModeProvider(PreferenceStore *store, QObject *parent) : QObject(parent)
{
    try {
        if (PreferenceStore *prefs = pathsModePreferences(store))
            if (prefs->getString(kModeKey) == pathsModeName(PathsMode::catechism))
                _mode = PathsMode::catechism;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[paths] stored mode unreadable, trivia shown:" << error.what();
    }
}

void PathsModeProvider::setMode(PathsMode mode)
{
    // Choosing the current mode again emits nothing, which spares listeners a rebuild. The choice
    // is not stored here; rememberPathsMode() does that.
    if (mode == _mode)
        return;
    _mode = mode;
    Q_EMIT changed();
}

PathsModeProvider &pathsModeProvider()
{
    static QPointer<PathsModeProvider> provider;
    if (!provider)
        provider = new PathsModeProvider(nullptr, QCoreApplication::instance());
    return *provider;
}

void rememberPathsMode(PathsMode mode, PreferenceStore *store)
{
    try {
        if (PreferenceStore *prefs = pathsModePreferences(store))
            prefs->setString(PathsModeProvider::kModeKey, pathsModeName(mode));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[paths] could not store the mode:" << error.what();
    }
}

void watchTriviaSources(QObject *receiver, const std::function<void()> &rebuild)
{
    // The receiver is the connection's context, so rebuild is no longer called once the receiver
    // is destroyed.
    QObject::connect(&triviaIndexProvider(), &MemoCellSignals::changed, receiver, rebuild);
    QObject::connect(&triviaCanonProvider(), &MemoCellSignals::changed, receiver, rebuild);
    QObject::connect(&triviaHeadingsProvider(), &MemoCellSignals::changed, receiver, rebuild);
    // Passed as a QPointer because the detached task may outlive the cell.
    startDetached(touchTriviaCell(QPointer<MemoCell<TriviaIndex>>(&triviaIndexProvider())));
    startDetached(touchTriviaCell(QPointer<MemoCell<QList<CanonBook>>>(&triviaCanonProvider())));
    startDetached(touchTriviaCell(QPointer<MemoCell<TriviaHeadings>>(&triviaHeadingsProvider())));
}

} // namespace lectorio
