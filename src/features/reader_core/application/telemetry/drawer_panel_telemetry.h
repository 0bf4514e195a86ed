#pragma once

#include <QObject>
#include <QString>

namespace lectorio {

class BibleTelemetry;

// What a reader sheet (word study, word actions, range or verse sources)
// owns to report itself as the panel on screen: the key when it shows and
// on every tab change, hidden when the sheet goes.
class DrawerPanelTelemetry final : public QObject {
    Q_OBJECT
public:
    // By default the process's service; the sheet is the parent.
    explicit DrawerPanelTelemetry(QObject *sheet, BibleTelemetry *telemetry = nullptr);
    ~DrawerPanelTelemetry() override;

    void showPanel(const QString &key);

private:
    BibleTelemetry &_telemetry;
};

} // namespace lectorio
