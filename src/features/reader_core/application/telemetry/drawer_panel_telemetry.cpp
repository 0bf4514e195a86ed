/*
 * Passes a sheet's panel changes to reader telemetry, using itself as the owner.
 */
#include "features/reader_core/application/telemetry/drawer_panel_telemetry.h"

#include "features/reader_core/application/telemetry/bible_telemetry.h"

namespace lectorio {

DrawerPanelTelemetry::DrawerPanelTelemetry(QObject *sheet, BibleTelemetry *telemetry)
    : QObject(sheet), _telemetry(telemetry ? *telemetry : BibleTelemetry::instance())
{
}

// The QObject base is still alive here, so telemetry's QPointer still matches this owner.
DrawerPanelTelemetry::~DrawerPanelTelemetry() { _telemetry.panelHidden(this); }

void DrawerPanelTelemetry::showPanel(const QString &key) { _telemetry.panelShown(this, key); }

} // namespace lectorio
