#pragma once

// "Include my activity": one of the include-my switches, shared by every
// view bound to it; flipping it writes the switch at once.

#include <QWidget>

namespace lectorio {

class AdminIncludeMySwitches;
class KitSwitch;

class AdminIncludeMyActivityToggle final : public QWidget {
    Q_OBJECT
public:
    using Read = bool (AdminIncludeMySwitches::*)() const;
    using Write = void (AdminIncludeMySwitches::*)(bool);

    AdminIncludeMyActivityToggle(AdminIncludeMySwitches &switches, Read read, Write write,
                                 const QString &label = QStringLiteral("Include my activity"), QWidget *parent = nullptr);
    [[nodiscard]] KitSwitch *toggle() const { return _switch; }

private:
    KitSwitch *_switch;
};

} // namespace lectorio
