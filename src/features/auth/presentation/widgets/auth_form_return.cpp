/*
 * Connects each field's Return to a search of the fields after it: the first empty one takes the
 * focus, otherwise submit runs. With the form as context, the connections end when it is
 * destroyed.
 */
#include "features/auth/presentation/widgets/auth_form_return.h"

#include <QLineEdit>

namespace lectorio {

void submitOnReturn(QObject &form, const QList<QLineEdit *> &fields, std::function<void()> submit)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        QObject::connect(fields.at(i), &QLineEdit::returnPressed, &form, [fields, i, submit] {
            for (qsizetype next = i + 1; next < fields.size(); ++next)
                if (fields.at(next)->text().isEmpty()) {
                    fields.at(next)->setFocus(Qt::TabFocusReason);
                    return;
                }
            submit();
        });
}

} // namespace lectorio
