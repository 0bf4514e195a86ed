/*
 * Shows a spinner beside an italic label and cross-fades the label when its text changes.
 * setLabel() keeps the old text in _leaving, hands the new one to the KitText and restarts _fade
 * from 0. Each value _fade reports becomes the new label's opacity and asks for a repaint, in
 * which paintEvent() draws the old text by hand at the complementary opacity. At 1 the old text is
 * dropped and the effect goes idle.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_tool_status_line.h"

#include "features/ai_chat/presentation/widgets/ai_chat_bubble_paint.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "platform/motion_preference.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {
namespace {

constexpr int kToolLabelFadeMs = 180;

} // namespace

AiChatToolStatusLine::AiChatToolStatusLine(const QString &label, bool standalone, QWidget *parent)
    : QWidget(parent), _standalone(standalone)
{
    setObjectName(QStringLiteral("AiChatToolStatusLine"));
    auto *row = new QHBoxLayout(this);
    if (standalone)
        row->setContentsMargins(14, 12, 14, 12);
    else
        row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(8);
    auto *spinner = new LoadingRing(this, 12, 1.6);
    spinner->setFixedSize(12, 12);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    QFont font = kitFont(12.5);
    font.setItalic(true);
    _label = new KitText(label, {.font = font, .colour = &AppColors::textMuted, .wrap = false}, this);
    row->addWidget(_label, 1);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    _labelOpacity = new QGraphicsOpacityEffect(_label);
    _labelOpacity->setOpacity(1.0);
    _labelOpacity->setEnabled(false);
    _label->setGraphicsEffect(_labelOpacity);
    _fade = new AnimationController(std::chrono::milliseconds(kToolLabelFadeMs), this);
    // Set before the handler below is connected, so the starting value does not run it.
    _fade->setValue(1.0);
    connect(_fade, &AnimationController::valueChanged, this, [this](double value) {
        _labelOpacity->setOpacity(value);
        // The effect renders offscreen: it is on only while the labels cross.
        _labelOpacity->setEnabled(value < 1.0);
        if (value >= 1.0)
            _leaving.clear();
        // The old label is painted by this widget, not by a child, so each step of the fade needs
        // a repaint here.
        update();
    });
}

void AiChatToolStatusLine::setLabel(const QString &label)
{
    // Without this check a repeated label would fade into itself.
    if (label == _label->text())
        return;
    // Read before setText() replaces it. A change in mid-fade starts over: the label then half
    // shown becomes the leaving one, and the one leaving before it vanishes at once.
    _leaving = _label->text();
    _label->setText(label);
    _fade->setValue(0.0);
    _fade->animateTo(1.0, motionDuration(std::chrono::milliseconds(kToolLabelFadeMs)));
}

double AiChatToolStatusLine::labelFade() const { return _fade->value(); }

QString AiChatToolStatusLine::label() const { return _label->text(); }

void AiChatToolStatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_standalone)
        paintAiChatBubble(painter, QRectF(rect()), AppColors::surface());
    if (_leaving.isEmpty())
        return;
    // The old label where the new one stands, fading out as it fades in.
    painter.setOpacity(1.0 - _fade->value());
    // With the fade at 0.25 the old text stands at 0.75. Its font and box come from the new label,
    // so both lie on the same line.
    painter.setFont(_label->style().font);
    painter.setPen(AppColors::textMuted());
    const QRect box = _label->geometry();
    // The box is the new label's and may be narrower than the old text, hence the elision.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(_leaving, Qt::ElideRight, box.width()));
}

} // namespace lectorio
