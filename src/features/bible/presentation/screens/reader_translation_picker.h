#pragma once

// The reader's translation pill: the dropdown with the parallel-reading
// controls, and what its result does: "/about" for the copyrights, a second
// translation, a pair, or another reading translation whose text is loaded
// before the route names it.

#include "features/reader_core/presentation/translation/translation_sheet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AppServices;
class BibleAudioAvailability;
class BibleAudioDownloadStore;
class BibleDownloadStore;
class Router;
class TranslationStore;
struct BibleScreenHooks;

struct ReaderTranslationPick {
    // The reader; the pick stops once it is gone.
    QPointer<QWidget> context;
    QPointer<TranslationStore> store;
    QPointer<Router> router;
    // A counted reader action.
    std::function<void(const QString &action)> telemetry;
    // Loads a translation's text; throws when it cannot.
    TranslationTextLoader loader;
    // The dropdown's rows show audio and download controls with these.
    BibleAudioAvailability *audio = nullptr;
    BibleDownloadStore *textDownloads = nullptr;
    BibleAudioDownloadStore *audioDownloads = nullptr;
};

// Applies the dropdown's result for a reader showing `currentId`.
QCoro::Task<> applyReaderTranslationSelection(std::optional<QString> selection, QString currentId,
                                              ReaderTranslationPick pick);

// Opens the dropdown under the pill and applies its result.
QCoro::Task<> openTranslationPicker(QPointer<QWidget> pill, QString currentId, ReaderTranslationPick pick);

// The reader's pill opens the dropdown for the translation the reader shows.
void installReaderTranslationPicker(BibleScreenHooks &hooks, Router &router, AppServices &services);

} // namespace lectorio
