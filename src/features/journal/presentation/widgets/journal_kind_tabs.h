#pragma once

// The journal home's kind filter: "All" and one tab per kind present, or
// nothing while fewer than two kinds are present.

#include "features/journal/domain/journal_entry.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class JournalKindTab final : public TapSurface {
    Q_OBJECT
public:
    JournalKindTab(QString label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _selected;
};

class JournalKindTabs final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    using Choose = std::function<void(std::optional<JournalEntryKind>)>;

    JournalKindTabs(const QList<JournalEntry> &entries, std::optional<JournalEntryKind> chosen, Choose onChoose,
                    QWidget *parent = nullptr);

    [[nodiscard]] const QList<JournalKindTab *> &tabs() const { return _tabs; }
    [[nodiscard]] QStringList labels() const;

private:
    QList<JournalKindTab *> _tabs;
};

} // namespace lectorio
