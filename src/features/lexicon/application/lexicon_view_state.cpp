/*
 * Keeps a reader's choices for a word-study page in memory and announces changes through one
 * signal, changed(). Depth and measure also go to the preference store: initialize() reads them
 * back, and their setters update memory, emit, and only then write, so a failed write leaves the
 * choice in force. Filters, pins and the row limit live in memory alone, and resetForNewLemma()
 * drops them between lexemes. Changing a filter also sets the row limit back to its first step.
 */
#include "features/lexicon/application/lexicon_view_state.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "utils/enum_names.h"

#include <QDebug>

#include <array>

namespace lectorio {
namespace {

// Position must equal the enumerator's value, because the setters index these arrays with the enum
// cast to a number. The strings themselves are what gets stored, so renaming one means choices
// saved earlier no longer match.
constexpr std::array<const char *, 2> kLexiconDepthNames{"reader", "scholar"};
constexpr std::array<const char *, 2> kLexemeMeasureNames{"ratePerThousand", "raw"};

} // namespace

QString lexiconDepthLabel(LexiconDepth depth)
{
    return depth == LexiconDepth::reader ? QStringLiteral("Reader") : QStringLiteral("Scholar");
}

LexiconViewState::LexiconViewState(PreferenceStore *preferences, QObject *parent)
    : QObject(parent), _preferences(preferences)
{
}

// Resolved anew on each call, so a preference store created after this object is still picked up.
// The result may be null.
PreferenceStore *LexiconViewState::_store() const
{
    if (_preferences)
        return _preferences;
    return PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
}

// The chosen measure is left untouched at reader depth: with raw chosen, switching to reader
// reports the rate, and switching back to scholar reports raw again.
LexemeMeasure LexiconViewState::measure() const
{
    return _depth == LexiconDepth::scholar ? _chosenMeasure : LexemeMeasure::ratePerThousand;
}

QCoro::Task<> LexiconViewState::initialize()
{
    if (PreferenceStore *store = _store()) {
        try {
            // A missing entry leaves the default alone. Depth is read first, so if reading the
            // measure throws, a depth already restored is kept.
            if (const std::optional<QString> depth = store->getString(UserSession::key(kDepthKey)))
                _depth = enumByName(kLexiconDepthNames, depth, LexiconDepth::scholar);
            if (const std::optional<QString> measure = store->getString(UserSession::key(kMeasureKey)))
                _chosenMeasure = enumByName(kLexemeMeasureNames, measure, LexemeMeasure::ratePerThousand);
        } catch (const PreferenceError &error) {
            qWarning().noquote() << "[lexicon] stored depth or measure unreadable:" << error.what();
        }
    }
    Q_EMIT changed();
    co_return;
}

void LexiconViewState::_storeName(const QString &baseKey, const QString &name) const
{
    PreferenceStore *store = _store();
    if (!store)
        return;
    try {
        store->setString(UserSession::key(baseKey), name);
    } catch (const PreferenceError &error) {
        // The choice holds for this run.
        qWarning().noquote() << "[lexicon] could not store" << baseKey << ":" << error.what();
    }
}

QCoro::Task<> LexiconViewState::setDepth(LexiconDepth depth)
{
    if (depth == _depth)
        co_return;
    _depth = depth;
    // The cell filter is cleared before the signal, so listeners never see reader depth combined
    // with a cell filter.
    if (depth != LexiconDepth::scholar)
        _cellFilter.reset();
    Q_EMIT changed();
    _storeName(kDepthKey, QLatin1String(kLexiconDepthNames[std::size_t(depth)]));
}

QCoro::Task<> LexiconViewState::setMeasure(LexemeMeasure measure)
{
    if (measure == _chosenMeasure)
        co_return;
    _chosenMeasure = measure;
    Q_EMIT changed();
    _storeName(kMeasureKey, QLatin1String(kLexemeMeasureNames[std::size_t(measure)]));
}

// Choosing the active value again switches the filter off; another value replaces it. With "a"
// active, "a" leaves none and "b" leaves "b".
void LexiconViewState::_toggleFilter(std::optional<QString> &filter, const QString &value)
{
    _concordanceLimit = kRowStep;
    if (filter == value)
        filter.reset();
    else
        filter = value;
    Q_EMIT changed();
}

void LexiconViewState::toggleBookFilter(const QString &bookId) { _toggleFilter(_bookFilter, bookId); }
void LexiconViewState::toggleCellFilter(const QString &cellKey) { _toggleFilter(_cellFilter, cellKey); }

void LexiconViewState::setRenderingFilter(const std::optional<QString> &word)
{
    _concordanceLimit = kRowStep;
    _renderingFilter = word;
    Q_EMIT changed();
}

void LexiconViewState::_clearFilter(std::optional<QString> &filter)
{
    if (!filter)
        return;
    _concordanceLimit = kRowStep;
    filter.reset();
    Q_EMIT changed();
}

void LexiconViewState::clearBookFilter() { _clearFilter(_bookFilter); }
void LexiconViewState::clearCellFilter() { _clearFilter(_cellFilter); }
void LexiconViewState::clearRenderingFilter() { _clearFilter(_renderingFilter); }

void LexiconViewState::togglePinned(const QString &strong)
{
    _comparisonEdited = true;
    // Removal is tested before the cap, so a full list can still be unpinned.
    if (_pinned.contains(strong)) {
        _pinned.removeAll(strong);
    } else {
        if (_pinned.size() >= kMaxPinned)
            return;
        _pinned << strong;
    }
    Q_EMIT changed();
}

void LexiconViewState::adoptComparison(const QStringList &strongs, const QString &current)
{
    _comparisonEdited = true;
    _pinned.clear();
    for (const QString &strong : strongs)
        if (strong != current)
            _pinned << strong;
    Q_EMIT changed();
}

// The limit moves in whole steps and may pass the total: with 40 rows it goes 15, 30, 45, and the
// next call returns false.
bool LexiconViewState::showMoreConcordance(int total)
{
    if (_concordanceLimit >= total)
        return false;
    _concordanceLimit += kRowStep;
    Q_EMIT changed();
    return true;
}

void LexiconViewState::resetForNewLemma()
{
    _bookFilter.reset();
    _cellFilter.reset();
    _renderingFilter.reset();
    _pinned.clear();
    _comparisonEdited = false;
    _concordanceLimit = kRowStep;
}

} // namespace lectorio
