/*
 * Declares a fixed-width card whose texts all derive from the update controller: static functions
 * turn a manifest, an apply mode and a failure flag into sentences, and refresh puts them into the
 * child widgets. The card connects to no controller signal itself, so its owner has to call
 * refresh after a change.
 */
#pragma once

// The update card: the new version, how it installs (or why it failed), one
// action and a close button.

#include "services/desktop_update/desktop_update_types.h"

#include <QPointer>
#include <QWidget>

namespace lectorio {

class DesktopUpdateController;
class KitText;
class UpdateCardButton;

class UpdateCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    explicit UpdateCard(DesktopUpdateController &controller, QWidget *parent = nullptr);
    ~UpdateCard() override;

    // Re-reads the controller's texts.
    void refresh();

    [[nodiscard]] static QString titleFor(const DesktopUpdateManifest &manifest);
    [[nodiscard]] static QString bodyFor(DesktopUpdateApply mode);
    [[nodiscard]] static QString actionFor(DesktopUpdateApply mode, bool failed);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QColor bodyColour() const;
    [[nodiscard]] QString actionLabel() const;
    [[nodiscard]] QWidget *actionButton() const;
    [[nodiscard]] QWidget *closeButton() const { return _close; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _primary();

    // Not owned; it turns null when the controller is destroyed, so each use checks it first.
    QPointer<DesktopUpdateController> _controller;
    KitText *_title = nullptr;
    KitText *_body = nullptr;
    QWidget *_close = nullptr;
    UpdateCardButton *_action = nullptr;
};

} // namespace lectorio
