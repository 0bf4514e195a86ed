#pragma once

// One pill per lexicon source of a word's entry, then any extra views; the
// shown one is selected and a tap switches to another.

#include "models/lexicon/lexicon_entry_record.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace lectorio {

class SourcePill final : public TapSurface {
    Q_OBJECT
public:
    SourcePill(QString label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _selected;
};

class LexiconSourcePills final : public QWidget {
    Q_OBJECT
public:
    LexiconSourcePills(QList<LexiconEntryRecord> entries, int selectedIndex, std::function<void(int)> onSelect,
                       QStringList extraLabels = {}, QWidget *parent = nullptr);

    [[nodiscard]] const QList<SourcePill *> &pills() const { return _pills; }

private:
    QList<SourcePill *> _pills;
};

} // namespace lectorio
