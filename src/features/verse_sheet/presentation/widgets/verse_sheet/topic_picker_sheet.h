#pragma once

// The sheet that adds a topic to a verse or a range: a search over the
// user's topics that offers to create the typed one when no topic bears its
// name. A choice closes the sheet, then runs its callback.

#include "features/study/presentation/widgets/sheet_filling_panel.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class StudySearchField;

using TopicPicked = std::function<void(const QString &topicId)>;
using TopicCreated = std::function<void(const QString &name)>;

class TopicPickerRow final : public TapSurface {
    Q_OBJECT
public:
    TopicPickerRow(Topic topic, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const Topic &topic() const { return _topic; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
};

// Asks for the whole height the sheet allows.
class TopicPickerSheet final : public SheetFillingPanel {
    Q_OBJECT
public:
    // `close` puts the sheet away; it runs before either callback.
    TopicPickerSheet(BibleStudyStore &store, TopicPicked onPick, TopicCreated onCreate, std::function<void()> close,
                     QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const;
    [[nodiscard]] QList<TopicPickerRow *> rows() const;
    // "Create \"…\"", or null when not offered.
    [[nodiscard]] TapSurface *createRow() const { return _create; }

private:
    void rebuild();

    QPointer<BibleStudyStore> _store;
    TopicPicked _onPick;
    TopicCreated _onCreate;
    std::function<void()> _close;
    StudySearchField *_field;
    QVBoxLayout *_listColumn = nullptr;
    QWidget *_list = nullptr;
    TapSurface *_create = nullptr;
};

// Opens the picker as a bottom sheet (at most 70 % of the window) and
// completes when it closes.
QCoro::Task<> openTopicPicker(QPointer<QWidget> context, QPointer<BibleStudyStore> store, TopicCreated onCreate,
                              TopicPicked onPick);

} // namespace lectorio
