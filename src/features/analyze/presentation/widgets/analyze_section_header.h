#pragma once

// A section title of the hub with an optional side text on its baseline: a
// link when it has an action, a plain label (a date) otherwise.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

class AnalyzeSectionHeader final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeSectionHeader(QString title, std::optional<QString> actionText = std::nullopt,
                                  std::function<void()> onAction = {}, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    // The side text, none without one.
    [[nodiscard]] KitText *action() const { return _action; }

private:
    KitText *_title;
    KitText *_action = nullptr;
};

} // namespace lectorio
