#include "app/playback_memory.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <cmath>

#include "app/settings.h"
#include "app/window_memory.h"
#include "session/playback.h"

namespace spindrel {

namespace {

const QString kSpeedKey = QStringLiteral("Viewer/PlaySpeed");
const QString kLoopKey = QStringLiteral("Viewer/PlayLoop");

} // namespace

double ReadPlaySpeed() {
    // An INI file keeps the number as text.
    bool ok = false;
    const double stored = ViewerStore().value(kSpeedKey).toString().toDouble(&ok);
    if (ok) {
        for (const double offered : kPlaySpeeds) {
            if (std::fabs(stored - offered) < 1e-9) {
                return offered;
            }
        }
    }
    return 1.0;
}

void SavePlaySpeed(double speed) {
    QSettings store = ViewerStore();
    store.setValue(kSpeedKey, QString::number(speed));
}

bool ReadPlayLoop() {
    const QString stored = ViewerStore().value(kLoopKey).toString();
    return stored != QStringLiteral("false");
}

void SavePlayLoop(bool loop) {
    QSettings store = ViewerStore();
    store.setValue(kLoopKey, loop ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace spindrel
