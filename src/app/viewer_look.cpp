/*
 * Reads and writes the viewer's display switches and background colour in QSettings, and toggles
 * them in a TViewerLook value. IsOn and Switched map each TLookSwitch to a field. Edges and
 * EdgesOnly share one three-way edges field, so switching one on turns the other off. Values are
 * stored as "true" or "false", as "over", "only" or "none", and as a colour name.
 */
#include "app/viewer_look.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <string>

#include "app/settings.h"

namespace spindrel {

namespace {

// A new QSettings per call, under the program's organisation and application names; QSettings
// writes pending changes when it is destroyed.
QSettings Store() {
    return QSettings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
}

const QString kGridKey = QStringLiteral("Viewer/Grid");
const QString kAxesKey = QStringLiteral("Viewer/Axes");
const QString kEdgesKey = QStringLiteral("Viewer/Edges");
const QString kLightKey = QStringLiteral("Viewer/Light");
const QString kBackgroundKey = QStringLiteral("Viewer/Background");
const QString kNodePivotsKey = QStringLiteral("Viewer/NodePivots");

// "true" or "false" as QSettings writes them; anything else is off.
bool ReadSwitch(const QSettings& store, const QString& key) {
    // A missing key reads as an empty string, so every switch is off until first saved.
    return store.value(key).toString() == QStringLiteral("true");
}

} // namespace

bool IsOn(const TViewerLook& look, TLookSwitch what) {
    switch (what) {
    case TLookSwitch::Grid:
        return look.look.grid;
    case TLookSwitch::Axes:
        return look.look.axes;
    case TLookSwitch::Edges:
        return look.look.edges == TEdges::Over;
    case TLookSwitch::EdgesOnly:
        return look.look.edges == TEdges::Only;
    case TLookSwitch::Light:
        return look.look.light;
    case TLookSwitch::NodePivots:
        return look.nodePivots;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

TViewerLook Switched(TViewerLook look, TLookSwitch what) {
    switch (what) {
    case TLookSwitch::Grid:
        look.look.grid = !look.look.grid;
        break;
    case TLookSwitch::Axes:
        look.look.axes = !look.look.axes;
        break;
    case TLookSwitch::Edges:
        // From Only, switching Edges goes to Over rather than to None.
        look.look.edges = look.look.edges == TEdges::Over ? TEdges::None : TEdges::Over;
        break;
    case TLookSwitch::EdgesOnly:
        look.look.edges = look.look.edges == TEdges::Only ? TEdges::None : TEdges::Only;
        break;
    case TLookSwitch::Light:
        look.look.light = !look.look.light;
        break;
    case TLookSwitch::NodePivots:
        look.nodePivots = !look.nodePivots;
        break;
    }
    return look;
}

TViewerLook ReadViewerLook() {
    const QSettings store = Store();
    TViewerLook look;
    look.look.grid = ReadSwitch(store, kGridKey);
    look.look.axes = ReadSwitch(store, kAxesKey);
    look.look.light = ReadSwitch(store, kLightKey);
    look.nodePivots = ReadSwitch(store, kNodePivotsKey);
    // Anything other than "over" or "only", including "none" or a missing key, keeps TViewerLook's
    // default.
    const QString edges = store.value(kEdgesKey).toString();
    if (edges == QStringLiteral("over")) {
        look.look.edges = TEdges::Over;
    } else if (edges == QStringLiteral("only")) {
        look.look.edges = TEdges::Only;
    }
    // ParseColour leaves the default alone for anything it cannot read.
    ParseColour(store.value(kBackgroundKey).toString().toStdString(), look.look.background);
    return look;
}

void SaveViewerLook(const TViewerLook& look) {
    QSettings store = Store();
    store.setValue(kGridKey, look.look.grid);
    store.setValue(kAxesKey, look.look.axes);
    store.setValue(kLightKey, look.look.light);
    store.setValue(kNodePivotsKey, look.nodePivots);
    const char* edges = look.look.edges == TEdges::Over   ? "over"
                        : look.look.edges == TEdges::Only ? "only"
                                                          : "none";
    store.setValue(kEdgesKey, QString::fromLatin1(edges));
    // Written with ColourName so that ParseColour in ReadViewerLook can read it back.
    store.setValue(kBackgroundKey, QString::fromStdString(ColourName(look.look.background)));
}

} // namespace spindrel
