#pragma once

// The rows every settings page is made of: section captions, value rows,
// switch rows and the small outlined value chip. None keeps state of its
// own: the page sets their values from the stores.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

class KitSwitch;
class KitText;

// "[TITLE]" in small heavy muted capitals, an optional button, then a rule.
class SettingsSectionHeader final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSectionHeader(const QString &title, QWidget *tourButton = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] QString shownTitle() const;
    [[nodiscard]] QWidget *tourButton() const { return _tourButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_title;
    QWidget *_tourButton;
};

class SettingsBadge final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsBadge(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
};

struct SettingsRowOptions {
    QString title;
    std::optional<QString> icon;
    std::optional<QString> badge;
    std::optional<QString> subtitle;
    QWidget *trailing = nullptr;
    bool chevron = true;
    std::function<void()> action;
};

// The value a row shows at its end ("SettingsTrailing"), secondary and unwrapped.
[[nodiscard]] KitText *settingsTrailingValue(const QString &text);

// A row that shows a value or opens something; inert without an action.
class SettingsRow final : public TapSurface {
    Q_OBJECT
public:
    explicit SettingsRow(SettingsRowOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] std::optional<QString> badge() const;
    [[nodiscard]] std::optional<QString> subtitle() const;
    [[nodiscard]] bool showsChevron() const { return _chevron != nullptr; }
    [[nodiscard]] QWidget *trailing() const { return _trailing; }
    void setTitle(const QString &title);
    // Given a badge or subtitle at construction, the row can change it.
    void setBadge(const QString &text);
    void setSubtitle(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_title;
    SettingsBadge *_badge = nullptr;
    KitText *_subtitle = nullptr;
    QWidget *_trailing;
    QWidget *_chevron = nullptr;
};

struct SettingsToggleRowOptions {
    QString title;
    std::optional<QString> icon;
    std::optional<QString> subtitle;
    bool value = false;
    std::function<void(bool)> onChanged;
};

// A row with a switch at its end; only the switch reacts.
class SettingsToggleRow final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsToggleRow(SettingsToggleRowOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] KitSwitch *toggle() const { return _switch; }
    [[nodiscard]] bool value() const;
    void setValue(bool value);

private:
    KitText *_title;
    KitSwitch *_switch;
};

} // namespace lectorio
