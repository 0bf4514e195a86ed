#include "features/reader_core/presentation/translation/translation_audio_mark.h"

#include "features/listening/application/bible_audio_availability.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

TranslationAudioMark::TranslationAudioMark(BibleAudioAvailability &availability, QString translationId,
                                           QWidget *parent)
    : QWidget(parent), _availability(&availability), _translationId(std::move(translationId))
{
    setFixedSize(kSize, kSize);
    setAccessibleName(QStringLiteral("Has audio"));
    connect(&availability, &BibleAudioAvailability::changed, this, &TranslationAudioMark::_refresh);
    _refresh();
}

void TranslationAudioMark::_refresh()
{
    setVisible(_availability && _availability->hasAudioIfKnown(_translationId).value_or(false));
}

void TranslationAudioMark::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor ink = AppColors::textMuted();
    const qreal unit = kSize / 14.0;
    // Speaker body and cone.
    QPainterPath speaker;
    speaker.moveTo(1.5 * unit, 5 * unit);
    speaker.lineTo(4 * unit, 5 * unit);
    speaker.lineTo(7.5 * unit, 2 * unit);
    speaker.lineTo(7.5 * unit, 12 * unit);
    speaker.lineTo(4 * unit, 9 * unit);
    speaker.lineTo(1.5 * unit, 9 * unit);
    speaker.closeSubpath();
    painter.fillPath(speaker, ink);
    // Two sound waves.
    QPen wave(ink, 1.3 * unit, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(wave);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(6 * unit, 4.5 * unit, 4 * unit, 5 * unit), -50 * 16, 100 * 16);
    painter.drawArc(QRectF(6 * unit, 2.5 * unit, 7 * unit, 9 * unit), -50 * 16, 100 * 16);
}

} // namespace lectorio
