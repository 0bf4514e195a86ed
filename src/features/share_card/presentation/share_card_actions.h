#pragma once

// The composer's action row: "COPY TEXT", the round "Save image" button and
// "SHARE", all disabled while a capture runs, SHARE then turning its ring.

#include <QWidget>

#include <functional>

namespace lectorio {

class LoadingRing;
class TapSurface;

struct ShareCardActionHandlers {
    std::function<void()> onCopy;
    std::function<void()> onSave;
    std::function<void()> onShare;
};

class ShareCardActions final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    explicit ShareCardActions(ShareCardActionHandlers handlers, QWidget *parent = nullptr);

    void setBusy(bool busy);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QWidget *copyButton() const { return _copy; }
    [[nodiscard]] QWidget *saveButton() const { return _save; }
    [[nodiscard]] QWidget *shareButton() const { return _share; }
    [[nodiscard]] LoadingRing *shareRing() const { return _ring; }

private:
    QWidget *_copy;
    QWidget *_save;
    QWidget *_share;
    LoadingRing *_ring;
    bool _busy = false;
};

} // namespace lectorio
