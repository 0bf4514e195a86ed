#pragma once

// The topics row of the passage picker's verse step: the chosen topics as
// pills and a chip that opens the topic picker over the chosen ids.

#include "services/study/passage_picker_topics.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <memory>

class QHBoxLayout;

namespace lectorio {

class TopicPill final : public QWidget {
    Q_OBJECT
public:
    explicit TopicPill(Topic topic, QWidget *parent = nullptr);

    [[nodiscard]] const Topic &topic() const { return _topic; }
    // The colour it is drawn in.
    [[nodiscard]] QColor colour() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
};

class AddTopicsChip final : public TapSurface {
    Q_OBJECT
public:
    explicit AddTopicsChip(std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class PassagePickerTopicsRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 36;

    explicit PassagePickerTopicsRow(std::shared_ptr<PassagePickerTopics> topics, QWidget *parent = nullptr);

    [[nodiscard]] QList<TopicPill *> pills() const;
    [[nodiscard]] AddTopicsChip *addChip() const { return _add; }

private:
    void rebuild();
    static QCoro::Task<> openPicker(QPointer<PassagePickerTopicsRow> self);

    std::shared_ptr<PassagePickerTopics> _topics;
    QWidget *_strip = nullptr;
    QHBoxLayout *_stripLayout = nullptr;
    AddTopicsChip *_add = nullptr;
};

} // namespace lectorio
