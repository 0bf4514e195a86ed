#pragma once

// The topic picker: every topic of the study store, narrowed by a search,
// each toggled with one tap. It either assigns topics to a stored passage or
// edits a set of ids its caller owns. A side panel on the desktop layout, a
// bottom sheet on the narrow one.

#include "services/study/passage_picker_topics.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class Router;
class StudySearchField;

class PassageTopicPickerRow final : public TapSurface {
    Q_OBJECT
public:
    PassageTopicPickerRow(Topic topic, int count, bool selected, std::function<void()> onTap,
                          QWidget *parent = nullptr);

    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
    int _count;
    bool _selected;
};

class PassageTopicPicker final : public QWidget {
    Q_OBJECT
public:
    using SelectedIds = std::function<QSet<QString>()>;
    // Carries out a tap: the topic and whether it was selected.
    using Toggle = std::function<QCoro::Task<>(Topic topic, bool selected)>;

    static constexpr int kDesktopPanelWidth = 420;

    PassageTopicPicker(BibleStudyStore &store, SelectedIds selectedIds, Toggle toggle, bool desktop,
                       std::function<void()> onClose = {}, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const;
    [[nodiscard]] QWidget *closeButton() const { return _close; }
    [[nodiscard]] QList<PassageTopicPickerRow *> rows() const;
    // "No topics match your search." while nothing is listed, else empty.
    [[nodiscard]] QString emptyText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    static QCoro::Task<> toggleAndRebuild(QPointer<PassageTopicPicker> self, Topic topic, bool selected);

    QPointer<BibleStudyStore> _store;
    SelectedIds _selectedIds;
    Toggle _toggle;
    bool _desktop;
    QString _search;
    StudySearchField *_field = nullptr;
    QWidget *_close = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_list = nullptr;
    bool _focused = false;
};

// Assigns topics to (or removes them from) the stored passage; completes when the picker closes.
QCoro::Task<> openPassageTopicPicker(QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> store);
// Edits the caller's ids only, never the store; completes when the picker closes.
QCoro::Task<> openTopicSelectionPicker(QPointer<QWidget> context, std::shared_ptr<TopicIdSet> ids,
                                       QPointer<BibleStudyStore> store);

// A topic's pill: a tap opens the topic's page.
class PassageTopicChip final : public TapSurface {
    Q_OBJECT
public:
    PassageTopicChip(Topic topic, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
};

} // namespace lectorio
