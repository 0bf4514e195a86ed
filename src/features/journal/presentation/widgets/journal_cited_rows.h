#pragma once

// The rows of a sermon's lists: a cited work with its link into the letters,
// a word or topic card, and the capitals label over each list.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

struct JournalRowTexts {
    QString title;
    QString subtitle;
    // The citation's link text, or a word's or topic's detail.
    QString extra;
};

// A row of a journal list: an icon, the texts and a chevron when it is
// active (told, or else when it has an action).
class JournalListRow : public TapSurface {
    Q_OBJECT
public:
    [[nodiscard]] const JournalRowTexts &texts() const { return _texts; }
    [[nodiscard]] const QString &icon() const { return _icon; }
    [[nodiscard]] bool isActive() const { return _active; }

protected:
    JournalListRow(QString icon, JournalRowTexts texts, std::function<void()> onTap, std::optional<bool> showChevron,
                   QWidget *parent);
    void pressChanged(bool pressed) override;

private:
    QString _icon;
    JournalRowTexts _texts;
    bool _active;
};

// The citation's link text in the primary colour; a pressed row shows its ink.
class JournalCitationRow final : public JournalListRow {
    Q_OBJECT
public:
    JournalCitationRow(QString icon, JournalRowTexts texts, std::function<void()> onTap,
                       std::optional<bool> showChevron = std::nullopt, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A card; only a row with an action reacts to taps, and only an active row
// has a primary icon.
class JournalWordRow final : public JournalListRow {
    Q_OBJECT
public:
    JournalWordRow(QString icon, JournalRowTexts texts, std::function<void()> onTap,
                   std::optional<bool> showChevron = std::nullopt, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The label exactly as given (callers pass capitals), 18 above and 8 below.
class JournalCitedSectionLabel final : public QWidget {
    Q_OBJECT
public:
    explicit JournalCitedSectionLabel(const QString &text, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

} // namespace lectorio
