#pragma once

// The account pages' text fields as a journey meets them.

#include "features/auth/presentation/widgets/auth_text_field.h"
#include "journey_window.h"

#include <QLineEdit>

namespace lectorio::test {

// Clicks the field where it is drawn, so that it takes the keys, then types the text.
inline QString typeIntoField(QWidget &window, AuthTextField *field, const QString &text)
{
    if (!scrollIntoViewOnWindow(window, field->edit()))
        return QStringLiteral("%1 cannot be scrolled into view").arg(field->label());
    const QString why = clickDrawn(window, field->edit());
    if (!why.isEmpty())
        return why;
    if (!QTest::qWaitFor([&] { return field->edit()->hasFocus(); }, 5000))
        return QStringLiteral("%1 did not take the focus").arg(field->label());
    typeOnWindow(window, text);
    return field->text() == text ? QString() : QStringLiteral("%1 reads \"%2\"").arg(field->label(), field->text());
}

} // namespace lectorio::test

#define JOURNEY_TYPE_INTO(window, field, text)                                                                     \
    do {                                                                                                           \
        const QString _why = typeIntoField((window), (field), (text));                                             \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)
