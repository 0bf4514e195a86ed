#pragma once

// The dossier's control that saves all of a council's documents for
// offline reading, counts the save and removes them again after asking.
// With nothing to save it shows the note that says why instead.

#include "features/councils/application/council_offline_pack_service.h"
#include "models/councils/council.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;

namespace lectorio {

class ConnectivityStore;
class CouncilNothingToSave;
class LoadingRing;

class CouncilDownloadButton final : public QWidget {
    Q_OBJECT
public:
    CouncilDownloadButton(Council council, ConnectivityStore &connectivity, std::function<void()> onChanged,
                          QWidget *parent = nullptr);

    [[nodiscard]] CouncilOfflineStatus status() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] bool isEnabledNow() const;
    // None while the note stands in the button's place.
    [[nodiscard]] QPushButton *button() const { return _button; }
    [[nodiscard]] CouncilNothingToSave *nothingToSave() const { return _nothing; }
    // What a tap does now: remove after asking when all is saved, else save.
    void press();

private:
    void refresh();
    static QCoro::Task<> _download(QPointer<CouncilDownloadButton> self);
    static QCoro::Task<> _remove(QPointer<CouncilDownloadButton> self);

    Council _council;
    QPointer<ConnectivityStore> _connectivity;
    std::function<void()> _onChanged;
    QPushButton *_button = nullptr;
    LoadingRing *_ring = nullptr;
    CouncilNothingToSave *_nothing = nullptr;
    bool _busy = false;
    std::optional<double> _progress;
};

} // namespace lectorio
