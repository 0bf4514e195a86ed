#pragma once

// The small control that saves or removes one letter's text or narration:
// a spinner while saving, a filled mark once saved (a tap removes it after
// asking), a download outline when online, nothing when offline.

#include "services/letters/downloads/letter_download_service.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ConnectivityStore;
class LoadingRing;
class PaintedIconButton;

class LetterDownloadButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 34;

    LetterDownloadButton(QString letterId, LetterDownloadPart part, ConnectivityStore &connectivity,
                         QWidget *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] bool isSaved() const;
    // The icon and tooltip shown now (empty while busy or hidden).
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString tip() const;
    // What a tap does: download when not saved, remove (after asking) when saved.
    void press();

    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

private:
    void refresh();
    static QCoro::Task<> _download(QPointer<LetterDownloadButton> self);
    static QCoro::Task<> _remove(QPointer<LetterDownloadButton> self);

    QString _letterId;
    LetterDownloadPart _part;
    QPointer<ConnectivityStore> _connectivity;
    PaintedIconButton *_button;
    LoadingRing *_spinner;
    bool _busy = false;
    bool _shown = true;
};

} // namespace lectorio
