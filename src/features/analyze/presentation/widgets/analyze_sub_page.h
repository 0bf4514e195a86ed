#pragma once

// The frame of the Analyze hub's pushed pages: the scaffold colour, a
// transparent bar with the back control and the bold title, and the body.

#include "shared/navigation/router.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class KitText;

class AnalyzeSubPage : public QWidget {
    Q_OBJECT
public:
    AnalyzeSubPage(const QString &title, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QWidget *backButton() const { return _back; }
    [[nodiscard]] QWidget *body() const { return _body; }
    // Takes the body; the one before is deleted later.
    void setBody(QWidget *body);
    // A centred progress ring, or a centred line (muted, 13.5) in place of the body.
    void showLoading();
    void showCentredText(const QString &text);
    [[nodiscard]] bool showsLoading() const;
    // The centred line shown, else empty.
    [[nodiscard]] QString centredText() const;

protected:
    [[nodiscard]] Router *router() const { return _router; }
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<Router> _router;
    QWidget *_back;
    KitText *_title;
    QVBoxLayout *_layout;
    QWidget *_body = nullptr;
    KitText *_centred = nullptr;
};

} // namespace lectorio
