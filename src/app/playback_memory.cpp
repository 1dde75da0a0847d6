/*
 * Keeps the player's speed and loop choice in the application's QSettings store, both written as
 * text. A stored speed counts only when it lies within 1e-9 of an offered speed, and the offered
 * value itself is returned. A speed not offered, or text that does not parse as a number, reads as
 * 1.
 */
#include "app/playback_memory.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <cmath>

#include "app/settings.h"
#include "session/playback.h"

namespace spindrel {

namespace {

QSettings Store() {
    return QSettings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
}

const QString kSpeedKey = QStringLiteral("Viewer/PlaySpeed");
const QString kLoopKey = QStringLiteral("Viewer/PlayLoop");

} // namespace

double ReadPlaySpeed() {
    // An INI file keeps the number as text.
    bool ok = false;
    const double stored = Store().value(kSpeedKey).toString().toDouble(&ok);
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
    QSettings store = Store();
    store.setValue(kSpeedKey, QString::number(speed));
}

bool ReadPlayLoop() {
    const QString stored = Store().value(kLoopKey).toString();
    // Any stored text other than "false", including a missing value, reads as loop on.
    return stored != QStringLiteral("false");
}

void SavePlayLoop(bool loop) {
    QSettings store = Store();
    store.setValue(kLoopKey, loop ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace spindrel
