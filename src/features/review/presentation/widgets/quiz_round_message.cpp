/*
 * Centres one muted line of text in a padded widget, with the text itself held by the label, so
 * reading and changing the message both go straight to it.
 */
#include "features/review/presentation/widgets/quiz_round_message.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

QuizRoundMessage::QuizRoundMessage(QString message, QWidget *parent)
    : QWidget(parent),
      _text(new KitText(std::move(message), {.font = kitFont(kFontSize), .colour = &AppColors::textMuted, .lineHeight = 1.4,
                                             .alignment = Qt::AlignHCenter | Qt::AlignTop}))
{
    setObjectName(QStringLiteral("QuizRoundMessage"));
    // The label is created without a parent; adding it to this layout makes it a child of the
    // widget. The equal stretches above and below keep it in the middle.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->addStretch(1);
    layout->addWidget(_text);
    layout->addStretch(1);
}

QString QuizRoundMessage::message() const { return _text->text(); }

void QuizRoundMessage::setMessage(const QString &message) { _text->setText(message); }

} // namespace lectorio
