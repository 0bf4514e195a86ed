// A field inside a box that draws it shows one outline, the box's: with the
// program's style sheet and the focus on it, the field draws no border or
// ground of its own.

#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/effects/box_decoration.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

using namespace lectorio;

class BareFieldTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _sheet = qApp->styleSheet();
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        AppTheme::build().apply();
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(_sheet);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void aFocusedFieldDrawsNoSecondOutline()
    {
        const QColor ground(250, 245, 240);
        QWidget window;
        window.resize(400, 120);
        auto *outer = new QHBoxLayout(&window);
        auto *box = new DecoratedBox([ground] {
            return BoxDecoration{.color = ground, .borderColor = QColor(200, 190, 180), .radii = CornerRadii::all(12)};
        });
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 0, 12, 0);
        auto *field = new QLineEdit;
        makeBareField(*field, QStringLiteral("padding: 14px 0;"));
        row->addWidget(field);
        outer->addWidget(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QImage shown = box->grab().toImage();
        const QRect edit(field->pos(), field->size());
        // Just inside the field's edges the box's ground shows, not a primary outline.
        for (const QPoint at : {QPoint(edit.center().x(), edit.top()), QPoint(edit.center().x(), edit.bottom()),
                                QPoint(edit.left(), edit.top() + 2), QPoint(edit.right(), edit.center().y())})
            QCOMPARE(shown.pixelColor(at), ground);
    }

private:
    QString _sheet;
};

LECTORIO_TEST(BareFieldTest)
#include "bare_field_test.moc"
