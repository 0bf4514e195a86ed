/*
 * Declares four widgets that take their data and callbacks at construction and have no setters for
 * them. Two edit or choose what is read, and two list related material. The picker keeps its own
 * copy of the chapters, so the caller's list need not outlive it.
 */
#pragma once

// The reader's controls above and below the text: the search field, the
// chapter picker, and the related topics and confessions.

#include "models/confessions/confession_document.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;

namespace lectorio {

// Draws the frame around a line edit that the caller creates, and follows that field's focus
// through an event filter.
class ConfessionReaderSearchField final : public QWidget {
    Q_OBJECT
public:
    ConfessionReaderSearchField(QLineEdit *field, const QString &hint, std::function<void(const QString &)> onChanged,
                                QWidget *parent = nullptr);
    [[nodiscard]] QLineEdit *field() const { return _field; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The caller's line edit, not a copy, so text set on it elsewhere shows here.
    QLineEdit *_field;
};

class ConfessionReaderDivisionPicker final : public QWidget {
    Q_OBJECT
public:
    ConfessionReaderDivisionPicker(const QList<ConfessionChapter> &chapters, int currentChapter, bool continuous,
                                   std::function<void(const ConfessionChapter &)> onChapter,
                                   std::function<void()> onContinuous, QWidget *parent = nullptr);
    [[nodiscard]] QComboBox *box() const { return _box; }
    [[nodiscard]] QStringList itemTexts() const;
    // As picking the item with this value would.
    void choose(int value);

private:
    // Searched by number in choose(); the reference passed to `_onChapter` points into this list.
    QList<ConfessionChapter> _chapters;
    std::function<void(const ConfessionChapter &)> _onChapter;
    std::function<void()> _onContinuous;
    QComboBox *_box;
};

// Display only: the topics are shown as chips with no tap action.
class ConfessionRelatedTopics final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionRelatedTopics(const QStringList &topics, QWidget *parent = nullptr);
};

class ConfessionRelatedConfessions final : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(const ConfessionDocument &)>;
    ConfessionRelatedConfessions(const QList<ConfessionDocument> &documents, Action onOpen, Action onCompare,
                                 QWidget *parent = nullptr);
    [[nodiscard]] QStringList titles() const { return _titles; }

private:
    // Filled row by row during construction, so it matches the rows shown.
    QStringList _titles;
};

} // namespace lectorio
