#pragma once

#include "features/auth/presentation/widgets/auth_text_field.h"

#include <QLineEdit>
#include <QTest>

namespace lectorio::test {

// Replaces the field's text, one key at a time.
inline void typeInto(AuthTextField *field, const QString &text)
{
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
}

} // namespace lectorio::test
