#pragma once

#include <QWidget>

namespace lectorio {

class ReadingPreferencesStore;

// The modal sheet from the bottom that lists the reading fonts, each name in
// its own face, with a check mark on the stored family. Choosing a row
// stores the family (and a weight it offers) and closes the sheet.
class ReadingFontPickerSheet final : public QWidget {
    Q_OBJECT
public:
    // Covers `host` with a scrim and stands at its bottom edge.
    ReadingFontPickerSheet(QWidget *host, ReadingPreferencesStore &store);

    // The panel that holds the title and the rows.
    [[nodiscard]] QWidget *panel() const { return _panel; }
    // Closes the sheet as a tap on the row of this family would.
    void choose(const QString &family);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _layoutOnHost();

    ReadingPreferencesStore &_store;
    QWidget *_panel = nullptr;
    QWidget *_title = nullptr;
    QWidget *_list = nullptr;
};

// Opens the picker over the window of `context`.
ReadingFontPickerSheet *showReadingFontPicker(QWidget *context, ReadingPreferencesStore &store);

} // namespace lectorio
