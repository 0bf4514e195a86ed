#pragma once

// The account menu at the foot of the desktop rail.

#include "shared/widgets/effects/kept_picture.h"

#include <QAbstractButton>
#include <QString>

class QMenu;

namespace lectorio {

enum class DesktopUtilityAction { settings, readingText, marks, account, auth };

// The display name; else the e-mail up to its first "@"; else "Account".
[[nodiscard]] QString desktopAccountLabel(const QString &displayName, const QString &email);

class DesktopUtilityMenuButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kCompactBelow = 110;

    explicit DesktopUtilityMenuButton(QWidget *parent = nullptr);

    void setAccount(bool signedIn, const QString &label);
    [[nodiscard]] bool compact() const { return width() < kCompactBelow; }
    [[nodiscard]] QString label() const { return _label; }
    // The menu (built when pressed), kept while it shows.
    [[nodiscard]] QMenu *menu() const { return _menu; }
    [[nodiscard]] QSize sizeHint() const override { return {64, 48}; }

Q_SIGNALS:
    void actionChosen(DesktopUtilityAction action);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openMenu();
    void paintPicture(QPainter &painter) const;

    bool _signedIn = false;
    QString _label = QStringLiteral("Account");
    QMenu *_menu = nullptr;
    KeptPicture _picture;
};

} // namespace lectorio
