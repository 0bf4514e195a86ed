#pragma once

// The strength meter under a new password and the checklist of its rules.

#include <QColor>
#include <QList>
#include <QWidget>

namespace lectorio {

class KitIcon;
class KitText;

struct _Strength {
    QString label; // empty for an empty password
    QColor color;  // invalid: the theme's muted text colour
};

[[nodiscard]] _Strength _strength(int satisfied, bool empty);

struct PasswordRequirement {
    QString label;
    bool met = false;
};

// Five bars, the first n in the level's colour, and the level's name.
class _StrengthMeter final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBars = 5;

    explicit _StrengthMeter(QWidget *parent = nullptr);
    void setPassword(const QString &password);

    [[nodiscard]] int filledBars() const { return _filled; }
    [[nodiscard]] QString label() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
    QColor _colour;
    int _filled = 0;
};

class _RequirementRow final : public QWidget {
    Q_OBJECT
public:
    explicit _RequirementRow(QWidget *parent = nullptr);
    void setRequirement(const PasswordRequirement &requirement);
    [[nodiscard]] const PasswordRequirement &requirement() const { return _requirement; }

private:
    KitIcon *_icon;
    KitText *_label;
    PasswordRequirement _requirement;
};

// The lines two per row, in list order.
class PasswordRequirements final : public QWidget {
    Q_OBJECT
public:
    explicit PasswordRequirements(QWidget *parent = nullptr);
    void setRequirements(const QList<PasswordRequirement> &requirements);
    [[nodiscard]] QList<PasswordRequirement> requirements() const;

private:
    QList<_RequirementRow *> _rows;
};

} // namespace lectorio
