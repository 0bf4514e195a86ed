#pragma once

// One page of the devotional set-up: the icon, title and subtitle of a
// question over its answer cards, centred, at most 480 px wide, scrolling
// when the window is short; the blocks come in one after another.

#include "features/onboarding/application/devotional_setup_questions.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class DevotionalSetupOptionCard;
class DevotionalSetupReveal;
class KitText;

class DevotionalSetupQuestion final : public QWidget {
    Q_OBJECT
public:
    DevotionalSetupQuestion(const DevotionalSetupQ &question, int selected, std::function<void(int)> onChoose,
                            QWidget *parent = nullptr);

    [[nodiscard]] const DevotionalSetupQ &question() const { return _question; }
    [[nodiscard]] int selected() const { return _selected; }
    void setSelected(int index);
    [[nodiscard]] const QList<DevotionalSetupOptionCard *> &cards() const { return _cards; }
    [[nodiscard]] KitText *title() const { return _title; }
    [[nodiscard]] KitText *subtitle() const { return _subtitle; }
    [[nodiscard]] const QList<DevotionalSetupReveal *> &reveals() const { return _reveals; }

private:
    QWidget *_header();

    DevotionalSetupQ _question;
    int _selected;
    KitText *_title = nullptr;
    KitText *_subtitle = nullptr;
    QList<DevotionalSetupOptionCard *> _cards;
    QList<DevotionalSetupReveal *> _reveals;
};

} // namespace lectorio
