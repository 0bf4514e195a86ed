/*
 * Clears the field's frame, ground, border and padding, placing the caller's rules last so that
 * they win.
 */
#include "shared/widgets/controls/bare_field.h"

#include <QLineEdit>

namespace lectorio {

void makeBareField(QLineEdit &field, const QString &rules)
{
    field.setFrame(false);
    field.setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus { background: transparent; border: none; padding: 0; %1 }")
                            .arg(rules));
}

} // namespace lectorio
