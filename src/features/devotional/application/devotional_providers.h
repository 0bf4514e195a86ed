#pragma once

#include "services/devotional/progress/devotional_step.h"
#include "features/devotional/application/devotional_walk_providers.h"
#include "models/letters/letter_library.h"
#include "utils/memo_cell.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>

namespace lectorio {

class BibleStudyStore;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class TranslationStore;
class WidgetPreferencesStore;

// The reader's translation when the translation table says it covers the
// whole canon, else "kjv".
[[nodiscard]] QString devotionalTranslationIdFor(const QString &readerTranslationId);

// The walk's derived values, each a memoised cell that watches what it is made of.
class DevotionalProviders final : public QObject {
    Q_OBJECT
public:
    // Loads the plan waits for so that the walk's stops find them ready
    // (the hymn library and the letter catalogue); the plan never fails on them.
    using WarmUp = std::function<QCoro::Task<>(bool fullLetterCatalogLoaded)>;

    struct Sources {
        TranslationStore *translations = nullptr;
        WidgetPreferencesStore *widgetPreferences = nullptr;
        DevotionalProfileStore *profile = nullptr;
        DevotionalReadingPlanStore *plan = nullptr;
        WarmUp warmUp;
        // The installed commentaries of the commentary stop.
        BibleStudyStore *study = nullptr;
        DevotionalWalkLoaders walkLoaders;
    };

    explicit DevotionalProviders(Sources sources, QObject *parent = nullptr);
    ~DevotionalProviders() override;

    MemoCell<QString> &translationId() { return *_translationId; }
    MemoCell<LetterLibrary> &letterFullCatalog() { return *_letterFullCatalog; }
    // The steps of one level of one day.
    MemoCell<QList<DevotionalStep>> &plan(const QString &dayKey, int level);
    // The walk's stops by date key, and the commentary by the day's anchor verse.
    MemoCell<std::optional<DevotionalDayHymn>> &dayHymn(const QString &dateKey);
    MemoCell<std::optional<DevotionalQuote>> &quote(const QString &dateKey);
    MemoCell<std::optional<DevotionalCommentary>> &commentary(const DevotionalAnchor &anchor);

    [[nodiscard]] const Sources &sources() const { return _sources; }

private:
    Sources _sources;
    std::unique_ptr<MemoCell<QString>> _translationId;
    std::unique_ptr<MemoCell<LetterLibrary>> _letterFullCatalog;
    std::map<QPair<QString, int>, std::unique_ptr<MemoCell<QList<DevotionalStep>>>> _plans;
    std::map<QString, std::unique_ptr<MemoCell<std::optional<DevotionalDayHymn>>>> _dayHymns;
    std::map<QString, std::unique_ptr<MemoCell<std::optional<DevotionalQuote>>>> _quotes;
    std::map<DevotionalAnchor, std::unique_ptr<MemoCell<std::optional<DevotionalCommentary>>>> _commentaries;
};

// The hymn library and the letter catalogue of the program, failures logged.
QCoro::Task<> devotionalWarmUpLibraries(bool fullLetterCatalogLoaded);

} // namespace lectorio
