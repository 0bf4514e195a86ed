#pragma once

// The small pieces of the original text panel: the card that frames a verse
// or the breakdown, the header with the tips link and the expand button, the
// source note, the label above the original verse and the text-basis note.

#include "models/bible/text_basis_note.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

// A full-width card (corner radius 14); its border is the primary colour at 45 % while active.
class OriginalTextCard final : public QWidget {
    Q_OBJECT
public:
    explicit OriginalTextCard(bool active, QWidget *parent = nullptr);
    [[nodiscard]] QVBoxLayout *column() const { return _column; }
    [[nodiscard]] bool isActive() const { return _active; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _active;
    QVBoxLayout *_column;
};

class OriginalTextTabHeader final : public QWidget {
    Q_OBJECT
public:
    OriginalTextTabHeader(const QString &bookName, int chapter, int verse, bool expanded,
                          std::function<void()> toggleExpanded, QWidget *parent = nullptr);
};

[[nodiscard]] QWidget *originalTextSourceNote(const QString &text);
// The "Original text" heading over the hint it is given.
[[nodiscard]] QWidget *originalTextSectionLabel(const QString &hint);

class OriginalTextBasisNote final : public QWidget {
    Q_OBJECT
public:
    explicit OriginalTextBasisNote(const QList<TextBasisNote> &notes, QWidget *parent = nullptr);
    [[nodiscard]] bool departs() const { return _departs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _departs;
};

} // namespace lectorio
