#pragma once

// The parts of the export screen: a titled section, a format card, a
// content chip with its count and a summary row.

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;

// The title upper-cased in the muted colour above its child.
class ExportSection final : public QWidget {
    Q_OBJECT
public:
    ExportSection(const QString &title, QWidget *child, QWidget *parent = nullptr);
};

struct ExportFormatSpec {
    QString title;
    QString subtitle;
    QString icon;
    QString format;
};

// A stained-glass card: the icon in a tinted square, title over subtitle,
// and, when selected, a primary border and a check at the end.
class ExportFormatOption final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    ExportFormatOption(ExportFormatSpec spec, std::function<void()> onTap, QWidget *parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] const ExportFormatSpec &spec() const { return _spec; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ExportFormatSpec _spec;
    std::function<void()> _onTap;
    bool _selected = false;
};

struct ExportContentSpec {
    QString label;
    QString icon;
    QString key;
};

// The icon, the label and a count badge; filled with the primary colour when selected.
class ExportContentChip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 38;

    ExportContentChip(ExportContentSpec spec, std::function<void()> onTap, QWidget *parent = nullptr);
    void setCount(int count);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] const ExportContentSpec &spec() const { return _spec; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ExportContentSpec _spec;
    std::function<void()> _onTap;
    int _count = 0;
    bool _selected = false;
};

// The label at the start, the value bold in the primary colour at the end.
class ExportSummaryRow final : public QWidget {
    Q_OBJECT
public:
    ExportSummaryRow(QString label, bool ruled, QWidget *parent = nullptr);
    void setValue(int value);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QString value() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    int _value = 0;
    bool _ruled;
};

// The full-width "Export Study" button filled with the primary colour.
class ExportStudyButton final : public QWidget {
    Q_OBJECT
public:
    explicit ExportStudyButton(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
};

} // namespace lectorio
